#pragma once

#include "app/CVezDialog.h"

#include <QImage>

// The map page (page 0): the map image of the current centre, drawn centred.
class CVezGraphDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 135;

    CVezGraphDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    void Refresh(int timerId) override;

    // The main dialog's view commands.
    void ProviderChanged();
    void SetDrawingEnabled(int on);
    void MoveToCurrentPosition();
    void StartGpsTracking();
    void StopGpsTracking();
    void SetGuideLines(int on);
    void ShowZoomBar(int show);
    void ShowSearchBar(int show);
    void ResetSearch();
    void ShowPreviousResults();
    void ShowNextResults();

    bool hasMapImage() const { return !mapImage.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage mapImage;
    bool needImage = true;
    bool drawingEnabled = true;
};
