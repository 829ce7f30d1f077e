/*
 * Loads a table that retains just the integer key of each record, under a key field chosen by the
 * owner. The table passes its field name to each record it creates, and the record reads that
 * field from its JSON element.
 */
#include "CastleTown/MasterData/MasterKeyOnlyArray.h"

#include "Util/JsonValue.h"

namespace DataBase {

// Just the pointer is stored, so the name must outlive the record; a string literal does.
MasterKeyOnly::MasterKeyOnly(const char* keyField) : mKeyField(keyField) { clear(); }

MasterKeyOnly::~MasterKeyOnly() = default;

void MasterKeyOnly::clear() { key = 0; }

bool MasterKeyOnly::initWithJson(const Json::Value& element) {
    MasterLoad::readInt(element, mKeyField, key);
    return true;
}

const MasterKeyOnly& MasterKeyOnly::empty() {
    static const MasterKeyOnly record;
    return record;
}

MasterKeyOnlyArray::MasterKeyOnlyArray(const char* keyField, bool defaultRecord)
    : mKeyField(keyField), mDefaultRecord(defaultRecord) {}

MasterKeyOnlyArray::~MasterKeyOnlyArray() { releaseAll(); }

bool MasterKeyOnlyArray::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    // Added before parsing, so it is present even when the load fails, and an element with key 0
    // replaces it.
    if (mDefaultRecord) mRecords.emplace(0, std::make_unique<MasterKeyOnly>(mKeyField));
    Json::Value root;
    MasterLoad::parseText(begin, end, root);
    const Json::Value* array = MasterLoad::findArray(root, "ParamArray");
    if (!array) return false;
    for (const Json::Value& element : *array) {
        auto record = std::make_unique<MasterKeyOnly>(mKeyField);
        if (!record->initWithJson(element)) continue;
        const int key = record->key;
        // With keys 3, 5, 3 the second 3 replaces the first, leaving one record for each key.
        mRecords[key] = std::move(record);
    }
    return true;
}

}  // namespace DataBase
