#pragma once

#include "app/CVezDialog.h"

// The GPS information page (page 9).
class CGPSInfoDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 177;

    CGPSInfoDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
