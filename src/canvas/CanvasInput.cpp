#include "canvas/CanvasInput.h"

#include "app/ProgramExit.h"
#include "canvas/CanvasInputHost.h"
#include "canvas/CanvasLayout.h"
#include "canvas/CanvasView.h"
#include "platform/MessageBox.h"

#include <QDateTime>
#include <QKeyEvent>
#include <cmath>
#include <cstdlib>

namespace {
// Two taps closer than this, in either direction, are one place.
constexpr int DoubleTapDistance = 5;
constexpr int HighestLevel = MapViewState::LevelCount - 1;

const char* const SetPositionQuestion = "현재 위치로 설정하시겠습니까?";
const char* const SetPositionCaption = "위치설정";
const char* const SavedText = "저장하였습니다.";
const char* const SavedCaption = "저장";

// Half a screen per press; the letters lie around F: D left, R above, G right, C below.
struct PanKey {
    int key;
    int directionX;
    int directionY;
};

constexpr PanKey PanKeys[] = {
    {Qt::Key_Left, -1, 0}, {Qt::Key_D, -1, 0}, {Qt::Key_Up, 0, -1},  {Qt::Key_R, 0, -1},
    {Qt::Key_Right, 1, 0}, {Qt::Key_G, 1, 0},  {Qt::Key_Down, 0, 1}, {Qt::Key_C, 0, 1},
};

bool near(int a, int b) {
    return a - DoubleTapDistance < b && b < a + DoubleTapDistance;
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

CanvasInput::CanvasInput(CanvasView& view, const CanvasLayout& layout, CanvasInputHost& host,
                         QWidget* messageBoxParent, Clock clock)
    : view(view), layout(layout), host(host), messageBoxParent(messageBoxParent),
      clock(std::move(clock)) {}

int64_t CanvasInput::systemSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

bool CanvasInput::isStylusDown() const {
    return view.buttonDown;
}

// x in the low 16 bits and y in the next 16, each signed.
intptr_t CanvasInput::pointParam(const QPoint& point) {
    return intptr_t(uint16_t(point.x())) | intptr_t(uint16_t(point.y())) << 16;
}

QPoint CanvasInput::paramPoint(intptr_t lParam) {
    return {int16_t(lParam & 0xFFFF), int16_t((lParam >> 16) & 0xFFFF)};
}

bool CanvasInput::inZoomSquare(int x, int y) const {
    return layout.zoomInRect.contains(x, y) || layout.zoomOutRect.contains(x, y);
}

void CanvasInput::OnLButtonDown(int x, int y) {
    host.hideNearList();
    if (view.downloadBusy)
        return;
    const bool onPanel = view.resultPanelShown && layout.panelRect().contains(x, y);
    if (!view.dragging && (inZoomSquare(x, y) || onPanel))
        return;
    view.dragging = false;
    // The second tap of a double tap falls in the same clock second as the first.
    const int64_t now = clock();
    if (now - lastTapTime <= 0 && near(x, view.downPointX) && near(y, view.downPointY)) {
        lastTapTime = 0;
        ZoomAt(x, y);
        return;
    }
    lastTapTime = now;
    view.buttonDown = true;
    view.downPointX = view.lastPointX = x;
    view.downPointY = view.lastPointY = y;
}

void CanvasInput::OnMouseMove(int x, int y) {
    view.pointerMoved = true;
    if (view.downloadBusy || !view.buttonDown ||
        layout.zoomInRect.contains(view.downPointX, view.downPointY) ||
        layout.zoomOutRect.contains(x, y))
        return;
    view.dragDeltaX = view.downPointX - x;
    view.dragDeltaY = view.downPointY - y;
    view.panOffsetX += view.lastPointX - x;
    view.panOffsetY += view.lastPointY - y;
    view.dragging = true;
    view.userMovedView = true;
    view.lastPointX = x;
    view.lastPointY = y;
    host.repaintMap();
}

void CanvasInput::OnLButtonUp(int x, int y) {
    view.buttonDown = false;
    if (view.dragging)
        endDrag(x, y);
    else
        tap(x, y);
}

void CanvasInput::cancelPress() {
    view.buttonDown = false;
    if (view.dragging)
        endDrag(view.lastPointX, view.lastPointY);
}

// While the view stays inside the downloaded image, the image on screen serves; once it leaves,
// the centre moves to the middle of the screen and a new image is asked for. The offset stays
// until that image arrives.
void CanvasInput::endDrag(int x, int y) {
    view.dragTotalX += view.downPointX - x;
    view.dragTotalY += view.downPointY - y;
    view.dragging = false;
    view.dragDeltaX = view.dragDeltaY = 0;
    const int spareX = (view.imageInfo.imageWidth - view.client.width()) / 2;
    const int spareY = (view.imageInfo.imageHeight - view.client.height()) / 2;
    if (std::abs(view.panOffsetX) <= spareX && std::abs(view.panOffsetY) <= spareY) {
        view.needImage = false;
    } else {
        view.needImage = true;
        view.commitOutstandingPanOffset();
        view.lastPointX = view.lastPointY = 0;
    }
    view.pointerMoved = true;
    host.refreshMap();
}

void CanvasInput::tap(int x, int y) {
    if (layout.zoomInRect.contains(x, y))
        host.ZoomIn();
    else if (layout.zoomOutRect.contains(x, y))
        host.ZoomOut();
    else if (!view.resultPanelShown || !host.tapResultPanel(x, y))
        host.tapLabelAndMarkers(x, y);
    view.lastPointX = x;
    view.lastPointY = y;
    host.repaintMap();
}

void CanvasInput::ZoomAt(int x, int y) {
    if (inZoomSquare(x, y) || host.trackbarPosition() >= HighestLevel)
        return;
    const QPoint centre = view.clientCentre();
    view.panOffsetY += y - centre.y();
    view.panOffsetX += x - centre.x();
    host.ZoomIn();
}

void CanvasInput::zoomAround(int x, int y, int levels) {
    if (view.downloadBusy)
        return;
    for (; levels > 0; --levels)
        zoomAroundOneLevel(QPoint(x, y), true);
    for (; levels < 0; ++levels)
        zoomAroundOneLevel(QPoint(x, y), false);
}

// The offset is measured on the image on screen, which the preview shows stretched by
// previewZoom about the middle; the place under the point is kept there at the next stretch.
void CanvasInput::zoomAroundOneLevel(const QPoint& point, bool in) {
    const int position = host.trackbarPosition();
    if (in ? position >= HighestLevel : position <= 0)
        return;
    const QPoint fromCentre = point - view.clientCentre();
    const float shift = in ? view.previewZoom / 2 : -view.previewZoom;
    view.panOffsetX += int(std::lround(fromCentre.x() * shift));
    view.panOffsetY += int(std::lround(fromCentre.y() * shift));
    if (in)
        host.ZoomIn();
    else
        host.ZoomOut();
}

void CanvasInput::OnTapAndHold(int x, int y) {
    if (MessageBox::show(messageBoxParent, text(SetPositionQuestion), text(SetPositionCaption),
                         MessageBox::Question, MessageBox::OkCancel) != MessageBox::IdOk)
        return;
    MessageBox::show(messageBoxParent, text(SavedText), text(SavedCaption),
                     MessageBox::Information);
    view.ClientToGeo(float(view.zoomValue()), x + view.panOffsetX, y + view.panOffsetY,
                     &view.manualLongitude, &view.manualLatitude);
    view.manualPositionSet = true;
    host.repaintMap();
}

bool CanvasInput::PreTranslateMessage(const QKeyEvent& event) {
    if (event.type() == QEvent::KeyRelease && event.key() == Qt::Key_F4)
        EndProgramAtOnce();
    // The context-menu key goes on, so that the platform makes a tap and hold of it.
    if (event.type() != QEvent::KeyPress || event.key() == Qt::Key_Menu || host.isSearchBoxShown())
        return false;
    if (!panKey(event.key())) {
        if (event.key() == Qt::Key_A)
            stepTrackbar(-1);
        else if (event.key() == Qt::Key_Q)
            stepTrackbar(+1);
        else if (event.key() == Qt::Key_F)
            host.MoveToCurrentPosition();
    }
    return true;
}

bool CanvasInput::panKey(int key) {
    for (const PanKey& pan : PanKeys) {
        if (pan.key != key)
            continue;
        view.panOffsetX += pan.directionX * (view.client.width() / 2 - 1);
        view.panOffsetY += pan.directionY * (view.client.height() / 2 - 1);
        view.dragging = true;
        endDrag(0, 0);
        return true;
    }
    return false;
}

// The level follows the thumb also while the zoom bar is shown: a thumb that moved without
// the map would leave the two apart.
void CanvasInput::stepTrackbar(int levels) {
    const int position = host.trackbarPosition() + levels;
    if (position < 0 || position > HighestLevel)
        return;
    host.setTrackbarPosition(position);
    host.ApplyZoomLevel();
}
