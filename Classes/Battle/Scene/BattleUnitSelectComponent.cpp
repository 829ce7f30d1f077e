/*
 * Turns a user's deck into button data for choosing units in battle, and wraps unit icons and
 * animation nodes as menu items. The form builder only fills plain data; it creates no menu items
 * itself. An icon item keeps its own grey and dark flags, and changes to them or to its enabled
 * state pass through one refresh that repaints the current icon.
 */
#include "Battle/Scene/BattleUnitSelectComponent.h"

#include "Animation/AnmNode.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/DeckInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/Widgets/UnitIcon.h"

namespace BattleUnitSelectComponent {

void SetButtonFormByReferenceDataBase(std::vector<ButtonForm>& forms, const std::vector<int>& unitIDs,
                                      unsigned userID, int cannonCost) {
    // Clearing comes first, so an unknown user leaves an empty list and not stale forms. IDs
    // missing from the deck are skipped: five IDs with one missing give four forms, so match by
    // unitID, not by position.
    forms.clear();
    DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    if (user == nullptr) return;
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    for (int id : unitIDs) {
        DataBase::UnitInfo* unit = user->deck.getUnitInfoWithUnitID(id);
        if (unit == nullptr) continue;
        ButtonForm form;
        form.unitID = id;
        // The cannon takes its level from the user and its cost from the caller, and is limited by
        // shots; other units are limited by summons. The limit that does not apply stays 0.
        if (id == DataBase::DeckInfo::kCannonUnitID) {
            form.unitValue = user->cannonLv;
            form.cost = cannonCost;
            form.maxSummonCount = 0;
            form.maxShotCount = unit->getMaxCannonShotCount();
        } else {
            form.unitValue = unit->getLevel();
            form.cost = unit->getCost();
            form.maxSummonCount = unit->getMaxSummonCount();
            form.maxShotCount = 0;
            // The custom name comes from the current player's data, not from the deck of userID.
            if (player != nullptr && player->getUnitInfoIndexByUnitID(id) >= 0) form.text = player->getUnitCustomName(id);
        }
        forms.push_back(form);
    }
    // This covers the whole deck, not just the listed IDs.
    for (int i = 0; i < user->deck.getUnitCount(); ++i) {
        if (DataBase::UnitInfo* unit = user->deck.getUnitInfoWithDeckIndex(i)) unit->setAdvantageColorInfo();
    }
}

// --- MenuItemUnitIcon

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

MenuItemUnitIcon* MenuItemUnitIcon::createWithUnitIcon(UnitIcon* icon, engine::Ref* target,
                                                       engine::SEL_MenuHandler selector) {
    if (icon == nullptr) return nullptr;
    MenuItemUnitIcon* item = create(icon->getUnitID(), icon, nullptr, target, selector);
    // Items made through create() alone have no mpIcon, so their icon setters do nothing.
    if (item != nullptr) item->mpIcon = icon;
    return item;
}

void MenuItemUnitIcon::setUnitIcon(UnitIcon* icon) {
    if (icon == nullptr || icon == mpIcon) return;
    setNormalImage(icon);
    mpIcon = icon;
    mUnitID = icon->getUnitID();
    // The flags belong to the item, so a new icon must be repainted to match them.
    updateUnitIconVisibility();
}

void MenuItemUnitIcon::updateUnitIconVisibility() {
    if (mpIcon == nullptr) return;
    // Either cause is enough for grey: after setGrayOff() a disabled item still shows grey. Dark
    // only takes effect while the icon is grey.
    if (mbGray || !isEnabled()) mpIcon->setGrayScaleToUnitIcon(true, mbDark);
    else mpIcon->setGrayScaleToUnitIcon(false, false);
}

void MenuItemUnitIcon::setGrayOn() {
    mbGray = true;
    updateUnitIconVisibility();
}

void MenuItemUnitIcon::setGrayOff() {
    mbGray = false;
    updateUnitIconVisibility();
}

void MenuItemUnitIcon::setDark(bool dark) {
    mbDark = dark;
    updateUnitIconVisibility();
}

void MenuItemUnitIcon::setRemainCount(int n) {
    if (mpIcon != nullptr && mpIcon->getRemainCount() != n) mpIcon->setRemainCount(n);
}

void MenuItemUnitIcon::noRemainCount() {
    // A negative count means none is shown, so repeated calls are skipped.
    if (mpIcon != nullptr && mpIcon->getRemainCount() >= 0) mpIcon->noRemainCount();
}

void MenuItemUnitIcon::setLeaderLabel(bool on) {
    if (mpIcon != nullptr) mpIcon->setLeaderLabel(on, false);
}

void MenuItemUnitIcon::setSubLeaderLabel(bool on) {
    if (mpIcon != nullptr) mpIcon->setSubLeaderLabel(on, false);
}

void MenuItemUnitIcon::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    // The base must change first, because the refresh reads isEnabled().
    engine::MenuItemSprite::setEnabled(enabled);
    updateUnitIconVisibility();
}

// --- MenuItemAnmNode

MenuItemAnmNode* MenuItemAnmNode::create(AEAnm::AnmNode* node, engine::Ref* target, engine::SEL_MenuHandler selector) {
    if (node == nullptr) return nullptr;
    auto* item = new MenuItemAnmNode();
    if (!item->initWithNormalSprite(node, nullptr, nullptr, target, selector)) {
        item->release();
        return nullptr;
    }
    item->mpNode = node;
    const engine::Rect tap = node->getMaxRect("ICON_tap");
    // The item's size follows the ICON_tap rectangle, not the whole animation.
    item->setContentSize(tap.size);
    item->autorelease();
    return item;
}

void MenuItemAnmNode::setButtonAnm(const std::string& name, const std::string& next, bool loop) {
    if (mpNode == nullptr) return;
    // With a follow-up animation given, loop is ignored.
    if (!next.empty()) {
        mpNode->tryAnm2(name, next);
        return;
    }
    mpNode->setAnmLoopEnabled(loop);
    mpNode->tryAnm(name);
}

}  // namespace BattleUnitSelectComponent
