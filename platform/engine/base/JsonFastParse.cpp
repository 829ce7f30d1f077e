#include "engine/base/JsonFastParse.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace detail {

namespace {

// The reader only ever fills fresh values, which hold no comments or offsets:
// the value alone is swapped in, without the rest a move assignment swaps.
void take(Json::Value& out, Json::Value&& value) { out.swapPayload(value); }

}  // namespace

// Blank objects (every member null) of the lists of kept member names
// met, and blank arrays of short lengths. A tree copies its container's
// blank and takes the values in: jsoncpp copies a whole map for a fraction
// of what inserting each member costs. Capped like the names; past the cap,
// and for longer containers, members are inserted one by one.
class ShapeTable {
public:
    static constexpr unsigned kMaxMembers = 32;
    static constexpr unsigned kMaxElements = 64;

    struct Shape {
        Json::Value blank{Json::objectValue};
        const char* names[kMaxMembers];
        unsigned char textOf[kMaxMembers];  // for each member of the blank, in its order, the name's place in the text
        unsigned count = 0;
        bool repeats = false;  // a name given twice: the blank has fewer members
        // For each name in text order, the length (0: not plain) and the
        // zero-padded words of a plain one: 1 to 16 bytes, none of them a
        // quote, a backslash or a control character, so that the same bytes
        // in a text followed by a quote are that name and nothing else.
        unsigned char plainLength[kMaxMembers];
        uint64_t head[kMaxMembers][2];
    };

    // Objects at one depth mostly repeat one shape (the elements of a list,
    // the same answer again): the last shape read at that depth, or null.
    static constexpr int kHintDepths = 16;
    const Shape* hint(int depth) const { return depth < kHintDepths ? hints_[depth] : nullptr; }
    void setHint(int depth, const Shape* shape) {
        if (depth < kHintDepths) hints_[depth] = shape;
    }
    // The same for arrays: the length last read at that depth, up to
    // kPlacedElements, or 0.
    static constexpr unsigned kPlacedElements = 32;
    unsigned arrayHint(int depth) const { return depth < kHintDepths ? arrayHints_[depth] : 0; }
    void setArrayHint(int depth, unsigned count) {
        if (depth < kHintDepths) arrayHints_[depth] = static_cast<unsigned char>(count <= kPlacedElements ? count : 0);
    }

    // The shape of these kept names in this order, or null past the cap.
    const Shape* object(const char* const* names, unsigned count) { return lastLookedUp_ = find(names, count); }
    // What the last object() answered.
    const Shape* lastLookedUp() const { return lastLookedUp_; }

    // A blank array of `count` nulls, 1 to kMaxElements.
    const Json::Value& array(unsigned count) {
        Json::Value& blank = arrays_[count - 1];
        if (blank.isNull()) {
            Json::Value made;  // whole or not at all, should an allocation fail
            made.resize(count);
            blank.swapPayload(made);
        }
        return blank;
    }

private:
    static constexpr uint32_t kMaxShapes = 512;
    static constexpr uint32_t kSlots = 1024;  // at most half full

    struct Slot {
        std::unique_ptr<Shape> shape;
        uint32_t hash = 0;
    };

    Slot slots_[kSlots];
    uint32_t count_ = 0;
    Json::Value arrays_[kMaxElements];
    const Shape* hints_[kHintDepths] = {};
    unsigned char arrayHints_[kHintDepths] = {};
    const Shape* lastLookedUp_ = nullptr;

    static std::unique_ptr<Shape> make(const char* const* names, unsigned count) {
        auto shape = std::make_unique<Shape>();
        shape->count = count;
        for (unsigned i = 0; i < count; ++i) {
            shape->names[i] = names[i];
            shape->blank[Json::StaticString(names[i])];
            const std::size_t length = std::strlen(names[i]);
            bool plain = length >= 1 && length <= 16;
            for (std::size_t k = 0; plain && k < length; ++k) {
                const auto c = static_cast<unsigned char>(names[i][k]);
                plain = c >= 0x20 && c != '"' && c != '\\';
            }
            shape->plainLength[i] = plain ? static_cast<unsigned char>(length) : 0;
            shape->head[i][0] = shape->head[i][1] = 0;
            if (plain) std::memcpy(shape->head[i], names[i], length);
        }
        shape->repeats = shape->blank.size() < count;
        unsigned place = 0;
        const auto end = shape->blank.end();
        for (auto it = shape->blank.begin(); it != end; ++it, ++place) {
            const char* nameEnd = nullptr;
            const char* name = it.memberName(&nameEnd);
            for (unsigned i = 0; i < count; ++i) {
                if (std::strlen(names[i]) == static_cast<std::size_t>(nameEnd - name) &&
                    std::memcmp(names[i], name, static_cast<std::size_t>(nameEnd - name)) == 0)
                    shape->textOf[place] = static_cast<unsigned char>(i);
            }
        }
        return shape;
    }

    const Shape* find(const char* const* names, unsigned count) {
        uint64_t mix = count;
        for (unsigned i = 0; i < count; ++i)
            mix = (mix ^ reinterpret_cast<uintptr_t>(names[i])) * 0x9E3779B97F4A7C15ull;
        const auto hash = static_cast<uint32_t>(mix >> 32);
        for (uint32_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            Slot& slot = slots_[i];
            if (!slot.shape) {
                if (count_ >= kMaxShapes) return nullptr;
                slot.shape = make(names, count);
                slot.hash = hash;
                ++count_;
                return slot.shape.get();
            }
            const Shape& shape = *slot.shape;
            if (slot.hash == hash && shape.count == count && std::equal(names, names + count, shape.names))
                return &shape;
        }
    }
};

// Values read but not yet in their container, with their names: slots in
// chunks that never move, reused from text to text.
class PendingValues {
public:
    Json::Value& value(std::size_t i) { return chunk(i).values[i % kChunk]; }
    // A slot already taken: no growth to check.
    Json::Value& taken(std::size_t i) { return chunks_[i / kChunk]->values[i % kChunk]; }
    // Names side by side, valid until a slot past them is first taken.
    const char** names(std::size_t i) { return &names_[i]; }

    // After a reader: slots an unfinished text left filled are emptied (a
    // finished one leaves them all null), and the chunks past the first few
    // let go.
    void reset(bool unfinished) {
        for (std::size_t i = 0; unfinished && i < touched_; ++i) {
            Json::Value& slot = value(i);
            if (!slot.isNull()) slot = Json::Value();
        }
        touched_ = 0;
        if (chunks_.size() > kKeptChunks) {
            chunks_.resize(kKeptChunks);
            names_.resize(kKeptChunks * kChunk);
            names_.shrink_to_fit();
        }
    }

private:
    static constexpr std::size_t kChunk = 64;
    static constexpr std::size_t kKeptChunks = 4;

    struct Chunk {
        Json::Value values[kChunk];
    };

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<const char*> names_;
    std::size_t touched_ = 0;

    Chunk& chunk(std::size_t i) {
        if (i >= touched_) {
            // Grown before it is counted: a failed allocation leaves both as they were.
            while (i / kChunk >= chunks_.size()) {
                names_.resize((chunks_.size() + 1) * kChunk);
                chunks_.push_back(std::make_unique<Chunk>());
            }
            touched_ = i + 1;
        }
        return *chunks_[i / kChunk];
    }
};

namespace {

// The high bit of each byte of the word that is a quote, a backslash or a
// control character; exact up to the first such byte (the lowest, as the
// word is read little-endian), which is all the reader takes from it.
uint64_t specialBytes(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const uint64_t quote = word ^ (kOnes * '"');
    const uint64_t backslash = word ^ (kOnes * '\\');
    const uint64_t zeroByte = ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash);
    const uint64_t below20 = (word - kOnes * 0x20) & ~word;
    return (zeroByte | below20) & kHighs;
}

// Names are short: compared in place, eight bytes at a time, rather than
// through a call to memcmp.
bool sameBytes(const char* a, const char* b, std::size_t length) {
    for (; length >= 8; a += 8, b += 8, length -= 8) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    if (length >= 4) {
        uint32_t x[2];
        uint32_t y[2];
        std::memcpy(&x[0], a, 4);
        std::memcpy(&x[1], a + length - 4, 4);
        std::memcpy(&y[0], b, 4);
        std::memcpy(&y[1], b + length - 4, 4);
        return x[0] == y[0] && x[1] == y[1];
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

// Member names the reader has met, kept for the life of the process so that
// trees hold them as static strings: jsoncpp then keeps a pointer where it
// would copy the name twice per member. The names come from outside, so the
// table is capped in count and length; beyond the cap names are copied.
// Names starting with a digit are mostly ids, not a vocabulary: not kept.
class NameTable {
public:
    // The kept copy of the name, or nullptr when it is not kept.
    const char* intern(const char* begin, const char* end) {
        const std::size_t length = static_cast<std::size_t>(end - begin);
        if (length == 0 || length > kMaxLength || (*begin >= '0' && *begin <= '9')) return nullptr;
        uint64_t mix = length;
        const char* c = begin;
        uint64_t head[2] = {0, 0};  // the first 16 bytes, zero-padded
        for (unsigned i = 0; c < end; c += 8, ++i) {
            uint64_t word = 0;
            if (end - c >= 8) {
                std::memcpy(&word, c, 8);
            } else {
                for (const char* b = end; b-- > c;) word = word << 8 | static_cast<unsigned char>(*b);
            }
            if (i < 2) head[i] = word;
            mix = mixWord(mix, word);
        }
        return find(begin, length, head[0], head[1], hashOf(mix));
    }

    // The same for a name of 1 to 16 bytes given as its zero-padded words,
    // the text at `begin` (not a digit first).
    const char* intern16(const char* begin, std::size_t length, uint64_t first, uint64_t second) {
        uint64_t mix = mixWord(length, first);
        if (length > 8) mix = mixWord(mix, second);
        return find(begin, length, first, second, hashOf(mix));
    }

    // One reader at a time fills the table; a reader on another thread
    // meanwhile copies its names.
    bool tryOwn() { return !owned_.test_and_set(std::memory_order_acquire); }
    void disown() { owned_.clear(std::memory_order_release); }

    // Held with the names, by the same reader.
    ShapeTable shapes;
    PendingValues pending;

    // Never freed: trees anywhere may still point at its names at exit.
    static NameTable& instance() {
        static NameTable* table = new NameTable();
        return *table;
    }

private:
    static constexpr std::size_t kMaxLength = 64;
    static constexpr uint32_t kMaxNames = 2048;
    static constexpr uint32_t kSlots = 4096;  // at most half full
    static constexpr std::size_t kChunkSize = 16384;

    // The first 16 bytes of the name sit in the slot, zero-padded: most
    // names are compared there without reading the kept copy.
    struct Slot {
        const char* name = nullptr;
        uint32_t hash = 0;
        uint32_t length = 0;
        uint64_t head[2] = {0, 0};
    };

    Slot slots_[kSlots];
    uint32_t count_ = 0;

    static uint64_t mixWord(uint64_t mix, uint64_t word) { return (mix ^ word) * 0x9E3779B97F4A7C15ull; }
    static uint32_t hashOf(uint64_t mix) { return static_cast<uint32_t>(mix >> 32); }

    const char* find(const char* begin, std::size_t length, uint64_t first, uint64_t second, uint32_t hash) {
        for (uint32_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            Slot& slot = slots_[i];
            if (!slot.name) {
                if (count_ >= kMaxNames) return nullptr;
                slot.name = store(begin, length);
                slot.hash = hash;
                slot.length = static_cast<uint32_t>(length);
                slot.head[0] = first;
                slot.head[1] = second;
                ++count_;
                return slot.name;
            }
            if (slot.hash == hash && slot.length == length && slot.head[0] == first && slot.head[1] == second &&
                (length <= 16 || sameBytes(slot.name + 16, begin + 16, length - 16)))
                return slot.name;
        }
    }
    std::unique_ptr<char[]> chunks_[(kMaxNames * (kMaxLength + 1)) / kChunkSize + 1];
    std::size_t chunkCount_ = 0;
    std::size_t chunkUsed_ = kChunkSize;
    std::atomic_flag owned_ = ATOMIC_FLAG_INIT;

    const char* store(const char* begin, std::size_t length) {
        if (kChunkSize - chunkUsed_ < length + 1) {
            chunks_[chunkCount_++].reset(new char[kChunkSize]);
            chunkUsed_ = 0;
        }
        char* name = chunks_[chunkCount_ - 1].get() + chunkUsed_;
        std::memcpy(name, begin, length);
        name[length] = '\0';
        chunkUsed_ += length + 1;
        return name;
    }
};

PlainJsonReader::PlainJsonReader(const char* begin, const char* end, int depthLimit, bool rejectDuplicateKeys)
    : p(begin), end(end), depthLimit(depthLimit), rejectDuplicateKeys(rejectDuplicateKeys),
      names(NameTable::instance().tryOwn() ? &NameTable::instance() : nullptr) {}

PlainJsonReader::~PlainJsonReader() {
    if (names) {
        // Every container that ended gave its slots back.
        names->pending.reset(pendingUsed != 0);
        names->disown();
    }
}

const char* PlainJsonReader::keptName(const char* keyBegin, const char* keyEnd) {
    // Only an escape puts a NUL in a name, and a static string ends at its first.
    const bool hasNul = keyBegin == keyScratch.data() && std::memchr(keyBegin, 0, keyEnd - keyBegin);
    return hasNul ? nullptr : names->intern(keyBegin, keyEnd);
}

// At the opening quote of a name: a plain one of 1 to 16 bytes, read and
// looked up from the words that hold it (no copy, no second pass), with the
// reader past its closing quote. Null, with the reader unmoved, for any
// other name, which then takes the general path.
namespace {

const char* quickName(const char*& p, const char* end, NameTable* names, const char*& keyBegin, const char*& keyEnd) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const char* text = p + 1;
    if (end - text < 16 || (*text >= '0' && *text <= '9')) return nullptr;
    uint64_t first;
    uint64_t second = 0;
    std::memcpy(&first, text, 8);
    std::size_t length;
    uint64_t special = specialBytes(first);
    if (special) {
        length = static_cast<std::size_t>(__builtin_ctzll(special) / 8);
        if (length == 0) return nullptr;
        first &= (uint64_t(1) << (8 * length)) - 1;
    } else {
        std::memcpy(&second, text + 8, 8);
        special = specialBytes(second);
        if (!special) return nullptr;
        const unsigned rest = static_cast<unsigned>(__builtin_ctzll(special) / 8);
        length = 8 + rest;
        second = rest ? second & ((uint64_t(1) << (8 * rest)) - 1) : 0;
    }
    if (text[length] != '"') return nullptr;  // an escape or a control character
    const char* name = names->intern16(text, length, first, second);
    if (!name) return nullptr;
    keyBegin = text;
    keyEnd = text + length;
    p = keyEnd + 1;
    return name;
#else
    (void)p;
    (void)end;
    (void)names;
    (void)keyBegin;
    (void)keyEnd;
    return nullptr;
#endif
}

// At the opening quote of a name: whether it is the shape's plain name at
// `place` in text order, with the reader then past its closing quote.
bool expectedName(const char*& p, const char* end, const ShapeTable::Shape& shape, unsigned place) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const unsigned length = shape.plainLength[place];
    const char* text = p + 1;
    if (length == 0 || end - text < 17) return false;
    uint64_t word;
    std::memcpy(&word, text, 8);
    if (length < 8) {
        word &= (uint64_t(1) << (8 * length)) - 1;
    } else if (length > 8) {
        if (word != shape.head[place][0]) return false;
        std::memcpy(&word, text + 8, 8);
        if (length < 16) word &= (uint64_t(1) << (8 * (length - 8))) - 1;
        if (word != shape.head[place][1] || text[length] != '"') return false;
        p = text + length + 1;
        return true;
    }
    if (word != shape.head[place][0] || text[length] != '"') return false;
    p = text + length + 1;
    return true;
#else
    (void)p;
    (void)end;
    (void)shape;
    (void)place;
    return false;
#endif
}

// The tree's object: a copy of the shape's blank taking the pending values.
void fillShape(const ShapeTable::Shape& shape, PendingValues& pending, std::size_t base, Json::Value& out) {
    out.copyPayload(shape.blank);
    // The blank has exactly `count` members (no name repeats): counted, not compared with end().
    const unsigned char* textOf = shape.textOf;
    auto it = out.begin();
    for (unsigned i = 0; i < shape.count; ++i, ++it) (*it).swapPayload(pending.taken(base + textOf[i]));
}

}  // namespace

Json::Value* PlainJsonReader::member(Json::Value& object, const char* keyBegin, const char* keyEnd) {
    if (names) {
        if (const char* name = keptName(keyBegin, keyEnd)) return &object[Json::StaticString(name)];
    }
    return object.demand(keyBegin, keyEnd);
}

void PlainJsonReader::skipSpaces() {
    // Answers come compact: one test passes the byte that is no space at all.
    while (p < end && static_cast<unsigned char>(*p) <= ' ' && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
        ++p;
}

bool PlainJsonReader::literal(const char* word, size_t length) {
    if (static_cast<size_t>(end - p) < length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (p[i] != word[i]) return false;
    }
    p += length;
    return true;
}

bool PlainJsonReader::readValue(Json::Value& out) { return readValueAt(out, static_cast<int>(firstItem.size())); }

bool PlainJsonReader::atEnd() {
    skipSpaces();
    return p == end;
}

bool PlainJsonReader::nextIsObject() {
    skipSpaces();
    return p < end && *p == '{';
}

bool PlainJsonReader::enterObject() {
    skipSpaces();
    if (p == end || *p != '{' || static_cast<int>(firstItem.size()) + 1 >= depthLimit) return false;
    ++p;
    firstItem.push_back(1);
    return true;
}

bool PlainJsonReader::enterArray() {
    skipSpaces();
    if (p == end || *p != '[' || static_cast<int>(firstItem.size()) + 1 >= depthLimit) return false;
    ++p;
    firstItem.push_back(1);
    return true;
}

bool PlainJsonReader::nextItem(char closer, bool& ended) {
    ended = false;
    if (firstItem.empty()) return false;
    skipSpaces();
    if (p == end) return false;
    if (*p == closer) {
        ++p;
        firstItem.pop_back();
        ended = true;
        return false;
    }
    if (firstItem.back()) {
        firstItem.back() = 0;
        return true;
    }
    if (*p != ',') return false;
    ++p;
    return true;
}

bool PlainJsonReader::nextMember(const char*& keyBegin, const char*& keyEnd, bool& ended) {
    if (!nextItem('}', ended)) return false;
    skipSpaces();
    if (p == end || *p != '"' || !readString(keyBegin, keyEnd, keyScratch)) return false;
    skipSpaces();
    if (p == end || *p != ':') return false;
    ++p;
    return true;
}

bool PlainJsonReader::nextElement(bool& ended) { return nextItem(']', ended); }

bool PlainJsonReader::itemEnd(char closer, bool& ended) {
    skipSpaces();
    if (p == end) return false;
    ended = *p == closer;
    if (!ended && *p != ',') return false;
    ++p;
    return true;
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Counts, flags and small ids fill most answers: their values are copied
// from ready ones rather than made and swapped in.
constexpr unsigned kSmallInts = 1024;

inline const Json::Value& smallInt(unsigned value) {
    // Never freed, like the names: readers may run while the process exits.
    static const Json::Value* const values = [] {
        auto* made = new Json::Value[kSmallInts];
        for (unsigned i = 0; i < kSmallInts; ++i) made[i] = Json::Value(static_cast<Json::Int64>(i));
        return made;
    }();
    return values[value];
}

// The commonest value, a small whole number right at the reader (no space
// before it), read where the container reads its items: no call, no
// dispatch. False, with the reader unmoved, for anything else.
[[gnu::always_inline]] inline bool smallNumber(const char*& p, const char* end, Json::Value& out) {
    if (p == end || !isDigit(*p)) return false;
    const char* q = p;
    unsigned value = static_cast<unsigned>(*q++ - '0');
    if (value != 0 && q < end && isDigit(*q)) value = value * 10 + (*q++ - '0');
    if (value != 0 && q < end && isDigit(*q)) value = value * 10 + (*q++ - '0');
    if (q != end && (isDigit(*q) || *q == '.' || *q == 'e' || *q == 'E')) return false;
    p = q;
    out.copyPayload(smallInt(value));
    return true;
}
}  // namespace

bool PlainJsonReader::readValueAt(Json::Value& out, int depth) {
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
            if (!readString(textBegin, textEnd, scratch)) return false;
            take(out, Json::Value(textBegin, textEnd));
            return true;
        }
        case 't':
            if (!literal("true", 4)) return false;
            take(out, Json::Value(true));
            return true;
        case 'f':
            if (!literal("false", 5)) return false;
            take(out, Json::Value(false));
            return true;
        case 'n':
            if (!literal("null", 4)) return false;
            take(out, Json::Value());
            return true;
        default:
            return smallNumber(p, end, out) || readNumber(out);
    }
}

// With the table held, an object's members wait in pending slots while their
// names are kept ones and few; at its end the object is a copy of the blank
// of its names, taking their values. Otherwise it is built member by member,
// from the start or from the first name that does not fit.
bool PlainJsonReader::readObject(Json::Value& out, int depth) {
    ++p;  // '{'
    skipSpaces();
    if (p < end && *p == '}') {
        ++p;
        take(out, Json::Value(Json::objectValue));
        return true;
    }
    const std::size_t base = pendingUsed;
    const bool scalarFits = depth + 2 < depthLimit;  // an item's own depth check, as readValueAt makes it
    unsigned count = 0;
    bool direct = !names;
    if (direct) take(out, Json::Value(Json::objectValue));
    // The names are first compared with the shape last read at this depth,
    // up to the first that differs; then looked up. While they match, the
    // object is that shape's blank from the start and each value is read
    // into its member; at the first that differs the values read so far
    // move to pending slots, as if they had waited there.
    const ShapeTable::Shape* expected = direct ? nullptr : names->shapes.hint(depth);
    Json::Value* inPlace[ShapeTable::kMaxMembers];
    bool placed = expected && !expected->repeats;
    if (placed) {
        out.copyPayload(expected->blank);
        auto it = out.begin();
        for (unsigned i = 0; i < expected->count; ++i, ++it) inPlace[expected->textOf[i]] = &*it;
    }
    const auto unplace = [&] {
        PendingValues& pending = names->pending;
        pendingUsed = base + count;  // counted first: slots filled before a failed allocation are emptied
        for (unsigned i = 0; i < count; ++i) {
            pending.value(base + i).swapPayload(*inPlace[i]);
            *pending.names(base + i) = expected->names[i];
        }
        placed = false;
    };
    for (;;) {
        skipSpaces();
        if (p == end || *p != '"') return false;
        const char* keyBegin = nullptr;
        const char* keyEnd = nullptr;
        const char* name = nullptr;
        if (expected) {
            if (count < expected->count && expectedName(p, end, *expected, count)) {
                name = expected->names[count];
            } else {
                if (placed) unplace();
                expected = nullptr;
            }
        }
        if (!name && !direct && count < ShapeTable::kMaxMembers) name = quickName(p, end, names, keyBegin, keyEnd);
        if (!name && !readString(keyBegin, keyEnd, keyScratch)) return false;
        skipSpaces();
        if (p == end || *p != ':') return false;
        ++p;
        if (!direct) {
            if (!name && count < ShapeTable::kMaxMembers) name = keptName(keyBegin, keyEnd);
            if (!name) {
                if (!insertPending(out, base, count)) return false;
                direct = true;
            }
        }
        Json::Value* value;
        if (direct) {
            const Json::ArrayIndex before = out.size();
            value = member(out, keyBegin, keyEnd);
            if (rejectDuplicateKeys && out.size() == before) return false;
        } else if (placed) {
            value = inPlace[count++];
        } else {
            value = &names->pending.value(base + count);
            *names->pending.names(base + count) = name;
            pendingUsed = base + ++count;
        }
        bool ended = false;
        if (!(scalarFits && smallNumber(p, end, *value)) && !readValueAt(*value, depth + 1)) return false;
        if (!itemEnd('}', ended)) return false;
        if (ended) break;
    }
    if (direct) return true;
    if (placed) {
        if (count == expected->count) return true;
        unplace();  // fewer members than the shape
    }
    ShapeTable& shapes = names->shapes;
    if (!expected || count != expected->count || expected->repeats) {
        if (!fillFromShape(out, base, count)) return false;
        shapes.setHint(depth, shapes.lastLookedUp());
        return true;
    }
    fillShape(*expected, names->pending, base, out);
    pendingUsed = base;
    return true;
}

bool PlainJsonReader::fillFromShape(Json::Value& out, std::size_t base, unsigned count) {
    PendingValues& pending = names->pending;
    const ShapeTable::Shape* shape = names->shapes.object(pending.names(base), count);
    if (!shape || shape->repeats) return insertPending(out, base, count);
    fillShape(*shape, pending, base, out);
    pendingUsed = base;
    return true;
}

// The pending members put into `out` (made an object) one by one, in text
// order: a repeated name is refused by a strict reader, else the last wins.
bool PlainJsonReader::insertPending(Json::Value& out, std::size_t base, unsigned count) {
    PendingValues& pending = names->pending;
    take(out, Json::Value(Json::objectValue));
    for (unsigned i = 0; i < count; ++i) {
        const Json::ArrayIndex before = out.size();
        Json::Value& to = out[Json::StaticString(*pending.names(base + i))];
        if (out.size() == before) {
            if (rejectDuplicateKeys) return false;
            to = Json::Value();
        }
        to.swapPayload(pending.value(base + i));
    }
    pendingUsed = base;
    return true;
}

// The same for arrays: up to kMaxElements elements wait and the array is a
// copy of the blank of its length; a longer one is appended to from there.
bool PlainJsonReader::readArray(Json::Value& out, int depth) {
    ++p;  // '['
    skipSpaces();
    if (p < end && *p == ']') {
        ++p;
        take(out, Json::Value(Json::arrayValue));
        return true;
    }
    const std::size_t base = pendingUsed;
    const bool scalarFits = depth + 2 < depthLimit;  // an item's own depth check, as readValueAt makes it
    unsigned count = 0;
    bool direct = !names;
    if (direct) take(out, Json::Value(Json::arrayValue));
    // As for objects: expecting the length last read at this depth, the
    // array is the blank of that length from the start, its elements read
    // in place until there are more of them, or at the end fewer.
    const unsigned expected = direct ? 0 : names->shapes.arrayHint(depth);
    Json::Value* inPlace[ShapeTable::kPlacedElements];
    bool placed = expected != 0;
    if (placed) {
        out.copyPayload(names->shapes.array(expected));
        auto it = out.begin();
        for (unsigned i = 0; i < expected; ++i, ++it) inPlace[i] = &*it;
    }
    const auto unplace = [&] {
        PendingValues& pending = names->pending;
        pendingUsed = base + count;  // counted first: slots filled before a failed allocation are emptied
        for (unsigned i = 0; i < count; ++i) pending.value(base + i).swapPayload(*inPlace[i]);
        placed = false;
    };
    for (;;) {
        if (placed && count == expected) unplace();
        if (!direct && count == ShapeTable::kMaxElements) {
            take(out, Json::Value(Json::arrayValue));
            for (unsigned i = 0; i < count; ++i) out.append(std::move(names->pending.value(base + i)));
            pendingUsed = base;
            direct = true;
        }
        Json::Value* element;
        if (direct) {
            element = &out.append(Json::Value());
        } else if (placed) {
            element = inPlace[count++];
        } else {
            element = &names->pending.value(base + count);
            pendingUsed = base + ++count;
        }
        bool ended = false;
        if (!(scalarFits && smallNumber(p, end, *element)) && !readValueAt(*element, depth + 1)) return false;
        if (!itemEnd(']', ended)) return false;
        if (ended) break;
    }
    if (placed) {
        if (count == expected) return true;
        unplace();
    }
    if (!direct) {
        PendingValues& pending = names->pending;
        out.copyPayload(names->shapes.array(count));
        auto it = out.begin();
        for (std::size_t i = base; i < base + count; ++i, ++it) (*it).swapPayload(pending.taken(i));
        pendingUsed = base;
        names->shapes.setArrayHint(depth, count);
    }
    return true;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void PlainJsonReader::appendUtf8(std::string& to, unsigned code) {
    if (code < 0x80) {
        to += static_cast<char>(code);
    } else if (code < 0x800) {
        to += static_cast<char>(0xC0 | (code >> 6));
        to += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        to += static_cast<char>(0xE0 | (code >> 12));
        to += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// At the opening quote. Gives the string's text: the bytes in the input
// when it has no escapes, else the decoded copy in `decoded`.
bool PlainJsonReader::readString(const char*& textBegin, const char*& textEnd, std::string& decoded) {
    const char* start = ++p;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Past plain bytes eight at a time, to the first that is not.
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        const uint64_t special = specialBytes(word);
        if (special) {
            p += __builtin_ctzll(special) / 8;
            break;
        }
        p += 8;
    }
#endif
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
    decoded.assign(start, p);
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"') {
            ++p;
            textBegin = decoded.data();
            textEnd = decoded.data() + decoded.size();
            return true;
        }
        if (c < 0x20) return false;
        if (c != '\\') {
            decoded += static_cast<char>(c);
            ++p;
            continue;
        }
        if (++p == end) return false;
        switch (*p++) {
            case '"': decoded += '"'; break;
            case '\\': decoded += '\\'; break;
            case '/': decoded += '/'; break;
            case 'b': decoded += '\b'; break;
            case 'f': decoded += '\f'; break;
            case 'n': decoded += '\n'; break;
            case 'r': decoded += '\r'; break;
            case 't': decoded += '\t'; break;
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
                appendUtf8(decoded, code);
                break;
            }
            default:
                return false;
        }
    }
    return false;
}


// Standard JSON numbers only. Integers take jsoncpp's types: negative
// and up to the largest signed value signed, above it unsigned; larger
// ones, fractions and exponents are doubles.
bool PlainJsonReader::readNumber(Json::Value& out) {
    // Most numbers: a whole one of at most nine digits, not negative.
    if (isDigit(*p)) {
        const char* q = p;
        unsigned value = static_cast<unsigned>(*q++ - '0');
        for (int digits = 1; value != 0 && digits < 9 && q < end && isDigit(*q); ++digits) value = value * 10 + (*q++ - '0');
        if (q == end || (!isDigit(*q) && *q != '.' && *q != 'e' && *q != 'E')) {
            p = q;
            if (value < kSmallInts) {
                out.copyPayload(smallInt(value));
            } else {
                take(out, Json::Value(static_cast<Json::Int64>(value)));
            }
            return true;
        }
    }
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
            if (!negative && value < kSmallInts) {
                out.copyPayload(smallInt(static_cast<unsigned>(value)));
            } else {
                take(out, Json::Value(static_cast<Json::Int64>(negative ? -value : value)));
            }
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
            take(out, Json::Value(value == kMagnitudeOfMin ? INT64_MIN : -static_cast<Json::Int64>(value)));
        } else if (value <= static_cast<uint64_t>(INT64_MAX)) {
            take(out, Json::Value(static_cast<Json::Int64>(value)));
        } else {
            take(out, Json::Value(static_cast<Json::UInt64>(value)));
        }
        return true;
    }
    double value = 0;
    const std::from_chars_result read = std::from_chars(start, p, value);
    if (read.ec != std::errc() || read.ptr != p || !std::isfinite(value)) return false;
    take(out, Json::Value(value));
    return true;
}

bool parsePlainJson(const char* begin, const char* end, Json::Value& out, int depthLimit,
                    bool rejectDuplicateKeys) {
    if (!begin || !end || end <= begin) return false;
    // A byte-order mark is jsoncpp's to skip or refuse.
    PlainJsonReader reader(begin, end, depthLimit, rejectDuplicateKeys);
    return reader.readValue(out) && reader.atEnd();  // anything after the value is jsoncpp's to judge
}

}  // namespace detail
}  // namespace engine
