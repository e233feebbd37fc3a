/*
 * Tests CVezRecordDlg, the page that records the current GPS position as a new contact.
 * ReplayedPosition feeds fixes to the page's receiver. When the page is shown, it reads the fix,
 * asks the reverse-geocoding service for an address and fills the address and degree labels. Save
 * then writes a contact through AddressBook and a Directory row, and posts MsgClosePage to its
 * host. Message boxes are collected in boxes and answered OK, and serve swaps in a ScriptedServer
 * that replies with fixed bytes, so each test controls the service's answer.
 */
#include "geo/CVezRecordDlg.h"

#include "ReplayedPosition.h"
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "directory/AddressBook.h"
#include "directory/DirectoryStore.h"
#include "platform/ContactStore.h"
#include "platform/MessageBox.h"
#include "platform/ServiceHosts.h"
#include "support/GuiApplication.h"
#include "support/PageHost.h"
#include "support/PortalServer.h"
#include "support/ScriptedServer.h"
#include "support/TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// The text shown both in the message box and in the address label when the page has no usable fix.
const QString NoPositionText = QString::fromUtf8("GPS 정보가 올바르지 않습니다.");

// Wraps a body in a complete HTTP 200 response with a matching Content-Length and Connection:
// close, so the client reads exactly the body and the connection then ends.
QByteArray httpAnswer(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Builds a reverse-geocoding answer: the Error code inside head, followed by the location element
// as given, which may be partial or empty.
QByteArray rgcAnswer(const char* error, const char* location) {
    return httpAnswer(QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><ResultSet>"
                                 "<head><Error>") +
                      error + "</Error></head>" + location + "</ResultSet></root>");
}

// A full location. As the expected address texts show, the page joins state, county and town with
// spaces and leaves out the country.
const char* const Yeoksam = "<location><country>대한민국</country><state>서울특별시</state>"
                            "<county>강남구</county><town>역삼동</town></location>";

class RecordPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    void SetUp() override {
        // The directory must be open before any page saves into it. The default server answers
        // with the full Yeoksam location.
        ASSERT_TRUE(directory.open());
        MessageBox::setPresenter([this](const MessageBox::Request& request) {
            boxes.push_back(request);
            return int(MessageBox::IdOk);
        });
        serve(rgcAnswer("0", Yeoksam));
    }
    void TearDown() override { MessageBox::setPresenter({}); }

    // Every later request of the page goes to a server that answers with these bytes.
    void serve(const QByteArray& response) {
        server = std::make_unique<ScriptedServer>(std::vector<ScriptedServer::Step>{
            ScriptedServer::readRequest(), ScriptedServer::send(response)});
        ServiceHosts::useDefault(server->host());
    }
    QString text(int id) const { return DialogControl::find<QLabel>(&page, id)->text(); }
    void click(int id) const { DialogControl::find<QPushButton>(&page, id)->click(); }
    void typeName(const QString& name) const {
        DialogControl::find<QLineEdit>(&page, CVezRecordDlg::IdName)->setText(name);
    }
    // "ID;Name;Address;Latitude;Longitude;FLAG;Sync;Reserved;"
    QStringList rows() { return directory.execute(QStringLiteral("select * from Directory")).rows; }

    TestHome home;
    ReplayedPosition position;
    DirectoryStore directory;
    ContactStore contacts{home.filePath(QStringLiteral("contacts"))};
    AddressBook book{nullptr, contacts, directory};
    std::unique_ptr<ScriptedServer> server;
    PageHost host;
    // Declared after book and host, so both are built before the page. Members are destroyed in
    // reverse order, so both also outlive the page.
    CVezRecordDlg page{&book, &position.receiver};
    std::vector<MessageBox::Request> boxes;
};
} // namespace

// DegreesText splits decimal degrees into degrees, minutes and seconds, each truncated toward zero
// and keeping the sign. For 126.9780: 0.978*60 = 58.68 gives 58 minutes, and 0.68*60 = 40.8 gives
// 40 seconds. -0.5 gives 0 degrees and -30 minutes, and 37.999999 stays at 59 seconds instead of
// rounding up to 38 degrees.
TEST(RecordPageDegrees, EachPartTruncatedTowardZero) {
    const std::pair<double, const char*> rows[] = {
        {37.5, "37도 30분 0초"}, {-0.5, "0도 -30분 0초"},         {126.9780, "126도 58분 40초"},
        {0.0, "0도 0분 0초"},    {-37.5665, "-37도 -33분 -59초"}, {37.999999, "37도 59분 59초"},
    };
    for (const auto& [degrees, shown] : rows)
        EXPECT_EQ(CVezRecordDlg::DegreesText(degrees), QString::fromUtf8(shown)) << degrees;
}

// A latitude or a longitude of exactly zero counts as no fix. The page then shows one box without
// a caption and puts the same text in the address label.
TEST_F(RecordPage, EitherCoordinateAtZeroIsNoPosition) {
    const std::pair<double, double> rows[] = {{37.5, 0.0}, {0.0, 127.0}};
    for (const auto& [latitude, longitude] : rows) {
        ASSERT_TRUE(position.moveTo(latitude, longitude));
        PageHost freshHost; // before the page, which it holds as a child
        CVezRecordDlg fresh(&book, &position.receiver);
        boxes.clear();
        freshHost.show(fresh);
        ASSERT_EQ(boxes.size(), 1u) << latitude;
        EXPECT_EQ(boxes[0].text, NoPositionText);
        EXPECT_EQ(boxes[0].caption, QString());
        EXPECT_EQ(DialogControl::find<QLabel>(&fresh, CVezRecordDlg::IdAddress)->text(),
                  NoPositionText);
    }
    EXPECT_EQ(server->connections(), 0); // no request without a position
}

// Showing the page sends one rgc request with both coordinates at six decimals, and a negative
// longitude passes through with its sign. The saved coordinate texts keep the same six-decimal
// form.
TEST_F(RecordPage, ThePositionAndItsAddressAreTakenWhenThePageIsShown) {
    ASSERT_TRUE(position.moveTo(37.5, -0.5));
    host.show(page);
    EXPECT_TRUE(server->request().startsWith(
        "GET /service/rgc.php?appid=SampleApp&latitude=37.500000&longitude=-0.500000&output=xml "));
    EXPECT_EQ(text(CVezRecordDlg::IdAddress), QString::fromUtf8("서울특별시 강남구 역삼동"));
    EXPECT_EQ(text(CVezRecordDlg::IdLatitude), QString::fromUtf8("37도 30분 0초"));
    EXPECT_EQ(text(CVezRecordDlg::IdLongitude), QString::fromUtf8("0도 -30분 0초"));
    EXPECT_EQ(page.savedLatitudeText(), "37.500000");
    EXPECT_EQ(page.savedLongitudeText(), "-0.500000");
    EXPECT_TRUE(boxes.empty());
}

// Every showing is a new record: the portal's address of where the replayed GPS is now, and no
// name from the last time.
TEST_F(RecordPage, EveryShowingIsAFreshRecord) {
    PortalServer portal;
    ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
    portal.useForAllServices();
    ASSERT_TRUE(position.moveTo(37.5625, 126.984375)); // Myeong-dong
    host.show(page);
    const QString first = text(CVezRecordDlg::IdAddress);
    EXPECT_TRUE(first.contains(QString::fromUtf8("중구"))) << qPrintable(first);
    typeName(QString::fromUtf8("명동"));

    // Hiding and showing again reads the new fix, asks the portal a second time and clears the
    // typed name.
    page.hide();
    ASSERT_TRUE(position.moveTo(37.5, 127.03125)); // Yeoksam-dong
    page.show();
    const QString second = text(CVezRecordDlg::IdAddress);
    EXPECT_TRUE(second.contains(QString::fromUtf8("강남구"))) << qPrintable(second);
    EXPECT_TRUE(DialogControl::find<QLineEdit>(&page, CVezRecordDlg::IdName)->text().isEmpty());
    // 127.03125 gives 0.03125*60 = 1.875, so 1 minute, and 0.875*60 = 52.5, so 52 seconds.
    EXPECT_EQ(text(CVezRecordDlg::IdLongitude), QString::fromUtf8("127도 1분 52초"));
    EXPECT_EQ(page.savedLatitudeText(), "37.500000");
    EXPECT_EQ(page.savedLongitudeText(), "127.031250");
    EXPECT_TRUE(portal.logWith("rgc.php", 2).count("rgc.php") == 2) << portal.log().constData();

    typeName(QString::fromUtf8("역삼"));
    click(CVezRecordDlg::IdSave);
    ASSERT_EQ(rows().size(), 1);
    // The saved row holds the name, the address from the second showing and the coordinates in
    // shortest form, not as the six-decimal saved texts.
    EXPECT_EQ(rows()[0].section(u';', 1, 4),
              QString::fromUtf8("역삼;%1;37.5;127.03125").arg(second));
}

// An empty name and an all-blank name are each refused with one box. The page does not close, and
// neither a contact nor a row is written.
TEST_F(RecordPage, AnEmptyNameIsRefused) {
    ASSERT_TRUE(position.moveTo(37.5, 127.0));
    host.show(page);
    for (const char* name : {"", "   "}) {
        boxes.clear();
        typeName(QString::fromUtf8(name));
        click(CVezRecordDlg::IdSave);
        ASSERT_EQ(boxes.size(), 1u) << '"' << name << '"';
        EXPECT_EQ(boxes[0].text, CVezRecordDlg::nameMissingText());
    }
    EXPECT_TRUE(host.messages.empty()); // the page stays for the name
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(contacts.items().count(), 0);
}

TEST_F(RecordPage, AddressFromTheAnswer) {
    struct Row {
        const char* name;
        QByteArray response;
        const char* address;
    };
    // Each row feeds one answer to a fresh page. A location without a town still joins the parts
    // it has and leaves a trailing space. Error code 1, a missing location, a body that is not XML
    // and an HTTP 404 all show the same fallback text, and none of them raises a box.
    const Row rows[] = {
        {"no town",
         rgcAnswer("0", "<location><state>서울특별시</state><county>강남구</county></location>"),
         "서울특별시 강남구 "},
        {"service error", rgcAnswer("1", Yeoksam), "주소를 가져올 수 없습니다."},
        {"no location", rgcAnswer("0", ""), "주소를 가져올 수 없습니다."},
        {"not XML", httpAnswer("<html>busy"), "주소를 가져올 수 없습니다."},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
         "주소를 가져올 수 없습니다."},
    };
    ASSERT_TRUE(position.moveTo(37.5, 127.0));
    for (const Row& row : rows) {
        serve(row.response);
        PageHost freshHost;
        CVezRecordDlg fresh(&book, &position.receiver);
        freshHost.show(fresh);
        EXPECT_EQ(DialogControl::find<QLabel>(&fresh, CVezRecordDlg::IdAddress)->text(),
                  QString::fromUtf8(row.address))
            << row.name;
    }
    EXPECT_TRUE(boxes.empty());
}

// Save shows one box with the done text and the save caption, then asks the host to close the
// page. The row's first column is the new contact's oid, which links the two records. The address
// is stored both in the row and in the contact's business street, and the last three fields hold
// 1, 0 and 0 for FLAG, Sync and Reserved.
TEST_F(RecordPage, SaveCreatesTheContactAndItsRow) {
    ASSERT_TRUE(position.moveTo(37.5, 127.0));
    host.show(page);
    typeName(QString::fromUtf8("우리집"));
    click(CVezRecordDlg::IdSave);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("저장완료"));
    EXPECT_EQ(boxes[0].caption, QString::fromUtf8("저장"));
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgClosePage});
    const QStringList saved = rows();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].section(u';', 1),
              QString::fromUtf8("우리집;서울특별시 강남구 역삼동;37.5;127.0;1;0;0;"));
    Contact contact;
    ASSERT_TRUE(contacts.itemFromOid(saved[0].section(u';', 0, 0).toUInt(), &contact));
    EXPECT_EQ(contact.firstName, QString::fromUtf8("우리집"));
    EXPECT_EQ(contact.business.street, QString::fromUtf8("서울특별시 강남구 역삼동"));
}

// With no fix, the page still saves, with an empty address and 0.0 coordinates. After a 404 from
// the service, the stored address is empty as well, not the fallback text from the label.
TEST_F(RecordPage, SaveWithoutAPositionOrAnAddressStoresAnEmptyAddress) {
    host.show(page); // no fix yet
    boxes.clear();
    typeName(QStringLiteral("a"));
    click(CVezRecordDlg::IdSave);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("저장완료"));

    serve("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    ASSERT_TRUE(position.moveTo(37.5, 127.0));
    page.hide();
    page.show();
    typeName(QStringLiteral("b"));
    click(CVezRecordDlg::IdSave);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[0].section(u';', 1), "a;;0.0;0.0;1;0;0;");
    EXPECT_EQ(rows()[1].section(u';', 1), "b;;37.5;127.0;1;0;0;");
}

TEST_F(RecordPage, FailedSaveStoresNoRow) {
    // A store under a path that cannot be written makes the save fail. The page shows the failure
    // box with caption ERROR, still closes, and leaves no Directory row.
    ContactStore unwritable(QStringLiteral("/proc/orvina-contacts"));
    AddressBook failing(nullptr, unwritable, directory);
    PageHost failingHost;
    CVezRecordDlg failingPage(&failing, &position.receiver);
    ASSERT_TRUE(position.moveTo(37.5, 127.0));
    failingHost.show(failingPage);
    DialogControl::find<QLineEdit>(&failingPage, CVezRecordDlg::IdName)
        ->setText(QStringLiteral("a"));
    DialogControl::find<QPushButton>(&failingPage, CVezRecordDlg::IdSave)->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("저장실패"));
    EXPECT_EQ(boxes[0].caption, "ERROR");
    EXPECT_EQ(failingHost.messages, std::vector<uint32_t>{MsgClosePage});
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(RecordPage, CancelSavesNothing) {
    ASSERT_TRUE(position.moveTo(37.5, 127.0));
    host.show(page);
    typeName(QStringLiteral("x"));
    click(CVezRecordDlg::IdCancel);
    EXPECT_EQ(host.messages, std::vector<uint32_t>{MsgClosePage});
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(contacts.items().count(), 0);
}

TEST_F(RecordPage, EveryControlFitsPortraitAndLandscape) {
    // At one portrait and one landscape host size, every direct child control must lie fully
    // inside the page's rectangle. No address book is needed for the layout.
    for (const QSize size : {QSize(240, 268), QSize(320, 188)}) {
        PageHost sized(size);
        CVezRecordDlg fresh(nullptr, &position.receiver);
        sized.show(fresh);
        for (const QWidget* control : fresh.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(fresh.rect().contains(control->geometry()))
                << size.width() << " " << control->objectName().toStdString();
    }
}

TEST_F(RecordPage, WithoutAnAddressBookTheSaveFails) {
    PageHost bare;
    // A null address book is treated as a failed save: the failure box appears and the page still
    // asks to close.
    CVezRecordDlg withoutBook(nullptr, &position.receiver);
    bare.show(withoutBook);
    boxes.clear();
    DialogControl::find<QLineEdit>(&withoutBook, CVezRecordDlg::IdName)
        ->setText(QStringLiteral("a"));
    DialogControl::find<QPushButton>(&withoutBook, CVezRecordDlg::IdSave)->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("저장실패"));
    EXPECT_EQ(bare.messages, std::vector<uint32_t>{MsgClosePage});
}
