/*
 * Parses vCard bytes into contacts in three stages: logicalLines splits and unfolds the raw bytes
 * into one line per property, parseProperty splits each into an upper-case name, parameters and
 * the raw value, and CardBuilder maps one card's properties onto a Contact. read tracks BEGIN/END
 * nesting so only top-level cards produce contacts, and textValue undoes quoted-printable and the
 * charset before components resolves escapes. splitCards works on raw lines instead and returns
 * each top-level card's bytes unchanged.
 */
#include "platform/VCardReader.h"

#include "platform/CodePage.h"
#include "platform/HexDigit.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <string_view>

namespace {
// Types and encoding are kept upper case, charset as written, and the value still encoded.
struct Property {
    QByteArray name; // upper case, group prefix removed
    QList<QByteArray> types;
    QByteArray encoding;
    QByteArray charset;
    QByteArray value;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Position of the first ':' outside double quotes (parameter values may be quoted), -1 if none.
qsizetype valueSeparator(const QByteArray& line) {
    // A quote toggles the state, so in X;LABEL="a:b":c the colon found is the one before c.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

bool headerMentions(const QByteArray& line, const char* word) {
    const qsizetype colon = valueSeparator(line);
    // Looks only at the header before the value colon; it is a plain substring test, so the word
    // may appear anywhere in the name or parameters.
    return colon > 0 && line.left(colon).toUpper().contains(word);
}

bool isBase64Data(const QByteArray& line) {
    for (char c : line) {
        const bool letterOrDigit =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '+' && c != '/' && c != '=' && !isBlank(c))
            return false;
    }
    return !line.isEmpty();
}

QList<QByteArray> physicalLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// Joins folded lines, quoted-printable soft breaks and the unindented base64 runs of 2.1 photos
// (which end at an empty line) into one line per property.
QList<QByteArray> logicalLines(const QByteArray& bytes) {
    QList<QByteArray> result;
    // True while the last result line may still take continuations; an empty line clears it, which
    // is what ends a 2.1 base64 run.
    bool continuable = false;
    for (const QByteArray& line : physicalLines(bytes)) {
        if (line.isEmpty()) {
            continuable = false;
            continue;
        }
        if (continuable) {
            QByteArray& last = result.last();
            // Checked first: a quoted-printable line ending in = joins the next line as is, even
            // if that line starts with a blank, so Hi= followed by there gives Hithere.
            if (last.endsWith('=') && headerMentions(last, "QUOTED-PRINTABLE")) {
                last.chop(1);
                last += line;
                continue;
            }
            if (isBlank(line[0])) {
                last += line.mid(1);
                continue;
            }
            // Unindented base64 continues only under a header naming BASE64, so a data-like line
            // after an ordinary property starts a new line.
            if (isBase64Data(line) && headerMentions(last, "BASE64")) {
                last += line;
                continue;
            }
        }
        result.append(line);
        continuable = true;
    }
    return result;
}

QList<QByteArray> splitOutsideQuotes(const QByteArray& text, char separator) {
    // Starts with one empty part, so empty text gives one empty part and a trailing separator an
    // empty last part; quotes stay in the parts.
    QList<QByteArray> parts{QByteArray()};
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted)
            parts.append(QByteArray());
        else
            parts.last() += c;
    }
    return parts;
}

QByteArray unquoted(QByteArray value) {
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

void addParameter(Property& property, const QByteArray& parameter) {
    const qsizetype equals = parameter.indexOf('=');
    const QByteArray key = equals < 0 ? QByteArray() : parameter.left(equals).trimmed().toUpper();
    const QByteArray value = unquoted(equals < 0 ? parameter : parameter.mid(equals + 1));
    const QByteArray upper = value.toUpper();
    // A bare QUOTED-PRINTABLE, BASE64 or B is the encoding and any other bare value a type; other
    // keyed parameters are ignored. TEL;CELL;TYPE=work,voice gives types CELL, WORK and VOICE.
    if (key == "ENCODING" ||
        (key.isEmpty() && (upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "B")))
        property.encoding = upper;
    else if (key == "CHARSET")
        property.charset = value;
    else if (key == "TYPE" || key.isEmpty()) {
        for (const QByteArray& type : upper.split(','))
            property.types.append(type.trimmed());
    }
}

Property parseProperty(const QByteArray& line) {
    Property property;
    const qsizetype colon = valueSeparator(line);
    // A line without a colon yields an empty name, which neither apply nor the card markers act
    // on.
    if (colon < 0)
        return property;
    property.value = line.mid(colon + 1);
    const QList<QByteArray> parts = splitOutsideQuotes(line.left(colon), ';');
    QByteArray name = parts.first().trimmed().toUpper();
    // Drops any group prefix: item1.TEL becomes TEL, and a name without a dot is kept whole since
    // lastIndexOf gives -1.
    property.name = name.mid(name.lastIndexOf('.') + 1);
    for (qsizetype i = 1; i < parts.size(); ++i)
        addParameter(property, parts[i]);
    return property;
}

QByteArray decodeQuotedPrintable(const QByteArray& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only = followed by two hex digits is decoded, so =41 gives byte 0x41; any other = stays
        // a literal byte.
        if (text[i] == '=' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 &&
            hexDigitValue(text[i + 2]) >= 0) {
            bytes +=
                static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

bool isKoreanCharset(const QByteArray& name) {
    return name == "EUC-KR" || name == "CP949" || name == "UHC" || name == "MS949" ||
           name == "KS_C_5601-1987" || name == "X-WINDOWS-949";
}

std::optional<QString> fromCp949(const QByteArray& bytes) {
    return CodePage::toUnicode(std::string_view(bytes.constData(), bytes.size()));
}

QString decodeText(const QByteArray& bytes, const QByteArray& charset) {
    const QByteArray name = charset.trimmed().toUpper();
    // Korean charset names go through CodePage, falling back to UTF-8 when that conversion yields
    // nothing.
    if (isKoreanCharset(name))
        return fromCp949(bytes).value_or(QString::fromUtf8(bytes));
    if (!name.isEmpty() && name != "UTF-8" && name != "UTF8") {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Korean handhelds export CP949 without naming it.
    if (utf8.hasError())
        return fromCp949(bytes).value_or(text);
    return text;
}

enum class Split { Components, Whole };

// The value's components split at unescaped semicolons (or the whole value as one), with the
// escapes \n \N \\ \, \; \: resolved.
QStringList components(const QString& text, Split split) {
    // Starts with one empty component, so an empty value yields one empty string and first() is
    // always valid.
    QStringList parts{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A trailing backslash is kept as a literal, and a backslash before any other character
        // keeps both characters.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[++i];
            if (next == QLatin1Char('n') || next == QLatin1Char('N'))
                parts.last() += QLatin1Char('\n');
            else if (QStringLiteral("\\,;:").contains(next))
                parts.last() += next;
            else
                parts.last() += c + QString(next);
        } else if (c == QLatin1Char(';') && split == Split::Components) {
            parts.append(QString());
        } else {
            parts.last() += c;
        }
    }
    return parts;
}

QString textValue(const Property& property) {
    // Quoted-printable is undone on the raw bytes before the charset decode, since its escapes
    // stand for bytes, not characters.
    const QByteArray bytes = property.encoding == "QUOTED-PRINTABLE"
                                 ? decodeQuotedPrintable(property.value)
                                 : property.value;
    return decodeText(bytes, property.charset);
}

QByteArray photoBytes(const Property& property) {
    if (property.encoding == "B" || property.encoding == "BASE64")
        return QByteArray::fromBase64(property.value);
    if (!property.value.startsWith("data:"))
        return {}; // a link to elsewhere: nothing is fetched
    const qsizetype comma = property.value.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray data = property.value.mid(comma + 1);
    // The media part before the comma decides: data:image/png;base64,... is base64, anything else
    // is percent-decoded.
    if (property.value.left(comma).toLower().endsWith(";base64"))
        return QByteArray::fromBase64(data);
    return QByteArray::fromPercentEncoding(data);
}

// Collects one card's properties; most fields keep the first value seen, while FN is overwritten
// by each later FN.
class CardBuilder {
public:
    void apply(const Property& property);
    Contact finish();

private:
    void applyName(const QStringList& parts);
    void applyPhone(const Property& property, QString number);
    void applyAddress(const Property& property, const QStringList& parts);

    Contact contact;
    bool hasName = false;
};

void CardBuilder::apply(const Property& property) {
    const QByteArray& name = property.name;
    if (name == "PHOTO") {
        // Only the first photo that decodes to bytes is kept; a link leaves the field empty for a
        // later one.
        if (contact.photo.isEmpty())
            contact.photo = photoBytes(property);
        return;
    }
    const QString text = textValue(property);
    if (name == "N")
        applyName(components(text, Split::Components));
    else if (name == "FN")
        contact.formattedName = components(text, Split::Whole).first();
    else if (name == "ORG" && contact.company.isEmpty())
        contact.company = components(text, Split::Components).first();
    else if (name == "EMAIL" && contact.email.isEmpty())
        contact.email = components(text, Split::Whole).first().trimmed();
    else if (name == "TEL")
        applyPhone(property, components(text, Split::Whole).first().trimmed());
    else if (name == "ADR")
        applyAddress(property, components(text, Split::Components));
}

void CardBuilder::applyName(const QStringList& parts) {
    // The first N wins even when its components are empty, and it stops finish from using FN.
    if (hasName)
        return;
    hasName = true;
    contact.lastName = parts.value(0);
    contact.firstName = parts.value(1);
}

void CardBuilder::applyPhone(const Property& property, QString number) {
    // A tel: URI loses its scheme, so tel:+1-555 becomes +1-555.
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number = number.mid(4).trimmed();
    const QList<QByteArray>& types = property.types;
    // Fax and pager numbers are dropped even when they also carry CELL or WORK.
    if (number.isEmpty() || types.contains("FAX") || types.contains("PAGER"))
        return;
    QString* slot = nullptr;
    if (types.contains("CELL"))
        slot = &contact.mobilePhone;
    else if (types.contains("WORK"))
        slot = &contact.businessPhone;
    else if (types.contains("HOME"))
        slot = &contact.homePhone;
    else
        slot = &contact.mobilePhone; // an untyped number is most often the mobile one
    if (slot->isEmpty())
        *slot = number;
}

void CardBuilder::applyAddress(const Property& property, const QStringList& parts) {
    // post office box; extended; street; locality; region; postal code; country
    const Contact::PostalAddress address{parts.value(3), parts.value(4), parts.value(2)};
    if (address.isEmpty())
        return;
    Contact::PostalAddress* slot = nullptr;
    // HOME wins; then WORK, or an untyped address while business is empty, goes to business; an
    // untyped address once business is filled goes to home.
    if (property.types.contains("HOME"))
        slot = &contact.home;
    else if (property.types.contains("WORK") || contact.business.isEmpty())
        slot = &contact.business; // an untyped address is a work address in vCard 2.1 and 3.0
    else
        slot = &contact.home;
    if (slot->isEmpty())
        *slot = address;
}

Contact CardBuilder::finish() {
    // Without any N the formatted name becomes the first name, so a card with only FN still has a
    // name.
    if (!hasName)
        contact.firstName = contact.formattedName;
    return contact;
}

bool isCardMarker(const Property& property, const char* name) {
    return property.name == name && property.value.trimmed().toUpper() == "VCARD";
}
} // namespace

QList<Contact> VCardReader::read(const QByteArray& bytes) {
    QList<Contact> contacts;
    CardBuilder builder;
    int depth = 0; // cards nested in a 2.1 AGENT property are skipped
    for (const QByteArray& line : logicalLines(bytes)) {
        const Property property = parseProperty(line);
        if (isCardMarker(property, "BEGIN")) {
            // Only the outermost BEGIN starts a fresh builder; a nested card's lines are skipped
            // since depth is then above 1.
            if (depth++ == 0)
                builder = CardBuilder();
        } else if (isCardMarker(property, "END")) {
            if (depth == 1)
                contacts.append(builder.finish());
            // Clamped so a stray END before any BEGIN cannot drive depth negative.
            depth = std::max(0, depth - 1);
        } else if (depth == 1) {
            builder.apply(property);
        }
    }
    if (depth > 0)
        contacts.append(builder.finish()); // a file cut short keeps what it has
    return contacts;
}

QList<QByteArray> VCardReader::splitCards(const QByteArray& bytes) {
    QList<QByteArray> cards;
    qsizetype start = 0;
    qsizetype lineStart = 0;
    int depth = 0;
    while (lineStart < bytes.size()) {
        qsizetype lineEnd = bytes.indexOf('\n', lineStart);
        lineEnd = lineEnd < 0 ? bytes.size() : lineEnd + 1;
        const QByteArray line = bytes.mid(lineStart, lineEnd - lineStart).trimmed().toUpper();
        // Compares after trimming and upper-casing, so CR and case don't matter; a nested card
        // stays inside its outer card's bytes.
        if (line == "BEGIN:VCARD" && depth++ == 0)
            start = lineStart;
        // depth > 0 ignores an END with no open card; a card still open at the end is not
        // returned.
        if (line == "END:VCARD" && depth > 0 && --depth == 0)
            cards.append(bytes.mid(start, lineEnd - start));
        lineStart = lineEnd;
    }
    return cards;
}
