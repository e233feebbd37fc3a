#pragma once

#include "app/CVezDialog.h"

// The acquaintance search page (page 2).
class CSearchVezDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 163;

    CSearchVezDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
