#pragma once

#include "canvas/CVezGraphDlg.h"
#include "gps/GpsReceiver.h"
#include "platform/MessageBox.h"
#include "support/PageHost.h"
#include "support/PortalServer.h"
#include "support/TestHome.h"

#include <QSize>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class AddressBook;

// The map page against the embedded portal with the GPS off, on a host of the client size.
// Message boxes are answered with `answer` and recorded as "caption|text".
class MapPageFixture : public testing::Test {
protected:
    explicit MapPageFixture(QSize screenSize = {240, 320});
    void SetUp() override;
    void TearDown() override;

    // A new page on a new host, after its first image; a timer period of 0 starts no page timer.
    CVezGraphDlg& showPage(QSize client, int timerPeriod, AddressBook* book = nullptr);
    // Waits until no map request, zoom step or thumbnail download is running; false when a map
    // request still runs at the time-out.
    bool settle(int timeoutMs = 15000);
    int mapRequests() const;

    const QSize screen;
    TestHome home;
    PortalServer portal;
    GpsReceiver receiver;
    std::unique_ptr<PageHost> host;
    std::unique_ptr<CVezGraphDlg> page;
    QStringList boxes;
    int answer = MessageBox::IdOk;
};
