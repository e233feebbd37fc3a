#pragma once

#include <QString>
#include <cstdint>

// Client of the reverse-geocoding service: the administrative address of a position, with
// the answer kept in "geocons.xml" in the data directory.
class ReverseGeocoder {
public:
    static constexpr const char* AnswerFileName = "geocons.xml";
    static constexpr const char* ServiceName = "rgc";

    static QString requestUrl(double latitude, double longitude);
    static QString answerFilePath();

    // Downloads the answer for the position; the HTTP client's code (0 on success).
    static uint32_t request(double latitude, double longitude);
    // "state county town" from the answer file, one blank between the parts and a missing part
    // empty; empty when the file cannot be read, has no location or reports an error.
    static QString readAddress();
    // request, then readAddress; empty when the download failed.
    static QString lookup(double latitude, double longitude);
};
