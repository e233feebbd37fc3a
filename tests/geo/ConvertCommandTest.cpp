/*
 * Runs the convert subcommand of the command-line tool as a separate process with its own home
 * folder. A Services.ini in that home with a default entry under [hosts] sends the conversion
 * request to a ScriptedServer. Without that file, the tool uses its embedded portal. On success
 * the tool prints both converted values at six decimals and exits with 0. Bad arguments make it
 * exit with 2 and print a usage message.
 */
#include "support/ProcessRun.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace {
// A minimal HTTP 200 response whose Content-Length matches the body.
ScriptedServer::Step answer(const QByteArray& body) {
    return ScriptedServer::send("HTTP/1.1 200 OK\r\nContent-Length: " +
                                QByteArray::number(body.size()) + "\r\n\r\n" + body);
}
} // namespace

TEST(CliConvert, PrintsTheConvertedPair) {
    TestHome home;
    ScriptedServer server({ScriptedServer::readRequest(),
                           answer("<root><ResultSet><body><after><x>126.5</x><y>37.25</y>"
                                  "</after></body></ResultSet></root>")});
    home.write(QStringLiteral("Services.ini"), "[hosts]\ndefault=" + server.host().toLatin1());
    const ProcessResult result =
        runCli(home.path(), {"convert", "--from", "KTM", "--to", "WGS", "309000", "552000"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_EQ(result.out, "126.500000 37.250000\n");
    // The inputs are sent with eleven decimals, and --from and --to become the before and after
    // parameters.
    EXPECT_TRUE(server.request().contains(
        "x=309000.00000000000&y=552000.00000000000&before=KTM&after=WGS&output=xml"));
}

TEST(CliConvert, PortalEmptyAnswerAndBadArguments) {
    TestHome home;
    ScriptedServer server({ScriptedServer::readRequest(), answer("<root/>")});
    // Without Services.ini the embedded portal answers.
    ProcessResult result =
        runCli(home.path(), {"convert", "--from", "WGS", "--to", "TM", "126.976932", "37.564825"});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_EQ(result.out.split(' ').size(), 2);
    // The embedded portal's result is only checked to be two values that do not start at zero.
    EXPECT_FALSE(result.out.startsWith("0.000000"));
    home.write(QStringLiteral("Services.ini"), "[hosts]\ndefault=" + server.host().toLatin1());
    // An answer without body/after gives both 0, which is printed as the service said.
    result = runCli(home.path(), {"convert", "--from", "WGS", "--to", "TM", "1", "2"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "0.000000 0.000000\n");
    // A target the tool does not accept, a missing coordinate and a non-numeric coordinate each
    // give exit code 2 and usage on stderr.
    for (const QStringList& arguments :
         {QStringList{"convert", "--from", "WGS", "--to", "UTM", "1", "2"},
          QStringList{"convert", "--from", "WGS", "--to", "TM", "1"},
          QStringList{"convert", "--from", "WGS", "--to", "TM", "east", "2"}}) {
        result = runCli(home.path(), arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("usage"));
    }
}
