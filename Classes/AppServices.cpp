/*
 * Provides a holder object with an explicit lifetime, a signal report, formatted logging and a
 * time stamp. The pieces are independent except that the signal report takes its time from the
 * stamp function. Formatting problems in the logger go to standard error instead of the engine's
 * log.
 */
#include "AppServices.h"

#include <sys/time.h>

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "engine/base/Log.h"
#include "shared/wincompati/wincompati.h"

AppConfig* AppConfig::ms_pAppConfig = nullptr;

void AppConfig::construct() {
    if (ms_pAppConfig) return;
    // A failed allocation leaves the pointer null instead of throwing, and a later call tries
    // again.
    ms_pAppConfig = new (std::nothrow) AppConfig();
}

void AppConfig::destruct() {
    delete ms_pAppConfig;
    // Resetting the pointer lets the holder be constructed again and makes a second destruct
    // harmless, as deleting null does nothing.
    ms_pAppConfig = nullptr;
}

void signal_trap(int signalNumber) {
    g_bTerminate = true;
    if (signalNumber == 27) return;
    if (signalNumber != 0 && signalNumber != 2 && signalNumber != 15) {
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
    }
    // The range check keeps numbers without a signal away from strsignal; 0, for example, is
    // reported as "unknown".
    const char* description = signalNumber > 0 && signalNumber < NSIG ? strsignal(signalNumber) : "unknown";
    std::fprintf(stderr, "\n%s ))) duza Stop Sequence.(catch the signal: %s(%d))\n", getTimeDayMillStr().c_str(),
                 description ? description : "unknown", signalNumber);
    std::fflush(stdout);
}

void allocateSignal() {}

void chkByteOrder() {}

// Formats into 2048 bytes first and grows the buffer only when the reported length needs it. A
// text of 2047 characters fits with its terminator; one of 3000 makes the buffer 3001 bytes and is
// formatted a second time.
void cstr(const char* format, ...) {
    constexpr std::size_t kFirstCapacity = 2048;
    std::vector<char> buffer;
    try {
        buffer.resize(kFirstCapacity);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "___ %s, %.128s\n", "no memory", format ? format : "");
        return;
    }
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (written < 0) {
        std::fprintf(stderr, "head256: %.256s\n", buffer.data());
        std::fprintf(stderr, "___ 1st vsnprintf() failure!!! iret: %d, size: %zu, capacity: %zu\n", written,
                     buffer.size(), buffer.capacity());
        return;
    }
    if (static_cast<std::size_t>(written) >= buffer.size()) {
        try {
            buffer.resize(static_cast<std::size_t>(written) + 1);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "head256: %.256s\n", buffer.data());
            std::fprintf(stderr, "___ %s. iret: %d, size: %zu, capacity: %zu\n", "no memory", written, buffer.size(),
                         buffer.capacity());
            return;
        }
        // The first vsnprintf has used up the argument list, so it must be started anew for the
        // second pass.
        va_start(args, format);
        int second = std::vsnprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (second < 0 || static_cast<std::size_t>(second) >= buffer.size()) {
            std::fprintf(stderr, "head256: %.256s\n", buffer.data());
            std::fprintf(stderr, "___ 2nd vsnprintf() failure!!! iret: %d, size: %zu, capacity: %zu\n", second,
                         buffer.size(), buffer.capacity());
        }
    }
    // The finished text is passed as an argument, not as the format, so percent signs in it are
    // not interpreted again.
    engine::log("%s", buffer.data());
}

std::string getTimeDayMillStr() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    char text[64];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // Appends right after the strftime text, with the space left as the limit. Zero padding keeps
    // the fraction correct: 42 microseconds become ".000042".
    std::snprintf(text + n, sizeof text - n, ".%06d", static_cast<int>(now.tv_usec));
    return text;
}
