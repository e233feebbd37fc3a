/*
 * Builds handheld-style launch records for mail, browser and dialler, and maps them onto xdg-email
 * or xdg-open when they are executed. The static helpers go through current(), which gives the
 * replacement when one is set and a built-in desktop launcher otherwise. replace stores the
 * pointer without owning it. desktopCommand checks each record again, so a record built elsewhere
 * reaches the desktop only as a mailto URI, a web address or a tel: URI.
 */
#include "platform/ShellLauncher.h"

#include <QProcess>
#include <QUrl>
#include <algorithm>

namespace {
ShellLauncher*& replacement() {
    static ShellLauncher* launcher = nullptr;
    return launcher;
}

LaunchRecord record(const QString& file, const QString& parameters) {
    LaunchRecord launch;
    launch.file = file;
    launch.parameters = parameters;
    launch.directory = QLatin1String(ShellLauncher::WindowsFolder);
    return launch;
}

// The address between the mail parameters' last pair of double quotes.
QString mailAddress(const QString& parameters) {
    const QString before = QLatin1String(ShellLauncher::MailParametersBefore);
    const QString after = QLatin1String(ShellLauncher::MailParametersAfter);
    if (!parameters.startsWith(before) || !parameters.endsWith(after) ||
        parameters.size() < before.size() + after.size())
        return {};
    return parameters.mid(before.size(), parameters.size() - before.size() - after.size());
}

// A mailto: URI whose address cannot add headers, attachments or options of the mail program.
QString mailtoUri(const QString& address) {
    // Characters outside letters, digits, -._~ and the listed set are percent-encoded, so ?, & and
    // = become %3F, %26 and %3D and cannot start query fields.
    return QStringLiteral("mailto:") +
           QString::fromLatin1(QUrl::toPercentEncoding(address, "@+.-_~!$'*,;:()[]"));
}
} // namespace

void ShellLauncher::execute(const LaunchRecord& launch) {
    const DesktopCommand command = desktopCommand(launch);
    // A record that maps to no program is dropped without a trace.
    if (!command.program.isEmpty())
        QProcess::startDetached(command.program, command.arguments);
}

ShellLauncher& ShellLauncher::current() {
    static ShellLauncher desktop;
    // The replacement is not owned, so it must outlive its use or be replaced by nullptr first.
    return replacement() != nullptr ? *replacement() : desktop;
}

void ShellLauncher::replace(ShellLauncher* launcher) {
    replacement() = launcher;
}

void ShellLauncher::openMail(const QString& address) {
    current().execute(mailRecord(address));
}

void ShellLauncher::openBrowser(const QString& url) {
    if (isWebAddress(url))
        current().execute(browserRecord(url));
}

void ShellLauncher::dial(const QString& number) {
    const LaunchRecord record = dialRecord(number);
    if (!record.file.isEmpty())
        current().execute(record);
}

LaunchRecord ShellLauncher::mailRecord(const QString& address) {
    return record(QLatin1String(MailProgram), QLatin1String(MailParametersBefore) + address +
                                                  QLatin1String(MailParametersAfter));
}

LaunchRecord ShellLauncher::browserRecord(const QString& url) {
    return record(QLatin1String(BrowserProgram), url);
}

LaunchRecord ShellLauncher::dialRecord(const QString& number) {
    QString dialled;
    for (QChar c : number) {
        // Only digits, +, * and - are kept; "(010) 123-4567" gives 010123-4567 and the file
        // tel:010123-4567.
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'*' || c == u'-')
            dialled.append(c);
    }
    const bool hasDigit =
        std::any_of(dialled.begin(), dialled.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // A number such as "--" has no digit and gives an empty file, which dial skips.
    return record(hasDigit ? QLatin1String(TelephoneScheme) + dialled : QString(), {});
}

ShellLauncher::DesktopCommand ShellLauncher::desktopCommand(const LaunchRecord& launch) {
    // Only the address between the record's quotes is used. An empty or malformed one still starts
    // xdg-email, with a bare mailto:.
    if (launch.file == QLatin1String(MailProgram))
        return {QStringLiteral("xdg-email"), {mailtoUri(mailAddress(launch.parameters))}};
    if (launch.file == QLatin1String(BrowserProgram))
        return isWebAddress(launch.parameters)
                   ? DesktopCommand{QStringLiteral("xdg-open"), {launch.parameters}}
                   : DesktopCommand{};
    // The dialler is recognised by the tel: prefix, because dialRecord puts the URI in the file
    // field.
    if (launch.file.startsWith(QLatin1String(TelephoneScheme)))
        return {QStringLiteral("xdg-open"), {launch.file}};
    return {};
}

bool ShellLauncher::isWebAddress(const QString& text) {
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}
