/*
 * Builds the dialogs that tell the player what is missing and what it costs in rubies. The thin
 * openers for keen, food, castle points and the shop funnel into customOpen, while ticketOpen and
 * item2KindsOpen choose their own texts and rows. Each path goes through openWithTitle and, once
 * the dialog is open, fills the layout with message texts, shortage rows and ruby price. The shop
 * button is hidden in that same step, so an opener that wants it must ask for it last. The trophy
 * dialog reuses these steps on another layout with two ruby buttons.
 */
#include "CastleTown/ui/UILackDialog.h"

#include <cstdio>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace {

// Marks amounts the player is missing; prices and held amounts use kWhite, so the two can be told
// apart in one dialog.
const engine::Color3B kShortageColour(255, 115, 163);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBonusColour(50, 240, 180);
const engine::Color3B kTitleColour(0, 0, 0);

// Gives an empty string for a null or empty id and for a null text, because building a std::string
// from a null pointer is undefined. customOpen relies on this when no shortage applies and its
// text ids stay empty.
std::string textOf(const char* id) {
    if (!id || !*id) return std::string();
    const char* text = Util::TextManager::getInstance()->getText(id);
    return text ? text : "";
}

// Null when the master data does not exist, so callers test the result before reading the title or
// icon.
const DataBase::MasterDialog* dialogRecord(const std::string& id) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    return master ? master->mMasterDialogArray.getRecord(id.c_str(), true) : nullptr;
}

// Goes from item type to text id to text. Without master data or a name id the result is empty,
// and the sentence that should hold the name is filled with nothing.
std::string itemName(int itemType) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    std::string tid;
    if (!master || !master->mMasterItemArray.getItemNameTid(itemType, tid)) return std::string();
    return textOf(tid.c_str());
}

// item2KindsOpen nests two calls, the inner one with the first item's name and the outer one with
// the second's. That only works while one call leaves the later placeholder alone.
std::string replaceFirst(const std::string& text, const std::string& value) {
    std::string out;
    CslTown::UIUtil::replaceString(text, "%s", value, out);
    return out;
}

}  // namespace

// --- UILackDialog --------------------------------------------------------------------

UILackDialog::UILackDialog(const char* screenName, const char* layoutFile)
    : UIDialogBase(screenName, layoutFile, engine::Point(0.f, 0.f), kZOrderDialog, kTouchPriorityDialog) {}

UILackDialog* UILackDialog::create() { return initialised(new UILackDialog(kScreenName, kLayoutFile)); }

// Button names carry the screen name as a prefix, here "dialog_Lack.dialog_ruby". Taking it from
// getScreenName() keeps the scheme valid for a subclass with another screen name.
UIDialogBase::EDialogButton UILackDialog::btnNameToType(const std::string& name) {
    if (name == getScreenName() + ".dialog_shop") return DLG_BTN_SHOP;
    return name == getScreenName() + ".dialog_ruby" ? DLG_BTN_RUBY : DLG_BTN_NONE;
}

// Call this after the dialog was opened: customOpen hides the same button on each successful open
// and would undo an earlier call.
void UILackDialog::showShopButton() {
    const std::string name = getScreenName() + ".dialog_shop";
    setEnabledAndVisibility(name.c_str(), true, true);
    // Without the button or a label inside it the cast gets a null pointer and gives null, so just
    // the text is skipped.
    engine::ui::Widget* button = getChildByNameRec(mpRootWidget, name.c_str());
    if (auto* label = dynamic_cast<engine::ui::Label*>(button ? getChildByNameRec(button, "text") : nullptr))
        label->setText(textOf("BTN_SHOP"));
}

bool UILackDialog::onButtonPushed(const std::string& name) { return acceptShownButton(name); }

void UILackDialog::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

void UILackDialog::update(float dt) {
    UIDialogBase::update(dt);
    // The base update has already run, so a state change it makes is seen in this same frame.
    if (getState() != STATE_CLOSING && getState() != STATE_CLOSED) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    // Only a release whose name contains this dialog's screen name is cleared; one that belongs to
    // another screen stays for that screen.
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released && std::string(released).find(getScreenName()) != std::string::npos) input->clearLastReleased();
}

// The message argument is ignored, because the openers write their texts themselves after opening.
// A layout without the title label still gives true.
bool UILackDialog::openSub(const std::string& id, const std::string& title, const std::string&) {
    engine::ui::Widget* label = getChildByNameRec(mpRootWidget, "dialog_title_name");
    if (!label) return true;
    const DataBase::MasterDialog* record = dialogRecord(id);
    // The record decides whether there is an icon at all, mTitleIcon only which one. With
    // mTitleIcon at 93 that icon is drawn, with 0 the one the record names; if the record names
    // none, the title is plain text even at 93.
    if (record && !record->titleIcon.empty()) {
        const char* icon =
            mTitleIcon >= 1 ? getIconTextureName(mTitleIcon) : getIconTextureName(record->titleIcon.c_str());
        createIconPlusText(label, icon, title.c_str(), 1, true, kTitleColour, 0.f);
        return true;
    }
    if (auto* text = dynamic_cast<engine::ui::Label*>(label)) text->setText(title);
    return true;
}

bool UILackDialog::openWithTitle(const char* dialogId, const char* title, engine::Node* layer) {
    // A null title and an empty one differ: null takes the title text of the dialog record, while
    // "" counts as given and stays empty.
    mbHasTitle = title != nullptr;
    mTitle = title ? title : "";
    const std::string id = dialogId ? dialogId : "";
    std::string shown = mTitle;
    if (!mbHasTitle) {
        const DataBase::MasterDialog* record = dialogRecord(id);
        shown = record ? textOf(record->ttlTID.c_str()) : std::string();
    }
    return open(id, shown, std::string(), layer, nullptr, nullptr);
}

// Numbers only the rows above 0, so {0, 1} followed by {5, 2} puts the 5 in "NC_number1", not in
// "NC_number2".
void UILackDialog::writeRows(const std::vector<COST_DATA>& rows) {
    int written = 0;
    engine::ui::Widget* last = nullptr;
    for (const COST_DATA& row : rows) {
        if (row.count <= 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "NC_number%d", written + 1);
        engine::ui::Widget* widget = getChildByNameRec(mpRootWidget, name);
        // Counted before the widget check, so a place absent from the layout still uses up its
        // number and the next row does not slide into it.
        ++written;
        if (!widget) continue;
        CslTown::UIUtil::setupLabelASAndIcon(this, widget, row.itemType, row.count, kShortageColour);
        last = widget;
    }
    // Example: a single row at y 100 with height 40 goes to 80. With two rows, or when the only
    // row had no widget, nothing moves.
    if (written == 1 && last) last->setPositionY(last->getPositionY() - last->getSize().height * 0.5f);
}

// The root limits the search to one button or the whole dialog. It may be null, since callers pass
// a lookup result straight in; then nothing is written.
void UILackDialog::writeRubyPrice(engine::ui::Widget* root, int rubies) {
    if (!root || !CslTown::GetCurrentPlayerInfo()) return;
    CslTown::UIUtil::setupLabelASAndIcon(this, getChildByNameRec(root, "NC_ruby"), kRubyItemType, rubies, kWhite);
    setEnabledAndVisibility(root, "icon_ruby", false, false);
}

// Takes the name without the screen prefix and adds it here, unlike the texts, which are looked up
// by their plain names.
void UILackDialog::hideButton(const char* name) {
    setEnabledAndVisibility((getScreenName() + "." + name).c_str(), false, false);
}

std::string UILackDialog::lowerText(const std::string& text, bool withAgreement) {
    return withAgreement ? text + "\n" + textOf("BUY_UNIT_EGG_AGREEMENT") : text;
}

bool UILackDialog::customOpen(const char* dialogId, const char* title, int keen, int food, int castlePoints,
                              int rubies, engine::Node* layer, bool withAgreement, bool paidOnly) {
    // If no amount reaches 1 these stay empty, which gives blank texts and no rows, yet the dialog
    // still opens.
    const char* upper = "";
    const char* lower = "";
    std::vector<COST_DATA> rows;
    bool missingRubies = false;
    // The pair is tested before its parts. With the single tests first, a player short of 300 keen
    // and 200 food would be told about the keen only.
    if (keen >= 1 && food >= 1) {
        upper = "WARN_LESS_KEEN_FOOD_BASIC";
        lower = "DLT_MSG_confirm_buy_shortage_keen_food";
        // COST_DATA holds the count first and the item type second, so {keen, 1} means that many
        // of item type 1.
        rows = {{keen, 1}, {food, 2}};
    } else if (keen >= 1) {
        upper = "WARN_LESS_KEEN_BASIC";
        lower = "DLT_MSG_confirm_buy_shortage_keen";
        rows = {{keen, 1}};
    } else if (food >= 1) {
        upper = "WARN_LESS_FOOD_BASIC";
        lower = "DLT_MSG_confirm_buy_shortage_food";
        rows = {{food, 2}};
    } else if (castlePoints >= 1) {
        upper = "WARN_LESS_CP_BASIC";
        lower = "DLT_MSG_confirm_buy_shortage_CP";
        rows = {{castlePoints, 7}};
    } else if (rubies >= 1) {
        // The rubies argument has two meanings. In the branches above it is the price of the
        // missing goods; here it is the number of rubies missing. Testing it last keeps a call
        // with keen 500 and rubies 30 from turning into a missing-rubies notice.
        upper = paidOnly ? "WARN_LESS_PAID_RUBY_BASIC" : "WARN_LESS_RUBY_BASIC";
        lower = "DLT_MSG_confirm_go_shop";
        rows = {{rubies, kRubyItemType}};
        missingRubies = true;
    }
    // openSub reads this when it builds the title, so it has to be set before the open.
    mTitleIcon = kRubyTitleIcon;
    if (!openWithTitle(dialogId, title, layer)) return false;
    setMsgText("dialog_text", textOf(upper));
    setMsgText("lack_text", lowerText(textOf(lower), withAgreement));
    writeRows(rows);
    hideButton("dialog_shop");
    if (missingRubies) {
        // Only the close button (or the back key) ends this notice.
        hideButton("dialog_ruby");
        return true;
    }
    writeRubyPrice(mpRootWidget, rubies);
    // The discount balloon belongs to keen: a shortage of food or castle points alone does not
    // bring it up.
    if (keen >= 1) {
        if (const DataBase::MasterEventEffect* discount = CslTown::GetCurrentPlayerInfo()->checkRookieRubyDiscount())
            setRookieRubyDiscountBalloon(discount->lvMax);
    }
    return true;
}

bool UILackDialog::keenOpen(const char* dialogId, const char* title, int keen, int rubies, engine::Node* layer) {
    return customOpen(dialogId, title, keen, 0, 0, rubies, layer, false, false);
}

bool UILackDialog::foodOpen(const char* dialogId, const char* title, int food, int rubies, engine::Node* layer) {
    return customOpen(dialogId, title, 0, food, 0, rubies, layer, false, false);
}

bool UILackDialog::cpOpen(const char* dialogId, const char* title, int points, int rubies, engine::Node* layer,
                          bool withAgreement) {
    return customOpen(dialogId, title, 0, 0, points, rubies, layer, withAgreement, false);
}

bool UILackDialog::shopOpen(const char* dialogId, const char* title, int missingRubies, engine::Node* layer,
                            bool paidOnly) {
    // Zero for keen, food and castle points is what leads customOpen to its ruby branch; 120
    // missing rubies give one row of 120.
    return customOpen(dialogId, title, 0, 0, 0, missingRubies, layer, false, paidOnly);
}

int UILackDialog::ticketItemType(int ticketKind) {
    // Kind 2 has no case of its own and ends at 9 like an unknown kind.
    switch (ticketKind) {
        case 0: return 8;
        case 1: return 10;
        case 3: return 36;
        case 4: return 42;
        case 5: return 27;
        case 6: return 28;
        default: return 9;
    }
}

bool UILackDialog::ticketOpen(const char* dialogId, const char* title, int ticketKind, int count, int rubies,
                              engine::Node* layer) {
    // The starting texts go with item 9, the default of ticketItemType. Both switches must be kept
    // in step: a kind added to just one would pair one ticket's text with another's item.
    const char* upper = "WARN_LESS_TICKET3";
    const char* lower = "DLT_MSG_confirm_buy_shortage_ticket";
    switch (ticketKind) {
        case 0: upper = "WARN_LESS_TICKET1"; break;
        case 1: upper = "WARN_LESS_TICKET2"; break;
        case 3:
        case 4:
            upper = "WARN_LESS_TICKET_TRP";
            lower = "DLT_MSG_confirm_buy_shortage_ticket_trophy";
            break;
        case 5:
        case 6:
            upper = "WARN_LESS_TICKET_SUBDUE";
            lower = "DLT_MSG_confirm_buy_shortage_ticket_subdue";
            break;
        default: break;
    }
    // mTitleIcon is not set on this path. On a new dialog it is 0, so openSub uses the icon named
    // by the dialog record.
    if (!openWithTitle(dialogId, title, layer)) return false;
    setMsgText("dialog_text", textOf(upper));
    setMsgText("lack_text", textOf(lower));
    writeRows({{count, ticketItemType(ticketKind)}});
    hideButton("dialog_shop");
    writeRubyPrice(mpRootWidget, rubies);
    return true;
}

bool UILackDialog::item2KindsOpen(const char* dialogId, const char* title, COST_DATA a, COST_DATA b, int rubies,
                                  int medalsHeld, engine::Node* layer, bool withAgreement, bool) {
    std::string upper;
    std::string lower;
    std::vector<COST_DATA> rows;
    if (a.itemType != 0 && b.itemType != 0) {
        const std::string nameA = itemName(a.itemType);
        const std::string nameB = itemName(b.itemType);
        upper = replaceFirst(replaceFirst(textOf("WARN_LESS_ITEM_KIND2_FMT"), nameA), nameB);
        lower = replaceFirst(replaceFirst(textOf("DLT_MSG_confirm_buy_shortage_kind_2"), nameA), nameB);
        rows = {a, b};
    } else {
        // Either slot may be the empty one. With a as {0, 0} and b as {3, 2}, b is chosen, the
        // upper text is the food one and the row shows 3 of type 2.
        const COST_DATA& one = a.itemType != 0 ? a : b;
        upper = textOf(getUpperMsgTid(one.itemType).c_str());
        lower = replaceFirst(textOf("DLT_MSG_confirm_buy_shortage_kind_1"), itemName(one.itemType));
        rows = {{a.count != 0 ? a.count : b.count, one.itemType}};
    }
    mTitleIcon = kRubyTitleIcon;
    if (!openWithTitle(dialogId, title, layer)) return false;
    setMsgText("dialog_text", upper);
    lower = lowerText(lower, withAgreement);
    // Item type 11 on either side switches the layout: three texts replace "lack_text", and the
    // amount held is shown as well. The lower text, with its agreement line, goes to whichever
    // layout is in use.
    if (a.itemType == 11 || b.itemType == 11) {
        setEnabledAndVisibility("lack_text", false, false);
        setMsgText("lack_text_t", lower);
        setMsgText("lack_text_l", textOf("DLT_MSG_EXC_NOTICE_L"));
        setMsgText("lack_text_r", textOf("DLT_MSG_EXC_NOTICE_R"));
        engine::ui::Widget* medal = getChildByNameRec(mpRootWidget, "NC_medal");
        if (medal) {
            medal->setVisible(true);
            // This is what the player has, hence white; the missing amount comes from writeRows
            // below.
            CslTown::UIUtil::setupLabelASAndIcon(this, medal, 11, medalsHeld, kWhite);
        }
        setEnabledAndVisibility("lack_text_2", true, true);
    } else {
        setMsgText("lack_text", lower);
        setEnabledAndVisibility("lack_text_2", false, false);
    }
    writeRows(rows);
    hideButton("dialog_shop");
    writeRubyPrice(mpRootWidget, rubies);
    // Type 1 is what customOpen pairs with keen, so the balloon follows the same condition here,
    // judged by type without looking at the count.
    if (a.itemType == 1 || b.itemType == 1) {
        if (const DataBase::MasterEventEffect* discount = CslTown::GetCurrentPlayerInfo()->checkRookieRubyDiscount())
            setRookieRubyDiscountBalloon(discount->lvMax);
    }
    return true;
}

// Types without a one-item message get an empty id, which textOf turns into an empty text.
std::string UILackDialog::getUpperMsgTid(int itemType) {
    switch (itemType) {
        case 1: return "WARN_LESS_KEEN_BASIC";
        case 2: return "WARN_LESS_FOOD_BASIC";
        case 7: return "WARN_LESS_CP_BASIC";
        case 11: return "WARN_LESS_DRAGONMEDAL_BASIC";
        default: return std::string();
    }
}

void UILackDialog::setRookieRubyDiscountBalloon(int level) {
    engine::ui::Widget* balloon = getChildByNameRec(mpRootWidget, "blowoff_frame_money");
    if (!balloon) return;
    setEnabledAndVisibility(balloon, true, true, false);
    // Both are placeholders: the texts go into fonts inside them.
    if (!getChildByNameRec(balloon, "NC_LV.text"))
        createGUIFontWithParent(balloon, "NC_LV", "NC_LV.text", textOf("UI_TXT_LV").c_str(), 2, 0, kWhite);
    // Created only when no font of this name is found, so a repeated call does not stack numbers
    // on each other.
    if (!getChildByNameRec(balloon, "NC_number.lv"))
        createGUIFontForNumberWithParent(balloon, "NC_number", "NC_number.lv", level, 2, 0, kWhite);
}

// --- UITrophyTicketLackDialog --------------------------------------------------------

UITrophyTicketLackDialog* UITrophyTicketLackDialog::create() { return initialised(new UITrophyTicketLackDialog()); }

// Replaces the parent's mapping, so the shop button has no type here. The second ruby button needs
// its own type, or the opener could not tell which price was accepted.
UIDialogBase::EDialogButton UITrophyTicketLackDialog::btnNameToType(const std::string& name) {
    if (name == getScreenName() + ".dialog_ruby") return DLG_BTN_RUBY;
    if (name == getScreenName() + ".dialog_ruby_r") return DLG_BTN_SECOND_PRICE;
    return DLG_BTN_NONE;
}

bool UITrophyTicketLackDialog::ticketOpen(const char* dialogId, const char* title, int count, int rubiesFirst,
                                          int rubiesSecond, int bonusPoints, bool single, engine::Node* layer) {
    if (!openWithTitle(dialogId, title, layer)) return false;
    setMsgText("dialog_text", textOf("WARN_LESS_TICKET_TRP"));
    setMsgText("lack_text", textOf("DLT_MSG_confirm_buy_shortage_ticket_trophy"));
    // The same item types that ticketItemType gives for kinds 3 and 4, so a change has to be made
    // in both places.
    writeRows({{count, single ? 36 : 42}});
    hideButton("dialog_shop");
    // Each button is its own search root; from the dialog root both calls would look up the same
    // "NC_ruby".
    writeRubyPrice(getChildByNameRec(mpRootWidget, getScreenName() + ".dialog_ruby"), rubiesFirst);
    writeRubyPrice(getChildByNameRec(mpRootWidget, getScreenName() + ".dialog_ruby_r"), rubiesSecond);
    if (engine::ui::Widget* balloon = getChildByNameRec(mpRootWidget, "blowoff_frame_torop")) {
        balloon->setVisible(true);
        createGUIFontForNumberWithParent(balloon, "NC_bns_torop", "rewardPoint", bonusPoints, 1, 0, kBonusColour);
    }
    return true;
}
