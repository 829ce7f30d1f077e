/*
 * Keeps one process-wide map of tracked blocks, keyed by address, and turns it into a text report.
 * Entries come and go through the add and remove calls; the collector formats them, and the log
 * variant cuts that text into lines. The map is touched under the table's recursive section, while
 * the flag word is atomic and is also read without it. Collecting swaps the flags to 0 and puts
 * them back at the end, so every path through it must reach the restore and the unlock.
 */
#include "shared/smartnew/smartnew.h"

#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "shared/wincompati/wincompati.h"

namespace {

constexpr unsigned long long kInitialFlags = kMemoryLeakExtraction | kMemoryLeakListTable;
constexpr std::size_t kRowsPerPage = 25;

// The strings are copies, so the caller's file and function text need not outlive the add call.
// The address is a plain pointer and owns nothing.
struct Record {
    const void* address = nullptr;
    std::size_t size = 0;
    bool isArray = false;
    std::string file;
    int line = 0;
    std::string function;
    timeval when{};
};

// The map is ordered by address, so the report lists blocks by address and not by age.
struct LeakTable {
    CCriticalSection section;
    std::map<const void*, Record> records;
    std::atomic<unsigned long long> flags{kInitialFlags};
};

LeakTable& table() {
    // The static's initializer runs once even when several threads call, so the reset is
    // registered once. A reset restores the initial flags as well as emptying the records;
    // TerminateMemoryLeakDetector__ leaves the flags alone.
    static LeakTable* t = [] {
        auto* created = new LeakTable;  // kept for the life of the process
        engine::registerStateReset("smartnew.leakTable", [created] {
            created->section.lock("reset");
            created->records.clear();
            created->flags.store(kInitialFlags);
            created->section.unlock("reset");
        });
        return created;
    }();
    return *t;
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // The first vsnprintf uses up args, so the second pass needs its own copy. For a 5-character
    // result n is 5, the string grows to 6 to hold the terminating null, and is then trimmed to 5.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(&out[0], out.size(), fmt, copy);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(copy);
    return out;
}

timeval nowTimeval() {
    int64_t ms = engine::Clock::wallMillis();
    timeval tv{};
    // For example, 1234567 ms becomes 1234 s and 567000 microseconds.
    tv.tv_sec = static_cast<time_t>(ms / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    return tv;
}

std::string columnHeader() {
    return format("| %-14s | %-15s | %-37s | %-14s | %-26s |\n", "Address", "size(hex)", "filename:linenumber",
                  "function", "when");
}

std::string bannerLine() { return std::string(80, '!') + "\n"; }

std::string pidLine() {
    return format("!!!!!!!!!!!!!!!!!!!!!! ALLOCATE INFORMATION (pid: %d) !!!!!!!!!!!!!!!!!\n",
                  static_cast<int>(::getpid()));
}

}  // namespace

void InitializeMemoryLeakDetector__(unsigned long long flags) { table().flags.store(flags); }

unsigned long long GetMemoryLeakDetectorFlags__() { return table().flags.load(); }

bool IsExtraction__() { return (table().flags.load() & kMemoryLeakExtraction) != 0; }

// The section is recursive: the holding thread can still add, remove and count while others wait.
// The unlock must come from the same thread, because the section refuses any other.
void LockMemoryLeakDetector__() { table().section.lock("LockMemoryLeakDetector__"); }

void UnlockMemoryLeakDetector__() { table().section.unlock("UnlockMemoryLeakDetector__"); }

void AddMemoryLeakRecord__(const void* address, std::size_t size, bool isArray, const char* file, int line,
                           const char* function) {
    if (address == nullptr || !IsExtraction__()) return;
    Record r;
    r.address = address;
    r.size = size;
    r.isArray = isArray;
    r.file = file ? file : "";
    r.line = line;
    r.function = function ? function : "";
    r.when = nowTimeval();
    LeakTable& t = table();
    t.section.lock("AddMemoryLeakRecord__");
    t.records[address] = std::move(r);
    t.section.unlock("AddMemoryLeakRecord__");
}

// Ignores the flags, so a block entered before extraction was switched off can still be taken out.
// False means the address was not in the table.
bool RemoveMemoryLeakRecord__(const void* address) {
    LeakTable& t = table();
    t.section.lock("RemoveMemoryLeakRecord__");
    bool removed = t.records.erase(address) > 0;
    t.section.unlock("RemoveMemoryLeakRecord__");
    return removed;
}

std::size_t CountMemoryLeakRecords__() {
    LeakTable& t = table();
    t.section.lock("CountMemoryLeakRecords__");
    std::size_t n = t.records.size();
    t.section.unlock("CountMemoryLeakRecords__");
    return n;
}

std::string CollectMemoryLeakReport__(std::size_t maxRows) {
    LeakTable& t = table();
    // Held until the text is complete: dumps read the tracked blocks, and a thread that removes
    // its record before freeing the block waits here until that reading is over.
    t.section.lock("CollectMemoryLeakReport__");
    // Nothing is tracked while the report itself allocates.
    const unsigned long long flags = t.flags.exchange(0);

    std::string out;
    if ((flags & (kMemoryLeakListTable | kMemoryLeakReport)) == 0) {
        out = "ALLOCATE INFORMATION EMPTY!\n";
    } else {
        const auto count = static_cast<unsigned>(t.records.size());
        out += bannerLine();
        out += pidLine();
        out += format("!!!! Allocate place of %6u !!!! collect time %s\n", count, _mctimestr(nullptr).c_str());

        std::size_t total = 0;
        if (flags & kMemoryLeakListTable) {
            out += columnHeader();
            std::size_t rows = 0;
            for (const auto& entry : t.records) {
                // With 30 records and maxRows 25, row 25 closes a page and the next pass prints
                // "remain" with 5 / 30. With maxRows 0 and a filled table, that line comes at once
                // and no record is listed.
                if (rows == maxRows) {
                    out += format("+- ... remain: %7u / %7u ......\n", static_cast<unsigned>(count - rows), count);
                    break;
                }
                const Record& r = entry.second;
                const std::string address = format("0x%012" PRIxPTR, reinterpret_cast<uintptr_t>(r.address));
                out += format("| %14s | %4u(0x%04X)(%s) | %-32s:%4d | %-14s | %s |\n", address.c_str(),
                              static_cast<unsigned>(r.size), static_cast<unsigned>(r.size), r.isArray ? "a" : "p",
                              r.file.c_str(), r.line, r.function.c_str(), _mctimestr(&r.when).c_str());
                if (flags & kMemoryLeakDumpBlocks) out += _dumpf(r.address, r.size, nullptr);
                // Sums the listed rows only: records past maxRows are left out, and without the
                // listing flag the total stays 0 whatever the count says.
                total += r.size;
                ++rows;
                if (rows % kRowsPerPage == 0) {
                    out += format("+ numof %5u +%s\n", static_cast<unsigned>(rows), std::string(60, '-').c_str());
                    out += columnHeader();
                }
            }
        }
        out += format("!!!! accumulated size of: 0x%08X(%u)\n", static_cast<unsigned>(total),
                      static_cast<unsigned>(total));
        if (count > 0) {
            out += format("!!!! Allocate place of %6u !! DONE !!!! collect time %s\n", count,
                          _mctimestr(nullptr).c_str());
            out += pidLine();
            out += bannerLine();
        }
    }

    t.flags.store(flags);
    t.section.unlock("CollectMemoryLeakReport__");
    return out;
}

void MemoryLeakReport__(std::size_t maxRows) {
    const std::string report = CollectMemoryLeakReport__(maxRows);
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        // The line is passed as an argument and not as the format, so a percent sign in a file
        // name prints unchanged. The precision stops the output before the newline.
        engine::log("%.*s", static_cast<int>(end - start), report.c_str() + start);
        start = end + 1;
    }
}

void TerminateMemoryLeakDetector__() {
    engine::log("+++ pre calling");
    LeakTable& t = table();
    t.section.lock("TerminateMemoryLeakDetector__");
    t.records.clear();
    t.section.unlock("TerminateMemoryLeakDetector__");
    engine::log("+++ call done");
}
