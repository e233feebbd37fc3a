#pragma once

#include "app/CVezDialog.h"

// The view settings page (page 7): its controls laid out, without behaviour of their own; no
// command shows it.
class CConfViewDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 178;
    enum Control {
        IdTitle = 200,
        IdMapView = 1145,
        IdListView = 1146,
        IdGuideLines = 1147,
        IdZoomBar = 1148,
        IdSave = 1021,
        IdCancel = 1013,
    };

    CConfViewDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
};
