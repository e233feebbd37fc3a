/*
 * Converts one position by downloading the conversion service's XML answer into a freshly reserved
 * file in the data directory, reading the converted x and y out of it, then deleting the file.
 * requestUrl builds the query from the target system alone, and readAnswer decides which outputs
 * an answer may overwrite.
 */
#include "geo/CoordinateConverter.h"

#include "app/XmlText.h"
#include "net/HttpClient.h"
#include "platform/DataDirectory.h"
#include "platform/ServiceHosts.h"

#include <QFile>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstring>
#include <tinyxml2.h>

namespace {
const char* systemName(int system) {
    switch (system) {
    case CoordinateConverter::WGS:
        return "WGS";
    case CoordinateConverter::KTM:
        return "KTM";
    case CoordinateConverter::TM:
        return "TM";
    default:
        return nullptr;
    }
}

// Reserves a request file that no other conversion uses: five sync workers and the map fetch
// convert at the same time, and another process may share the data directory.
QString reserveRequestFile(double x, double y) {
    static std::atomic<int> counter{0};
    for (;;) {
        // The name holds the truncated inputs and a process-wide counter: x 127.03 and y 37.58 on
        // the first try give "geoconv127371.xml", and each retry takes the next counter value.
        const QString name = QString::asprintf("%s%ld%ld%d.xml", "geoconv", static_cast<long>(x),
                                               static_cast<long>(y), ++counter);
        QFile file(DataDirectory::filePath(name));
        // NewOnly fails on an existing file, so a taken name loops to the next one; a failure on a
        // name that does not exist ends the loop instead of spinning. The file closes as it goes
        // out of scope, staying empty as the reservation.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.exists())
            return file.fileName(); // an unwritable folder is left to the download to report
    }
}

// The longest leading decimal number of the text (sign, digits, fraction, exponent); 0 if none.
double leadingNumber(const char* text) {
    if (text == nullptr)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    // The sign is taken here because from_chars accepts no leading '+'; " -12.5e1abc" yields -125.
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*text)) && *text != '.')
        return 0;
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
    return negative ? -value : value;
}

} // namespace

QString CoordinateConverter::requestUrl(int target, double x, double y) {
    const char* after = systemName(target);
    if (after == nullptr)
        return QString();
    // The source is inferred: a WGS target is converted from KTM, any other target from WGS.
    const char* before = target == WGS ? "KTM" : "WGS";
    return QStringLiteral("http://") + ServiceHosts::host(QLatin1String(ServiceName)) +
           QString::asprintf("/service/coordconverter.php?appid=%s&x=%.11f&y=%.11f&before=%s"
                             "&after=%s&output=xml",
                             AppId, x, y, before, after);
}

void CoordinateConverter::readAnswer(const QString& path, double* outX, double* outY) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(QFile::encodeName(path).constData()) != tinyxml2::XML_SUCCESS)
        return;
    const tinyxml2::XMLElement* root = document.FirstChildElement("root");
    const tinyxml2::XMLElement* resultSet =
        root != nullptr ? root->FirstChildElement("ResultSet") : nullptr;
    const tinyxml2::XMLElement* body =
        resultSet != nullptr ? resultSet->FirstChildElement("body") : nullptr;
    // An answer that loads but has no body zeros both outputs; an unreadable file, or a body
    // without an after element, leaves them as the caller set them.
    if (body == nullptr) {
        *outX = 0;
        *outY = 0;
        return;
    }
    const tinyxml2::XMLElement* after = body->FirstChildElement("after");
    if (after == nullptr)
        return;
    if (const tinyxml2::XMLElement* x = after->FirstChildElement("x"))
        *outX = leadingNumber(elementValue(x));
    if (const tinyxml2::XMLElement* y = after->FirstChildElement("y"))
        *outY = leadingNumber(elementValue(y));
}
void CoordinateConverter::convert(double x, double y, double* outX, double* outY) const {
    const QString path = reserveRequestFile(x, y);
    if (HttpClient::DownloadToFile(requestUrl(target, x, y), path,
                                   HttpClient::AnswerKind::XmlAnswer) == HttpClient::Ok)
        readAnswer(path, outX, outY);
    // Removed on failure too: the name was reserved before the download.
    QFile::remove(path);
}
