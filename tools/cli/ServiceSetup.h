#pragma once

// Points the web services at the hosts of "Services.ini" in the data directory. False, with a
// message on stderr, when there is none.
bool setUpServiceHosts();
