#pragma once

#include "platform/ContactItems.h"

#include <atomic>
#include <memory>

class QObject;

// One contact of a pass: its 0-based index in the pass's item collection and the window that
// receives the worker's report.
struct SyncJob {
    int contactIndex = 0;
    QObject* window = nullptr;
    std::shared_ptr<const ContactItems> items;
    // Set when the pass is cancelled: a statement waiting for a locked database stops at once.
    std::shared_ptr<const std::atomic<bool>> cancelled;
};
