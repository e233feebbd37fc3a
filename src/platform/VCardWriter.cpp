/*
 * Serializes one contact as vCard 3.0 text: write emits properties in a set order, skipping empty
 * optional fields, and every property line goes through appendFolded, which ends it with CRLF.
 * Values are escaped and turned into UTF-8 before folding, so folding counts the final octets.
 */
#include "platform/VCardWriter.h"

namespace {
constexpr qsizetype FoldOctets = 75;

QByteArray escaped(const QString& text) {
    QString result;
    for (const QChar c : text) {
        // Backslash, comma and semicolon get a backslash, a newline becomes \n and CR is dropped,
        // so a CRLF in the text becomes one \n.
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';'))
            result += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            result += QLatin1String("\\n");
        else if (c != QLatin1Char('\r'))
            result += c;
    }
    return result.toUtf8();
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Lines longer than 75 octets continue on lines starting with a blank, never inside a UTF-8
// sequence.
void appendFolded(QByteArray& out, const QByteArray& line) {
    qsizetype start = 0;
    qsizetype limit = FoldOctets;
    while (line.size() - start > limit) {
        qsizetype cut = start + limit;
        // Backs up over continuation bytes so the cut lands at the start of a UTF-8 sequence; it
        // stops one byte past start so each line still advances.
        while (cut > start + 1 && isContinuationByte(line[cut]))
            --cut;
        out += line.mid(start, cut - start) + "\r\n ";
        start = cut;
        // Continuation lines begin with the added blank, so they hold one octet less: a 200-octet
        // ASCII line becomes 75, 74 and 51 octets of content.
        limit = FoldOctets - 1;
    }
    out += line.mid(start) + "\r\n";
}

void appendText(QByteArray& out, const char* property, const QString& value) {
    if (!value.isEmpty())
        appendFolded(out, QByteArray(property) + ':' + escaped(value));
}

void appendAddress(QByteArray& out, const char* type, const Contact::PostalAddress& address) {
    if (address.isEmpty())
        return;
    appendFolded(out, QByteArray("ADR;TYPE=") + type + ":;;" + escaped(address.street) + ';' +
                          escaped(address.city) + ';' + escaped(address.state) + ";;");
}

QByteArray imageType(const QByteArray& photo) {
    // Chooses by the data's leading signature bytes; anything not recognised as PNG or GIF is
    // labelled JPEG.
    if (photo.startsWith("\x89PNG"))
        return "PNG";
    if (photo.startsWith("GIF8"))
        return "GIF";
    return "JPEG";
}
} // namespace

QByteArray VCardWriter::write(const Contact& contact, const QString& uid) {
    QByteArray out = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    appendText(out, "UID", uid);
    appendFolded(out, "N:" + escaped(contact.lastName) + ';' + escaped(contact.firstName) + ";;;");
    // Without a formatted name, last and first name are joined with no space between.
    const QString formatted = contact.formattedName.isEmpty() ? contact.lastName + contact.firstName
                                                              : contact.formattedName;
    appendFolded(out, "FN:" + escaped(formatted));
    appendText(out, "ORG", contact.company);
    appendText(out, "EMAIL;TYPE=INTERNET", contact.email);
    appendText(out, "TEL;TYPE=CELL", contact.mobilePhone);
    appendText(out, "TEL;TYPE=WORK,VOICE", contact.businessPhone);
    appendText(out, "TEL;TYPE=HOME,VOICE", contact.homePhone);
    appendAddress(out, "WORK", contact.business);
    appendAddress(out, "HOME", contact.home);
    if (!contact.photo.isEmpty())
        appendFolded(out, "PHOTO;ENCODING=b;TYPE=" + imageType(contact.photo) + ':' +
                              contact.photo.toBase64());
    out += "END:VCARD\r\n";
    return out;
}
