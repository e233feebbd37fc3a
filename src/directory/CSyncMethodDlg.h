#pragma once

#include "app/CVezDialog.h"

// The notice after an incomplete address-book sync (page 6).
class CSyncMethodDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 175;

    CSyncMethodDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
