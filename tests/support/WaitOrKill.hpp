// Test support: waiting for a program a test started, ending it when it runs past its time (one
// that waits on a FIFO), so that the test fails rather than hangs.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// True when the child ended by itself within `ms` milliseconds; `status` holds its wait status.
inline bool waitOrKill(pid_t pid, int& status, int ms = 60000)
{
    bool ended = false;
    for (int waited = 0; !ended && waited < ms; waited += 10) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) ::usleep(10000);
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return ended;
}

} // namespace testsupport
