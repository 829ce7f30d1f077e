/*
 * Builds the display tasks whose makers are not inline, and finds the text of a warning. The with
 * helpers begin from a task filled with defaults and set a few fields, so whatever a maker leaves
 * alone stays 0 or empty. The longer makers call one helper and then fill in the rest by hand.
 */
#include "Battle/Scene/DisplayLayerTask.h"

#include "Util/TextManager.h"

namespace BtlClient {

namespace {
// Indexed by the value of Message, so the order here must follow that enum; an entry put in the
// middle would shift each text after it.
const char* const kMessageTextIDs[] = {
    "SUMMON_COST_SHORTAGE",        "SUMMON_OUT_OF_AREA",   "SUMMON_LIMIT_COUNT",    "SUMMON_DISABLE_ON_BUILDING_BASE",
    "SHOOT_CANNON_COST_SHORTAGE",  "SHOOT_CANNON_OUT_OF_AREA", "SUMMON_NKH_COST_SHORTAGE", "LANTERN_OUT_OF_AREA",
    "LANTERN_COST_SHORTAGE",       "SUMMON_KOR_OUT_OF_AREA",
};
}  // namespace

std::string DisplayLayerTask::GetMessage(Message message) {
    const int index = static_cast<int>(message);
    // A number outside the table gives an empty string before it is used as an index; 10 is the
    // first such number, since the table has ten entries.
    if (index < 0 || index >= static_cast<int>(sizeof(kMessageTextIDs) / sizeof(kMessageTextIDs[0]))) return {};
    const char* text = Util::TextManager::getInstance()->getText(kMessageTextIDs[index]);
    // A std::string must not be built from a null pointer, so a missing text becomes an empty one.
    return text ? text : "";
}

DisplayLayerTask DisplayLayerTask::withValue(Task kind, int v) {
    DisplayLayerTask t(kind);
    t.value = v;
    return t;
}

DisplayLayerTask DisplayLayerTask::withValues(Task kind, int v, int v2) {
    DisplayLayerTask t = withValue(kind, v);
    t.value2 = v2;
    return t;
}

DisplayLayerTask DisplayLayerTask::withUser(Task kind, unsigned user) {
    DisplayLayerTask t(kind);
    t.userID = user;
    return t;
}

DisplayLayerTask DisplayLayerTask::withUserValue(Task kind, unsigned user, int v) {
    DisplayLayerTask t = withUser(kind, user);
    t.value = v;
    return t;
}

DisplayLayerTask DisplayLayerTask::withTeamValue(Task kind, int team, int v) {
    DisplayLayerTask t = withValue(kind, v);
    t.teamIndex = team;
    return t;
}

DisplayLayerTask DisplayLayerTask::withText(Task kind, unsigned user, const std::string& text) {
    DisplayLayerTask t = withUser(kind, user);
    t.text = text;
    return t;
}

DisplayLayerTask DisplayLayerTask::MakeReadyUnit(unsigned userID, int unitID) {
    DisplayLayerTask t = withUser(ReadyUnit, userID);
    // The unit goes into param and not value, so a reader has to look there for this kind.
    t.param = unitID;
    return t;
}

DisplayLayerTask DisplayLayerTask::MakeFinishBattleLogo(int team, bool timeLeft) {
    return withTeamValue(FinishBattleLogo, team, timeLeft ? 1 : 0);
}

DisplayLayerTask DisplayLayerTask::MakeChangeCastleHp(int team, int hp, int maxHp) {
    DisplayLayerTask t = withTeamValue(ChangeCastleHp, team, hp);
    t.value2 = maxHp;
    return t;
}

DisplayLayerTask DisplayLayerTask::MakeCannotSummonUnit(int unitID) {
    DisplayLayerTask t(CannotSummonUnit);
    t.param = unitID;
    return t;
}

DisplayLayerTask DisplayLayerTask::MakeZeusEffectDark(float a, float b, float c, float d) {
    DisplayLayerTask t(ZeusEffectDark);
    // The task has no float fields, so 0.25 travels as 250 and the reader has to divide by 1000
    // again.
    t.value = static_cast<int32_t>(a * 1000.f);
    t.value2 = static_cast<int32_t>(b * 1000.f);
    t.value3 = static_cast<int32_t>(c * 1000.f);
    t.value4 = static_cast<int32_t>(d * 1000.f);
    return t;
}

DisplayLayerTask DisplayLayerTask::MakeChangeDeckInfoForReplay(unsigned userID, int unitID) {
    DisplayLayerTask t = withUser(ChangeDeckInfoForReplay, userID);
    t.param = unitID;
    return t;
}

DisplayLayerTask DisplayLayerTask::MakeTournamentTable(int mode, const std::string& json) {
    DisplayLayerTask t = withText(TournamentTable, 0, json);
    t.value = mode;
    return t;
}

DisplayLayerTask DisplayLayerTask::MakeChangeLeaderMarkForStadium(unsigned userID, int unitID) {
    DisplayLayerTask t = withUser(ChangeLeaderMarkForStadium, userID);
    t.param = unitID;
    return t;
}

}  // namespace BtlClient
