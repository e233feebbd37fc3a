/*
 * Builds the sync introduction page. OnInitDialog creates a picture, a wrapped text and two
 * buttons through SyncPageLayout, and each button only sends its message to the parent widget.
 * layOut places the controls again on every resize.
 */
#include "directory/CSyncInitDlg.h"

#include "app/PrivateMessage.h"
#include "directory/SyncPageLayout.h"

#include <QLabel>
#include <QPushButton>

CSyncInitDlg::CSyncInitDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CSyncInitDlg"));
}

void CSyncInitDlg::OnInitDialog() {
    picture = SyncPageLayout::addPicture(this, IdPicture);
    text = SyncPageLayout::addText(
        this, IdText,
        QStringLiteral("  주소록에서 위치정보를 추출합니다. 이 작업은 1회만 수행되며 인터넷 연결을 "
                       "필요로 합니다. 계속하시려면 다음 버튼을 누르십시오."));
    next = SyncPageLayout::addButton(this, IdNext, QStringLiteral("다음"));
    cancel = SyncPageLayout::addButton(this, IdCancel, QStringLiteral("취소"));
    connect(next, &QPushButton::clicked, this,
            [this] { sendMessage(parent(), MsgSyncStart, 0, 0); });
    connect(cancel, &QPushButton::clicked, this,
            [this] { sendMessage(parent(), MsgSyncCancelled, 0, 0); });
    layOut();
}

void CSyncInitDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

void CSyncInitDlg::layOut() {
    // A resize can arrive before OnInitDialog has created the controls, and they are all made
    // together, so checking the picture alone is enough.
    if (picture == nullptr)
        return;
    const int w = width();
    const auto scaled = [this](int pixels) { return SyncPageLayout::scaled(this, pixels); };
    const int buttonTop =
        SyncPageLayout::placePictureAndText(this, picture, text, PictureTop, TextGap) +
        scaled(TextGap) + scaled(ButtonGap);
    // Each button centred in its half of the page.
    next->move((w / 2 - next->width()) / 2, buttonTop);
    // With w = 480 and 100-pixel buttons, next sits at x 70 and cancel at 240 + 70 = 310. For an
    // odd width, the right half gets the extra pixel.
    cancel->move(w / 2 + (w - w / 2 - cancel->width()) / 2, buttonTop);
}
