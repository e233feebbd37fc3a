/*
 * Runs a private nginx for tests. The constructor finds the program, then tries start up to three
 * times, each time on a new free loopback port. start prepares www and temp folders under the
 * temporary prefix, writes a configuration naming that port and folder, launches nginx in the
 * foreground and polls until the port accepts connections. The URL helpers only format addresses
 * for that port, and writeFile puts bytes where the root and both aliases serve them. The
 * destructor stops the process, first with a terminate request, then by force.
 */
#include "support/NginxServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Counted by the constructor's loop; a failure in any step of start, not only a lost port, uses up
// one attempt.
constexpr int StartAttempts = 3;
// Total time to poll for the listening port in 20 millisecond steps, so at most 250 connection
// probes.
constexpr int ListenWaitMilliseconds = 5000;

sockaddr_in loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A port nobody listens on right now; nginx may still lose it to another process, so the start
// is retried.
quint16 freeLoopbackPort() {
    // Binding to port 0 lets the kernel choose an unused port, which getsockname reads back; the
    // socket is closed before returning, so the port is only free, not held. A failed bind or
    // lookup gives 0, which start treats as an error.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

bool accepts(quint16 port) {
    // A completed connect means something accepts on the port; nginx is the expected listener, but
    // any process there would pass.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    const bool connected =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// nginx as root would hand its work to "nobody", who cannot read the private temporary folder.
QString userDirective() {
    // Only a root run needs the directive; otherwise the text is empty and nginx runs as the
    // current user.
    if (::geteuid() != 0)
        return {};
    // Names root by its account name, falling back to "root" when no entry is found, so the work
    // stays with root.
    const passwd* user = ::getpwuid(0);
    return QStringLiteral("user %1;\n").arg(QString::fromLocal8Bit(user ? user->pw_name : "root"));
}
} // namespace

QString NginxServer::program() {
    // Searches PATH first, then the sbin folders, which an ordinary PATH may leave out.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

NginxServer::NginxServer() {
    // Without nginx no attempt is made and only the error text is set.
    if (program().isEmpty()) {
        error = QStringLiteral("nginx is not installed");
        return;
    }
    // The empty body is intended: the condition calls start and stops at the first success or
    // after StartAttempts failures.
    for (int attempt = 0; attempt < StartAttempts && !start(); ++attempt) {
    }
}

NginxServer::~NginxServer() {
    // Nothing to stop when every attempt failed, since each failed start already killed and reaped
    // its process.
    if (process.state() == QProcess::NotRunning)
        return;
    // Asks nginx to end with SIGTERM, and kills it only if it is still running after five seconds.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

QString NginxServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(listenPort);
}

QString NginxServer::url(const QString& name) const {
    return QStringLiteral("http://%1/%2").arg(host(), name);
}

QString NginxServer::chunkedUrl(const QString& name) const {
    return QStringLiteral("http://%1/chunked/%2").arg(host(), name);
}

QString NginxServer::gzipUrl(const QString& name) const {
    return QStringLiteral("http://%1/gzip/%2").arg(host(), name);
}

QString NginxServer::filePath(const QString& name) const {
    // Files live under www, the root of "/" and the alias target of /chunked/ and /gzip/, so one
    // written file serves all three URLs.
    return prefix.filePath(QStringLiteral("www/") + name);
}

bool NginxServer::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(filePath(name));
    // Truncate replaces earlier content; success only when the file opens and every byte is
    // written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool NginxServer::start() {
    // A fresh port for each attempt; 0 means no port could be found.
    listenPort = freeLoopbackPort();
    if (!prefix.isValid() || listenPort == 0 || !QDir(prefix.path()).mkpath("www") ||
        !QDir(prefix.path()).mkpath("temp") || !writeConfiguration()) {
        error = QStringLiteral("cannot prepare the nginx folder %1").arg(prefix.path());
        return false;
    }
    // Merged output lets the failure text below include what nginx printed on either stream.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // nginx must not outlive a test that crashes.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -p sets the prefix (the trailing slash is part of it), -c the configuration file and -e the
    // error log file.
    process.start(program(), {QStringLiteral("-p"), prefix.path() + '/', QStringLiteral("-c"),
                              prefix.filePath(QStringLiteral("nginx.conf")), QStringLiteral("-e"),
                              prefix.filePath(QStringLiteral("error.log"))});
    if (!process.waitForStarted() || !waitUntilListening()) {
        // Killing and reaping here leaves the process NotRunning, so the next attempt can start it
        // again.
        error = QStringLiteral("nginx did not start: ") + QString::fromLocal8Bit(process.readAll());
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

// One process without workers, so stopping it stops everything. The chunked location appends an
// empty file after the body, which makes nginx drop the Content-Length and send chunks.
bool NginxServer::writeConfiguration() const {
    // Every %1 becomes the prefix and %2 the port; all temporary paths point into the prefix, so
    // nginx writes nothing outside it.
    const QString root = prefix.path();
    const QString text = userDirective() + QStringLiteral(R"(daemon off;
master_process off;
pid %1/nginx.pid;
error_log %1/error.log warn;
events { worker_connections 256; }
http {
    access_log off;
    client_body_temp_path %1/temp/body;
    proxy_temp_path %1/temp/proxy;
    fastcgi_temp_path %1/temp/fastcgi;
    uwsgi_temp_path %1/temp/uwsgi;
    scgi_temp_path %1/temp/scgi;
    default_type application/octet-stream;
    sendfile on;
    server {
        listen 127.0.0.1:%2;
        root %1/www;
        location /chunked/ {
            alias %1/www/;
            addition_types *;
            add_after_body /empty-addition;
        }
        location /gzip/ {
            alias %1/www/;
            gzip on;
            gzip_types *;
            gzip_min_length 0;
        }
        location = /empty-addition {
            internal;
            alias %1/empty;
        }
    }
}
)")
                                               .arg(root)
                                               .arg(listenPort);
    // Opening for writing creates the empty file that the chunked location appends after each
    // body.
    QFile empty(root + QStringLiteral("/empty"));
    QFile file(root + QStringLiteral("/nginx.conf"));
    // The configuration counts as written once at least one byte of it reached the file.
    return empty.open(QIODevice::WriteOnly) && file.open(QIODevice::WriteOnly) &&
           file.write(text.toUtf8()) > 0;
}

bool NginxServer::waitUntilListening() {
    // Each round probes the port, gives up if nginx exited, and otherwise waits up to 20
    // milliseconds; waitForFinished serves as the pause and returns early if nginx ends.
    for (int waited = 0; waited < ListenWaitMilliseconds; waited += 20) {
        if (accepts(listenPort))
            return true;
        if (process.state() == QProcess::NotRunning)
            return false; // it stopped, most likely because another process took the port
        process.waitForFinished(20);
    }
    return false;
}
