#include "support/ProcessRun.h"

#include <QProcess>

ProcessResult runProcess(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

ProcessResult runCli(const QString& home, const QStringList& arguments, int timeoutMs) {
    return runProcess(QStringLiteral(ORVINA_CLI_PATH),
                      QStringList{QStringLiteral("--home"), home} + arguments, timeoutMs);
}
