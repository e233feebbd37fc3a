#pragma once

// Points the web services at the hosts of "Services.ini" in the data directory, or at the
// embedded portal started for this run when there is none. False, with a message on stderr,
// when neither is available.
bool setUpServiceHosts();
