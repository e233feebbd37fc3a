/*
 * Wires every portal service to a GET path on the guarded httplib server. Each request is routed,
 * answered and logged on one worker thread. A pre-routing hook records the start time and adds
 * optional latency, and send turns a PortalReply into a body with a length or chunks according to
 * the body mode. bind must succeed before serve.
 */
#include "PortalHttpServer.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {
// Chunks small enough that a map image comes in many pieces.
constexpr size_t ChunkSize = 4096;

// A request is routed, answered and logged on one worker thread.
thread_local std::chrono::steady_clock::time_point requestStart;

std::string hostOf(const httplib::Request& request) {
    const std::string host = request.get_header_value("Host");
    return host.empty() ? "127.0.0.1:" + std::to_string(request.local_port) : host;
}
} // namespace

PortalHttpServer::PortalHttpServer(const SeoulData& data, const PlaneProjection& projection,
                                   const Options& options)
    : data(data), options(options), coordinates(projection), geocoder(data, projection),
      reverseGeocoder(data), search(data), maps(data, projection), thumbnails(data) {
    // Connections are handled by a pool of Workers threads.
    server.new_task_queue = [] { return new httplib::ThreadPool(Workers); };
    server.set_payload_max_length(MaximumPayload);
    server.set_logger(log);
    // Runs on the worker thread before routing: it records the start time that log reads, sleeps
    // for the optional latency, and returns Unhandled so the request still reaches its route.
    server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        if (this->options.latencyMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(this->options.latencyMs));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // Fills in a plain body only when none was set, for example for a path with no route; a
        // handler's own error body is kept.
        if (response.body.empty())
            response.set_content("not found\n", "text/plain; charset=UTF-8");
    });
    route("/", [this](const httplib::Request&, const PortalQuery& query) {
        return maps.answer(MapStyle::Naver, query);
    });
    route("/CustIMG/getCustImg2.php", [this](const httplib::Request&, const PortalQuery& query) {
        return maps.answer(MapStyle::Yahoo, query);
    });
    route("/staticmap", [this](const httplib::Request&, const PortalQuery& query) {
        return maps.answer(MapStyle::Google, query);
    });
    route("/servlet/gisservice.mapdown", [this](const httplib::Request&, const PortalQuery& query) {
        return maps.answer(MapStyle::Paran, query);
    });
    route("/map/etc/saveMap.jsp", [this](const httplib::Request&, const PortalQuery& query) {
        return maps.answer(MapStyle::Daum, query);
    });
    route("/service/coordconverter.php", [this](const httplib::Request&, const PortalQuery& query) {
        return coordinates.answer(query);
    });
    route("/api/geocode.php", [this](const httplib::Request&, const PortalQuery& query) {
        return geocoder.answer(query);
    });
    route("/service/rgc.php", [this](const httplib::Request&, const PortalQuery& query) {
        return reverseGeocoder.answer(query);
    });
    route("/search/distribution",
          [this](const httplib::Request& request, const PortalQuery& query) {
              return search.answer(query, hostOf(request));
          });
    // At most nine digits keep stoi within int, since 999999999 is below 2^31.
    route(R"(/thumb/(\d{1,9})\.jpg)", [this](const httplib::Request& request, const PortalQuery&) {
        return thumbnails.answer(std::stoi(request.matches[1].str()));
    });
}

void PortalHttpServer::route(
    const char* path,
    std::function<PortalReply(const httplib::Request&, const PortalQuery&)> answer) {
    server.Get(path, [this, answer](const httplib::Request& request, httplib::Response& response) {
        // Each service receives the request's parameters wrapped in a PortalQuery, and send turns
        // its reply into the response.
        send(answer(request, PortalQuery(request.params)), response);
    });
}

void PortalHttpServer::send(const PortalReply& reply, httplib::Response& response) {
    response.status = reply.status;
    // The counter is atomic, so concurrent workers each get a distinct number. In Mixed mode,
    // reply 0 is sent with a length, reply 1 chunked, reply 2 with a length, and so on.
    const unsigned number = answered++;
    const bool chunked = options.bodyMode == BodyMode::Chunked ||
                         (options.bodyMode == BodyMode::Mixed && number % 2 == 1);
    if (!chunked) {
        response.set_content(reply.body, reply.contentType.c_str());
        return;
    }
    // The body is copied into shared ownership so it stays alive after send returns, while httplib
    // calls the provider.
    auto body = std::make_shared<std::string>(reply.body);
    response.set_chunked_content_provider(
        reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
            // offset counts the bytes written so far; a 10000-byte body goes out as 4096, 4096 and
            // 1808 bytes, then done.
            if (offset < body->size())
                sink.write(body->data() + offset, std::min(ChunkSize, body->size() - offset));
            else
                sink.done();
            return true;
        });
}

void PortalHttpServer::log(const httplib::Request& request, const httplib::Response& response) {
    // requestStart was set by the pre-routing handler on this same thread.
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - requestStart;
    // A chunked body is not in the response object: its size is not known here.
    std::fprintf(stderr, "%s %s %s %d %zu bytes %.1f ms\n", request.remote_addr.c_str(),
                 request.method.c_str(), request.target.c_str(), response.status,
                 response.body.size(), elapsed.count());
}

int PortalHttpServer::bind(int port) {
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    // Port 0 asks for any free port, whose number is returned; a failed bind or a failed backlog
    // change gives -1.
    return bound > 0 && server.lengthenBacklog() ? bound : -1;
}

bool PortalHttpServer::serve() {
    // Must follow a successful bind.
    return server.listen_after_bind();
}
