/*
 * Sets up and drives the map page for page-level tests. SetUp prepares the application, screen
 * metrics, default settings, a recording message-box presenter and the embedded portal; showPage
 * builds a page and its host and waits for the first image; settle pumps events until the page is
 * idle. TearDown destroys the page before its host and then removes the presenter, whose lambda
 * captures the fixture.
 */
#include "MapPageFixture.h"

#include "app/AppSettings.h"
#include "canvas/ThumbnailDownloads.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemGpsService.h"
#include "platform/WindowTimers.h"
#include "support/GuiApplication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

MapPageFixture::MapPageFixture(QSize screenSize)
    : screen(screenSize), receiver(std::make_shared<SystemGpsService>([] { return nullptr; })) {}

void MapPageFixture::SetUp() {
    ensureGuiApplication();
    ScreenMetrics::configure(screen);
    // Settings go back to defaults for every test, so one test's changes do not reach the next.
    AppSettings::Instance() = AppSettings();
    MessageBox::setPresenter([this](const MessageBox::Request& request) {
        boxes.append(request.caption + u'|' + request.text);
        return answer;
    });
    ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
    portal.useForAllServices();
}

void MapPageFixture::TearDown() {
    page.reset();
    host.reset();
    MessageBox::setPresenter({});
}

CVezGraphDlg& MapPageFixture::showPage(QSize client, int timerPeriod, AddressBook* book) {
    page = std::make_unique<CVezGraphDlg>(book, &receiver);
    host = std::make_unique<PageHost>(client);
    host->show(*page, timerPeriod);
    settle();
    return *page;
}

bool MapPageFixture::settle(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    const auto busy = [this] {
        return page->view().downloadBusy || page->timers().isRunning(CVezGraphDlg::ZoomTimerId) ||
               page->thumbnailDownloads().runningCount() > 0;
    };
    // Events are processed at least once even when nothing is busy; the loop ends when idle or at
    // the deadline, and the result looks only at the map request, not at a timer or thumbnail
    // still running.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (busy() && !deadline.hasExpired());
    return !page->view().downloadBusy;
}

int MapPageFixture::mapRequests() const {
    // Counts map-image requests by their script name in the portal's log.
    return int(portal.log().count("getCustImg2.php"));
}
