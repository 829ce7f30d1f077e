// What the battle record targets share: a record read from a tree, written,
// read back from its own text and written again must give the same text; the
// input's tree and each of its members go through the target's records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Util/JsonValue.h"

namespace fuzzrecords {

inline void check(bool condition) {
    if (!condition) std::abort();
}

template <class Record, class Write, class Read>
void roundTrip(const Json::Value& in, Write write, Read read) {
    Record record;
    read(record, in);
    Json::Value first(Json::objectValue);
    write(record, first);
    const std::string text = Util::JsonValue::toCompactString(first);
    Json::Value parsed;
    check(Util::JsonValue::parse(text, parsed));
    Record back;
    read(back, parsed);
    Json::Value second(Json::objectValue);
    write(back, second);
    check(Util::JsonValue::toCompactString(second) == text);
}

// The input parsed; `readAll` takes the tree and then each member of it.
template <class ReadAll>
int readInputAndMembers(const uint8_t* data, size_t size, ReadAll readAll) {
    const char* begin = reinterpret_cast<const char*>(data);
    Json::Value root;
    if (!Util::JsonValue::parse(begin, begin + size, root)) return 0;
    readAll(root);
    // Records nested one level down, as the pause record and the team info carry them.
    for (const std::string& name : Util::JsonValue::memberNames(root)) readAll(Util::JsonValue::member(root, name));
    return 0;
}

}  // namespace fuzzrecords
