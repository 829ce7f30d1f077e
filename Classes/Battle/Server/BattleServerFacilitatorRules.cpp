// The room's rule questions whose answers depend on the battle mode, the
// team size and the master data.
#include "Battle/Server/BattleServerFacilitator.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"

namespace BtlServer {

namespace {

// The rule tables are keyed by players per side.
Battle::SubMode sideSize(int teamSize) { return static_cast<Battle::SubMode>(teamSize); }

// A battle without a length of its own lasts three minutes.
constexpr int kDefaultBattleFrames = 5400;
constexpr int kFramesPerSecond = 30;
constexpr int kCountDownSeconds = 10;

}  // namespace

// A set useDefenseDeck switches the defense deck on for every mode and team size. When it is
// clear, the answer comes from the master data, so the flag can allow the deck but cannot forbid
// it.
bool BattleServerFacilitator::IsEnableUseDefenseDeck(Battle::BattleMode mode, int teamSize) const {
    return useDefenseDeck || Battle::IsEnableUseDefenseDeck(mode, sideSize(teamSize), master);
}

int BattleServerFacilitator::GetLimitLSizeUnitCount(Battle::BattleMode mode, int teamSize) const {
    return Battle::GetLimitLSizeUnitCount(mode, sideSize(teamSize), master);
}

int BattleServerFacilitator::GetLimitDefTypeUnitCount(Battle::BattleMode mode, int teamSize) const {
    return Battle::GetLimitDefTypeUnitCount(mode, sideSize(teamSize), master);
}

int BattleServerFacilitator::GetSelectHighLevelUnitCount(Battle::BattleMode mode, int teamSize) const {
    return Battle::GetSelectHighLevelUnitCount(mode, sideSize(teamSize), master);
}

int BattleServerFacilitator::GetSelectIkuseiUnitCount(int unitCount, int castleLevel) const {
    return Battle::GetSelectIkuseiUnitCount(unitCount, castleLevel, master);
}

int BattleServerFacilitator::GetSetOfDeckCount(Battle::BattleMode mode, int teamSize) const {
    return Battle::GetSetOfDeckCount(mode, sideSize(teamSize), master);
}

// A result below 1 is not a length for callers to use: getBattleFrameLimit takes it to mean that
// the mode sets none and falls back to the field's own seconds.
int BattleServerFacilitator::GetBattleSecondsByMode(Battle::BattleMode mode, int teamSize, int fieldID) const {
    return Battle::GetBattleSecondsByMode(mode, sideSize(teamSize), fieldID, master);
}

bool BattleServerFacilitator::IsApplyStadiumBadgeEffect(Battle::BattleMode mode, bool evenLevel) const {
    return Battle::IsApplyStadiumBadgeEffect(mode, evenLevel, master);
}

// The side size comes from team A's count alone, so team B's count has no influence on this
// answer. The member flag forces true without a table lookup.
bool BattleServerFacilitator::isScaleOfEnemyUnitAtkForCondition() const {
    return scaleOfEnemyUnitAtkForCondition ||
           Battle::IsScaleOfEnemyUnitAtkForCondition(battleMode, sideSize(teamMemberCountA), master);
}

bool BattleServerFacilitator::isAntiDamageValueRateChangeForBattleMode() const {
    return antiDamageValueRateChange ||
           Battle::IsAntiDamageValueRateChangeForBattleMode(battleMode, sideSize(teamMemberCountA), master);
}

// The flag alone is enough; without it, the mode must be a versus mode and conditionReflection
// must be set as well.
bool BattleServerFacilitator::isVersusModeAndConditionReflection() const {
    return versusModeAndConditionReflection || (Battle::IsModeVersus(battleMode) && conditionReflection);
}

bool BattleServerFacilitator::isFasterSummonParamUp(BattleData* world, int userID) const {
    if (fasterSummonParamUp) return true;
    // Without the general flag, the bonus belongs to one user and needs a positive duration. A
    // null world means false, and the test must come before the frame parameters are read.
    if (fasterSummonSeconds < 1 || userID != fasterSummonUserID || !world) return false;
    const Battle::FrameParam& frame = world->getFrameParam();
    // The end is inclusive. With 10 seconds the window is 300 frames, so for a tmS of 0 a tmC of
    // 300 still counts and 301 does not.
    return frame.tmS + fasterSummonSeconds * kFramesPerSecond >= frame.tmC;
}

// Stores the strengths only. Whether they apply is decided separately by isFasterSummonParamUp,
// whose flag, user and duration are not touched here.
void BattleServerFacilitator::setFasterSummonValues(int atkPermil, int defPermil, int hpPermil, int skillPercent) {
    fasterSummonAtkPermil = atkPermil;
    fasterSummonDefPermil = defPermil;
    fasterSummonHpPermil = hpPermil;
    fasterSummonSkillPercent = skillPercent;
}

// The mode's seconds win, then the subdue seconds if valid and at least 1, then the field's. With
// none from the mode, 90 from subdue and 120 from the field, the limit is 90 * 30 = 2700 frames.
int BattleServerFacilitator::getBattleFrameLimit(const BattleData& data) const {
    int fieldSeconds = data.getFieldInfo().btlSec;
    if (subdueParamsValid && subdueParams.btlSec >= 1) fieldSeconds = subdueParams.btlSec;
    int seconds = GetBattleSecondsByMode(battleMode, teamMemberCountA, data.getFieldInfo().btlFldID);
    if (seconds < 1) {
        seconds = fieldSeconds;
        // Zero here means that no source gave a length; without this exit the limit would be 0
        // frames.
        if (fieldSeconds == 0) return kDefaultBattleFrames;
    }
    return seconds * kFramesPerSecond;
}

bool BattleServerFacilitator::IsChangeMulliganCountForFullUser() const {
    // Stadium modes are ruled out before the head count matters, and so are sub modes 2 and 3
    // below, even with one player on either side.
    if (Battle::IsModeStadium(battleMode) || Battle::IsModeStVersus(battleMode)) return false;
    if (subMode == 2 || subMode == 3) return false;
    return teamMemberCountA <= 1 && teamMemberCountB < 2;
}

int BattleServerFacilitator::getCountDownSec() const {
    if (Battle::IsDevelopement(battleMode)) return 0;
    if (startFlags.noCountDown) return 0;
    // Zero is a real override that means no wait; a negative value means that none was set. The
    // development mode and the noCountDown flag are tested first, so they beat an override.
    return countDownSecOverride >= 0 ? countDownSecOverride : kCountDownSeconds;
}

bool BattleServerFacilitator::isEnableFinishBattleOfTimeLimit() const { return !startFlags.noTimeLimit; }

bool BattleServerFacilitator::isPauseAtEntryBattle() const { return startFlags.pauseAtEntry; }

void BattleServerFacilitator::setDebugCslTownUnitParameterForOffline(DataBase::UserInfo*) {}
void BattleServerFacilitator::debugLogUserInfo(const std::string&, BattleData*) {}
void BattleServerFacilitator::clearDeclareUserAndNoticeToWeb() {}
void BattleServerFacilitator::sendJoinAudienceInfo() {}

}  // namespace BtlServer
