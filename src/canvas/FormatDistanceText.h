#pragma once

#include <QString>

// The distance label of a search result: "1.9 Km" from 1000 m up (one decimal, cut off),
// "999 m" below, and nothing for 0 m.
QString FormatDistanceText(double metres);
