#include "Battle/Scene/BattleUnitSelectComponent.h"

namespace BattleUnitSelectComponent {

MenuItemUnitIcon* MenuItemUnitIcon::create(int unitID, engine::Node* normal, engine::Node* selected,
                                           engine::Ref* target, engine::SEL_MenuHandler selector) {
    auto* item = new MenuItemUnitIcon();
    if (!normal || !item->initWithNormalSprite(normal, selected, nullptr, target, selector)) {
        item->release();
        return nullptr;
    }
    item->mUnitID = unitID;
    item->autorelease();
    return item;
}

}  // namespace BattleUnitSelectComponent
