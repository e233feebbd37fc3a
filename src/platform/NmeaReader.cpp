/*
 * Parses NMEA 0183 text into GpsObservation updates. feed collects bytes up to a line end and
 * hands each whole line of at most MaximumSentence characters to apply. apply checks the frame and
 * checksum in body and cuts the fields in split. It then either sums the GSV counts over talkers
 * or uses the Layout of RMC, GGA, GLL or ZDA to find the time and the position. Besides the
 * pending line, the talker table is the only state kept between sentences; timeOfDay uses the same
 * parsing but reads only the time.
 */
#include "platform/NmeaReader.h"

#include "platform/HexDigit.h"

#include <charconv>
#include <cmath>

namespace {
// Fields past the 24th are dropped without rejecting the sentence.
constexpr std::size_t MaximumFields = 24;

struct Sentence {
    std::string_view talker;
    std::string_view type;
    std::array<std::string_view, MaximumFields> fields{};
    std::size_t count = 0;

    std::string_view field(std::size_t i) const {
        // A missing field reads as empty, so callers may ask past the end and let the field checks
        // fail.
        return i < count ? fields[i] : std::string_view();
    }
};

// The body between '$' and '*', checked against the checksum when one is given.
std::optional<std::string_view> body(std::string_view sentence) {
    // Six characters is the shortest text holding a start sign and a five-letter address, as in
    // "$GPGGA".
    if (sentence.size() < 6 || (sentence[0] != '$' && sentence[0] != '!'))
        return std::nullopt;
    sentence.remove_prefix(1);
    const std::size_t star = sentence.find('*');
    // Without a '*' no checksum is checked and the whole rest is the body.
    if (star == std::string_view::npos)
        return sentence;
    // Exactly two characters must follow the '*', and both must be hex digits.
    if (sentence.size() != star + 3)
        return std::nullopt;
    const int high = hexDigitValue(sentence[star + 1]);
    const int low = hexDigitValue(sentence[star + 2]);
    if (high < 0 || low < 0)
        return std::nullopt;
    unsigned sum = 0;
    // The checksum is the XOR of every byte between the start sign and '*': bytes 0x41 and 0x42
    // give 0x03, written "03".
    for (std::size_t i = 0; i < star; ++i)
        sum ^= static_cast<unsigned char>(sentence[i]);
    if (sum != static_cast<unsigned>(high * 16 + low))
        return std::nullopt;
    return sentence.substr(0, star);
}

std::optional<Sentence> split(std::string_view sentence) {
    const std::optional<std::string_view> text = body(sentence);
    if (!text)
        return std::nullopt;
    Sentence result;
    std::string_view rest = *text;
    while (result.count < MaximumFields) {
        const std::size_t comma = rest.find(',');
        result.fields[result.count++] = rest.substr(0, comma);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    // The loop always runs at least once, so fields[0] always holds the text before the first
    // comma.
    const std::string_view address = result.fields[0];
    // The address must be two talker letters and three type letters, as in "GPRMC".
    if (address.size() != 5)
        return std::nullopt;
    result.talker = address.substr(0, 2);
    result.type = address.substr(2);
    return result;
}

bool allDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    // Empty text fails, so an empty field fails every numeric check.
    return !text.empty();
}

std::optional<uint32_t> number(std::string_view text) {
    uint32_t value = 0;
    // At most four digits fit well inside uint32_t, so from_chars cannot overflow here.
    if (!allDigits(text) || text.size() > 4)
        return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A non-negative decimal "123.456" (digits, at most one point).
std::optional<double> decimal(std::string_view text) {
    const std::size_t point = text.find('.');
    // Both sides of the point must be digits, so "12.", ".5", signs and exponents are all rejected
    // before from_chars runs.
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction)))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "ddmm.mmmm" with its hemisphere letter; limit is 90 or 180.
std::optional<double> angle(std::string_view text, std::string_view hemisphere, char positive,
                            char negative, double limit) {
    if (hemisphere.size() != 1 || (hemisphere[0] != positive && hemisphere[0] != negative))
        return std::nullopt;
    const std::optional<double> value = decimal(text);
    if (!value)
        return std::nullopt;
    // The hundreds are degrees and the rest is minutes: 4807.038 gives 48 degrees and 7.038
    // minutes, so 48.1173.
    const double degrees = std::floor(*value / 100);
    const double minutes = *value - degrees * 100;
    const double result = degrees + minutes / 60;
    // Exactly 90 or 180 degrees still passes; only larger values are rejected.
    if (minutes >= 60 || result > limit)
        return std::nullopt;
    return hemisphere[0] == positive ? result : -result;
}

std::optional<int> time(std::string_view text) {
    if (text.size() < 6 || !allDigits(text.substr(0, 6)))
        return std::nullopt;
    const auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int hours = two(0), minutes = two(2), seconds = two(4);
    // A seconds value of 60 is allowed, for a leap second.
    if (hours > 23 || minutes > 59 || seconds > 60)
        return std::nullopt;
    int milliseconds = 0;
    if (text.size() > 6) {
        // Only the first three fraction digits count: "123519.25" gives 250 ms and "123519.1234"
        // gives 123 ms.
        const std::string_view fraction = text.substr(7);
        if (text[6] != '.' || (!fraction.empty() && !allDigits(fraction)))
            return std::nullopt;
        int scale = 100;
        for (std::size_t i = 0; i < fraction.size() && i < 3; ++i, scale /= 10)
            milliseconds += (fraction[i] - '0') * scale;
    }
    // "123519" gives ((12*60+35)*60+19)*1000 = 45319000.
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
}

// Where the UTC time and the position sit in a sentence, and whether its position is a fix.
struct Layout {
    std::size_t time;
    std::size_t latitude;
    bool (*fixed)(const Sentence&);
};

// Field indices count the address as field 0. RMC is a fix when its status in field 2 is "A", GGA
// when its quality in field 6 is a number other than 0, and GLL has its time after the position,
// in field 5. ZDA carries only time, so its fixed test is null.
std::optional<Layout> layout(std::string_view type) {
    if (type == "RMC")
        return Layout{1, 3, [](const Sentence& s) { return s.field(2) == "A"; }};
    if (type == "GGA")
        return Layout{1, 2,
                      [](const Sentence& s) { return allDigits(s.field(6)) && s.field(6) != "0"; }};
    if (type == "GLL")
        return Layout{5, 1, [](const Sentence& s) { return s.field(6) == "A"; }};
    if (type == "ZDA")
        return Layout{1, 0, nullptr};
    return std::nullopt;
}

std::optional<std::pair<double, double>> position(const Sentence& s, std::size_t at) {
    const auto latitude = angle(s.field(at), s.field(at + 1), 'N', 'S', 90);
    const auto longitude = angle(s.field(at + 2), s.field(at + 3), 'E', 'W', 180);
    if (!latitude || !longitude)
        return std::nullopt;
    return std::make_pair(*latitude, *longitude);
}
} // namespace

void NmeaReader::feed(std::string_view bytes, GpsObservation& observation,
                      GpsObservation::Clock::time_point now) {
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            // A line that ran past the limit is dropped whole at its line end, and so is an empty
            // line, such as the gap between '\r' and '\n'.
            if (!overlong && !pending.empty())
                apply(pending, observation, now);
            pending.clear();
            overlong = false;
        } else if (pending.size() < MaximumSentence) {
            pending.push_back(c);
        } else {
            // Bytes past the limit are not kept; overlong makes sure the rest of the line is
            // dropped too.
            overlong = true;
        }
    }
}

bool NmeaReader::apply(std::string_view text, GpsObservation& observation,
                       GpsObservation::Clock::time_point now) {
    // apply can also be called directly, so it makes the same length check that feed makes.
    if (text.size() > MaximumSentence)
        return false;
    const std::optional<Sentence> sentence = split(text);
    if (!sentence)
        return false;
    if (sentence->type == "GSV") {
        const std::optional<uint32_t> inView = number(sentence->field(3));
        if (!inView)
            return false;
        applySatellitesInView(sentence->talker, *inView, observation, now);
        return true;
    }
    const std::optional<Layout> where = layout(sentence->type);
    if (!where)
        return false;
    const std::optional<int> utc = time(sentence->field(where->time));
    // Only whether a valid UTC time is present matters; the observation is stamped with now, not
    // with the sentence's time.
    if (utc)
        observation.setTime(now);
    // ZDA has no fixed test, so it never sets a position.
    if (where->fixed && where->fixed(*sentence)) {
        if (const auto latLon = position(*sentence, where->latitude))
            observation.setPosition(latLon->first, latLon->second, now);
    }
    if (sentence->type == "GGA") {
        // GGA's field 7 is the count of satellites used; a blank field leaves the count as it was.
        if (const std::optional<uint32_t> used = number(sentence->field(7)))
            observation.setSatellitesUsed(*used, now);
    }
    return true;
}

void NmeaReader::applySatellitesInView(std::string_view talker, uint32_t count,
                                       GpsObservation& observation,
                                       GpsObservation::Clock::time_point now) {
    uint32_t total = 0;
    bool stored = false;
    for (TalkerCount& slot : talkers) {
        // Slots fill from the front and are never freed, so a talker either updates its own slot
        // or takes the first free one; a ninth talker is not stored, and its count stays out of
        // the total.
        const bool same = slot.taken && slot.talker[0] == talker[0] && slot.talker[1] == talker[1];
        if (!stored && (same || !slot.taken)) {
            slot.taken = true;
            slot.talker[0] = talker[0];
            slot.talker[1] = talker[1];
            slot.inView = count;
            stored = true;
        }
        // The total covers every slot, free ones adding zero: GP with 8 and GL with 6 give 14.
        total += slot.inView;
    }
    observation.setSatellitesInView(total, now);
}

std::optional<int> NmeaReader::timeOfDay(std::string_view text) {
    if (text.size() > MaximumSentence)
        return std::nullopt;
    const std::optional<Sentence> sentence = split(text);
    if (!sentence)
        return std::nullopt;
    const std::optional<Layout> where = layout(sentence->type);
    // GSV and unknown types give no time; no fix is needed for a time.
    return where ? time(sentence->field(where->time)) : std::nullopt;
}
