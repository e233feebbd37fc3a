#pragma once

#include "net/CancelToken.h"
#include "platform/ContactItems.h"

#include <memory>

class QObject;

// One contact of a pass: its 0-based index in the pass's item collection, the window that
// receives the worker's report, and the pass's cancel, which ends the worker's downloads.
struct SyncJob {
    int contactIndex = 0;
    QObject* window = nullptr;
    std::shared_ptr<const ContactItems> items;
    std::shared_ptr<const CancelToken> cancel;
};
