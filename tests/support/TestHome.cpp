/*
 * Gives a test its own temporary data directory by pointing DataDirectory at it, with helpers to
 * read and write its files.
 */
#include "support/TestHome.h"

#include "platform/DataDirectory.h"

#include <QFile>

TestHome::TestHome() {
    DataDirectory::use(folder.path());
}

QByteArray TestHome::read(const QString& name) const {
    QFile file(filePath(name));
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestHome::write(const QString& name, const QByteArray& bytes) const {
    QFile file(filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
