/*
 * Builds the view settings page's controls when the dialog initialises and places them by its
 * current size. The map choice and the zoom bar switch start selected, and the other choice and
 * switch start clear. layOut runs again on every resize, so each position is a fraction of the
 * page's width and height rather than a fixed pixel offset. No signal of any control is connected
 * here.
 */
#include "gps/CConfViewDlg.h"

#include "app/DialogControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

CConfViewDlg::CConfViewDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CConfViewDlg"));
}

void CConfViewDlg::OnInitDialog() {
    DialogControl::sizeIndicatorsWithFont(this);
    DialogControl::addTitle(this, QStringLiteral(" 화면 설정"));
    DialogControl::add(this, IdMapView, new QRadioButton(QStringLiteral("맵으로 보기")))
        ->setChecked(true);
    DialogControl::add(this, IdListView, new QRadioButton(QStringLiteral("리스트로 보기")));
    DialogControl::add(this, IdGuideLines, new QCheckBox(QStringLiteral("가이드 라인 보기")));
    DialogControl::add(this, IdZoomBar, new QCheckBox(QStringLiteral("확대 바 보기")))
        ->setChecked(true);
    DialogControl::add(this, IdSave, new QPushButton(QStringLiteral("저장")));
    DialogControl::add(this, IdCancel, new QPushButton(QStringLiteral("취소")));
    layOut();
}

void CConfViewDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

// The rows of the GPS settings page: title, two choices, two switches, the buttons.
void CConfViewDlg::layOut() {
    const int w = width();
    const int h = height();
    const int rows[] = {IdTitle, IdMapView, IdListView, IdGuideLines, IdZoomBar};
    for (int row = 0; row < int(std::size(rows)); ++row) {
        // The title sits 5 px from the top, and row r sits at r tenths of the height, skipping one
        // tenth after the two choices. For h = 300 the tops are 5, 30, 60, 120 and 150.
        const int top = row == 0 ? 5 : (row + (row > 2 ? 1 : 0)) * h / 10;
        DialogControl::place(this, rows[row], {5, top, w - 10, h / 10});
    }
    // Both buttons are a quarter of the width wide, at one eighth and five eighths across. For w =
    // 240 they sit at x = 30 and x = 150, each 60 wide.
    DialogControl::place(this, IdSave, {w / 8, 7 * h / 10, 2 * w / 8, h / 10});
    DialogControl::place(this, IdCancel, {5 * w / 8, 7 * h / 10, 2 * w / 8, h / 10});
}
