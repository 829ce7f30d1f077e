/*
 * Fills one shared dialog layout for seven different buildings. `CsltUIInfoCtrl::create` picks the
 * dialog class by its key and calls `openUI`, which hides every section before opening. Each
 * building's `openSub` then writes title and texts through the base's helpers, shows its own
 * section, puts figures from the player's data or the master data into it and adds the town model.
 * Without a player the levels fall back to 1 and the player's counts to 0, so the dialogs can
 * still be filled.
 */
#include "CastleTown/ui/CsltUIInfoCtrl.h"

#include <cstdio>
#include <cstring>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUINode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

using CslTown::UIUtil;
using engine::ui::Widget;

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }
DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
CslTown::PlayerInfo* player() { return CslTown::GetCurrentPlayerInfo(); }
// The format must hold exactly one int conversion: "NL_food%d" with 2 gives "NL_food2". A result
// over 63 characters is cut off.
std::string numbered(const char* format, int n) {
    char id[64];
    std::snprintf(id, sizeof id, format, n);
    return id;
}
// A section widget's label "text" (or the label itself) gets the text of the id.
void setKeyText(Widget* widget, const std::string& textID) {
    // Null is allowed, so callers can pass the result of `child` straight in.
    if (!widget) return;
    auto* label = dynamic_cast<engine::ui::Label*>(widget);
    if (!label) label = dynamic_cast<engine::ui::Label*>(child(widget, "text"));
    if (label) label->setText(UIUtil::textOf(textID.c_str()));
}

}  // namespace

// --- the base -------------------------------------------------------------------------------------

UIDialogBase::EDialogButton UIInfoDialogBase::btnNameToType(const std::string& name) {
    // Names carry the screen's name in front and must match in full; every other one counts as no
    // button.
    if (name == "dialog_info.dialog_close") return DLG_BTN_CLOSE;
    if (name == "dialog_info.dialog_ok") return DLG_BTN_OK;
    return DLG_BTN_NONE;
}

bool UIInfoDialogBase::openUI(const char* key, engine::Node* parent) {
    // The frame holds the buildings' sections; the chosen one shows itself.
    if (Widget* frame = child(mpRootWidget, "dialog_frame")) {
        // Only the frame's direct children are hidden. Widgets deeper down keep their own flags,
        // so showing a section again brings back its contents with it.
        for (engine::Node* node : frame->getChildren()) node->setVisible(false);
    }
    // Stays hidden unless a dialog has a model to put there; see `setChar`.
    if (Widget* unit = child(mpRootWidget, "unit")) unit->setVisible(false);
    return open(key, parent, nullptr, nullptr);
}

// An empty title or message leaves that widget untouched. The buildings use this: they pass "" for
// the title when `setTitlePlusLv` writes it, and "" for the message when `setTwoLines` fills the
// text.
bool UIInfoDialogBase::openBase(const std::string&, const std::string& title, const std::string& message) {
    if (!title.empty()) setTitleStr(title);
    if (!message.empty()) {
        if (Widget* text = child(mpRootWidget, "dialog_text"))
            GUIBase::createRedVortexText(text, message.c_str(), 1, false, false, kBlack, 0.f);
    }
    setButtonText("dialog_info.dialog_ok", "BTN_OK");
    return true;
}

// Despite its name the flag decides whether the title is written at all. Callers pass
// `!title.empty()`, so that an empty title does not turn into a bare level.
void UIInfoDialogBase::setTitlePlusLv(const std::string& title, int level, bool withIcon) {
    if (!withIcon) return;
    setTitleStr(title + " " + UIUtil::textOf("UI_TXT_LV") + std::to_string(level));
}

// The number goes into the text id first and the id is then looked up: "DLT_INF_hq_info%d" gives
// the texts of "DLT_INF_hq_info1" and "DLT_INF_hq_info2" for the lines "dialog_text_01" and
// "dialog_text_02".
void UIInfoDialogBase::setTwoLines(const char* format) {
    for (int i = 1; i <= 2; ++i) {
        if (Widget* line = child(mpRootWidget, numbered("dialog_text_0%d", i).c_str()))
            GUIBase::createRedVortexText(line, UIUtil::textOf(numbered(format, i).c_str()).c_str(), 0, false, false,
                                         kBlack, 0.f);
    }
}

// Null when the layout has no such section; callers then skip its figures but still set the model.
Widget* UIInfoDialogBase::showSection(const char* name) {
    Widget* section = child(mpRootWidget, name);
    if (section) section->setVisible(true);
    return section;
}

void UIInfoDialogBase::setNumber(Widget* section, const char* name, int n) {
    addLabelASForNumberWithWidget(section, name, n, 1, 0, kWhite);
}

void UIInfoDialogBase::setNumberText(Widget* section, const char* name, const std::string& text) {
    addLabelASWithWidget(section, name, text.c_str(), 1, 0, kWhite);
}

void UIInfoDialogBase::setChar(const char* model, const char* anm, float scale) {
    Widget* unit = child(mpRootWidget, "unit");
    if (!unit) return;
    CslTown::ObjNode* node = CslTown::ObjNode::createWithEquipIdx(model, anm, 1);
    // Checked before the unit is shown, so a model that cannot be made leaves the place hidden.
    if (!node) return;
    node->setScale(scale);
    unit->setVisible(true);
    unit->setOpacity(0);
    unit->addChild(node);
    // The two shifts of 10 cancel out for the model in an unscaled unit: only the unit itself and
    // whatever else it holds end up higher.
    unit->setPositionY(unit->getPositionY() + 10.f);
    node->setPositionY(node->getPositionY() - 10.f);
}

// --- the seven buildings --------------------------------------------------------------------------

bool CsltUIInfoHeadquarters::openSub(const std::string& id, const std::string& title, const std::string&) {
    // The message is not used here: this building explains itself with the two lines instead.
    openBase(id, title, "");
    setTwoLines("DLT_INF_hq_info%d");
    if (Widget* hq = showSection("hq")) {
        setKeyText(child(hq, "icon_mark1"), "DLT_INF_hq_info3");
        setNumber(hq, "NL_money1", player() ? player()->getKeenCount() : 0);
        setKeyText(child(hq, "icon_mark2"), "DLT_INF_hq_info4");
        setNumber(hq, "NL_food2", player() ? player()->getKeenMax() : 0);
    }
    setChar("CST_GRD", "std", 1.2f);
    return true;
}

bool CsltUIInfoBar::openSub(const std::string& id, const std::string& title, const std::string&) {
    openBase(id, title, "");
    setTwoLines("DLT_INF_bar_info%d");
    if (Widget* bar = showSection("bar")) {
        setKeyText(bar, "DLT_INF_bar_info_friend_num");
        // Only entries with status 3 count as friends; null entries are passed over.
        int friends = 0;
        if (player()) {
            for (const CslTown::FriendInfo* f : player()->mFriends)
                if (f && f->mStatus == 3) ++friends;
        }
        // An int takes at most 11 characters, so two of them with the 3 between need 25 and the
        // closing zero: 32 bytes hold any pair.
        char text[32];
        std::snprintf(text, sizeof text, "%d / %d", friends, player() ? player()->getFriendMax() : 0);
        setNumberText(bar, "NL_friend", text);
    }
    setChar("MENU_bar", "frd02", 1.f);
    return true;
}

bool CsltUIInfoStrage::openSub(const std::string& id, const std::string& title, const std::string& message) {
    openBase(id, "", message);
    // The level goes into the title, so `openBase` got an empty one above and the whole title is
    // written here.
    setTitlePlusLv(title, player() ? player()->mFoodStorage.mLv : 1, !title.empty());
    if (showSection("strg")) {
        setKeyText(child(mpRootWidget, "icon_mark1"), "DLT_INF_strg_info1");
        setNumber(mpRootWidget, "NL_food1", player() ? player()->getFoodCount() : 0);
        setKeyText(child(mpRootWidget, "icon_mark2"), "DLT_INF_strg_info2");
        setNumber(mpRootWidget, "NL_food2", player() ? player()->getFoodMax() : 0);
    }
    setChar("CST_STG", "std", 1.7f);
    return true;
}

bool CsltUIInfoFarm::openSub(const std::string& id, const std::string& title, const std::string& message) {
    openBase(id, "", message);
    const int level = player() ? player()->mFarm.mLv : 1;
    setTitlePlusLv(title, level, !title.empty());
    if (Widget* farm = showSection("farm")) {
        // Sums over all crops of the farm's level. Two crops with `plus` 2 and 3 and `stock` 100
        // and 150 give 120 + 180 = 300 for the first figure and 250 for the second.
        int perHour = 0, stock = 0;
        if (DataBase::MasterData* m = master()) {
            for (int food : m->mMasterFarmArray.getRecord(level, true)->getCrop()) {
                const DataBase::MasterFood* record = m->mMasterFoodArray.getRecord(food, true);
                perHour += record->plus * 60;
                stock += record->stock;
            }
        }
        for (int j = 1; j <= 2; ++j) {
            Widget* mark = child(farm, numbered("icon_mark%d", j).c_str());
            // The marks are taken in order, so a missing first one also leaves out the second.
            if (!mark) break;
            setKeyText(mark, numbered("DLT_INF_farm_info%d", j));
            setNumber(farm, numbered("NL_food%d", j).c_str(), j == 1 ? perHour : stock);
        }
    }
    setChar("CST_FRM", "shop", 1.7f);
    return true;
}

bool CsltUIInfoLabo::openSub(const std::string& id, const std::string& title, const std::string& message) {
    openBase(id, "", message);
    CslTown::PlayerInfo* p = player();
    // The level is read only when the index lies inside the list and the entry is not null;
    // otherwise it is 1. The cast keeps the comparison between signed numbers.
    const int level = p && static_cast<int>(p->mLabs.size()) > mBldgIndex && p->mLabs[mBldgIndex]
                          ? p->mLabs[mBldgIndex]->mLv
                          : 1;
    setTitlePlusLv(title, level, !title.empty());
    if (Widget* labo = showSection("labo")) {
        // The level stands in the middle of the sentence, between two texts, so `setKeyText` with
        // its single id does not do here.
        if (auto* label = dynamic_cast<engine::ui::Label*>(child(labo, "text")))
            label->setText(UIUtil::textOf("DLT_INF_labo_info1") + std::to_string(level) +
                           UIUtil::textOf("DLT_INF_labo_info2"));
    }
    // Three models share the place, where `setChar` would put just one.
    if (Widget* unit = child(mpRootWidget, "unit")) {
        unit->setVisible(true);
        const float offsets[] = {50.f, 0.f, -50.f};
        const char* models[] = {"CST_RES", "CST_BSM", "CST_EGG"};
        for (int i = 0; i < 3; ++i) {
            CslTown::ObjNode* node = CslTown::ObjNode::createWithEquipIdx(models[i], "std", 1);
            if (!node) continue;
            node->setScale(1.7f);
            unit->addChild(node);
            // Runs once for each model made, so three of them raise the unit by 30 while each sits
            // 10 lower inside it. In an unscaled unit the whole row ends 20 above its starting
            // height.
            unit->setPositionY(unit->getPositionY() + 10.f);
            node->setPosition(node->getPositionX() + offsets[i], node->getPositionY() - 10.f);
        }
    }
    return true;
}

bool CsltUIInfoTraining::openSub(const std::string& id, const std::string& title, const std::string& message) {
    openBase(id, "", message);
    CslTown::PlayerInfo* p = player();
    const int level = p && static_cast<int>(p->mTrainings.size()) > mBldgIndex && p->mTrainings[mBldgIndex]
                          ? p->mTrainings[mBldgIndex]->mLv
                          : 1;
    setTitlePlusLv(title, level, !title.empty());
    if (Widget* trn = showSection("trn")) {
        setKeyText(trn, "DLT_INF_trn_info1");
        setNumberText(trn, "NL_lv", UIUtil::textOf("UI_TXT_LV"));
        // The figure is the `maxLv` of the master record for the building's own level, not that
        // level itself; it is 0 without master data.
        const int maxLv = master() ? master()->mMasterTrainingArray.getRecord(level, true)->maxLv : 0;
        setNumberText(trn, "NL_number", std::to_string(maxLv));
    }
    setChar("CST_TRN", "std", 1.7f);
    return true;
}

bool CsltUIInfoVault::openSub(const std::string& id, const std::string& title, const std::string&) {
    // With both strings empty this only labels the OK button; title and lines follow below.
    openBase(id, "", "");
    const int level = player() ? player()->mVault.mLv : 1;
    setTitlePlusLv(title, level, !title.empty());
    setTwoLines("DLT_INF_vault_info%d");
    if (Widget* vault = showSection("vault")) {
        const DataBase::MasterVault* record = master() ? master()->mMasterVaultArray.getRecord(level, true) : nullptr;
        setKeyText(child(vault, "icon_mark1"), "DLT_INF_vault_info3");
        // An `addMoney` of 5 is shown as 300. Without a record both figures are 0.
        setNumber(vault, "NL_money1", record ? record->addMoney * 60 : 0);
        setKeyText(child(vault, "icon_mark2"), "DLT_INF_vault_info4");
        setNumber(vault, "NL_money2", record ? record->maxMoney : 0);
    }
    setChar("CST_ADV", "std", 1.7f);
    return true;
}

// --- the choice -----------------------------------------------------------------------------------

namespace CslTown {

UIDialogBase* CsltUIInfoCtrl::create(const char* key, engine::Node* layer) {
    if (!key || !layer) return nullptr;
    using Make = UIInfoDialogBase* (*)();
    // A lambda without captures converts to a plain function pointer. The casts give every one the
    // same return type, which that conversion needs. A new dialog needs its key and its maker
    // here.
    static const struct {
        const char* key;
        Make make;
    } kDialogs[] = {
        {"DLT_INF_hq_info", [] { return static_cast<UIInfoDialogBase*>(CsltUIInfoHeadquarters::create()); }},
        {"DLT_INF_bar_info", [] { return static_cast<UIInfoDialogBase*>(CsltUIInfoBar::create()); }},
        {"DLT_INF_strg_info", [] { return static_cast<UIInfoDialogBase*>(CsltUIInfoStrage::create()); }},
        {"DLT_INF_farm_info", [] { return static_cast<UIInfoDialogBase*>(CsltUIInfoFarm::create()); }},
        {"DLT_INF_labo_info", [] { return static_cast<UIInfoDialogBase*>(CsltUIInfoLabo::create()); }},
        {"DLT_INF_trn_info", [] { return static_cast<UIInfoDialogBase*>(CsltUIInfoTraining::create()); }},
        {"DLT_INF_vault_info", [] { return static_cast<UIInfoDialogBase*>(CsltUIInfoVault::create()); }},
    };
    for (const auto& d : kDialogs) {
        if (std::strcmp(d.key, key) != 0) continue;
        UIInfoDialogBase* dialog = d.make();
        if (!dialog) return nullptr;
        // The result is not looked at: the caller gets the dialog whether or not opening
        // succeeded.
        dialog->openUI(key, layer);
        return dialog;
    }
    return nullptr;
}

}  // namespace CslTown
