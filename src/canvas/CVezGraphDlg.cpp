#include "canvas/CVezGraphDlg.h"

#include <QPainter>

CVezGraphDlg::CVezGraphDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CVezGraphDlg"));
}

void CVezGraphDlg::Refresh(int) {}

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
    painter.fillRect(rect(), palette().window());
    if (mapImage.isNull() || !drawingEnabled)
        return;
    const QPoint topLeft((width() - mapImage.width()) / 2, (height() - mapImage.height()) / 2);
    painter.drawImage(topLeft, mapImage);
}
