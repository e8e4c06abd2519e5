// Runs the real pathfix program with the registry in a file, as an installation would.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "WaitOrKill.hpp"
#include "TempFolders.hpp"

extern char** environ;

// The program's exit status, or -1 when it could not be run or did not exit (within a minute). With errors
// given, what the program wrote on standard error goes there; with output, what it wrote on
// standard output. args follow the program's name.
inline int runPathfixProgram(const std::string& registryFile, std::string* errors = nullptr,
                             std::vector<std::string> args = {}, std::string* output = nullptr) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("NUVIX_REGISTRY=", 0) != 0) env.push_back(*e);
    env.push_back("NUVIX_REGISTRY=" + registryFile);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char program[] = PATHFIX_PROGRAM;
    std::vector<char*> argv{program};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string errorFile = testsupport::programTempFolder() + "/pathfix-" + std::to_string(::getpid()) + ".stderr";
    const std::string outputFile = testsupport::programTempFolder() + "/pathfix-" + std::to_string(::getpid()) + ".stdout";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (errors) posix_spawn_file_actions_addopen(&files, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output) posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    // A run that hangs (a FIFO waited on) is ended, and fails, rather than hanging the test.
    int status = 0;
    const bool ended = testsupport::waitOrKill(pid, status);
    const bool exited = ended && WIFEXITED(status);
    if (errors) {
        std::ifstream in(errorFile, std::ios::binary);
        errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(errorFile.c_str());
    }
    if (output) {
        std::ifstream in(outputFile, std::ios::binary);
        output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(outputFile.c_str());
    }
    return exited ? WEXITSTATUS(status) : -1;
}
