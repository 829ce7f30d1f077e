/*
 * Reads Json::Value trees and writes them as compact JSON text. Lookups yield the shared null
 * value when nothing fits, so they can be chained; the converting functions fall back to a
 * default, while the read functions report a type that does not match. Writing runs through
 * templates that take a text sink, one appending as it stands and one percent-encoding through a
 * stack buffer. Writer makes a new sink for each call, and that sink has handed over all its text
 * when the call returns, so successive calls land in the string in order.
 */
#include "Util/JsonValue.h"

#include "engine/base/JsonParse.h"
#include "libs/LibPlatformMisc/UriEncode.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

namespace Util {

namespace {

// Converts an integer, unsigned or real value to the integer type T when T can
// hold it. The real bounds are exclusive where the largest value of T has no
// exact double (2^31 - 1 has one, 2^63 - 1 and 2^64 - 1 do not).
template <class T>
bool toInteger(const Json::Value& v, T& out) {
    using Limits = std::numeric_limits<T>;
    switch (v.type()) {
    case Json::intValue: {
        const Json::LargestInt x = v.asLargestInt();
        if constexpr (Limits::is_signed) {
            if (x < static_cast<Json::LargestInt>(Limits::min()) || x > static_cast<Json::LargestInt>(Limits::max()))
                return false;
        } else {
            // The sign is tested first, since the cast would turn a negative number into a huge
            // unsigned one.
            if (x < 0 || static_cast<Json::LargestUInt>(x) > Limits::max()) return false;
        }
        out = static_cast<T>(x);
        return true;
    }
    case Json::uintValue: {
        const Json::LargestUInt x = v.asLargestUInt();
        if (x > static_cast<Json::LargestUInt>(Limits::max())) return false;
        out = static_cast<T>(x);
        return true;
    }
    case Json::realValue: {
        // Truncation toward zero: a real fits when it lies above min - 1 and
        // below max + 1. max + 1 is a power of two and so exact as a double.
        const double d = v.asDouble();
        // Halving before adding 1 keeps the integer sum from overflowing. For int: 2147483647 / 2
        // + 1 = 1073741824, doubled as a double to 2147483648. A value of 2147483647.9 passes and
        // is cut to 2147483647.
        const double upper = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
        if (!(d < upper)) return false;  // also NaN
        if constexpr (Limits::is_signed) {
            const double lower = -upper;  // min, exact
            if (d < lower) {
                // min - 1 has no exact double for 64 bits; compare the gap.
                if (!(lower - d < 1.0)) return false;
                // For int, -2147483648.5 lies 0.5 below the minimum and truncates to it;
                // -2147483649.0 lies a full 1.0 below and is refused above.
                out = Limits::min();
                return true;
            }
        } else {
            if (!(d > -1.0)) return false;
            // Values between -1 and 0 truncate to zero, so -0.5 gives 0 while -1.0 has been
            // refused.
            if (d < 0.0) {
                out = 0;
                return true;
            }
        }
        out = static_cast<T>(d);
        return true;
    }
    case Json::booleanValue:
        out = v.asBool() ? 1 : 0;
        return true;
    default:
        return false;
    }
}

template <class T>
T convertInteger(const Json::Value& v, T def) {
    // Left unset on purpose of speed or not, it is read only after toInteger reports that it
    // stored a value.
    T out;
    return toInteger(v, out) ? out : def;
}

// Must pass before a double is cast to float, as the cast is undefined for a finite value out of
// range. 1e39 fails, and so do infinities and NaN.
bool floatFits(double d) { return std::isfinite(d) && std::fabs(d) <= static_cast<double>(FLT_MAX); }

}  // namespace

const Json::Value& JsonValue::null() { return Json::Value::nullSingleton(); }

// The result refers into `obj` or to the shared null value, so it must not outlive `obj`. Asking a
// null value or an array for a key gives null again, which lets nested lookups run without checks
// between them.
const Json::Value& JsonValue::member(const Json::Value& obj, const char* key) {
    if (!key || !obj.isObject()) return null();
    const Json::Value* found = obj.find(key, key + std::strlen(key));
    return found ? *found : null();
}

// Takes the length from the string, so a name with a NUL byte inside can be found, which the char
// pointer form would cut short.
const Json::Value& JsonValue::member(const Json::Value& obj, const std::string& key) {
    if (!obj.isObject()) return null();
    const Json::Value* found = obj.find(key.data(), key.data() + key.size());
    return found ? *found : null();
}

const Json::Value& JsonValue::at(const Json::Value& array, Json::ArrayIndex index) {
    if (!array.isArray() || index >= array.size()) return null();
    return array[index];
}

bool JsonValue::has(const Json::Value& obj, const char* key) {
    // Tells a member that is present but null from a missing one; member() gives null for both.
    return key && obj.isObject() && obj.find(key, key + std::strlen(key)) != nullptr;
}

std::vector<std::string> JsonValue::memberNames(const Json::Value& obj) {
    if (!obj.isObject()) return {};
    return obj.getMemberNames();
}

// These four accept any number that fits after truncation, and booleans as 1 or 0: 3.9 gives 3 and
// true gives 1. Strings, null, arrays, objects and numbers out of range give `def`.
int JsonValue::toInt(const Json::Value& v, int def) { return convertInteger(v, def); }
unsigned int JsonValue::toUInt(const Json::Value& v, unsigned int def) { return convertInteger(v, def); }
int64_t JsonValue::toInt64(const Json::Value& v, int64_t def) { return convertInteger(v, def); }
uint64_t JsonValue::toUInt64(const Json::Value& v, uint64_t def) { return convertInteger(v, def); }

double JsonValue::toDouble(const Json::Value& v, double def) {
    switch (v.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        return v.asDouble();
    case Json::booleanValue:
        return v.asBool() ? 1.0 : 0.0;
    default:
        return def;
    }
}

float JsonValue::toFloat(const Json::Value& v, float def) {
    if (!v.isNumeric() && !v.isBool()) return def;
    const double d = toDouble(v, 0.0);
    return floatFits(d) ? static_cast<float>(d) : def;
}

bool JsonValue::toBool(const Json::Value& v, bool def) {
    switch (v.type()) {
    case Json::booleanValue:
        return v.asBool();
    case Json::intValue:
        return v.asLargestInt() != 0;
    case Json::uintValue:
        return v.asLargestUInt() != 0;
    case Json::realValue:
        return v.asDouble() != 0.0;
    default:
        return def;
    }
}

// Scalars are listed one by one so that null gives `def` and not the empty string asString makes
// of it, and so that arrays and objects, on which asString throws, do not reach it.
std::string JsonValue::toString(const Json::Value& v, const std::string& def) {
    switch (v.type()) {
    case Json::stringValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue:
        return v.asString();
    default:
        return def;
    }
}

// The text still belongs to the value inside `obj`; the pointer ends when that value is changed or
// destroyed. Numbers are not converted and give `def`.
const char* JsonValue::getCString(const Json::Value& obj, const char* key, const char* def) {
    const Json::Value& v = member(obj, key);
    return v.isString() ? v.asCString() : def;
}

const Json::Value& JsonValue::getObject(const Json::Value& obj, const char* key) {
    const Json::Value& v = member(obj, key);
    return v.isObject() ? v : null();
}

const Json::Value& JsonValue::getArray(const Json::Value& obj, const char* key) {
    const Json::Value& v = member(obj, key);
    return v.isArray() ? v : null();
}

// The read functions leave `out` untouched when they return false, so a caller may preset it. They
// are stricter than the converting ones: isInt takes a real only when it is whole and in range, so
// 3.0 is read as 3, while 3.5 and true are refused.
bool JsonValue::readInt(const Json::Value& obj, const char* key, int& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isInt()) return false;
    out = v.asInt();
    return true;
}

bool JsonValue::readUInt(const Json::Value& obj, const char* key, unsigned int& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isUInt()) return false;
    out = v.asUInt();
    return true;
}

bool JsonValue::readInt64(const Json::Value& obj, const char* key, int64_t& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isInt64()) return false;
    out = v.asInt64();
    return true;
}

bool JsonValue::readUInt64(const Json::Value& obj, const char* key, uint64_t& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isUInt64()) return false;
    out = v.asUInt64();
    return true;
}

bool JsonValue::readFloat(const Json::Value& obj, const char* key, float& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isNumeric()) return false;
    const double d = v.asDouble();
    // Checked before the store, so a number beyond the float range counts as unreadable and does
    // not become infinity.
    if (!floatFits(d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool JsonValue::readDouble(const Json::Value& obj, const char* key, double& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isNumeric()) return false;
    out = v.asDouble();
    return true;
}

bool JsonValue::readBool(const Json::Value& obj, const char* key, bool& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isBool()) return false;
    out = v.asBool();
    return true;
}

bool JsonValue::readString(const Json::Value& obj, const char* key, std::string& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isString()) return false;
    out = v.asString();
    return true;
}

bool JsonValue::parse(const std::string& text, Json::Value& out, std::string* error) {
    return parse(text.data(), text.data() + text.size(), out, error);
}

bool JsonValue::parse(const char* begin, const char* end, Json::Value& out, std::string* error) {
    return engine::parseJson(begin, end, out, error);
}

namespace {

// The bytes a string writes as they stand: all but the quote, the backslash
// and control characters.
struct PlainBytes {
    bool plain[256];
};

constexpr PlainBytes makePlainBytes() {
    PlainBytes table{};
    // Bytes from 0x80 up count as plain, which lets UTF-8 sequences through unchanged. Lookups
    // must index with an unsigned char, since a plain char may be negative.
    for (int byte = 0; byte < 256; ++byte) table.plain[byte] = byte >= 0x20 && byte != '"' && byte != '\\';
    return table;
}

constexpr PlainBytes kPlainBytes = makePlainBytes();

// Where the writer puts its text: as it stands.
class PlainText {
public:
    explicit PlainText(std::string& out) : out_(out) {}
    void put(char c) { out_ += c; }
    void append(const char* data, std::size_t size) { out_.append(data, size); }

private:
    std::string& out_;
};

// Or percent-encoded as it goes, written in place into a buffer on the stack
// that goes to `out` in whole blocks.
class EncodedText {
public:
    explicit EncodedText(std::string& out) : out_(out) {}
    // The last block reaches `out` only here, so the string is incomplete while the sink lives.
    ~EncodedText() { flush(); }
    // A copy's at_ would still point into the first object's buffer.
    EncodedText(const EncodedText&) = delete;
    EncodedText& operator=(const EncodedText&) = delete;

    void put(char c) { append(&c, 1); }
    void append(const char* data, std::size_t size) {
        // The room is what the text may need once encoded, not its present length. A text that
        // could outgrow the buffer goes straight to the string, after a flush that keeps it behind
        // what was written earlier.
        const std::size_t room = libplatformmisc::uriEncodedRoom(size);
        if (room > kBufferSize) {
            flush();
            libplatformmisc::uriEncodeAppend(out_, data, size);
            return;
        }
        at_ = libplatformmisc::uriEncodeTo(makeRoom(room), data, size);
    }
    // A string value: each byte's escape and encoding in one step.
    void quoted(const char* begin, const char* end);

private:
    static constexpr std::size_t kBufferSize = 2048;

    // Where `size` bytes (at most the buffer's size) can be written.
    char* makeRoom(std::size_t size) {
        // May flush, which moves at_ back to the buffer's start, so a write position taken earlier
        // is stale. The caller must not ask for more than kBufferSize, because a flush frees no
        // more than that, and must set at_ itself after writing.
        if (static_cast<std::size_t>(buffer_ + kBufferSize - at_) < size) flush();
        return at_;
    }
    void flush() {
        out_.append(buffer_, static_cast<std::size_t>(at_ - buffer_));
        at_ = buffer_;
    }

    std::string& out_;
    char buffer_[kBufferSize];
    char* at_ = buffer_;
};

// The escape a string writes for a byte that is not plain, put in `text`;
// its length.
constexpr std::size_t escapeOf(unsigned char byte, char (&text)[6]) {
    constexpr const char* kHex = "0123456789abcdef";
    text[0] = '\\';
    text[1] = static_cast<char>(byte);
    switch (byte) {
    case '"':
    case '\\': return 2;
    case '\b': text[1] = 'b'; return 2;
    case '\f': text[1] = 'f'; return 2;
    case '\n': text[1] = 'n'; return 2;
    case '\r': text[1] = 'r'; return 2;
    case '\t': text[1] = 't'; return 2;
    default:
        text[1] = 'u';
        text[2] = '0';
        text[3] = '0';
        text[4] = kHex[byte >> 4];
        text[5] = kHex[byte & 0xf];
        return 6;
    }
}

template <class Text>
void appendQuotedText(Text& out, const char* begin, const char* end) {
    out.put('"');
    // Plain bytes are gathered into runs and appended in one go. For a"b the run a is written,
    // then the escape \", then run moves past the quote and the closing append writes b.
    const char* run = begin;
    for (const char* c = begin;; ++c) {
        while (c != end && kPlainBytes.plain[static_cast<unsigned char>(*c)]) ++c;
        if (c == end) break;
        out.append(run, static_cast<std::size_t>(c - run));
        run = c + 1;
        char escape[6] = {};
        // The array is filled while the arguments are evaluated, before append reads it.
        out.append(escape, escapeOf(static_cast<unsigned char>(*c), escape));
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out.put('"');
}

// Each byte of a string value as it is written percent-encoded: its escape
// (when it needs one) encoded, in up to eight bytes; the ninth says how many.
struct QuotedEncoding {
    char text[256][9];
};

constexpr QuotedEncoding makeQuotedEncoding() {
    QuotedEncoding table{};
    for (int byte = 0; byte < 256; ++byte) {
        // A plain byte stands as its own one-byte text; any other is overwritten by its escape.
        char escaped[6] = {static_cast<char>(byte)};
        std::size_t length = 1;
        if (!kPlainBytes.plain[byte]) length = escapeOf(static_cast<unsigned char>(byte), escaped);
        char* text = table.text[byte];
        int written = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const char* encoded = libplatformmisc::detail::kUriEncoding.text[static_cast<unsigned char>(escaped[i])];
            for (int k = 0; k < encoded[3]; ++k) text[written++] = encoded[k];
        }
        text[8] = static_cast<char>(written);
    }
    return table;
}

constexpr QuotedEncoding kQuotedEncoding = makeQuotedEncoding();

void EncodedText::quoted(const char* begin, const char* end) {
    constexpr std::size_t kQuoteRoom = 3;
    // With the 2048-byte buffer this is (2048 - 6 - 1) / 8 = 255 bytes. Such a piece asks makeRoom
    // for 255 * 8 + 3 + 1 = 2044 bytes, which fits. Raising the room per byte or the extra without
    // changing this line could ask for more than the buffer holds.
    constexpr std::size_t kPiece = (kBufferSize - 2 * kQuoteRoom - 1) / 8;
    put('"');
    // Long strings go in pieces that fit the buffer.
    while (begin != end) {
        const std::size_t size = std::min(static_cast<std::size_t>(end - begin), kPiece);
        char* at = makeRoom(size * 8 + kQuoteRoom + 1);
        for (const char* const stop = begin + size; begin != stop; ++begin) {
            const char* entry = kQuotedEncoding.text[static_cast<unsigned char>(*begin)];
            // Copies eight bytes whatever the entry's length and advances by the real length, so
            // the next entry overwrites the surplus. This is why eight bytes are reserved for each
            // input byte, even for those that take one.
            std::memcpy(at, entry, 8);
            at += entry[8];
        }
        // The position is kept in a local during the piece and must be stored before the next
        // makeRoom or put, which work from at_.
        at_ = at;
    }
    put('"');
}

// As a plain function this is preferred over the template for EncodedText, so strings and member
// names reach the table-driven path. It has to be declared before the templates below that call
// it.
void appendQuotedText(EncodedText& out, const char* begin, const char* end) { out.quoted(begin, end); }

template <class Text>
void appendReal(Text& out, double value) {
    // JSON has no notation for these. NaN becomes null, and an infinity becomes a number far
    // beyond the range of a double.
    if (!std::isfinite(value)) {
        const char* text = std::isnan(value) ? "null" : (value < 0 ? "-1e+9999" : "1e+9999");
        out.append(text, std::strlen(text));
        return;
    }
    char buffer[40];
    // Seventeen significant digits are enough to read back the same double, at the price of longer
    // text: 0.1 is written as 0.10000000000000001.
    const int length = std::snprintf(buffer, sizeof buffer, "%.17g", value);
    const size_t size = length > 0 ? static_cast<size_t>(length) : 0;
    // A real keeps a point or an exponent, so it reads back as a real.
    bool marked = false;
    for (size_t i = 0; i < size; ++i) {
        // snprintf follows the C locale setting, which may use a comma as the decimal point.
        if (buffer[i] == ',') buffer[i] = '.';
        if (buffer[i] == '.' || buffer[i] == 'e') marked = true;
    }
    out.append(buffer, size);
    // 5.0 prints as 5 and becomes 5.0 here, while 1e+20 already has its exponent and stays as it
    // is.
    if (!marked) out.append(".0", 2);
}

template <class Text, typename Integer>
void appendInteger(Text& out, Integer value) {
    // The longest 64-bit numbers take 20 characters, sign included, so to_chars cannot run out of
    // room. It writes no NUL, so the length comes from the returned pointer.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(written.ptr - buffer));
}

// The parameter type admits only literals of four letters plus their NUL, so "false" does not
// compile here and is written separately.
template <class Text>
void appendWord(Text& out, const char (&word)[5]) {
    out.append(word, 4);
}

// Calls itself for array elements and object members, so stack use grows with the nesting depth of
// the value.
template <class Text>
void appendCompact(Text& out, const Json::Value& value) {
    switch (value.type()) {
    case Json::nullValue: appendWord(out, "null"); break;
    case Json::intValue: appendInteger(out, value.asLargestInt()); break;
    case Json::uintValue: appendInteger(out, value.asLargestUInt()); break;
    case Json::realValue: appendReal(out, value.asDouble()); break;
    case Json::booleanValue:
        if (value.asBool()) {
            appendWord(out, "true");
        } else {
            out.append("false", 5);
        }
        break;
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        // Takes both ends of the text, so a NUL byte inside it is kept and written as an escape.
        if (value.getString(&begin, &end)) {
            appendQuotedText(out, begin, end);
        }
        break;
    }
    case Json::arrayValue: {
        // Walked in order rather than looked up by index; an index the array
        // never set (it has gaps when written past its end) reads as null.
        out.put('[');
        Json::ArrayIndex next = 0;
        const auto end = value.end();
        for (auto it = value.begin(); it != end; ++it) {
            // `next` is the first index not yet written. With only 0 and 3 set, the first pass
            // writes element 0; at index 3 the loop adds null for 1 and 2, giving four entries in
            // all.
            for (const Json::ArrayIndex index = it.index(); next < index; ++next) {
                if (next > 0) out.put(',');
                appendWord(out, "null");
            }
            if (next > 0) out.put(',');
            appendCompact(out, *it);
            ++next;
        }
        out.put(']');
        break;
    }
    case Json::objectValue: {
        out.put('{');
        bool first = true;
        const auto end = value.end();
        for (auto it = value.begin(); it != end; ++it) {
            if (!first) out.put(',');
            first = false;
            const char* end = nullptr;
            const char* begin = it.memberName(&end);
            appendQuotedText(out, begin, end);
            out.put(':');
            appendCompact(out, *it);
        }
        out.put('}');
        break;
    }
    }
}

// Merges the object's members with `extras` in one pass. The extras must be sorted by nameOrder,
// the order in which the object gives its members, and their names must differ: a repeated name
// would be written twice. Each needs a name and a value that are not null. An `object` that is not
// an object adds no members, so only the extras appear between the braces.
template <class Text>
void appendObject(Text& out, const Json::Value& object, const JsonValue::Member* extras, std::size_t count) {
    out.put('{');
    bool first = true;
    std::size_t next = 0;
    const auto writeExtra = [&](const JsonValue::Member& extra) {
        if (!first) out.put(',');
        first = false;
        appendQuotedText(out, extra.name, extra.name + std::strlen(extra.name));
        out.put(':');
        appendCompact(out, *extra.value);
    };
    if (object.isObject()) {
        std::string_view nextName = count > 0 ? std::string_view(extras[0].name) : std::string_view();
        const auto end = object.end();
        for (auto it = object.begin(); it != end; ++it) {
            const char* nameEnd = nullptr;
            const char* nameBegin = it.memberName(&nameEnd);
            const std::string_view name(nameBegin, static_cast<std::size_t>(nameEnd - nameBegin));
            // The extras that sort before this member come first; one of the
            // same name takes its place.
            bool replaced = false;
            while (next < count) {
                const int order = JsonValue::nameOrder(nextName, name);
                // Members a and c with extras b and c: at a, the extra b sorts later, so a is
                // written; at c, b goes out first, then the extra c matches and the member's own
                // value is skipped.
                if (order > 0) break;
                writeExtra(extras[next++]);
                if (next < count) nextName = extras[next].name;
                if (order == 0) {
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
            if (!first) out.put(',');
            first = false;
            appendQuotedText(out, nameBegin, nameEnd);
            out.put(':');
            appendCompact(out, *it);
        }
    }
    while (next < count) writeExtra(extras[next++]);
    out.put('}');
}

}  // namespace

// Compares bytes as unsigned, then by length, as jsoncpp orders member names: "ab" comes before
// "abc", and a name starting with a UTF-8 lead byte comes after "z". appendObject relies on the
// two orders agreeing.
int JsonValue::nameOrder(std::string_view a, std::string_view b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < shorter; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Written straight into the string, without a stream: the same text as the
// library's compact writer (indentation "", no comments, UTF-8 as it stands).
std::string JsonValue::toCompactString(const Json::Value& value, bool lineFeed) {
    std::string out;
    out.reserve(128);
    appendCompactString(out, value, lineFeed);
    return out;
}

void JsonValue::appendCompactString(std::string& out, const Json::Value& value, bool lineFeed) {
    PlainText text(out);
    appendCompact(text, value);
    if (lineFeed) text.put('\n');
}

JsonValue::Writer::Writer(std::string& out, TextForm form) : out_(out), form_(form) {}

template <class Write>
void JsonValue::Writer::with(Write&& write) {
    if (form_ == TextForm::kPercentEncoded) {
        // The sink lives only for this block; its destructor flushes, so out_ is complete before
        // another call can append to it.
        EncodedText text(out_);
        write(text);
    } else {
        PlainText text(out_);
        write(text);
    }
}

// Adds the bytes without quotes or JSON escapes, for text that is already JSON or stands around
// it; the percent-encoded form still encodes them.
void JsonValue::Writer::text(const char* begin, std::size_t size) {
    with([&](auto& text) { text.append(begin, size); });
}

void JsonValue::Writer::quoted(const char* begin, std::size_t size) {
    with([&](auto& text) { appendQuotedText(text, begin, begin + size); });
}

void JsonValue::Writer::value(const Json::Value& value) {
    with([&](auto& text) { appendCompact(text, value); });
}

void JsonValue::Writer::integer(long long number) {
    with([&](auto& text) { appendInteger(text, number); });
}

void JsonValue::Writer::object(const Json::Value& object, const Member* extras, std::size_t count) {
    with([&](auto& text) { appendObject(text, object, extras, count); });
}

void JsonValue::appendCompactObject(std::string& out, const Json::Value& object, const Member* extras,
                                    std::size_t count, TextForm form) {
    Writer(out, form).object(object, extras, count);
}

}  // namespace Util
