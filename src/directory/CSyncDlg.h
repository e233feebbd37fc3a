#pragma once

#include "app/CVezDialog.h"

// The address-book sync progress page (page 4).
class CSyncDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 173;

    CSyncDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
