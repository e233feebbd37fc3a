#include "app/ProgramResources.h"

#include "app/CVezDialog.h"

#include <QFile>

// Outside any namespace, as the resource macro requires.
static void registerResources() {
    Q_INIT_RESOURCE(resources);
}

void ProgramResources::load() {
    static const bool loaded = [] {
        registerResources();
        return true;
    }();
    (void)loaded;
}

QPixmap ProgramResources::picture(int id) {
    load();
    const QString large = QStringLiteral(":/pictures/%1@2x.png").arg(id);
    if (CVezDialog::IsHighResolutionScreen() && QFile::exists(large)) {
        // Shown pixel for pixel: the page's own scale is already that of the dense screen.
        QPixmap pixmap(large);
        pixmap.setDevicePixelRatio(1);
        return pixmap;
    }
    return QPixmap(QStringLiteral(":/pictures/%1.png").arg(id));
}
