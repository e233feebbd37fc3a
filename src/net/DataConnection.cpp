#include "net/DataConnection.h"

uint32_t DataConnection::Ensure() {
    // Without a connection manager the request is never made; the socket calls report a missing
    // network themselves.
    return 0;
}
