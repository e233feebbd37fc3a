#pragma once

#include "app/CVezDialog.h"

// The acquaintance card (page 10).
class CPopupDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 139;

    CPopupDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
