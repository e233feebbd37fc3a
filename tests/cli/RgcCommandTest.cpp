/*
 * Tests the "rgc" command, which turns a latitude and longitude into an address line using the
 * embedded portal. A position outside the portal's data exits with 1 and "no address". Too few or
 * non-numeric arguments, including "nan", exit with 2. Once the portal is stopped, the same query
 * that succeeded before exits with 1 and "no answer".
 */
#include "support/PortalHomeTest.h"
#include "support/ProcessRun.h"

#include <gtest/gtest.h>

namespace {
class CliRgc : public PortalHomeTest {};
} // namespace

TEST_F(CliRgc, AddressOfAPosition) {
    const ProcessResult found = runCli(home.path(), {"rgc", "37.5727", "126.9769"});
    ASSERT_EQ(found.exitCode, 0) << found.err.constData();
    EXPECT_EQ(found.out, "서울특별시 종로구 세종로\n");
    const ProcessResult none = runCli(home.path(), {"rgc", "-33.86", "151.21"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("no address")) << none.err.constData();
    EXPECT_EQ(runCli(home.path(), {"rgc", "37.5"}).exitCode, 2);
    EXPECT_EQ(runCli(home.path(), {"rgc", "north", "126.9"}).exitCode, 2);
    EXPECT_EQ(runCli(home.path(), {"rgc", "nan", "126.9"}).exitCode, 2);
    portal.stop();
    const ProcessResult unreachable = runCli(home.path(), {"rgc", "37.5727", "126.9769"});
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_TRUE(unreachable.err.contains("no answer")) << unreachable.err.constData();
}
