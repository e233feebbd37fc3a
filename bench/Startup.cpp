// From starting the orvina process to its first painted page, and its memory at that moment.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
// Resident memory of a process in kilobytes, from /proc.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Reads the child's output until the given line; false when the output ends first.
bool waitForLine(int fd, const std::string& line) {
    std::string seen = "\n";
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, size_t(n));
        if (seen.find(line) != std::string::npos)
            return true;
    }
}

struct StartResult {
    double seconds = 0;
    long memoryKb = -1;
    bool painted = false;
};

StartResult startOnce(const std::string& home, const std::string& line) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string program = ORVINA_PROGRAM_PATH;
    char* argv[] = {program.data(), const_cast<char*>("--home"), const_cast<char*>(home.c_str()),
                    const_cast<char*>("--report-first-paint"), nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    StartResult result;
    if (spawned == 0) {
        result.painted = waitForLine(pipeFds[0], line);
        result.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        result.memoryKb = residentKb(pid);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(pipeFds[0]);
    return result;
}
} // namespace

// Argument 1: the data directory names its hosts in Services.ini; 0: the program starts the
// embedded portal first.
static void StartToFirstPaint(benchmark::State& state) {
    QTemporaryDir home;
    if (state.range(0) == 1) {
        std::ofstream(home.filePath(QStringLiteral("Services.ini")).toStdString())
            << "[hosts]\ndefault=127.0.0.1:9\n";
    }
    long memoryKb = 0;
    for (auto _ : state) {
        const StartResult result = startOnce(home.path().toStdString(), "\npainted\n");
        if (!result.painted) {
            state.SkipWithError("orvina ended before its first paint");
            return;
        }
        state.SetIterationTime(result.seconds);
        memoryKb = result.memoryKb;
    }
    state.counters["rss_kB"] = double(memoryKb);
}
BENCHMARK(StartToFirstPaint)
    ->ArgName("hosts_file")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// From starting the process to the first map image painted, with the embedded portal started by
// the program (not the white page before it).
static void StartToFirstMapImage(benchmark::State& state) {
    long memoryKb = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        const StartResult result = startOnce(home.path().toStdString(), "\nmap painted\n");
        if (!result.painted) {
            state.SkipWithError("orvina ended before it painted a map image");
            return;
        }
        state.SetIterationTime(result.seconds);
        memoryKb = result.memoryKb;
    }
    state.counters["rss_kB"] = double(memoryKb);
}
BENCHMARK(StartToFirstMapImage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
