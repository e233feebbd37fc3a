/*
 * Runs the address book sync page. It builds the picture, text, bar, count and cancel button, and
 * starts a SyncPass when the start timer fires. It feeds the pass's progress to the bar and count,
 * and each contact's outcome to a summary. When the pass ends, the page shows the summary and
 * tells its parent whether the pass completed. finishPass cancels the pass and handles events
 * until it stops, and each resize lays the page out again.
 */
#include "directory/CSyncDlg.h"

#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "directory/SyncPageLayout.h"
#include "directory/SyncPass.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
// Distances below the picture, from the picture's and the text's heights.
constexpr int TextGap = 50;
// The bar's height is capped at CountGap - ProgressGap, which is 25 before scaling, so the bar
// stays clear of the count.
constexpr int ProgressGap = 60;
constexpr int CountGap = 85;
constexpr int CancelGap = 120;
constexpr int ProgressMargin = 20;
} // namespace

CSyncDlg::CSyncDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CSyncDlg"));
}

QString CSyncDlg::countText(int position, int total) {
    // Position 3 of 10 reads "(3/10)".
    return QString::asprintf("(%d/%d)", position, total);
}

QString CSyncDlg::resultCaption() {
    return QStringLiteral("주소록 가져오기");
}

QString CSyncDlg::noContactsText() {
    return QStringLiteral("주소록에 가져올 연락처가 없습니다.");
}

void CSyncDlg::OnInitDialog() {
    picture = SyncPageLayout::addPicture(this, IdPicture);
    text = SyncPageLayout::addText(this, IdText, QStringLiteral("주소록에서 위치 가져오는중..."));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    progress = DialogControl::add(this, IdProgress, new QProgressBar);
    progress->setTextVisible(false);
    progress->setRange(0, 1); // empty until a pass sets its range
    count = DialogControl::add(this, IdCount, new QLabel);
    count->setAlignment(Qt::AlignCenter);
    cancel = SyncPageLayout::addButton(this, IdCancel, QStringLiteral("취소"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (syncPass != nullptr)
            syncPass->cancel();
    });
    layOut();
}

void CSyncDlg::OnTimer(int timerId) {
    if (timerId != StartTimerId) {
        CVezDialog::OnTimer(timerId);
        return;
    }
    // The timer is stopped first so that it starts the pass only once.
    timers().stop(StartTimerId);
    startPass();
}

void CSyncDlg::startPass() {
    // The pass object is made once and reused, and its signals are connected only when it is made.
    if (syncPass == nullptr && addressBook != nullptr) {
        syncPass = new SyncPass(*addressBook, this);
        connect(syncPass, &SyncPass::progressChanged, this, &CSyncDlg::showProgress);
        connect(syncPass, &SyncPass::finished, this, &CSyncDlg::passEnded);
        connect(syncPass, &SyncPass::contactSynced, this,
                [this](const ContactSyncOutcome& outcome) { summary.add(outcome); });
    }
    // A start while a pass is running leaves that pass and its summary alone.
    if (syncPass != nullptr && syncPass->isRunning())
        return;
    // The summary is cleared before each pass, so it counts only this pass's outcomes.
    summary.clear();
    // No contacts (or no address book): back to the map, nothing deleted.
    if (syncPass == nullptr || !syncPass->start()) {
        MessageBox::show(this, noContactsText(), resultCaption());
        sendMessage(parent(), MsgSyncShowMap, 0, 0);
    }
}

void CSyncDlg::finishPass() {
    if (syncPass == nullptr)
        return;
    syncPass->cancel();
    // Events are handled in 50 ms slices so the pass can deliver its last reports and stop.
    while (syncPass->isRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void CSyncDlg::showProgress(int barPosition, int shownPosition, int total) {
    progress->setRange(0, total);
    progress->setValue(barPosition);
    count->setText(countText(shownPosition, total));
}

// The user learns what the pass did before the page goes.
void CSyncDlg::passEnded(bool completed) {
    MessageBox::show(this, summary.text(), resultCaption(), MessageBox::Information);
    sendMessage(parent(), completed ? MsgSyncCompleted : MsgSyncCancelled, 0, 0);
}

void CSyncDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

void CSyncDlg::layOut() {
    // A resize that comes before OnInitDialog has built the controls is ignored.
    if (picture == nullptr)
        return;
    const int w = width();
    const auto scaled = [this](int pixels) { return SyncPageLayout::scaled(this, pixels); };
    const int below = SyncPageLayout::placePictureAndText(this, picture, text, PictureTop, TextGap);
    // The bar ends where the count text begins.
    const int barHeight = std::min(progress->sizeHint().height(), scaled(CountGap - ProgressGap));
    SyncPageLayout::placeCentred(progress, w, below + scaled(ProgressGap),
                                 {w - 2 * scaled(ProgressMargin), barHeight});
    SyncPageLayout::placeCentred(count, w, below + scaled(CountGap),
                                 {scaled(CountSize.width()), scaled(CountSize.height())});
    // The button keeps its own size and is centred 120 scaled pixels below.
    SyncPageLayout::placeCentred(cancel, w, below + scaled(CancelGap));
}
