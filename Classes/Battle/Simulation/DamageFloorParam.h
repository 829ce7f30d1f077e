#pragma once
// An area effect on the ground of the battle field (a damage floor). The
// floor kinds each add their own behaviour by overriding the operations
// below; a type without a kind of its own yet makes this plain floor, which
// takes its maker's team, power, IDs and position and does nothing more.
// A floor takes no damage, writes no cells and blocks nobody.

#include <cstdint>

#include "Battle/Simulation/DamageFloorType.h"
#include "Battle/Simulation/Object.h"

namespace BtlServer {

class ChrParam;

class DamageFloorParam : public Object {
public:
    DamageFloorParam();
    ~DamageFloorParam() override;

    // The floor of `type` (1 to 23; null for any other type or without a
    // world), linked to the world, with the user ID, a fresh character ID
    // and the type. The caller registers it.
    static DamageFloorParam* create(BattleData* world, unsigned userID, const Object* maker,
                                    DataBase::DamageFloorType type);
    // With a maker the floor takes its team, attack power, unit ID, chr ID
    // and own-side cell; a bullet maker gives its shooter's IDs, its target
    // cell and its shooter's unit record, from which (as from a unit
    // maker's) the skill kind and level come.
    static DamageFloorParam* createCommon(BattleData* world, unsigned userID, const Object* maker,
                                          DataBase::DamageFloorType type);

    // Object ----------------------------------------------------------------
    DataBase::CollisionLevel getCollisionLevel() const override { return DataBase::COLLISION_LEVEL_BUILDING; }
    bool isEnableWriteCollition() const override { return false; }
    float getCenterFPosY() const override { return static_cast<float>(startMyIPos.y) + 0.5f; }
    bool isEnableErase() const override { return isErase; }
    const DamageFloorParam* castDamageFloorParam() const override { return this; }
    DamageFloorParam* castDamageFloorParam() override { return this; }
    int getTeamIndexOfObj() const override { return teamIndex; }
    int getMasterUnitID() const override { return makerUnitID; }
    DataBase::PowerParam getPowAtk() const override { return powAtk; }
    // Floors take no damage.
    bool damageToAttack(unsigned, int, const DataBase::PowerParam&, Battle::DmgType, bool, bool) override {
        return false;
    }
    bool damageByBullet(unsigned, unsigned, int, int, const DataBase::PowerParam&, bool) override { return false; }

    // Own operations (the floor kinds override them) --------------------------
    // Whether the floor takes part in the world's floor searches; only a
    // kind that wants to be found (food ready to eat) says yes.
    virtual bool isEnumerationCheck() const { return false; }
    // Once per frame in the world's object pass.
    virtual void update() {}
    // The kind's set-up after creation.
    virtual void init() {}
    // The gravity floor's pull: its state (kGravityStatePulling while it
    // pulls) and the frames of one pulled step; other floors pull nothing.
    static constexpr int kGravityStatePulling = 3;
    virtual int getGravityState() const { return 0; }
    virtual int getGravityPullFrames() const { return 0; }

    // Sends one effect step of the floor ("dfe") for its draw node: the step
    // and its three values, with the floor's user and chr ID.
    void noticeDamageFloorEffect(int step, int param1, int param2, int param3);
    // The maker's unit; null without world or once it is gone.
    ChrParam* getShooterChrParam() const;

    DataBase::DamageFloorType getDamageFloorType() const { return damageFloorType; }
    unsigned getMakerChrID() const { return makerChrID; }
    void setEraseFlag(bool erase) { isErase = erase; }

    bool isErase = false;
    int32_t teamIndex = 0;
    DataBase::DamageFloorType damageFloorType = DataBase::DAMAGE_FLOOR_TYPE_NONE;
    // The maker's power when the floor was made; later changes of the maker do not reach it.
    DataBase::PowerParam powAtk;
    DataBase::NeoSkillAction makerNeoSkillAction = DataBase::NEO_SKILL_ACTION_NONE;
    int32_t makerNeoSkillLevel = 0;
    int32_t makerUnitID = 0;
    // The character that made the floor (a bullet's shooter); 0 without maker.
    unsigned makerChrID = 0;
};

}  // namespace BtlServer
