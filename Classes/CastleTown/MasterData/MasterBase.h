#pragma once
// The master table framework: the record base, the integer- and string-keyed
// table bases, and the one load procedure every table follows:
//   1. release every record;
//   2. store one cleared record as the default record (key 0, or the table's
//      default string key), unless the table keeps none;
//   3. parse the text; without a top-level record array ("ParamArray"),
//      return false, holding only the default record;
//   4. read each element into a new record and store it under its key; a
//      later element replaces an earlier one with the same key, and some
//      tables print "<message>Overwrite ID=<key>" when that happens;
//   5. run the table's own post-processing and return true.
// Master files come with the game or from downloaded archives: every field is
// read leniently, so a key of the wrong JSON type leaves its cleared value.

#include <json/json.h>

#include "engine/base/JsonFastParse.h"
#include "engine/base/JsonParse.h"

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace DataBase {

class MasterBase {
public:
    MasterBase() = default;
    virtual ~MasterBase();
    // Every field back to its cleared value (0, "", empty lists).
    virtual void clear();
    // Reads the fields an element has; true keeps the record.
    virtual bool initWithJson(const Json::Value& element);
};

// Integer-keyed table of owned records, walked in ascending key order.
class MasterBaseArray {
public:
    using RecordMap = std::map<int, std::unique_ptr<MasterBase>>;

    MasterBaseArray();
    virtual ~MasterBaseArray();
    MasterBaseArray(const MasterBaseArray&) = delete;
    MasterBaseArray& operator=(const MasterBaseArray&) = delete;

    // Releases, reads the file through Util::Resource and hands its bytes to
    // initWithJsonText; false (and an empty table) when it cannot be read.
    virtual bool initWithJsonFile(const char* fileName);
    // The base only releases every record and returns true.
    virtual bool initWithJsonText(const char* begin, const char* end);
    virtual bool initWithJsonText(const std::string& text);
    // True only for the greatest key of a table that is not empty.
    virtual bool isLastElement(int key) const;
    virtual bool isLastElement(const MasterBase* record) const;
    virtual void releaseAll();

    const RecordMap& getRecordMap() const { return mRecords; }
    size_t size() const { return mRecords.size(); }

protected:
    // The stored record, or null.
    const MasterBase* findRecord(int key) const;
    // The lookup rule: the record, else Record's static empty record when
    // `dummy`, else null.
    template <class Record>
    const Record* recordOrEmpty(int key, bool dummy) const {
        if (const MasterBase* record = findRecord(key)) return static_cast<const Record*>(record);
        return dummy ? &Record::empty() : nullptr;
    }

    // The load procedure over this table's map; Record is the table's record
    // class and keyOf its key field.
    template <class Record, class KeyOf>
    bool loadRecords(const char* begin, const char* end, KeyOf keyOf, const char* overwriteMessage = nullptr,
                     bool defaultRecord = true, const char* arrayName = "ParamArray");
    // loadRecords (with the default record) for a record that names its
    // fields in a FieldTable: the text is read without its whole tree.
    template <class Record, class KeyOf>
    bool loadWideRecords(const char* begin, const char* end, KeyOf keyOf, const char* overwriteMessage = nullptr);

    RecordMap mRecords;
};

// String-keyed table of owned records, walked in ascending byte order.
class MasterStrBaseArray {
public:
    using RecordMap = std::map<std::string, std::unique_ptr<MasterBase>>;

    MasterStrBaseArray();
    ~MasterStrBaseArray();
    MasterStrBaseArray(const MasterStrBaseArray&) = delete;
    MasterStrBaseArray& operator=(const MasterStrBaseArray&) = delete;

    void releaseAll();
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);
    bool initWithJsonFile(const char* fileName);

    const RecordMap& getRecordMap() const { return mRecords; }
    size_t size() const { return mRecords.size(); }

protected:
    const MasterBase* findRecord(const std::string& key) const;

    RecordMap mRecords;
};

// The pieces of the load procedure, shared by the tables that keep maps of
// their own.
namespace MasterLoad {

// Reads a whole resource file; false when it cannot be read.
bool readFile(const char* fileName, std::string& bytes);

// Parses a master text; false (root null) when it is not JSON.
bool parseText(const char* begin, const char* end, Json::Value& root);

// The record array of a parsed document, or null when the document holds no
// member of that name or the member is not an array.
const Json::Value* findArray(const Json::Value& root, const char* arrayName);

void printOverwrite(const char* message, int key);
inline void printOverwrite(const char*, const std::string&) {}

// A record stored under its key, replacing (and optionally reporting) an
// earlier record with that key.
template <class Map, class Record, class KeyOf>
void storeRecord(Map& map, std::unique_ptr<Record> record, KeyOf keyOf, const char* overwriteMessage) {
    auto key = keyOf(*record);
    auto it = map.find(key);
    if (it != map.end()) {
        if (overwriteMessage) printOverwrite(overwriteMessage, key);
        it->second = std::move(record);
    } else {
        map.emplace(std::move(key), std::move(record));
    }
}

// Step 4 of the procedure: each element into a new record, stored under its key.
template <class Record, class Map, class KeyOf>
void storeElements(Map& map, const Json::Value& array, KeyOf keyOf, const char* overwriteMessage) {
    for (const Json::Value& element : array) {
        auto record = std::make_unique<Record>();
        if (!record->initWithJson(element)) continue;
        storeRecord(map, std::move(record), keyOf, overwriteMessage);
    }
}

// Steps 2 to 4 over `map`, which the caller has released: default record
// under `defaultKey` (none when null), parse, record array, elements.
template <class Record, class Map, class KeyOf>
bool loadInto(Map& map, const char* begin, const char* end, KeyOf keyOf, const typename Map::key_type* defaultKey,
              const char* overwriteMessage, const char* arrayName = "ParamArray") {
    if (defaultKey) map.emplace(*defaultKey, std::make_unique<Record>());
    Json::Value root;
    parseText(begin, end, root);
    const Json::Value* array = findArray(root, arrayName);
    if (!array) return false;
    storeElements<Record>(map, *array, keyOf, overwriteMessage);
    return true;
}

// Field readers: a key the element lacks, or one that does not convert,
// leaves `out` as it was (the cleared value). Numbers convert as jsoncpp
// does (a real truncates); a number or bool read as text gives its text.
void readInt(const Json::Value& element, const char* key, int& out);
void readString(const Json::Value& element, const char* key, std::string& out);
// The same conversions of a member value that is present.
void readValue(const Json::Value& value, int& out);
void readValue(const Json::Value& value, std::string& out);

// The fields of a wide record by key: one pass over an element's members
// instead of one member lookup per field (a unit kind has 272 keys, of which
// an element holds a part). Keys are the field names' literals.
template <class Record>
class FieldTable {
public:
    struct Field {
        int Record::*i;
        std::string Record::*s;
        size_t index;  // dense, for per-element bookkeeping
    };

    void addInt(const char* key, int Record::*field) { add(key, Field{field, nullptr, 0}); }
    void addString(const char* key, std::string Record::*field) { add(key, Field{nullptr, field, 0}); }
    size_t size() const { return mFields.size(); }

    const Field* find(std::string_view key) const {
        auto found = mFields.find(key);
        return found == mFields.end() ? nullptr : &found->second;
    }
    void apply(const Field& field, const Json::Value& value, Record& record) const {
        if (field.i) readValue(value, record.*(field.i));
        if (field.s) readValue(value, record.*(field.s));
    }

    void read(const Json::Value& element, Record& record) const {
        if (!element.isObject()) return;
        for (auto it = element.begin(); it != element.end(); ++it) {
            const char* end = nullptr;
            const char* key = it.memberName(&end);
            if (!key || !end) continue;
            if (const Field* field = find(std::string_view(key, static_cast<size_t>(end - key))))
                apply(*field, *it, record);
        }
    }

private:
    void add(const char* key, Field field) {
        auto found = mFields.find(key);
        field.index = found == mFields.end() ? mFields.size() : found->second.index;
        mFields[key] = field;
    }

    std::unordered_map<std::string_view, Field> mFields;
};

// The load of a wide table (a record naming its fields in a FieldTable,
// `Record::fieldTable()`) without the parsed tree of the whole text: each
// element's fields are set as they are read, and only what the table does not
// name is kept, in a small object handed to the record's initWithJson. Texts
// whose tree reading could differ (anything but plain JSON, a field named
// twice in an element, the record array named twice) and any error answer
// false, for the tree path of loadInto, so the outcome is the same either way.
template <class Record>
bool streamRecords(const char* begin, const char* end, const char* arrayName,
                   std::vector<std::unique_ptr<Record>>& records) {
    engine::detail::PlainJsonReader reader(begin, end, engine::kJsonDepthLimit);
    if (!reader.enterObject()) return false;
    const FieldTable<Record>& fields = Record::fieldTable();
    std::vector<unsigned> lastElementOfField(fields.size(), 0);
    unsigned element = 0;
    bool sawArray = false;
    const std::string_view wanted(arrayName);
    const char* keyBegin = nullptr;
    const char* keyEnd = nullptr;
    bool rootEnded = false;
    while (reader.nextMember(keyBegin, keyEnd, rootEnded)) {
        if (std::string_view(keyBegin, static_cast<size_t>(keyEnd - keyBegin)) != wanted) {
            Json::Value skipped;
            if (!reader.readValue(skipped)) return false;
            continue;
        }
        if (sawArray || !reader.enterArray()) return false;
        sawArray = true;
        bool elementsEnded = false;
        while (reader.nextElement(elementsEnded)) {
            auto record = std::make_unique<Record>();
            Json::Value rest;
            if (!reader.nextIsObject()) {
                if (!reader.readValue(rest)) return false;
            } else {
                if (!reader.enterObject()) return false;
                ++element;
                rest = Json::Value(Json::objectValue);
                bool membersEnded = false;
                while (reader.nextMember(keyBegin, keyEnd, membersEnded)) {
                    const auto* field = fields.find(std::string_view(keyBegin, static_cast<size_t>(keyEnd - keyBegin)));
                    if (!field) {
                        if (!reader.readValue(*rest.demand(keyBegin, keyEnd))) return false;
                        continue;
                    }
                    if (field->index >= lastElementOfField.size() || lastElementOfField[field->index] == element)
                        return false;
                    lastElementOfField[field->index] = element;
                    Json::Value value;
                    if (!reader.readValue(value)) return false;
                    fields.apply(*field, value, *record);
                }
                if (!membersEnded) return false;
            }
            if (record->initWithJson(rest)) records.push_back(std::move(record));
        }
        if (!elementsEnded) return false;
    }
    return rootEnded && sawArray && reader.atEnd();
}

// loadInto for a wide table, through streamRecords where it can.
template <class Record, class Map, class KeyOf>
bool loadWideInto(Map& map, const char* begin, const char* end, KeyOf keyOf,
                  const typename Map::key_type* defaultKey, const char* overwriteMessage,
                  const char* arrayName = "ParamArray") {
    std::vector<std::unique_ptr<Record>> records;
    bool streamed = false;
    if (begin && end && begin < end) {
        try {
            streamed = streamRecords<Record>(begin, end, arrayName, records);
        } catch (const std::exception&) {
            streamed = false;  // out of memory: the tree path meets it its own way
        }
    }
    if (!streamed) return loadInto<Record>(map, begin, end, keyOf, defaultKey, overwriteMessage, arrayName);
    if (defaultKey) map.emplace(*defaultKey, std::make_unique<Record>());
    for (auto& record : records) storeRecord(map, std::move(record), keyOf, overwriteMessage);
    return true;
}

// Integer of a text piece the way atoi reads it (leading blanks, a sign,
// digits up to the first other character; 0 when there is none), clamped to
// the int range instead of overflowing.
int textToInt(const std::string& text);
// Decimal number of a text piece; 0 for anything a float cannot hold.
float textToFloat(const std::string& text);
// Splits on a separator keeping empty pieces; an empty text gives none.
std::vector<std::string> split(const std::string& text, const char* separator);

// 32-bit sums and products that wrap instead of overflowing; record keys are
// made with them so that no data can make a key computation undefined.
int wrapAdd(int a, int b);
int wrapMul(int a, int b);
// A float price or sum as an int: truncated, saturating at the int range;
// NaN reads as the largest int.
int saturateToInt(float value);

}  // namespace MasterLoad

template <class Record, class KeyOf>
bool MasterBaseArray::loadRecords(const char* begin, const char* end, KeyOf keyOf, const char* overwriteMessage,
                                  bool defaultRecord, const char* arrayName) {
    releaseAll();
    const int zero = 0;
    return MasterLoad::loadInto<Record>(
        mRecords, begin, end, [&keyOf](const MasterBase& record) { return keyOf(static_cast<const Record&>(record)); },
        defaultRecord ? &zero : nullptr, overwriteMessage, arrayName);
}

template <class Record, class KeyOf>
bool MasterBaseArray::loadWideRecords(const char* begin, const char* end, KeyOf keyOf, const char* overwriteMessage) {
    releaseAll();
    const int zero = 0;
    return MasterLoad::loadWideInto<Record>(mRecords, begin, end, keyOf, &zero, overwriteMessage);
}

}  // namespace DataBase

// Field lists: each record names its fields once, in file order, as a macro
// LIST(I, S) of I(name) int fields and S(name) text fields, expanded with
// these for the declaration, `clear` and `initWithJson`.
#define DATABASE_MASTER_DECLARE_INT(name) int name = 0;
#define DATABASE_MASTER_DECLARE_STRING(name) std::string name;
#define DATABASE_MASTER_CLEAR_INT(name) name = 0;
#define DATABASE_MASTER_CLEAR_STRING(name) name.clear();
#define DATABASE_MASTER_READ_INT(name) ::DataBase::MasterLoad::readInt(element, #name, name);
#define DATABASE_MASTER_READ_STRING(name) ::DataBase::MasterLoad::readString(element, #name, name);
// The same list into a record's FieldTable, inside DATABASE_MASTER_FIELD_TABLE.
#define DATABASE_MASTER_TABLE_INT(name) table.addInt(#name, &FieldRecord::name);
#define DATABASE_MASTER_TABLE_STRING(name) table.addString(#name, &FieldRecord::name);
// The body of `Record::fieldTable()`: the table of the fields LIST names, made once.
#define DATABASE_MASTER_FIELD_TABLE(Record, LIST)                                   \
    static const ::DataBase::MasterLoad::FieldTable<Record> fields = [] {           \
        using FieldRecord = Record;                                                 \
        ::DataBase::MasterLoad::FieldTable<Record> table;                           \
        LIST(DATABASE_MASTER_TABLE_INT, DATABASE_MASTER_TABLE_STRING)               \
        return table;                                                               \
    }();                                                                            \
    return fields;
