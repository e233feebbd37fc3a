/*
 * Builds each statement as complete SQL text for DirectoryStore::execute. Text values pass through
 * quoted, while numeric IDs from int32_t are written in plainly. The Unplaced statements follow
 * the same pattern as the Directory sync marks: clear Sync, set it for each contact seen, then
 * delete the rows left at 0.
 */
#include "directory/DirectoryStatements.h"

#include "app/Utf8.h"

namespace DirectoryStatements {

QString quoted(const QString& value) {
    // "O'Neil" becomes "O''Neil", which SQL reads back as the original text.
    QString doubled = value;
    return doubled.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString clearSync() {
    return QStringLiteral("update Directory set Sync = 0");
}

QString selectByNameAndAddress(const QString& name, const QString& address) {
    // The several-argument arg fills all placeholders in one pass, so a "%2" inside a name is not
    // replaced by the address.
    return QStringLiteral("SELECT ID, Name, Address FROM Directory WHERE Name = '%1' AND "
                          "Address = '%2'")
        .arg(quoted(name), quoted(address));
}

QString markSynced(const QString& id) {
    return QStringLiteral("UPDATE Directory set Sync=1 where ID='%1'").arg(quoted(id));
}

QString insertSynced(const QString& id, const QString& name, const QString& address,
                     const QString& latitude, const QString& longitude) {
    // Values go in column order: ID, Name, Address, Latitude, Longitude, then FLAG 1, Sync 1 and
    // Reserved 0. The position is written as quoted text.
    return QLatin1String("insert into Directory values('") + quoted(id) + QLatin1String("', '") +
           quoted(name) + QLatin1String("', '") + quoted(address) + QLatin1String("', '") +
           quoted(latitude) + QLatin1String("', '") + quoted(longitude) + QLatin1String("',") +
           QLatin1String("1") + QLatin1String(", 1, 0)");
}

QString deleteUnsynced() {
    return QStringLiteral("delete from Directory where Sync = 0");
}

QString insertSaved(int32_t id, const QString& name, const QString& address,
                    const QString& latitude, const QString& longitude) {
    // Unlike insertSynced, this row gets Sync 0.
    return QStringLiteral("insert into Directory values('%1', '%2', '%3', '%4', '%5', 1, 0, 0)")
        .arg(QString::number(id), quoted(name), quoted(address), quoted(latitude),
             quoted(longitude));
}

QString selectById(int32_t id) {
    return QStringLiteral("select Name, Address, FLAG from Directory where(ID = %1)").arg(id);
}

QString fromHex(const QString& hexValue) {
    // Each pair of hex digits is one UTF-8 byte: "C3A9" decodes to "é".
    return Utf8Decode(QByteArray::fromHex(hexValue.toLatin1()).constData());
}

QString selectPlaces() {
    return QStringLiteral(
        "select ID, Latitude, Longitude, hex(Name), hex(Address) from Directory order by ID");
}

QString clearUnplacedSeen() {
    return QStringLiteral("update Unplaced set Sync = 0");
}

QString markUnplacedSeen(int32_t id) {
    return QStringLiteral("update Unplaced set Sync = 1 where ID = %1").arg(id);
}

QString deleteUnplaced(int32_t id) {
    return QStringLiteral("delete from Unplaced where ID = %1").arg(id);
}

QString insertUnplaced(int32_t id, const QString& name, const QString& address, int reason) {
    // The last column is Sync 1, so the row survives the next deleteUnseenUnplaced.
    return QStringLiteral("insert into Unplaced values(%1, '%2', '%3', %4, 1)")
        .arg(QString::number(id), quoted(name), quoted(address), QString::number(reason));
}

QString deleteUnseenUnplaced() {
    return QStringLiteral("delete from Unplaced where Sync = 0");
}

QString selectUnplaced() {
    return QStringLiteral(
        "select ID, hex(Name), hex(Address), Reason from Unplaced order by Name, ID");
}

QString deleteUnplacedRow(int32_t id) {
    // A row holding any nonzero coordinate is kept.
    return QStringLiteral("delete from Directory where ID = %1 and Latitude = 0 and Longitude = 0")
        .arg(id);
}

} // namespace DirectoryStatements
