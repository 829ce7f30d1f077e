#pragma once
// Kind 98: in place of an attack it dashes forward, pushing back the enemies
// in five lanes in front of it and hurting what it runs over, then lifts up
// to three enemies ahead on its weapon and strikes.

#include <array>
#include <vector>

#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/GatsSystem.h"

namespace BattleChr {
constexpr int GAT_STAB_WAIT_FRAME_1 = 19;
constexpr int GAT_STAB_WAIT_FRAME_2 = 16;
constexpr int GAT_STAB_WAIT_FRAME_3 = 21;
constexpr int GAT_STAB_WAIT_FRAME_4 = 25;
}  // namespace BattleChr

namespace BtlServer {

class ChrParamGat : public ChrParam {
public:
    static constexpr int kKind = 98;
    // Skill steps.
    static constexpr int kStepNone = 0;
    static constexpr int kStepDash = 3;
    static constexpr int kStepLastDash = 5;
    static constexpr int kStepStab = 6;
    static constexpr int kStepStrike = 7;
    static constexpr int kStepFinished = 9;
    // Effect steps beside those.
    static constexpr int kEffectChosen = 1;
    static constexpr int kEffectStabSlots12 = 11;
    static constexpr int kEffectStabSlots34 = 12;
    static constexpr int kEffectCancelled = 10;
    static constexpr int kStabSlots = 4;
    static constexpr int kStabLimit = 3;
    // The held wait of a stabbed unit until the strike.
    static constexpr int kStabbedHoldFrame = 50;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void cancelAllAction(CancelType type) override;
    void deadProc() override;

    // Frames for the next dash cell: 6, 5, 4, then 3.
    int getMoveOneCellFrame() const;
    void cancelGatSkill();

    GatsSystem gats;
    int32_t gatStep = kStepNone;
    int32_t cellsDashed = 0;
    int32_t stabWait = 0;
    std::array<unsigned, kStabSlots> stabChrIDs{};
    int32_t stabLimit = 0;
    std::vector<unsigned> hitChrIDs;

private:
    void updateMove(const DataBase::UnitInfo* info, const DataBase::MasterSkill& skill);
    void lastMove(const DataBase::UnitInfo* info);
    void stab(const DataBase::MasterSkill& skill);
    void strike(const DataBase::MasterSkill& skill);
    // Damages the enemies in the 4-digit area around pos once per skill use.
    void damageArea(const IXYH& pos, int area, int percent, Battle::DmgType type);
    bool isStabbed(unsigned chrID) const;
    void releaseStab(bool invincible);
};

}  // namespace BtlServer
