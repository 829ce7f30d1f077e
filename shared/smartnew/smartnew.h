#pragma once
// The memory-leak report: a process-wide table of tracked allocations and the
// text report over it. No allocation hook fills the table; code that wants a
// block tracked enters it with AddMemoryLeakRecord__ and removes it when the
// block is freed. A flag word chooses what the report holds.

#include <cstddef>
#include <cstdint>
#include <string>

// Flag word bits (the initial word is 3: extraction and table listing).
constexpr unsigned long long kMemoryLeakExtraction = 1ULL;  // the table takes new records
constexpr unsigned long long kMemoryLeakListTable = 2ULL;   // the report lists the records
constexpr unsigned long long kMemoryLeakReport = 4ULL;      // the report is made even unlisted
constexpr unsigned long long kMemoryLeakDumpBlocks = 8ULL;  // each listed block is dumped in hex

void InitializeMemoryLeakDetector__(unsigned long long flags);
unsigned long long GetMemoryLeakDetectorFlags__();
bool IsExtraction__();
void LockMemoryLeakDetector__();
void UnlockMemoryLeakDetector__();

// Enters a live block (ignored while extraction is off, or for null); the
// same address again replaces its record. Block dumps read the block, so a
// record must be removed before its block is freed.
void AddMemoryLeakRecord__(const void* address, std::size_t size, bool isArray, const char* file, int line,
                           const char* function);
bool RemoveMemoryLeakRecord__(const void* address);
std::size_t CountMemoryLeakRecords__();

// The report text; the listing stops after maxRows rows.
std::string CollectMemoryLeakReport__(std::size_t maxRows);
// Prints the report to the engine's log.
void MemoryLeakReport__(std::size_t maxRows);
// Empties the table.
void TerminateMemoryLeakDetector__();
