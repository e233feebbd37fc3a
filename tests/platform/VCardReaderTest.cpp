/*
 * Checks that VCardReader turns exported vCard bytes into Contact records, and that VCardWriter
 * output reads back unchanged. A parameterised suite reads one fixture per vCard version and
 * compares every field with a CardCase row. Further tests cover a file with several cards,
 * malformed input, and a write-then-read round trip that also limits the written line length.
 * Fixtures are loaded by name from ORVINA_FIXTURE_DIR.
 */
#include "platform/VCardReader.h"

#include "platform/VCardWriter.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// A fixture that cannot be opened yields an empty array, so a missing file shows up as a wrong
// card count instead of an exception.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ORVINA_FIXTURE_DIR "/vcard/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Photos are compared by decoded width and height, not by bytes. Data that does not decode gives
// an empty size, which no row here expects.
QSize photoSize(const QByteArray& photo) {
    return QImage::fromData(photo).size();
}

// One expected contact per fixture, as UTF-8 text. An empty string means the reader must leave
// that field empty.
struct CardCase {
    const char* file;
    const char* lastName;
    const char* firstName;
    const char* company;
    const char* email;
    const char* mobile;
    const char* businessPhone;
    const char* homePhone;
    const char* businessAddress; // city + state + street
    const char* homeAddress;
    QSize photo;
};

class VCardFixture : public testing::TestWithParam<CardCase> {};

// Parts are joined without separators, so each row gives the three parts run together. Text moved
// from one part to its neighbour would still match.
QString joined(const Contact::PostalAddress& address) {
    return address.city + address.state + address.street;
}
} // namespace

TEST_P(VCardFixture, ReadsWhatAddressBooksExport) {
    const CardCase& expected = GetParam();
    const QList<Contact> cards = VCardReader::read(fixture(expected.file));
    // Asserted so that a wrong count stops the test before first() is called on an empty list.
    ASSERT_EQ(cards.size(), 1);
    const Contact& c = cards.first();
    EXPECT_EQ(c.lastName, QString::fromUtf8(expected.lastName));
    EXPECT_EQ(c.firstName, QString::fromUtf8(expected.firstName));
    EXPECT_EQ(c.company, QString::fromUtf8(expected.company));
    EXPECT_EQ(c.email, QString::fromUtf8(expected.email));
    EXPECT_EQ(c.mobilePhone, QString::fromUtf8(expected.mobile));
    EXPECT_EQ(c.businessPhone, QString::fromUtf8(expected.businessPhone));
    EXPECT_EQ(c.homePhone, QString::fromUtf8(expected.homePhone));
    EXPECT_EQ(joined(c.business), QString::fromUtf8(expected.businessAddress));
    EXPECT_EQ(joined(c.home), QString::fromUtf8(expected.homeAddress));
    EXPECT_EQ(photoSize(c.photo), expected.photo);
}

// Instances are named by index because the fixture file names contain dots and dashes, which test
// names may not hold.
INSTANTIATE_TEST_SUITE_P(
    Versions, VCardFixture,
    testing::Values(
        // 2.1: quoted-printable with a soft break, bare types, a fax skipped, unindented base64
        CardCase{"v21-quoted-printable.vcf", "홍", "길동", "", "gildong@example.kr",
                 "010-1234-5678", "", "02-555-1234", "", "서울시강남구역삼동 123", QSize(200, 100)},
        // 3.0: folding inside UTF-8, escapes, grouped properties, first e-mail wins
        CardCase{"v30-folded.vcf", "O'Neil", "Mary, Jane", "Acme; Korea", "mary@example.com",
                 "+82 10-9876-5432", "02-3456-7890", "",
                 "서울특별시강남구테헤란로 152, 강남파이낸스센터", "서울시종로구종로1가 12",
                 QSize(40, 80)},
        // 4.0: quoted type lists, tel: URIs, data: URI photo
        CardCase{"v40-data-uri.vcf", "김", "철수", "", "chulsoo@example.org", "+82-10-1111-2222",
                 "", "+82-2-333-4444", "", "서울시마포구서교동 395", QSize(200, 100)}),
    [](const testing::TestParamInfo<CardCase>& info) { return std::to_string(info.index); });

TEST(VCardReader, MultiCardExportWithLegacyKoreanCharset) {
    const QByteArray bytes = fixture("multi-export.vcf");
    const QList<Contact> cards = VCardReader::read(bytes);
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0].lastName + cards[0].firstName, QStringLiteral("박민수"));
    EXPECT_EQ(joined(cards[0].business), QStringLiteral("서울시강남구신사동 501"));
    EXPECT_EQ(cards[1].lastName + cards[1].firstName, QStringLiteral("이영희"));
    EXPECT_EQ(joined(cards[1].business), QStringLiteral("서울시중구명동2가 33"));
    // Without N the formatted name stands in as the first name.
    EXPECT_EQ(cards[2].firstName, QStringLiteral("Corner Bakery"));
    // splitCards on the same bytes must agree with read on the number of cards.
    EXPECT_EQ(VCardReader::splitCards(bytes).size(), 3);
}

// Each row pairs broken input with how many cards read should still return. An unterminated card
// counts, a stray END before any BEGIN is ignored, and a cut quoted-printable escape does not drop
// its card. BEGIN lines nested in an AGENT value yield no extra card.
TEST(VCardReader, MalformedInputGivesWhatItCan) {
    const struct {
        QByteArray bytes;
        qsizetype cards;
    } rows[] = {
        {"", 0},
        {"garbage without cards", 0},
        {"BEGIN:VCARD\nN:Kim;Ann\n", 1},                               // cut short
        {"END:VCARD\nBEGIN:VCARD\nFN:x\nEND:VCARD\n", 1},              // stray end
        {"BEGIN:VCARD\nN;ENCODING=QUOTED-PRINTABLE:=4\nEND:VCARD", 1}, // cut escape
        {"BEGIN:VCARD\nAGENT:BEGIN:VCARD\nBEGIN:VCARD\nEND:VCARD\nEND:VCARD\n", 1},
    };
    // The input bytes are streamed with any failure so the row that broke is visible.
    for (const auto& row : rows)
        EXPECT_EQ(VCardReader::read(row.bytes).size(), row.cards) << row.bytes.constData();
}

// The first name carries a semicolon, a comma and a backslash, and the company a newline, all of
// which need escaping. The long street and the 3000-byte photo force folded lines.
TEST(VCardWriter, RoundTripsEveryField) {
    Contact contact;
    contact.lastName = QStringLiteral("남궁");
    contact.firstName = QStringLiteral("민; 수,\\");
    contact.company = QStringLiteral("오르비나\n지도");
    contact.email = QStringLiteral("min@example.kr");
    contact.mobilePhone = QStringLiteral("010-1");
    contact.businessPhone = QStringLiteral("02-2");
    contact.homePhone = QStringLiteral("031-3");
    contact.business = {
        QStringLiteral("서울시"), QStringLiteral("강남구"),
        QStringLiteral("역삼동 123-45 행운빌딩 아주아주긴건물이름이붙은주소입니다")};
    contact.home = {QStringLiteral("성남시"), QStringLiteral("분당구"), QStringLiteral("정자동 1")};
    // These bytes are not an image, so the photo is compared byte for byte below rather than
    // through photoSize.
    contact.photo = QByteArray(3000, '\xA5');

    const QByteArray card = VCardWriter::write(contact, QStringLiteral("uid-1"));
    for (const QByteArray& line : card.split('\n'))
        EXPECT_LE(line.size(), 76); // 75 octets and the CR
    const QList<Contact> back = VCardReader::read(card);
    ASSERT_EQ(back.size(), 1);
    const Contact& c = back.first();
    EXPECT_EQ(c.lastName, contact.lastName);
    EXPECT_EQ(c.firstName, contact.firstName);
    EXPECT_EQ(c.company, contact.company);
    EXPECT_EQ(c.email, contact.email);
    EXPECT_EQ(c.mobilePhone, contact.mobilePhone);
    EXPECT_EQ(c.businessPhone, contact.businessPhone);
    EXPECT_EQ(c.homePhone, contact.homePhone);
    EXPECT_EQ(joined(c.business), joined(contact.business));
    EXPECT_EQ(joined(c.home), joined(contact.home));
    EXPECT_EQ(c.photo, contact.photo);
}
