/*
 * Checks ShellLauncher, which turns mail, browser and dial requests into LaunchRecords shaped like
 * the handheld shell's launch records. desktopCommand maps a record onto xdg-email or xdg-open, or
 * onto an empty command when the record must not run. The public calls openMail, openBrowser and
 * dial pass their records to the current launcher, which RecordingLauncher captures. The real
 * desktop launch is run once, with a shell script named xdg-email placed first on PATH.
 */
#include "platform/ShellLauncher.h"

#include "support/RecordingLauncher.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {
using Command = ShellLauncher::DesktopCommand;

// The raw UTF-16 bytes of text, two per code unit, so the comparisons below match code unit for
// code unit.
QByteArray utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}
} // namespace

TEST(ShellLauncher, MailRecordCarriesTheAddressBetweenTheLastQuotes) {
    // The address sits between the last pair of quotes after -to.
    const LaunchRecord mail = ShellLauncher::mailRecord(QStringLiteral("hong@example.kr"));
    EXPECT_EQ(mail.size, 60u);
    EXPECT_EQ(utf16(mail.file), utf16(QStringLiteral("\\windows\\tmail.exe")));
    EXPECT_EQ(utf16(mail.parameters),
              utf16(QStringLiteral(" -service \"ActiveSync\" -to \"hong@example.kr\"")));
    EXPECT_EQ(utf16(mail.directory), utf16(QStringLiteral("\\windows")));
    EXPECT_EQ(mail.showMode, 5);

    const LaunchRecord empty = ShellLauncher::mailRecord(QString());
    // An empty address keeps the empty quotes, and the file stays the same.
    EXPECT_EQ(utf16(empty.parameters), utf16(QStringLiteral(" -service \"ActiveSync\" -to \"\"")));
    EXPECT_EQ(empty.file, mail.file);
}

TEST(ShellLauncher, BrowserAndDialRecords) {
    // The browser record passes the URL unchanged, spaces included.
    const LaunchRecord browser = ShellLauncher::browserRecord(QStringLiteral("http://a.kr/x y"));
    EXPECT_EQ(browser.file, QStringLiteral("\\windows\\iexplore.exe"));
    EXPECT_EQ(browser.parameters, QStringLiteral("http://a.kr/x y"));
    EXPECT_EQ(browser.directory, QStringLiteral("\\windows"));
    EXPECT_EQ(browser.showMode, 5);
    // Dialling keeps digits, a leading + and *, and the dashes of the first number, while it drops
    // spaces, dots and #. When no digit is left, the file is empty; parameters are empty in every
    // case.
    const struct {
        const char* number;
        const char* file;
    } dials[] = {{"02-123-4567", "tel:02-123-4567"},
                 {" +82 10 1234 5678 ", "tel:+821012345678"},
                 {"010.1234.5678#", "tel:01012345678"},
                 {"*77", "tel:*77"},
                 {"", ""},
                 {"내선 없음", ""},
                 {"--", ""}};
    for (const auto& dial : dials) {
        const LaunchRecord record = ShellLauncher::dialRecord(QString::fromUtf8(dial.number));
        EXPECT_EQ(record.file, QString::fromUtf8(dial.file)) << dial.number;
        EXPECT_TRUE(record.parameters.isEmpty());
    }
}

TEST(ShellLauncher, RecordsMapToTheDesktopsPrograms) {
    // A mail address is percent-encoded into a mailto: URI, so ?, = and & cannot start headers and
    // a leading -- cannot read as an option; @ stays as it is. Only http and https addresses, in
    // any letter case, reach xdg-open. file:, scheme-less and option-like texts and an empty
    // record all map to an empty command.
    const struct {
        LaunchRecord record;
        Command command;
    } rows[] = {
        {ShellLauncher::mailRecord(QStringLiteral("hong@example.kr")),
         {QStringLiteral("xdg-email"), {QStringLiteral("mailto:hong@example.kr")}}},
        {ShellLauncher::mailRecord(QString()),
         {QStringLiteral("xdg-email"), {QStringLiteral("mailto:")}}},
        // An address cannot add headers, attachments or options of its own.
        {ShellLauncher::mailRecord(QStringLiteral("--attach /etc/passwd")),
         {QStringLiteral("xdg-email"), {QStringLiteral("mailto:--attach%20%2Fetc%2Fpasswd")}}},
        {ShellLauncher::mailRecord(QStringLiteral("a@b.kr?attach=x&cc=c@d.kr")),
         {QStringLiteral("xdg-email"),
          {QStringLiteral("mailto:a@b.kr%3Fattach%3Dx%26cc%3Dc@d.kr")}}},
        {ShellLauncher::browserRecord(QStringLiteral("http://orvina.kr/")),
         {QStringLiteral("xdg-open"), {QStringLiteral("http://orvina.kr/")}}},
        {ShellLauncher::browserRecord(QStringLiteral("HTTPS://orvina.kr/")),
         {QStringLiteral("xdg-open"), {QStringLiteral("HTTPS://orvina.kr/")}}},
        {ShellLauncher::browserRecord(QStringLiteral("file:///etc/passwd")), {}},
        {ShellLauncher::browserRecord(QStringLiteral("www.orvina.kr")), {}},
        {ShellLauncher::browserRecord(QStringLiteral("-h")), {}},
        {ShellLauncher::dialRecord(QStringLiteral("02-123-4567")),
         {QStringLiteral("xdg-open"), {QStringLiteral("tel:02-123-4567")}}},
        {LaunchRecord{}, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShellLauncher::desktopCommand(row.record), row.command)
            << row.record.file.toStdString() << " " << row.record.parameters.toStdString();
}

TEST(ShellLauncher, OnlyWebAddressesAndNumbersWithDigitsReachTheLauncher) {
    RecordingLauncher launcher;
    ShellLauncher::openBrowser(QStringLiteral("ftp://orvina.kr"));
    ShellLauncher::openBrowser(QString());
    ShellLauncher::dial(QStringLiteral("없음"));
    ShellLauncher::dial(QString());
    // Nothing reaches the launcher from a non-web address, a number without a digit or an empty
    // text.
    EXPECT_TRUE(launcher.records.empty());
    ShellLauncher::openBrowser(QStringLiteral("https://orvina.kr"));
    ShellLauncher::dial(QStringLiteral("02-123-4567"));
    // Mail is sent even with an empty address, giving the third record.
    ShellLauncher::openMail(QString());
    ASSERT_EQ(launcher.records.size(), 3u);
    EXPECT_EQ(launcher.records[0],
              ShellLauncher::browserRecord(QStringLiteral("https://orvina.kr")));
    EXPECT_EQ(launcher.records[1].file, QStringLiteral("tel:02-123-4567"));
    EXPECT_EQ(launcher.records[2], ShellLauncher::mailRecord(QString()));
}

// The desktop's launcher starts the program and goes on at once: the program here waits until
// the test lets it go, which it can only do after the launch has returned.
TEST(ShellLauncher, DesktopLaunchStartsTheProgramWithoutWaitingForIt) {
    TestHome home;
    const QString gate = home.filePath(QStringLiteral("go"));
    const QString output = home.filePath(QStringLiteral("arguments"));
    // The script waits up to 200 × 0.05 s = 10 s for the gate file. It then writes its arguments
    // to a .part file and renames it, so the test never reads a half-written file.
    home.write(
        QStringLiteral("xdg-email"),
        QStringLiteral("#!/bin/sh\nfor i in $(seq 200); do [ -e '%1' ] && break; sleep 0.05; "
                       "done\nprintf '%s' \"$*\" > '%2.part' && mv '%2.part' '%2'\n")
            .arg(gate, output)
            .toUtf8());
    QFile::setPermissions(home.filePath(QStringLiteral("xdg-email")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The test home goes first on PATH so the script is found ahead of any installed xdg-email.
    // PATH is restored right after the launch.
    qputenv("PATH", home.path().toUtf8() + ":" + path);
    ShellLauncher::current().execute(ShellLauncher::mailRecord(QStringLiteral("hong@example.kr")));
    qputenv("PATH", path);
    // Had execute waited for the program, the script's gate loop would have timed out and the file
    // would exist by now.
    EXPECT_FALSE(QFile::exists(output));
    home.write(QStringLiteral("go"), "");
    // Opening the gate lets the script finish, and the test allows up to 10 s for the file to
    // appear.
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(output) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(home.read(QStringLiteral("arguments")), QByteArray("mailto:hong@example.kr"));
}
