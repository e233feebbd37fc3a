/*
 * Tests the page timer of CVezDialog through a subclass that records each Refresh call and counts
 * ReleaseNearList calls. It also tests the rule that decides whether a screen counts as high
 * resolution. The timer tests need a GUI application and run a real event loop for set spans of
 * time, so ticks arrive as they would in the program.
 */
#include "app/CVezDialog.h"

#include "app/PrivateMessage.h"
#include "platform/ScreenMetrics.h"
#include "support/GuiApplication.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class CountingPage : public CVezDialog {
public:
    CountingPage() : CVezDialog(1, nullptr, nullptr, nullptr) {}
    void Refresh(int timerId) override { refreshes.push_back(timerId); }
    void ReleaseNearList() override { ++released; }
    std::vector<int> refreshes;
    int released = 0;
};

// A local event loop that a single-shot timer quits after the given time, so timer events are
// delivered in the meantime.
void runEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

class PageTimer : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        page = std::make_unique<CountingPage>();
    }
    std::unique_ptr<CountingPage> page;
};
} // namespace

TEST_F(PageTimer, StartingTwiceRunsOneTimer) {
    // A second start does not add a second timer, and starting calls no Refresh by itself.
    page->StartPageTimer(3);
    page->StartPageTimer(3);
    EXPECT_TRUE(page->isPageTimerRunning());
    EXPECT_EQ(page->runningTimerCount(), 1);
    EXPECT_TRUE(page->refreshes.empty());
}

TEST_F(PageTimer, PeriodZeroRefreshesOnceWithoutTimer) {
    // Period 0 calls Refresh once at once with id 0 and leaves no timer running.
    page->StartPageTimer(0);
    EXPECT_EQ(page->refreshes, std::vector<int>{0});
    EXPECT_FALSE(page->isPageTimerRunning());
    EXPECT_EQ(page->runningTimerCount(), 0);
}

TEST_F(PageTimer, TicksRefreshUntilStopped) {
    page->StartPageTimer(1);
    // Exactly one tick within 1.3 s with period 1, recorded with PageTimerId.
    runEventsFor(1300);
    ASSERT_EQ(page->refreshes, std::vector<int>{PageTimerId});

    page->StopPageTimer();
    // Stopping also calls ReleaseNearList once, and no tick comes in the 1.2 s after it.
    EXPECT_EQ(page->released, 1);
    EXPECT_FALSE(page->isPageTimerRunning());
    runEventsFor(1200);
    EXPECT_EQ(page->refreshes.size(), 1u);

    // The timer can be started again after a stop.
    page->StartPageTimer(1);
    EXPECT_TRUE(page->isPageTimerRunning());
}

TEST(HighResolution, SixPixelsPerMillimetre) {
    struct Case {
        int pixels;
        int millimetres;
        bool high;
    };
    // 318 px on 53 mm is exactly 6 px/mm and counts as high, 317 px gives about 5.98 and does not,
    // and 240 px gives about 4.5. Zero millimetres counts as not high.
    const Case cases[] = {{240, 53, false}, {480, 53, true},  {320, 53, true},
                          {318, 53, true},  {317, 53, false}, {480, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CVezDialog::IsHighResolution(c.pixels, c.millimetres), c.high)
            << c.pixels << " px on " << c.millimetres << " mm";
}

TEST(HighResolution, HandheldScreensAreFiftyThreeMillimetresWide) {
    struct Case {
        QSize screen;
        int dpi;
        int millimetres;
        bool high;
    };
    // With dpi 0, screens 240 and 480 px wide are taken as 53 mm and a 320x240 one as 71 mm. With
    // 96 dpi the width follows the dpi: 480 / 96 = 5 in = 127 mm, under 4 px/mm, so not high.
    const Case cases[] = {{{240, 320}, 0, 53, false},
                          {{480, 640}, 0, 53, true},
                          {{320, 240}, 0, 71, false},
                          {{480, 640}, 96, 127, false}};
    for (const Case& c : cases) {
        ScreenMetrics::configure(c.screen, c.dpi);
        EXPECT_EQ(ScreenMetrics::horizontalSizeMm(), c.millimetres);
        EXPECT_EQ(CVezDialog::IsHighResolution(ScreenMetrics::horizontalResolution(),
                                               ScreenMetrics::horizontalSizeMm()),
                  c.high);
    }
}

TEST(HighResolution, AnswerIsKeptForTheRun) {
    // Whatever the first answer in this process was, configuring another screen afterwards does
    // not change it.
    ScreenMetrics::configure({240, 320});
    const bool first = CVezDialog::IsHighResolutionScreen();
    ScreenMetrics::configure({480, 640});
    EXPECT_EQ(CVezDialog::IsHighResolutionScreen(), first);
}
