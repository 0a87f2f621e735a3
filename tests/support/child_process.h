#pragma once

#include <functional>

namespace zephlin::test {

// The id of a process that has ended (and that no running process has), for files and folders
// that a run which is gone left behind.
long long endedProcessId();

#ifndef _WIN32
// A real second process: a fork of the test that runs body and ends with its return value.
// Body can tell the test it has reached a point (tell); the test waits for that (waitUntilTold),
// then may let it end, or kill it as a crash or the user would. The destructor kills a child
// still running and reaps it.
class ChildProcess {
  public:
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    long long pid() const { return m_pid; }
    // In the child: one byte to the test.
    void tell(char what = '1');
    // In the child: waits until the test lets it go on (let), or until the test ends.
    void waitUntilLet();
    // The descriptor that tell writes to, for a program the child turns into.
    int tellDescriptor() const { return m_toParent[1]; }
    // In the test: the next byte the child told, or 0 when it ended without telling.
    char waitUntilTold();
    // In the test: lets the child go on from waitUntilLet.
    void let();
    // In the test: waits for the child to end; its exit code, or -1 when a signal ended it.
    int wait();
    // In the test: SIGKILL, then waits for it to be gone.
    void kill();

  private:
    long long m_pid = -1;
    int m_toParent[2] = {-1, -1};
    int m_toChild[2] = {-1, -1};
    bool m_reaped = false;
};
#endif

}  // namespace zephlin::test
