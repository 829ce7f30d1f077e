#pragma once
// The summon bar: one unit button per unit of the player's battle deck (and
// the castle cannon), each with the unit's icon, cost and remaining summons,
// greyed while the cost gauge cannot pay for it. A tap selects the unit; the
// battle scene then turns a tap on the field into a summon, a shot or a
// floor of the selected unit. Some fields add an animated button at the
// right (the NKH cannon, the dark field's lantern). The defence editor's
// strip and the leader selection strip derive from it and override its hooks.
//
// The three tap events are one-shot flags the scene reads and clears every frame.

#include <map>
#include <string>
#include <vector>

#include "Battle/Scene/BattleUnitSelectComponent.h"
#include "engine/scene/Layer.h"

namespace DataBase {
class UnitInfo;
}
namespace engine {
class Sprite;
}
namespace Util {
class MenuExclusiveBattle;
class MenuMyAdvanced;
}  // namespace Util
class UnitIcon;

class BattleUnitSelectLayer : public engine::Layer {
public:
    struct SummonButtonParam {
        int summonCount = 0;
        int maxSummonCount = 0;
        int shotCount = 0;
        int maxShotCount = 0;
        int reserved1 = 0;
        int reserved2 = 0;
        int cost = 0;
        int unitCostClass = 0;
        int summonedCount = 0;
        bool enableSummon = true;
        bool enableFlag = true;
        // The gauge can pay and the unit has a summon or shots left.
        bool isEnableSummon() const {
            return (summonedCount < maxSummonCount || maxShotCount > 0) ? enableSummon : false;
        }
    };

    static constexpr int kTagSummonTop = 1000000;
    static constexpr int kTagSummonBtm = 1999999;
    static constexpr int kExtraUnitID = 50030;
    static constexpr int kTagExtraButton = kTagSummonTop + kExtraUnitID;
    static constexpr int kCannonUnitID = 50000;
    static constexpr int kFoxUnitID = 22100;
    // A summon limit at least this shows no count.
    static constexpr int kUnlimitedSummons = 1000;
    static constexpr int kZOrderUnitMenu = 5;
    static constexpr int kZOrderExtraMenu = 6;
    static constexpr float kButtonMoveSeconds = 0.05f;
    static constexpr float kIconX = 53.f;
    static constexpr float kIconY = 73.f;
    static constexpr int kExtraNone = 0;
    static constexpr int kExtraNKH = 1;
    static constexpr int kExtraLantern = 2;

    // Null for no forms. `first` and `second` are kept for the callers' shape; the bar uses neither.
    static BattleUnitSelectLayer* createWithUnitIDArray(const std::vector<BattleUnitSelectComponent::ButtonForm>& forms,
                                                        int first, int second, int leaderUnitID,
                                                        bool selectFirst = true);
    virtual bool initWithUnitIDArray(const std::vector<BattleUnitSelectComponent::ButtonForm>& forms,
                                     int leaderUnitID, bool selectFirst);
    ~BattleUnitSelectLayer() override;

    // --- hooks of the derived strips
    virtual bool isSelectedButtonMoveUp() const { return true; }
    virtual bool isSelectedButtonSetLeader() const { return false; }
    // Empty: no check mark.
    virtual std::string getUnitCheckMarkFrameName() const { return std::string(); }

    // --- selection and taps
    void selectedUnitButtonItem(int unitID);
    void menuSummonUnitButton(engine::Ref* sender);
    void menuSummonNeveButton(engine::Ref* sender);
    int getSelectedUnitID() const { return selectedUnitID; }
    bool isTappedShooter() const { return tappedShooter; }
    bool isTappedSummoner() const { return tappedSummoner; }
    bool isTappedExtra() const { return tappedExtra; }
    bool isTappedWhileLocked() const { return tappedWhileLocked; }
    void clearTappedWhileLocked() { tappedWhileLocked = false; }
    void clearTapEvents() {
        tappedShooter = false;
        tappedSummoner = false;
        tappedExtra = false;
    }
    bool isSelectedNKH() const { return extraExists && tappedExtra && extraKind == kExtraNKH; }
    bool isSelectedLantern() const { return extraExists && tappedExtra && extraKind == kExtraLantern; }
    void setButtonsEnabled(bool on) { buttonsEnabled = on; }
    bool isButtonsEnabled() const { return buttonsEnabled; }
    void setReplayLock(bool on) { replayLock = on; }
    bool isReplayLock() const { return replayLock; }

    // --- costs and counts
    void updateButtonWithSummonCost(int cost);
    int getCurrentCost() const { return currentCost; }
    void notifySummonUnit(int unitID);
    void backSummonUnit(int unitID);
    void setUnitSummonCount(int unitID, int n);
    // summonedCount - 1, never below 0.
    void recoverUnitSummonCount(int unitID);
    // maxSummonCount - summonedCount; 0 without a button.
    int getUnitRemainCount(int unitID) const;
    void getUnitSummonCount(std::map<int, int>& out) const;
    bool overwriteSummonCostAndSummonMaxCountForBadge(int unitID, int cost, int max);
    // The selected button can be paid with `cost` and has a summon or shots left.
    bool isEnableSummonSelectedUnit(int cost) const;
    const SummonButtonParam* getButtonParam(int unitID) const;

    // --- the bar's place
    void setMenuInEnabled(bool in);
    bool isMenuIn() const;
    float getUnitMenuPosY(bool in) const;
    float getUnitBtnPosY(bool raised) const;
    // The centre of the unit's icon on the bar's layer.
    bool getMenuItemPosition(engine::Point& out, int unitID) const;
    int getUnitBtnCount() const;
    UnitIcon* getUnitIconPtrWithIdx(int index) const;
    UnitIcon* getUnitIconPtrWithUnitID(int unitID) const;
    BattleUnitSelectComponent::MenuItemUnitIcon* getMenuItemUnitIcon(int unitID) const;
    // Counted from the end of the menu's children; -1 without a selection.
    int getSelectedButtonIdx() const;
    float getMenuWidth() const;
    void setScrollEnabled(bool on);
    float getUiScale() const { return uiScale; }
    Util::MenuExclusiveBattle* getUnitMenu() const { return unitMenu; }
    Util::MenuMyAdvanced* getExtraMenu() const { return extraMenu; }

    // --- icon decorations
    void setUnitConditionIcon(int unitID, int row, int column);
    void updateFoxIcon(const DataBase::UnitInfo* info, int value);
    void setLeaderLabelForStadium(int unitID);
    void updateLeaderLabelForStadiumReplay(int unitID);
    void dispBadgeOnUnitIcon(int deckIndex);
    void setOnHoldIcon(int, bool) {}

    // --- the extra button
    void addNKHButton();
    void addLanternButton();
    // 0 charging, 1 ready.
    void updateNKHSummonButton(int state);
    void resetNKHSummonButton();
    int getExtraKind() const { return extraKind; }
    int getExtraAnmCounter() const { return extraAnmCounter; }
    bool isExtraReady() const { return extraReady; }
    void setExtraReady(bool on) { extraReady = on; }
    bool isExtraExists() const { return extraExists; }
    BattleUnitSelectComponent::MenuItemAnmNode* getExtraButton() const;

protected:
    BattleUnitSelectLayer() = default;
    void addExtraButton(int kind);
    // The yellow burst on a button that became payable.
    void playEnableBurst(engine::Node* button);
    std::vector<BattleUnitSelectComponent::MenuItemUnitIcon*> summonButtons() const;

    Util::MenuExclusiveBattle* unitMenu = nullptr;
    Util::MenuMyAdvanced* extraMenu = nullptr;
    int selectedUnitID = -1;
    std::map<int, SummonButtonParam> buttonParams;
    bool tappedShooter = false;
    bool tappedSummoner = false;
    bool tappedExtra = false;
    int currentCost = 0;
    bool buttonsEnabled = true;
    bool replayLock = false;
    bool tappedWhileLocked = false;
    float uiScale = 1.f;
    engine::Sprite* checkMark = nullptr;  // retained
    int extraKind = kExtraNone;
    int extraAnmCounter = 0;
    bool extraReady = false;
    bool extraExists = false;
};
