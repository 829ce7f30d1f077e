#pragma once
// The lobby's leader choice: the shared unit selector over the player's units
// in their order, with their leader-skill levels. The pushed unit becomes
// the coming battle's leader and the lobby moves on to the mode it stored for
// after the choice; the condition-raise button with a unit held opens the
// condition shop for that unit. The screen has no layout of its own and
// claims no touch (the selector takes them). It acts once.

#include "BattleEntry/BuiBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class UISelectUnit;

class AuiLeader : public BuiBase, public Singleton<AuiLeader> {
public:
    static constexpr const char* kName = "AuiLeader";
    static constexpr const char* kTitleTextID = "UI_TTL_SEL_LEADER";
    // The mode under which the chosen leader is remembered.
    static constexpr int kSaveMode = 31;
    // Next modes that start a battle at once also take the leader into the
    // battle's own side.
    static constexpr int kGhostAttackMode = 11;
    static constexpr int kFriendGhostAttackMode = 14;
    static constexpr int kConditionShopMode = 6;

    // Null when the screen cannot be made; a live one gives way first.
    static AuiLeader* create();
    ~AuiLeader() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return false; }

protected:
    AuiLeader();

private:
    void createUnitSelecter();
    void chooseLeader(int unitID);
    void raiseCondition(int unitID);

    UISelectUnit* mpSelecter = nullptr;  // a child, retained
    bool mbDone = false;
};

}  // namespace CslTown
