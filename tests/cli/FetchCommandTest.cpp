/*
 * Runs the CLI `fetch URL FILE` command against a scripted server and checks its printed hex code
 * and exit status. Success writes the body to FILE and prints 0x00000000 with exit 0. A failure
 * prints a code with exit 1, and its stderr begins with the program's name. Wrong arguments give
 * exit 2.
 */
#include "support/ProcessRun.h"
#include "support/ScriptedServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Returns a visible "(missing)" marker when the file cannot be opened, so a failed comparison
// shows that instead of an empty body.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The server reads one request and answers 200 with a four-byte body, which must land in the file
// unchanged.
TEST(CliFetch, StoresTheBodyAndPrintsZero) {
    ScriptedServer server(
        {ScriptedServer::readRequest(),
         ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody")});
    QTemporaryDir home;
    const QString file = home.filePath("out.bin");
    const ProcessResult result = runCli(home.path(), {"fetch", server.url("a"), file});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_EQ(result.out, "0x00000000\n");
    EXPECT_EQ(readFile(file), "body");
}

// Only the first row reaches the server. The second has no slash after the host, and the third has
// a 70-character host label; each must still print its code and exit 1.
TEST(CliFetch, FailurePrintsTheCodeAndExitsOne) {
    ScriptedServer server({ScriptedServer::readRequest(),
                           ScriptedServer::send("HTTP/1.1 404 Not Found\r\n\r\ngone")});
    QTemporaryDir home;
    const struct {
        QString url;
        QByteArray printed;
    } rows[] = {
        {server.url("missing"), "0x800C0008\n"},
        {"http://no-slash-after-host", "0x800C0008\n"},
        {"http://" + QString(70, 'a') + ".invalid/x", "0xFFFFFFFF\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url.toStdString());
        const ProcessResult result = runCli(home.path(), {"fetch", row.url, home.filePath("f")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, row.printed);
        EXPECT_TRUE(result.err.startsWith("orvina-cli: ")) << result.err.constData();
    }
}

// Only one of URL and FILE is given, so the command prints its usage and exits 2.
TEST(CliFetch, WrongArgumentsAreAUsageError) {
    QTemporaryDir home;
    const ProcessResult result = runCli(home.path(), {"fetch", "http://127.0.0.1/"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("usage: fetch URL FILE"));
}
} // namespace
