// Runs the host program in a session of its own, as a user starts the IDE, and keeps what it
// printed. Each test works in a copy of the fixture projects with a registry file of its own.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "IdeTestSupport.hpp"

extern char** environ;

namespace hosttest {

struct HostRun {
    int status = -1;     // the exit status; -1 when the program did not exit by itself
    std::string output;  // what it printed, standard output and error together (unless errorsApart)
    std::string errors;  // what it printed on standard error, with errorsApart
    bool printed(const std::string& line) const { return output.find(line + "\n") != std::string::npos; }
};

class Fixture : public idetest::Fixture {
protected:
    // The host with these arguments after --addin and --registry.
    HostRun host(std::vector<std::string> args, const std::string& library = WRAPGEN_LIBRARY) {
        args.insert(args.begin(), {"--addin", library, "--registry", path("registry.reg")});
        return bareHost(std::move(args));
    }
    // The host with exactly these arguments.
    HostRun bareHost(std::vector<std::string> args) {
        args.insert(args.begin(), HOST_PROGRAM);
        const std::string log = path("host.log");
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errorsApart)
            posix_spawn_file_actions_addopen(&files, 2, path("host.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        else
            posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&files, workingFolder.c_str());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        HostRun run;
        pid_t pid = 0;
        if (posix_spawn(&pid, HOST_PROGRAM, &files, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            if (waitFor(pid, status) && WIFEXITED(status))
                run.status = WEXITSTATUS(status);
        }
        posix_spawn_file_actions_destroy(&files);
        run.output = read("host.log");
        if (errorsApart)
            run.errors = read("host.err");
        return run;
    }

    // The folder the host runs in; empty: the test's own.
    std::string workingFolder;
    // Standard error kept apart from standard output, in HostRun::errors.
    bool errorsApart = false;

    // Seconds a run may take before it counts as hung and is killed (status -1); 0: no limit.
    int timeLimitSeconds = 0;

private:
    bool waitFor(pid_t pid, int& status) const {
        if (timeLimitSeconds <= 0) return waitpid(pid, &status, 0) == pid;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
        while (std::chrono::steady_clock::now() < giveUp) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) return true;
            if (done < 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }
};

} // namespace hosttest
