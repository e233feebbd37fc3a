/*
 * Decodes gzip and deflate bodies through zlib as pieces arrive, handing each decoded piece to the
 * caller's sink, while identity bodies pass straight through. The zlib stream is set up on the
 * first feed, or for deflate once two bytes are known. From then on every feed goes to inflate
 * until the stream ends.
 */
#include "net/ContentDecoder.h"

#include <algorithm>
#include <cctype>
#include <zlib.h>

namespace {
constexpr int MaxWindowBits = 15;
// Adding 16 to the window bits makes zlib expect a gzip wrapper.
constexpr int GzipWrapping = 16;
constexpr size_t OutputBytes = 16 * 1024;

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// RFC 1950: compression method 8 and a header check that makes the first two bytes a multiple of
// 31.
bool isZlibHeader(unsigned char first, unsigned char second) {
    // For 0x78 0x9C: the low nibble is 8, and 0x789C is 30876, which is 31 × 996.
    return (first & 0x0F) == Z_DEFLATED && ((first << 8) | second) % 31 == 0;
}
} // namespace

ContentDecoder::Coding ContentDecoder::codingOf(std::string_view contentEncoding) {
    if (sameText(contentEncoding, "gzip") || sameText(contentEncoding, "x-gzip"))
        return Coding::Gzip;
    if (sameText(contentEncoding, "deflate"))
        return Coding::Deflate;
    return Coding::Identity;
}

ContentDecoder::ContentDecoder(Coding coding) : coding(coding), stream(new z_stream{}) {}

ContentDecoder::~ContentDecoder() {
    if (started)
        inflateEnd(stream.get());
}

bool ContentDecoder::feed(const char* data, size_t length, const Sink& sink) {
    if (coding == Coding::Identity)
        return sink(data, length);
    if (started)
        return inflate(data, length, sink);
    if (coding == Coding::Gzip)
        return start(MaxWindowBits + GzipWrapping) && inflate(data, length, sink);
    // A deflate body's first piece may hold a single byte, so bytes are kept until two decide the
    // wrapping.
    lookahead.append(data, length);
    if (lookahead.size() < 2)
        return true;
    const bool wrapped = isZlibHeader(static_cast<unsigned char>(lookahead[0]),
                                      static_cast<unsigned char>(lookahead[1]));
    const std::string first = std::move(lookahead);
    // Negative window bits make zlib inflate raw deflate data with no header.
    return start(wrapped ? MaxWindowBits : -MaxWindowBits) &&
           inflate(first.data(), first.size(), sink);
}

bool ContentDecoder::complete() const {
    return coding == Coding::Identity || ended;
}

bool ContentDecoder::start(int windowBits) {
    started = inflateInit2(stream.get(), windowBits) == Z_OK;
    return started;
}

// Bytes after the end of the coded stream are not part of the answer and are ignored.
bool ContentDecoder::inflate(const char* data, size_t length, const Sink& sink) {
    char output[OutputBytes];
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream->avail_in = static_cast<uInt>(length);
    while (!ended) {
        stream->next_out = reinterpret_cast<Bytef*>(output);
        stream->avail_out = OutputBytes;
        const int status = ::inflate(stream.get(), Z_NO_FLUSH);
        if (status == Z_BUF_ERROR) // all input taken, nothing more to give yet
            return true;
        if (status != Z_OK && status != Z_STREAM_END)
            return false;
        ended = status == Z_STREAM_END;
        const size_t produced = OutputBytes - stream->avail_out;
        if (produced > 0 && !sink(output, produced))
            return false;
        // Output space left over means zlib has taken all the input and has nothing more to give;
        // a full buffer means it may hold more, so the loop runs again.
        if (stream->avail_in == 0 && stream->avail_out != 0)
            return true;
    }
    return true;
}
