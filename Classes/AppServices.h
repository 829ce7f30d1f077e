#pragma once
// Small process-wide services beside the application's callbacks: the
// (empty) configuration holder, the signal trap, a format-and-log function
// and a time-stamp text.

#include <string>

class AppConfig {
public:
    // Null while absent.
    static AppConfig* ms_pAppConfig;

    // Creates the holder once; a second call does nothing.
    static void construct();
    static void destruct();

    int getUserCostMax() const { return 0; }
    int getCpuCostMax() const { return 0; }
    void setUserCostMax(int) {}
    void setCpuCostMax(int) {}
};

// Sets the terminate request and reports the signal on standard error;
// 27 returns at once; signals other than 0, 2 and 15 are raised again with
// the default handler. Nothing installs it.
void signal_trap(int signalNumber);
void allocateSignal();
void chkByteOrder();

// printf-style text to the engine's log.
void cstr(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The local time as "%Y-%m-%d %H:%M:%S" and ".%06d" microseconds.
std::string getTimeDayMillStr();
