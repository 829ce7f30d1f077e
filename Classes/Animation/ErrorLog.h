#pragma once
// The animation player's message log. Disabled at start; while enabled it
// keeps the first 50 messages pushed into it (the character viewer of the
// development tools enables it around a model load, then lists and clears).

#include <string>
#include <vector>

namespace AEAnm {

class ErrorLog {
public:
    static constexpr int kMaxLogCount = 50;
    // Formatted messages are cut to fit this buffer (terminator included).
    static constexpr int kFormatBufferSize = 512;

    static ErrorLog* sharedErrorLog();

    void setPushLogEnabled(bool enabled) { enabled_ = enabled; }
    bool isPushLogEnabled() const { return enabled_; }
    void pushLog(const std::string& text);
    void pushLogf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int getLogCount() const { return static_cast<int>(logs_.size()); }
    // Empty out of range.
    std::string getLog(int index) const;
    void clearLog() { logs_.clear(); }

    // The text the baker's messages put into their first placeholder.
    const std::string& getContext() const { return context_; }
    void setContext(const std::string& text) { context_ = text; }

private:
    ErrorLog() = default;

    bool enabled_ = false;
    std::vector<std::string> logs_;
    std::string context_;
};

}  // namespace AEAnm
