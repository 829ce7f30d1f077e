/*
 * Declares the treasure-hunt field record, an integer id with a set of texts, and the table that
 * looks such records up by id. The field macro is the single list from which the members, the
 * reset and the JSON read are produced.
 */
#pragma once
// Treasure-hunt fields ("MasterTreasureHuntIcon.json"), keyed by "id".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// Each name serves as a C++ member, so renaming one also means changing the code that uses that
// member.
#define DATABASE_MASTER_TREASURE_HUNT_ICON_FIELDS(I, S) I(id) S(fieldNameTID) S(hunterModel) S(hunterAnm) S(fieldPlist) S(fieldName) S(fieldDetailListTID) S(limitTID) S(dialogTitle) S(fieldDetailDialogTID)

namespace DataBase {

class MasterTreasureHuntIcon : public MasterBase {
public:
    MasterTreasureHuntIcon();
    ~MasterTreasureHuntIcon() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterTreasureHuntIcon& empty();

    DATABASE_MASTER_TREASURE_HUNT_ICON_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterTreasureHuntIconArray : public MasterBaseArray {
public:
    MasterTreasureHuntIconArray();
    ~MasterTreasureHuntIconArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterTreasureHuntIcon* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterTreasureHuntIcon>(id, dummy); }
};

}  // namespace DataBase
