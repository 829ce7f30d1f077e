#pragma once
// A small creature of a forest base: it hides in the burrow, comes out now
// and then, wanders and rests around the base (never through the 2-cell
// circle around it), and when a battle unit comes near the base it jumps in
// surprise and runs back inside. It has no effect on the battle.

#include <cstdint>

#include "Battle/Client/DrawNodeBase.h"

namespace AEAnm {
class AnmNode;
}

namespace BtlClient {

class DrawNodeBuilding;
class Facilitator;

class ForestHabitant : public BattleFieldPosNode {
public:
    enum State {
        kStart = 0,
        kInside = 1,
        kLeaving = 2,
        kComingOut = 3,
        kWalking = 4,
        kResting = 5,
        kSurprised = 6,
        kRunningHome = 7,
        kEntering = 8,
    };
    static constexpr float kWalkSpeed = 1.f / 30.f;
    static constexpr float kRunSpeed = 0.125f;
    static constexpr float kHomeRadius = 2.f;

    static ForestHabitant* create(Facilitator* facilitator, uint32_t baseID, const FXYH& home,
                                  const FXYH& doorOffset);
    bool init(const FXYH& home, const FXYH& doorOffset);
    void update(float dt) override;
    int calcZOrder() const override { return BattleFieldPosNode::calcZOrder() + 5; }

    void updateMove();
    void charaScale(float scale, int delayFrames, int frames);
    void charaMoveTo(const FXYH& position, int frames);
    bool isBattleUnitApproaching() const;
    void noticeHabitantOutOfBase();
    void noticeHabitantIntoBase();
    void setAnmStd();
    void setAnmWalk();
    void setAnmSurpriseAndRun();
    void playSurpriseSE();
    void chooseWalkingPoint();
    // A walking point inside the field's rows, 2 cells or more from home, the
    // door and where the habitant stands.
    bool isWalkingPointAllowed(const FXYH& candidate) const;
    // One step towards the walking point; true on arrival.
    bool stepTowards(float speed, float radius);

    int getState() const { return state; }
    int getWait() const { return wait; }
    int getKind() const { return kind; }
    const FXYH& getWalkingPoint() const { return walkingPoint; }
    const FXYH& getStepGoal() const { return stepGoal; }
    AEAnm::AnmNode* getModel() const { return model; }
    FXYH getDoorPoint() const;

protected:
    ForestHabitant(Facilitator* facilitator, uint32_t baseID) : facilitator(facilitator), baseID(baseID) {}
    DrawNodeBuilding* base() const;
    void chooseStepGoal();

    Facilitator* facilitator = nullptr;
    AEAnm::AnmNode* model = nullptr;
    uint32_t baseID = 0;
    int kind = 0;
    FXYH home;
    FXYH doorOffset;
    int state = kStart;
    int wait = 0;
    float walkSpeed = kWalkSpeed;
    float runSpeed = kRunSpeed;
    FXYH walkingPoint;
    FXYH stepGoal;
    FXYH velocity;
};

}  // namespace BtlClient
