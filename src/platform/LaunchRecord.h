#pragma once

#include <QString>
#include <cstdint>

// What the platform's shell-execute service is given: only the size, the program file, the
// parameter text, the working directory and the show mode are set.
struct LaunchRecord {
    static constexpr uint32_t RecordSize = 60;
    static constexpr int ShowNormal = 5;

    uint32_t size = RecordSize;
    QString file;
    QString parameters;
    QString directory;
    int showMode = ShowNormal;

    bool operator==(const LaunchRecord&) const = default;
};
