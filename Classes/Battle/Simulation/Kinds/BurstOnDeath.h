#pragma once
// What the kinds that burst after their death share (the Lilith's child and
// the snowman): the wait on 1 HP, out of the grid and invincible, and the
// burst on everything in an ellipse around them.

#include <algorithm>
#include <cstdint>

#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/Rand.h"

namespace BtlServer {
namespace kinds {

constexpr int kWhenDead = 4;
constexpr int kBurstWaitSpread = 5;
constexpr int kBurstHoldBeyond = 99997;

// Holds the unit on 1 HP until its burst; `step` is announced in between.
inline void holdForBurst(ChrParam& unit, int action, int startFrame, int step) {
    unit.hp = 1;
    unit.skillAction = action;
    const int r = Util::Rand(kBurstWaitSpread);
    // A wait of 0 or less never counts down: the unit would stay on 1 HP for good.
    unit.setNeoSkillWaitFrame(std::max(1, startFrame + r - 2));
    unit.noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(action), step, 0, 0);
    unit.clearCollision();
    const int hold =
        static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(static_cast<int64_t>(startFrame) + r + kBurstHoldBeyond,
                                                                0x7fffffff)));
    unit.setInvincibleFrame(hold);
    holdThink(unit, hold);
}

// The burst: units that may be attacked and do not avoid the skill, and
// buildings without those tests, each hurt once with the skill's power.
inline void burstInEllipse(ChrParam& unit, const IXYH& centre, int rx, int ry, int atkScale, int attackerUnitID) {
    BattleData* world = unit.getBattleData();
    if (!world) return;
    std::vector<Object*> found;
    world->enumerateChrParamOfOverlapCircle(found, centre, unit, static_cast<float>(rx), static_cast<float>(ry), true,
                                            nullptr);
    if (found.empty()) return;
    const DataBase::PowerParam power = scaledPower(unit, atkScale);
    const auto action = static_cast<DataBase::NeoSkillAction>(unit.getNeoSkillAction());
    for (unsigned id : idsOf(found)) {
        Object* target = world->getObject(id);
        if (!target) continue;
        if (const ChrParam* chr = target->castChrParam()) {
            if (!chr->isTargetOfAttack(static_cast<int>(unit.getChrID())) || chr->isAvoidSkill(action, 0)) continue;
        }
        target->damageToAttack(unit.getChrID(), attackerUnitID, power, kDmgSkill, false, false);
    }
}

}  // namespace kinds
}  // namespace BtlServer
