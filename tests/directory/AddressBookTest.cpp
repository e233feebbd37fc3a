/*
 * Tests AddressBook on the directory fixture. lookup calls a C-style callback once per directory
 * row with the given id. When the contact still exists, it delivers that contact's fields and a
 * thumbnail and returns true. Otherwise it falls back to the text stored in the row and returns
 * false. saveCurrentPosition creates both a contact and a directory row, and a later sync pass
 * marks that row as matched.
 */
#include "DirectoryFixture.h"
#include "directory/DirectoryStatements.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {
// This is the callback's context: it counts the calls and keeps the fields of the last one.
struct Delivery {
    int calls = 0;
    Acquaintance last;
};

// collect has the signature that lookup expects, and it casts the void* context back to the
// Delivery the test passed in.
void collect(int32_t id, const QString& name, const QString& company, const QString& address,
             const QString& email, const QString& mobilePhone, const QString& businessPhone,
             const QString& homePhone, const QImage& picture, int flag, void* context) {
    auto* delivery = static_cast<Delivery*>(context);
    ++delivery->calls;
    delivery->last = {id,          name,          company,   address, email,
                      mobilePhone, businessPhone, homePhone, picture, flag};
}

// Encodes a solid image of w by h pixels as PNG bytes in memory, for use as a contact photo.
QByteArray png(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class AddressBookTest : public DirectoryFixture {};
} // namespace

TEST_F(AddressBookTest, LookupDeliversTheContactWithAThumbnail) {
    const struct {
        QSize photo;
        QSize thumbnail;
    } rows[] = {{QSize(200, 100), QSize(50, 25)}, {QSize(40, 80), QSize(25, 50)}, {{}, {}}};
    for (const auto& row : rows) {
        Contact contact;
        contact.lastName = QStringLiteral("홍");
        contact.firstName = QStringLiteral("길동");
        contact.company = QStringLiteral("오르비나");
        contact.email = QStringLiteral("gd@example.kr");
        contact.mobilePhone = QStringLiteral("010-1");
        contact.businessPhone = QStringLiteral("02-2");
        contact.homePhone = QStringLiteral("02-3");
        contact.home = {QStringLiteral("서울시"), QStringLiteral("강남구"),
                        QStringLiteral("역삼동 123")};
        if (row.photo.isValid())
            contact.photo = png(row.photo.width(), row.photo.height());
        ASSERT_TRUE(contacts.create(&contact));

        Delivery delivery;
        EXPECT_TRUE(book->lookup(static_cast<int32_t>(contact.oid), collect, &delivery));
        EXPECT_TRUE(book->lastLookupFoundContact());
        ASSERT_EQ(delivery.calls, 1);
        const Acquaintance& a = delivery.last;
        EXPECT_EQ(a.id, static_cast<int32_t>(contact.oid));
        EXPECT_EQ(a.name, QStringLiteral("홍길동"));
        EXPECT_EQ(a.company, QStringLiteral("오르비나"));
        // The name is the last name followed by the first name. The address is the three
        // home-address parts joined with no separator.
        EXPECT_EQ(a.address, QStringLiteral("서울시강남구역삼동 123"));
        EXPECT_EQ(a.email, QStringLiteral("gd@example.kr"));
        // Concatenating the three phone numbers checks all of them, in their order, in one
        // comparison.
        EXPECT_EQ(a.mobilePhone + a.businessPhone + a.homePhone, QStringLiteral("010-102-202-3"));
        EXPECT_EQ(a.flag, 1);
        EXPECT_EQ(a.picture.isNull(), !row.thumbnail.isValid());
        if (row.thumbnail.isValid())
            EXPECT_EQ(a.picture.size(), row.thumbnail);
    }
}

TEST_F(AddressBookTest, DeletedContactIsDeliveredFromItsRows) {
    const Contact contact =
        addContact(QStringLiteral("김"), QStringLiteral("철수"), QStringLiteral("서울시"),
                   QStringLiteral("마포구"), QStringLiteral("서교동 1"));
    const auto id = static_cast<int32_t>(contact.oid);
    // A row with the contact's id is added, then every vCard is removed. The row therefore
    // outlives its contact.
    insertRow(id, QStringLiteral("김철수"), QStringLiteral("서울시마포구서교동 1"));
    for (const QString& file : QDir(contacts.folder()).entryList({QStringLiteral("*.vcf")}))
        QFile::remove(contacts.folder() + u'/' + file);

    Delivery delivery;
    EXPECT_FALSE(book->lookup(id, collect, &delivery));
    EXPECT_FALSE(book->lastLookupFoundContact());
    ASSERT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.last.name, QStringLiteral("김철수"));
    EXPECT_EQ(delivery.last.address, QStringLiteral("서울시마포구서교동 1"));
    EXPECT_EQ(delivery.last.flag, 1);
    // Only the row's name and address survive; every field that only the contact can supply comes
    // back empty.
    EXPECT_TRUE(delivery.last.company.isEmpty() && delivery.last.email.isEmpty() &&
                delivery.last.mobilePhone.isEmpty() && delivery.last.picture.isNull());

    Delivery nobody;
    // An id with no row produces no callback at all.
    EXPECT_FALSE(book->lookup(id + 1000, collect, &nobody));
    EXPECT_EQ(nobody.calls, 0);
}

// The stored name "a;b" splits in two when the row is read back, so "a" arrives as the name and
// "b" as the address. The flag is taken from the leading number of the stored address: "서울" gives
// 0 and "7길" gives 7.
TEST_F(AddressBookTest, SemicolonInANameShiftsTheLookedUpFields) {
    const struct {
        const char* address;
        int flag;
    } rows[] = {{"서울", 0}, {"7길", 7}};
    // Pre-incrementing gives the ids 501 and 502.
    int32_t id = 500;
    for (const auto& row : rows) {
        directory.execute(DirectoryStatements::insertSaved(
            ++id, QStringLiteral("a;b"), QString::fromUtf8(row.address), QStringLiteral("0.000000"),
            QStringLiteral("0.000000")));
        Delivery delivery;
        EXPECT_FALSE(book->lookup(id, collect, &delivery));
        EXPECT_EQ(delivery.last.name, QStringLiteral("a"));
        EXPECT_EQ(delivery.last.address, QStringLiteral("b"));
        EXPECT_EQ(delivery.last.flag, row.flag);
    }
}

// Two rows with one id and no contact give two callbacks, and the call returns false.
TEST_F(AddressBookTest, SeveralRowsWithTheIdGiveOneCallbackEach) {
    insertRow(9, QStringLiteral("하나"), QStringLiteral("주소1"));
    insertRow(9, QStringLiteral("둘"), QStringLiteral("주소2"));
    Delivery delivery;
    EXPECT_FALSE(book->lookup(9, collect, &delivery));
    EXPECT_EQ(delivery.calls, 2);
}

TEST_F(AddressBookTest, SavedPositionIsFoundByTheNextPass) {
    ASSERT_TRUE(book->saveCurrentPosition(
        QStringLiteral("우리집"), QStringLiteral("서울특별시 강남구 역삼동"),
        QStringLiteral("37.500100"), QStringLiteral("127.036400")));
    // rows() gives each directory row as semicolon-joined text. Saving "37.500100" comes back as
    // "37.5001", and the last field starts at 0.
    const QStringList saved = rows();
    ASSERT_EQ(saved.size(), 1);
    const QString id = saved.first().section(u';', 0, 0);
    EXPECT_EQ(saved.first(),
              id + QStringLiteral(";우리집;서울특별시 강남구 역삼동;37.5001;127.0364;1;0;"));
    Contact contact;
    // The row id is the new contact's oid. The saved name becomes its first name, and the saved
    // address becomes its business street.
    ASSERT_TRUE(contacts.itemFromOid(id.toUInt(), &contact));
    EXPECT_EQ(contact.firstName, QStringLiteral("우리집"));
    EXPECT_EQ(contact.business.street, QStringLiteral("서울특별시 강남구 역삼동"));

    const PassRun run = runPass();
    ASSERT_TRUE(run.completed);
    ASSERT_EQ(run.outcomes.size(), 1);
    // The pass recognises the saved contact as Matched, and only the last field of its row
    // changes, from 0 to 1.
    EXPECT_EQ(run.outcomes.first().result, ContactSyncOutcome::Matched);
    EXPECT_EQ(
        rows(),
        QStringList{id + QStringLiteral(";우리집;서울특별시 강남구 역삼동;37.5001;127.0364;1;1;")});
}

TEST_F(AddressBookTest, SaveWithAnEmptyNameAndNoContactFolder) {
    ASSERT_TRUE(book->saveCurrentPosition(QString(), QString(), QStringLiteral("0.000000"),
                                          QStringLiteral("0.000000")));
    // section(u';', 1) drops the id. An empty name and address are kept empty, and "0.000000" is
    // stored as "0.0".
    EXPECT_EQ(rows().first().section(u';', 1), QStringLiteral(";;0.0;0.0;1;0;"));

    // This contact folder cannot be written, so the save must fail without adding a directory row;
    // the count stays at 1.
    ContactStore unwritable(QStringLiteral("/proc/orvina-contacts"));
    AddressBook failing(nullptr, unwritable, directory);
    EXPECT_FALSE(failing.saveCurrentPosition(
        QStringLiteral("x"), QString(), QStringLiteral("1.000000"), QStringLiteral("1.000000")));
    EXPECT_EQ(rows().size(), 1);
}
