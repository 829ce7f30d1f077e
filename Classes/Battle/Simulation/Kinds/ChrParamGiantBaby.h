/*
 * Declares a unit whose damage hooks start and interrupt a stepped skill, with cryingState telling
 * neoSkillProc what to do next and telling the hooks whether to start, count or ignore.
 */
#pragma once
// Kind 80: when hit it starts crying, and after a while wails around
// itself, unless it is hurt badly enough while crying.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamGiantBaby : public ChrParam {
public:
    static constexpr int kKind = 80;
    static constexpr int kCryNone = 0;
    static constexpr int kCryHit = 1;
    static constexpr int kCryCrying = 2;
    static constexpr int kCryWailing = 3;
    // Frames between the wail effect and its damage.
    static constexpr int kWailFrames = 14;

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool damagePreProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType type, bool flag,
                       unsigned attackerChrID) override;
    bool damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                           unsigned attacker2ChrID, bool allowDamageSkill) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    // True from the first hit until cryingEnd resets the state.
    bool think_First(const DataBase::UnitInfo*) override { return cryingState != kCryNone; }
    void cancelAllAction(CancelType type) override;
    void deadProc() override;
    void removeConditionSkill(DataBase::ConditionIndex index) override;
    void setDebuffBat(bool on) override;

    void cryingEnd(int wait, int step);
    void CryingDamage(const DataBase::UnitInfo* info);

    int32_t cryingState = kCryNone;
    // Hp lost in the crying step, cleared at the start and in cryingEnd.
    float cryingDamage = 0.0f;
    // Share of max hp that breaks the crying, set once from the master data.
    float breakRatio = 0.0f;
    int32_t postSkillWaitFrame = 0;
};

}  // namespace BtlServer
