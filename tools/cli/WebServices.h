#pragma once

// Makes the web services reachable for a command: the hosts of "Services.ini", else the embedded
// portal started for this run. False, with a message on stderr, when neither is available.
bool ensureWebServices();
