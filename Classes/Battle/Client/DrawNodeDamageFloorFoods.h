#pragma once
// Type 11: a dish of food its maker drops on the field. It carries the maker's
// equipment, is marked by a cursor once it lands, blinks while its time runs
// out, and either vanishes in smoke or is eaten: the eater jumps into it and
// comes back out as the fat swordsman.

#include <cstdint>

#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

class DrawNodeDamageFloorFoods : public DrawNodeDamageFloor {
public:
    static constexpr int kCursorZ = 13;
    static constexpr int kCursorTag = 1;
    static constexpr int kBlinkTag = 80001;
    static constexpr int kFastBlinkTag = 80002;
    static constexpr float kLieSec = 2.f;
    static constexpr float kHandOverSec = 0.5f;

    DrawNodeDamageFloorFoods(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}

    bool addDrawNode(int type) override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetIntroAnm() override;
    // The food ends only when it is eaten or removed.
    void OnSetEndAnm() override {}

    void FoodMove();
    void DrawArrow();
    void HideDropAnim();
    void DeadSmokeEffect();
    void DrawFattySwordMan();
    void Delete();

    AEAnm::AnmNode* getCursor() const { return cursor; }
    uint32_t getEatenUnit() const { return eatenUnit; }
    uint32_t getFatUnit() const { return fatUnit; }
    const FXYH& getDropTarget() const { return dropTarget; }
    float getDropSec() const { return dropSec; }

private:
    void blink(float waitSec, int tag);

    AEAnm::AnmNode* cursor = nullptr;
    uint32_t eatenUnit = 0;
    uint32_t fatUnit = 0;
    FXYH dropTarget;
    float dropSec = 0.f;
};

}  // namespace BtlClient
