#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

// Undoes a body's content coding as the body arrives. The request offers "gzip,deflate"; a
// "deflate" body comes zlib-wrapped or, from some servers, raw, and is told apart by its first two
// bytes. Any other coding is passed on as it is.
class ContentDecoder {
public:
    enum class Coding { Identity, Gzip, Deflate };
    // Takes each decoded piece; false stops the decoding.
    using Sink = std::function<bool(const char* data, size_t length)>;

    // The coding a Content-Encoding value names.
    static Coding codingOf(std::string_view contentEncoding);

    explicit ContentDecoder(Coding coding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // False for data that is not of the coding, or when the sink refused a piece.
    bool feed(const char* data, size_t length, const Sink& sink);
    // True once the coded stream has ended as its format requires (always for Identity).
    bool complete() const;

private:
    bool start(int windowBits);
    bool inflate(const char* data, size_t length, const Sink& sink);

    Coding coding;
    std::unique_ptr<z_stream_s> stream;
    bool started = false;
    bool ended = false;
    std::string lookahead; // the first bytes of a deflate body, until its wrapping is known
};
