/*
 * Tests Windows-style critical sections, threads and events, along with the text helpers beside
 * them. The lock calls return 1 for success and 0 for refusal, whereas _pthreadwait returns 0 when
 * there is nothing left to wait for and -1 on error, so the two must not be checked alike. Data
 * handed to a thread often lives on the test's stack, so each such test waits for its threads
 * before it returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "shared/wincompati/wincompati.h"
#include "support/FakeClock.h"

namespace {

// --- critical sections --------------------------------------------------------------

TEST(CCriticalSection, RecursiveLockIsOwnedUntilTheLastUnlock) {
    CCriticalSection cs;
    EXPECT_FALSE(cs.IsLockedByCurrentThread());
    EXPECT_EQ(cs.lock("a"), 1);
    EXPECT_EQ(cs.lock("b"), 1);
    EXPECT_EQ(cs.getLockCount(), 2);
    EXPECT_EQ(cs.unlock("b"), 1);
    // Two locks need two unlocks: the count is 1 here and the thread is still the owner.
    EXPECT_TRUE(cs.IsLockedByCurrentThread());
    EXPECT_EQ(cs.unlock("a"), 1);
    EXPECT_FALSE(cs.IsLockedByCurrentThread());
    // Unlocking what this thread does not hold is refused.
    EXPECT_EQ(cs.unlock("c"), 0);
    EXPECT_EQ(cs.trylock("d"), 1);
    EXPECT_TRUE(cs.IsLockedByCurrentThread());
    EXPECT_EQ(cs.LeaveCriticalSection("d"), 1);
}

TEST(CCriticalSection, OwnerIsNotSeenFromAnotherThread) {
    CCriticalSection cs;
    cs.lock();
    // Starting from true means that the false below must have been written by the other thread.
    bool otherSees = true;
    std::thread([&] { otherSees = cs.IsLockedByCurrentThread(); }).join();
    EXPECT_FALSE(otherSees);
    cs.unlock();
}

TEST(CCriticalSection, DeleteOnceThenLocksAreRefused) {
    CCriticalSection cs;
    cs.DeleteCriticalSection();
    // A second deletion must do no harm, and the locks after it return 0 at once instead of
    // blocking.
    cs.DeleteCriticalSection();
    EXPECT_EQ(cs.lock(), 0);
    EXPECT_EQ(cs.trylock(), 0);
}

// The counter is a plain long, so only the lock keeps two threads from losing increments.
unsigned countUnderLock(void* arg) {
    auto* shared = static_cast<std::pair<CCriticalSection*, long>*>(arg);
    for (int i = 0; i < 20000; ++i) {
        shared->first->lock("count");
        ++shared->second;
        shared->first->unlock("count");
    }
    return 0;
}

TEST(CCriticalSection, ExcludesOtherThreads) {
    CCriticalSection cs;
    std::pair<CCriticalSection*, long> shared{&cs, 0};
    unsigned a = 0, b = 0;
    // On success the call returns the address it was given for the id, not a handle.
    ASSERT_EQ(_beginthreadex(nullptr, 0, countUnderLock, &shared, 0, &a), &a);
    // The second argument is the stack size, so this covers an explicit size next to the default
    // chosen by 0.
    ASSERT_EQ(_beginthreadex(nullptr, 256 * 1024, countUnderLock, &shared, 0, &b), &b);
    EXPECT_NE(a, b);
    EXPECT_EQ(_pthreadwait(a), 0);
    EXPECT_EQ(_pthreadwait(b), 0);
    // Two threads of 20000 rounds each; a single lost update would leave less than 40000.
    EXPECT_EQ(shared.second, 40000);
}

TEST(RawCriticalSection, NullAndFailureResults) {
    EXPECT_EQ(EnterCriticalSection(nullptr), 0);
    EXPECT_EQ(LeaveCriticalSection(nullptr), 0);
    EXPECT_EQ(TryEnterCriticalSection(nullptr, nullptr, "x"), 0);

    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    // With this type, unlocking a mutex that is not held returns an error. On a default mutex it
    // would be undefined and could not be tested.
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK);
    pthread_mutex_t m;
    ASSERT_EQ(InitializeCriticalSection(&m, &attr), 1);
    timespec deadline;
    get_abstime(&deadline);
    EXPECT_EQ(TryEnterCriticalSection(&m, &deadline, "x"), 1);
    EXPECT_EQ(LeaveCriticalSection(&m), 1);
    // Unlocking an unlocked error-checking mutex fails, except while terminating.
    EXPECT_EQ(LeaveCriticalSection(&m), 0);
    g_bTerminate = true;
    EXPECT_EQ(LeaveCriticalSection(&m), 1);
    // The flag is global and would hide failed unlocks in later tests if it stayed set.
    g_bTerminate = false;
    // The refused unlocks must not have damaged the mutex, so it is locked and released once more.
    EXPECT_EQ(EnterCriticalSection(&m), 1);
    EXPECT_EQ(LeaveCriticalSection(&m), 1);
    EXPECT_EQ(DeleteCriticalSection(&m), 1);
    pthread_mutexattr_destroy(&attr);
}

TEST(RawCriticalSection, DeadlineIsTenMinutesAhead) {
    timespec now, deadline;
    clock_gettime(CLOCK_REALTIME, &now);
    get_abstime(&deadline);
    // One second of slack on either side of 600 covers a second boundary passing between the two
    // clock readings.
    EXPECT_GE(deadline.tv_sec - now.tv_sec, 599);
    EXPECT_LE(deadline.tv_sec - now.tv_sec, 601);
}

// --- threads ------------------------------------------------------------------------

std::atomic<int> gStage{0};

// Leaves the thread from the middle of its function. The stage tells how far it got: 1 before the
// call, 2 if the call had returned.
unsigned endsEarly(void*) {
    gStage = 1;
    _endthreadex();
    gStage = 2;  // never reached
    return 0;
}

TEST(Threads, EndthreadexEndsTheThreadAndWaitReturns) {
    gStage = 0;
    unsigned id = 0;
    ASSERT_NE(_beginthreadex(nullptr, 0, endsEarly, nullptr, 0, &id), nullptr);
    EXPECT_EQ(_pthreadwait(id), 0);
    EXPECT_EQ(gStage.load(), 1);
    // Once ended the thread no longer exists.
    EXPECT_EQ(_pthreadwait(id), 0);
}

TEST(Threads, EdgeCases) {
    unsigned id = 0;
    EXPECT_EQ(_beginthreadex(nullptr, 0, nullptr, nullptr, 0, &id), nullptr);
    // An unknown id gives 0, just like a thread that has ended, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(_pthreadwait(987654321u), 0);
    // Not a thread of _beginthreadex: the call returns instead of ending it.
    _endthreadex();
    EXPECT_NE(_gettid(), 0u);
    unsigned other = 0;
    std::thread([&] { other = _gettid(); }).join();
    EXPECT_NE(other, _gettid());
}

struct SelfWait {
    // Zero means that the id has not been published yet; the thread spins until it changes.
    std::atomic<unsigned> id{0};
    // The start value is neither 0 nor -1, so it cannot be taken for a result of the wait.
    std::atomic<int> result{99};
};

// Waits on its own id, which it can only learn from the creator, since it may be running before
// _beginthreadex has returned there.
unsigned waitsForItself(void* arg) {
    auto* shared = static_cast<SelfWait*>(arg);
    while (shared->id.load() == 0) std::this_thread::yield();
    // The wait must be refused with -1; a real one would never end, because the thread cannot
    // finish while it waits for itself.
    shared->result = _pthreadwait(shared->id.load());
    return 0;
}

TEST(Threads, WaitingForItselfIsAnError) {
    SelfWait shared;
    unsigned id = 0;
    ASSERT_NE(_beginthreadex(nullptr, 0, waitsForItself, &shared, 0, &id), nullptr);
    shared.id = id;
    EXPECT_EQ(_pthreadwait(id), 0);
    EXPECT_EQ(shared.result.load(), -1);
}

// --- events -------------------------------------------------------------------------

TEST(CEvent, ManualResetStates) {
    CEvent e("name");
    // The count is 1 while the event is not set and 0 once it is.
    EXPECT_EQ(e.GetLockCount(), 1);
    e.SetEvent();
    EXPECT_EQ(e.GetLockCount(), 0);
    EXPECT_EQ(e.WaitForSingleObject(0), CEvent::kWaitObject0);
    EXPECT_EQ(e.WaitForSingleObject(50), CEvent::kWaitObject0);  // stays set
    e.ResetEvent();
    EXPECT_EQ(e.GetLockCount(), 1);
    EXPECT_EQ(e.WaitForSingleObject(0), CEvent::kWaitTimeout);
    e.CloseHandle();
    // A closed event reads 0 as a set one does, so the count alone does not show that it is
    // signalled. CreateEvent() brings it back unset.
    EXPECT_EQ(e.GetLockCount(), 0);
    EXPECT_EQ(e.CreateEvent(), 1);
    EXPECT_EQ(e.GetLockCount(), 1);
    EXPECT_EQ(e.OpenEvent(), 0);
}

TEST(CEvent, WaitEndsWhenAnotherThreadSetsIt) {
    CEvent e;
    // The order of the two threads does not matter: an event set before the wait begins stays set,
    // so the wait succeeds either way.
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        e.SetEvent();
    });
    EXPECT_EQ(e.WaitForSingleObject(2000), CEvent::kWaitObject0);
    setter.join();
}

TEST(CEvent, WaitTimesOutWhenNobodySetsIt) {
    CEvent e;
    EXPECT_EQ(e.WaitForSingleObject(30), CEvent::kWaitTimeout);
    // A second wait on the same event shows that a timeout leaves it unset and usable.
    EXPECT_EQ(e.WaitForSingleObject(120), CEvent::kWaitTimeout);
}

// --- text ---------------------------------------------------------------------------

TEST(CompatText, StrformKeepsAtMost511Characters) {
    EXPECT_EQ(_strform("%d-%s", 7, "x"), "7-x");
    EXPECT_EQ(_strform("%s", std::string(600, 'a').c_str()).size(), 511u);
}

TEST(CompatText, StrncatfAppendsWithinBothLimits) {
    std::string s = "ab";
    // The result is the number of characters appended, 5, and not the new length, 7.
    EXPECT_EQ(_strncatf(s, 100, "%d", 12345), 5);
    EXPECT_EQ(s, "ab12345");
    // The limit applies to the added text and not to the whole string, so "xy" still goes onto the
    // 7 characters already there.
    EXPECT_EQ(_strncatf(s, 2, "%s", "xyz"), 2);
    EXPECT_EQ(s, "ab12345xy");
    std::string big;
    // Here the caller's limit of 5000 is not what stops it: one call appends 1023 characters at
    // most.
    EXPECT_EQ(_strncatf(big, 5000, "%s", std::string(2000, 'b').c_str()), 1023);
    EXPECT_EQ(big.size(), 1023u);
}

// Sets the local time zone to UTC for a test, so that the expected local times are the same on any
// machine, and puts the old setting back afterwards.
class LocalTimeUtc : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The value is copied because setenv() below may overwrite the storage that getenv()
        // points to.
        savedTz_ = tz ? tz : "";
        // Kept apart from the value, since a TZ that is set but empty must not be restored as
        // unset.
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed variable; TearDown needs the same call after
        // restoring it.
        tzset();
    }
    void TearDown() override {
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(LocalTimeUtc, MctimestrPrintsLocalTimeWithMicroseconds) {
    timeval tv{};
    tv.tv_sec = 1767225600 + 3 * 3600 + 4 * 60 + 5;  // 2026-01-01 03:04:05 UTC
    tv.tv_usec = 123;
    EXPECT_EQ(_mctimestr(&tv), "2026/01/01 03:04:05.000123");
    // A null time means now, which the fake clock gives in milliseconds: 250 of them print as
    // .250000.
    testkit::FakeClock clock(1767225600000LL + 250);
    EXPECT_EQ(_mctimestr(nullptr), "2026/01/01 00:00:00.250000");
}

TEST(CompatText, DumpfLayout) {
    const char header[] = "  offset    : 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 0123456789abcdef]\n";
    // 18 bytes make one full row of 16 and a short row of 2, whose hex part is padded so that the
    // text column stays aligned.
    unsigned char bytes[18];
    for (int i = 0; i < 18; ++i) bytes[i] = static_cast<unsigned char>('A' + i);
    // A space and the byte 127 both become dots in the text column, while the hex column keeps 20
    // and 7f.
    bytes[1] = ' ';
    bytes[2] = 127;
    std::string expected = std::string("--- blk 7(18):\n") + header +
                           "  0x00000000: 41 20 7f 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 A..DEFGHIJKLMNOP]\n"
                           "  0x00000010: 51 52                                           QR]\n";
    EXPECT_EQ(_dumpf(bytes, sizeof bytes, "blk %d", 7), expected);
    // Without a title and without bytes only the column header is left.
    EXPECT_EQ(_dumpf(bytes, 0, nullptr), header);
}

}  // namespace
