#pragma once

#include "BusinessSearchService.h"
#include "CoordinateService.h"
#include "GeocodeService.h"
#include "GuardedHttpServer.h"
#include "MapService.h"
#include "ReverseGeocodeService.h"
#include "ThumbnailService.h"

#include <atomic>
#include <httplib.h>

// The HTTP side of the portal: one route per service path, optional added latency and body
// framing for tests, one log line per request on stderr.
class PortalHttpServer {
public:
    enum class BodyMode { Length, Chunked, Mixed };
    struct Options {
        int latencyMs = 0;
        BodyMode bodyMode = BodyMode::Length;
    };

    PortalHttpServer(const SeoulData& data, const PlaneProjection& projection,
                     const Options& options);

    // Binds 127.0.0.1 on the port (0: a free one); the port bound, or -1.
    int bind(int port);
    // Serves until the process ends.
    bool serve();

    // Requests answered at once; the program makes up to seven, and a few slow clients must not
    // take every worker.
    static constexpr int Workers = 64;
    // The portal takes requests without a body.
    static constexpr size_t MaximumPayload = 64 * 1024;

private:
    void route(const char* path,
               std::function<PortalReply(const httplib::Request&, const PortalQuery&)> answer);
    void send(const PortalReply& reply, httplib::Response& response);
    static void log(const httplib::Request& request, const httplib::Response& response);

    const SeoulData& data;
    Options options;
    CoordinateService coordinates;
    GeocodeService geocoder;
    ReverseGeocodeService reverseGeocoder;
    BusinessSearchService search;
    MapService maps;
    ThumbnailService thumbnails;
    std::atomic<unsigned> answered{0};
    GuardedHttpServer server;
};
