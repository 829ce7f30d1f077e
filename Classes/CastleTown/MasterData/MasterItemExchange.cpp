/*
 * Defines the exchange-item record and its table: JSON text goes through the shared loader, which
 * is given "id" as the key, and a lookup then turns an exchange ID into the text id of its name.
 */
#include "CastleTown/MasterData/MasterItemExchange.h"

namespace DataBase {

MasterItemExchange::MasterItemExchange() { clear(); }

MasterItemExchange::~MasterItemExchange() = default;

void MasterItemExchange::clear() {
    DATABASE_MASTER_ITEM_EXCHANGE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterItemExchange::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_ITEM_EXCHANGE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterItemExchange& MasterItemExchange::empty() {
    static const MasterItemExchange record;
    return record;
}

MasterItemExchangeArray::MasterItemExchangeArray() = default;

MasterItemExchangeArray::~MasterItemExchangeArray() { releaseAll(); }

bool MasterItemExchangeArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterItemExchange>(begin, end, [](const MasterItemExchange& r) { return r.id; }, nullptr);
}

bool MasterItemExchangeArray::getItemExchangeNameTid(int exchangeID, std::string& tid) const {
    // The output is emptied first, so both ways of failing below leave no old text behind.
    tid.clear();
    // Passing false asks for null instead of the empty record, hence the null test before
    // "nameTid" is read.
    const MasterItemExchange* record = getRecord(exchangeID, false);
    if (!record || record->nameTid.empty()) return false;
    tid = record->nameTid;
    return true;
}

}  // namespace DataBase
