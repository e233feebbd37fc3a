#pragma once

#include "app/CVezDialog.h"
#include "search/PoiDetail.h"

// The business card (page 11).
class CDetailInfoPopup : public CVezDialog {
public:
    static constexpr int TemplateId = 229;

    CDetailInfoPopup(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    // Keeps its own copy of the business's values for display.
    void setDetail(const PoiDetail& detail) { shown = detail; }
    const PoiDetail& detail() const { return shown; }

protected:
    void OnInitDialog() override;

private:
    PoiDetail shown;
};
