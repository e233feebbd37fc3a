/*
 * Gives the program's dialog pages shared behaviour: a creation flag that makes Create and
 * DestroyWindow one-shot, a page timer whose ticks call Refresh, a soft-key menu bar whose
 * commands go to OnCommand, and screen helpers. Create calls OnInitDialog. DestroyWindow stops the
 * timer before OnDestroy, so subclasses get their hooks in that order.
 */
#include "app/CVezDialog.h"

#include "app/PrivateMessage.h"
#include "platform/MenuResource.h"
#include "platform/ScreenMetrics.h"
#include "platform/ShellWindow.h"
#include "platform/SoftKeyBar.h"
#include "platform/WindowTimers.h"

CVezDialog::CVezDialog(int templateId, QWidget* parent, AddressBook* addressBook,
                       GpsReceiver* gpsReceiver)
    : QWidget(parent), addressBook(addressBook), gpsReceiver(gpsReceiver),
      dialogTemplate(templateId),
      windowTimers(new WindowTimers([this](int id) { OnTimer(id); }, this)) {}

CVezDialog::~CVezDialog() = default;

bool CVezDialog::Create(QWidget* parent) {
    if (created)
        return false;
    setParent(parent);
    created = true;
    OnInitDialog();
    return true;
}

void CVezDialog::DestroyWindow() {
    if (!created)
        return;
    StopPageTimer();
    OnDestroy();
    hide();
    setParent(nullptr);
    created = false;
}

void CVezDialog::Refresh(int) {}

void CVezDialog::ReleaseNearList() {}

void CVezDialog::CreatePageMenuBar() {
    softKeyBar = new SoftKeyBar(
        MenuResource::load(PageMenuId), [this](int command) { OnCommand(command); }, this);
    if (ShellWindow* shell = ShellWindow::of(this))
        shell->setMenuBar(softKeyBar);
}

// Zero seconds means a single Refresh now, with no timer. A start while the timer runs is ignored,
// so the first period stays.
void CVezDialog::StartPageTimer(int seconds) {
    if (seconds == 0) {
        Refresh(0);
        return;
    }
    if (pageTimerRunning)
        return;
    windowTimers->start(PageTimerId, seconds * 1000);
    pageTimerRunning = true;
}

// Clears the flag even if no timer ran, so StartPageTimer can start again.
void CVezDialog::StopPageTimer() {
    ReleaseNearList();
    pageTimerRunning = false;
    windowTimers->stop(PageTimerId);
}

int CVezDialog::runningTimerCount() const {
    return windowTimers->runningCount();
}

void CVezDialog::OnTimer(int timerId) {
    if (timerId == PageTimerId)
        Refresh(PageTimerId);
}

bool CVezDialog::CheckMenuBarItem(int command, bool checked) {
    return softKeyBar != nullptr && softKeyBar->setChecked(command, checked);
}

// Uses integer division, so 480 pixels over 60 mm gives 8 per mm. A width of zero or less in mm
// counts as low resolution and avoids dividing by zero.
bool CVezDialog::IsHighResolution(int horizontalResolution, int horizontalSizeMm) {
    return horizontalSizeMm > 0 && horizontalResolution / horizontalSizeMm >= MinimumPixelsPerMm;
}

// Measured once per process, so later screen changes are not seen.
bool CVezDialog::IsHighResolutionScreen() {
    static const bool high =
        IsHighResolution(ScreenMetrics::horizontalResolution(), ScreenMetrics::horizontalSizeMm());
    return high;
}

WindowBox CVezDialog::GetWindowBox(const QWidget* window) {
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), window->width(), window->height()};
}

intptr_t CVezDialog::handleMessage(uint32_t, uintptr_t, intptr_t) {
    return 0;
}
