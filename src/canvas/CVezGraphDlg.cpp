#include "canvas/CVezGraphDlg.h"

#include "app/AppSettings.h"
#include "app/PrivateMessage.h"
#include "canvas/MapViewState.h"
#include "map/MapCentreTracker.h"
#include "map/MapFetchWorker.h"
#include "map/MapImageResult.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QPainter>

namespace {
struct FailureText {
    uint32_t message;
    const char* text;
};

const FailureText FailureTexts[] = {
    {MsgMapFetchFailed, "맵을 다운로드할 수 없습니다.\n인터넷 연결상태를 확인하신 후 다시 시도해 "
                        "주십시오."},
    {MsgMapOutOfMemory, "메모리가 부족하여 맵을 다운로드 할 수 없습니다. 메모리를 확인하신 후 "
                        "다시 시도해 주십시오."},
    {MsgNaverZoomOutOfRange, "네이버맵은 11단계까지만 지원합니다."},
    {MsgParanZoomOutOfRange, "파란맵은 11단계까지만 지원합니다."},
    {MsgDaumZoomOutOfRange, "다음맵은 12단계까지만 지원합니다."}};
} // namespace

CVezGraphDlg::CVezGraphDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver),
      centreTracker(std::make_unique<MapCentreTracker>(*gpsReceiver)) {
    setObjectName(QStringLiteral("CVezGraphDlg"));
    const uint32_t storedLevel = AppSettings::Instance().zoomLevel;
    MapViewState::Instance().setZoomLevel(storedLevel != 0 ? int32_t(storedLevel)
                                                           : MapViewState::DefaultLevel);
    mapRequest.tracker = centreTracker.get();
}

CVezGraphDlg::~CVezGraphDlg() {
    waitForFetch();
}

void CVezGraphDlg::OnInitDialog() {
    if (width() > NarrowViewWidth)
        AppSettings::Instance().imageFactor = 1;
}

void CVezGraphDlg::OnDestroy() {
    waitForFetch();
}

void CVezGraphDlg::Refresh(int) {
    if (!downloadBusy && needImage && drawingEnabled) {
        const MapViewState& view = MapViewState::Instance();
        needImage = false;
        downloadBusy =
            StartMapFetch(&mapRequest, this, AppSettings::Instance().mapProvider, 0,
                          view.levelScale[view.zoomLevel], width(), height(), forceImage ? 1 : 0);
        forceImage = false;
    }
    update();
}

intptr_t CVezGraphDlg::handleMessage(uint32_t message, uintptr_t wParam, intptr_t) {
    if (message == MsgMapImageReady)
        takeImage(*reinterpret_cast<const MapImageResult*>(wParam));
    else if (message >= MsgMapFetchFailed && message <= MsgDaumZoomOutOfRange)
        mapFailed(message);
    return 0;
}

void CVezGraphDlg::takeImage(const MapImageResult& result) {
    downloadBusy = false;
    mapFailure = 0;
    if (!drawingEnabled)
        return;
    mapImage = QImage(result.imagePath);
    imageOffset = QPoint(result.offsetX, result.offsetY);
    update();
}

void CVezGraphDlg::mapFailed(uint32_t message) {
    downloadBusy = false;
    mapFailure = message;
    StopPageTimer();
    for (const FailureText& failure : FailureTexts) {
        if (failure.message == message && !closing)
            MessageBox::show(this, QString::fromUtf8(failure.text));
    }
}

// A fetch reports to this page with the blocking send, so it must have reported before the page
// and its request go; cancelled, it does so at once. Nobody is told of a failure then.
void CVezGraphDlg::waitForFetch() {
    closing = true;
    mapRequest.cancel.cancel();
    while (downloadBusy)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void CVezGraphDlg::ProviderChanged() {
    needImage = true;
    Refresh(0);
}

void CVezGraphDlg::SetDrawingEnabled(int on) {
    drawingEnabled = on != 0;
    needImage = true;
    Refresh(0);
}

// The page does not follow the GPS, draw guide lines, zoom or search yet: these commands arrive
// and change nothing.
void CVezGraphDlg::MoveToCurrentPosition() {}
void CVezGraphDlg::StartGpsTracking() {}
void CVezGraphDlg::StopGpsTracking() {}
void CVezGraphDlg::SetGuideLines(int) {}
void CVezGraphDlg::ShowZoomBar(int) {}
void CVezGraphDlg::ShowSearchBar(int) {}
void CVezGraphDlg::ResetSearch() {}
void CVezGraphDlg::ShowPreviousResults() {}
void CVezGraphDlg::ShowNextResults() {}

void CVezGraphDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!mapImage.isNull() && drawingEnabled)
        painter.drawImage(-imageOffset, mapImage);
}
