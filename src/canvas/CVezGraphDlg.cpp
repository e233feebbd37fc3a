/*
 * Runs the map page. It builds the zoom and search controls and sizes the layout and prepared
 * pictures to the client. Window events, timers and the main dialog's commands become changes to
 * the shared CanvasView and MapResults. Refresh hands the view, the results and the GPS fix to
 * MapRefresh, which decides whether a repaint is due. A fetch started through startMapRequest
 * reports back by message, and handleMessage routes images, failures, thumbnails and tap-and-hold
 * points. A received image is decoded once into backBuffer, which paintCanvas draws through
 * CanvasPainter; before the page goes, waitForFetch cancels the request and waits until the fetch
 * has reported.
 */
#include "canvas/CVezGraphDlg.h"

#include "app/AppSettings.h"
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "canvas/CanvasControl.h"
#include "canvas/CanvasEventFilter.h"
#include "canvas/MapRefresh.h"
#include "canvas/SearchHistory.h"
#include "directory/AddressBook.h"
#include "gps/GpsReceiver.h"
#include "map/ImageDecoding.h"
#include "map/MapCentreTracker.h"
#include "map/MapFetchWorker.h"
#include "map/MapImageResult.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimers.h"
#include "search/AcquaintanceRow.h"
#include "search/BusinessSearch.h"
#include "search/CPopListDlg.h"
#include "search/ContactCardLookup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace {
// Pairs a map failure message with the text mapFailed shows for it.
struct FailureText {
    uint32_t message;
    const char* text;
};

// mapFailed shows the text of each entry whose message matches, so a failure message without an
// entry here shows no box at all.
const FailureText FailureTexts[] = {
    {MsgMapFetchFailed, "맵을 다운로드할 수 없습니다.\n인터넷 연결상태를 확인하신 후 다시 시도해 "
                        "주십시오."},
    {MsgMapOutOfMemory, "메모리가 부족하여 맵을 다운로드 할 수 없습니다. 메모리를 확인하신 후 "
                        "다시 시도해 주십시오."},
    {MsgNaverZoomOutOfRange, "네이버맵은 11단계까지만 지원합니다."},
    {MsgParanZoomOutOfRange, "파란맵은 11단계까지만 지원합니다."},
    {MsgDaumZoomOutOfRange, "다음맵은 12단계까지만 지원합니다."}};

// Asked by confirmMoveToFirstFix, with an OK and a Cancel button.
const char* const FirstFixQuestion = "GPS가 수신되었습니다.현재 위치로 이동합니다.";
const char* const FirstFixCaption = "GPS";

// The controls that make up the zoom bar, shown and hidden together.
constexpr int ZoomBarControls[] = {CanvasControl::ZoomBar, CanvasControl::Trackbar,
                                   CanvasControl::ZoomInButton, CanvasControl::ZoomOutButton};
// The search bar's controls, likewise.
constexpr int SearchBarControls[] = {CanvasControl::SearchCombo, CanvasControl::SearchButton,
                                     CanvasControl::CancelButton};

// Every literal in this file is UTF-8 and goes through here to become a QString.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Copies the combo's items in their order, for SearchHistory to store or edit.
QStringList entriesOf(const QComboBox& combo) {
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.append(combo.itemText(i));
    return entries;
}
} // namespace

// Members are built in declaration order, so canvasView, mapResults, canvasLayout, artwork,
// backBuffer and scaleBarBitmap already exist when canvasInput and painter are given them. The
// controls themselves wait for OnInitDialog.
CVezGraphDlg::CVezGraphDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver),
      canvasInput(canvasView, canvasLayout, *this, this),
      painter(canvasView, mapResults, canvasLayout, artwork, backBuffer, scaleBarBitmap),
      acquaintanceLayer(canvasView),
      centreTracker(std::make_unique<MapCentreTracker>(*gpsReceiver)),
      mapSearch(canvasView, mapResults, canvasLayout, timers(), *this, this) {
    setObjectName(QStringLiteral("CVezGraphDlg"));
    const AppSettings& settings = AppSettings::Instance();
    // A stored zoom level of 0 falls back to MapViewState::DefaultLevel.
    MapViewState::Instance().setZoomLevel(settings.zoomLevel != 0 ? int32_t(settings.zoomLevel)
                                                                  : MapViewState::DefaultLevel);
    canvasView.panOffsetX = settings.panOffsetX;
    canvasView.panOffsetY = settings.panOffsetY;
    // The fetch request and HasMoved read the same tracker, which is built on the GPS receiver.
    mapRequest.tracker = centreTracker.get();
    painter.acquaintances = &acquaintanceLayer;
    // Painting covers the whole client; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The filter's QObject parent is this dialog, which owns it, so no member keeps it; it feeds
    // pointer and key events to canvasInput.
    new CanvasEventFilter(this, canvasInput);
}

CVezGraphDlg::~CVezGraphDlg() {
    // The fetch still holds mapRequest and reports to this page, so it is awaited before any
    // member is destroyed.
    waitForFetch();
    thumbnails.cancelAll();
}

void CVezGraphDlg::OnInitDialog() {
    // layOut runs last because placeControls positions the controls created here, by id.
    createControls();
    popListDlg = std::make_unique<CPopListDlg>(addressBook, gpsReceiver);
    popListDlg->Create(this);
    popListDlg->hide();
    layOut();
}

// Each control is added under its CanvasControl id, so the rest of the page finds it again with
// DialogControl::find; the labels and both bars start hidden until ShowZoomBar or ShowSearchBar.
void CVezGraphDlg::createControls() {
    using namespace CanvasControl;
    DialogControl::add(this, AcquaintanceCount, new QLabel(text(AcquaintanceCountText)))->hide();
    DialogControl::add(this, DistanceText, new QLabel(text(DistanceTextText)))->hide();
    DialogControl::add(this, Placeholder, new QLabel);
    DialogControl::add(this, ScalePicture, new QLabel)->hide();
    auto* zoomBar = DialogControl::add(this, ZoomBar, new QLabel);
    zoomBar->setAutoFillBackground(true);
    auto* slider = DialogControl::add(this, Trackbar, new QSlider(Qt::Horizontal));
    // The slider's positions are the zoom levels one by one, from 0 to LevelCount-1, so its value
    // goes to setZoomLevel unchanged.
    slider->setRange(0, MapViewState::LevelCount - 1);
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setValue(canvasView.mapView.zoomLevel);
    // Only the release applies the level, so dragging the thumb does not restart the zoom timer at
    // each position it passes.
    connect(slider, &QSlider::sliderReleased, this, [this] { ApplyZoomLevel(); });
    auto* zoomIn = DialogControl::add(this, ZoomInButton, new QPushButton(text(ZoomInCaption)));
    auto* zoomOut = DialogControl::add(this, ZoomOutButton, new QPushButton(text(ZoomOutCaption)));
    connect(zoomIn, &QPushButton::clicked, this, [this] { ZoomIn(); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { ZoomOut(); });
    for (int id : ZoomBarControls)
        DialogControl::find(this, id)->hide();
    DialogControl::add(this, SearchEdit, new QLineEdit)->hide();
    createSearchControls();
}

// The history grows only by the search's own rule, never by Qt's insertion on Enter; Enter
// searches as the button does.
void CVezGraphDlg::createSearchControls() {
    using namespace CanvasControl;
    auto* search = DialogControl::add(this, SearchButton, new QPushButton(text(SearchCaption)));
    auto* cancel = DialogControl::add(this, CancelButton, new QPushButton(text(CancelCaption)));
    connect(search, &QPushButton::clicked, this, [this] { mapSearch.StartSearch(); });
    connect(cancel, &QPushButton::clicked, this, [this] { mapSearch.CancelSearch(); });
    auto* combo = DialogControl::add(this, SearchCombo, new QComboBox);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The box starts with the stored search history.
    combo->addItems(SearchHistory::entries(AppSettings::Instance()));
    connect(combo->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { mapSearch.StartSearch(); });
    for (int id : SearchBarControls)
        DialogControl::find(this, id)->hide();
}

// Looked up by id on each call rather than kept in a member.
QSlider* CVezGraphDlg::trackbar() const {
    return DialogControl::find<QSlider>(this, CanvasControl::Trackbar);
}

// The client size decides the control scale, the image factor, the squares, the pin size and
// the pictures' sizes, so all follow the real size of the page, also after a resize.
void CVezGraphDlg::layOut() {
    const int w = width();
    const int h = height();
    canvasView.setClientSize(w, h);
    // The factor is written into the shared settings, so every later image request uses the new
    // client's choice.
    AppSettings::Instance().imageFactor = canvasView.isWideClient() ? 1 : NarrowImageFactor;
    canvasLayout = CanvasLayout(w, h, canvasView.uiScale);
    MapViewState& state = canvasView.mapView;
    // Example: a 480-pixel-high client on a normal screen gets 53-pixel pins (480 / 9 in integer
    // division); a high-resolution screen always gets DenseMarkerSize.
    const uint32_t markerSide = IsHighResolutionScreen() ? DenseMarkerSize : uint32_t(h / 9);
    state.markerWidth = state.markerHeight = markerSide;
    painter.highDensity = IsHighResolutionScreen();
    // prepare returns at once when the client, pin and sign sizes and the density are unchanged,
    // so repeated layouts cost little.
    artwork.prepare(canvasLayout, QSize(int(markerSide), int(markerSide)),
                    canvasLayout.signRect().size(), painter.highDensity);
    // Taken after prepare, which rebuilds every level's scale bar.
    scaleBarBitmap = artwork.scaleBar(state.zoomLevel);
    placeControls();
}

void CVezGraphDlg::placeControls() {
    for (const CanvasLayout::ControlBox& control : canvasLayout.controlBoxes())
        DialogControl::place(this, control.id, control.box);
}

void CVezGraphDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    // Resizes that arrive before the dialog is created are ignored; OnInitDialog lays the page out
    // then.
    if (!isCreated())
        return;
    layOut();
    // Before the first show, showEvent asks for the first image; after it, each resize asks for an
    // image of the new size at once.
    if (shownOnce) {
        canvasView.needImage = true;
        Refresh(0);
    }
}

// The first image is asked for at once, not at the first tick of the page timer.
void CVezGraphDlg::showEvent(QShowEvent* event) {
    CVezDialog::showEvent(event);
    // The directory may have changed while another page was shown (a sync, a saved position).
    if (addressBook != nullptr)
        acquaintanceLayer.load(addressBook->directoryStore());
    // Later shows only reload the directory.
    if (shownOnce)
        return;
    shownOnce = true;
    Refresh(0);
}

void CVezGraphDlg::OnDestroy() {
    // Order matters: the fetch reports first, then the pan offsets and search history go to the
    // settings and the business search's result file is removed.
    waitForFetch();
    thumbnails.cancelAll();
    AppSettings& settings = AppSettings::Instance();
    settings.panOffsetX = canvasView.panOffsetX;
    settings.panOffsetY = canvasView.panOffsetY;
    if (auto* combo = DialogControl::find<QComboBox>(this, CanvasControl::SearchCombo))
        SearchHistory::store(settings, entriesOf(*combo));
    QFile::remove(BusinessSearch::resultFilePath());
}

void CVezGraphDlg::Refresh(int) {
    // The timer id is ignored. MapRefresh decides from the view, the results and the current fix,
    // and a true result is what schedules the repaint.
    if (MapRefresh::Refresh(canvasView, mapResults, gpsReceiver->fix(), *this))
        update();
}

bool CVezGraphDlg::confirmMoveToFirstFix() {
    // True only when OK is pressed; Cancel or closing the box answers false.
    return MessageBox::show(this, text(FirstFixQuestion), text(FirstFixCaption), MessageBox::NoIcon,
                            MessageBox::OkCancel) == MessageBox::IdOk;
}

bool CVezGraphDlg::HasMoved() {
    return centreTracker->HasMoved();
}

void CVezGraphDlg::fitResultsToView() {
    MapViewState& state = canvasView.mapView;
    // FitResults gets the current page of results, the centre and the client size, and returns a
    // fit value f.
    const int f =
        BusinessSearch::FitResults(mapResults.resultPage.data(), mapResults.resultPageCount,
                                   state.centreLongitude, state.centreLatitude, width(), height());
    // The level is 16 minus f, clamped by setZoomLevel: f = 5 gives level 11, and f = 20 gives 0.
    // The slider then follows, so a later step starts from the new level.
    setZoomLevel(16 - f);
    if (QSlider* slider = trackbar())
        slider->setValue(state.zoomLevel);
}

bool CVezGraphDlg::startMapRequest() {
    const MapViewState& state = canvasView.mapView;
    // The scale comes from the current level's entry in levelScale, and forceImage is passed on as
    // 1 or 0.
    return StartMapFetch(&mapRequest, this, AppSettings::Instance().mapProvider, 0,
                         state.levelScale[state.zoomLevel], width(), height(),
                         canvasView.forceImage ? 1 : 0);
}

void CVezGraphDlg::showWaitCursor() {
    setCursor(Qt::WaitCursor);
}

// Level, settings and scale bar change together.
void CVezGraphDlg::setZoomLevel(int level) {
    // Out-of-range levels are clamped, so -1 becomes 0 and LevelCount becomes LevelCount-1.
    canvasView.mapView.setZoomLevel(qBound(0, level, MapViewState::LevelCount - 1));
    scaleBarBitmap = artwork.scaleBar(canvasView.mapView.zoomLevel);
}

void CVezGraphDlg::ApplyZoomLevel() {
    // The outstanding pan is committed before the level changes. Stopping the timer before
    // starting it restarts the delay, so quick steps within ZoomDelayMs (350 ms) lead to one
    // fetch, when OnTimer sees the timer fire.
    canvasView.commitOutstandingPanOffset();
    timers().stop(ZoomTimerId);
    timers().start(ZoomTimerId, ZoomDelayMs);
    setZoomLevel(trackbar()->value());
}

void CVezGraphDlg::ZoomIn() {
    step(+1, 0.5f);
}

void CVezGraphDlg::ZoomOut() {
    step(-1, 2.0f);
}

// A step that would leave the slider's range changes no level, but it still hides the pins, the
// result panel and the label.
void CVezGraphDlg::step(int levels, float previewFactor) {
    QSlider* slider = trackbar();
    const int level = slider->value() + levels;
    if (level >= slider->minimum() && level <= slider->maximum()) {
        slider->setValue(level);
        // The preview factor multiplies per step: two quick ZoomIn calls give 0.25, until
        // takeImage sets it back to 1.
        canvasView.previewZoom *= previewFactor;
        ApplyZoomLevel();
    }
    canvasView.drawMarkers = false;
    canvasView.resultPanelShown = false;
    mapResults.labelRect = QRect();
}

void CVezGraphDlg::OnTimer(int timerId) {
    // The zoom timer is used once per burst of steps. It is stopped when it fires, and it forces a
    // new image at the level ApplyZoomLevel set.
    if (timerId == ZoomTimerId) {
        timers().stop(ZoomTimerId);
        canvasView.needImage = true;
        canvasView.drawingEnabled = true;
        canvasView.zoomTimerFired = true;
        Refresh(ZoomTimerId);
    } else if (timerId == GpsRepaintTimerId) {
        update();
    } else {
        mapSearch.OnTimer(timerId);
    }
    // The base class sees every timer id afterwards, whichever branch ran.
    CVezDialog::OnTimer(timerId);
}

void CVezGraphDlg::SetDrawingEnabled(int on) {
    // Any non-zero value enables drawing; either way a new image is asked for.
    canvasView.drawingEnabled = on != 0;
    canvasView.needImage = true;
    Refresh(0);
}

void CVezGraphDlg::StartGpsTracking() {
    canvasView.gpsInUse = true;
    // Repaints every GpsRepaintMs (1000 ms) while tracking is on, so the position drawn follows
    // the fix between images.
    timers().start(GpsRepaintTimerId, GpsRepaintMs);
}

void CVezGraphDlg::StopGpsTracking() {
    canvasView.gpsInUse = false;
    canvasView.drawGpsPosition = false;
    canvasView.firstFixNoticed = false;
    // Ends the repaint timer and repaints once, so the GPS position disappears at once.
    timers().stop(GpsRepaintTimerId);
    update();
}

void CVezGraphDlg::SetGuideLines(int on) {
    canvasView.guideLinesShown = on != 0;
    update();
}

void CVezGraphDlg::ShowZoomBar(int show) {
    for (int id : ZoomBarControls) {
        if (QWidget* control = DialogControl::find(this, id))
            control->setVisible(show != 0);
    }
}

void CVezGraphDlg::ProviderChanged() {
    // The accumulated drag is dropped and the pan committed, so the new provider's image is asked
    // for around the current view; it is not a forced request.
    canvasView.dragTotalX = canvasView.dragTotalY = 0;
    canvasView.needImage = true;
    canvasView.forceImage = false;
    canvasView.pointerMoved = false;
    canvasView.commitOutstandingPanOffset();
    Refresh(0);
}

void CVezGraphDlg::MoveToCurrentPosition() {
    // Does nothing unless StartGpsTracking has run.
    if (!canvasView.gpsInUse)
        return;
    canvasView.dragTotalX = canvasView.dragTotalY = 0;
    canvasView.needImage = true;
    // Forced, unlike ShowPlace, and with userMovedView cleared, so the view follows the fix. The
    // page timer then refreshes every RefreshSeconds.
    canvasView.forceImage = true;
    canvasView.userMovedView = false;
    canvasView.drawGpsPosition = true;
    const GpsFix fix = gpsReceiver->fix();
    canvasView.mapView.centreLatitude = fix.latitude;
    canvasView.mapView.centreLongitude = fix.longitude;
    Refresh(0);
    StartPageTimer(RefreshSeconds);
}

ReferencePoint CVezGraphDlg::handSetPosition() const {
    if (!canvasView.manualPositionSet)
        return {};
    return {canvasView.manualLatitude, canvasView.manualLongitude};
}

void CVezGraphDlg::showAcquaintancesNear(QPoint point) {
    const std::vector<AcquaintanceIndex::Entry> near = acquaintanceLayer.near(point);
    // Returns without showing anything when no acquaintance is near or when the pop-up list or the
    // directory is missing.
    if (near.empty() || popListDlg == nullptr || addressBook == nullptr)
        return;
    popListDlg->placeAt(point);
    // Distances and directions are measured from ReferencePoint::current, given the GPS receiver
    // and the hand-set position.
    const ReferencePoint from = ReferencePoint::current(gpsReceiver, handSetPosition());
    for (const AcquaintanceIndex::Entry& entry : near) {
        const AcquaintanceRow row = AcquaintanceRow::of(entry, from);
        // Each row joins distance and direction with a space, trimmed so that an empty part leaves
        // no stray space.
        popListDlg->addAcquaintance(entry.id, entry.name,
                                    (row.distanceText + u' ' + row.direction).trimmed(),
                                    LookupPhoto(*addressBook, entry.id));
    }
    popListDlg->show();
    // Raised so the list stays above the map after it is shown.
    popListDlg->raise();
}

// Not a forced request: that would let the fetch put the saved or default centre in the place's
// stead.
void CVezGraphDlg::ShowPlace(double latitude, double longitude) {
    canvasView.dragTotalX = canvasView.dragTotalY = 0;
    canvasView.needImage = true;
    canvasView.forceImage = false;
    canvasView.userMovedView = true;
    canvasView.mapView.centreLatitude = latitude;
    canvasView.mapView.centreLongitude = longitude;
    Refresh(0);
}

void CVezGraphDlg::ShowSearchBar(int show) {
    mapSearch.ShowSearchBar(show);
}

void CVezGraphDlg::ResetSearch() {
    mapSearch.ResetSearch();
}

void CVezGraphDlg::ShowPreviousResults() {
    mapSearch.ShowPreviousResults();
}

void CVezGraphDlg::ShowNextResults() {
    mapSearch.ShowNextResults();
}

QString CVezGraphDlg::searchBoxText() const {
    return DialogControl::find<QComboBox>(this, CanvasControl::SearchCombo)->currentText();
}

void CVezGraphDlg::rememberSearch(const QString& searched) {
    // The box is rebuilt from the list that SearchHistory::remember edits.
    auto* combo = DialogControl::find<QComboBox>(this, CanvasControl::SearchCombo);
    QStringList entries = entriesOf(*combo);
    SearchHistory::remember(entries, searched);
    // clear() also empties the edit text, so the typed text is saved here and put back afterwards.
    const QString edited = combo->currentText();
    combo->clear();
    combo->addItems(entries);
    combo->setEditText(edited);
}

void CVezGraphDlg::showSearchControls(bool shown) {
    for (int id : SearchBarControls)
        DialogControl::find(this, id)->setVisible(shown);
    // The last search stays in the box, selected: typing starts a new one.
    if (auto* combo = DialogControl::find<QComboBox>(this, CanvasControl::SearchCombo); shown) {
        combo->setFocus();
        combo->lineEdit()->selectAll();
    }
}

void CVezGraphDlg::clearSearchBox() {
    DialogControl::find<QComboBox>(this, CanvasControl::SearchCombo)->clearEditText();
}

void CVezGraphDlg::setWaitCursor(bool waiting) {
    setCursor(waiting ? Qt::WaitCursor : Qt::ArrowCursor);
}

void CVezGraphDlg::showBusinessCard(const PoiDetail& detail) {
    // Sent to the main dialog with the detail's address as wParam.
    sendMessage(parent(), MsgShowPoiDetail, uintptr_t(&detail), 0);
}

// The card's thumbnail goes to the main dialog, which hands it on to the card.
void CVezGraphDlg::startThumbnail(int index, const QString& url, const QString& tag) {
    QObject* target = index == ThumbnailDownloads::CardIndex ? parent() : this;
    thumbnails.start({target, tag, url, index});
}

intptr_t CVezGraphDlg::handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Pointers arrive cast into the parameters: a thumbnail report in lParam, a map image in
    // wParam.
    if (message == MsgThumbnailReady)
        mapSearch.OnThumbnailReady(*reinterpret_cast<const ThumbnailDownloads::Report*>(lParam));
    else if (message == CanvasInput::TapAndHoldMessage)
        OnTapAndHold(CanvasInput::paramPoint(lParam));
    else if (message == MsgMapImageReady)
        takeImage(*reinterpret_cast<const MapImageResult*>(wParam));
    else if (message >= MsgMapFetchFailed && message <= MsgDaumZoomOutOfRange)
        mapFailed(message, wParam);
    else if (message == MsgShowContactCard)
        relayContactCard(wParam);
    // Every message, handled or not, returns 0.
    return 0;
}

// An image that arrives while the map is not drawn is dropped, but the request is over: the
// next refresh may ask again.
void CVezGraphDlg::takeImage(const MapImageResult& result) {
    setCursor(Qt::ArrowCursor);
    // Any result ends the failure state and the busy download, whether or not it is drawn.
    mapFailure = 0;
    canvasView.downloadBusy = false;
    if (canvasView.drawingEnabled) {
        const QImage mapBitmap = LoadImageFileBitmap(result.imagePath);
        MapImageInfo info{result.imagePath, result.offsetX, result.offsetY, result.imageWidth,
                          result.imageHeight};
        const MapViewState& state = canvasView.mapView;
        canvasView.takeImage(info, mapRequest.scale, state.centreLatitude, state.centreLongitude);
        canvasView.dragTotalX = canvasView.dragTotalY = 0;
        // Only an image whose firstImage is 0 resets the pan offset; otherwise the offset stays,
        // such as the one restored in the constructor.
        if (result.firstImage == 0)
            canvasView.resetPanOffset();
        // The old pins are cleared before the search learns of the new image.
        mapResults.markerList.clear();
        mapSearch.imageArrived();
        buildBackBuffer(mapBitmap);
        acquaintanceLayer.layOut();
        canvasView.fitResultsPending = false;
        canvasView.drawMarkers = true;
        update();
    }
    // Reset even when the image was dropped, so the next step's preview starts from 1.
    canvasView.previewZoom = 1.0f;
}

// The image is decoded once here; a paint only copies from the buffer. A paint starts from white,
// so an image of the buffer's size serves as the buffer itself.
void CVezGraphDlg::buildBackBuffer(const QImage& mapBitmap) {
    const MapImageInfo& info = canvasView.imageInfo;
    // Example: for a 480x640 image, a decoded bitmap of 480x640 becomes the buffer itself. A
    // 400x600 bitmap is drawn at the top left of a white 480x640 buffer.
    if (mapBitmap.size() == QSize(info.imageWidth, info.imageHeight)) {
        backBuffer = mapBitmap;
        return;
    }
    QImage buffer(info.imageWidth, info.imageHeight, QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::white);
    QPainter copy(&buffer);
    copy.drawImage(0, 0, mapBitmap);
    copy.end();
    backBuffer = buffer;
}

void CVezGraphDlg::mapFailed(uint32_t message, uintptr_t) {
    // Clears the busy flag first, so waitForFetch can end on a failure too.
    canvasView.downloadBusy = false;
    mapFailure = message;
    StopPageTimer();
    // Only a failed download moves the view back to the last image's centre; the zoom-range
    // failures keep the view where it is.
    if (message == MsgMapFetchFailed)
        canvasView.returnToImageCentre();
    setCursor(Qt::ArrowCursor);
    for (const FailureText& failure : FailureTexts) {
        // No box appears once closing is set.
        if (failure.message == message && !closing)
            MessageBox::show(this, text(failure.text));
    }
}

// The pop-up list's card goes to the main dialog, which shows it.
void CVezGraphDlg::relayContactCard(uintptr_t wParam) {
    // Ends the busy state, like takeImage and mapFailed do.
    canvasView.downloadBusy = false;
    sendMessage(parent(), MsgShowContactCard, wParam, 0);
}

// A fetch reports to this page with the blocking send, so it must have reported before the page
// and its request go; cancelled, it does so at once. Nobody is told of a failure then.
void CVezGraphDlg::waitForFetch() {
    // Setting closing keeps mapFailed from showing a box. The loop then handles events in slices
    // of up to 50 ms until the report clears downloadBusy.
    closing = true;
    mapRequest.cancel.cancel();
    while (canvasView.downloadBusy)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void CVezGraphDlg::paintCanvas(QPainter& canvas) {
    // The search readies its thumbnail before each paint; the painter then draws with the page's
    // font and the current fix.
    mapSearch.prepareThumbnail();
    canvas.setFont(font());
    painter.paint(canvas, gpsReceiver->fix());
}

void CVezGraphDlg::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    paintCanvas(canvas);
}

QImage CVezGraphDlg::paintedImage() {
    // Uses the same paint path as paintEvent, on a white image of the client size.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter canvas(&image);
    paintCanvas(canvas);
    return image;
}

void CVezGraphDlg::OnTapAndHold(const QPoint& point) {
    canvasInput.OnTapAndHold(point.x(), point.y());
}

void CVezGraphDlg::refreshMap() {
    Refresh(0);
}

void CVezGraphDlg::repaintMap() {
    update();
}

int CVezGraphDlg::trackbarPosition() const {
    return trackbar()->value();
}

void CVezGraphDlg::setTrackbarPosition(int position) {
    trackbar()->setValue(position);
}

bool CVezGraphDlg::isSearchBoxShown() const {
    const QWidget* combo = DialogControl::find(this, CanvasControl::SearchCombo);
    // Counts as shown unless the combo itself was hidden; a missing combo counts as not shown.
    return combo != nullptr && !combo->isHidden();
}

bool CVezGraphDlg::tapResultPanel(int x, int y) {
    return mapSearch.tapResultPanel(QPoint(x, y));
}

// The label first, then the pins; a tap that hit no pin lists the acquaintances there.
void CVezGraphDlg::tapLabelAndMarkers(int x, int y) {
    const QPoint point(x, y);
    mapSearch.tapLabel(point);
    // The label is dropped after its tap, whether or not a pin is hit.
    mapResults.labelRect = QRect();
    if (!mapSearch.tapMarkers(point))
        showAcquaintancesNear(point);
}

void CVezGraphDlg::hideNearList() {
    // Does nothing before OnInitDialog has created the list.
    if (popListDlg != nullptr)
        popListDlg->hide();
}
