/*
 * Looks up the address of a position by downloading the service's XML answer into one fixed file
 * in the data directory, then reading state, county and town from it.
 */
#include "geo/ReverseGeocoder.h"

#include "app/XmlText.h"
#include "net/HttpClient.h"
#include "platform/DataDirectory.h"
#include "platform/ServiceHosts.h"

#include <QFile>
#include <tinyxml2.h>

QString ReverseGeocoder::requestUrl(double latitude, double longitude) {
    // %f writes six decimals, for example 37.566500.
    return QLatin1String("http://") + ServiceHosts::host(QLatin1String(ServiceName)) +
           QString::asprintf("/service/rgc.php?appid=SampleApp&latitude=%f&longitude=%f&output=xml",
                             latitude, longitude);
}

QString ReverseGeocoder::answerFilePath() {
    return DataDirectory::filePath(QLatin1String(AnswerFileName));
}

uint32_t ReverseGeocoder::request(double latitude, double longitude) {
    // Every call writes the same file, so a later request replaces an earlier answer.
    return HttpClient::DownloadToFile(requestUrl(latitude, longitude), answerFilePath(),
                                      HttpClient::AnswerKind::XmlAnswer);
}

QString ReverseGeocoder::readAddress() {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(QFile::encodeName(answerFilePath()).constData()) != tinyxml2::XML_SUCCESS)
        return QString();
    const tinyxml2::XMLElement* resultSet = findElement(&document, {"root", "ResultSet"});
    const tinyxml2::XMLElement* error = findElement(resultSet, {"head", "Error"});
    // A missing Error element counts as success; only a nonzero leading number inside it rejects
    // the answer.
    if (error && leadingInteger(elementText(error)) != 0)
        return QString();
    const tinyxml2::XMLElement* location = findElement(resultSet, {"location"});
    if (!location)
        return QString();
    // The parts are joined even when empty, so a location without state, county or town yields two
    // blanks rather than an empty text.
    return elementText(findElement(location, {"state"})) + u' ' +
           elementText(findElement(location, {"county"})) + u' ' +
           elementText(findElement(location, {"town"}));
}

QString ReverseGeocoder::lookup(double latitude, double longitude) {
    // The answer file outlives each request: after a failed one it may hold an earlier
    // position's address, or part of an answer.
    if (request(latitude, longitude) != HttpClient::Ok)
        return QString();
    return readAddress();
}
