#include "map/MapFetchRequest.h"

// Joins a running worker so it never outlives the request it reads.
MapFetchRequest::~MapFetchRequest() {
    if (worker.joinable())
        worker.join();
}
