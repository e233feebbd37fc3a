#pragma once

#include "platform/LaunchRecord.h"

#include <QString>
#include <QStringList>

// The shell-execute service: the handheld's launch records for its mail program and browser,
// started as the desktop's own through xdg-email and xdg-open. A launch never waits for the
// program and reports nothing. Tests put a launcher of their own in place.
class ShellLauncher {
public:
    static constexpr const char* MailProgram = "\\windows\\tmail.exe";
    static constexpr const char* BrowserProgram = "\\windows\\iexplore.exe";
    static constexpr const char* WindowsFolder = "\\windows";
    static constexpr const char* MailParametersBefore = " -service \"ActiveSync\" -to \"";
    static constexpr const char* MailParametersAfter = "\"";
    static constexpr const char* TelephoneScheme = "tel:";

    // The desktop program and arguments a record maps to; no program when it maps to none.
    struct DesktopCommand {
        QString program;
        QStringList arguments;
        bool operator==(const DesktopCommand&) const = default;
    };

    virtual ~ShellLauncher() = default;
    virtual void execute(const LaunchRecord& record);

    // The launcher in use; `replace` with nullptr brings the desktop's back.
    static ShellLauncher& current();
    static void replace(ShellLauncher* launcher);

    // Through the launcher in use: the mail program to the address (also when it is empty); the
    // browser on a web address only; the dialler on a number with a digit.
    static void openMail(const QString& address);
    static void openBrowser(const QString& url);
    static void dial(const QString& number);

    static LaunchRecord mailRecord(const QString& address);
    static LaunchRecord browserRecord(const QString& url);
    // A tel: URI of the number as the program file, for the desktop's dialler; a number without
    // a digit gives an empty file.
    static LaunchRecord dialRecord(const QString& number);
    static DesktopCommand desktopCommand(const LaunchRecord& record);
    // Only these addresses are handed to the browser.
    static bool isWebAddress(const QString& text);
};
