/*
 * Starts the program with its standard output on a pipe, reads that pipe line by line, and
 * collects the exit status. A pid_ above 0 means a child not yet reaped, and an outFd_ of 0 or
 * more an open pipe. waitExit(), running() and stop() set pid_ back to -1 once the child is
 * reaped, so that no later call signals an id the system may have reused.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace testkit {

bool ChildProcess::start(const std::vector<std::string>& args) {
    int out[2];
    // Close-on-exec: a later child must not hold this one's pipe open.
    if (::pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all = {program_};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of `all`, so `all` must be complete here: growing it later
    // could move them.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        pid_ = -1;
        return false;
    }
    outFd_ = out[0];
    return true;
}

bool ChildProcess::nextLine(std::string& line, int waitMs) {
    line.clear();
    char c = 0;
    while (outFd_ >= 0) {
        // The wait starts anew for each byte, so a line that trickles in may take longer than
        // waitMs in total.
        pollfd p{outFd_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return false;
        // One byte at a time, so nothing past the newline is taken that would need keeping for the
        // next call.
        if (::read(outFd_, &c, 1) != 1) return false;
        if (c == '\n') return true;
        line += c;
    }
    return false;
}

std::string ChildProcess::readLine(int waitMs) {
    std::string line;
    return nextLine(line, waitMs) ? line : std::string();
}

std::string ChildProcess::readLineStartingWith(const std::string& prefix, int waitMs) {
    std::string line;
    while (nextLine(line, waitMs)) {
        if (line.rfind(prefix, 0) == 0) return line;
    }
    return std::string();
}

int ChildProcess::waitExit(int waitMs) {
    if (pid_ <= 0) return -1;
    // Counts the 10 ms sleeps: waitMs 0 checks once, waitMs 25 checks at 0, 10 and 20.
    for (int waited = 0; waited <= waitMs; waited += 10) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stop();
    return -1;
}

bool ChildProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
    pid_ = -1;  // reaped: no zombie stays behind
    return false;
}

int ChildProcess::terminate(int waitMs) {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
    return waitExit(waitMs);
}

void ChildProcess::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (outFd_ >= 0) ::close(outFd_);
    outFd_ = -1;
}

}  // namespace testkit
