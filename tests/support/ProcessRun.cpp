/*
 * Starts programs with QProcess and waits for their end, returning the exit code and both output
 * streams. The orvina-cli helpers put the data directory option first, and one of them sets a file
 * size limit in the child before exec.
 */
#include "support/ProcessRun.h"

#include <QProcess>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {
ProcessResult run(const QString& program, const QStringList& arguments, int timeoutMs,
                  const std::function<void()>& childSetup) {
    QProcess process;
    // The modifier runs in the child between fork and exec, so what it changes applies only to the
    // started program.
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(program, arguments);
    ProcessResult result;
    // On timeout the child is killed and reaped, and the result keeps exit code -1 and no output.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash or signal also gives -1, the same value as a timeout.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QStringList cliArguments(const QString& home, const QStringList& arguments) {
    // --home and the folder always come first, ahead of the caller's arguments.
    return QStringList{QStringLiteral("--home"), home} + arguments;
}
} // namespace

ProcessResult runProcess(const QString& program, const QStringList& arguments, int timeoutMs) {
    return run(program, arguments, timeoutMs, {});
}

ProcessResult runCli(const QString& home, const QStringList& arguments, int timeoutMs) {
    return runProcess(QStringLiteral(ORVINA_CLI_PATH), cliArguments(home, arguments), timeoutMs);
}

ProcessResult runCliWithFileSizeLimit(const QString& home, const QStringList& arguments,
                                      qint64 fileBytes) {
    // In the child between fork and exec: a write past the limit fails with EFBIG instead of
    // killing the program with SIGXFSZ.
    const auto limitFiles = [fileBytes] {
        // Soft and hard limit are both the byte count, so the program cannot raise it again.
        const rlimit limit{static_cast<rlim_t>(fileBytes), static_cast<rlim_t>(fileBytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
    };
    return run(QStringLiteral(ORVINA_CLI_PATH), cliArguments(home, arguments), 60000, limitFiles);
}
