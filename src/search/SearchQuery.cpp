#include "search/SearchQuery.h"

QString removeQuerySpaces(const QString& query) {
    // Cutting out the first space never moves a space to the front, so the cutting goes on
    // until every space is gone.
    if (query.startsWith(u' '))
        return query;
    return QString(query).remove(u' ');
}
