// What sweeps of temporary files meet in a folder: files a killed writer of ours left (which go),
// and files of the same shape that no writer of ours made, or that nothing proves a killed
// writer's (which stay, whatever their names, process ids and time stamps say).
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "FileText.hpp"
#include "files/atomic_write.h"

namespace leftovers {

// When the machine booted, in seconds since the epoch.
inline long long bootTime() {
    std::ifstream stat("/proc/stat");
    std::string line;
    while (std::getline(stat, line))
        if (line.rfind("btime ", 0) == 0) return std::atoll(line.c_str() + 6);
    return static_cast<long long>(::time(nullptr)) - 86400;
}

// Puts files of the temporary-name shape into folder that no writer of ours left there, each
// holding "the user's\n", and answers their names. Old versions took names like these for
// leftovers of writers that were gone by their process ids and time stamps.
inline std::vector<std::string> plantLookalikes(const std::string& folder) {
    struct Planted {
        std::string name;
        long long stamp; // seconds since the epoch; 0: now
    };
    const std::vector<Planted> planted{
        {".notes.2024.05.17.tmp", 0},                   // a user's notes, whose date reads as process 2024
        {".data.txt.30000.0.1.tmp", 0},                 // a process id that no process has
        {".old.txt.1.0.1.tmp", 1590000000},             // a live process, which started after the file was written (2020)
        {".boot.h.2.0.1.tmp", bootTime() - 3600},       // written before the machine booted
        {".b.h.nuvix-0123456789abcdef-0.tmp", 0},       // our shape, but no anchor beside it
        {".nuvix-fedcba9876543210.lock", 0},            // an anchor's name, not its text...
        {".c.h.nuvix-fedcba9876543210-3.tmp", 0},       // ...and a temporary file under it
    };
    std::vector<std::string> names;
    for (const Planted& p : planted) {
        const std::string path = folder + "/" + p.name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "the user's\n";
        if (p.stamp != 0) {
            const timespec times[2] = {{static_cast<time_t>(p.stamp), 0}, {static_cast<time_t>(p.stamp), 0}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
        names.push_back(p.name);
    }
    return names;
}

// The names of those that are no longer in folder as planted (an empty answer: all kept).
inline std::vector<std::string> lookalikesLost(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<std::string> lost;
    for (const std::string& name : names)
        if (testsupport::readFile(folder + "/" + name) != "the user's\n") lost.push_back(name);
    return lost;
}

// The names in folder that writers of ours make: temporary files and their anchors.
inline std::vector<std::string> namesOfOurs(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.find(".nuvix-") != std::string::npos && name.find("fedcba9876543210") == std::string::npos &&
                name.find("0123456789abcdef") == std::string::npos)
                names.push_back(name);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A child process that starts replacing each target in one batch (its files written, closed and
// pending, as a run's are until its commit) and is killed there. True when it got that far.
inline bool killedWithFilesPending(const std::vector<std::string>& targets) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        static nuvix::files::WriteBatch batch; // never destroyed: the process is killed
        std::vector<nuvix::files::FileText> files;
        for (const std::string& target : targets) files.push_back({target, "half of " + target + "\n"});
        std::vector<nuvix::files::WriteError> errors;
        if (!batch.add(files, errors)) ::_exit(1);
        ::kill(::getpid(), SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace leftovers
