#pragma once

#include "app/CVezDialog.h"

// The page that saves the current position as an acquaintance (page 3).
class CVezRecordDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 137;

    CVezRecordDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
