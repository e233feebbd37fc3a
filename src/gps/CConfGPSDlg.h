#pragma once

#include "app/CVezDialog.h"

// The GPS port settings page (page 8).
class CConfGPSDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 179;

    CConfGPSDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
