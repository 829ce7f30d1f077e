#pragma once
// An area effect on the ground of the battle field (a damage floor). The
// floor kinds each add their own behaviour by overriding the operations
// below; until they arrive, every valid floor type makes this plain floor,
// which takes its owner's team, power and position and does nothing more.

#include <cstdint>

#include "Battle/Simulation/DamageFloorType.h"
#include "Battle/Simulation/Object.h"

namespace BtlServer {

class DamageFloorParam : public Object {
public:
    DamageFloorParam();
    ~DamageFloorParam() override;

    // The floor of `type` (1 to 23; null for any other type or without a
    // world), linked to the world, with the user ID, a fresh character ID
    // and the type; with an owner it takes the owner's team, attack power,
    // unit master ID, character ID and own-side position. The caller
    // registers it.
    static DamageFloorParam* create(BattleData* world, unsigned userID, const Object* owner,
                                    DataBase::DamageFloorType type);

    // Object ----------------------------------------------------------------
    DataBase::CollisionLevel getCollisionLevel() const override { return DataBase::COLLISION_LEVEL_FLOOR; }
    bool isEnableErase() const override { return eraseFlag; }
    const DamageFloorParam* castDamageFloorParam() const override { return this; }
    DamageFloorParam* castDamageFloorParam() override { return this; }
    int getTeamIndexOfObj() const override { return teamIndex; }
    int getMasterUnitID() const override { return ownerUnitID; }
    DataBase::PowerParam getPowAtk() const override { return power; }
    // Floors take no damage.
    bool damageToAttack(unsigned, int, const DataBase::PowerParam&, Battle::DmgType, bool, bool) override {
        return false;
    }
    bool damageByBullet(unsigned, unsigned, int, int, const DataBase::PowerParam&, bool) override { return false; }

    // Own operations (the floor kinds override them) --------------------------
    // Once per frame in the world's object pass.
    virtual void update() {}
    // Whether the floor takes part in the world's floor searches.
    virtual bool isEnumerationCheck() const { return true; }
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

    DataBase::DamageFloorType getDamageFloorType() const { return floorType; }
    unsigned getOwnerChrID() const { return ownerChrID; }
    void setEraseFlag(bool erase) { eraseFlag = erase; }

    DataBase::DamageFloorType floorType = DataBase::DAMAGE_FLOOR_TYPE_NONE;
    int32_t teamIndex = 0;
    DataBase::PowerParam power;
    int32_t ownerUnitID = 0;
    // The character that laid the floor; 0 for a floor without owner.
    unsigned ownerChrID = 0;
    bool eraseFlag = false;
};

}  // namespace BtlServer
