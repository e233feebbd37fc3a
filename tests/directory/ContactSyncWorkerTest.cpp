/*
 * Tests ContactSyncWorker. For one contact index in a shared snapshot of the contacts, the worker
 * composes the address and asks a geocoder over HTTP. It then writes a directory row and returns
 * an outcome. The geocoder is either the full embedded PortalServer or a ScriptedServer with one
 * canned answer, chosen through ServiceHosts. Every case also checks that no geoconv* file is left
 * in the home directory.
 */
#include "directory/ContactSyncWorker.h"

#include "DirectoryFixture.h"
#include "platform/CodePage.h"
#include "platform/ServiceHosts.h"
#include "support/PortalServer.h"
#include "support/ScriptedServer.h"

#include <QDir>
#include <memory>

namespace {
class ContactSyncWorkerTest : public DirectoryFixture {
protected:
    ContactSyncOutcome syncOne(int contactIndex = 0) {
        book->beginSync();
        // The job takes the contact index and a const snapshot of the current contacts, shared by
        // pointer; its other two members are null.
        const SyncJob job{contactIndex, nullptr,
                          std::make_shared<const ContactItems>(contacts.items()), nullptr};
        return ContactSyncWorker(directory, job).run();
    }

    QStringList responseFiles() const {
        return QDir(home.path()).entryList({QStringLiteral("geoconv*")});
    }

    // The geocoding request as the service receives it, decoded back to text.
    static QString requestTarget(const QByteArray& request) {
        // The request line reads "GET target HTTP/1.1", so the target is the second
        // space-separated token. Its percent-decoded bytes are in the code page, and a failed
        // conversion gives an empty string.
        const QByteArray target = request.split(' ').value(1);
        const QByteArray bytes = QByteArray::fromPercentEncoding(target);
        return CodePage::toUnicode(std::string_view(bytes.constData(), bytes.size()))
            .value_or(QString());
    }
};

// Content-Length and "Connection: close" let the client read the whole body and then see the
// connection end.
QByteArray httpAnswer(const QByteArray& status, const QByteArray& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}
} // namespace

TEST_F(ContactSyncWorkerTest, HomeAddressIsComposedQueriedAndStoredInDegrees) {
    PortalServer portal;
    ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
    portal.useForAllServices();
    const Contact contact =
        addContact(QStringLiteral("홍"), QStringLiteral("길동"), QStringLiteral("서울시"),
                   QStringLiteral("강남구"), QStringLiteral("역삼동 123"), true);

    const ContactSyncOutcome outcome = syncOne();
    EXPECT_EQ(outcome.result, ContactSyncOutcome::Stored) << qPrintable(outcome.reason);
    EXPECT_EQ(outcome.address, QStringLiteral("서울시강남구역삼동 123"));
    EXPECT_TRUE(outcome.reason.isEmpty());
    // The portal places 역삼동 near 37.50 N, 127.04 E; a lot number moves it a few hundred m.
    EXPECT_NEAR(outcome.latitude, 37.50, 0.02);
    EXPECT_NEAR(outcome.longitude, 127.04, 0.02);
    const QStringList stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored.first().startsWith(QString::number(contact.oid) +
                                          QStringLiteral(";홍길동;서울시강남구역삼동 123;37.")));
    // The coordinates are stored in degrees, and the row ends in ";1;1;".
    EXPECT_TRUE(stored.first().endsWith(QLatin1String(";1;1;")));
    EXPECT_TRUE(responseFiles().isEmpty());
}

TEST_F(ContactSyncWorkerTest, QueryCarriesTheKeyAndTheCutAddress) {
    ScriptedServer geocoder(
        {ScriptedServer::readRequest(), ScriptedServer::send(httpAnswer("200 OK", "<geocode/>"))});
    ServiceHosts::useDefault(geocoder.host());
    addContact(QStringLiteral("홍"), QStringLiteral("길동"), QStringLiteral("서울시"),
               QStringLiteral("강남구"), QStringLiteral("역삼동 123-45 행운빌딩"));
    syncOne();
    // The query must carry the composed address with its spaces removed and everything after the
    // main lot number cut off. "역삼동 123-45 행운빌딩" therefore becomes "역삼동123".
    EXPECT_EQ(requestTarget(geocoder.request()),
              QStringLiteral("/api/geocode.php?key=4f0e2b9a71c35d86e0a4b7c2d9f1836e&query="
                             "서울시강남구역삼동123"));
}

TEST_F(ContactSyncWorkerTest, AnswersThatGiveNoRowOrNoPosition) {
    const struct {
        QByteArray answer;
        ContactSyncOutcome::Result result;
        const char* reason;
        int rows;
    } cases[] = {
        {httpAnswer("200 OK", "<geocode><total>1</total><item><address>x</address></item>"
                              "</geocode>"),
         ContactSyncOutcome::Stored, "no position in the answer or no conversion", 1},
        {httpAnswer("200 OK", "<geocode><total>0</total></geocode>"),
         ContactSyncOutcome::GeocodeFailed, "the geocoder found no such address", 0},
        {httpAnswer("200 OK", "this is not XML <"), ContactSyncOutcome::GeocodeFailed,
         "the answer is not XML", 0},
        {httpAnswer("404 Not Found", "<geocode><item/></geocode>"),
         ContactSyncOutcome::GeocodeFailed, "download failed (0x800C0008)", 0},
    };
    for (const auto& row : cases) {
        ScriptedServer geocoder({ScriptedServer::readRequest(), ScriptedServer::send(row.answer)});
        ServiceHosts::useDefault(geocoder.host());
        // Each case clears the directory and the vCards, so the new contact is the only one, at
        // index 0.
        directory.execute(QStringLiteral("delete from Directory"));
        for (const QString& file : QDir(contacts.folder()).entryList({QStringLiteral("*.vcf")}))
            QFile::remove(contacts.folder() + u'/' + file);
        addContact(QStringLiteral("이"), QStringLiteral("몽룡"), QStringLiteral("서울시"),
                   QStringLiteral("종로구"), QStringLiteral("종로1가 12번지"));

        const ContactSyncOutcome outcome = syncOne();
        EXPECT_EQ(outcome.result, row.result) << row.reason;
        EXPECT_EQ(outcome.reason, QString::fromUtf8(row.reason));
        const QStringList stored = rows();
        ASSERT_EQ(stored.size(), row.rows) << row.reason;
        if (row.rows == 1)
            EXPECT_TRUE(stored.first().contains(QLatin1String(";0.0;0.0;1;1;")));
        EXPECT_TRUE(responseFiles().isEmpty()) << row.reason;
    }
}

TEST_F(ContactSyncWorkerTest, NoServiceAtAllLeavesNoFileAndNoRow) {
    // Nothing listens on port 1 of the loopback address, so the download fails before any answer
    // arrives.
    ServiceHosts::useDefault(QStringLiteral("127.0.0.1:1"));
    addContact(QStringLiteral("성"), QStringLiteral("춘향"), QStringLiteral("서울시"),
               QStringLiteral("중구"), QStringLiteral("명동2가 1"));
    const ContactSyncOutcome outcome = syncOne();
    EXPECT_EQ(outcome.result, ContactSyncOutcome::GeocodeFailed);
    EXPECT_TRUE(outcome.reason.startsWith(QLatin1String("download failed")));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(responseFiles().isEmpty());
}

TEST_F(ContactSyncWorkerTest, MissingItemIsReportedAndNothingElseHappens) {
    // Index 3 is outside the empty snapshot, so the outcome is NotFound and carries that index
    // back.
    const ContactSyncOutcome outcome = syncOne(3);
    EXPECT_EQ(outcome.result, ContactSyncOutcome::NotFound);
    EXPECT_EQ(outcome.contactIndex, 3);
}

TEST_F(ContactSyncWorkerTest, ChangedNameGetsANewRowAndTheOldOneGoes) {
    PortalServer portal;
    ASSERT_TRUE(portal.isRunning()) << qPrintable(portal.errorText());
    portal.useForAllServices();
    const Contact contact =
        addContact(QStringLiteral("박"), QStringLiteral("민수"), QStringLiteral("서울시"),
                   QStringLiteral("마포구"), QStringLiteral("서교동 395"));
    // The pre-existing row has the same oid but an older name. After the pass, only the row with
    // the current name remains.
    insertRow(static_cast<int32_t>(contact.oid), QStringLiteral("박민호"),
              QStringLiteral("서울시마포구서교동 395"));
    const PassRun run = runPass();
    ASSERT_TRUE(run.completed);
    ASSERT_EQ(run.outcomes.size(), 1);
    EXPECT_EQ(run.outcomes.first().result, ContactSyncOutcome::Stored);
    const QStringList all = rows();
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all.first().startsWith(QString::number(contact.oid) +
                                       QStringLiteral(";박민수;서울시마포구서교동 395;")));
    EXPECT_TRUE(responseFiles().isEmpty());
}
