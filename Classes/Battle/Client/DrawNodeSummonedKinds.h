#pragma once
// Units made by other units that end on their own: the snowman (kinds 76
// and 77), Lilith's child (102), the Nmk child (91) and the ChibiClops
// balloon (84), with the Nmk maker (90). A variant chosen by the simulation
// renames their animations; a time-up plays a closing animation and then
// erases the unit after at least 30 frames; an explosion or a harvest plays
// the death at once with a burst of delayed effects.

#include <cstdint>
#include <string>

#include "Battle/Client/DrawNodeChr.h"

namespace BtlClient {

// The delayed effects of an explosion, as offsets from the unit's cell.
struct ExplosionBurst {
    float x, y, h, scale;
    int delayFrames;
    // Jitter of the height: 0 none, 1 the common one, 2 the fine one.
    int heightJitter;
};

// The closing animation keeps the unit at least this long.
constexpr int kClosingMinFrames = 30;
int getClosingFrames(int animationFrames);

class DrawNodeSnowMan : public DrawNodeChr {
public:
    static constexpr int kBigVariant = 3;
    DrawNodeSnowMan(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void OnInit() override;
    void setHpGauge(int hp, int maxHp, int teamIndex) override;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    const char* convertAnmName(const char* name, std::string& buffer) const override;
    bool requestAnm_NormalSpecial() override;
    void deleteSnowMan() { eraseChrFunc(); }

    // The pattern of a variant's explosion.
    static const ExplosionBurst* getBursts(int variant, int& count);
    int getVariant() const { return variant; }

private:
    void explode();
    int variant = 0;
};

class DrawNodeLilithChild : public DrawNodeChr {
public:
    DrawNodeLilithChild(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void OnCreateSpecial(const AEAnm::CreateInfo& createInfo, const FXYH& pos, unsigned userID, int createType,
                         int p1, int p2, int p3, ObjectData* objectData) override;
    using DrawNodeChr::OnCreateSpecial;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    const char* convertAnmName(const char* name, std::string& buffer) const override;
    bool requestAnm_NormalSpecial() override { return isCurrentAnm("explos"); }

    static const ExplosionBurst* getBursts(int& count);
    int getVariant() const { return variant; }

private:
    void summonEffect(int percentA, int percentB);
    int variant = 0;
};

class DrawNodeNmk : public DrawNodeChr {
public:
    DrawNodeNmk(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void setupNeoSkillDelaySE(int arg, int voiceGroup) override;
};

class DrawNodeNmkChild : public DrawNodeChr {
public:
    DrawNodeNmkChild(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    int getBulletMainEquipmentResourceIndex(int) const override { return stage == 3 ? 2 : 1; }
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    const char* convertAnmName(const char* name, std::string& buffer) const override;
    bool isEffectDeadWithSmoke() const override { return false; }
    bool requestAnm_NormalSpecial() override;
    void deleteNmkChild() { eraseChrFunc(); }

    int getStage() const { return stage; }
    const FXYH& getPlacingTarget() const { return placingTarget; }

private:
    int stage = 0;
    FXYH placingTarget;
    int placingMoveFrames = 0;
};

class DrawNodeChibiClopsFuusen : public DrawNodeChr {
public:
    static constexpr int kShadowHoldFrames = 30;
    DrawNodeChibiClopsFuusen(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    bool isEffectDeadWithSmoke() const override { return false; }
    void setShadowPosOffset() override;
    void deleteFuusen() { eraseChrFunc(); }
    int getShadowHoldCounter() const { return shadowHold; }

private:
    int shadowHold = kShadowHoldFrames;
};

}  // namespace BtlClient
