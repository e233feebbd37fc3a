#pragma once

#include "app/CVezDialog.h"

// The address-book sync introduction (page 5).
class CSyncInitDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 205;

    CSyncInitDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
