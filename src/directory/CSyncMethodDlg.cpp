/*
 * Builds the notice shown after an unfinished sync: a picture, a wrapped text and one button whose
 * click only sends MsgSyncShowMap to the parent widget. layOut centres them again on each resize.
 */
#include "directory/CSyncMethodDlg.h"

#include "app/PrivateMessage.h"
#include "directory/SyncPageLayout.h"

#include <QLabel>
#include <QPushButton>

CSyncMethodDlg::CSyncMethodDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CSyncMethodDlg"));
}

void CSyncMethodDlg::OnInitDialog() {
    picture = SyncPageLayout::addPicture(this, IdPicture);
    text = SyncPageLayout::addText(
        this, IdText,
        QStringLiteral("주소록에서 위치정보를 모두 가져오지 못했습니다.다음에 [메뉴>주소록 "
                       "가져오기]를 선택하면 위치정보를 다시 가져올 수 있습니다."));
    ok = SyncPageLayout::addButton(this, IdOk, QStringLiteral("확인"));
    connect(ok, &QPushButton::clicked, this,
            [this] { sendMessage(parent(), MsgSyncShowMap, 0, 0); });
    layOut();
}

void CSyncMethodDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

void CSyncMethodDlg::layOut() {
    // Resizes can come before OnInitDialog has made the controls.
    if (picture == nullptr)
        return;
    const int w = width();
    const auto scaled = [this](int pixels) { return SyncPageLayout::scaled(this, pixels); };
    const int below = SyncPageLayout::placePictureAndText(this, picture, text, PictureTop, TextGap);
    // below holds only the picture and text heights, not their top or gap, so ButtonGap alone sets
    // the button's distance beyond that sum.
    SyncPageLayout::placeCentred(ok, w, below + scaled(ButtonGap));
}
