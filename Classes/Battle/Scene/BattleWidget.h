#pragma once
// The battle's heads-up display over the field: the castle HP gauges (red
// for the viewer's side, blue for the other), the keen counter, the battle
// clock, up to three name plates per side with leader icons and
// disconnection marks, the trophy bonus caption, ink on a name plate, the
// stadium leader mark and the ruin clock ghost that drops in from the top
// and flies to a player's plate. Built from "Battle_1.ExportJson" as the
// screen "BTL"; every operation skips a widget the layout lacks.

#include <map>
#include <set>
#include <string>

#include "GUI/GUIBase.h"
#include "GUI/GUINode.h"
#include "GUI/TweakValue.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace AEAnm {
class AnmNode;
}
namespace DataBase {
class UserInfo;
}
namespace engine {
namespace ui {
class LoadingBar;
class Widget;
}  // namespace ui
}  // namespace engine
class CsltTimerIcon;
class GUIFont;

// The ruin clock ghost: a model that circles around the node's centre while
// its radius shrinks toward 0.
class GUIRuinClockGhostNode : public GUINode {
public:
    // One turn a second, either way.
    static constexpr float kAngularSpeed = 0.20943952f;
    static constexpr float kStartRadius = 80.f;

    // Null for a null model.
    static GUIRuinClockGhostNode* create(AEAnm::AnmNode* model);
    void update(float dt) override;

    AEAnm::AnmNode* getModel() const { return model; }

    engine::Point runOffset;
    float direction = 1.f;
    float angle[2] = {0.f, 0.f};
    float angularSpeed[2] = {kAngularSpeed, kAngularSpeed};
    float radius = kStartRadius;
    float radiusSpeed = 0.f;

protected:
    GUIRuinClockGhostNode() = default;
    bool init(engine::Node* node) override;

private:
    AEAnm::AnmNode* model = nullptr;
};

class BattleWidget : public GUIBase {
public:
    enum EBattleMenuMode { kModeBeforeStart = 0, kModeRunning = 1, kModeFinished = 3 };

    static constexpr const char* kName = "BTL";
    static constexpr const char* kLayoutFile = "Battle_1.ExportJson";
    static constexpr int kZOrder = 1;
    static constexpr int kTouchPriority = -129;
    static constexpr int kTagLeaderIcon = 10;
    static constexpr float kLeaderIconScale = 0.32f;
    static constexpr float kLeaderIconCut = 49.f;
    static constexpr int kShakeFrames = 4;
    static constexpr int kPlates = 6;
    // User IDs in this band never get a plate.
    static constexpr unsigned kNoPlateFirst = 50101;
    static constexpr unsigned kNoPlateLast = 999999;
    // The leader icon of a user without a leader.
    static constexpr int kNoLeaderUnit = 10000;

    // One castle HP gauge.
    struct Widgets {
        engine::ui::Widget* frame = nullptr;
        engine::ui::LoadingBar* bar = nullptr;
        engine::Point basePosition;
        int shake = -1;
    };

    static BattleWidget* create(bool menuEnabled, bool audience);
    virtual bool init(bool menuEnabled, bool audience);

    void update(float dt) override;
    // The whole display ("Panel_20" with everything in it).
    virtual void setVisible(bool visible) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    engine::ui::Widget* createCsltTimerIcon(engine::ui::Widget* imageView) override;

    void changeMode(EBattleMenuMode next);
    EBattleMenuMode getMode() const { return mode; }
    void setVisibleMoney(bool on);
    void setVisibleBonusBattle(bool on);
    void setTimerIconMoveEnabled(bool on);

    void updateTeamAHp(int hp, int maxHp) { updateHp(hpGaugeA, hp, maxHp, 1.f, "EFF_BTL_cshp_dmg01"); }
    void updateTeamBHp(int hp, int maxHp) { updateHp(hpGaugeB, hp, maxHp, -1.f, "EFF_BTL_cshp_dmg02"); }
    void updateTeamABP(int score);
    void updateTeamBBP(int score);
    void updateKeen(int keen);
    void updateClock(const std::string& text, float scale, const engine::Color3B& colour, bool withEffect);
    void updatePlayerNames(bool hideCpu);
    void setUserNameOnOffForTrophyBattle(bool show);
    void setIkasumiEffectOnUserName(unsigned userID, int frames);
    void deleteIkasumiEffectOnUserName();
    void setLeaderSkillEffectOnUnitIcon(unsigned userID);
    void changeLeaderMarkForStadium(unsigned userID, int unitID);
    void dispRuinClockGhost(int kind);
    void moveRuinClockGhostWithUserID(unsigned userID, int frames);
    // Only the first plate of a side gets the extra button.
    bool isEnableFireNKHCannon(unsigned userID) const { return isFirstPlate(userID); }
    bool isEnableLocateLantern(unsigned userID) const { return isFirstPlate(userID); }

    // The wait before ink on a plate fades: frames / 30 - 1.5 s, at least 0.1 s.
    static float inkDelaySeconds(int frames);
    // Frames the ghost flies: what is left after its run, plus 8; 9 when nothing is left.
    static int getRuinGhostFlightFrames(int frames, int runFrames);

    // --- what the display shows
    const TweakValue& getBpA() const { return bpA; }
    const TweakValue& getBpB() const { return bpB; }
    const TweakValue& getKeenValue() const { return keenValue; }
    GUIFont* getKeenLabel() const { return keenLabel; }
    GUIFont* getClockLabel() const { return clockLabel; }
    const Widgets& getHpGaugeA() const { return hpGaugeA; }
    const Widgets& getHpGaugeB() const { return hpGaugeB; }
    bool isAudience() const { return audience; }
    int getNameUpdateCount() const { return nameUpdateCount; }
    const std::map<unsigned, engine::ui::Widget*>& getNameLabels() const { return nameLabels; }
    const std::map<unsigned, engine::ui::Widget*>& getLeaderMarks() const { return leaderMarks; }
    // The plate (1 to 6) of the user; 0 without one.
    int getPlateOfUser(unsigned userID) const;
    GUIRuinClockGhostNode* getRuinGhost() const { return ruinGhost; }
    GUINode* getInkNode() const { return inkNode; }
    CsltTimerIcon* getTimerIcon() const { return timerIcon; }

protected:
    BattleWidget()
        : GUIBase(kName, kLayoutFile, engine::Point(0, 0), kZOrder, kTouchPriority, GUI_OPEN_EFFECT_NONE) {}

private:
    using GUIBase::init;
    engine::ui::Widget* find(const char* name) const;
    void initGauge(Widgets& gauge, const char* frameName);
    void updateHp(Widgets& gauge, int hp, int maxHp, float direction, const char* effect);
    void shakeStep(Widgets& gauge);
    // Plate `plate` (1 to 6) shows the user; `local` is the viewer's team.
    void fillPlate(int plate, const DataBase::UserInfo& user, bool local);
    // The battle icon of the unit in the holder at tag 10, replacing the one there.
    void putLeaderIcon(engine::ui::Widget* holder, int unitID, bool local);
    bool isFirstPlate(unsigned userID) const;

    TweakValue bpA;
    TweakValue bpB;
    TweakValue keenValue;
    GUIFont* keenLabel = nullptr;
    GUIFont* clockLabel = nullptr;
    Widgets hpGaugeA;
    Widgets hpGaugeB;
    EBattleMenuMode mode = kModeBeforeStart;
    bool audience = false;
    CsltTimerIcon* timerIcon = nullptr;
    int nameUpdateCount = 0;
    std::map<unsigned, engine::ui::Widget*> nameLabels;
    std::string plateTexts[kPlates];
    std::map<unsigned, engine::ui::Widget*> leaderMarks;
    // Users whose leader skill acts: a plate refill's new icon shows it again.
    std::set<unsigned> leaderSkillUsers;
    GUIRuinClockGhostNode* ruinGhost = nullptr;
    GUINode* inkNode = nullptr;
};
