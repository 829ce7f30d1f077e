/*
 * Builds the row of unit buttons, keeps the chosen unit and the numbers behind each button, and
 * turns taps into flags. initWithUnitIDArray makes a button and a SummonButtonParam for a unit;
 * the button's tag, kTagSummonTop plus the unit ID, ties the two together. Gauge changes enter
 * through updateButtonWithSummonCost, which repaints the buttons, and the summon notices change
 * summonedCount and repaint with the last gauge value. The animated extra button sits in a menu of
 * its own and shares the selection with the row by selecting kExtraUnitID. It has to be added
 * before updateNKHSummonButton does anything.
 */
#include "Battle/Scene/BattleUnitSelectLayer.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/DeckInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/GUIBase.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/MenuExclusiveBattle.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

using BattleUnitSelectComponent::ButtonForm;
using BattleUnitSelectComponent::MenuItemAnmNode;
using BattleUnitSelectComponent::MenuItemUnitIcon;

namespace {

constexpr float kButtonStartX = 10.f;
// Added once before and once after each button, so left edges lie 114 apart at scale 1: 67, 181,
// 295. A button is 106 wide, which leaves a gap of 8.
constexpr float kHalfButtonStep = 57.f;
constexpr float kButtonWidth = 106.f;
constexpr float kButtonHeight = 146.f;
constexpr float kMenuTailWidth = 110.f;
constexpr float kMenuHeight = 90.f;
// Has to outlast the burst: 0.1 s of emission and 0.5 s of particle life end well within 2 s, so
// the node is not removed while sparks still show.
constexpr float kBurstSeconds = 2.f;
constexpr int kBurstParticles = 20;

// Null when there is no master data, no record, or a record whose own ID is not above 0, so
// callers need a single test.
const DataBase::MasterUnitParameter* unitMaster(int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (master == nullptr) return nullptr;
    const DataBase::MasterUnitParameter* record =
        master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false);
    return record != nullptr && record->ID > 0 ? record : nullptr;
}

}  // namespace

// The layer is returned autoreleased, so the caller has to add it to a parent or retain it. A
// failed init deletes it at once.
BattleUnitSelectLayer* BattleUnitSelectLayer::createWithUnitIDArray(const std::vector<ButtonForm>& forms, int, int,
                                                                    int leaderUnitID, bool selectFirst) {
    auto* layer = new BattleUnitSelectLayer();
    if (!layer->initWithUnitIDArray(forms, leaderUnitID, selectFirst)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Balances the retain in initWithUnitIDArray.
BattleUnitSelectLayer::~BattleUnitSelectLayer() { engine::safeRelease(checkMark); }

// Fails on an empty list before any node is made. A single form that cannot be shown does not fail
// the bar: it is left out, and the row can even end up without a button.
bool BattleUnitSelectLayer::initWithUnitIDArray(const std::vector<ButtonForm>& forms, int leaderUnitID,
                                                bool selectFirst) {
    if (forms.empty() || !engine::Layer::init()) return false;
    // Follows the screen's widget scale by half: a screen scale of 1.5 gives 1.25 and one of 0.8
    // gives 0.9.
    uiScale = 1.f + (getWidgetScaleOnScreen() - 1.f) * 0.5f;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI_BTL.plist");
    selectedUnitID = -1;
    unitMenu = Util::MenuExclusiveBattle::create();
    if (unitMenu == nullptr) return false;
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    unitMenu->setLongTapEnabled(gBattleClientInfo.isEnableShout() && player != nullptr &&
                                player->mOptionInfo.showShout != 0);
    const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());

    float x = kButtonStartX;
    const float y = getUnitBtnPosY(false);
    const int formCount = static_cast<int>(forms.size());
    for (const ButtonForm& form : forms) {
        const DataBase::MasterUnitParameter* record = unitMaster(form.unitID);
        // Such a form gets neither a button nor a param, and x is not advanced, so no hole is left
        // in the row.
        if (record == nullptr || record->iconTex.empty()) continue;
        UnitIcon* icon = UnitIcon::createForBattle(form.unitID, form.text.c_str(), form.unitValue, form.cost, true, 0);
        if (icon == nullptr) continue;
        if (form.unitID == leaderUnitID) {
            icon->setLeaderLabel(true, false);
        } else if (me != nullptr && me->deck.isSelectedSubLeader(form.unitID)) {
            icon->setSubLeaderLabel(true, false);
        }
        // A limit of 999 shows its figure, one of 1000 does not. updateButtonWithSummonCost
        // applies the same rule at later repaints.
        if (form.unitID != kCannonUnitID && form.maxSummonCount < kUnlimitedSummons)
            icon->setRemainCount(form.maxSummonCount);
        MenuItemUnitIcon* item =
            MenuItemUnitIcon::createWithUnitIcon(icon, this, menu_selector(BattleUnitSelectLayer::menuSummonUnitButton));
        if (item == nullptr) continue;
        icon->setPosition(engine::Point(kIconX, kIconY));
        x += kHalfButtonStep * uiScale;
        item->setAnchorPoint(engine::Point(0.f, 0.f));
        item->setPosition(engine::Point(x, y));
        item->setContentSize(engine::Size(kButtonWidth, kButtonHeight));
        item->setScale(uiScale);
        x += kHalfButtonStep * uiScale;
        // The z-order falls as the unit ID rises: with 10 forms, unit 2 gets 9 and unit 5 gets 6.
        // The tag carries the ID, 1000005 for unit 5, and the tap handler and the lookups recover
        // the unit from it.
        unitMenu->addChild(item, formCount - form.unitID + 1, form.unitID + kTagSummonTop);
        // The first button with a summon limit above 0 becomes the selection; when none has one,
        // selectedUnitID stays -1.
        if (selectedUnitID < 0 && form.maxSummonCount > 0) selectedUnitID = form.unitID;
        // A repeated unit ID keeps the numbers of its first form.
        if (buttonParams.find(form.unitID) == buttonParams.end()) {
            SummonButtonParam param;
            param.summonCount = form.maxSummonCount;
            param.maxSummonCount = form.maxSummonCount;
            param.shotCount = form.maxShotCount;
            param.maxShotCount = form.maxShotCount;
            param.cost = form.cost;
            param.unitCostClass = record->emptyCost;
            buttonParams[form.unitID] = param;
        }
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // With three buttons at scale 1, x ends at 10 + 3 * 114 = 352 and the menu is 462 wide.
    unitMenu->setContentSize(engine::Size(x + kMenuTailWidth * uiScale, kMenuHeight));
    unitMenu->ignoreAnchorPointForPosition(false);
    unitMenu->setAnchorPoint(engine::Point(0.f, 0.f));
    unitMenu->setPosition(engine::Point(0.f, 0.f));
    unitMenu->setBoundaryRect(engine::Rect(0.f, 0.f, win.width, kMenuHeight));
    addChild(unitMenu, kZOrderUnitMenu);
    // The bar starts below the screen and waits for setMenuInEnabled(true).
    setPositionY(getUnitMenuPosY(false));

    const std::string mark = getUnitCheckMarkFrameName();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!mark.empty() && frames->hasSpriteFrame(mark)) {
        checkMark = engine::Sprite::createWithSpriteFrame(frames->spriteFrameByName(mark));
        if (checkMark != nullptr) {
            // This reference keeps the mark alive while selectedUnitButtonItem moves it between
            // buttons and it has no parent.
            checkMark->retain();
            checkMark->setPosition(engine::Point(25.f, 105.f));
        }
    }
    // Strips that pick a leader open on the current leader instead of the first summonable unit.
    // This has to precede the selection call below, which passes the ID on.
    if (isSelectedButtonSetLeader()) selectedUnitID = leaderUnitID;
    if (selectFirst) selectedUnitButtonItem(selectedUnitID);
    return true;
}

// Collected afresh from the menu's children on each call, so no second list has to be kept in
// step. The order is that of the children, not of the deck.
std::vector<MenuItemUnitIcon*> BattleUnitSelectLayer::summonButtons() const {
    std::vector<MenuItemUnitIcon*> out;
    if (unitMenu == nullptr) return out;
    for (engine::Node* child : unitMenu->getChildren()) {
        const int tag = child->getTag();
        if (tag < kTagSummonTop || tag > kTagSummonBtm) continue;
        if (auto* item = dynamic_cast<MenuItemUnitIcon*>(child)) out.push_back(item);
    }
    return out;
}

// --- selection and taps

void BattleUnitSelectLayer::selectedUnitButtonItem(int unitID) {
    // Detached first, since a node can have one parent at a time, and without cleanup, as the same
    // sprite is attached again below. An ID that has no button in the row lowers all buttons and
    // leaves the mark off.
    if (checkMark != nullptr) checkMark->removeFromParentAndCleanup(false);
    for (MenuItemUnitIcon* item : summonButtons()) {
        const bool selected = item->getTag() - kTagSummonTop == unitID;
        const float targetY = getUnitBtnPosY(selected && isSelectedButtonMoveUp());
        // A button already at its height is left alone. Otherwise a move still under way is
        // stopped, so that two moves do not pull at the same button.
        if (item->getPositionY() != targetY) {
            item->stopAllActions();
            item->runAction(engine::MoveTo::create(kButtonMoveSeconds, engine::Point(item->getPositionX(), targetY)));
        }
        // The leader label follows the selection. The chosen unit loses its sub-leader label, and
        // this method does not give it back when another unit is chosen.
        if (isSelectedButtonSetLeader()) {
            item->setLeaderLabel(selected);
            if (selected) item->setSubLeaderLabel(false);
        }
        if (selected && checkMark != nullptr) item->addChild(checkMark, 10);
    }
    selectedUnitID = unitID;
    BtlClient::DrawNodeManager::sharedManager()->selectedUnitButtonItem(unitID);
}

void BattleUnitSelectLayer::menuSummonUnitButton(engine::Ref* sender) {
    // The order of the tests matters: with buttons disabled a tap leaves no trace, while under the
    // replay lock it is noted in tappedWhileLocked and changes nothing else.
    if (!buttonsEnabled) return;
    if (replayLock) {
        tappedWhileLocked = true;
        return;
    }
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) return;
    const int unitID = item->getTag() - kTagSummonTop;
    auto found = buttonParams.find(unitID);
    // A second tap on the selected unit skips the reselection when its summon limit is above 0.
    // summonCount holds that limit, not what is left: notifySummonUnit counts in summonedCount.
    if (unitID != selectedUnitID || found == buttonParams.end() || found->second.summonCount < 1)
        selectedUnitButtonItem(unitID);
    found = buttonParams.find(selectedUnitID);
    // Both flags tell what the unit can do and take no account of the gauge: a unit with 2 summons
    // and 5 shots sets both. isEnableSummonSelectedUnit answers whether it can be paid.
    tappedShooter = found != buttonParams.end() && found->second.shotCount > 0;
    tappedSummoner = found != buttonParams.end() && found->second.summonCount > 0;
    if (extraReady) {
        if (MenuItemAnmNode* extra = getExtraButton()) extra->setButtonAnm("ICON_junbi_B", "", true);
    }
}

void BattleUnitSelectLayer::menuSummonNeveButton(engine::Ref*) {
    if (!extraExists) return;
    // Tested ahead of extraReady, so a tap under the lock is noted even while the button is still
    // charging.
    if (replayLock) {
        tappedWhileLocked = true;
        return;
    }
    if (!extraReady) return;
    if (selectedUnitID != kExtraUnitID) selectedUnitButtonItem(kExtraUnitID);
    tappedExtra = true;
    if (MenuItemAnmNode* extra = getExtraButton()) extra->setButtonAnm("ICON_tap", "", true);
}

// --- costs and counts

void BattleUnitSelectLayer::updateButtonWithSummonCost(int cost) {
    // Remembered so that notifySummonUnit and backSummonUnit can repaint without being told the
    // gauge.
    currentCost = cost;
    for (MenuItemUnitIcon* item : summonButtons()) {
        const int unitID = item->getTag() - kTagSummonTop;
        auto found = buttonParams.find(unitID);
        if (found == buttonParams.end()) continue;
        SummonButtonParam& param = found->second;
        // Read before the flag changes, to catch the moment a button becomes usable: at cost 600,
        // a gauge going from 500 to 650 plays the burst, and going on to 700 does not.
        // enableSummon starts true, so a button payable at the first call gives no burst.
        const bool before = param.isEnableSummon();
        param.enableSummon = cost >= param.cost;
        const bool now = param.isEnableSummon();
        if (!before && now) playEnableBurst(item);
        if (now) {
            item->setGrayOff();
        } else {
            item->setGrayOn();
            // Dark marks the case that a fuller gauge cannot cure: with a limit of 3 and 3
            // summoned the button goes dark, unless the unit also has shots.
            item->setDark(param.summonedCount >= param.maxSummonCount && param.maxShotCount <= 0);
        }
        if (unitID == kCannonUnitID || param.maxSummonCount >= kUnlimitedSummons) item->noRemainCount();
        else item->setRemainCount(param.maxSummonCount - param.summonedCount);
    }
}

void BattleUnitSelectLayer::playEnableBurst(engine::Node* button) {
    engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::createWithTotalParticles(kBurstParticles);
    if (burst == nullptr) return;
    burst->setDuration(0.1f);
    // 200 a second for 0.1 s, which emits the full 20 particles.
    burst->setEmissionRate(kBurstParticles / 0.1f);
    burst->setLife(0.5f);
    burst->setStartColor(engine::Color4F(1.f, 1.f, 0.f, 1.f));
    burst->setPosition(engine::Point(kIconX, kIconY));
    burst->setScale(2.f);
    // As a child of the button the burst moves with it, and z-order 20 puts it above the check
    // mark at 10.
    button->addChild(burst, 20);
    burst->runAction(engine::Sequence::create(engine::DelayTime::create(kBurstSeconds), engine::RemoveSelf::create(),
                                              nullptr));
}

void BattleUnitSelectLayer::notifySummonUnit(int unitID) {
    auto found = buttonParams.find(unitID);
    if (found == buttonParams.end()) return;
    ++found->second.summonedCount;
    updateButtonWithSummonCost(currentCost);
    if (unitID == kFoxUnitID) {
        if (UnitIcon* icon = getUnitIconPtrWithUnitID(unitID)) icon->resetFoxIcon();
    }
}

// Takes back one notifySummonUnit. The count has no floor here, unlike in recoverUnitSummonCount,
// so call it for a summon that was counted. The fox icon is filled from the deck entry again,
// after notifySummonUnit had reset it.
void BattleUnitSelectLayer::backSummonUnit(int unitID) {
    auto found = buttonParams.find(unitID);
    if (found == buttonParams.end()) return;
    --found->second.summonedCount;
    updateButtonWithSummonCost(currentCost);
    if (unitID != kFoxUnitID) return;
    const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
    UnitIcon* icon = getUnitIconPtrWithUnitID(unitID);
    if (me != nullptr && icon != nullptr)
        icon->updateFoxIcon(me->getUnitInfoInTheDeckBySkillAction(static_cast<DataBase::NeoSkillAction>(
                                DataBase::UserInfo::kFoxSkillAction)),
                            me->foxUnitID);
}

// Stores the count without a repaint; the icon follows at the next updateButtonWithSummonCost. The
// same goes for recoverUnitSummonCount.
void BattleUnitSelectLayer::setUnitSummonCount(int unitID, int n) {
    auto found = buttonParams.find(unitID);
    if (found != buttonParams.end()) found->second.summonedCount = n;
}

void BattleUnitSelectLayer::recoverUnitSummonCount(int unitID) {
    auto found = buttonParams.find(unitID);
    if (found != buttonParams.end()) found->second.summonedCount = std::max(0, found->second.summonedCount - 1);
}

int BattleUnitSelectLayer::getUnitRemainCount(int unitID) const {
    auto found = buttonParams.find(unitID);
    return found == buttonParams.end() ? 0 : found->second.maxSummonCount - found->second.summonedCount;
}

void BattleUnitSelectLayer::getUnitSummonCount(std::map<int, int>& out) const {
    // Entries of `out` for units without a button are left as they were.
    for (const auto& entry : buttonParams) out[entry.first] = entry.second.summonedCount;
}

// summonedCount stays: raising a limit of 3 to 5 after 2 summons leaves 3. summonCount follows the
// limit so that the tap flags agree with it. The button's look changes at the next
// updateButtonWithSummonCost. False when the unit has no param.
bool BattleUnitSelectLayer::overwriteSummonCostAndSummonMaxCountForBadge(int unitID, int cost, int max) {
    auto found = buttonParams.find(unitID);
    if (found == buttonParams.end()) return false;
    found->second.cost = cost;
    found->second.maxSummonCount = max;
    found->second.summonCount = max;
    return true;
}

// Both the flag from the last gauge update and the gauge passed in have to cover the price, so a
// gauge that has dropped since then is refused. A selection without a param gives false.
bool BattleUnitSelectLayer::isEnableSummonSelectedUnit(int cost) const {
    const SummonButtonParam* param = getButtonParam(selectedUnitID);
    return param != nullptr && param->isEnableSummon() && cost >= param->cost;
}

const BattleUnitSelectLayer::SummonButtonParam* BattleUnitSelectLayer::getButtonParam(int unitID) const {
    auto found = buttonParams.find(unitID);
    return found == buttonParams.end() ? nullptr : &found->second;
}

// --- the bar's place

float BattleUnitSelectLayer::getUnitMenuPosY(bool in) const { return in ? 0.f : -160.f * uiScale; }

// Both heights are below 0, so the screen cuts off a button's foot: at scale 1 a resting button
// shows 95 of its 146 units and a raised one 140. Lowering the bar by 160 therefore hides even a
// raised one.
float BattleUnitSelectLayer::getUnitBtnPosY(bool raised) const { return (raised ? -6.f : -51.f) * uiScale; }

void BattleUnitSelectLayer::setMenuInEnabled(bool in) {
    const float y = getUnitMenuPosY(in);
    if (getPositionY() != y) setPositionY(y);
    // The extra button has to be hidden separately: at scale 1 its foot is at 156, so lowering the
    // layer by 160 would still leave it in view from -4 up.
    if (extraExists && extraMenu != nullptr) {
        extraMenu->setVisible(in);
        extraMenu->setTouchEnabled(in);
    }
}

// Comparing floats exactly works because setMenuInEnabled sets the very value compared. A layer
// part of the way up counts as out.
bool BattleUnitSelectLayer::isMenuIn() const { return getPositionY() == getUnitMenuPosY(true); }

bool BattleUnitSelectLayer::getMenuItemPosition(engine::Point& out, int unitID) const {
    const MenuItemUnitIcon* item = getMenuItemUnitIcon(unitID);
    if (item == nullptr || unitMenu == nullptr) return false;
    // The layer's own height, which setMenuInEnabled changes, is not included. The icon offset is
    // scaled like the button: at scale 1.5 it is (79.5, 109.5).
    out = item->getPosition() + unitMenu->getPosition() + engine::Point(kIconX, kIconY) * uiScale;
    return true;
}

int BattleUnitSelectLayer::getUnitBtnCount() const { return static_cast<int>(summonButtons().size()); }

UnitIcon* BattleUnitSelectLayer::getUnitIconPtrWithIdx(int index) const {
    // Counts unit buttons from the front of the children, whereas getSelectedButtonIdx counts from
    // the back.
    const std::vector<MenuItemUnitIcon*> buttons = summonButtons();
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<size_t>(index)]->getUnitIcon();
}

UnitIcon* BattleUnitSelectLayer::getUnitIconPtrWithUnitID(int unitID) const {
    const MenuItemUnitIcon* item = getMenuItemUnitIcon(unitID);
    return item ? item->getUnitIcon() : nullptr;
}

MenuItemUnitIcon* BattleUnitSelectLayer::getMenuItemUnitIcon(int unitID) const {
    if (unitMenu == nullptr) return nullptr;
    return dynamic_cast<MenuItemUnitIcon*>(unitMenu->getChildByTag(unitID + kTagSummonTop));
}

int BattleUnitSelectLayer::getSelectedButtonIdx() const {
    if (unitMenu == nullptr) return -1;
    const auto& children = unitMenu->getChildren();
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        // With 5 children and a match at position 1 the result is 3.
        if (children[static_cast<size_t>(i)]->getTag() == selectedUnitID + kTagSummonTop) return count - 1 - i;
    }
    return -1;
}

float BattleUnitSelectLayer::getMenuWidth() const { return unitMenu ? unitMenu->getContentSize().width : 0.f; }

void BattleUnitSelectLayer::setScrollEnabled(bool on) {
    if (unitMenu) unitMenu->setScrollEnabled(on);
}

// --- icon decorations

void BattleUnitSelectLayer::setUnitConditionIcon(int unitID, int row, int column) {
    if (UnitIcon* icon = getUnitIconPtrWithUnitID(unitID)) icon->setUnitConditionIcon(row, column);
}

void BattleUnitSelectLayer::updateFoxIcon(const DataBase::UnitInfo* info, int value) {
    if (UnitIcon* icon = getUnitIconPtrWithUnitID(kFoxUnitID)) icon->updateFoxIcon(info, value);
}

void BattleUnitSelectLayer::setLeaderLabelForStadium(int unitID) {
    // Leaves the label of other buttons alone; updateLeaderLabelForStadiumReplay is the one that
    // moves it.
    if (MenuItemUnitIcon* item = getMenuItemUnitIcon(unitID)) item->setLeaderLabel(true);
}

void BattleUnitSelectLayer::updateLeaderLabelForStadiumReplay(int unitID) {
    for (MenuItemUnitIcon* item : summonButtons()) item->setLeaderLabel(item->getTag() - kTagSummonTop == unitID);
}

void BattleUnitSelectLayer::dispBadgeOnUnitIcon(int deckIndex) {
    const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (me == nullptr || master == nullptr) return;
    // The deck index picks the badge, and the badge names the unit whose icon shows it, so the
    // marked button need not stand at deckIndex in the row.
    if (deckIndex < 0 || deckIndex >= me->deck.getSetOfDeckCount() || me->deck.getHaveBadgeCount() <= 0) return;
    const DataBase::MasterBadge* badge = master->mMasterBadgeArray.getRecord(me->deck.getBadgeIDByDeckIndex(deckIndex), false);
    if (badge == nullptr) return;
    if (UnitIcon* icon = getUnitIconPtrWithUnitID(badge->bdgUnitID)) icon->setStadiumBadge(true, badge->bdgRank);
}

// --- the extra button

void BattleUnitSelectLayer::addNKHButton() { addExtraButton(kExtraNKH); }

void BattleUnitSelectLayer::addLanternButton() { addExtraButton(kExtraLantern); }

void BattleUnitSelectLayer::addExtraButton(int kind) {
    // Kind and existence are recorded before anything can fail, so the charging state runs on even
    // if no button was made. Users of getExtraButton therefore have to test for null.
    extraKind = kind;
    extraExists = true;
    const bool lantern = kind == kExtraLantern;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(lantern ? "MAP_DRACULA.plist" : "UI_BTL.plist");
    if (extraMenu == nullptr) {
        extraMenu = Util::MenuMyAdvanced::create();
        if (extraMenu == nullptr) return;
        extraMenu->ignoreAnchorPointForPosition(false);
        extraMenu->setAnchorPoint(engine::Point(0.f, 0.f));
        extraMenu->setPosition(engine::Point(0.f, 0.f));
        addChild(extraMenu, kZOrderExtraMenu);
    }
    if (unitMaster(kExtraUnitID) == nullptr) return;
    // The lantern's model names its animations its own way; the button plays the NKH names.
    AEAnm::UseAnmMap names;
    // Step 3 is asked for as ICON_std3, and the lantern plays icon_std03 for it.
    for (int n = 1; n <= 9; ++n) {
        const std::string played = "ICON_std" + std::to_string(n);
        names.add(played, lantern ? "icon_std0" + std::to_string(n) : played);
    }
    names.add("ICON_junbi_A", lantern ? "icon_junbi_A" : "ICON_junbi_A");
    names.add("ICON_junbi_B", lantern ? "icon_junbi_B" : "ICON_junbi_B");
    names.add("ICON_tap", lantern ? "icon_tap" : "ICON_tap");
    AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit(lantern ? "MAP_DRACULA" : "NKH", names);
    if (model == nullptr) return;
    const float scale = lantern ? 0.85f : 1.f;
    model->setScale(scale);
    // One rectangle, that of the last charging step, sizes the button, so its tap area stays the
    // same through all steps. A width of 200 gives the lantern 200 * 0.85 = 170, with the model
    // placed at 85.
    const engine::Rect rect = model->getMaxRect("ICON_std9");
    MenuItemAnmNode* button =
        MenuItemAnmNode::create(model, this, menu_selector(BattleUnitSelectLayer::menuSummonNeveButton));
    if (button == nullptr) return;
    button->setContentSize(engine::Size(rect.size.width * scale, rect.size.height * scale));
    model->setPosition(engine::Point(rect.size.width * scale * 0.5f, 0.f));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    button->setAnchorPoint(engine::Point(0.5f, 0.f));
    button->setPosition(engine::Point(win.width - 127.f * uiScale, 156.f * uiScale));
    button->setScale(uiScale);
    // Hidden until updateNKHSummonButton runs with state 0.
    button->setVisible(false);
    // This tag lies within the unit buttons' range; the separate menu keeps the button out of
    // summonButtons.
    extraMenu->addChild(button, 9 - kExtraUnitID, kTagExtraButton);
}

MenuItemAnmNode* BattleUnitSelectLayer::getExtraButton() const {
    return extraMenu ? dynamic_cast<MenuItemAnmNode*>(extraMenu->getChildByTag(kTagExtraButton)) : nullptr;
}

void BattleUnitSelectLayer::updateNKHSummonButton(int state) {
    if (!extraExists) return;
    MenuItemAnmNode* button = getExtraButton();
    if (state == 0) {
        // Counter 0 shows step 1 and counter 4 shows step 5; from 8 on the picture stays at step 9
        // while the counter runs on.
        const int step = std::min(9, std::max(1, extraAnmCounter + 1));
        ++extraAnmCounter;
        if (button != nullptr) {
            button->setButtonAnm("ICON_std" + std::to_string(step), "", false);
            button->setVisible(true);
        }
    } else if (state == 1) {
        // From now on menuSummonNeveButton accepts taps. If the extra is already the selection,
        // the opening animation leads to the tapped look, otherwise to the waiting one.
        extraReady = true;
        if (button != nullptr)
            button->setButtonAnm("ICON_junbi_A", selectedUnitID == kExtraUnitID ? "ICON_tap" : "ICON_junbi_B", true);
    }
}

void BattleUnitSelectLayer::resetNKHSummonButton() {
    // 1 and not 0, because step 1 is shown right here and the next charging update has to show
    // step 2. extraReady is left as it is; setExtraReady changes it.
    extraAnmCounter = 1;
    if (MenuItemAnmNode* button = getExtraButton()) button->setButtonAnm("ICON_std1", "", false);
}
