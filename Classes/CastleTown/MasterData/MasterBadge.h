#pragma once
// Unit badges ("MasterBadge.json"), keyed by "bdgID": battle bonuses and
// exchange costs.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_BADGE_FIELDS(I, S) I(bdgID) I(bdgUnitID) I(bdgRank) S(bgImageID) I(receiveKind) I(itemKind1) I(itemID1) I(itemCount1) I(itemKind2) I(itemID2) I(itemCount2) I(bdgAtkUp) I(bdgDefUp) I(bdgHPUp) I(bdgSumLimit) I(bdgSumCost) I(bdgSkillUpLeader) I(bdgSkillUpSubLeader) I(bdgSkillUpMember) S(effectTID1) S(effectTID2) S(effectTID3) S(effectTID4) S(effectTID5)

namespace DataBase {

class MasterBadge : public MasterBase {
public:
    MasterBadge();
    ~MasterBadge() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterBadge& empty();

    DATABASE_MASTER_BADGE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
    // A badge counts only with a unit and a rank.
    bool isUsed() const { return bdgUnitID > 0 && bdgRank > 0; }
};

class MasterBadgeArray : public MasterBaseArray {
public:
    MasterBadgeArray();
    ~MasterBadgeArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterBadge* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterBadge>(id, dummy); }
    // The first badge in ID order of a unit and rank; the empty badge when
    // none matches, never null.
    const MasterBadge* getRecordWithUnitIDAndRank(int unitID, int rank) const;
};

}  // namespace DataBase
