/*
 * Loads Qt's own qtbase Korean catalogue from Qt's translations folder and installs it once,
 * parented to the application object. A failed load or install deletes it, so a later call tries
 * again.
 */
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool QtTranslation::installKorean() {
    static QTranslator* translator = nullptr;
    if (translator != nullptr)
        return true;
    auto* korean = new QTranslator(QCoreApplication::instance());
    if (!korean->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(korean)) {
        delete korean;
        return false;
    }
    translator = korean;
    return true;
}
