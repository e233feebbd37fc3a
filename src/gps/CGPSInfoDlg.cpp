/*
 * Shows the GPS information as one word-wrapped label under a centred title. Refresh rebuilds the
 * label's text from the shared receiver's fix and the battery state read under powerSupplyRoot. It
 * runs from the page's timer and once more on every show. The title and label exist only after
 * OnInitDialog, so Refresh and layOut both check for them first.
 */
#include "gps/CGPSInfoDlg.h"

#include "app/DialogControl.h"
#include "gps/GpsInfoText.h"
#include "platform/PowerStatus.h"

#include <QLabel>

CGPSInfoDlg::CGPSInfoDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver),
      powerSupplyRoot(QLatin1String(PowerStatus::SystemRoot)) {
    setObjectName(QStringLiteral("CGPSInfoDlg"));
}

void CGPSInfoDlg::OnInitDialog() {
    title = DialogControl::addTitle(this, QStringLiteral("GPS 정보 보기"));
    information = DialogControl::add(this, IdInformation, new QLabel);
    information->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    information->setWordWrap(true);
    information->setContentsMargins(Indent, 0, Indent, 0);
    layOut();
}

void CGPSInfoDlg::Refresh(int) {
    // A timer tick or show can arrive before OnInitDialog has created the label; it is then
    // skipped.
    if (information == nullptr)
        return;
    information->setText(GpsInfoText(*gpsReceiver, PowerStatus::read(powerSupplyRoot)));
    update();
}

void CGPSInfoDlg::showEvent(QShowEvent* event) {
    CVezDialog::showEvent(event);
    Refresh(0);
}

void CGPSInfoDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

void CGPSInfoDlg::layOut() {
    // A resize can come before the controls exist.
    if (title == nullptr)
        return;
    const QSize titleSize = title->sizeHint();
    // The title is centred horizontally at its natural size. A 100 px title on a 240 px page
    // starts at x = 70.
    title->setGeometry((width() - titleSize.width()) / 2, TitleTop, titleSize.width(),
                       titleSize.height());
    information->setGeometry(0, InformationTop, width(), height() - 20);
}
