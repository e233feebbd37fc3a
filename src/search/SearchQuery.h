#pragma once

#include <QString>

// The map page's rule for a query before it goes to the business search: cut out the first
// space again and again until none is left, unless the first space starts the text (such a
// text is sent unchanged).
QString removeQuerySpaces(const QString& query);
