#pragma once
// The shop line-up as the master knows it ("MasterShop.json"), keyed by "id",
// the server's shop item ID. Category 1 sells workers, "itemNum" naming the
// building.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_SHOP_FIELDS(I, S) I(id) I(cat1) I(cat2) I(skey1) S(nameTid) S(detailTid) I(unitType) I(prime) I(unitType2) I(prime2) I(itemKind) I(itemNum) I(cstLv) I(special) I(week) S(mdl) S(anm) I(appFlag) I(startDate) I(endDate)

namespace DataBase {

class MasterShop : public MasterBase {
public:
    MasterShop();
    ~MasterShop() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterShop& empty();

    DATABASE_MASTER_SHOP_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

    enum Category {
        Category_Worker = 1,
        Category_Egg = 2,
    };
    // The "itemNum" of a worker record: the building the worker serves.
    enum WorkerType {
        WorkerType_Lab = 1,
        WorkerType_Farm = 2,
        WorkerType_Training = 3,
        WorkerType_Vault = 4,
        WorkerType_Storage = 5,
        WorkerType_Bar = 8,
    };
};

class MasterShopArray : public MasterBaseArray {
public:
    MasterShopArray();
    ~MasterShopArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterShop* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterShop>(id, dummy); }
    // The first worker record, in ID order, of a worker type; none: the empty
    // record or null.
    const MasterShop* getWorkerRecord(int workerType, bool dummy) const;
    // Appends (without clearing) the records of a category in ID order; every
    // record, the default one first, for category 0.
    void getRecordList(int category, std::vector<const MasterShop*>& out) const;
};

}  // namespace DataBase
