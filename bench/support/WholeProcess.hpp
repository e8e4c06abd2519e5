// Running a command as a whole process for a benchmark: its wall and CPU seconds and its peak
// memory as the kernel accounts the finished child; medians and spreads of the rounds.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace bench {

struct ProcessRun {
    double wall = -1;   // negative when the command could not run or failed
    double cpu = 0;     // user and system seconds
    double peakMiB = 0; // the child's maximum resident set
};

// Runs the command with its standard output to `output` and its errors thrown away. An exit
// status above `worstStatus`, or a signal, counts as a failure (the generator answers 1 when
// some class could not be written whole, which a real library may well have).
inline ProcessRun runProcess(std::vector<std::string> args, const std::string& output = "/dev/null",
                             int worstStatus = 0)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return r;
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.peakMiB = usage.ru_maxrss / 1024.0; // KiB on Linux
    if (WIFEXITED(status) && WEXITSTATUS(status) <= worstStatus)
        r.wall = wall;
    return r;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "min-max" with `decimals` places.
inline std::string spread(const std::vector<double>& v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f-%.*f", decimals, *std::min_element(v.begin(), v.end()), decimals,
                  *std::max_element(v.begin(), v.end()));
    return text;
}

// A new folder below parent; empty when it cannot be made.
inline std::string makeFolder(const std::string& parent, const char* stem)
{
    std::string pattern = parent + "/" + stem + "XXXXXX";
    const char* dir = mkdtemp(pattern.data());
    return dir ? std::string(dir) : std::string();
}

} // namespace bench
