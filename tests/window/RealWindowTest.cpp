// The program in a real window on an X server of its own, driven as a person drives it: clicks,
// drags, keys and Hangul typed on the keyboard; checked on screenshots and on the requests the
// embedded portal receives.
#include "VirtualDisplay.h"
#include "support/PortalServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {
constexpr int ScreenWidth = 480;
constexpr int ScreenHeight = 640;
const QByteArray YahooMap = "getCustImg2.php";

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// How many different colours a region holds: a drawn map has many, a blank page a handful.
int colourCount(const QImage& image, const QRect& region) {
    QSet<QRgb> colours;
    for (int y = region.top(); y <= region.bottom(); y += 3) {
        for (int x = region.left(); x <= region.right(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}
} // namespace

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.failure().isEmpty())
            GTEST_SKIP() << "no real window: " << qPrintable(display.failure());
        ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
        writeServices();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(ORVINA_PROGRAM_PATH),
                      QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--screen"),
                                  QStringLiteral("%1x%2").arg(ScreenWidth).arg(ScreenHeight)} +
                          homeArguments);
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_TRUE(waitForMap()) << "no map image was painted; portal log:\n"
                                  << portal.log().constData();
    }

    void writeServices() const {
        QFile services(QDir(home.path()).filePath(QStringLiteral("Services.ini")));
        ASSERT_TRUE(services.open(QIODevice::WriteOnly));
        services.write("[hosts]\ndefault=" + portal.hostAndPort().toLatin1() + "\n");
    }

    void TearDown() override {
        if (program.state() == QProcess::NotRunning)
            return;
        program.terminate();
        if (!program.waitForFinished(10000))
            program.kill();
    }

    int requests(const QByteArray& text) const { return int(portal.log().count(text)); }

    // The map page below the title bar and above the soft keys shows a drawn map.
    bool mapShown() const {
        const QImage shot = display.screenshot();
        return !shot.isNull() && colourCount(shot, mapArea()) > 40;
    }

    // A page of controls is shown: the lower half, where the map would be drawn, is empty.
    bool pageWithoutMap() const {
        const QRect lowerHalf(40, ScreenHeight / 2, ScreenWidth - 80, ScreenHeight / 4);
        return colourCount(display.screenshot(), lowerHalf) < 10;
    }

    bool waitForMap() {
        return waitFor([&] { return requests(YahooMap) > 0 && mapShown(); });
    }

    static QRect mapArea() { return {40, 120, ScreenWidth - 80, ScreenHeight - 240}; }

    // The program's windows on the screen: the main window, and a question or a menu above it.
    int programWindows() const { return display.shownWindows(QStringLiteral("orvina")); }
    // Keys go to a question or a menu only once it is on the screen, however slow the machine.
    bool waitForPopup(int timeoutMs = 10000) const {
        return waitFor([&] { return programWindows() >= 2; }, timeoutMs);
    }
    bool waitForPopupGone() const {
        return waitFor([&] { return programWindows() == 1; }, 10000);
    }

    // The replayed walk's first fix asks whether to move there; a test answers it before using
    // the menus, or the late question would take their keys.
    bool waitForFirstFixQuestion() const { return waitForPopup(15000); }
    void answerQuestion() const {
        display.key(QStringLiteral("Return"));
        EXPECT_TRUE(waitForPopupGone());
    }
    // Opens a soft key's menu and chooses its item'th entry (from 1) with the keys.
    void choose(int softKeyX, int item) const {
        display.click(softKeyX, softKeyY);
        EXPECT_TRUE(waitForPopup()) << "the menu did not open";
        for (int i = 0; i < item; ++i)
            display.key(QStringLiteral("Down"));
        display.key(QStringLiteral("Return"));
        EXPECT_TRUE(waitForPopupGone()) << "the menu stayed open";
        QThread::msleep(500); // the chosen command's page or bar takes the keys after this
    }

    static constexpr int mapKeyX = ScreenWidth / 4;
    static constexpr int menuKeyX = ScreenWidth * 3 / 4;
    static constexpr int softKeyY = ScreenHeight - 20;

    // The demo's replayed walk; a test of the map's own input goes without it, so that no GPS
    // question comes in between.
    QStringList homeArguments{QStringLiteral("--demo")};
    VirtualDisplay display{ScreenWidth + 100, ScreenHeight + 100};
    PortalServer portal;
    QTemporaryDir home;
    QProcess program;
};

TEST_F(RealWindow, TheMapAppearsWithTheDemoPosition) {
    EXPECT_TRUE(mapShown());
    EXPECT_GE(requests(YahooMap), 1);
}

namespace {
// Nothing of the program lies right of or below its window: the root window stays black there.
bool onlyTheWindowIsDrawn(const QImage& shot) {
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = y < ScreenHeight ? ScreenWidth : 0; x < shot.width(); x += 2) {
            if (qGray(shot.pixel(x, y)) > 16)
                return false;
        }
    }
    return true;
}
} // namespace

// The question at the first fix, a soft key's menu and the About box all stay on the handheld's
// screen; Escape brings the map back from a page the menu opened.
TEST_F(RealWindow, PopupsStayOnTheScreenAndEscapeLeadsBack) {
    const bool asked = waitForFirstFixQuestion();
    EXPECT_TRUE(onlyTheWindowIsDrawn(display.screenshot()));
    if (asked)
        answerQuestion();
    display.click(menuKeyX, softKeyY);
    ASSERT_TRUE(waitForPopup()) << "the menu did not open";
    QThread::msleep(300); // drawn
    EXPECT_TRUE(onlyTheWindowIsDrawn(display.screenshot()));
    display.key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitForPopupGone());

    // "메뉴" > "GPS 정보 보기", chosen with the keys: a page without a map.
    choose(menuKeyX, 6);
    EXPECT_TRUE(waitFor([&] { return pageWithoutMap(); }, 5000));
    display.key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([&] { return mapShown(); }, 5000));
}

namespace {
// The map page's input with the GPS off: the images are the page's size, so every move of the
// view asks the portal for one.
class RealWindowInput : public RealWindow {
protected:
    RealWindowInput() { homeArguments.clear(); }

    // Waits for the portal to have answered `count` map requests and the page to show the map.
    bool waitForRequests(int count) {
        return waitFor([&] { return requests(YahooMap) >= count; }) && waitForMap();
    }
    QString homeFile(const QString& name) const { return QDir(home.path()).filePath(name); }
};

// Where on the screen the page's middle lies (the window sits at the top-left corner).
constexpr int MiddleX = ScreenWidth / 2;
constexpr int MiddleY = ScreenHeight / 2;
} // namespace

// A drag, an arrow key, a zoom letter and a wheel notch each move the view and bring one image.
TEST_F(RealWindowInput, DragKeysAndWheelMoveTheMap) {
    int expected = requests(YahooMap) + 1;
    const QImage before = display.screenshot();
    display.drag(MiddleX + 60, MiddleY, MiddleX - 60, MiddleY + 30);
    ASSERT_TRUE(waitForRequests(expected));
    EXPECT_NE(display.screenshot().copy(mapArea()), before.copy(mapArea()));

    for (const char* key : {"Right", "d", "q", "A"}) {
        display.key(QString::fromLatin1(key));
        ASSERT_TRUE(waitForRequests(++expected)) << key;
    }
    display.click(MiddleX - 100, MiddleY - 80, 4);
    ASSERT_TRUE(waitForRequests(++expected));
}

// The "+" square zooms in: the next image is asked for at another zoom value.
TEST_F(RealWindowInput, PlusSquareZoomsIn) {
    const int before = requests(YahooMap);
    const QByteArray firstZoom = portal.log().split('\n').first().split('&').first();
    display.click(ScreenWidth - 70, 97); // the zoom-in square at the top right of the map
    ASSERT_TRUE(waitForRequests(before + 1)) << portal.log().constData();
    const QList<QByteArray> lines = portal.log().trimmed().split('\n');
    EXPECT_NE(lines.last().split('&').first(), firstZoom) << portal.log().constData();
}

// The right button asks to set the position there; OK twice marks it with the red dot.
TEST_F(RealWindowInput, RightButtonSetsThePosition) {
    const QPoint at(MiddleX - 90, MiddleY + 70);
    display.click(at.x(), at.y(), 3);
    ASSERT_TRUE(waitForPopup()) << "no question";
    display.key(QStringLiteral("Return"));
    QThread::msleep(500); // the notice follows the question at once
    ASSERT_TRUE(waitForPopup()) << "no notice";
    display.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitForPopupGone());
    EXPECT_TRUE(waitFor([&] { return display.screenshot().pixel(at) == qRgb(255, 0, 0); }));
}

// F4 ends the program at once with status 0 and deletes the search results' file.
TEST_F(RealWindowInput, F4EndsTheProgram) {
    QFile results(homeFile(QStringLiteral("POI.xml")));
    ASSERT_TRUE(results.open(QIODevice::WriteOnly));
    results.write("<poi/>");
    results.close();
    display.key(QStringLiteral("F4"));
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("POI.xml"))));
}

namespace {
// Mean brightness of a region: the result panel darkens the map under it.
int meanGrey(const QImage& image, const QRect& region) {
    long sum = 0;
    long count = 0;
    for (int y = region.top(); y <= region.bottom(); y += 2) {
        for (int x = region.left(); x <= region.right(); x += 2, ++count)
            sum += qGray(image.pixel(x, y));
    }
    return count > 0 ? int(sum / count) : 0;
}

// The middle of the zoom-in square's cross: dark while the map page is shown.
bool zoomSquareShown(const QImage& shot) {
    return !shot.isNull() && qGray(shot.pixel(ScreenWidth - 50, 116)) < 100;
}
} // namespace

// "지도" > "검색", a query typed in Hangul: pins and the result panel; the panel's middle opens
// the business card (which asks for its thumbnail), and Escape returns to the map.
TEST_F(RealWindow, HangulSearchShowsTheResultPanelAndItsCard) {
    if (waitForFirstFixQuestion())
        answerQuestion();
    const QRect panel(10, ScreenHeight - 150, ScreenWidth - 20, 90);
    const int greyBefore = meanGrey(display.screenshot(), panel);
    choose(mapKeyX, 4); // 맵으로 보기, 리스트로 보기, 현재 위치로 이동, 검색
    display.type(QStringLiteral("약국"));
    display.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return requests("/search/distribution?p=") > 0; }))
        << portal.log().constData();
    EXPECT_TRUE(waitFor([&] { return meanGrey(display.screenshot(), panel) < greyBefore - 30; }))
        << "no result panel";

    const int thumbnails = requests("/thumb/");
    display.click(ScreenWidth / 2 + 20, ScreenHeight - 110);
    EXPECT_TRUE(waitFor([&] { return requests("/thumb/") > thumbnails; }))
        << portal.log().constData();
    EXPECT_TRUE(waitFor([&] { return !zoomSquareShown(display.screenshot()); })) << "no card";
    display.key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([&] { return zoomSquareShown(display.screenshot()); }));
}

namespace {
// The demo's acquaintances, geocoded into the directory before the program starts.
class RealWindowPeople : public RealWindow {
protected:
    void SetUp() override {
        if (!display.failure().isEmpty())
            GTEST_SKIP() << "no real window: " << qPrintable(display.failure());
        writeServices();
        QTemporaryDir tour;
        QProcess::execute(QStringLiteral(ORVINA_PROGRAM_PATH),
                          {QStringLiteral("--home"), home.path(), QStringLiteral("--demo"),
                           QStringLiteral("--tour"), tour.path()});
        QProcess sync;
        sync.start(QStringLiteral(ORVINA_CLI_PATH),
                   {QStringLiteral("--home"), home.path(), QStringLiteral("sync")});
        ASSERT_TRUE(sync.waitForFinished(60000) && sync.exitCode() == 0)
            << sync.readAll().constData();
        RealWindow::SetUp();
    }

    // Dark text pixels in the first row of the found list, below its column titles.
    int firstRowInk() const {
        const QImage shot = display.screenshot();
        int ink = 0;
        for (int y = 90; y < 112; ++y) {
            for (int x = 0; x < ScreenWidth; ++x)
                ink += qGray(shot.pixel(x, y)) < 90 ? 1 : 0;
        }
        return ink;
    }

    // "메뉴" > "지인 검색", the text typed once the page is up, and Return; waits until the list's
    // first row shows someone, or nobody.
    void searchPeople(const QString& text, bool someone) {
        choose(menuKeyX, 1);
        EXPECT_TRUE(waitFor([&] { return pageWithoutMap(); }, 10000)) << "no search page";
        display.type(text);
        display.key(QStringLiteral("Return"));
        waitFor([&] { return someone ? firstRowInk() > 40 : firstRowInk() == 0; }, 10000);
    }
};
} // namespace

// "메뉴" > "지인 검색" finds a demo acquaintance by a Hangul name and lists nobody for a name
// that is not there; Escape leads back to the map.
TEST_F(RealWindowPeople, PeopleSearchFindsADemoAcquaintance) {
    if (waitForFirstFixQuestion())
        answerQuestion();
    searchPeople(QStringLiteral("김민준"), true);
    EXPECT_GT(firstRowInk(), 40) << "the acquaintance was not listed";
    display.key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor([&] { return mapShown(); }, 5000));

    searchPeople(QStringLiteral("없는사람"), false);
    EXPECT_EQ(firstRowInk(), 0) << "a row for a name nobody has";
    display.key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([&] { return mapShown(); }, 5000));
}
