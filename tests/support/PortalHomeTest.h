#pragma once

#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

// A fixture whose data directory has a Services.ini pointing at a running embedded portal, so
// orvina-cli started on it talks to that portal.
class PortalHomeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
        home.write(QStringLiteral("Services.ini"),
                   "[hosts]\ndefault=" + portal.hostAndPort().toUtf8() + "\n");
    }

    TestHome home;
    PortalServer portal;
};
