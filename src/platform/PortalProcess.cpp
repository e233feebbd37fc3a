/*
 * Starts one portal child, reads its first output line to learn the loopback port it bound, and
 * stops the child on destruction, on failure or before a restart. start, fail and stop share the
 * QProcess, the parsed address and the error text. fail records the reason and stops the child, so
 * a failed start leaves no child running and no address.
 */
#include "platform/PortalProcess.h"

#include <QDeadlineTimer>
#include <csignal>
#include <sys/prctl.h>

PortalProcess::~PortalProcess() {
    stop();
}

QString PortalProcess::addressFromLine(const QByteArray& line) {
    static const QByteArray prefix = "listening on 127.0.0.1:";
    const QByteArray text = line.trimmed();
    if (!text.startsWith(prefix))
        return QString();
    bool ok = false;
    const int port = text.mid(prefix.size()).toInt(&ok);
    if (!ok || port <= 0 || port > 65535)
        return QString();
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

int PortalProcess::port() const {
    return address.isEmpty() ? 0 : address.section(QLatin1Char(':'), 1).toInt();
}

bool PortalProcess::fail(const QString& reason) {
    error = reason;
    stop();
    return false;
}

bool PortalProcess::start(const QString& program, const QStringList& extraArguments,
                          const QString& logPath, int timeoutMs) {
    // Any earlier child is stopped first, so one object never holds two.
    stop();
    error.clear();
    process.setStandardErrorFile(logPath.isEmpty() ? QProcess::nullDevice() : logPath);
    // The portal must not outlive its parent, even when the parent is killed.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program,
                  QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extraArguments);
    if (!process.waitForStarted(timeoutMs))
        return fail(QStringLiteral("cannot start %1: %2").arg(program, process.errorString()));
    // One deadline covers every wait for the line, so several partial reads cannot stretch the
    // wait past timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    while (!process.canReadLine()) {
        // A child that exits, or no whole line before the deadline, counts as reporting no port.
        if (process.state() != QProcess::Running || deadline.hasExpired() ||
            !process.waitForReadyRead(int(deadline.remainingTime())))
            return fail(QStringLiteral("%1 reported no port").arg(program));
    }
    address = addressFromLine(process.readLine());
    if (address.isEmpty())
        return fail(QStringLiteral("%1 printed no \"listening on\" line").arg(program));
    return true;
}

void PortalProcess::stop() {
    address.clear();
    if (process.state() == QProcess::NotRunning)
        return;
    // Sends SIGTERM and allows 3 s, then SIGKILL and another 3 s, so stop can block for about 6 s.
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}
