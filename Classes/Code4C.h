#pragma once
// A four-character code held in one 32-bit integer: the first four characters
// of a text in text order in memory (the first character in the lowest byte),
// the remaining bytes 0. Model codes ("mcode") and model equipment positions
// ("Main", "Body", ...) are compared in this form.

#include <cstdint>
#include <string>

class _code4C {
public:
    _code4C() = default;
    _code4C(const char* text) : mValue(GetIntValue(text)) {}                 // NOLINT: implicit by design
    _code4C(const std::string& text) : mValue(GetIntValue(text.c_str())) {}  // NOLINT
    _code4C(const _code4C&) = default;
    _code4C& operator=(const _code4C&) = default;
    _code4C& operator=(const char* text) {
        set(text);
        return *this;
    }

    // The code of the text's first four characters; 0 for a null text.
    static uint32_t GetIntValue(const char* text);

    void set(const char* text) { mValue = GetIntValue(text); }
    uint32_t getValue() const { return mValue; }
    // Up to four characters, ending at the first zero byte.
    std::string getStr() const;

    bool operator==(const _code4C& other) const { return mValue == other.mValue; }
    bool operator!=(const _code4C& other) const { return mValue != other.mValue; }
    // False for a null text and for a text longer than four characters.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }

private:
    uint32_t mValue = 0;
};
