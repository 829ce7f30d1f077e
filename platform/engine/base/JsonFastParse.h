#pragma once
// A quick reader for plain JSON, in front of jsoncpp's own. It takes only
// texts whose jsoncpp reading it can give exactly (standard JSON, no
// comments, no byte-order mark, no trailing commas, nothing after the value)
// and answers false for anything else, leaving the text to jsoncpp, which
// then decides, reports errors and reads the extensions it allows.

#include <json/json.h>

#include <string>
#include <vector>

namespace engine {
namespace detail {

class NameTable;

// `rejectDuplicateKeys`: a repeated member name makes it answer false, so
// strict readers see jsoncpp's error; otherwise the last value wins, as in
// jsoncpp. On false, `out` holds a partial value the caller discards.
bool parsePlainJson(const char* begin, const char* end, Json::Value& out, int depthLimit,
                    bool rejectDuplicateKeys);

// The same reader walked by hand, for readers that fill records of their own
// without building the whole tree: enter containers, take members and
// elements one by one, and read any value whole as a tree. Every call
// answers false at anything outside plain JSON; the caller then gives the
// text to the tree path instead (and its partial work is discarded).
class PlainJsonReader {
public:
    PlainJsonReader(const char* begin, const char* end, int depthLimit, bool rejectDuplicateKeys = false);
    ~PlainJsonReader();
    PlainJsonReader(const PlainJsonReader&) = delete;
    PlainJsonReader& operator=(const PlainJsonReader&) = delete;

    // The next value, whole.
    bool readValue(Json::Value& out);
    // Whether the next value is an object (it is not consumed).
    bool nextIsObject();
    // Past the '{' of the next value, which must be an object.
    bool enterObject();
    // In an entered object: true with the next member's name (valid until
    // the next call) and the reader at its value; false at the object's end
    // (`ended` true) or at an error (`ended` false).
    bool nextMember(const char*& keyBegin, const char*& keyEnd, bool& ended);
    bool enterArray();
    // In an entered array: true with the reader at the next element.
    bool nextElement(bool& ended);
    // Nothing but white space left.
    bool atEnd();

private:
    const char* p;
    const char* const end;
    const int depthLimit;
    const bool rejectDuplicateKeys;
    std::string scratch;     // decoded text of string values with escapes
    std::string keyScratch;  // the same for member names
    // One entry per entered container: whether its first item is still ahead.
    std::vector<char> firstItem;
    NameTable* const names;  // held while this reader lives, or null: names are copied
    // With the table held: the values of the containers being read wait in
    // its pending slots [.., pendingUsed) until their container ends.
    std::size_t pendingUsed = 0;

    // The object's member of that name, added null when new.
    Json::Value* member(Json::Value& object, const char* keyBegin, const char* keyEnd);

    void skipSpaces();
    bool literal(const char* word, size_t length);
    bool readValueAt(Json::Value& out, int depth);
    bool readObject(Json::Value& out, int depth);
    bool readArray(Json::Value& out, int depth);
    bool fillFromShape(Json::Value& out, std::size_t base, unsigned count);
    bool insertPending(Json::Value& out, std::size_t base, unsigned count);
    // The kept copy of the name, or null when it is copied into the tree.
    const char* keptName(const char* keyBegin, const char* keyEnd);
    bool readString(const char*& textBegin, const char*& textEnd, std::string& decoded);
    bool readNumber(Json::Value& out);
    void appendUtf8(std::string& to, unsigned code);
    // Before an item of the innermost entered container: its ',' or closer.
    bool nextItem(char closer, bool& ended);
    // After an item of a container being read whole: past its ',' or closer.
    bool itemEnd(char closer, bool& ended);
};

}  // namespace detail
}  // namespace engine
