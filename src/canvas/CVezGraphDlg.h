#pragma once

#include "app/CVezDialog.h"
#include "map/MapFetchRequest.h"

#include <QImage>
#include <memory>

class MapCentreTracker;

// The map page (page 0): the map image of the current centre from the chosen portal, drawn so
// that the centre lies in the middle of the page.
class CVezGraphDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 135;
    // Views wider than this ask the portals for an image of the view's own size.
    static constexpr int NarrowViewWidth = 320;

    CVezGraphDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);
    ~CVezGraphDlg() override;

    void Refresh(int timerId) override;
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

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
    // The message of the last failed map request (0x4C9 to 0x4CD), or 0.
    uint32_t lastMapFailure() const { return mapFailure; }

protected:
    void OnInitDialog() override;
    // The fetch in flight reports first: the settings and the centre are stored right after.
    void OnDestroy() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void takeImage(const struct MapImageResult& result);
    void mapFailed(uint32_t message);
    void waitForFetch();

    std::unique_ptr<MapCentreTracker> centreTracker;
    MapFetchRequest mapRequest;
    QImage mapImage;
    QPoint imageOffset; // where the page's top-left corner lies in the image
    uint32_t mapFailure = 0;
    bool downloadBusy = false;
    bool needImage = true;
    bool forceImage = true;
    bool drawingEnabled = true;
    bool closing = false;
};
