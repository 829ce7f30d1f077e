/*
 * Builds the window that asks the player to confirm a building's level-up and shows what the next
 * level brings, its cost and its time. The controller's create picks a class by dialog id and
 * calls openUI, which hides the panels and both cost buttons before opening. The building's
 * openSub then reads the level from the player data and turns back on what it needs: one panel,
 * the picture, one cost button and the time. The base class supplies these steps and keeps the
 * kind and maximum of the resource to be paid.
 */
#include "CastleTown/ui/UILvUpConfirmDialog.h"

#include <cstdio>
#include <cstring>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace {

// For a cost the player cannot cover.
const engine::Color3B kShortageColour(255, 115, 163);
const engine::Color3B kWhite(255, 255, 255);
// For values of the next level, shown beside the current ones in kWhite.
const engine::Color3B kUpColour(255, 204, 0);
const engine::Color3B kBlack(0, 0, 0);

// One entry for each building class below. A panel for a further building has to be listed here
// too, or openUI would leave it as the layout has it, in the other buildings' dialogs as well.
const char* const kPanels[] = {"labo", "trn", "strg", "vault", "farm"};
// Full names with the screen prefix, because the same strings identify a pressed button and find
// its widget.
const char* const kKeenButton = "dialog_lvup.dialog_money";
const char* const kFoodButton = "dialog_lvup.dialog_food";

// An absent text becomes an empty string, so a sentence joined from several parts just lacks that
// part.
std::string textOf(const char* id) {
    if (!id || !*id) return std::string();
    const char* text = Util::TextManager::getInstance()->getText(id);
    return text ? text : "";
}

const DataBase::MasterData* masters() { return DataBase::MasterData::existingMasterData(); }

}  // namespace

UILvUpConfirmDialogBase::UILvUpConfirmDialogBase()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrder, kTouchPriority) {}

bool UILvUpConfirmDialogBase::init() {
    setTimerIconSwapEnabled(false);
    return UIDialogBase::init();
}

UIDialogBase::EDialogButton UILvUpConfirmDialogBase::btnNameToType(const std::string& name) {
    if (name == kKeenButton) return DLG_BTN_MONEY;
    if (name == kFoodButton) return DLG_BTN_FOOD;
    return DLG_BTN_NONE;
}

void UILvUpConfirmDialogBase::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

bool UILvUpConfirmDialogBase::openUI(const char* dialogId, engine::Node* parent) {
    // Clears the layout before the open, since openSub shows the chosen panel, picture and button
    // again. Hiding them afterwards would blank the finished dialog.
    if (engine::ui::Widget* frame = getChildByNameRec(mpRootWidget, "dialog_frame"))
        for (const char* name : kPanels)
            if (engine::ui::Widget* panel = getChildByNameRec(frame, name)) panel->setVisible(false);
    if (engine::ui::Widget* unit = getChildByNameRec(mpRootWidget, "unit")) unit->setVisible(false);
    for (const char* name : {kKeenButton, kFoodButton})
        if (engine::ui::Widget* button = getChildByNameRec(mpRootWidget, name)) {
            // All three switches go off here, and setCostButton turns the same three on for the
            // button in use. The other one stays hidden and takes no touch.
            button->setEnabled(false);
            button->setVisible(false);
            button->setTouchEnabled(false);
        }
    for (const char* icon : {"icon_food", "icon_money"})
        if (engine::ui::Widget* widget = getChildByNameRec(mpRootWidget, icon)) widget->setVisible(false);
    return open(dialogId ? dialogId : "", parent, nullptr, nullptr);
}

bool UILvUpConfirmDialogBase::openSub(const std::string& id, const std::string& title, const std::string& message) {
    const DataBase::MasterData* master = masters();
    const DataBase::MasterDialog* record = master ? master->mMasterDialogArray.getRecord(id.c_str(), true) : nullptr;
    // An empty title or message leaves its label as it was. A title whose record names no icon is
    // still written, with an empty icon name.
    if (!title.empty())
        if (engine::ui::Widget* label = getChildByNameRec(mpRootWidget, "dialog_title_name")) {
            const char* icon = record && !record->titleIcon.empty() ? getIconTextureName(record->titleIcon.c_str()) : "";
            createIconPlusText(label, icon, title.c_str(), 1, false, kBlack, 0.f);
        }
    if (!message.empty())
        if (engine::ui::Widget* label = getChildByNameRec(mpRootWidget, "dialog_text"))
            createRedVortexText(label, message.c_str(), 1, false, false, kBlack, 0.f);
    return true;
}

bool UILvUpConfirmDialogBase::openWithLevel(const std::string& id, const std::string& title,
                                            const std::string& message, int nextLevel, const char* suffixID,
                                            bool suffixFirst) {
    // The number is joined to the message even when that is empty, so the text label is written in
    // any case. With message "To ", next level 5 and suffix "Lv", suffixFirst gives "To Lv5" and
    // otherwise the result is "To 5Lv".
    const std::string number = std::to_string(nextLevel);
    const std::string suffix = textOf(suffixID);
    // The class name in front of openSub is needed. A plain call would go to the building's
    // override, which calls openWithLevel again, and the two would recurse without end.
    return UILvUpConfirmDialogBase::openSub(id, title,
                                            suffixFirst ? message + suffix + number : message + number + suffix);
}

// Undoes for one panel what openUI hid. Null means the frame or the panel is not in the layout,
// and the buildings then give up with false; a panel without a "text" label still counts as shown.
engine::ui::Widget* UILvUpConfirmDialogBase::showPanel(const char* panelName, const std::string& text) {
    engine::ui::Widget* frame = getChildByNameRec(mpRootWidget, "dialog_frame");
    engine::ui::Widget* panel = frame ? getChildByNameRec(frame, panelName) : nullptr;
    if (!panel) return nullptr;
    panel->setVisible(true);
    if (auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameRec(panel, "text"))) {
        label->setText(text);
        label->setColor(kBlack);
    }
    return panel;
}

// False only when the mark itself is absent; a mark without a label gives true and no text.
bool UILvUpConfirmDialogBase::setMarkText(engine::ui::Widget* panel, const char* markName, const char* textID) {
    engine::ui::Widget* mark = getChildByNameRec(panel, markName);
    if (!mark) return false;
    if (auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameRec(mark, "text"))) {
        label->setText(textOf(textID));
        label->setColor(kBlack);
    }
    return true;
}

// The n selects a pair of places: 1 stands for "NL_now_number1" and "NL_up_number1". Each place is
// looked up on its own, so a panel with just one of them still gets that value.
void UILvUpConfirmDialogBase::setNumbers(engine::ui::Widget* panel, int n, int now, int up) {
    char name[32];
    std::snprintf(name, sizeof name, "NL_now_number%d", n);
    if (engine::ui::Widget* place = getChildByNameRec(panel, name))
        addLabelASWithWidget(place, "number", std::to_string(now).c_str(), 1, 0, kWhite);
    std::snprintf(name, sizeof name, "NL_up_number%d", n);
    if (engine::ui::Widget* place = getChildByNameRec(panel, name))
        addLabelASWithWidget(place, "number", std::to_string(up).c_str(), 1, 0, kUpColour);
}

void UILvUpConfirmDialogBase::setChar(const char* model, const char* anim, float scale) {
    engine::ui::Widget* unit = getChildByNameRec(mpRootWidget, "unit");
    // The menus' building models are interface models: drawn as the building
    // menu draws them, not through the town's object table.
    GUIAEAnm* picture = unit ? GUIAEAnm::createWithoutInfo(model, anim, 0) : nullptr;
    // The picture is null whenever the unit widget is, so this one test covers both pointers
    // below. The unit stays hidden, as openUI left it, unless there is a picture to put in it.
    if (!picture) return;
    picture->setScale(scale);
    unit->setVisible(true);
    unit->addChild(picture);
    // Moves the picture down by 30 from the position it was created with.
    picture->setPositionY(picture->getPositionY() - 30.f);
}

// The food flag selects button, number place, resource kind and maximum together, so the caller
// must pass held and need amounts of that same resource.
void UILvUpConfirmDialogBase::setCostButton(int held, int need, bool food) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const char* buttonName = food ? kFoodButton : kKeenButton;
    const int kind = food ? RES_FOOD : RES_KEEN;
    // Kept for the resource being paid, even when the layout has no button for it; without a
    // player it is 0.
    mResourceMax = player ? (food ? player->getFoodMax() : player->getKeenMax()) : 0;
    engine::ui::Widget* button = getChildByNameRec(mpRootWidget, buttonName);
    if (button) {
        button->setEnabled(true);
        button->setVisible(true);
        button->setTouchEnabled(true);
        // Only a real shortage changes the colour: 900 held for a need of 1000 is marked, exactly
        // 1000 stays white. The button remains enabled in both cases.
        CslTown::UIUtil::setupLabelASAndIcon(this, getChildByNameRec(button, food ? "NC_food" : "NC_money"), kind,
                                             need, held < need ? kShortageColour : kWhite);
    }
    mResourceKind = kind;
}

void UILvUpConfirmDialogBase::setTime(int minutes) {
    // The string "null" is the name of a widget in the layout, not a null pointer. If there is no
    // such widget, the clock is looked for from the dialog's root.
    engine::ui::Widget* root = getChildByNameRec(mpRootWidget, "null");
    CslTown::UIUtil::setupTimeLabel(this, root ? root : mpRootWidget, "dialog_clock", minutes, nullptr);
}

// --- the five buildings ------------------------------------------------------------------------

bool CsltUILvUpConfirmLabo::openSub(const std::string& id, const std::string& title, const std::string& message) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const DataBase::MasterData* master = masters();
    const int index = getBuildingIndex();
    // There can be several labs, so the index is checked before use. The test for a negative value
    // comes first and the size is cast to int, which keeps the comparison signed. On false nothing
    // has been written yet.
    if (!player || !master || index < 0 || index >= static_cast<int>(player->mLabs.size())) return false;
    const int level = player->mLabs[index]->mLv;
    // Title and message are written before the panel is looked up, so they are already in place if
    // a missing panel ends the method with false.
    openWithLevel(id, title, message, level + 1, "DLT_MSG_confirm_labLvUp1", false);
    if (!showPanel("labo", textOf("DLT_MSG_confirm_labLvUp2") + std::to_string(level + 1) +
                               textOf("DLT_MSG_confirm_labLvUp3")))
        return false;
    setChar("MENU_labo", "lvup01", 1.f);
    // Price and time of a level-up stand in the record of the level being left: going from 4 to 5
    // uses record 4, while the texts say 5.
    const DataBase::MasterLab* record = master->mMasterLabArray.getRecord(level, true);
    setCostButton(player->getKeenCount(), record->money, false);
    setTime(record->endTime);
    return true;
}

bool CsltUILvUpConfirmTraining::openSub(const std::string& id, const std::string& title,
                                        const std::string& message) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const DataBase::MasterData* master = masters();
    const int index = getBuildingIndex();
    // The same index rule as for the labs, applied to the list of training buildings.
    if (!player || !master || index < 0 || index >= static_cast<int>(player->mTrainings.size())) return false;
    const int level = player->mTrainings[index]->mLv;
    openWithLevel(id, title, message, level + 1, "DLT_MSG_confirm_trnLvUp1", false);
    engine::ui::Widget* panel = showPanel("trn", textOf("DLT_MSG_confirm_trnLvUp2"));
    if (!panel) return false;
    // The level sign is placed twice, white before the current value and in the next level's
    // colour before the new one; the name comparison picks the colour.
    for (const char* name : {"NL_now_lv1", "NL_up_lv1"})
        if (engine::ui::Widget* place = getChildByNameRec(panel, name))
            addLabelASWithWidget(place, "lv", textOf("UI_TXT_LV").c_str(), 1, 0,
                                 std::strcmp(name, "NL_up_lv1") == 0 ? kUpColour : kWhite);
    // The current record supplies cost and time as well as the left-hand number; the next one is
    // read just for its maxLv.
    const auto* now = master->mMasterTrainingArray.getRecord(level, true);
    const auto* up = master->mMasterTrainingArray.getRecord(level + 1, true);
    setNumbers(panel, 1, now->maxLv, up->maxLv);
    setChar("MENU_train", "lvup01", 1.f);
    setCostButton(player->getKeenCount(), now->money, false);
    setTime(now->endTime);
    return true;
}

bool CsltUILvUpConfirmStrage::openSub(const std::string& id, const std::string& title, const std::string& message) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const DataBase::MasterData* master = masters();
    if (!player || !master) return false;
    // The player has a single storage, so no building index is involved.
    const int level = player->mFoodStorage.mLv;
    // The storage names its suffix before the number.
    openWithLevel(id, title, message, level + 1, "DLT_MSG_confirm_strgLvUp1", true);
    engine::ui::Widget* panel = showPanel("strg", textOf("DLT_MSG_confirm_strgLvUp2"));
    if (!panel) return false;
    const auto* now = master->mMasterStorageArray.getRecord(level, true);
    const auto* up = master->mMasterStorageArray.getRecord(level + 1, true);
    // Compares the storage size of both levels, the one number pair this panel has.
    setNumbers(panel, 1, now->stSize, up->stSize);
    setChar("MENU_storage", "lvup01", 1.f);
    setCostButton(player->getKeenCount(), now->money, false);
    setTime(now->endTime);
    return true;
}

bool CsltUILvUpConfirmVault::openSub(const std::string& id, const std::string& title, const std::string& message) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const DataBase::MasterData* master = masters();
    if (!player || !master) return false;
    const int level = player->mVault.mLv;
    openWithLevel(id, title, message, level + 1, "DLT_MSG_confirm_vaultLvUp1", false);
    // This panel explains itself through two marks instead of one text. They are filled after
    // showPanel has written its empty string, so that string cannot overwrite them.
    engine::ui::Widget* panel = showPanel("vault", std::string());
    if (!panel || !setMarkText(panel, "icon_mark1", "DLT_MSG_confirm_vaultLvUp2") ||
        !setMarkText(panel, "icon_mark2", "DLT_MSG_confirm_vaultLvUp3"))
        return false;
    // A record with addMoney 20 is shown as 1200 in the first pair; maxMoney in the second pair is
    // shown as stored.
    const auto* now = master->mMasterVaultArray.getRecord(level, true);
    const auto* up = master->mMasterVaultArray.getRecord(level + 1, true);
    // Keen per hour from the per-minute production.
    setNumbers(panel, 1, now->addMoney * 60, up->addMoney * 60);
    setNumbers(panel, 2, now->maxMoney, up->maxMoney);
    setChar("MENU_adv", "lvup01", 1.f);
    // The vault is paid in food, unlike the other four buildings, so the held amount, the price
    // and the flag all change together.
    setCostButton(player->getFoodCount(), now->food, true);
    setTime(now->endTime);
    return true;
}

namespace {

// Food per hour and stock of a farm level's crops.
struct FarmYield {
    // Both sums are 64-bit because they add up several crops; clampInt brings them back to int for
    // display.
    long long perHour = 0, stock = 0;
};

FarmYield farmYieldOf(const DataBase::MasterData& master, int level) {
    FarmYield yield;
    const DataBase::MasterFarm* farm = master.mMasterFarmArray.getRecord(level, true);
    // Adds up all crops of the level; an id listed twice counts twice. Crops with plus 5 and 8 and
    // stock 100 and 250 give 780 per hour and a stock of 350.
    for (int foodID : farm->getCrop()) {
        const DataBase::MasterFood* food = master.mMasterFoodArray.getRecord(foodID, true);
        // The cast comes before the multiplication so that the product is 64-bit too: 40,000,000
        // times 60 is 2,400,000,000, more than an int can hold.
        yield.perHour += static_cast<long long>(food->plus) * 60;
        yield.stock += food->stock;
    }
    return yield;
}

// Values outside the range stop at its ends instead of wrapping: 2,400,000,000 becomes 2147483647.
// The lower end is -2147483647, so both ends have the same size.
int clampInt(long long value) {
    return value > 2147483647LL ? 2147483647 : value < -2147483647LL ? -2147483647 : static_cast<int>(value);
}

}  // namespace

bool CsltUILvUpConfirmFarm::openSub(const std::string& id, const std::string& title, const std::string& message) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const DataBase::MasterData* master = masters();
    if (!player || !master) return false;
    const int level = player->mFarm.mLv;
    openWithLevel(id, title, message, level + 1, "DLT_MSG_confirm_trnLvUp1", false);
    engine::ui::Widget* panel = showPanel("farm", std::string());
    if (!panel || !setMarkText(panel, "icon_mark1", "DLT_MSG_confirm_farmLvUp2") ||
        !setMarkText(panel, "icon_mark2", "DLT_MSG_confirm_farmLvUp3"))
        return false;
    // Each level's yield is worked out from its own crop list, so a crop that first appears at the
    // next level is part of the right-hand numbers only.
    const FarmYield now = farmYieldOf(*master, level);
    const FarmYield up = farmYieldOf(*master, level + 1);
    setNumbers(panel, 1, clampInt(now.perHour), clampInt(up.perHour));
    setNumbers(panel, 2, clampInt(now.stock), clampInt(up.stock));
    setChar("MENU_farm", "lvup01", 1.f);
    // Cost and time come from the current level's farm record; the yields above are gathered from
    // the food records it refers to.
    const DataBase::MasterFarm* record = master->mMasterFarmArray.getRecord(level, true);
    setCostButton(player->getKeenCount(), record->money, false);
    setTime(record->endTime);
    return true;
}

// Gives null for a null or unknown dialog id and when the class's own create gives null. The
// result of openUI is not passed on, so a non-null return says that the dialog was created, not
// that it opened.
UILvUpConfirmDialogBase* CsltUILvUpConfirmDialogCtrl::create(const char* dialogId, engine::Node* parent) {
    if (!dialogId) return nullptr;
    const std::string id = dialogId;
    UILvUpConfirmDialogBase* dialog = nullptr;
    // The ids are compared as whole strings, and the same id then goes to openUI, so it selects
    // the class as well as the dialog record.
    if (id == "DLT_MSG_confirm_strgLvUp") dialog = CsltUILvUpConfirmStrage::create();
    else if (id == "DLT_MSG_confirm_trnLvUp") dialog = CsltUILvUpConfirmTraining::create();
    else if (id == "DLT_MSG_confirm_vaultLvUp") dialog = CsltUILvUpConfirmVault::create();
    else if (id == "DLT_MSG_confirm_labLvUp") dialog = CsltUILvUpConfirmLabo::create();
    else if (id == "DLT_MSG_confirm_farmLvUp") dialog = CsltUILvUpConfirmFarm::create();
    if (dialog) dialog->openUI(dialogId, parent);
    return dialog;
}
