/*
 * Implements the save-current-position page. Its controls are built once, and each non-spontaneous
 * showing reads one GPS fix, shows it in degrees, minutes and seconds, and asks the
 * reverse-geocoding service for its address. save hands the name, the address and the kept
 * coordinate texts to the address book. Both buttons close the page by sending MsgClosePage to the
 * parent, and layOut reruns on every resize.
 */
#include "geo/CVezRecordDlg.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "directory/AddressBook.h"
#include "geo/ReverseGeocoder.h"
#include "gps/GpsReceiver.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

namespace {
// A coordinate text equal to this is taken as no valid position.
const QString NoPosition = QStringLiteral("0.000000");
constexpr int Margin = 5;
} // namespace

CVezRecordDlg::CVezRecordDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CVezRecordDlg"));
}

// For example, 37.5665 gives 37; then 33.99 minutes gives 33; then 0.99 * 60 = 59.4 gives 59
// seconds, so "37도 33분 59초". A negative angle such as -126.978 carries the sign into every part:
// "-126도 -58분 -40초".
QString CVezRecordDlg::DegreesText(double degrees) {
    const int whole = int(std::trunc(degrees));
    const double minutes = (degrees - whole) * 60;
    const int wholeMinutes = int(std::trunc(minutes));
    const int seconds = int(std::trunc((minutes - wholeMinutes) * 60));
    return QString::asprintf("%d도 %d분 %d초", whole, wholeMinutes, seconds);
}

QString CVezRecordDlg::invalidPositionText() {
    return QStringLiteral("GPS 정보가 올바르지 않습니다.");
}

QString CVezRecordDlg::noAddressText() {
    return QStringLiteral("주소를 가져올 수 없습니다.");
}

QString CVezRecordDlg::nameMissingText() {
    return QStringLiteral("명칭을 입력하십시오.");
}

void CVezRecordDlg::OnInitDialog() {
    createControls();
    layOut();
}

void CVezRecordDlg::createControls() {
    QLabel* title = DialogControl::addTitle(this, QStringLiteral("현재위치저장"));
    title->setAlignment(Qt::AlignCenter);
    DialogControl::add(this, IdAddressLabel, new QLabel(QStringLiteral("주소")));
    address = DialogControl::add(this, IdAddress, new QLabel);
    address->setWordWrap(true);
    address->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DialogControl::add(this, IdNameLabel, new QLabel(QStringLiteral("명칭")));
    name = DialogControl::add(this, IdName, new QLineEdit);
    DialogControl::add(this, IdLatitudeLabel, new QLabel(QStringLiteral("위도")));
    latitude = DialogControl::add(this, IdLatitude, new QLabel);
    DialogControl::add(this, IdLongitudeLabel, new QLabel(QStringLiteral("경도")));
    longitude = DialogControl::add(this, IdLongitude, new QLabel);
    auto* saveButton = DialogControl::add(this, IdSave, new QPushButton(QStringLiteral("저장")));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    auto* cancelButton =
        DialogControl::add(this, IdCancel, new QPushButton(QStringLiteral("취소")));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void CVezRecordDlg::findAddress(const GpsFix& fix) {
    // The texts are kept even when invalid; save sends them as they are.
    latitudeText = GpsReceiver::degreesText(fix.latitude);
    longitudeText = GpsReceiver::degreesText(fix.longitude);
    if (latitudeText == NoPosition || longitudeText == NoPosition) {
        MessageBox::show(this, invalidPositionText());
        // The message also stands in the address field, where save recognises it and stores an
        // empty address.
        address->setText(invalidPositionText());
        return;
    }
    // The request blocks the page until the service answers or the client gives up.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString found = ReverseGeocoder::lookup(fix.latitude, fix.longitude);
    QApplication::restoreOverrideCursor();
    address->setText(found.isEmpty() ? noAddressText() : found);
}

// Every showing is a new record: the position of now, its address, and no name yet. A showing
// by the system (the window coming back) keeps what is on the page.
void CVezRecordDlg::showEvent(QShowEvent* event) {
    CVezDialog::showEvent(event);
    // address is null until OnInitDialog has built the controls, so an early showing does nothing.
    if (event->spontaneous() || address == nullptr)
        return;
    name->clear();
    // One copy of the fix: the position shown, the texts kept and the one asked for agree.
    const GpsFix fix = gpsReceiver->fix();
    showPosition(fix);
    findAddress(fix);
}

void CVezRecordDlg::showPosition(const GpsFix& fix) {
    longitude->setText(DegreesText(fix.longitude));
    latitude->setText(DegreesText(fix.latitude));
}

void CVezRecordDlg::save() {
    // A name of only blanks counts as empty; the page stays open with focus on the name.
    if (name->text().trimmed().isEmpty()) {
        MessageBox::show(this, nameMissingText());
        name->setFocus();
        return;
    }
    QString place = address->text();
    // The two message texts are not addresses, so they are saved as an empty one.
    if (place == invalidPositionText() || place == noAddressText())
        place.clear();
    // With no address book, the save is reported as failed.
    if (addressBook != nullptr &&
        addressBook->saveCurrentPosition(name->text(), place, latitudeText, longitudeText))
        MessageBox::show(this, QStringLiteral("저장완료"), QStringLiteral("저장"));
    else
        MessageBox::show(this, QStringLiteral("저장실패"), QStringLiteral("ERROR"));
    // The page closes after either outcome of the save.
    sendMessage(parent(), MsgClosePage, 0, 0);
}

void CVezRecordDlg::cancel() {
    sendMessage(parent(), MsgClosePage, 0, 0);
}

void CVezRecordDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

// A column of labels on the left and their values on the right, the address two lines high,
// the two buttons side by side below; the gaps shrink on a short page so the buttons stay on it.
void CVezRecordDlg::layOut() {
    if (address == nullptr)
        return;
    const int w = width();
    const int line = name->sizeHint().height();
    // For example, w = 240 and line = 24 give labels 60 wide, with values starting at x = 70 and
    // 165 wide.
    const int labelWidth = w / 4;
    const int valueLeft = labelWidth + 2 * Margin;
    const int valueWidth = w - valueLeft - Margin;
    const int addressHeight = 2 * address->fontMetrics().lineSpacing() + 4;
    const int buttonHeight = line + line / 3;
    const int content = 4 * line + addressHeight + buttonHeight;
    const int gap = std::clamp((height() - 2 * Margin - content) / 6, 0, line / 3);
    int top = Margin;
    DialogControl::place(this, IdTitle, {0, top, w, line});
    top += line + gap;
    DialogControl::place(this, IdAddressLabel, {Margin, top, labelWidth, line});
    DialogControl::place(this, IdAddress, {valueLeft, top + 3, valueWidth, addressHeight});
    top += std::max(addressHeight, line) + gap;
    const int rows[][2] = {
        {IdNameLabel, IdName}, {IdLatitudeLabel, IdLatitude}, {IdLongitudeLabel, IdLongitude}};
    for (const auto& [label, value] : rows) {
        DialogControl::place(this, label, {Margin, top, labelWidth, line});
        DialogControl::place(this, value, {valueLeft, top, valueWidth, line});
        top += line + gap;
    }
    top += gap;
    // Each button is a quarter of the width, centred in its half of the page.
    DialogControl::place(this, IdSave, {w / 8, top, 2 * w / 8, buttonHeight});
    DialogControl::place(this, IdCancel, {5 * w / 8, top, 2 * w / 8, buttonHeight});
}
