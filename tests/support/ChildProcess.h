#pragma once
// A program of the project (a development server) run as a child process
// whose standard output the test reads line by line. Killed when the object
// goes, if it has not left by then.

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace testkit {

class ChildProcess {
public:
    explicit ChildProcess(std::string program) : program_(std::move(program)) {}
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool start(const std::vector<std::string>& args);
    // The next line the program writes; empty when it ends first or nothing
    // comes within the wait (a safety net only: the line comes at once).
    std::string readLine(int waitMs = 30000);
    // Lines until one begins with `prefix`, which is returned; empty when
    // none comes.
    std::string readLineStartingWith(const std::string& prefix, int waitMs = 30000);
    // Waits for the program to leave; its exit code, or -1 when it did not
    // leave (it is then killed).
    int waitExit(int waitMs = 30000);
    // Whether the program still runs; one that has left is reaped.
    bool running();
    // Asks the program to stop (SIGTERM) and waits; its exit code or -1.
    int terminate(int waitMs = 30000);
    void stop();

private:
    // False at the end of the output or when nothing comes within the wait.
    bool nextLine(std::string& line, int waitMs);

    std::string program_;
    pid_t pid_ = -1;
    int outFd_ = -1;
};

}  // namespace testkit
