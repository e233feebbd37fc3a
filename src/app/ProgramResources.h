#pragma once

#include <QPixmap>

// The artwork compiled into the core library, which nothing else references: pages that show
// pictures make sure it is registered before they load one.
class ProgramResources {
public:
    static void load();
    // Picture resource "pictures/ID.png"; on a high-resolution screen its twice-as-large
    // drawing "pictures/ID@2x.png" when there is one.
    static QPixmap picture(int id);
};
