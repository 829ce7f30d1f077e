#pragma once
// League classes of the ranked battles ("MasterLeague.json"), keyed by "id".
// Screens list the classes by counting IDs from 0; getClassCount does that
// count and reports a gap instead of hiding the classes behind it.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_LEAGUE_FIELDS(I, S) I(id) I(group) S(nameTid) I(use) S(groundTex) S(rankTex) S(emblemNoRankTex) S(barTex) S(emblem) S(textTex) S(buttonTex) S(frameTex) I(requirement) I(value) I(promotedFlg) I(rewardBaseUnitCount) I(dailyRewardCount) I(ballBaseUnitCount) I(pointWinPerfect) I(pointWinCastleDown) I(pointWin) I(pointDraw) I(pointDrawDisclaimers) I(pointLose) I(pointLoseCastleDown) I(pointLosePerfect) I(pointWinJudge) I(pointLoseJudge) I(higherRankGrade1) I(addPointGrade1) I(trophyAddPointGrade1) I(higherRankGrade2) I(addPointGrade2) I(trophyAddPointGrade2) I(charaCountBonusRequired) I(charaCountBonusPoint) I(groupingRule) I(groupingActiveCount) I(groupingMaxCount) I(leaguePtFloor) I(umapFloor) S(shape) S(plist) I(hp) I(addMoney) I(maxMoney) I(byMoney) I(rankingNum)

namespace DataBase {

class MasterLeague : public MasterBase {
public:
    MasterLeague();
    ~MasterLeague() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterLeague& empty();

    DATABASE_MASTER_LEAGUE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

    // "requirement" of a class entered by league points held in "value".
    static constexpr int kRequirementLeaguePoint = 2;
};

class MasterLeagueArray : public MasterBaseArray {
public:
    MasterLeagueArray();
    ~MasterLeagueArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterLeague* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterLeague>(id, dummy); }
    // The IDs 0, 1, ... present without a gap, at most size() - 1 of them
    // after 0; a gap before that ends the count and is logged.
    int getClassCount() const;
    // The league-point range the recruitment picker offers for a class of
    // requirement 2: its "value" up to the next such class's "value" - 1, or
    // up to `lastMax` for the last one. False for any other class.
    bool getLeaguePointRange(int id, int lastMax, int& low, int& high) const;
};

}  // namespace DataBase
