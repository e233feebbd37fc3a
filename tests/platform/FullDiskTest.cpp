// The stores on a file system that fills up: a failed write reports failure and leaves every file
// as it was, never a shorter one, and no id is handed out twice.
#include "platform/ContactStore.h"
#include "platform/Registry.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {
const QString Fixtures = QStringLiteral(ORVINA_FIXTURE_DIR "/vcard/");
constexpr qint64 FileSystemBytes = 256 * 1024;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of the folder with its contents.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, contentsOf(folder + u'/' + name));
    return files;
}

// Object id by contact name, as a fresh store (a new start of the program) sees them.
QMap<QString, uint32_t> idsByName(const QString& folder) {
    ContactStore store(folder);
    const ContactItems items = store.items();
    QMap<QString, uint32_t> ids;
    for (int i = 1; i <= items.count(); ++i) {
        Contact contact;
        if (items.item(i, &contact))
            ids.insert(contact.lastName + contact.firstName, contact.oid);
    }
    return ids;
}

class FullDisk : public testing::Test {
protected:
    void SetUp() override {
        if (!disk.mounted())
            GTEST_SKIP() << qPrintable(disk.whyNot());
    }
    SmallFileSystem disk{FileSystemBytes};
};
} // namespace

TEST_F(FullDisk, ContactStoreKeepsItsCardsAndIdsAndHandsNoIdOutTwice) {
    const QString folder = disk.filePath(QStringLiteral("contacts"));
    ContactStore store(folder);
    ASSERT_TRUE(store.logon());
    ASSERT_EQ(store.importFile(Fixtures + QStringLiteral("multi-export.vcf")), 3);
    const QMap<QString, uint32_t> before = idsByName(folder);
    ASSERT_EQ(before.size(), 3);
    // A card another program drops into the folder, met by the next scan.
    ASSERT_TRUE(QFile::copy(Fixtures + QStringLiteral("v30-folded.vcf"),
                            folder + QStringLiteral("/dropped.vcf")));
    disk.fill();
    const QMap<QString, QByteArray> files = snapshot(folder);

    EXPECT_EQ(store.importFile(Fixtures + QStringLiteral("multi-export.vcf")), -1);
    Contact created;
    created.firstName = QStringLiteral("새사람");
    EXPECT_FALSE(store.create(&created));
    EXPECT_EQ(created.oid, 0u);
    // The dropped card gets no id while the index cannot record it.
    EXPECT_EQ(store.items().count(), 3);
    EXPECT_EQ(snapshot(folder), files) << "a failed write changed the folder";
    EXPECT_EQ(idsByName(folder), before);

    disk.space();
    ASSERT_EQ(store.importFile(Fixtures + QStringLiteral("v21-quoted-printable.vcf")), 1);
    ASSERT_TRUE(store.create(&created));
    const QMap<QString, uint32_t> after = idsByName(folder);
    ASSERT_EQ(after.size(), 6); // the three, the dropped card, the import, the created one
    QSet<uint32_t> distinct;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        distinct.insert(it.value());
        if (before.contains(it.key()))
            EXPECT_EQ(it.value(), before.value(it.key())) << qPrintable(it.key());
    }
    EXPECT_EQ(distinct.size(), 6);
    EXPECT_EQ(after.value(QStringLiteral("새사람")), created.oid);
}

TEST_F(FullDisk, RegistryKeepsTheOldFile) {
    const QString path = disk.filePath(QLatin1String(Registry::FileName));
    Registry registry = Registry::load(path);
    registry.setText(QStringLiteral("Drivers\\SystemGps"), QStringLiteral("CommPort"),
                     QStringLiteral("COM4:"));
    ASSERT_TRUE(registry.save(path));
    const QByteArray saved = contentsOf(path);
    disk.fill();
    registry.setText(QStringLiteral("Drivers\\SystemGps"), QStringLiteral("CommPort"),
                     QString(4000, u'x'));
    EXPECT_FALSE(registry.save(path));
    EXPECT_EQ(contentsOf(path), saved);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".filler"), QLatin1String(Registry::FileName)}));
}
