/*
 * Defines the item record, driven by its field list, and the table that loads such records by "id"
 * and resolves an item type to its name's text id.
 */
#include "CastleTown/MasterData/MasterItem.h"

namespace DataBase {

MasterItem::MasterItem() { clear(); }

MasterItem::~MasterItem() = default;

void MasterItem::clear() {
    DATABASE_MASTER_ITEM_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterItem::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_ITEM_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterItem& MasterItem::empty() {
    static const MasterItem record;
    return record;
}

MasterItemArray::MasterItemArray() = default;

MasterItemArray::~MasterItemArray() { releaseAll(); }

bool MasterItemArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterItem>(begin, end, [](const MasterItem& r) { return r.id; }, nullptr);
}

bool MasterItemArray::getItemNameTid(int itemType, std::string& tid) const {
    // Cleared before the lookup, so a failed call cannot leave the caller's earlier text in place.
    tid.clear();
    const MasterItem* record = getRecord(itemType, false);
    // A record with an empty "nameTid" fails just like a missing one, so true guarantees a
    // non-empty text.
    if (!record || record->nameTid.empty()) return false;
    tid = record->nameTid;
    return true;
}

}  // namespace DataBase
