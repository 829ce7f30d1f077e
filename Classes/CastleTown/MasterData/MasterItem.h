#pragma once
// Item kinds ("MasterItem.json"), keyed by "id", the item type: also the
// resource kind of every cost pair in the master tables.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_ITEM_FIELDS(I, S) I(id) S(nameTid) S(nameShortTid) S(unitTid) S(detailTid) S(longDetailTid) S(miniIconTex) S(presentIconObjName) S(itemIconTex) S(largeIconTex) S(modelName) S(animeName) I(isReset) I(isPresent)

namespace DataBase {

class MasterItem : public MasterBase {
public:
    MasterItem();
    ~MasterItem() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterItem& empty();

    DATABASE_MASTER_ITEM_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

    // The item types the system reads; other values are kinds only this
    // table names.
    enum EItemType {
        EItemType_Keen = 1,
        EItemType_Food = 2,
        EItemType_Ruby = 5,
        EItemType_Ruby2 = 6,
        EItemType_CastlePoint = 7,
        EItemType_DragonMedal = 11,
        EItemType_RareCoupon = 20,
        EItemType_Kibidango = 40,
    };
};

class MasterItemArray : public MasterBaseArray {
public:
    MasterItemArray();
    ~MasterItemArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterItem* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterItem>(id, dummy); }
    // The name's text id of an item type; false (and an empty text) when the
    // item is missing or has no name.
    bool getItemNameTid(int itemType, std::string& tid) const;
};

}  // namespace DataBase
