// Runs the real pathfix program with the registry in a file, as an installation would.
#pragma once
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

// The program's exit status, or -1 when it could not be run or did not exit.
inline int runPathfixProgram(const std::string& registryFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("NUVIX_REGISTRY=", 0) != 0) env.push_back(*e);
    env.push_back("NUVIX_REGISTRY=" + registryFile);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char program[] = PATHFIX_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
