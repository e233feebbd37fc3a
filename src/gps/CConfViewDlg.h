#pragma once

#include "app/CVezDialog.h"

// The view settings page (page 7); no command shows it.
class CConfViewDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 178;

    CConfViewDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
