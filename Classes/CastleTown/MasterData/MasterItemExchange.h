/*
 * Declares the exchange-item record and its table; the members, the reset and the JSON read all
 * come from the one field list below.
 */
#pragma once
// Exchange items ("MasterItemExchange.json"), keyed by "id".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_ITEM_EXCHANGE_FIELDS(I, S) I(id) S(nameTid) S(unitTid) S(detailTid) S(miniIconTex) S(presentIconObjName) S(itemIconTex) S(largeIconTex) S(modelName) S(animeName) I(isReset) I(isPresent)

namespace DataBase {

class MasterItemExchange : public MasterBase {
public:
    MasterItemExchange();
    ~MasterItemExchange() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    // One shared record, returned by const reference so that no caller can alter it for the
    // others.
    static const MasterItemExchange& empty();

    DATABASE_MASTER_ITEM_EXCHANGE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterItemExchangeArray : public MasterBaseArray {
public:
    MasterItemExchangeArray();
    ~MasterItemExchangeArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterItemExchange* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterItemExchange>(id, dummy); }
    // As MasterItemArray::getItemNameTid, on the exchange items.
    bool getItemExchangeNameTid(int exchangeID, std::string& tid) const;
};

}  // namespace DataBase
