#include "support/child_process.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace zephlin::test {

#ifdef _WIN32
long long endedProcessId() {
    // Windows hands out ids that are multiples of 4 and far smaller than this.
    return 4000000000LL;
}
#else
long long endedProcessId() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

ChildProcess::ChildProcess(const std::function<int(ChildProcess&)>& body) {
    if (::pipe(m_toParent) != 0 || ::pipe(m_toChild) != 0)
        std::abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(m_toParent[0]);
        ::close(m_toChild[1]);
        const int code = body(*this);
        ::_exit(code);  // not the test's exit handlers
    }
    m_pid = pid;
    ::close(m_toParent[1]);
    m_toParent[1] = -1;
    ::close(m_toChild[0]);
    m_toChild[0] = -1;
}

ChildProcess::~ChildProcess() {
    if (!m_reaped && m_pid > 0)
        kill();
    if (m_toParent[0] >= 0)
        ::close(m_toParent[0]);
    if (m_toChild[1] >= 0)
        ::close(m_toChild[1]);
}

void ChildProcess::waitUntilLet() {
    char what = 0;
    while (::read(m_toChild[0], &what, 1) < 0) {
    }
}

void ChildProcess::let() {
    const char what = '1';
    if (::write(m_toChild[1], &what, 1) != 1) {
        // the child has ended already
    }
}

void ChildProcess::tell(char what) {
    if (::write(m_toParent[1], &what, 1) != 1)
        ::_exit(99);  // the test no longer listens
}

char ChildProcess::waitUntilTold() {
    char what = 0;
    for (;;) {
        const ssize_t got = ::read(m_toParent[0], &what, 1);
        if (got == 1)
            return what;
        if (got == 0)
            return 0;
    }
}

int ChildProcess::wait() {
    int status = 0;
    ::waitpid(pid_t(m_pid), &status, 0);
    m_reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::kill() {
    ::kill(pid_t(m_pid), SIGKILL);
    wait();
}
#endif

}  // namespace zephlin::test
