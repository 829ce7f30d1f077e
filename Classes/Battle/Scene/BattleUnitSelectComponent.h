#pragma once
// Pieces of the summon bar: the input record of one button, the menu item of
// a unit button (a unit icon that knows which unit it summons, shown grey
// while the cost gauge cannot pay for it and dark once its summons are used
// up) and the menu item of an animated button.

#include <string>
#include <vector>

#include "engine/ui/MenuItem.h"

namespace AEAnm {
class AnmNode;
}
class UnitIcon;

namespace BattleUnitSelectComponent {

struct ButtonForm {
    // 50000 is the castle cannon.
    int unitID = 0;
    // Shown in small figures when above 0: the unit's level, the cannon's value.
    int unitValue = 0;
    int cost = 0;
    // 1000 or more shows no limit.
    int maxSummonCount = 0;
    int maxShotCount = 0;
    // From the local player's own record of the unit; empty without one.
    std::string text;
};

// The forms of the deck units among `unitIDs` (deck order is the list's);
// IDs the user's deck lacks are skipped. The user's deck units refresh their
// advantage colours.
void SetButtonFormByReferenceDataBase(std::vector<ButtonForm>& forms, const std::vector<int>& unitIDs,
                                      unsigned userID, int cannonCost);

class MenuItemUnitIcon : public engine::MenuItemSprite {
public:
    // Null without a normal image. A unit ID of 0 is an empty button.
    static MenuItemUnitIcon* create(int unitID, engine::Node* normal, engine::Node* selected,
                                    engine::Ref* target = nullptr, engine::SEL_MenuHandler selector = nullptr);
    // A button showing `icon`; null without one.
    static MenuItemUnitIcon* createWithUnitIcon(UnitIcon* icon, engine::Ref* target, engine::SEL_MenuHandler selector);

    // 0 when the button holds no unit.
    int getUnitID() const { return mUnitID; }
    void setUnitID(int unitID) { mUnitID = unitID; }

    virtual UnitIcon* getUnitIcon() const { return mpIcon; }
    // Anchor (0, 0); replaces the previous icon.
    virtual void setUnitIcon(UnitIcon* icon);
    // Grey scale while grey or disabled (dark as flagged), else colour.
    virtual void updateUnitIconVisibility();

    void setGrayOn();
    void setGrayOff();
    void setDark(bool dark);
    bool isGray() const { return mbGray; }
    bool isDark() const { return mbDark; }
    // Shows n on the icon when it changed.
    void setRemainCount(int n);
    // Hides the count when shown.
    void noRemainCount();
    void setLeaderLabel(bool on);
    void setSubLeaderLabel(bool on);
    // Only on a change.
    void setEnabled(bool enabled) override;

protected:
    MenuItemUnitIcon() = default;

private:
    int mUnitID = 0;
    UnitIcon* mpIcon = nullptr;
    bool mbGray = false;
    bool mbDark = false;
};

// The same for an animated model: its content size is the model's "ICON_tap" rectangle.
class MenuItemAnmNode : public engine::MenuItemSprite {
public:
    static MenuItemAnmNode* create(AEAnm::AnmNode* node, engine::Ref* target, engine::SEL_MenuHandler selector);
    AEAnm::AnmNode* getAnmNode() const { return mpNode; }
    // `name` then `next` when given; otherwise `name` with the loop flag.
    void setButtonAnm(const std::string& name, const std::string& next, bool loop);

protected:
    MenuItemAnmNode() = default;

private:
    AEAnm::AnmNode* mpNode = nullptr;
};

}  // namespace BattleUnitSelectComponent
