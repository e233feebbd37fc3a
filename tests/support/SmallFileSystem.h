#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder on a file system of its own that holds only a few kilobytes: a tmpfs mounted for the
// test. Mounting needs root; elsewhere mounted() is false and whyNot() says why, for a skip.
class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return isMounted; }
    QString whyNot() const { return reason; }
    QString path() const { return mountPoint.path(); }
    QString filePath(const QString& name) const { return mountPoint.filePath(name); }

    // Takes every free byte with a filler file; space() gives it back.
    void fill();
    void space();

private:
    QTemporaryDir mountPoint;
    bool isMounted = false;
    QString reason;
};
