#pragma once
// The units that walk onto the town field and answer a tap: the help unit
// (friends asked for help; opens the help-request screen), the league-open
// unit (leagues opened; a tap does nothing) and the white-flag unit (a new
// battle report; opens the report window and leaves). Each waits right of
// the castle (1), walks in (2), patrols between the bar and the castle (3)
// and walks out again (4, then 1). The invisible touch node follows its
// character and carries the hit rectangle.
//
// Also the summon ring drawn flat under an arriving character.

#include <string>

#include "CastleTown/TouchNode.h"
#include "engine/base/Geometry.h"

namespace AEAnm {
class AnmNode;
class CreateInfo;
}  // namespace AEAnm
namespace Util {
class LabelASFont;
}

namespace CslTown {

class ChrNode;
class MainController;

class WalkUnit : public TouchNode {
public:
    enum EState { STATE_NEW = 0, STATE_WAIT = 1, STATE_ENTER = 2, STATE_PATROL = 3, STATE_LEAVE = 4 };
    static constexpr float kBaseY = 340.f;
    static constexpr float kStartRightOfCastle = 500.f;

    // Seconds to patrol `distance` at unit `unitID`'s "frmMoveN": 1800 /
    // frmMoveN units a second, 20.48 for 0 or less, 72 without the unit.
    static float getPatrolDuration(int unitID, float distance);
    // The running time of the league and white-flag units from one point to
    // another (unit 10000 at 0.3 times its frmMoveN); 1 s for equal points.
    static float getDuration(const engine::Point& from, const engine::Point& to);

    ~WalkUnit() override;
    // Schedules the per-frame update that keeps the touch node on its character.
    bool init() override;

    bool isTouchable() const override { return true; }
    engine::Rect getTouchRect() const override { return mTouchRect; }
    void update(float dt) override;

    virtual void actWalk(engine::Node* node, void* data);
    virtual void actRestartWalk();
    virtual void actWaitTouch();
    void frameIn() override;
    void frameOut() override;

    ChrNode* getCharacter() const { return mpCharacter; }
    AEAnm::AnmNode* getBalloon() const { return mpBalloon; }
    const engine::Point& getWalkFrom() const { return mWalkFrom; }
    const engine::Point& getWalkTo() const { return mWalkTo; }
    const engine::Size& getTouchSize() const { return mTouchSize; }
    int getUnitID() const { return mUnitID; }
    int getVariant() const { return mVariant; }

protected:
    enum EKind { KIND_HELP, KIND_LEAGUE, KIND_WHITE_FLAG };
    WalkUnit(MainController& controller, EKind kind) : mController(controller), mUnitKind(kind) {}
    // The shared set-up: the character from `request` at the start point,
    // its touch node registered under `name`, the balloon when `balloonAnm`.
    void setupUnit(const AEAnm::CreateInfo& request, float scale, const char* name, const char* balloonAnm);
    void setStateWait() { setState(STATE_WAIT); }
    // The horizontal centre of a building's touch rectangle; false without it.
    bool buildingCentreX(int kind, float& x) const;
    void setBalloonVisible(bool visible);

    MainController& mController;
    EKind mUnitKind;
    ChrNode* mpCharacter = nullptr;      // a field child
    AEAnm::AnmNode* mpBalloon = nullptr;  // the character's child
    Util::LabelASFont* mpCountLabel = nullptr;
    int mUnitID = 10000;
    int mVariant = 0;
    engine::Rect mTouchRect;
    engine::Size mTouchSize;
    engine::Point mWalkFrom{128.f, kBaseY};
    engine::Point mWalkTo{512.f, kBaseY};
};

class HelpUnit : public WalkUnit {
public:
    static HelpUnit* create(MainController& controller);
    virtual void setup(int unitID);
    bool touched() override { return isTouchable(); }
    // Opens the help-request screen of the battle entry.
    void doAction() override;
    virtual void setBadgeCount(int count);
    int getHelpCount() const { return mHelpCount; }
    virtual int getHelpUnitState() const { return getState(); }
    virtual void createBadgeCount();
    // Room for any int's text.
    static constexpr int kCountTextSize = 16;
    // "%d", or "99+" from 100 on; `out` holds at least kCountTextSize bytes.
    virtual void setBadgeCountBuff(char* out) const;
    virtual void setHelpUnitStateWait() { setStateWait(); }
    Util::LabelASFont* getCountLabel() const { return mpCountLabel; }
    void update(float dt) override;

protected:
    explicit HelpUnit(MainController& controller) : WalkUnit(controller, KIND_HELP) {}

private:
    int mHelpCount = 0;
};

class LeagueOpenUnit : public WalkUnit {
public:
    static LeagueOpenUnit* create(MainController& controller);
    // Model variant 1 to 3 (anything else counts as 1).
    virtual void setup(int variant);
    void doAction() override {}
    virtual int getLeagueOpenUnitState() const { return getState(); }
    virtual void setLeagueOpenUnitStateWait() { setStateWait(); }

protected:
    explicit LeagueOpenUnit(MainController& controller) : WalkUnit(controller, KIND_LEAGUE) {}
};

class WhiteFlagUnit : public WalkUnit {
public:
    static WhiteFlagUnit* create(MainController& controller);
    // Kind 2 is the special figure, anything else the player's leader.
    virtual void setup(int kind);
    // Opens the battle report window and walks out.
    void doAction() override;
    virtual int getWhiteFlagUnitState() const { return getState(); }
    virtual void setHelpUnitStateWait() { setStateWait(); }

protected:
    explicit WhiteFlagUnit(MainController& controller) : WalkUnit(controller, KIND_WHITE_FLAG) {}
};

class RecallRingNode : public engine::Node {
public:
    enum EStep { STEP_NEW = 0, STEP_WAIT = 1, STEP_END = 2, STEP_REMOVE = 99 };
    // Size S for 1 or less, M for 2, L from 3; the end plays after `seconds`.
    static RecallRingNode* create(int kind, float seconds);
    // The ring's animation name of part 'A', 'B' or 'C'; `glow` for the
    // additive layer.
    static std::string anmName(int kind, char part, bool glow);

    bool init(int kind, float seconds);
    using engine::Node::init;
    void update(float dt) override;

    int getKind() const { return mKind; }
    int getStep() const { return mStep; }
    AEAnm::AnmNode* getRingNode() const { return mpRingNode; }
    AEAnm::AnmNode* getGlowNode() const { return mpGlowNode; }

protected:
    RecallRingNode() = default;

private:
    AEAnm::AnmNode* mpRingNode = nullptr;  // children
    AEAnm::AnmNode* mpGlowNode = nullptr;
    int mKind = 1;
    int mStep = STEP_NEW;
    float mTimer = 0.f;
};

// The town's set-up of the walking units; each returns the unit or null.
HelpUnit* setupHelpUnit(MainController& controller);
WhiteFlagUnit* setupWhiteFlagUnit(MainController& controller, int kind);
LeagueOpenUnit* setupLeagueOpenUnit(MainController& controller, int variant);

}  // namespace CslTown
