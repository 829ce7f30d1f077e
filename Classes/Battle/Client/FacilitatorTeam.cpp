// Team state, the viewer's cost gauge, keen, score and the battle clock.

#include <algorithm>
#include <cstdio>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserRules.h"

namespace BtlClient {

namespace {
// Any index other than A or B fails this test, which lets getTeamInfo send it to the
// TEAM_INDEX_NONE slot.
bool isTeam(int team) { return team == DataBase::TEAM_INDEX_A || team == DataBase::TEAM_INDEX_B; }
}  // namespace

// False means the command is of another kind. True is returned for any ball cost command, even one
// that applyBallCost ignores.
bool Facilitator::execCmdBallCost(const CmdBase* cmd) {
    const BattleServerCmd::CmdBallCost* bcst = cmd->classCmdBallCost();
    if (!bcst) return false;
    applyBallCost(*bcst);
    return true;
}

// Common path for single and array updates. Costs of other users are dropped, since only the
// viewer's gauge is kept here. With costWaitFrame at 100 and costEffectMode at 0, an update from
// frame 90 is ignored and one from frame 100 is applied; a nonzero mode lets both through.
void Facilitator::applyBallCost(const BattleServerCmd::CmdBallCost& bcst) {
    if (bcst.getUserID() != CLDB::GetCurrentUserID()) return;
    // The gauge already shows what the viewer just paid; older updates would undo it.
    if (bcst.getExecFrame() < costWaitFrame && costEffectMode == 0) return;
    cost.setHaveCostAndDecimal(bcst.getHave(), bcst.getDecimal());
    appendDisplayTask(DisplayLayerTask::MakeChangeCostB(costEffectMode));
    // The mode serves one update: it is handed to the display task first, then reset, so the next
    // update is again held to costWaitFrame.
    costEffectMode = 0;
}

bool Facilitator::execCmdBallCostArray(const CmdBase* cmd) {
    const BattleServerCmd::CmdBallCostArray* array = cmd->classCmdBallCostArray();
    if (!array) return false;
    // The count comes from the command, so it is capped at kMaxEntries before it is used as an
    // index bound. A zero or negative count runs no iteration.
    const int held = std::min(array->getCount(), static_cast<int>(BattleServerCmd::CmdBallCostArray::kMaxEntries));
    for (int i = 0; i < held; ++i) {
        BattleServerCmd::CmdBallCost single = array->toBallCost(i);
        // Each entry takes the array's number and frame, because applyBallCost decides by the
        // frame whether an update is too old.
        single.setCmdNumber(array->getCmdNumber());
        single.setExecFrame(array->getExecFrame());
        applyBallCost(single);
    }
    return true;
}

// Compares the incoming state with the stored one, queues a display task for each difference, and
// only then stores it.
bool Facilitator::execCmdTeamInfo(const CmdBase* cmd) {
    const BattleServerCmd::CmdTeamInfo* info = cmd->classCmdTeamInfo();
    if (!info) return false;
    for (int team : {DataBase::TEAM_INDEX_A, DataBase::TEAM_INDEX_B}) {
        const Battle::TeamInfo& now = info->getTeamInfo(team);
        const Battle::TeamInfo& was = teamInfo[team];
        // Only whole points reach the display. Going from 1999 to 2000 queues a score of 2, while
        // 2000 to 2900 queues nothing, though the new milliScore is still stored below.
        if (now.milliScore / 1000 != was.milliScore / 1000)
            appendDisplayTask(DisplayLayerTask::MakeChangeScore(team, now.milliScore / 1000));
        if (now.keen != was.keen) appendDisplayTask(DisplayLayerTask::MakeChangeGetKeen(team, now.keen));
        if (now.castleCurHp != was.castleCurHp || now.castleMaxHp != was.castleMaxHp)
            appendDisplayTask(DisplayLayerTask::MakeChangeCastleHp(team, now.castleCurHp, now.castleMaxHp));
        // While summonEnabled is off, range changes are stored without a task. The range tasks
        // carry just the team, not the new values.
        if (summonEnabled && (now.summonRange.min != was.summonRange.min || now.summonRange.max != was.summonRange.max))
            appendDisplayTask(DisplayLayerTask::MakeChangeSummonRange(team));
        if (summonEnabled && (now.cannonRange.min != was.cannonRange.min || now.cannonRange.max != was.cannonRange.max))
            appendDisplayTask(DisplayLayerTask::MakeChangeCannonRange(team));
    }
    // Stored after the loop, because "was" refers into teamInfo and would otherwise already hold
    // the new values.
    teamInfo[DataBase::TEAM_INDEX_A] = info->getTeamInfo(DataBase::TEAM_INDEX_A);
    teamInfo[DataBase::TEAM_INDEX_B] = info->getTeamInfo(DataBase::TEAM_INDEX_B);
    return true;
}

bool Facilitator::execCmdKeen(const CmdBase* cmd) {
    const BattleServerCmd::CmdKeen* keen = cmd->classCmdKeen();
    if (!keen) return false;
    if (keen->getKeenA() != teamInfo[DataBase::TEAM_INDEX_A].keen)
        appendDisplayTask(DisplayLayerTask::MakeChangeGetKeen(DataBase::TEAM_INDEX_A, keen->getKeenA()));
    if (keen->getKeenB() != teamInfo[DataBase::TEAM_INDEX_B].keen)
        appendDisplayTask(DisplayLayerTask::MakeChangeGetKeen(DataBase::TEAM_INDEX_B, keen->getKeenB()));
    // Storing keen here also means that a later team info command with the same value queues no
    // second keen task.
    teamInfo[DataBase::TEAM_INDEX_A].keen = keen->getKeenA();
    teamInfo[DataBase::TEAM_INDEX_B].keen = keen->getKeenB();
    return true;
}

bool Facilitator::execCmdKeenCalcFactor(const CmdBase* cmd) {
    const BattleServerCmd::CmdKeenCalcFactor* factor = cmd->classCmdKeenCalcFactor();
    if (!factor) return false;
    gBattleClientInfo.keenCalcFactor = factor->getKeenCalcFactor();
    return true;
}

bool Facilitator::execCmdFieldBasicInfo(const CmdBase* cmd) {
    const BattleServerCmd::CmdFieldBasicInfo* field = cmd->classCmdFieldBasicInfo();
    if (!field) return false;
    // execCmdSummonUnit reads fieldInfo for the depth limit of cannon cells and for the field
    // type, so this must be in place before units are summoned.
    fieldInfo = field->getFieldInfo();
    pointScale = field->getPointScale();
    appendDisplayTask(DisplayLayerTask::MakeReadyField());
    appendDisplayTask(DisplayLayerTask::MakeReadySoundBank());
    return true;
}

// --- Local operations

void Facilitator::addCost(int amount) {
    // A local change bypasses the costWaitFrame check and leaves costEffectMode untouched for the
    // next server update.
    cost.add(amount);
    appendDisplayTask(DisplayLayerTask::MakeChangeCostB(0));
}

void Facilitator::addDispCurrentTeamKeen(int amount) {
    if (amount == 0) return;
    dispTeamKeen += amount;
    changedScore = true;
}

void Facilitator::updateMilliScore(int teamA, int teamB) {
    Battle::TeamInfo& a = teamInfo[DataBase::TEAM_INDEX_A];
    Battle::TeamInfo& b = teamInfo[DataBase::TEAM_INDEX_B];
    // Compared before the assignments below overwrite the old scores. Unlike execCmdTeamInfo, a
    // difference of a single milli point counts as a change.
    changedScore = a.milliScore != teamA || b.milliScore != teamB;
    a.milliScore = teamA;
    b.milliScore = teamB;
}

void Facilitator::updateBattleFrames(int start, int end) {
    // Widened to 64 bits so that subtracting two extreme frame numbers can't overflow. The flag
    // reports a changed length, not a shift: moving 0 to 5400 on to 300 to 5700 leaves it false.
    const int64_t before = static_cast<int64_t>(clockEndFrame) - clockStartFrame;
    clockStartFrame = start;
    clockEndFrame = end;
    changedBattleFrame = before != static_cast<int64_t>(end) - start;
}

// Returns a reference into teamInfo, so later commands show through it. An invalid index yields
// the TEAM_INDEX_NONE entry instead of reading outside the array.
const Battle::TeamInfo& Facilitator::getTeamInfo(int team) const {
    return teamInfo[isTeam(team) ? team : DataBase::TEAM_INDEX_NONE];
}

const Battle::TeamInfo& Facilitator::getTeamInfo_Mine() const {
    return getTeamInfo(CLDB::GetTeamIndexForCuurentUser());
}

const Battle::TeamInfo& Facilitator::getTeamInfo_Enemy() const {
    return getTeamInfo(DataBase::GetEnemyTeamIndex(CLDB::GetTeamIndexForCuurentUser()));
}

void Facilitator::correctSmnCellRange_Enemy_forOffLine() {
    const int enemy = DataBase::GetEnemyTeamIndex(CLDB::GetTeamIndexForCuurentUser());
    // Only a range starting at 0 is changed: 0 to 3 becomes 0 to 5, while 1 to 3 stays as it is.
    if (teamInfo[enemy].summonRange.min == 0) teamInfo[enemy].summonRange.max = 5;
}

// Formats the remaining time as minutes and seconds at 30 frames a second, rounding down. With
// 2745 frames left, 2745 / 1800 gives 1 and 945 / 30 gives 31, so the text is "1:31". A negative
// end frame means there is no time to show.
std::string Facilitator::getRemainTimeText() const {
    if (clockEndFrame < 0) return "-:--";
    // Before the start frame the count runs from clockStartFrame, so the text holds at the full
    // length until the battle begins.
    const int64_t from = std::max<int64_t>(execFrame, clockStartFrame);
    int64_t frames = static_cast<int64_t>(clockEndFrame) - from;
    if (execFrame >= clockEndFrame || frames < 0) frames = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%1lld:%02lld", static_cast<long long>(frames / 1800),
                  static_cast<long long>(frames % 1800 / 30));
    return text;
}

}  // namespace BtlClient
