#pragma once
// The id of a process that has just ended, for files that name their writer.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline pid_t DeadProcessId() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}
