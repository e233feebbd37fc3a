#pragma once

#include "app/CVezDialog.h"

// The business card (page 11).
class CDetailInfoPopup : public CVezDialog {
public:
    static constexpr int TemplateId = 229;

    CDetailInfoPopup(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
