#pragma once

#include "platform/WindowMessage.h"

#include <QWidget>

class AddressBook;
class GpsReceiver;
class SoftKeyBar;
class WindowTimers;

// A window's screen rectangle.
struct WindowBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The base of the main dialog and of every page: the two shared objects, the soft-key menu bar
// and the page timer that runs only while the page is shown.
class CVezDialog : public QWidget, public MessageHandler {
public:
    static constexpr int PageMenuId = 181;
    static constexpr int MinimumPixelsPerMm = 6;

    CVezDialog(int templateId, QWidget* parent, AddressBook* addressBook, GpsReceiver* gpsReceiver);
    ~CVezDialog() override;

    int templateId() const { return dialogTemplate; }
    AddressBook* sharedAddressBook() const { return addressBook; }
    GpsReceiver* sharedGpsReceiver() const { return gpsReceiver; }
    // Creates the window as a child of the parent and runs its initialisation; false when it
    // already exists.
    bool Create(QWidget* parent);
    // Runs the destroy handler and takes the window off its parent; Create builds it again.
    void DestroyWindow();
    bool isCreated() const { return created; }

    // Called on every page-timer tick with 1518, and with 0 once when a page of period 0 is shown.
    virtual void Refresh(int timerId);
    // Called when the main dialog hides the page, just before the page timer stops.
    virtual void ReleaseNearList();

    void CreatePageMenuBar();
    SoftKeyBar* menuBar() const { return softKeyBar; }
    // Period 0: one Refresh(0) and no timer. Otherwise starts timer 1518 unless it runs already.
    void StartPageTimer(int seconds);
    void StopPageTimer();
    bool isPageTimerRunning() const { return pageTimerRunning; }
    int runningTimerCount() const;
    // Sets or clears the check mark of a command on this window's menu bar.
    bool CheckMenuBarItem(int command, bool checked);
    // The window's timers by id: the page timer and the timers a page or its owner starts.
    WindowTimers& timers() { return *windowTimers; }

    // At least 6 pixels per millimetre across the screen; computed on the first call and kept.
    static bool IsHighResolutionScreen();
    static bool IsHighResolution(int horizontalResolution, int horizontalSizeMm);
    static WindowBox GetWindowBox(const QWidget* window);

    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

protected:
    // The window's own initialisation, run once by Create: builds the template's controls.
    virtual void OnInitDialog() {}
    virtual void OnDestroy() {}
    virtual void OnCommand(int /*command*/) {}
    // Every tick of the window's timers; the base handles the page timer.
    virtual void OnTimer(int timerId);

    AddressBook* addressBook;
    GpsReceiver* gpsReceiver;

private:
    int dialogTemplate;
    bool created = false;
    bool pageTimerRunning = false;
    SoftKeyBar* softKeyBar = nullptr;
    WindowTimers* windowTimers;
};
