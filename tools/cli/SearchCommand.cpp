#include "ServiceSetup.h"
#include "search/BusinessSearch.h"
#include "search/SearchQuery.h"

#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {
int usage() {
    std::fprintf(stderr, "usage: orvina-cli search QUERY [--start N]\n");
    return 2;
}

const char* kindName(ResultKind kind) {
    return kind == ResultKind::Region ? "region" : "company";
}

// Fetches the answer that starts at start; false, with a message, when none arrived.
bool fetch(BusinessSearch& search, const QString& query, int start) {
    if (start == 1) {
        if (search.search(query))
            return true;
    } else {
        // fetchPage keeps an earlier answer on failure; without one, a missing file tells.
        QFile::remove(BusinessSearch::resultFilePath());
        search.fetchPage(query, start);
        if (QFile::exists(BusinessSearch::resultFilePath()))
            return true;
    }
    std::fprintf(stderr, "orvina-cli: the search service could not be reached\n");
    return false;
}

// A tab or line break inside a field would split the record's line: such characters print as
// blanks.
QString oneLine(QString text) {
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

void printRecord(const PoiRecord& r) {
    QStringList fields{QString::number(r.index),
                       r.name,
                       QString::asprintf("%f", r.latitude),
                       QString::asprintf("%f", r.longitude),
                       r.telephone,
                       r.distance,
                       r.address,
                       QString::number(r.rating),
                       r.category,
                       r.homepage,
                       r.thumbnailUrl,
                       r.comment};
    for (QString& field : fields)
        field = oneLine(field);
    std::printf("%s\n", fields.join(QLatin1Char('\t')).toUtf8().constData());
}
} // namespace

// Runs one query the way the map page does (spaces cut out of the query) and prints the page.
int runSearch(const QStringList& arguments) {
    QString query;
    int start = 1;
    bool hasQuery = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--start") && i + 1 < arguments.size()) {
            bool ok = false;
            start = arguments[++i].toInt(&ok);
            if (!ok || start < 1)
                return usage();
        } else if (!hasQuery) {
            query = arguments[i];
            hasQuery = true;
        } else {
            return usage();
        }
    }
    if (!hasQuery || query.isEmpty())
        return usage();
    if (!setUpServiceHosts())
        return 1;
    BusinessSearch search;
    if (!fetch(search, removeQuerySpaces(query), start))
        return 1;
    const int total = search.readTotal();
    std::printf("kind=%s\ntotal=%d\n", kindName(search.resultKind()), total);
    PoiRecord records[BusinessSearch::PageSize];
    search.readPage(records, BusinessSearch::pageRecordCount(total, start));
    for (const PoiRecord& record : records) {
        if (record.index > 0)
            printRecord(record);
    }
    return 0;
}
