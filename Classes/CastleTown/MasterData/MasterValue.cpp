/*
 * Loads two tables of tuning values from JSON text and answers lookups by key, and for the first
 * table also by ID. A load empties the table before it reads anything, so old records do not
 * survive a failed load. The first table keeps two indexes over one set of records, and its load
 * and drop() must change both together; the second has a key index alone and leaves the loading to
 * a shared template. Pointers to stored records stay valid only until the next load or release of
 * their table.
 */
#include "CastleTown/MasterData/MasterValue.h"

#include "CastleTown/MasterData/MasterData.h"

namespace DataBase {

namespace {

// Nearest float of value / 1000: 0.001f itself is inexact, and 1500 x 0.001f
// would read as 1.50000012.
float perMille(int value) { return static_cast<float>(static_cast<double>(value) / 1000.0); }

// One reader serves both record types: they declare the same three members separately, so the type
// has to be a template parameter.
template <class Record>
void readValueRecord(Record& record, const Json::Value& element) {
    MasterLoad::readInt(element, "id", record.id);
    MasterLoad::readString(element, "key", record.key);
    MasterLoad::readInt(element, "value", record.value);
}

}  // namespace

MasterValue::MasterValue() { clear(); }

MasterValue::~MasterValue() = default;

void MasterValue::clear() {
    id = 0;
    key.clear();
    value = 0;
}

// Accepts every element, so a load does not skip records of this type.
bool MasterValue::initWithJson(const Json::Value& element) {
    readValueRecord(*this, element);
    return true;
}

// The record is built on the first call and shared by all callers; its constructor has already
// cleared it.
const MasterValue& MasterValue::empty() {
    static const MasterValue record;
    return record;
}

MasterValueArray::MasterValueArray() = default;

MasterValueArray::~MasterValueArray() { releaseAll(); }

bool MasterValueArray::initWithJsonFile(const char* fileName) { return MasterBaseArray::initWithJsonFile(fileName); }

bool MasterValueArray::initWithJsonText(const char* begin, const char* end) {
    // With the default record put in right after this, a text without "ParamArray" leaves a table
    // of one record, found under ID 0 and under the empty key, and the load returns false.
    releaseAll();
    auto defaultRecord = std::make_unique<MasterValue>();
    // The plain pointer has to be taken before the move below empties defaultRecord.
    mByID[0] = defaultRecord.get();
    mByKey[std::string()] = std::move(defaultRecord);

    Json::Value root;
    MasterLoad::parseText(begin, end, root);
    const Json::Value* array = MasterLoad::findArray(root, "ParamArray");
    if (!array) return false;
    for (const Json::Value& element : *array) {
        auto record = std::make_unique<MasterValue>();
        if (!record->initWithJson(element)) continue;
        // The record stored under the same key and the one stored under the
        // same ID (one record or two) leave both indexes; every record sits in
        // both, under its own key and ID.
        MasterValue* sameKey = nullptr;
        // Example: with (ID 1, "a") and (ID 2, "b") stored, a new (ID 1, "b") matches the second
        // by key and the first by ID. Both are dropped and one record remains. An element with ID
        // 0 or an empty key replaces the default record in the same way.
        if (auto it = mByKey.find(record->key); it != mByKey.end()) sameKey = it->second.get();
        MasterValue* sameID = nullptr;
        if (auto it = mByID.find(record->id); it != mByID.end()) sameID = it->second;
        if (sameKey) drop(sameKey);
        // When both lookups found the same record, the first drop has already destroyed it, and a
        // second would read freed memory.
        if (sameID && sameID != sameKey) drop(sameID);
        mByID[record->id] = record.get();
        // The index gets a copy of the key, because drop() later reads the record's own key to
        // find its entry.
        std::string key = record->key;
        mByKey[std::move(key)] = std::move(record);
    }
    return true;
}

bool MasterValueArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

// Takes a record out of both indexes. The ID entry goes first, while the record can still be read,
// and the key is a copy because the last erase destroys the original with the record.
void MasterValueArray::drop(MasterValue* record) {
    const std::string key = record->key;
    mByID.erase(record->id);
    mByKey.erase(key);  // releases the record
}

void MasterValueArray::releaseAll() {
    // The ID index only borrows its pointers, so it is emptied before the key index frees the
    // records.
    mByID.clear();
    mByKey.clear();
    MasterBaseArray::releaseAll();
}

// With dummy set, a missing ID gives the shared cleared record and the result is never null;
// without it the caller must test for null.
const MasterValue* MasterValueArray::getRecordByID(MasterValue::EValueID id, bool dummy) const {
    auto it = mByID.find(id);
    if (it != mByID.end()) return it->second;
    return dummy ? &MasterValue::empty() : nullptr;
}

// A missing record gives 0 whatever dummy says: the cleared record holds 0, and null is turned
// into 0 here.
int MasterValueArray::getRecordValueByID(MasterValue::EValueID id, bool dummy) const {
    const MasterValue* record = getRecordByID(id, dummy);
    return record ? record->value : 0;
}

bool MasterValueArray::isExist(const std::string& key) const { return mByKey.count(key) != 0; }

const MasterValue* MasterValueArray::getRecord(const std::string& key, bool dummy) const {
    auto it = mByKey.find(key);
    if (it != mByKey.end()) return it->second.get();
    return dummy ? &MasterValue::empty() : nullptr;
}

int MasterValueArray::getRecordValue(const std::string& key, bool dummy) const {
    const MasterValue* record = getRecord(key, dummy);
    return record ? record->value : 0;
}

float MasterValueArray::getRecordFloat1000(const std::string& key, bool dummy) const {
    const MasterValue* record = getRecord(key, dummy);
    return record ? perMille(record->value) : 0.f;
}

MasterBattleValue::MasterBattleValue() { clear(); }

MasterBattleValue::~MasterBattleValue() = default;

void MasterBattleValue::clear() {
    id = 0;
    key.clear();
    value = 0;
}

bool MasterBattleValue::initWithJson(const Json::Value& element) {
    readValueRecord(*this, element);
    return true;
}

const MasterBattleValue& MasterBattleValue::empty() {
    static const MasterBattleValue record;
    return record;
}

MasterBattleValueArray::MasterBattleValueArray() = default;

MasterBattleValueArray::~MasterBattleValueArray() { releaseAll(); }

bool MasterBattleValueArray::initWithJsonFile(const char* fileName) {
    return MasterBaseArray::initWithJsonFile(fileName);
}

bool MasterBattleValueArray::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    const std::string defaultKey;
    // The lambda files each record under its "key". The default key is passed by address, so the
    // local string must outlive this call.
    return MasterLoad::loadInto<MasterBattleValue>(
        mByKey, begin, end, [](const MasterBattleValue& record) { return record.key; }, &defaultKey, nullptr);
}

bool MasterBattleValueArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

void MasterBattleValueArray::releaseAll() {
    mByKey.clear();
    MasterBaseArray::releaseAll();
}

bool MasterBattleValueArray::isExist(const std::string& key) const { return mByKey.count(key) != 0; }

const MasterBattleValue* MasterBattleValueArray::getRecord(const std::string& key, bool dummy) const {
    auto it = mByKey.find(key);
    if (it != mByKey.end()) return it->second.get();
    return dummy ? &MasterBattleValue::empty() : nullptr;
}

int MasterBattleValueArray::getRecordValue(const std::string& key) const {
    // Asks for null instead of the cleared record and turns it into 0 itself.
    const MasterBattleValue* record = getRecord(key, false);
    return record ? record->value : 0;
}

float MasterBattleValueArray::getRecordFloat1000(const std::string& key) const {
    const MasterBattleValue* record = getRecord(key, false);
    return record ? perMille(record->value) : 0.f;
}

bool isEnabledAudience() {
    // If the value is not in the table, the cleared record supplies 0 and the answer is false.
    return MasterData::sharedMasterData()->mMasterValueArray.getRecordValueByID(472, true) != 0;
}

}  // namespace DataBase
