#pragma once

// Ends the program at once with status 0, as F4 on the map does: "POI.xml" is deleted and nothing
// else is written. The acquaintance database commits every change as it is made, so it is whole
// whenever the program ends.
[[noreturn]] void EndProgramAtOnce();
