#pragma once
// Kind 73: a three-necked unit. As its hit points fall below two thirds and
// one third of its maximum, necks drop off and fight on as units of their
// own; with fewer necks it heals no further than their share. In place of
// an attack it may grow a neck back.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamHydra : public ChrParam {
public:
    static constexpr int kKind = 73;
    static constexpr int kNeckUnitID = 50050;
    static constexpr int kMaxNecks = 3;
    static constexpr int kNeckAnmFrame = 30;
    // Think wait of falls held back until the next think.
    static constexpr int kThinkFallFrame = 12;
    static constexpr int kSecondNeckDelay = 5;

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool think_First(const DataBase::UnitInfo* info) override;
    bool damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                           unsigned attacker2ChrID, bool allowDamageSkill) override;
    void deadProc() override;
    bool recover(int amount, Battle::DmgType type) override;
    bool updateNeoSkill() override;
    void restartInit() override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    // The part of `amount` that the necks' share of the maximum still allows.
    int getRecoverableValue(int amount) const;
    void recoverBySkill();
    // Drops the necks the hit points call for; true when any fell.
    bool updateFallNeck(int frames, bool dead);
    void createHydraChild(int delay, bool second);

    int32_t neckCount = kMaxNecks;
    int32_t fallLockFrame = 0;
    int32_t xBack = 0;
    int32_t xForward = 0;
    int32_t yBack = 0;
    int32_t yForward = 0;
    int32_t neckExtraWait = 0;
    bool healCure = false;
};

}  // namespace BtlServer
