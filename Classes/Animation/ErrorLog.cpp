/*
 * Keeps a bounded list of messages in one object made on first use: a push is dropped silently
 * while logging is off or the list is full, so the earliest messages survive.
 */
#include "Animation/ErrorLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/ResetRegistry.h"

namespace AEAnm {

namespace {
ErrorLog* gErrorLog = nullptr;

// Drops a UTF-8 sequence that the format buffer cut in the middle.
void trimBrokenTail(std::string& text) {
    // Walks back over the continuation bytes to the lead byte and compares the number it announces
    // with the number present. A three-byte character cut after two bytes has one continuation of
    // two, so both bytes go; a complete character stays.
    std::size_t n = text.size();
    std::size_t start = n;
    int continuation = 0;
    while (start > 0 && continuation < 4 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuation;
    }
    if (start == 0) return;
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    int need = 0;
    if ((lead & 0xE0) == 0xC0) need = 1;
    else if ((lead & 0xF0) == 0xE0) need = 2;
    else if ((lead & 0xF8) == 0xF0) need = 3;
    else return;
    if (continuation < need) text.resize(start - 1);
}
}  // namespace

ErrorLog* ErrorLog::sharedErrorLog() {
    if (!gErrorLog) {
        gErrorLog = new ErrorLog();
        // The pointer is cleared with the object, so the next call builds a new, disabled log.
        engine::registerStateReset("AEAnm::ErrorLog", [] {
            delete gErrorLog;
            gErrorLog = nullptr;
        });
    }
    return gErrorLog;
}

void ErrorLog::pushLog(const std::string& text) {
    if (!enabled_ || getLogCount() >= kMaxLogCount) return;
    logs_.push_back(text);
}

void ErrorLog::pushLogf(const char* format, ...) {
    if (!format || !enabled_ || getLogCount() >= kMaxLogCount) return;
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written < 0) return;
    std::string text(buffer);
    // vsnprintf returns the uncut length, so 512 or more means only 511 bytes were kept.
    if (written >= kFormatBufferSize) trimBrokenTail(text);
    pushLog(text);
}

std::string ErrorLog::getLog(int index) const {
    if (index < 0 || index >= getLogCount()) return {};
    return logs_[static_cast<std::size_t>(index)];
}

}  // namespace AEAnm
