#pragma once

#include "platform/ShellLauncher.h"

#include <vector>

// Takes the place of the desktop's launcher while it lives and keeps every record it is given.
class RecordingLauncher : public ShellLauncher {
public:
    RecordingLauncher() { ShellLauncher::replace(this); }
    ~RecordingLauncher() override { ShellLauncher::replace(nullptr); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    void execute(const LaunchRecord& record) override { records.push_back(record); }

    std::vector<LaunchRecord> records;
};
