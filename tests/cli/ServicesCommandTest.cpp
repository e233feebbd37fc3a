#include "support/ProcessRun.h"
#include "support/RawHttp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CliServices, ServicesIniNamesTheHosts) {
    QTemporaryDir home;
    QFile ini(home.filePath("Services.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[hosts]\ndefault=portal.example\nrgc=rgc.example:8080\n");
    ini.close();
    const ProcessResult result = runCli(home.path(), {"services"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    EXPECT_TRUE(result.out.contains("naver=portal.example\n"));
    EXPECT_TRUE(result.out.contains("rgc=rgc.example:8080\n"));
}

TEST(CliServices, WithoutServicesIniTheEmbeddedPortalServesAndStopsAtExit) {
    QTemporaryDir home;
    const ProcessResult result = runCli(home.path(), {"services"});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QByteArray line = result.out.left(result.out.indexOf('\n'));
    ASSERT_TRUE(line.startsWith("naver=127.0.0.1:")) << line.constData();
    // mid(6) drops "naver=", so search must be listed with the same host:port.
    EXPECT_TRUE(result.out.contains("search=" + line.mid(6) + "\n"));
    // The child portal went with the command.
    EXPECT_EQ(rawGet(line.mid(16).toInt(), "/service/rgc.php?latitude=37.5&longitude=127").status,
              0);
}
