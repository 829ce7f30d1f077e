/*
 * Replaces a shot with a bomb, in two stages. The shoot think needs a ground target, stores its
 * cell and starts the skill wait; Thowbomb, reached through neoSkillProc, searches again and
 * starts the bomb floor. targetCell links the two stages and is the state written to and read from
 * JSON.
 */
#include "Battle/Simulation/Kinds/ChrParamBommerFather.h"

#include <climits>

#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/DamageFloorBomSkill.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

namespace {
constexpr auto kAction = static_cast<DataBase::NeoSkillAction>(ChrParamBommerFather::kKind);
constexpr const char* kKeyX = "miTargetPosX";
constexpr const char* kKeyY = "miTargetPosY";
constexpr const char* kKeyH = "miTargetPosH";

int shiftedBy(int value, float offset) { return static_cast<int>(static_cast<float>(value) + offset); }

// A stored float back as an integer, read as the float it was written as:
// a non-number gives 0, a value beyond the integer range its nearest end,
// anything else its whole part.
int restoredInt(const Json::Value& v) {
    if (!v.isNumeric()) return 0;
    const double d = v.asDouble();
    // Both range checks are made on the double, before the narrowing to float and the cast.
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    const float f = static_cast<float>(d);
    // Narrowing can round up past the range: 2147483600 becomes 2147483648 as a float, and casting
    // that to int would be undefined. Smaller values lose their fraction, so 7.9 gives 7.
    if (f >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(f);
}

// The member when present; `current` otherwise.
int restoredMember(const Json::Value& in, const char* key, int current) {
    if (!in.isObject() || !in.isMember(key)) return current;
    return restoredInt(in[key]);
}
}  // namespace

bool ChrParamBommerFather::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                         const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenShoot)) return false;
    // Cleared first, so a failed search does not leave the cell of an earlier throw.
    targetCell = IXYH();
    const Object* target = kinds::firstGroundTarget(*this, targets);
    if (!target) return false;
    targetCell = target->getMyIPosOnEnemy();
    // The use is spent here, when the throw is chosen, and not when the bomb appears.
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    noticeNeoSkillEffect(kAction, 0, 0, 0);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

bool ChrParamBommerFather::Thowbomb(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return false;
    unsigned targetChrID = 0;
    // The first target may have moved or gone during the wait. If nobody is in reach now, the bomb
    // gets the ID 0 and the cell stored by the think.
    if (const Object* target = kinds::firstGroundTarget(*this, kinds::idsOf(kinds::enemiesToShootOnLand(*this)))) {
        targetChrID = target->getChrID();
        targetCell = target->getMyIPosOnEnemy();
    }
    const unsigned floorID =
        battleData->createDamageFloor(userID, chrID, static_cast<DataBase::DamageFloorType>(kFloorType));
    auto* bomb = static_cast<DamageFloorBomSkill*>(battleData->getDamageFloorParam(floorID));
    // No bomb still returns true, so the skill counts as carried out.
    if (!bomb) return true;
    // This cell is only for the command: a thrower at (5, 4) shows the bomb leaving from (6, 10).
    const IXYH shown(shiftedBy(myIPos.x, kThrowOffsetX), shiftedBy(myIPos.y, kThrowOffsetY), 0);
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, floorID, kFloorType, getTeamIndexOfObj(), chrID, -1, shown, 0);
    cmd.sendCmd(serverInstance);
    bomb->initialize(info, targetChrID, targetCell);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

void ChrParamBommerFather::getIndividualParameterToJsonValue(Json::Value& out) const {
    // Passing through float limits the precision: whole numbers up to 16777216 survive, but
    // 16777217 is written as 16777216.
    out[kKeyX] = static_cast<double>(static_cast<float>(targetCell.x));
    out[kKeyY] = static_cast<double>(static_cast<float>(targetCell.y));
    out[kKeyH] = static_cast<double>(static_cast<float>(targetCell.h));
}

void ChrParamBommerFather::setIndividualParameterByJson(const Json::Value& in) {
    // A missing key keeps the present coordinate, so a partial object changes only what it names.
    targetCell.set(restoredMember(in, kKeyX, targetCell.x), restoredMember(in, kKeyY, targetCell.y),
                   restoredMember(in, kKeyH, targetCell.h));
}

}  // namespace BtlServer
