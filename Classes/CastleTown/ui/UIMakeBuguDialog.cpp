/*
 * Fills the dialogs that ask before an item is made for a unit and report when it is done:
 * equipment, battle kibidango and speed kibidango. open() or openComplete() leads to
 * openWithRecord(), which stores unit and item and hands the texts to the base; openSub() then
 * fills the layout. mbComplete, set before opening, selects texts, panel and content throughout.
 * The before and after figures come from running the same calculation on two ID lists that differ
 * by the item, except for finished equipment, where both lists are the same.
 */
#include "CastleTown/ui/UIMakeBuguDialog.h"

#include "Animation/CreateInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitDiagram.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/LoadingBar.h"

namespace CslTown {

const engine::Color3B UIMakeBuguDialog::kShortColour(255, 115, 163);
const engine::Color3B UIMakeBuguDialog::kRaiseColour(255, 127, 0);

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
std::string textOf(const char* id) { return UIUtil::textOf(id); }
std::string textOf(const std::string& id) { return UIUtil::textOf(id.c_str()); }

const DataBase::MasterUnitBugu& buguRecord(int id) {
    // The result is a reference to the table's own record, not a copy. It is dereferenced
    // untested, so the ID has to exist in the table.
    return *master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, true);
}
const DataBase::MasterBuguKibidango& kibiRecord(int id) {
    return *master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(id, true);
}

int unitLevel(int unitID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
    // Without a player, or for a unit the player does not have, level 1 stands in so that the
    // figures can still be worked out.
    return unit ? unit->mLv : 1;
}

// The list without its first occurrence of the ID.
std::vector<int> withoutFirst(std::vector<int> list, int id) {
    // Only one occurrence goes, because the list may hold the same ID twice: {7, 9, 7} without 7
    // is {9, 7}, the state before the last 7 was made. An ID that is not in the list leaves it
    // unchanged. The loop has to end after erase(), which invalidates the iterator.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == id) {
            list.erase(it);
            break;
        }
    return list;
}

std::vector<int> withAppended(std::vector<int> list, int id) {
    // Works on the by-value copy, so the caller can pass its own list as "before" and this result
    // as "after" in one call.
    list.push_back(id);
    return list;
}

void setShown(engine::ui::Widget* parent, std::initializer_list<const char*> names, bool on) {
    // Enabled and visible are switched together, so a hidden part is disabled too.
    for (const char* name : names) GUIBase::setEnabledAndVisibility(parent, name, on, on);
}

// A button of the screen: the layout reader names buttons after their screen.
engine::ui::Widget* buttonOf(const GUIBase* screen, const char* name) {
    engine::ui::Widget* root = screen->getRootWidget();
    // The name with the screen's prefix is tried first; the bare name serves for widgets that
    // carry no prefix.
    if (engine::ui::Widget* button = GUIBase::getChildByNameRec(root, screen->getScreenName() + "." + name))
        return button;
    return GUIBase::getChildByNameRec(root, name);
}

// The text of a button's child label "text", black.
void setButtonLabel(const GUIBase* screen, const char* button, const char* textID) {
    if (engine::ui::Widget* widget = buttonOf(screen, button))
        GUIBase::setLabelText(widget, "text", textOf(textID), true, kBlack, 0.f);
}

// A cost into the amount widget, in the shortage colour when the player holds less.
void setCost(GUIBase* screen, engine::ui::Widget* widget, int type, int amount, int owned) {
    if (!widget) return;
    // No second cost: nothing to write.
    if (type == 0 && amount == 0) {
        GUIBase::setEnabledAndVisibility(widget, false, false);
        return;
    }
    widget->setVisible(true);
    // Holding exactly the price is enough: 80 held for a price of 80 stays white, 79 turns to the
    // shortage colour.
    UIUtil::setupLabelASAndIcon(screen, widget, type, amount,
                                owned < amount ? UIMakeBuguDialog::kShortColour : kWhite);
}

// The kibidango costs under the purchase button: one or two, the speed or
// power art by the kind; the equipment art hidden when asked.
void setupDangoCosts(GUIBase* screen, engine::ui::Widget* purchase, const DataBase::MasterBuguKibidango& kibi,
                     bool hideEquipmentArt) {
    if (!purchase) return;
    // A first type of 0 clears the second type as well, so such a record uses the single-cost
    // fields. The choice between one and two costs hangs on the second type, not on its amount:
    // types 40 and 11 fill "NC_dango_up" and "NC_dango_down", types 40 and 0 fill "NC_dango"
    // alone.
    const bool free = kibi.unitType == 0;
    const int type1 = free ? 0 : kibi.unitType, type2 = free ? 0 : kibi.unitType2;
    const bool two = type2 != 0;
    // The fields named keen hold the amount of whatever type goes with them, so the type has to be
    // passed along for the icon and for the amount held.
    setCost(screen, GUIBase::getChildByNameRec(purchase, two ? "NC_dango_up" : "NC_dango"), type1, kibi.bguKeen,
            UIMakeBuguDialog::ownedAmount(type1, true));
    if (two)
        setCost(screen, GUIBase::getChildByNameRec(purchase, "NC_dango_down"), type2, kibi.bguKeen2,
                UIMakeBuguDialog::ownedAmount(type2, true));
    setShown(purchase, {"dragon_up", "dango_down"}, two);
    setShown(purchase, {"dango"}, !two);
    if (hideEquipmentArt) setShown(purchase, {"money_up", "food_down", "dragon_down", "rare"}, false);
    // The speed and power art exists per cost block, so it is switched inside the block that was
    // just shown; exactly one of the two is on.
    if (engine::ui::Widget* shown = GUIBase::getChildByNameRec(purchase, two ? "dango_down" : "dango")) {
        setShown(shown, {"typo_speed"}, kibi.isSpdUp());
        setShown(shown, {"typo_power"}, !kibi.isSpdUp());
    }
}

}  // namespace

// --- what the crafting dialogs share -------------------------------------------------------------

template <class Self>
UICraftDialog<Self>::UICraftDialog(Self* self, const char* screenName, const char* layoutFile,
                                   const engine::Point& point, int zOrder, int touchPriority)
    : UIDialogBase(screenName, layoutFile, point, zOrder, touchPriority), LiveDialog<Self>(self) {}

template <class Self>
bool UICraftDialog<Self>::init() {
    // The clock image stays a picture: the time is written beside it.
    setTimerIconSwapEnabled(false);
    return UIDialogBase::init();
}

template <class Self>
UIDialogBase::EDialogButton UICraftDialog<Self>::btnNameToType(const std::string& name) {
    const std::string screen = getScreenName() + ".";
    // Paying and acknowledging a finished item both report OK. The caller tells them apart by
    // whether it used open() or openComplete().
    if (name == screen + "dialog_ok" || name == screen + "purchase") return DLG_BTN_OK;
    // The equip button counts only for dialogs that say they have one; elsewhere the name falls
    // through to the base.
    if (hasEquipButton() && name == screen + "dialog_equip") return DLG_BTN_EQUIP;
    return UIDialogBase::btnNameToType(name);
}

template <class Self>
void UICraftDialog<Self>::playOKSE() {
    Sound::SoundManager::playSE4UI_Decide();
}

template <class Self>
bool UICraftDialog<Self>::openComplete(int unitID, int itemID, engine::Node* parent, engine::Ref* target,
                                       SEL_DialogButton callback) {
    // Has to be set before open(), which picks the texts by it, and before openSub(), which picks
    // the panel by it. It is not cleared here, so a later open() on the same object also shows the
    // finished state.
    mbComplete = true;
    return open(unitID, itemID, parent, target, callback);
}

template <class Self>
bool UICraftDialog<Self>::openWithRecord(int unitID, int itemID, const char* recordKey, const char* dialogKey,
                                         engine::Node* parent, engine::Ref* target, SEL_DialogButton callback) {
    // Unit and item are stored before the base opens the dialog, because openSub() gets only texts
    // and reads both IDs from the members.
    mUnitID = unitID;
    mItemID = itemID;
    // The record supplies title and message only. The dialog's own ID is passed separately, so the
    // finished state can show other texts under the same ID. The record is dereferenced on the
    // next line, so the key has to exist.
    const DataBase::MasterDialog* record = master()->mMasterDialogArray.getRecord(recordKey, true);
    return UIDialogBase::open(dialogKey, textOf(record->ttlTID), textOf(record->dlgTID), parent, target, callback);
}

// The template's members are defined in this source file, so other files can link against them
// only through these instantiations. A new dialog that derives directly from UICraftDialog needs
// its own line here.
template class UICraftDialog<UIMakeBuguDialog>;
template class UICraftDialog<UIMakeBuguKibiSpdDialog>;

// --- UIMakeBuguDialog ----------------------------------------------------------------------------

UIMakeBuguDialog* UIMakeBuguDialog::create(const engine::Point& point, int zOrder, int touchPriority) {
    return initialised(new UIMakeBuguDialog(point, zOrder, touchPriority));
}

int UIMakeBuguDialog::barPercent(float value, float max) {
    // Guards the division: a maximum below 1 gives an empty bar. Otherwise the fraction is cut
    // off, so 37 of 120 is 30, and a value above the maximum gives more than 100, as 150 of 120
    // gives 125.
    if (max < 1.f) return 0;
    return static_cast<int>(value / max * 100.f);
}

int UIMakeBuguDialog::ownedAmount(int itemType, bool kibidango) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    // The flag says which kind of item is being paid for. Types 1, 2 and 20 count only for
    // equipment, 40 only for kibidango and 11 for both. Any other combination counts as nothing
    // held, so a price above 0 shows in the shortage colour.
    switch (itemType) {
    case 1: return kibidango ? 0 : player->getKeenCount();
    case 2: return kibidango ? 0 : player->getFoodCount();
    case 11: return player->getDragonMedal();
    case 20: return kibidango ? 0 : player->getItemCount(20);
    case 40: return kibidango ? player->getItemCount(40) : 0;
    default: return 0;
    }
}

bool UIMakeBuguDialog::open(int unitID, int itemID, engine::Node* parent, engine::Ref* target,
                            SEL_DialogButton callback) {
    return openWithRecord(unitID, itemID, mbComplete ? kCompleteKey : kMakeKey, kMakeKey, parent, target, callback);
}

void UIMakeBuguDialog::setupHead(const std::string& title, const std::string& message) {
    setTitleStr(title);
    if (engine::ui::Widget* label = getChildByNameRec(getRootWidget(), "dialog_text"))
        createRedVortexText(label, message.c_str(), 1, true, false, kBlack, 0.f);
}

void UIMakeBuguDialog::setupBuguParam(engine::ui::Widget* row, int now, int after, int barNow, int barAfter,
                                      int barMax) {
    if (!row) return;
    // The number after the making is coloured only while the item is still to be made and only for
    // a real gain; an equal or lower value stays white.
    addLabelASForNumberWithWidget(row, "NR_now_number", now, 1, 0, kWhite);
    addLabelASForNumberWithWidget(row, "NR_up_number", after, 1, 0,
                                  !mbComplete && now < after ? kRaiseColour : kWhite);
    const struct {
        const char* name;
        int value;
    } bars[] = {{"gauge_color", barNow}, {"gauge_up", barAfter}};
    for (const auto& b : bars) {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(getChildByNameRec(row, b.name));
        if (!bar) continue;
        // Both bars share one maximum so that they can be compared: 30 and 45 of 150 fill 20 and
        // 30 percent.
        bar->setPercent(barPercent(static_cast<float>(b.value), static_cast<float>(barMax)));
        bar->setVisible(true);
    }
}

void UIMakeBuguDialog::setupBattleRows(engine::ui::Widget* panel, const std::vector<int>& buguBefore,
                                       const std::vector<int>& buguAfter, const std::vector<int>& kibiBefore,
                                       const std::vector<int>& kibiAfter) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || !panel) return;
    const int level = unitLevel(mUnitID);
    // Index 0 is attack, 1 defense and 2 hp in each array; the order has to match the row names
    // below. The printed numbers come from the battle parameters, while the bars come from the
    // additional parameters and their maximum, so number and bar of a row are not in proportion to
    // each other.
    float now[3] = {}, after[3] = {}, barNow[3] = {}, barAfter[3] = {}, barMax[3] = {};
    player->getBattleParamWithBuguListEx(mUnitID, buguBefore, kibiBefore, &now[0], &now[1], &now[2], true);
    player->getBattleParamWithBuguListEx(mUnitID, buguAfter, kibiAfter, &after[0], &after[1], &after[2], true);
    getAdditionalBattleParamMax(mUnitID, &barMax[0], &barMax[1], &barMax[2], true);
    getAdditionalBattleParamWithCoefficientEx(mUnitID, level, buguBefore, kibiBefore, &barNow[0], &barNow[1],
                                              &barNow[2]);
    getAdditionalBattleParamWithCoefficientEx(mUnitID, level, buguAfter, kibiAfter, &barAfter[0], &barAfter[1],
                                              &barAfter[2]);
    const char* rows[] = {"attack", "defense", "hp"};
    // The values are floats until here and are cut, not rounded: 12.9 shows as 12. A row missing
    // from the panel is skipped by setupBuguParam().
    for (int i = 0; i < 3; ++i)
        setupBuguParam(getChildByNameRec(panel, rows[i]), static_cast<int>(now[i]), static_cast<int>(after[i]),
                       static_cast<int>(barNow[i]), static_cast<int>(barAfter[i]), static_cast<int>(barMax[i]));
    setLabelText(panel, "latent_text", textOf("UI_POTENTIAL_CAPACITY"), true, kBlack, 0.f);
}

void UIMakeBuguDialog::setupModel(const std::vector<std::pair<std::string, int>>& parts) {
    UIUtil::addUnitModel(getChildByNameRec(getRootWidget(), "unit"), mUnitID, parts);
}

bool UIMakeBuguDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    engine::ui::Widget* root = getRootWidget();
    // The layout holds both states: "arms" is the panel for making, "equip" the one for the
    // finished item. The unused one is hidden here and the other is filled below.
    setEnabledAndVisibility(mbComplete ? "arms" : "equip", false, true, true);
    const DataBase::MasterUnitBugu& bugu = buguRecord(mItemID);
    setupHead(title, message);
    if (!bugu.bguNameKey.empty()) setLabelText(root, "arms_text", textOf(bugu.bguNameKey), true, kWhite, 0.f);
    engine::ui::Widget* panel = getChildByNameRec(root, mbComplete ? "equip" : "arms");
    // Without the panel the dialog still opens, with title, message and item name only.
    if (!panel) return true;
    if (!mbComplete) {
        // As with the kibidango costs, a first type of 0 means no types at all, and nothing is
        // looked up as held.
        const bool free = bugu.unitType == 0;
        const int type1 = free ? 0 : bugu.unitType, type2 = free ? 0 : bugu.unitType2;
        const int owned1 = free ? 0 : ownedAmount(type1, false), owned2 = free ? 0 : ownedAmount(type2, false);
        const bool rare = type1 == DataBase::MasterUnitBugu::kRareUnitType ||
                          type2 == DataBase::MasterUnitBugu::kRareUnitType;
        engine::ui::Widget* purchase = buttonOf(this, "purchase");
        if (purchase) {
            // The usual case has two costs in two fields. A rare cost, in either place, switches
            // to the single field "NC_rare", which takes the first type and amount; the second is
            // not written.
            if (!rare) {
                setCost(this, getChildByNameRec(purchase, "NC_money"), type1, bugu.bguKeen, owned1);
                setCost(this, getChildByNameRec(purchase, "NC_food"), type2, bugu.bguKeen2, owned2);
                setShown(purchase, {"NC_rare"}, false);
            } else {
                setCost(this, getChildByNameRec(purchase, "NC_rare"), type1, bugu.bguKeen, owned1);
            }
            // The bonus icon marks equipment that brings an extra with it. It becomes a child of
            // the button but takes its position from the balloon; without the balloon it keeps its
            // default position.
            if (bugu.addBuguSetFlg != 0) {
                engine::ui::Widget* balloon = getChildByNameRec(root, "unit_bln");
                if (GUIShopBunusIcon* bonus = GUIShopBunusIcon::create()) {
                    if (balloon) bonus->setPosition(balloon->getPosition());
                    purchase->addChild(bonus);
                }
            }
        }
        UIUtil::setupTimeLabel(this, panel, "dialog_clock", bugu.bguMinutes, nullptr);
        if (rare && purchase) {
            setShown(purchase, {"rare"}, true);
            setShown(purchase, {"money_up", "food_down", "dragon_down"}, false);
        } else if (type2 == 11) {
            setShown(root, {"food_down"}, false);
        }
    }
    std::vector<int> buguBefore, kibi;
    getBuguIDList(mUnitID, 0, buguBefore);
    getBuguKibiIDList(kibi);
    // Before the making, {12, 30} and item 45 compare with {12, 30, 45}. Once it is made both
    // sides get the current list, so the two numbers are equal. The kibidango list is the same on
    // both sides in either state, which leaves the equipment as the only difference.
    setupBattleRows(panel, buguBefore, mbComplete ? buguBefore : withAppended(buguBefore, mItemID), kibi, kibi);
    if (mbComplete) {
        setButtonLabel(this, "dialog_equip", "BTN_CLOSET");
        setButtonLabel(this, "dialog_ok", "BTN_OK");
        if (bugu.addBuguSetFlg != 0) {
            setEnabledAndVisibility(panel, "present_text", true, true);
            setLabelText(panel, "present_text", textOf("DLT_MSG_cnfm_buguomake"), true, kBlack, 0.f);
            // The finished extra can change the badges on the field, so a recount is requested,
            // but only while the town's controller exists.
            if (MainController* town = MainController::mpInstance) town->requestFieldBadgeCount(true);
        }
        // The model wears the new item and, if the record names one, its accessory. The accessory
        // is a record of its own with its own part and index; 0 or less means there is none.
        std::vector<std::pair<std::string, int>> parts = {{bugu.bguPPos1, bugu.bguPIdx1}};
        if (bugu.accessory > 0) {
            const DataBase::MasterUnitBugu& accessory = buguRecord(bugu.accessory);
            parts.emplace_back(accessory.bguPPos1, accessory.bguPIdx1);
        }
        setupModel(parts);
    }
    return true;
}

// --- UIMakeBuguKibidangoDialog -------------------------------------------------------------------

UIMakeBuguKibidangoDialog* UIMakeBuguKibidangoDialog::create(const engine::Point& point, int zOrder,
                                                             int touchPriority) {
    return initialised(new UIMakeBuguKibidangoDialog(point, zOrder, touchPriority));
}

bool UIMakeBuguKibidangoDialog::open(int unitID, int itemID, engine::Node* parent, engine::Ref* target,
                                     SEL_DialogButton callback) {
    return openWithRecord(unitID, itemID, mbComplete ? kCompleteRecord : kMakeRecord, kMakeKey, parent, target,
                          callback);
}

bool UIMakeBuguKibidangoDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    engine::ui::Widget* root = getRootWidget();
    setEnabledAndVisibility(mbComplete ? "arms" : "equip", false, true, true);
    const DataBase::MasterBuguKibidango& kibi = kibiRecord(mItemID);
    setupHead(title, message);
    if (!kibi.bguNameKey.empty()) setLabelText(root, "arms_text", textOf(kibi.bguNameKey), true, kWhite, 0.f);
    engine::ui::Widget* panel = getChildByNameRec(root, mbComplete ? "equip" : "arms");
    if (!panel) return true;
    if (!mbComplete) {
        // The kibidango share this layout with the equipment, so the equipment's cost art has to
        // be hidden here.
        setupDangoCosts(this, buttonOf(this, "purchase"), kibi, true);
        UIUtil::setupTimeLabel(this, panel, "dialog_clock", kibi.bguMinutes, nullptr);
    }
    std::vector<int> bugu, kibiList;
    getBuguIDList(mUnitID, 0, bugu);
    getBuguKibiIDList(kibiList);
    // Unlike finished equipment, a finished kibidango still shows its gain: the list already holds
    // it, so "before" is the list without it. With {3, 5} and item 5 the finished dialog compares
    // {3} with {3, 5}; before the making, {3} is compared with {3, 5} by appending.
    if (mbComplete) setupBattleRows(panel, bugu, bugu, withoutFirst(kibiList, mItemID), kibiList);
    else setupBattleRows(panel, bugu, bugu, kibiList, withAppended(kibiList, mItemID));
    if (mbComplete) {
        // A kibidango is not put on, so only OK remains, moved to the middle at x 0 with its
        // height unchanged.
        if (engine::ui::Widget* equip = buttonOf(this, "dialog_equip")) equip->removeFromParent();
        if (engine::ui::Widget* ok = buttonOf(this, "dialog_ok"))
            ok->setPosition(engine::Point(0.f, ok->getPosition().y));
        setButtonLabel(this, "dialog_ok", "BTN_OK");
        // No parts are passed, as a kibidango adds nothing to the model by itself.
        setupModel({});
    }
    return true;
}

// --- UIMakeBuguKibiSpdDialog ---------------------------------------------------------------------

UIMakeBuguKibiSpdDialog* UIMakeBuguKibiSpdDialog::create(const engine::Point& point, int zOrder, int touchPriority) {
    return initialised(new UIMakeBuguKibiSpdDialog(point, zOrder, touchPriority));
}

bool UIMakeBuguKibiSpdDialog::open(int unitID, int itemID, engine::Node* parent, engine::Ref* target,
                                   SEL_DialogButton callback) {
    return openWithRecord(unitID, itemID,
                          mbComplete ? UIMakeBuguKibidangoDialog::kCompleteRecord : UIMakeBuguKibidangoDialog::kMakeRecord,
                          UIMakeBuguKibidangoDialog::kMakeRecord, parent, target, callback);
}

std::vector<int> UIMakeBuguKibiSpdDialog::unitKibidango(int unitID) {
    std::vector<int> out;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return out;
    // Goes through all of the player's kibidango and keeps this unit's, passing over null entries.
    // Duplicates stay in the list, each one counting towards the speed.
    for (const BuguKibidangoInfo* kibi : player->mBuguKibidangos)
        if (kibi && kibi->mUnitID == unitID) out.push_back(kibi->mBuguID);
    return out;
}

bool UIMakeBuguKibiSpdDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    engine::ui::Widget* root = getRootWidget();
    setEnabledAndVisibility("speed", !mbComplete, true, true);
    setEnabledAndVisibility("finish", mbComplete, true, true);
    const DataBase::MasterBuguKibidango* kibi =
        master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(mItemID, false);
    setTitleStr(title);
    if (engine::ui::Widget* label = getChildByNameRec(root, "dialog_text"))
        createRedVortexText(label, message.c_str(), 1, true, false, kBlack, 0.f);
    engine::ui::Widget* panel = getChildByNameRec(root, mbComplete ? "finish" : "speed");
    const std::vector<int> own = unitKibidango(mUnitID);
    if (kibi && panel) {
        // One dialog serves two effects. Either move value makes it a movement kibidango;
        // everything else is treated as attack speed. The choice settles the calculation and all
        // the texts below, so the two must stay in step.
        const bool move = kibi->bguMoveN > 0 || kibi->bguMoveA != 0;
        auto value = [&](const std::vector<int>& list) {
            return move ? getUnitMoveSpeedPerMinWithBuguKibidango(mUnitID, list)
                        : getUnitAtkCountPerMinWithBuguKibidango(mUnitID, list);
        };
        // The unit's list already holds a finished item and lacks one still to be made, so the
        // item is taken out on one side or added on the other. Either way the lists differ by just
        // this item.
        const std::vector<int> before = mbComplete ? withoutFirst(own, mItemID) : own;
        const std::vector<int> after = mbComplete ? own : withAppended(own, mItemID);
        const int gain = gainOf(value(before), value(after));
        const char* summaryID = mbComplete ? (move ? "KIBI_MOVEUP_COMP_FMT" : "KIBI_ATKHITUP_COMP_FMT")
                                           : (move ? "KIBI_MOVEUP_FMT" : "KIBI_ATKHITUP_FMT");
        std::string summary;
        const Util::TextManager* texts = Util::TextManager::getInstance();
        // If the format text does not exist the summary stays empty, and the empty string is still
        // written, so the layout's sample text does not remain.
        if (texts && texts->isExist(summaryID)) summary = UIUtil::formatText(textOf(summaryID), {gain});
        // The finished panel has a single number, the new speed; the panel for making sets the
        // present speed beside the coming one.
        if (mbComplete) {
            setLabelTextByNameHierarchy(panel, "icon_mark.text", textOf("KIBI_STATUS").c_str(), true, false);
            addLabelASForNumberWithWidget(panel, "NR_finish", value(after), 1, 0, kWhite);
        } else {
            addLabelASForNumberWithWidget(panel, "NR_before", value(before), 1, 0, kWhite);
            addLabelASForNumberWithWidget(panel, "NR_after", value(after), 1, 0, UIMakeBuguDialog::kRaiseColour);
        }
        setLabelText(root, "arms_text", summary, true, kWhite, 0.f);
        setLabelText(panel, "text_speed", textOf(move ? "KIBI_MOVEUP_DETAIL" : "KIBI_ATKHITUP_DETAIL"), true, kBlack,
                     0.f);
        setLabelText(panel, "text_count", textOf(move ? "KIBI_MOVEUP_UNIT" : "KIBI_ATKHITUP_UNIT"), true, kBlack,
                     0.f);
    }
    if (!mbComplete && panel) {
        const DataBase::MasterBuguKibidango& rec = kibiRecord(mItemID);
        // The equipment art is left as it is here, unlike in the battle kibidango dialog.
        setupDangoCosts(this, buttonOf(this, "purchase"), rec, false);
        UIUtil::setupTimeLabel(this, panel, "dialog_clock", rec.bguMinutes, nullptr);
    }
    if (mbComplete) {
        setButtonLabel(this, "dialog_ok", "BTN_OK");
        engine::ui::Widget* holder = getChildByNameRec(root, "unit");
        AEAnm::CreateInfo info;
        // The info has to be filled from the unit before the model is created from it.
        ObjLocator::initMyUnitCreateInfo(info, mUnitID);
        if (holder) {
            if (GUIAEAnm* model = GUIAEAnm::create(info, "std", 0, false)) {
                if (const DataBase::MasterUnitParameter* param =
                        master()->mMasterUnitParameterArray.getMasterUnitParameterWithID(mUnitID, false))
                    model->setScale(static_cast<float>(param->menuScale) / 100.f);
                holder->addChild(model);
                // Only done once a model exists, so if creating it fails the holder keeps the look
                // it has in the layout.
                holder->setOpacity(0);
            }
        }
    }
    return true;
}

}  // namespace CslTown
