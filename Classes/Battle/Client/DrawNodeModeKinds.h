#pragma once
// Kinds that show their skill by switching their own model into another set
// of animations: a mode prefix (berserker 56 and rabbit 10 "bsk:", ghost 52
// "inv:"), neck variants (hydra 73), a rank's tornado (penguin 81), a
// posture (the giant baby 80 sits), idle and walk variants at random (uncle
// house 57, fatty swordsman 72); the valkyrie (71) shoots from points that
// follow its animation.

#include <cstdint>
#include <string>

#include "Battle/Client/DrawNodeChr.h"

namespace BtlClient {

// Slow and speed-up also reach the prefixed names.
class DrawNodePrefixedSpeed : public DrawNodeChr {
public:
    DrawNodePrefixedSpeed(Facilitator* facilitator, uint32_t objectID, const char* speedPrefix)
        : DrawNodeChr(facilitator, objectID), speedPrefix(speedPrefix) {}
    void setSlowModel(bool on, int percent) override;
    void setSpeedupModel(bool on, int percent) override;

private:
    const char* speedPrefix;
};

// Berserk mode: 0 and 1 enter it, 2 leaves it; a sleeping unit keeps
// sleeping and only its prefix changes.
class DrawNodeBerserkMode : public DrawNodePrefixedSpeed {
public:
    DrawNodeBerserkMode(Facilitator* facilitator, uint32_t objectID, bool attackOnRage)
        : DrawNodePrefixedSpeed(facilitator, objectID, "bsk:"), attackOnRage(attackOnRage) {}
    void OnRequestAnm_SKILL(int arg) override;
    bool isBerserk() const { return berserkVoice; }

private:
    bool isSleeping() const { return isCurrentAnm("sleep") || isCurrentAnm("bsk:sleep"); }
    bool attackOnRage;
};

class DrawNodeBerserker : public DrawNodeBerserkMode {
public:
    DrawNodeBerserker(Facilitator* facilitator, uint32_t objectID) : DrawNodeBerserkMode(facilitator, objectID, true) {}
};

class DrawNodeRabbit : public DrawNodeBerserkMode {
public:
    DrawNodeRabbit(Facilitator* facilitator, uint32_t objectID) : DrawNodeBerserkMode(facilitator, objectID, false) {}
};

class DrawNodeGhost : public DrawNodePrefixedSpeed {
public:
    DrawNodeGhost(Facilitator* facilitator, uint32_t objectID) : DrawNodePrefixedSpeed(facilitator, objectID, "inv:") {}
    void OnRequestAnm_SKILL(int arg) override;
    bool isShownToAll() const { return ghostShown; }
};

class DrawNodeHydra : public DrawNodeChr {
public:
    DrawNodeHydra(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    int getCreateHpGaugeType() override { return 1; }
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    const char* convertAnmName(const char* name, std::string& buffer) const override;
    bool requestAnm_NormalSpecial() override;
    // Restarts the playing animation in the current neck variant at the frame it had reached.
    void updateNeckAnm();
    int getNeckState() const { return neckState; }

private:
    int neckState = 3;
};

class DrawNodePenguin : public DrawNodeChr {
public:
    static constexpr int kDefaultSwingInterval = 60;
    DrawNodePenguin(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void update(float dt) override;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    const char* convertAnmName(const char* name, std::string& buffer) const override;
    void runAction_SpecialAnmWalk(FXYH& to, int frames, int walkType) override;
    void setSlowModel(bool on, int percent) override;

    // The tornado animation of a rank (1 to 3), null otherwise.
    static const char* getTornadoAnm(int rank);
    int getRank() const { return rank; }
    int getSwingInterval() const { return swingInterval; }
    int getSwingCounter() const { return swingCounter; }

private:
    void startSwing();
    void playSwing();
    int rank = -1;
    int swingInterval = -1;
    int swingCounter = -1;
};

class DrawNodeGiantBaby : public DrawNodeChr {
public:
    DrawNodeGiantBaby(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void requestAnm_ATK() override;
    using DrawNodeChr::requestAnm_ATK;
    bool requestAnm_NormalSpecial() override;
    void runAction_SpecialWalkAndStand() override;
    void requestAnm_Sleep() override;
    bool isSitDowm() const;
    int getSkillStage() const { return skillStage; }
    // The cry's size: p2 / p1, its picture's own size without a base.
    static float getCryScale(int base, int size);

private:
    int skillStage = 0;
};

class DrawNodeFattySwordMan : public DrawNodeChr {
public:
    static constexpr int kStartWalkChance = 30;
    DrawNodeFattySwordMan(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void update(float dt) override;
    void OnCreateSpecial(const AEAnm::CreateInfo& createInfo, const FXYH& pos, unsigned userID) override;
    using DrawNodeChr::OnCreateSpecial;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    bool requestAnm_NormalSpecial() override { return false; }
    // Out of the foods floor, powered or not; the smoke it comes out in.
    void DrawFattySwordMan(bool powered);
    void ChangeSmokeEffect();
    int getWalkChance() const { return walkChance; }
    bool isWalkVariant() const { return walkVariant; }

private:
    // At the end of each walk loop: the variant at most once in a row.
    void chooseWalk();
    int walkChance = kStartWalkChance;
    bool walkVariant = false;
};

class DrawNodeUncleHouse : public DrawNodeChr {
public:
    static constexpr int kStartIdleChance = 50;
    DrawNodeUncleHouse(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    bool requestAnm_NormalSpecial() override;
    bool isEffectDeadWithSmoke() const override { return false; }
    int getIdleChance() const { return idleChance; }

private:
    int idleChance = kStartIdleChance;
};

class DrawNodeValkyrie : public DrawNodeChr {
public:
    DrawNodeValkyrie(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    bool getBulletShotPos(FXYH& out) const override;
    using DrawNodeChr::getBulletShotPos;
    int getBulletMainEquipmentResourceIndex(int) const override { return getEquipIndex(2); }
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    int getRank() const { return rank; }

private:
    int rank = 0;
};

}  // namespace BtlClient
