#pragma once
// Windows-style threading calls (critical sections, manual-reset events,
// thread start and end) over POSIX threads, and the text and dump helpers
// that the shared code prints with. Nothing in the game calls them; code
// shared with other titles does.

#include <pthread.h>
#include <sys/time.h>
#include <time.h>

#include <atomic>
#include <cstddef>
#include <string>

// Set while the process is shutting down: lock failures are then ignored.
extern std::atomic<bool> g_bTerminate;

// --- critical sections over a raw mutex ------------------------------------
// Each returns 1 on success, 0 for a null mutex or a failure (1 while
// terminating).
int InitializeCriticalSection(pthread_mutex_t* mutex, pthread_mutexattr_t* attributes);
int DeleteCriticalSection(pthread_mutex_t* mutex);
int EnterCriticalSection(pthread_mutex_t* mutex);
int LeaveCriticalSection(pthread_mutex_t* mutex);
// Waits for the lock until the deadline (an absolute CLOCK_REALTIME time);
// without a deadline it waits as long as it takes.
int TryEnterCriticalSection(pthread_mutex_t* mutex, const timespec* deadline, const char* where);

// --- threads -----------------------------------------------------------------
using ThreadStartRoutine = unsigned (*)(void*);

// Starts a detached thread running start(arg) (stack size when not 0). The
// new thread's id goes to *threadId and the pointer is returned; null when
// start is null or the thread cannot be made.
unsigned* _beginthreadex(void* security, unsigned stackSize, ThreadStartRoutine start, void* arg,
                         unsigned flags, unsigned* threadId);
// Ends the calling thread when _beginthreadex started it; other threads
// return at once.
void _endthreadex();
// Waits until the thread that _beginthreadex gave this id has ended: 0 when
// it ended or no such thread is running, -1 when a thread waits for itself.
int _pthreadwait(unsigned threadId);
// The kernel's id of the calling thread.
unsigned _gettid();
// Now + 600 s, as the deadline of a lock attempt.
void get_abstime(timespec* out);

// --- CCriticalSection ----------------------------------------------------------
// A recursive mutex that knows its owner and lock count.
class CCriticalSection {
public:
    CCriticalSection();
    ~CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    int lock(const char* where = nullptr);
    int unlock(const char* where = nullptr);
    int trylock(const char* where = nullptr);
    int EnterCriticalSection(const char* where = nullptr) { return lock(where); }
    int LeaveCriticalSection(const char* where = nullptr) { return unlock(where); }
    int TryEnterCriticalSection(const char* where = nullptr) { return trylock(where); }
    bool IsLockedByCurrentThread() const;
    // Destroys the mutex once; later calls do nothing.
    void DeleteCriticalSection();
    int getLockCount() const { return lockCount_.load(); }

private:
    void noteLocked();

    bool deleted_ = false;
    pthread_mutex_t mutex_;
    std::atomic<pthread_t> owner_{0};
    std::atomic<int> lockCount_{0};
    pthread_mutexattr_t attributes_;
    timespec deadline_{};
};

class _CCriticalSection : public CCriticalSection {
public:
    _CCriticalSection() = default;
    virtual ~_CCriticalSection() = default;
};

// --- CEvent ----------------------------------------------------------------------
// A manual-reset event: once set it stays signalled until reset.
class CEvent {
public:
    static constexpr int kWaitObject0 = 0;
    static constexpr int kWaitTimeout = 258;

    CEvent();
    explicit CEvent(const char* name);

    int CreateEvent(void* security = nullptr, int manualReset = 1, int initialState = 0,
                    const char* name = nullptr);
    // Always 0: named events are not supported.
    int OpenEvent(unsigned access = 0, int inherit = 0, const char* name = nullptr);
    void SetEvent(const char* where = nullptr);
    void ResetEvent(const char* where = nullptr);
    void CloseHandle();
    // 1 not signalled, 0 signalled.
    int GetLockCount(const char* where = nullptr);
    // kWaitObject0 as soon as the event is signalled, kWaitTimeout once ms
    // milliseconds have passed without it. Checks again every ms
    // milliseconds up to 100, else every 10 ms.
    int WaitForSingleObject(unsigned short ms, const char* where = nullptr);

private:
    void setState(int state);

    int resetState_ = 1;
    CCriticalSection guard_;
    [[maybe_unused]] int unused_ = 0;  // keeps the field layout of the original event
};

// --- text --------------------------------------------------------------------------
// printf into a string of at most 511 characters.
std::string _strform(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends at most min(maxLen, 1023) formatted characters; returns how many.
int _strncatf(std::string& out, unsigned maxLen, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Local time as "YYYY/MM/DD hh:mm:ss.uuuuuu"; now when tv is null.
std::string _mctimestr(const timeval* tv);
// A hexadecimal dump: an optional title line, the column header, then 16
// bytes a row with their printable characters.
std::string _dumpf(const void* data, std::size_t len, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
