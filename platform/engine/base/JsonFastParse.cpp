#include "engine/base/JsonFastParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {
namespace detail {

namespace {

class PlainReader {
public:
    PlainReader(const char* begin, const char* end, int depthLimit, bool rejectDuplicateKeys)
        : p(begin), end(end), depthLimit(depthLimit), rejectDuplicateKeys(rejectDuplicateKeys) {}

    bool readRoot(Json::Value& out) {
        // A byte-order mark is jsoncpp's to skip or refuse.
        if (!readValue(out, 0)) return false;
        skipSpaces();
        return p == end;  // anything after the value is jsoncpp's to judge
    }

private:
    const char* p;
    const char* const end;
    const int depthLimit;
    const bool rejectDuplicateKeys;
    std::string scratch;  // decoded text of strings with escapes

    void skipSpaces() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }

    bool literal(const char* word, size_t length) {
        if (static_cast<size_t>(end - p) < length) return false;
        for (size_t i = 0; i < length; ++i) {
            if (p[i] != word[i]) return false;
        }
        p += length;
        return true;
    }

    bool readValue(Json::Value& out, int depth) {
        // Close to jsoncpp's stack limit: let it decide, and say why.
        if (depth + 1 >= depthLimit) return false;
        skipSpaces();
        if (p == end) return false;
        switch (*p) {
            case '{':
                return readObject(out, depth);
            case '[':
                return readArray(out, depth);
            case '"': {
                const char* textBegin = nullptr;
                const char* textEnd = nullptr;
                if (!readString(textBegin, textEnd)) return false;
                out = Json::Value(textBegin, textEnd);
                return true;
            }
            case 't':
                if (!literal("true", 4)) return false;
                out = Json::Value(true);
                return true;
            case 'f':
                if (!literal("false", 5)) return false;
                out = Json::Value(false);
                return true;
            case 'n':
                if (!literal("null", 4)) return false;
                out = Json::Value();
                return true;
            default:
                return readNumber(out);
        }
    }

    bool readObject(Json::Value& out, int depth) {
        ++p;  // '{'
        out = Json::Value(Json::objectValue);
        skipSpaces();
        if (p < end && *p == '}') {
            ++p;
            return true;
        }
        for (;;) {
            skipSpaces();
            if (p == end || *p != '"') return false;
            const char* keyBegin = nullptr;
            const char* keyEnd = nullptr;
            if (!readString(keyBegin, keyEnd)) return false;
            skipSpaces();
            if (p == end || *p != ':') return false;
            ++p;
            const Json::ArrayIndex before = out.size();
            Json::Value* member = out.demand(keyBegin, keyEnd);
            if (rejectDuplicateKeys && out.size() == before) return false;
            if (!readValue(*member, depth + 1)) return false;
            skipSpaces();
            if (p == end) return false;
            if (*p == '}') {
                ++p;
                return true;
            }
            if (*p != ',') return false;
            ++p;
        }
    }

    bool readArray(Json::Value& out, int depth) {
        ++p;  // '['
        out = Json::Value(Json::arrayValue);
        skipSpaces();
        if (p < end && *p == ']') {
            ++p;
            return true;
        }
        for (;;) {
            Json::Value& element = out.append(Json::Value());
            if (!readValue(element, depth + 1)) return false;
            skipSpaces();
            if (p == end) return false;
            if (*p == ']') {
                ++p;
                return true;
            }
            if (*p != ',') return false;
            ++p;
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void appendUtf8(unsigned code) {
        if (code < 0x80) {
            scratch += static_cast<char>(code);
        } else if (code < 0x800) {
            scratch += static_cast<char>(0xC0 | (code >> 6));
            scratch += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            scratch += static_cast<char>(0xE0 | (code >> 12));
            scratch += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            scratch += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // At the opening quote. Gives the string's text: the bytes in the input
    // when it has no escapes, else the decoded copy in `scratch`.
    bool readString(const char*& textBegin, const char*& textEnd) {
        const char* start = ++p;
        while (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                textBegin = start;
                textEnd = p++;
                return true;
            }
            if (c == '\\') break;
            if (c < 0x20) return false;  // raw control characters: jsoncpp's call
            ++p;
        }
        if (p == end) return false;
        scratch.assign(start, p);
        while (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                textBegin = scratch.data();
                textEnd = scratch.data() + scratch.size();
                return true;
            }
            if (c < 0x20) return false;
            if (c != '\\') {
                scratch += static_cast<char>(c);
                ++p;
                continue;
            }
            if (++p == end) return false;
            switch (*p++) {
                case '"': scratch += '"'; break;
                case '\\': scratch += '\\'; break;
                case '/': scratch += '/'; break;
                case 'b': scratch += '\b'; break;
                case 'f': scratch += '\f'; break;
                case 'n': scratch += '\n'; break;
                case 'r': scratch += '\r'; break;
                case 't': scratch += '\t'; break;
                case 'u': {
                    if (end - p < 4) return false;
                    unsigned code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = hexDigit(p[i]);
                        if (digit < 0) return false;
                        code = code * 16 + static_cast<unsigned>(digit);
                    }
                    p += 4;
                    // Surrogates, paired or not, follow jsoncpp's own rules.
                    if (code >= 0xD800 && code <= 0xDFFF) return false;
                    appendUtf8(code);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Standard JSON numbers only. Integers take jsoncpp's types: negative
    // and up to the largest signed value signed, above it unsigned; larger
    // ones, fractions and exponents are doubles.
    bool readNumber(Json::Value& out) {
        const char* start = p;
        const bool negative = *p == '-';
        if (negative) ++p;
        if (p == end || !isDigit(*p)) return false;
        if (*p == '0') {
            ++p;
        } else {
            while (p < end && isDigit(*p)) ++p;
        }
        const char* digitsEnd = p;
        bool integral = true;
        if (p < end && *p == '.') {
            integral = false;
            ++p;
            if (p == end || !isDigit(*p)) return false;
            while (p < end && isDigit(*p)) ++p;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            if (p < end && (*p == '+' || *p == '-')) ++p;
            if (p == end || !isDigit(*p)) return false;
            while (p < end && isDigit(*p)) ++p;
        }
        if (integral) {
            const char* digit = start + (negative ? 1 : 0);
            if (digitsEnd - digit <= 18) {
                int64_t value = 0;
                for (; digit < digitsEnd; ++digit) value = value * 10 + (*digit - '0');
                out = Json::Value(static_cast<Json::Int64>(negative ? -value : value));
                return true;
            }
            uint64_t value = 0;
            for (; digit < digitsEnd; ++digit) {
                const unsigned d = static_cast<unsigned>(*digit - '0');
                if (value > (UINT64_MAX - d) / 10) return false;  // a double in jsoncpp
                value = value * 10 + d;
            }
            if (negative) {
                constexpr uint64_t kMagnitudeOfMin = uint64_t(1) << 63;
                if (value > kMagnitudeOfMin) return false;
                out = Json::Value(value == kMagnitudeOfMin ? INT64_MIN : -static_cast<Json::Int64>(value));
            } else if (value <= static_cast<uint64_t>(INT64_MAX)) {
                out = Json::Value(static_cast<Json::Int64>(value));
            } else {
                out = Json::Value(static_cast<Json::UInt64>(value));
            }
            return true;
        }
        double value = 0;
        const std::from_chars_result read = std::from_chars(start, p, value);
        if (read.ec != std::errc() || read.ptr != p || !std::isfinite(value)) return false;
        out = Json::Value(value);
        return true;
    }
};

}  // namespace

bool parsePlainJson(const char* begin, const char* end, Json::Value& out, int depthLimit,
                    bool rejectDuplicateKeys) {
    if (!begin || !end || end <= begin) return false;
    PlainReader reader(begin, end, depthLimit, rejectDuplicateKeys);
    return reader.readRoot(out);
}

}  // namespace detail
}  // namespace engine
