/*
 * Handles one contact of a sync pass. run reads the contact, then does one of three things: marks
 * a matching directory row as seen, reports a missing address, or geocodes the address over HTTP
 * and inserts the converted position. The outcome records which path was taken and, when the
 * contact ends without a position, why. Each worker keeps its answer in a file named after its
 * contact index, so concurrent workers do not write over each other's answers, and run removes
 * that file before returning.
 */
#include "directory/ContactSyncWorker.h"

#include "app/XmlText.h"
#include "directory/AddressBook.h"
#include "directory/DirectoryStatements.h"
#include "directory/DirectoryStore.h"
#include "directory/MakeGeocodeQuery.h"
#include "geo/CoordinateConverter.h"
#include "net/HttpClient.h"
#include "platform/Contact.h"
#include "platform/DataDirectory.h"
#include "platform/ServiceHosts.h"

#include <QFile>
#include <cstdlib>
#include <tinyxml2.h>

namespace {
// The text of an element is the value of its first child node.
// Leading blanks, a sign and the longest digit run; 0 when there is none.
long decimalPrefix(const char* text) {
    // strtol in base 10 stops at the first non-digit: "1234.5" gives 1234 and "abc" gives 0. A
    // null text also gives 0.
    return text != nullptr ? std::strtol(text, nullptr, 10) : 0;
}
} // namespace

ContactSyncWorker::ContactSyncWorker(DirectoryStore& directory, const SyncJob& job)
    : directory(directory), job(job) {}

QString ContactSyncWorker::geocodeUrl(const QString& query) {
    return QLatin1String("http://") + ServiceHosts::host(QStringLiteral("geocode")) +
           QLatin1String("/api/geocode.php?key=") + QLatin1String(GeocodeKey) +
           QLatin1String("&query=") + query;
}

QString ContactSyncWorker::responseFilePath(int contactIndex) {
    return DataDirectory::filePath(QString::asprintf("%s%d.xml", ResponsePrefix, contactIndex));
}

ContactSyncOutcome ContactSyncWorker::run() {
    ContactSyncOutcome outcome;
    outcome.contactIndex = job.contactIndex;
    Contact contact;
    // The job's index is 0-based, while item() is asked for index + 1. A missing collection or
    // item leaves the outcome NotFound with id 0.
    if (job.items == nullptr || !job.items->item(job.contactIndex + 1, &contact))
        return outcome;
    outcome.id = static_cast<int32_t>(contact.oid);
    outcome.name = AddressBook::displayName(contact);
    outcome.address = AddressBook::composedAddress(contact);
    if (matchKnown(outcome))
        return outcome;
    if (outcome.address.isEmpty()) {
        outcome.result = ContactSyncOutcome::NoAddress;
        outcome.unplaced = ContactSyncOutcome::NoAddressGiven;
        return outcome;
    }
    geocodeAndStore(outcome);
    return outcome;
}

bool ContactSyncWorker::matchKnown(ContactSyncOutcome& outcome) {
    const DirectoryStore::Result known = directory.execute(
        DirectoryStatements::selectByNameAndAddress(outcome.name, outcome.address));
    if (!known.hasRows())
        return false;
    // Rows come back as "ID;Name;Address;", so the first section is the stored ID: "17;Lee;Main
    // St;" gives "17". The mark's result is not checked.
    const QString storedId = known.rows.first().section(QLatin1Char(';'), 0, 0);
    directory.execute(DirectoryStatements::markSynced(storedId));
    outcome.result = ContactSyncOutcome::Matched;
    return true;
}

void ContactSyncWorker::geocodeAndStore(ContactSyncOutcome& outcome) {
    const QString filePath = responseFilePath(job.contactIndex);
    const uint32_t download = HttpClient::DownloadToFile(
        geocodeUrl(MakeGeocodeQuery(outcome.address)), filePath, HttpClient::AnswerKind::XmlAnswer);
    long x = 0;
    long y = 0;
    // x and y stay 0 when the answer's item has no point, and store then converts (0, 0).
    if (readPoint(filePath, download, outcome, &x, &y))
        store(outcome, x, y);
    QFile::remove(filePath); // whatever happened, even after a failed download left a body
}

bool ContactSyncWorker::readPoint(const QString& filePath, uint32_t download,
                                  ContactSyncOutcome& outcome, long* x, long* y) {
    // The failure is set first so that every early return below carries it; store replaces it on
    // success.
    outcome.result = ContactSyncOutcome::GeocodeFailed;
    outcome.unplaced = ContactSyncOutcome::GeocodingFailed;
    // A failed download may still have stored a body (an error page); it is no answer.
    if (download == HttpClient::Cancelled) {
        outcome.reason = QStringLiteral("cancelled");
        return false;
    }
    if (download != HttpClient::Ok) {
        outcome.reason = QString::asprintf("download failed (0x%08X)", download);
        return false;
    }
    tinyxml2::XMLDocument document;
    if (document.LoadFile(QFile::encodeName(filePath).constData()) != tinyxml2::XML_SUCCESS) {
        outcome.reason = QStringLiteral("the answer is not XML");
        return false;
    }
    // The answer must have a geocode root with at least one item, and only the first item is read.
    const tinyxml2::XMLElement* root = document.FirstChildElement("geocode");
    const tinyxml2::XMLElement* item = root != nullptr ? root->FirstChildElement("item") : nullptr;
    if (item == nullptr) {
        outcome.reason = QStringLiteral("the geocoder found no such address");
        outcome.unplaced = ContactSyncOutcome::AddressNotFound;
        return false;
    }
    const tinyxml2::XMLElement* point = item->FirstChildElement("point");
    if (point != nullptr) {
        *x = decimalPrefix(elementValue(point->FirstChildElement("x")));
        *y = decimalPrefix(elementValue(point->FirstChildElement("y")));
    }
    return true;
}

void ContactSyncWorker::store(ContactSyncOutcome& outcome, long x, long y) {
    double longitude = 0;
    double latitude = 0;
    // The geocoder's point is in KTM; the converter turns it into WGS longitude and latitude, and
    // both go into the row as "%f" text with six decimals.
    CoordinateConverter converter(CoordinateConverter::KTM, CoordinateConverter::WGS);
    converter.convert(static_cast<double>(x), static_cast<double>(y), &longitude, &latitude);
    const QString identifier = QString::number(outcome.id);
    directory.execute(DirectoryStatements::insertSynced(identifier, outcome.name, outcome.address,
                                                        QString::asprintf("%f", latitude),
                                                        QString::asprintf("%f", longitude)));
    outcome.result = ContactSyncOutcome::Stored;
    outcome.unplaced = ContactSyncOutcome::Placed;
    outcome.latitude = latitude;
    outcome.longitude = longitude;
    // The row is inserted even in this case; only an exact 0, 0 result marks the contact unplaced.
    if (latitude == 0 && longitude == 0) {
        outcome.reason = QStringLiteral("no position in the answer or no conversion");
        outcome.unplaced = ContactSyncOutcome::AddressNotFound;
    }
}
