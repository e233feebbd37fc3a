#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh data directory for one test, made current and removed afterwards.
class TestHome {
public:
    TestHome();
    QString path() const { return folder.path(); }
    QString filePath(const QString& name) const { return folder.filePath(name); }
    QByteArray read(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir folder;
};
