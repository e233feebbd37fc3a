#pragma once

#include <QString>

// Turns a new data directory (the current one) into the demo: the GPS replays a walk around Seoul
// City Hall and is switched on, and the address book holds a dozen acquaintances. Files already
// there are kept, so a demo home that the user changed stays as it is.
class DemoHome {
public:
    // False, with the reason in errorText, when the demo data is missing or a file cannot be
    // written.
    static bool prepare();
    static QString errorText();
};
