/*
 * Drives the GPS port page through its controls by id and checks what each button leaves behind:
 * AppSettings, the settings and registry files in a test home, the scripted service's open handles
 * and the messages sent to the host. Each test starts from default settings, and the receiver's
 * one-hour period keeps its loop from polling. Windows-managed mode is the default. Direct mode
 * enables the port and speed lists and, on save, writes the current driver's registry entry and
 * opens the receiver. Closing the page shows up as MsgClosePage.
 */
#include "gps/CConfGPSDlg.h"

#include "ScriptedGpsService.h"
#include "app/AppSettings.h"
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "gps/GpsReceiver.h"
#include "platform/DataDirectory.h"
#include "platform/GpsSourceSettings.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"
#include "support/SmallFileSystem.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
// This is a registry key prefix; the driver name is appended to it, as in Drivers + "Bluetooth".
const QString Drivers = QString::fromLatin1(GpsSourceSettings::DriversKey);

class ConfGpsPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    // Resets the shared settings so each test sees the defaults, port 1 at 9600, whatever an
    // earlier test saved.
    void SetUp() override { AppSettings::Instance() = AppSettings(); }

    void open() { host.show(page); }
    QComboBox* list(int id) const { return DialogControl::find<QComboBox>(&page, id); }
    // The button is looked up as QAbstractButton, so the same helper clicks both push and radio
    // buttons.
    void click(int id) const { DialogControl::find<QAbstractButton>(&page, id)->click(); }
    void choose(const QString& port, const QString& speed) const {
        list(CConfGPSDlg::IdPortList)->setCurrentText(port);
        list(CConfGPSDlg::IdSpeedList)->setCurrentText(speed);
    }
    bool exists(const char* name) const { return QFile::exists(home.filePath(name)); }

    TestHome home;
    std::shared_ptr<ScriptedGpsService> service = std::make_shared<ScriptedGpsService>();
    GpsReceiver receiver{service, std::chrono::hours(1)};
    // Declared before page, so the page is destroyed first, while the host that holds it as a
    // child still exists.
    PageHost host;
    CConfGPSDlg page{nullptr, &receiver};
};
} // namespace

TEST_F(ConfGpsPage, ListsAndTheSelectionFromTheSettings) {
    struct Row {
        uint32_t port;
        uint32_t baud;
        const char* portShown;
        const char* speedShown;
    };
    // Speeds outside the list, 57600 and 0 here, show the first speed, 2400. Port numbers show as
    // COM<n>:.
    const Row rows[] = {
        {1, 9600, "COM1:", "9600"},   {3, 2400, "COM3:", "2400"},   {10, 4800, "COM10:", "4800"},
        {2, 19200, "COM2:", "19200"}, {4, 38400, "COM4:", "38400"}, {5, 115200, "COM5:", "115200"},
        {6, 57600, "COM6:", "2400"},  {7, 0, "COM7:", "2400"},
    };
    // Each row builds a new host and page after changing the settings, so the shown selection
    // comes from that row's values.
    for (const Row& row : rows) {
        AppSettings::Instance().gpsPort = row.port;
        AppSettings::Instance().gpsBaudRate = row.baud;
        PageHost freshHost; // before the page, which it holds as a child
        CConfGPSDlg fresh(nullptr, &receiver);
        freshHost.show(fresh);
        EXPECT_EQ(DialogControl::find<QComboBox>(&fresh, CConfGPSDlg::IdPortList)->currentText(),
                  row.portShown);
        EXPECT_EQ(DialogControl::find<QComboBox>(&fresh, CConfGPSDlg::IdSpeedList)->currentText(),
                  row.speedShown)
            << row.baud;
    }
    open();
    QStringList ports, speeds;
    for (int i = 0; i < list(CConfGPSDlg::IdPortList)->count(); ++i)
        ports.append(list(CConfGPSDlg::IdPortList)->itemText(i));
    for (int i = 0; i < list(CConfGPSDlg::IdSpeedList)->count(); ++i)
        speeds.append(list(CConfGPSDlg::IdSpeedList)->itemText(i));
    // The page offers ten ports and six speeds; 57600 is not offered.
    EXPECT_EQ(ports.join(' '), "COM1: COM2: COM3: COM4: COM5: COM6: COM7: COM8: COM9: COM10:");
    EXPECT_EQ(speeds.join(' '), "2400 4800 9600 19200 38400 115200");
}

TEST_F(ConfGpsPage, TheListsAreEnabledExactlyInTheDirectMode) {
    open();
    const auto enabled = [this] {
        return list(CConfGPSDlg::IdPortList)->isEnabled() &&
               list(CConfGPSDlg::IdSpeedList)->isEnabled();
    };
    // Windows-managed is the mode a new page starts in, with both lists disabled.
    EXPECT_TRUE(
        DialogControl::find<QRadioButton>(&page, CConfGPSDlg::IdManagedByWindows)->isChecked());
    EXPECT_EQ(page.mode(), CConfGPSDlg::ManagedByWindows);
    EXPECT_FALSE(list(CConfGPSDlg::IdPortList)->isEnabled());
    EXPECT_FALSE(list(CConfGPSDlg::IdSpeedList)->isEnabled());
    click(CConfGPSDlg::IdManagedDirectly);
    EXPECT_EQ(page.mode(), CConfGPSDlg::ManagedDirectly);
    EXPECT_TRUE(enabled());
    click(CConfGPSDlg::IdManagedByWindows);
    EXPECT_EQ(page.mode(), CConfGPSDlg::ManagedByWindows);
    EXPECT_FALSE(list(CConfGPSDlg::IdPortList)->isEnabled());
    EXPECT_FALSE(list(CConfGPSDlg::IdSpeedList)->isEnabled());
}

TEST_F(ConfGpsPage, SavingWhileWindowsManagesTouchesOnlyTheSettingsFile) {
    ASSERT_TRUE(receiver.open());
    service->failOpen(true); // a reopen would leave no handle
    open();
    choose("COM4:", "38400");
    click(CConfGPSDlg::IdSave);
    // Still the one handle from the open above, so saving in this mode neither closed nor reopened
    // the receiver.
    EXPECT_EQ(service->openHandles(), 1);
    EXPECT_FALSE(exists(Registry::FileName));
    EXPECT_EQ(AppSettings::Instance().gpsPort, 4u);
    EXPECT_EQ(AppSettings::Instance().gpsBaudRate, 38400u);
    // The settings file holds one value per line; the sixth and seventh lines carry the port and
    // the speed.
    const QList<QByteArray> lines = home.read(AppSettings::FileName).split('\n');
    ASSERT_GT(lines.size(), 7);
    EXPECT_EQ(lines[5], "4");
    EXPECT_EQ(lines[6], "38400");
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgClosePage});
}

TEST_F(ConfGpsPage, DirectSaveWritesTheCurrentDriversPortAndReopens) {
    home.write(Registry::FileName, "[System\\CurrentControlSet\\GPS Intermediate Driver\\Drivers]\n"
                                   "\"CurrentDriver\"=\"Bluetooth\"\n");
    open(); // GPS use is off: the receiver is closed
    click(CConfGPSDlg::IdManagedDirectly);
    choose("COM10:", "115200");
    click(CConfGPSDlg::IdSave);

    const Registry registry = Registry::load();
    EXPECT_EQ(registry.text(Drivers + "Bluetooth", "CommPort"), QString("COM10:"));
    EXPECT_EQ(registry.number(Drivers + "Bluetooth", "Baud"), 115200u);
    // One handle, although the receiver was closed before saving, so a direct save opens it.
    EXPECT_EQ(service->openHandles(), 1);
    EXPECT_EQ(AppSettings::Instance().gpsPort, 10u);
    EXPECT_EQ(AppSettings::Instance().gpsBaudRate, 115200u);
    EXPECT_TRUE(exists(AppSettings::FileName));
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgClosePage});
}

TEST_F(ConfGpsPage, DirectSaveWithoutACurrentDriverLeavesTheConfigurationAlone) {
    const QByteArray before = "[Orvina\\Serial Ports]\n\"COM1:\"=\"/dev/ttyS0\"\n";
    home.write(Registry::FileName, before);
    open();
    click(CConfGPSDlg::IdManagedDirectly);
    click(CConfGPSDlg::IdSave);
    // Without a CurrentDriver entry the registry file stays byte for byte as written. The receiver
    // is still opened and the settings file still saved.
    EXPECT_EQ(home.read(Registry::FileName), before);
    EXPECT_EQ(service->openHandles(), 1);
    EXPECT_TRUE(exists(AppSettings::FileName));
}

TEST_F(ConfGpsPage, CancelStoresNothing) {
    open();
    click(CConfGPSDlg::IdManagedDirectly);
    choose("COM7:", "4800");
    click(CConfGPSDlg::IdCancel);
    // The defaults remain: nothing chosen before Cancel reaches the settings, the files or the
    // service.
    EXPECT_EQ(AppSettings::Instance().gpsPort, 1u);
    EXPECT_EQ(AppSettings::Instance().gpsBaudRate, 9600u);
    EXPECT_FALSE(exists(AppSettings::FileName));
    EXPECT_FALSE(exists(Registry::FileName));
    EXPECT_EQ(service->openHandles(), 0);
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgClosePage});
}

TEST_F(ConfGpsPage, LayoutFollowsThePageSize) {
    open();
    struct Row {
        int id;
        QRect box;
    };
    // 240 x 268: W/10 = 24, H/10 = 26.
    const Row rows[] = {
        {CConfGPSDlg::IdTitle, {5, 5, 240, 26}},
        {CConfGPSDlg::IdManagedByWindows, {5, 26, 240, 26}},
        {CConfGPSDlg::IdManagedDirectly, {5, 53, 240, 26}},
        {CConfGPSDlg::IdPortLabel, {5, 107, 96, 26}},
        {CConfGPSDlg::IdSpeedLabel, {5, 134, 96, 26}},
        {CConfGPSDlg::IdSave, {30, 187, 60, 26}},
        {CConfGPSDlg::IdCancel, {150, 187, 60, 26}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DialogControl::find(&page, row.id)->geometry(), row.box) << row.id;
    // Labels are 96 wide, four tenths of 240, so the lists start at 5 + 96 + 5 = 106, on the same
    // rows as their labels.
    EXPECT_EQ(list(CConfGPSDlg::IdPortList)->geometry().topLeft(), QPoint(106, 107));
    EXPECT_EQ(list(CConfGPSDlg::IdSpeedList)->geometry().topLeft(), QPoint(106, 134));
}

TEST_F(ConfGpsPage, SaveOnAFullDiskSaysSoAndStaysOpen) {
    // A 64 KiB file system that the test can fill; the test is skipped where it cannot be mounted.
    SmallFileSystem disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.whyNot());
    DataDirectory::use(disk.path());
    // Saved once before filling, so the file holds the defaults to compare against afterwards.
    ASSERT_TRUE(AppSettings::Instance().Save());
    disk.fill();
    QStringList shown;
    // Records each message box as caption:text and answers OK, so the test never waits on a
    // dialog.
    MessageBox::setPresenter([&shown](const MessageBox::Request& request) {
        shown.append(request.caption + u':' + request.text);
        return int(MessageBox::IdOk);
    });
    open();
    click(CConfGPSDlg::IdManagedDirectly);
    choose("COM7:", "4800");
    click(CConfGPSDlg::IdSave);
    // Restores the default presenter before any assertion can return early.
    MessageBox::setPresenter({});
    EXPECT_EQ(shown, QStringList{QStringLiteral("ERROR:저장실패")});
    EXPECT_TRUE(host.messages.empty()); // the page stays open
    // Lines six and seven must still hold 1 and 9600, so the failed save did not overwrite the
    // file.
    QFile settings(disk.filePath(AppSettings::FileName));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().startsWith("1007\n1\n0\n0\n0\n1\n9600\n")); // the old values
    EXPECT_FALSE(QFile::exists(disk.filePath(Registry::FileName)));
}
