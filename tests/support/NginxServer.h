#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// nginx on a free 127.0.0.1 port, run as the current user with a configuration and prefix of its
// own, serving the files of a temporary folder: "/NAME" is sent with a Content-Length and
// "/chunked/NAME" is the same file sent chunked, "/gzip/NAME" the same file gzip-coded. Stopped
// when destroyed.
class NginxServer {
public:
    // The nginx program, or empty when nginx is not installed.
    static QString program();

    NginxServer();
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    bool isRunning() const { return process.state() == QProcess::Running; }
    // Why it did not start.
    QString errorText() const { return error; }
    quint16 port() const { return listenPort; }
    QString host() const; // "127.0.0.1:PORT"
    QString url(const QString& name) const;
    QString chunkedUrl(const QString& name) const;
    QString gzipUrl(const QString& name) const;
    // Where a served file lives.
    QString filePath(const QString& name) const;
    bool writeFile(const QString& name, const QByteArray& bytes) const;

private:
    bool start();
    bool writeConfiguration() const;
    bool waitUntilListening();

    QTemporaryDir prefix;
    QProcess process;
    quint16 listenPort = 0;
    QString error;
};
