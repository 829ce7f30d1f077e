#pragma once
// Raid stages ("MasterSubdueStage.json"), keyed by "stageID"; no default
// record.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_SUBDUE_STAGE_FIELDS(I, S) I(stageID) I(subdueID) I(mode) I(stageNum) I(diffID) I(enemyID) S(snTID) I(money) S(stageIcon) I(stageYofs) I(unitID) S(anm) S(bossTID) I(unitScale) I(csrX) I(csrY) I(newX) I(newY) I(reward1_kind) I(reward1) I(reward1_num) S(titleTid1) S(messageTid1) I(reward2_kind) I(reward2) I(reward2_num) S(titleTid2) S(messageTid2) I(reward3_kind) I(reward3) I(reward3_num) S(titleTid3) S(messageTid3) I(bonusGroupID)

namespace DataBase {

class MasterSubdueStage : public MasterBase {
public:
    MasterSubdueStage();
    ~MasterSubdueStage() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterSubdueStage& empty();

    DATABASE_MASTER_SUBDUE_STAGE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
    // Equipment values of the stage, read only from a non-empty "equip".
    static constexpr int kEquipSlots = 3;
    int equip[kEquipSlots] = {};
};

class MasterSubdueStageArray : public MasterBaseArray {
public:
    MasterSubdueStageArray();
    ~MasterSubdueStageArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    // No record under key 0: a missing key is always null.
    const MasterSubdueStage* getRecord(int id) const { return static_cast<const MasterSubdueStage*>(findRecord(id)); }
    // Appends (without clearing) the stages of a raid in stage order and
    // returns the list's size.
    int enumerateStageIDWithSubdueID(int subdueID, std::vector<int>& out) const;
};

}  // namespace DataBase
