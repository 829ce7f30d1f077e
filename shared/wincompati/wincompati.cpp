/*
 * Maps Windows-style locks, threads and events onto pthreads, and formats text, times and hex
 * dumps. A started thread gets a shared record that sits in a table of running threads until the
 * thread ends; waiters find it there by id and sleep on its condition variable. The critical
 * section adds an owner and a count to a recursive mutex, both changed only while that mutex is
 * held. The event is a flag behind such a section, and waiting for it means polling. The terminate
 * flag turns failed lock and unlock results into success.
 */
#include "shared/wincompati/wincompati.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

std::atomic<bool> g_bTerminate{false};

// --- raw critical sections ---------------------------------------------------

int InitializeCriticalSection(pthread_mutex_t* mutex, pthread_mutexattr_t* attributes) {
    static std::atomic<int> printed{0};
    // fetch_add returns the old value, so the first 1000 calls log and later ones are silent. The
    // count is process-wide, and constructing a CCriticalSection or a CEvent adds to it.
    if (printed.fetch_add(1) < 1000) engine::log("___ dont use for !__MSC_VER");
    if (mutex == nullptr) return 0;
    return pthread_mutex_init(mutex, attributes) == 0 ? 1 : 0;
}

int DeleteCriticalSection(pthread_mutex_t* mutex) {
    if (mutex == nullptr) return 0;
    return pthread_mutex_destroy(mutex) == 0 ? 1 : 0;
}

namespace {
// The caller sees success while the process is terminating, so shutdown
// paths do not stall on a lock that can no longer be had.
int lockResult(int rc) { return rc == 0 ? 1 : (g_bTerminate.load() ? 1 : 0); }
}  // namespace

int EnterCriticalSection(pthread_mutex_t* mutex) {
    if (mutex == nullptr) return 0;
    return lockResult(pthread_mutex_lock(mutex));
}

int LeaveCriticalSection(pthread_mutex_t* mutex) {
    if (mutex == nullptr) return 0;
    return lockResult(pthread_mutex_unlock(mutex));
}

int TryEnterCriticalSection(pthread_mutex_t* mutex, const timespec* deadline, const char* where) {
    (void)where;
    if (mutex == nullptr) return 0;
    int rc = deadline ? pthread_mutex_timedlock(mutex, deadline) : pthread_mutex_lock(mutex);
    return lockResult(rc);
}

void get_abstime(timespec* out) {
    if (out == nullptr) return;
    // pthread_mutex_timedlock measures its deadline on CLOCK_REALTIME, so the time has to come
    // from that clock.
    clock_gettime(CLOCK_REALTIME, out);
    out->tv_sec += 600;
}

// --- threads -------------------------------------------------------------------

namespace {

// Shared by the running table, the thread itself and its waiters, so it lives until the last of
// them lets go. Its own mutex guards done; the table's mutex guards the map and the next id.
struct ThreadRecord {
    unsigned id = 0;
    pthread_t thread{};
    pthread_attr_t attributes{};
    ThreadStartRoutine start = nullptr;
    void* arg = nullptr;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

struct ThreadTable {
    std::mutex mutex;
    std::map<unsigned, std::shared_ptr<ThreadRecord>> running;
    unsigned nextId = 1;
};

ThreadTable& threads() {
    static ThreadTable* table = new ThreadTable;  // outlives threads still running at exit
    return *table;
}

thread_local std::shared_ptr<ThreadRecord> tCurrentThread;

void finishCurrentThread() {
    // Moving the pointer out makes a second call do nothing, while the local one keeps the record
    // alive until after the notify.
    std::shared_ptr<ThreadRecord> record = std::move(tCurrentThread);
    if (!record) return;
    pthread_attr_destroy(&record->attributes);
    {
        std::lock_guard<std::mutex> lock(threads().mutex);
        // Erased before done is set: a later waiter finds no entry and returns 0, while an earlier
        // one already holds the record and is woken below.
        threads().running.erase(record->id);
    }
    std::lock_guard<std::mutex> lock(record->mutex);
    record->done = true;
    record->ended.notify_all();
}

void* threadMain(void* p) {
    auto* handed = static_cast<std::shared_ptr<ThreadRecord>*>(p);
    // The heap-held pointer carries a share of the record through the void* argument. From here on
    // this thread owns it and must free it.
    tCurrentThread = std::move(*handed);
    delete handed;
    // Runs on a normal return and while _endthreadex unwinds the thread.
    struct Finish {
        ~Finish() { finishCurrentThread(); }
    } finish;
    tCurrentThread->start(tCurrentThread->arg);
    return nullptr;
}

}  // namespace

unsigned* _beginthreadex(void* security, unsigned stackSize, ThreadStartRoutine start, void* arg,
                         unsigned flags, unsigned* threadId) {
    (void)security;
    (void)flags;
    if (start == nullptr || threadId == nullptr) return nullptr;
    auto record = std::make_shared<ThreadRecord>();
    record->start = start;
    record->arg = arg;
    pthread_attr_t* attr = &record->attributes;
    if (pthread_attr_init(attr) != 0) return nullptr;
    if (pthread_attr_setdetachstate(attr, PTHREAD_CREATE_DETACHED) != 0 ||
        (stackSize != 0 && pthread_attr_setstacksize(attr, stackSize) != 0) ||
        pthread_attr_setschedpolicy(attr, SCHED_OTHER) != 0 ||
        pthread_attr_setscope(attr, PTHREAD_SCOPE_SYSTEM) != 0) {
        pthread_attr_destroy(attr);
        return nullptr;
    }
    ThreadTable& table = threads();
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        // Id 0 is never handed out: after 4294967295 the counter wraps to 0 and is put back to 1.
        // The entry goes in before the thread is created, because a short thread may reach its own
        // erase before pthread_create returns here.
        record->id = table.nextId++;
        if (table.nextId == 0) table.nextId = 1;
        table.running[record->id] = record;
    }
    auto* handed = new std::shared_ptr<ThreadRecord>(record);
    pthread_t thread;
    // On failure no thread will clean up, so the pointer, the attributes and the table entry are
    // released here. On success threadMain and finishCurrentThread do that.
    if (pthread_create(&thread, attr, threadMain, handed) != 0) {
        delete handed;
        pthread_attr_destroy(attr);
        std::lock_guard<std::mutex> lock(table.mutex);
        table.running.erase(record->id);
        return nullptr;
    }
    record->thread = thread;
    *threadId = record->id;
    return threadId;
}

void _endthreadex() {
    if (!tCurrentThread) {
        engine::log("_endthreadex: not a thread of _beginthreadex");
        return;
    }
    pthread_exit(nullptr);
}

int _pthreadwait(unsigned threadId) {
    std::shared_ptr<ThreadRecord> record;
    {
        std::lock_guard<std::mutex> lock(threads().mutex);
        auto it = threads().running.find(threadId);
        if (it == threads().running.end()) return 0;
        // This share keeps the record valid once the table is unlocked. Waiting with the table
        // still locked would block the ending thread at its erase, and done would never be set.
        record = it->second;
    }
    if (tCurrentThread == record) return -1;
    std::unique_lock<std::mutex> lock(record->mutex);
    record->ended.wait(lock, [&] { return record->done; });
    return 0;
}

// This is not an id for _pthreadwait, which knows only the numbers counted out by _beginthreadex.
unsigned _gettid() { return static_cast<unsigned>(::gettid()); }

// --- CCriticalSection -------------------------------------------------------------

CCriticalSection::CCriticalSection() {
    pthread_mutexattr_init(&attributes_);
    // Recursive, so the holding thread can lock again without blocking itself; each successful
    // lock needs its own unlock.
    pthread_mutexattr_settype(&attributes_, PTHREAD_MUTEX_RECURSIVE);
    ::InitializeCriticalSection(&mutex_, &attributes_);
    get_abstime(&deadline_);
}

CCriticalSection::~CCriticalSection() {
    pthread_mutexattr_destroy(&attributes_);
    DeleteCriticalSection();
}

// Call only with the mutex held. A nested lock stores the same owner again and raises the count.
void CCriticalSection::noteLocked() {
    owner_.store(pthread_self());
    lockCount_.fetch_add(1);
}

int CCriticalSection::lock(const char* where) {
    (void)where;
    if (deleted_) return 0;
    // A failure reported as 1 during termination leaves owner and count untouched, so the matching
    // unlock of a thread that holds nothing also returns 1 without touching the mutex.
    if (pthread_mutex_lock(&mutex_) != 0) return g_bTerminate.load() ? 1 : 0;
    noteLocked();
    return 1;
}

int CCriticalSection::unlock(const char* where) {
    (void)where;
    if (deleted_ || !IsLockedByCurrentThread()) return g_bTerminate.load() ? 1 : 0;
    // fetch_sub returns the old count: after two locks the first unlock sees 2 and keeps the
    // owner, the second sees 1 and clears it. This must precede the mutex unlock, or it could wipe
    // out the owner stored by the next thread.
    if (lockCount_.fetch_sub(1) == 1) owner_.store(0);
    return lockResult(pthread_mutex_unlock(&mutex_));
}

// Despite its name this can block, for up to 600 seconds, when another thread holds the section.
int CCriticalSection::trylock(const char* where) {
    (void)where;
    if (deleted_) return 0;
    // A fresh deadline each time: one taken at construction would be long
    // past for a section that lives more than ten minutes.
    get_abstime(&deadline_);
    if (pthread_mutex_timedlock(&mutex_, &deadline_) != 0) return g_bTerminate.load() ? 1 : 0;
    noteLocked();
    return 1;
}

bool CCriticalSection::IsLockedByCurrentThread() const {
    return lockCount_.load() > 0 && pthread_equal(owner_.load(), pthread_self());
}

// The leading :: below picks the raw-mutex function; the bare name would find this member, which
// takes no argument.
void CCriticalSection::DeleteCriticalSection() {
    if (deleted_) return;
    deleted_ = true;
    ::DeleteCriticalSection(&mutex_);
}

// --- CEvent -----------------------------------------------------------------------

CEvent::CEvent() = default;

CEvent::CEvent(const char* name) { (void)name; }

void CEvent::setState(int state) {
    guard_.lock("CEvent");
    resetState_ = state;
    guard_.unlock("CEvent");
}

// The arguments have no effect: the event starts unsignalled even when initialState is 1, and the
// 1 returned is a success value and not a handle.
int CEvent::CreateEvent(void* security, int manualReset, int initialState, const char* name) {
    (void)security;
    (void)manualReset;
    (void)initialState;
    (void)name;
    setState(1);
    return 1;
}

int CEvent::OpenEvent(unsigned access, int inherit, const char* name) {
    (void)access;
    (void)inherit;
    (void)name;
    return 0;
}

void CEvent::SetEvent(const char* where) {
    (void)where;
    setState(0);
}

void CEvent::ResetEvent(const char* where) {
    (void)where;
    setState(1);
}

// Leaves the event signalled, so threads still polling it return kWaitObject0 instead of running
// to their time limit.
void CEvent::CloseHandle() { setState(0); }

int CEvent::GetLockCount(const char* where) {
    guard_.lock(where);
    int state = resetState_;
    guard_.unlock(where);
    return state;
}

int CEvent::WaitForSingleObject(unsigned short ms, const char* where) {
    if (GetLockCount(where) == 0) return kWaitObject0;
    if (ms == 0) return kWaitTimeout;
    // A real wait between threads, so the real steady clock.
    using Clock = std::chrono::steady_clock;
    const auto limit = std::chrono::milliseconds(ms);
    // For ms = 50 the pause is 50, so there is one sleep and one last check; for ms = 250 the
    // state is read about every 10 ms. The guard is not held while sleeping, so SetEvent can get
    // in.
    const auto pause = std::chrono::milliseconds(ms <= 100 ? ms : 10);
    const auto start = Clock::now();
    for (;;) {
        auto elapsed = Clock::now() - start;
        if (elapsed >= limit) return kWaitTimeout;
        auto left = limit - elapsed;
        std::this_thread::sleep_for(left < pause ? left : pause);
        // Checked after each sleep and before the time limit is tested again, so an event set
        // during the last sleep still counts as signalled.
        if (GetLockCount(where) == 0) return kWaitObject0;
    }
}

// --- text ---------------------------------------------------------------------------

std::string _strform(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return std::string();
    return text;
}

int _strncatf(std::string& out, unsigned maxLen, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return 0;
    // Measured from the buffer because n is the untruncated length: 1500 formatted characters give
    // n = 1500 but only 1023 in text. maxLen limits what is added, not the total length of out.
    std::size_t len = std::strlen(text);
    if (len > maxLen) len = maxLen;
    out.append(text, len);
    return static_cast<int>(len);
}

std::string _mctimestr(const timeval* tv) {
    timeval now{};
    if (tv == nullptr) {
        int64_t ms = engine::Clock::wallMillis();
        now.tv_sec = static_cast<time_t>(ms / 1000);
        now.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
        tv = &now;
    }
    time_t seconds = tv->tv_sec;
    tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d.%06d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(tv->tv_usec));
    return text;
}

std::string _dumpf(const void* data, std::size_t len, const char* format, ...) {
    std::string out;
    char cell[320];
    if (format != nullptr) {
        char title[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(title, sizeof title, format, args);
        va_end(args);
        std::snprintf(cell, sizeof cell, "--- %.255s(%d):\n", title, static_cast<int>(len));
        out += cell;
    }
    out += "  offset    : 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 0123456789abcdef]\n";
    // Unsigned bytes keep %02x at two digits; a negative char would be widened and print as
    // ffffffxx.
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Null data or a zero length gives the column header without rows. For len = 18 there are two
    // rows, at offsets 0 and 0x10; the second has 2 hex cells and 14 blank ones, so its text
    // column stays aligned.
    for (std::size_t row = 0; bytes && row < len; row += 16) {
        std::snprintf(cell, sizeof cell, "  0x%08X: ", static_cast<unsigned>(row));
        out += cell;
        for (std::size_t i = 0; i < 16; ++i) {
            if (row + i < len) {
                std::snprintf(cell, sizeof cell, "%02x ", bytes[row + i]);
                out += cell;
            } else {
                out += "   ";
            }
        }
        for (std::size_t i = 0; i < 16 && row + i < len; ++i) {
            unsigned char c = bytes[row + i];
            // The range starts at 33, so a space is shown as a dot too.
            out += (c >= 33 && c <= 126) ? static_cast<char>(c) : '.';
        }
        out += "]\n";
    }
    return out;
}
