/*
 * Writes the fields of the lobby's requests into JSON. Each toJson first names the action, through
 * writeAct or, for the position requests, writePosition, and then adds its own keys. Requests with
 * a single int share one toJson and differ in the key that getKey supplies. Optional fields are
 * left out rather than sent as zero.
 */
#include "BattleEntry/AuiActCmd.h"

#include <cstdio>

#include "CastleTown/KeyStr.h"

namespace CslTown {

// 35.5 becomes "35.500000". snprintf cuts the text at 63 characters, far more than a latitude or
// longitude needs.
std::string ActCmdLocationBase::printDouble(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%lf", v);
    return text;
}

// Writes the action itself, so the callers do not call writeAct as well. The position goes out as
// text, not as JSON numbers.
void ActCmdLocationBase::writePosition(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out[KeyStr::KEY_MODE] = mMode;
    out[KeyStr::KEY_DOUBLE_LAT] = printDouble(mLat);
    out[KeyStr::KEY_DOUBLE_LON] = printDouble(mLon);
}

void ActCmdSendLocationDouble::toJson(Json::Value& out) const {
    writePosition(out);
    // jsoncpp keeps the pointer of a StaticString key instead of copying it, so the KeyStr texts
    // must outlive the value.
    out[Json::StaticString(KeyStr::KEY_GET_NEAR_USER)] = false;
    out[Json::StaticString(KeyStr::KEY_UNIT_ID)] = mUnitID;
    out[Json::StaticString(KeyStr::KEY_MODIFIED_TIME)] = mModifiedTime.toString(0);
}

void ActCmdGpsInfoDouble::toJson(Json::Value& out) const {
    writePosition(out);
    out[Json::StaticString(KeyStr::KEY_GET_NEAR_USER)] = true;
    // A fixed unit ID and an empty name: unlike sendLocation, this request does not carry the
    // player's leader unit.
    out[Json::StaticString(KeyStr::KEY_UNIT_ID)] = 10000;
    out[Json::StaticString(KeyStr::KEY_UNIT_NAME)] = "";
    out[Json::StaticString(KeyStr::KEY_TROPHY_ID)] = mTrophyID;
    out[Json::StaticString(KeyStr::KEY_SELECT_ROOM_MODE)] = mSelectMode;
    out[Json::StaticString(KeyStr::KEY_SEARCH_KIND)] = mSearchKind;
    // The key is absent for a player who is not in the audience; it is never sent as 0.
    if (mAudience) out[Json::StaticString(KeyStr::KEY_BTL_AUDIENCE)] = 1;
    out[Json::StaticString(KeyStr::KEY_MODIFIED_TIME)] = mModifiedTime.toString(0);
}

void ActCmdQuestMultiStart::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_ENEMY_USER_ID)] = mUserID;
    out[Json::StaticString(KeyStr::KEY_BTL_LEADER_UNIT_ID)] = mUnitID;
    if (mFreeBattleFlg > 0) out[Json::StaticString(KeyStr::KEY_FREE_BATTLE_FLAG)] = mFreeBattleFlg;
    // The cast names jsoncpp's own 64-bit type, so the right Value constructor is chosen even
    // where uint64_t is a different type.
    if (mDefenseReportID != 0) out[Json::StaticString(KeyStr::KEY_DEFENSE_REPORT_ID)] = Json::UInt64(mDefenseReportID);
}

void ActCmdGetCastleAttackList::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_COUNT)] = mCount;
    out[Json::StaticString(KeyStr::KEY_MODE)] = mMode;
}

void ActCmdGetCastleAttackForUserID::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_BTL_TARGET_USER_ID)] = mTargetUserID;
    // Both flags go out as JSON booleans, while the siege start sends its free-battle flag as an
    // integer.
    out[Json::StaticString(KeyStr::KEY_FREE_BATTLE_FLAG)] = mFreeBattle;
    out[Json::StaticString(KeyStr::KEY_REVENGE_BATTLE_FLAG)] = mRevenge;
}

void ActCmdSubdueStart::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_ENEMY_USER_ID)] = mUserID;
    out[Json::StaticString(KeyStr::KEY_BTL_LEADER_UNIT_ID)] = mUnitID;
    out[Json::StaticString(KeyStr::KEY_STAGE_ID)] = mStageID;
}

void ActCmdStruggleStart::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_ENEMY_USER_ID)] = mUserID;
}

void ActCmdCheckEntryCode::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_ENTRY_CODE)] = mCode;
}

void ActCmdNoFields::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdOneInt::toJson(Json::Value& out) const {
    writeAct(out);
    // The virtual getKey picks the field name, so a new request of this kind needs no toJson of
    // its own.
    out[getKey()] = mValue;
}

// The four subdue queries use the same key; the action written by writeAct is what tells them
// apart.
const char* ActCmdSubdueInfo::getKey() const { return KeyStr::KEY_SUBDUE_ID; }
const char* ActCmdSubdueInfoMulti::getKey() const { return KeyStr::KEY_SUBDUE_ID; }
const char* ActCmdSpecialSubdueInfo::getKey() const { return KeyStr::KEY_SUBDUE_ID; }
const char* ActCmdSpecialSubdueInfoMulti::getKey() const { return KeyStr::KEY_SUBDUE_ID; }
const char* ActCmdSwitchRecruitmentCond2::getKey() const { return KeyStr::KEY_ROOM_KIND; }
const char* ActCmdTrophyGetList::getKey() const { return KeyStr::KEY_KIND; }
const char* ActCmdStadiumUsePass::getKey() const { return KeyStr::KEY_STADIUM_PASS; }

}  // namespace CslTown
