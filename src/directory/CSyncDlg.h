#pragma once

#include "app/CVezDialog.h"
#include "directory/SyncSummary.h"

#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class SyncPass;

// The address-book sync progress page (page 4): runs one pass on timer 1, shows how far it has
// come and lets the user stop it. A request while a pass runs is ignored: the page keeps showing
// the running pass.
class CSyncDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 173;
    enum Control {
        IdPicture = 1102,
        IdText = 1099,
        IdProgress = 1094,
        IdCount = 1101,
        IdCancel = 1104
    };
    static constexpr int StartTimerId = 1;
    static constexpr int PictureTop = 20;
    static constexpr QSize CountSize{100, 25};

    CSyncDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    // "(position/total)"
    static QString countText(int position, int total);
    // The caption of the boxes that end a pass, and the text of the one when there is nothing to
    // sync.
    static QString resultCaption();
    static QString noContactsText();

    // The pass this page runs; null until the first start.
    const SyncPass* pass() const { return syncPass; }

    // Cancels a running pass and returns once it has ended: its workers report to this page, so
    // they must be done before it goes.
    void finishPass();

protected:
    void OnInitDialog() override;
    void OnTimer(int timerId) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startPass();
    void showProgress(int barPosition, int shownPosition, int total);
    void passEnded(bool completed);
    void layOut();

    SyncPass* syncPass = nullptr;
    SyncSummary summary;
    QLabel* picture = nullptr;
    QLabel* text = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* count = nullptr;
    QPushButton* cancel = nullptr;
};
