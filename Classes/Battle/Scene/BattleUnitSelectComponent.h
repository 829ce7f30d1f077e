#pragma once
// Pieces of the summon bar's unit selection. MenuItemUnitIcon is one unit
// button: a sprite item that knows which unit it summons.

#include "engine/ui/MenuItem.h"

namespace BattleUnitSelectComponent {

class MenuItemUnitIcon : public engine::MenuItemSprite {
public:
    // Null without a normal image. A unit ID of 0 is an empty button.
    static MenuItemUnitIcon* create(int unitID, engine::Node* normal, engine::Node* selected,
                                    engine::Ref* target = nullptr, engine::SEL_MenuHandler selector = nullptr);

    // 0 when the button holds no unit.
    int getUnitID() const { return mUnitID; }
    void setUnitID(int unitID) { mUnitID = unitID; }

protected:
    MenuItemUnitIcon() = default;

private:
    int mUnitID = 0;
};

}  // namespace BattleUnitSelectComponent
