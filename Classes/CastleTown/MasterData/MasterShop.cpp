/*
 * Loads the shop records and finds them by worker type or category. Both searches walk the whole
 * table in key order and return pointers to records the table still owns, valid until it is
 * released.
 */
#include "CastleTown/MasterData/MasterShop.h"

namespace DataBase {

MasterShop::MasterShop() { clear(); }

MasterShop::~MasterShop() = default;

void MasterShop::clear() {
    DATABASE_MASTER_SHOP_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterShop::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_SHOP_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterShop& MasterShop::empty() {
    // One shared record, built on first use, stands for a miss; callers must not delete it.
    static const MasterShop record;
    return record;
}

MasterShopArray::MasterShopArray() = default;

MasterShopArray::~MasterShopArray() { releaseAll(); }

bool MasterShopArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterShop>(begin, end, [](const MasterShop& r) { return r.id; }, nullptr);
}

const MasterShop* MasterShopArray::getWorkerRecord(int workerType, bool dummy) const {
    for (const auto& entry : mRecords) {
        const auto* record = static_cast<const MasterShop*>(entry.second.get());
        // Both fields must match, because "itemNum" counts as a building just for workers: an egg
        // with itemNum 2 is not the farm's worker.
        if (record->cat1 == MasterShop::Category_Worker && record->itemNum == workerType) return record;
    }
    return dummy ? &MasterShop::empty() : nullptr;
}

void MasterShopArray::getRecordList(int category, std::vector<const MasterShop*>& out) const {
    for (const auto& entry : mRecords) {
        const auto* record = static_cast<const MasterShop*>(entry.second.get());
        if (category == 0 || record->cat1 == category) out.push_back(record);
    }
}

}  // namespace DataBase
