/*
 * Runs the chat's main screen: room tabs on the left, the message list in the middle, member and
 * entry buttons on the right. After setup has found the widgets, update turns released button
 * names into a result, a selected room or a pending send, which the caller polls. Messages come in
 * batches: preAddMessage, addMessage for the single messages, then postAddMessage, which sorts
 * them, adds bands, places the lines and scrolls. A message starts as an empty holder of the right
 * size, and makeBubblesInView swaps it for a real bubble once it comes near the view.
 */
#include "Chat/UIChatTop.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "Util/TextManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/TextMeasure.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::Point;
using engine::Size;
using engine::ui::Widget;

namespace {

constexpr float kLayoutWidth = 960.f;
const engine::Color3B kOnTint(255, 255, 255);
const engine::Color3B kOffTint(128, 128, 128);

// Gives 0 while there is no master data, so a feature switched by such a value reads as off.
int masterValue(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

const char* text(const char* id) { return Util::TextManager::getInstance()->getText(id); }

// Null for a missing widget or one that isn't a label; setLabel then does nothing.
engine::ui::Label* labelOf(Widget* widget) { return dynamic_cast<engine::ui::Label*>(widget); }

void setLabel(Widget* parent, const char* name, const std::string& value) {
    if (engine::ui::Label* label = labelOf(GUIBase::getChildByNameRec(parent, name))) label->setText(value);
}

// The name's number after "grp" (the low 32 bits were all the old form kept).
std::string roomButtonName(uint64_t roomID) { return "grp" + std::to_string(roomID); }

// Moves a widget from its parent into another, keeping it alive.
void moveTo(Widget* widget, engine::Node* parent) {
    if (!widget || !parent) return;
    // The parent's reference may be the last one, in which case removeFromParent would destroy the
    // widget before addChild takes it.
    widget->retain();
    widget->removeFromParent();
    parent->addChild(widget);
    widget->release();
}

// A bubble's comment wraps at its width and takes its text's height and a margin.
float commentHeight(engine::ui::Label* comment, const std::string& message) {
    // The width is fixed and the height left at 0, so the measured height is the one the wrapped
    // text needs.
    const Size area(comment->getSize().width, 0.f);
    float textHeight = engine::labelSizeFor(*comment->getLabelRenderer(), message, area).height;
    // A high-resolution label is measured at twice its layout size: 120 measured becomes 60, and
    // 76 with the margin.
    if (comment->isHighResolution()) textHeight *= 0.5f;
    return textHeight + 16.f;
}

// The height setupMessage gives a clone of `model` for that text.
float bubbleHeight(Widget* model, const std::string& message) {
    // Must come to the same height as setupMessage, because the list is laid out with this value
    // before the bubble exists. A model 100 high with a comment of 40 has 60 around the text; a
    // comment that needs 136 makes the bubble 196.
    const float height = model->getSize().height;
    engine::ui::Label* comment = labelOf(GUIBase::getChildByNameRec(model, "comment_text"));
    return comment ? commentHeight(comment, message) + (height - comment->getSize().height) : height;
}

// The top edge of a widget placed at y in its parent.
float topOf(const Widget* widget, float y) {
    // The anchor decides how much of the height lies above y: at y 200 and height 40, an anchor of
    // 0.5 puts the top at 220, and an anchor of 1 at 200.
    return y + (1.f - widget->getAnchorPoint().y) * widget->getSize().height;
}

}  // namespace

namespace {
// Temporary messages come before all others whatever their ID; among the rest the higher ID is the
// newer one. Entries with equal IDs count as equal, so the sorts that use this have to be stable
// to keep their order.
bool newerFirst(const UIChatTop::ChatWidget& a, const UIChatTop::ChatWidget& b) {
    if (a.temporary != b.temporary) return a.temporary;
    return a.messageID > b.messageID;
}
}  // namespace

// Stable, so that an unread band and a date band over the same message don't change places between
// batches.
void UIChatTop::ChatWidgetList::sortByMessageID() { std::stable_sort(begin(), end(), newerFirst); }

// The screen is returned autoreleased: the caller has to add it to a parent or retain it. A failed
// init deletes it and gives null.
UIChatTop* UIChatTop::create(MainController& town) {
    auto* screen = new UIChatTop(town);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Has to run once before the rest of the screen is used, as it fills the widget pointers and the
// entry button list the other methods work with. The order inside matters too: clones and texts
// first, then the registration that renames the buttons, then the lookups by the new names.
void UIChatTop::setup() {
    Widget* root = getRootWidget();
    mpNull = getChildByNameRec(root, "null");
    mpLeft = getChildByNameRec(root, "left_null");
    mpRight = getChildByNameRec(root, "right_null");

    // Two more entry buttons from the siege one.
    if (Widget* attack = getChildByNameRec(mpRight, "attack_button"); attack && attack->getParent()) {
        // Made and named before setupTouchEvent below, so that the copies are registered along
        // with the layout's own buttons and found again by their full names.
        for (const char* name : {"subdue_button", "sp_subdue_button"}) {
            Widget* copy = attack->clone();
            copy->setName(name);
            attack->getParent()->addChild(copy);
        }
    }

    setLabel(mpNull, "text_tips", text("GCHAT_TIPS"));
    static const LabelTextEntry kNullTexts[] = {{"send_button.text", "GCHAT_BTN_SEND"}};
    static const LabelTextEntry kRightTexts[] = {
        {"frame_number_friend.friend_text", "GCHAT_TXT_LIST_MEMBER"},
        {"invite_chat_button.text", "GCHAT_BTN_INVITE"},
        {"leave_chat_button.text", "GCHAT_BTN_LEAVE"},
        {"member_chat_button.text", "GCHAT_BTN_SETTING"},
        {"battle_button.text", "GCHAT_BTN_BATTLE_ENTRY"},
        {"attack_button.text", "GCHAT_BTN_SIEGE_ENTRY"},
        {"league_button.text", "GCHAT_BTN_LEAGUE_ENTRY"},
        {"free_button.text", "GCHAT_BTN_MULTI_ENTRY"},
        {"subdue_button.text", "GCHAT_BTN_SUBDUE_ENTRY"},
        {"sp_subdue_button.text", "GCHAT_BTN_SPECIAL_SUBDUE_ENTRY"},
        {"tournament_button.text", "GCHAT_BTN_TOUNAM_ENTRY"},
        {"host_chat_button.text", "GCHAT_HOST_SETTING"},
        {"obi1.text", "GCHAT_TXT_CHAT_ENTRY"},
        {"obi2.text", "GCHAT_TXT_MENU"},
        {"battle_button.text_lead", "GCHAT_BTN_ENTRY_SUB"},
        {"attack_button.text_lead", "GCHAT_BTN_ENTRY_SUB"},
        {"league_button.text_lead", "GCHAT_BTN_ENTRY_SUB"},
        {"free_button.text_lead", "GCHAT_BTN_ENTRY_SUB"},
        {"subdue_button.text_lead", "GCHAT_BTN_ENTRY_SUB"},
        {"sp_subdue_button.text_lead", "GCHAT_BTN_ENTRY_SUB"},
        {"tournament_button.text_lead", "GCHAT_BTN_ENTRY_SUB"}};
    // Not static like the tables above, since its text depends on a master value read at this
    // moment.
    const LabelTextEntry leftTexts[] = {
        {"chat_buton.text", masterValue(kMasterValueRecruitment) != 0 ? "GCHAT_BTN_MENU_GRP" : "GCHAT_BTN_NEW_GRP"}};
    if (mpNull) _setupLabelTextHierarchy(mpNull, kNullTexts, 1);
    if (mpRight) _setupLabelTextHierarchy(mpRight, kRightTexts, static_cast<int>(sizeof(kRightTexts) / sizeof(kRightTexts[0])));
    if (mpLeft) _setupLabelTextHierarchy(mpLeft, leftTexts, 1);

    // The message list and its templates, widened with the screen.
    const float w = std::max(0.f, getFittedSize().width - kLayoutWidth);
    // The layout is drawn 960 units wide: on a wider screen the middle stays
    // centred and the right column keeps to the right edge.
    if (w > 0.f) {
        if (mpNull) mpNull->setPosition(mpNull->getPosition() + Point(w / 2.f, 0.f));
        if (mpRight) mpRight->setPosition(mpRight->getPosition() + Point(w, 0.f));
    }
    mpList = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(mpNull, "ScrollView_page"));
    if (mpList) {
        if (w > 0.f) {
            const Size size = mpList->getSize();
            mpList->setSize(Size(size.width + w, size.height));
            mpList->setPosition(mpList->getPosition() - Point(w / 2.f, 0.f));
            if (Widget* frame = getChildByNameRec(mpNull, "frame")) {
                frame->setSize(Size(frame->getSize().width + w, frame->getSize().height));
                frame->setPosition(frame->getPosition() - Point(w / 2.f, 0.f));
            }
        }
        mpMyTemplate = getChildByNameRec(mpList, "blowoff_my");
        mpPartnerTemplate = getChildByNameRec(mpList, "blowoff_partner");
        mpSysTemplate = getChildByNameRec(mpList, "blowoff_sys");
        mpSysIconTemplate = getChildByNameRec(mpList, "blowoff_sys_icon");
        mpBandTemplate = getChildByNameRec(mpList, "obi_day");
        for (Widget* t : {mpMyTemplate, mpPartnerTemplate, mpSysTemplate, mpSysIconTemplate, mpBandTemplate}) {
            if (!t) continue;
            // The templates have to leave the list, because preAddMessage removes all of the
            // list's children and they are needed for cloning afterwards.
            moveTo(t, mpNull);
            t->setVisible(false);
        }
        // The player's own bubbles move by the full extra width, system bubbles by half of it, and
        // the partner's keep their place at the left.
        if (mpMyTemplate) mpMyTemplate->setPosition(mpMyTemplate->getPosition() + Point(w, 0.f));
        if (w > 0.f) {
            for (Widget* t : {mpSysTemplate, mpSysIconTemplate})
                if (t) t->setPosition(t->getPosition() + Point(w / 2.f, 0.f));
        }
        if (mpBandTemplate) mpBandTemplate->setPosition(Point(mpList->getSize().width / 2.f, mpBandTemplate->getPositionY()));
        if (Widget* bar = getChildByNameRec(mpNull, "scrol_bar_chat")) bar->setPosition(bar->getPosition() + Point(w / 2.f, 0.f));
    }

    mpTabList = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(mpLeft, "ScrollView_tab"));
    if (mpTabList) {
        mpTabTemplate = getChildByNameRec(mpTabList, "tab_group_on");
        // The template stays inside the list as a hidden model for the rows. setupGroupList
        // therefore passes over it when it clears the old ones.
        if (mpTabTemplate) {
            mpTabTemplate->setTouchEnabled(false);
            mpTabTemplate->setVisible(false);
        }
        if (Widget* off = getChildByNameRec(mpTabList, "tab_group_off")) off->removeFromParent();
    }

    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->setTitle(kTitleIcon, "GCHAT_TTL_MAIN", nullptr);
        // Keeps the screen just above the frame's background.
        setLocalZOrder(frame->getBGZ() + 1);
    }

    if (Widget* number = getChildByNameRec(mpRight, "NC_number")) {
        const PlayerInfo* p = GetCurrentPlayerInfo();
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "0/%2d", p ? p->getGroupChatMemberMax() : 0);
        // The index is kept because selectGroupChat writes the room's member count into the same
        // label.
        mMemberCountIndex = addLabelASWithWidget(number, "NC_number", buffer, 0, 1);
    }

    InputManager::getInstance();  // the buttons are named through it
    // From here on the buttons carry the screen's prefix: the lookups above use plain names, those
    // below names such as "CsltChatTop.send_button".
    setupTouchEvent();
    scheduleUpdate();

    mpLeagueWait = getChildByNameRec(root, "league_wait");
    if (mpLeagueWait) mpLeagueWait->setVisible(false);
    mpSendButton = getChildByNameRec(root, "CsltChatTop.send_button");
    mpBattleButton = getChildByNameRec(root, "CsltChatTop.battle_button");
    mEntryButtons.clear();
    // The order is a contract with the enable methods, which take these by index: 0 league, 1
    // siege, 2 subdue, 3 special subdue, 4 multi, 5 tournament. A button missing from the layout
    // is stored as null so that those after it keep their index.
    for (const char* name : {"CsltChatTop.league_button", "CsltChatTop.attack_button", "CsltChatTop.subdue_button",
                             "CsltChatTop.sp_subdue_button", "CsltChatTop.free_button", "CsltChatTop.tournament_button"})
        mEntryButtons.push_back(getChildByNameRec(root, name));
    // The battle button stays visible in grey, while the other entry buttons are hidden until one
    // of them is asked for.
    if (mpBattleButton) enableBtn(mpBattleButton, false);
    for (Widget* b : mEntryButtons) {
        if (!b) continue;
        enableBtn(b, false);
        b->setVisible(false);
    }
    mpInviteButton = getChildByNameRec(root, "CsltChatTop.invite_chat_button");
    mpLeaveButton = getChildByNameRec(root, "CsltChatTop.leave_chat_button");
    mpMemberButton = getChildByNameRec(root, "CsltChatTop.member_chat_button");
    mpHostButton = getChildByNameRec(root, "CsltChatTop.host_chat_button");
    for (Widget* b : {mpInviteButton, mpLeaveButton, mpMemberButton, mpHostButton})
        if (b) enableBtn(b, false);
    // Lets update switch the send button by whether there is text in the input box.
    mbSendCheck = true;

    Widget* space = getChildByNameRec(mpNull, "text_space_skeleton");
    mpInput = createEditBoxIrregular(this, space, getChildByNameRec(space, "text_skeleton"),
                                     text("GCHAT_TXT_PLACEHOLDER"), 3);
    if (mpInput) {
        mpInput->setDelegate(this);
        mpInput->setMaxLength(masterValue(kMasterValueMaxLength));
    }
    // Stays hidden until open() is called.
    setVisible(false);
}

// The handler is called when the list reports SCROLL_TO_TOP, the end with the oldest messages. The
// target is held as a plain pointer and not retained here, so it has to live as long as the list
// can scroll.
void UIChatTop::setScrollViewBottomEventHandler(engine::Ref* object, ScrollHandler handler) {
    mpScrollTarget = object;
    mScrollHandler = handler;
}

void UIChatTop::open() {
    guiOpen();
    setVisible(true);
}

bool UIChatTop::isBackPushed() const {
    const CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    return frame && frame->isBackPushed();
}

bool UIChatTop::isClosePushed() const {
    const CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    return frame && frame->isClosePushed();
}

// With clear set, a result is handed out once. A later press overwrites a result that nobody has
// fetched.
int UIChatTop::getResult(bool clear) {
    const int result = mResult;
    if (clear) mResult = RESULT_NONE;
    return result;
}

bool UIChatTop::isSendPushed(bool clear) {
    const bool pushed = mbSendPushed;
    if (clear) mbSendPushed = false;
    return pushed;
}

// Gives the text copied when send was pressed, not what the box holds now.
void UIChatTop::getInputString(std::string& out, bool clear) {
    out = mInput;
    if (clear) mInput.clear();
}

void UIChatTop::enableSendButton(bool on) {
    // The comparison spares the button and its children a new tint when nothing changes.
    if (mpSendButton && mpSendButton->isTouchEnabled() != on) enableBtn(mpSendButton, on);
    // With false, update stops deciding by the text and the button stays off even while text is
    // typed. With true, the next update sets it by the text again.
    mbSendCheck = on;
}

void UIChatTop::clearInputString() {
    // Both the copied text and the box are emptied, so an old message can't be picked up again.
    mInput.clear();
    if (mpInput) mpInput->setText("");
}

void UIChatTop::setGroupChatName(uint64_t roomID, const std::string& name) {
    if (Widget* button = getGroupChatBtn(roomID)) setLabel(button, "text", name);
}

// The host button and the other entry buttons aren't in this group; they have methods of their
// own.
void UIChatTop::enableRightButtonGroup(bool on) {
    for (Widget* b : {mpBattleButton, mpInviteButton, mpLeaveButton, mpMemberButton})
        if (b) enableBtn(b, on);
}

// Leaves at most one of the entry and battle buttons in view. Null for shown hides them all;
// enabled false shows the button in grey.
void UIChatTop::showOnlyEntryButton(Widget* shown, bool enabled) {
    for (Widget* b : mEntryButtons) {
        if (!b || b == shown) continue;
        enableBtn(b, false);
        b->setVisible(false);
    }
    if (mpBattleButton && mpBattleButton != shown) {
        enableBtn(mpBattleButton, false);
        mpBattleButton->setVisible(false);
    }
    if (shown) {
        shown->setVisible(true);
        enableBtn(shown, enabled);
    }
}

void UIChatTop::enableBattleStartButton() { showOnlyEntryButton(mpBattleButton, true); }
// The indexes here and below follow the order in which setup fills mEntryButtons, so setup must
// have run first.
void UIChatTop::enableLeagueEntryButton() { showOnlyEntryButton(mEntryButtons[0], true); }
void UIChatTop::enableSiegeEntryButton() { showOnlyEntryButton(mEntryButtons[1], true); }
void UIChatTop::enableSubdueEntryButton() { showOnlyEntryButton(mEntryButtons[2], true); }
void UIChatTop::enableSpecialSubdueEntryButton() { showOnlyEntryButton(mEntryButtons[3], true); }
void UIChatTop::enableMultiEntryButton() { showOnlyEntryButton(mEntryButtons[4], true); }
void UIChatTop::enableTournamentEntryButton() { showOnlyEntryButton(mEntryButtons[5], true); }
// The button remains in view, greyed, and the other entry buttons are hidden as well.
void UIChatTop::disableBattleStartButton() { showOnlyEntryButton(mpBattleButton, false); }

// Takes the line off the screen and out of its list, and leaves the iterator on the entry that
// follows. Callers go on from there instead of stepping forward.
void UIChatTop::removeEntry(ChatWidgetList& list, ChatWidgetList::iterator& it) {
    if (it->widget) it->widget->removeFromParent();
    // Forgetting the ID lets the same message be added again later. Temporary messages were never
    // put into the set.
    if (&list == &mMessages && !it->temporary) mShownIDs.erase(it->messageID);
    it = list.erase(it);
    // The count of sorted entries at the front may no longer be right, so it falls back to 0 and
    // the next postAddMessage sorts the whole list, unless the caller sets it again.
    if (&list == &mMessages) mSorted = 0;
}

void UIChatTop::removeTemporaryMessage() {
    for (auto it = mMessages.begin(); it != mMessages.end();) {
        if (it->temporary) removeEntry(mMessages, it);
        else ++it;
    }
}

void UIChatTop::dropOldest() {
    // Counts messages with a real ID. Temporary ones don't use up the limit, though one met at the
    // end of the list is removed on the way.
    size_t real = mShownIDs.size();
    if (real <= static_cast<size_t>(ChatMsg::kKeptMax)) return;
    // The list is in order, newest first: the oldest are at its end.
    while (real > static_cast<size_t>(ChatMsg::kKeptMax) && !mMessages.empty()) {
        auto last = mMessages.end() - 1;
        if (!last->temporary) --real;
        removeEntry(mMessages, last);
    }
    // Removing from the end leaves the rest in order, so the 0 set by removeEntry can be put back
    // to the full length.
    mSorted = mMessages.size();
    // Bands stand above a shown message or go with it.
    for (auto it = mBands.begin(); it != mBands.end();) {
        // Temporary messages aren't in mShownIDs, so a band over one has to be let through by its
        // ID.
        if (mShownIDs.count(it->messageID) || it->messageID == kTemporaryMessageID) ++it;
        else removeEntry(mBands, it);
    }
}

void UIChatTop::restoreTitle(uint64_t roomID) {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame) return;
    const PlayerInfo* p = GetCurrentPlayerInfo();
    // A room ID of 0, or a room the player doesn't have, falls back to the general title.
    const GroupChatInfo* room = p && roomID != 0 ? p->mGroupChats.findByID(roomID) : nullptr;
    if (room) frame->setTitleDirect(kTitleIcon, room->mName, std::string());
    else frame->setTitle(kTitleIcon, "GCHAT_TTL_MAIN", nullptr);
}

Widget* UIChatTop::getGroupChatBtn(uint64_t roomID) {
    // The name is the one setupGrpChatBtn gives, with the prefix added by the registration: the
    // screen name, ".grp" and the room's number.
    return getChildByNameRec(mpTabList, std::string(kScreenName) + "." + roomButtonName(roomID));
}

void UIChatTop::selectGroupChatBtn(uint64_t roomID, bool on) {
    Widget* button = getGroupChatBtn(roomID);
    if (!button) return;
    // The selected tab is bright and takes no touch, so it can't be selected a second time; the
    // others are dim and can be pressed.
    button->setBright(on);
    button->setTouchEnabled(!on);
    if (!on) {
        // The unread badge goes when the room is left, not when it is opened.
        if (Widget* badge = getChildByNameRec(button, "badge"); badge && badge->isVisible()) badge->setVisible(false);
    }
    Widget* arrow = getChildByNameRec(button, "arrow");
    if (!arrow) return;
    while (engine::Node* old = arrow->getChildByName("arrowAnm")) old->removeFromParent();
    if (!on) return;
    // The arrow widget just holds the place for the animation. Old animations were removed above,
    // so repeated calls don't stack them.
    if (GUISelectIcon* anm = GUISelectIcon::create()) {
        anm->setName("arrowAnm");
        anm->setPosition(Point(arrow->getSize().width / 2.f, arrow->getSize().height / 2.f));
        arrow->addChild(anm);
    }
}

void UIChatTop::setHostButton(bool on) {
    if (!mpHostButton) return;
    // With this master value at 0 the button is greyed and its visibility left alone, whatever the
    // caller asks for.
    if (masterValue(kMasterValueMemberCheck) == 0) {
        enableBtn(mpHostButton, false);
        return;
    }
    enableBtn(mpHostButton, on);
    mpHostButton->setVisible(on);
}

void UIChatTop::setHostButtonBadgeCount(int count) {
    if (mpHostButton) tryBadge(mpHostButton, "host_badge", count, 1, 1, Point(-24.f, -8.f), 0.85f);
}

void UIChatTop::setSubBadgeCount(uint64_t roomID, int count) {
    if (Widget* button = getGroupChatBtn(roomID)) {
        // Comes to -32, -8, the same offset setupGrpChatBtn uses for this badge, so a later count
        // appears in the same place.
        const Point middle(-24.f - 8.f, -8.f);
        tryBadge(button, "badge2", count, 0, 0, middle, 0.85f);
    }
}

// Touch, brightness and tint change together, which is why callers can read isTouchEnabled as the
// button's whole state.
void UIChatTop::enableBtn(Widget* widget, bool on) {
    if (!widget) return;
    widget->setTouchEnabled(on);
    widget->setBright(on);
    setColorAll(widget, on ? kOnTint : kOffTint);
}

bool UIChatTop::checkBtn(const char* name, const char* key) {
    // Compares as many characters as the key has, so a longer name that begins with the key
    // matches too. A null on either side is no match.
    return name && key && std::strncmp(name, key, std::strlen(key)) == 0;
}

// Gives 0, which stands for no room, unless the string is a plain number that fits. The digits are
// checked first because strtoull would also take blanks and a sign: "-1" would turn into a huge
// number. "42" gives 42, while "42a" and an empty string give 0.
uint64_t UIChatTop::parseRoomNumber(const char* digits) {
    if (!digits || !*digits) return 0;
    for (const char* c = digits; *c; ++c)
        if (*c < '0' || *c > '9') return 0;
    // strtoull sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise be taken for a new one.
    errno = 0;
    const unsigned long long value = std::strtoull(digits, nullptr, 10);
    return errno == ERANGE ? 0 : static_cast<uint64_t>(value);
}

// --- per frame

void UIChatTop::update(float dt) {
    GUIBase::update(dt);
    // Done before the early returns below, so bubbles are made in frames without a press as well.
    makeBubblesInView();
    if (mbSendCheck && mpInput && mpSendButton) {
        const bool hasText = !mpInput->getText().empty();
        // Touches the button when its state changes and not in every frame.
        if (mpSendButton->isTouchEnabled() != hasText) enableBtn(mpSendButton, hasText);
    }
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string name = released;
    if (checkBtn(released, "CsltChatTop.chat_buton")) {
        accept(true);
        mResult = RESULT_GROUP_MENU;
        return;
    }
    if (checkBtn(released, "CsltChatTop.entry_button")) input->clearLastReleased();
    // A room tab: in "CsltChatTop.grp42" the number starts 4 characters after the dot. The length
    // check makes sure something follows "grp".
    if (const size_t at = name.find(".grp"); at != std::string::npos && at + 4 < name.size()) {
        accept(true);
        const uint64_t roomID = parseRoomNumber(name.c_str() + at + 4);
        // A number that can't be read clears the selection instead of opening a room.
        if (roomID != 0) selectGroupChat(roomID);
        else clearGroupChatID();
        return;
    }
    // Buttons that do nothing but report a result. Send and league are handled apart because they
    // depend on the text and on the castle level.
    struct Plain {
        const char* key;
        int result;
        bool decide;
    };
    static const Plain kPlain[] = {{"CsltChatTop.member_chat_button", RESULT_MEMBER, false},
                                   {"CsltChatTop.leave_chat_button", RESULT_LEAVE, false},
                                   {"CsltChatTop.invite_chat_button", RESULT_INVITE, false},
                                   {"CsltChatTop.host_chat_button", RESULT_HOST, false},
                                   {"CsltChatTop.battle_button", RESULT_BATTLE, true},
                                   {"CsltChatTop.attack_button", RESULT_ENTRY, true},
                                   {"CsltChatTop.subdue_button", RESULT_ENTRY, true},
                                   {"CsltChatTop.sp_subdue_button", RESULT_ENTRY, true},
                                   {"CsltChatTop.tournament_button", RESULT_ENTRY, true},
                                   {"CsltChatTop.free_button", RESULT_ENTRY, true}};
    if (checkBtn(released, "CsltChatTop.send_button")) {
        accept(true);
        // A press counts only while sending is allowed and there is text. The text is copied here,
        // so getInputString gives what stood in the box at this moment.
        if (mbSendCheck && mpInput && !mpInput->getText().empty()) {
            mbSendPushed = true;
            mInput = mpInput->getText();
        }
        return;
    }
    if (checkBtn(released, "CsltChatTop.league_button")) {
        const PlayerInfo* p = GetCurrentPlayerInfo();
        // Without a player the entry is refused just as it is below the required level.
        if (!p || p->getCastleLevel() < masterValue(kMasterValueLeagueLv)) {
            refuse();
            dispLeagueEntryWarningDialog(1);
        } else {
            accept(true);
            mResult = RESULT_ENTRY;
        }
        return;
    }
    for (const Plain& p : kPlain) {
        if (!checkBtn(released, p.key)) continue;
        accept(p.decide);
        // The entry buttons share one result. showOnlyEntryButton leaves at most one of them in
        // view, so the caller can tell which was meant from the one it enabled.
        mResult = p.result;
        return;
    }
}

// Type 0 shows a fixed text, type 1 one that names the castle level needed; other values show
// nothing.
void UIChatTop::dispLeagueEntryWarningDialog(int type) {
    if (type == 0) {
        ErrorDialog::createForCurScene("DLT_MSG_gchat_league_end", -1, nullptr, nullptr);
        return;
    }
    if (type != 1) return;
    ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_MSG_gchat_league_lv_limit", -1, nullptr, nullptr);
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterDialog* record =
        master ? master->mMasterDialogArray.getRecord("DLT_MSG_gchat_league_lv_limit", true) : nullptr;
    // Without the master record the dialog stays open with the text it was created with.
    if (!dialog || !record) return;
    // The text comes with downloaded data: only its number is filled in, it
    // is never used as a format.
    std::string message;
    UIUtil::replaceString(text(record->dlgTID.c_str()), "%d", std::to_string(masterValue(kMasterValueLeagueLv)),
                          message);
    dialog->setMsgText(message);
}

// --- rooms

void UIChatTop::setupGroupList(const GroupChatParamList& list) {
    if (!mpTabList || !mpTabTemplate) return;
    for (Widget* row : mpTabList->getWidgetChildren())
        if (row != mpTabTemplate) row->removeFromParent();
    const float rowHeight = mpTabTemplate->getSize().height;
    const int rows = static_cast<int>(list.size());
    // There is one gap fewer than rows: with rows 80 high and a gap of 10, 3 rows need 3 * 90 - 10
    // = 260. The container is made at least as high as the list, so that a few rows start at the
    // top and not at the bottom.
    const float inner = rows > 0 ? (rowHeight + kRowGap) * static_cast<float>(rows) - kRowGap : 0.f;
    const float listHeight = mpTabList->getSize().height;
    mpTabList->setInnerContainerSize(Size(mpTabList->getSize().width, std::max(inner, listHeight)));
    // The template's place counts from the top of the list.
    const float top = listHeight - mpTabTemplate->getPositionY();
    // Example: a list 400 high with the template at 350 puts it 50 below the top; in a container
    // of 600 the first row then goes to 550.
    const float firstY = mpTabList->getInnerContainerSize().height - top;
    for (int i = 0; i < rows; ++i) {
        Widget* row = mpTabTemplate->clone();
        row->setPosition(Point(mpTabTemplate->getPositionX(), firstY - static_cast<float>(i) * (rowHeight + kRowGap)));
        mpTabList->addChild(row);
        setupGrpChatBtn(row, list[static_cast<size_t>(i)]);
    }
    mpTabList->jumpToTop();
}

void UIChatTop::setupGrpChatBtn(Widget* row, const GroupChatParam& room) {
    row->setVisible(true);
    setLabel(row, "text", room.name);
    // Named before the registration, which adds the screen's prefix that getGroupChatBtn and
    // update look for.
    row->setName(roomButtonName(room.chatRoomID));
    InputManager::getInstance()->setupTouchEvent(row, kScreenName);
    row->setBright(false);
    row->setTouchEnabled(true);
    // Made transparent, as the widget serves as the place for the animation shown on the selected
    // tab.
    if (Widget* arrow = getChildByNameRec(row, "arrow")) arrow->setOpacity(0);
    const Point middle(-8.f, -8.f);
    tryBadge(row, "badge", room.unreadCount, 0, 0, middle, 0.85f);
    tryBadge(row, "badge2", room.applyCount, 0, 0, middle - Point(24.f, 0.f), 0.85f);
}

// The old tab is released before the new one is marked, so choosing the same room again ends with
// it marked. The selection is stored even if the player's data has no such room; the member count
// and the title then stay as they were. With 0 the old tab is released and nothing is marked.
void UIChatTop::selectGroupChat(uint64_t roomID) {
    if (mHighlightedRoomID != 0) selectGroupChatBtn(mHighlightedRoomID, false);
    mSelectedRoomID = mHighlightedRoomID = roomID;
    if (roomID != 0) selectGroupChatBtn(roomID, true);
    const PlayerInfo* p = GetCurrentPlayerInfo();
    const GroupChatInfo* room = p && roomID != 0 ? p->mGroupChats.findByID(roomID) : nullptr;
    if (!room) return;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%2d/%2d", room->mMemberCount, p->getGroupChatMemberMax());
    setLabelString(mMemberCountIndex, buffer);
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitleDirect(kTitleIcon, room->mName, std::string());
}

// --- messages

void UIChatTop::preAddMessage(bool first) {
    // A later batch adds to what is shown, so the lists are emptied for the first one alone.
    if (!mpList || !mpMyTemplate || !mpPartnerTemplate || !first) return;
    mMessages.clear();
    mBands.clear();
    mShownIDs.clear();
    mSorted = 0;
    mpList->removeAllChildrenWithCleanup(true);
    // The node went with the list's children. Clearing the pointer makes content() create a new
    // one instead of using the old.
    mpContent = nullptr;
    setVisibility(mpNull, "text_tips", false);
}

Widget* UIChatTop::content() {
    if (!mpContent) {
        // The lines sit in a node of their own: when the list grows at the
        // bottom, the node moves instead of every line shown.
        mpContent = Widget::create();
        mpList->addChild(mpContent);
    }
    return mpContent;
}

void UIChatTop::addMessage(const ChatMsg& msg) {
    if (!mpList || !mpMyTemplate || !mpPartnerTemplate) return;
    // Two answers may carry the same message (a poll and a send that both
    // start from the same newest ID): it is shown once.
    if (!msg.temporary && !mShownIDs.insert(msg.messageID).second) return;
    // User ID 0 marks a system message, drawn with an icon if it names a leader unit. Otherwise
    // the side depends on whether the current user wrote it.
    Widget* model = nullptr;
    if (msg.userID != 0) model = msg.userID == GetCurrentUserID() ? mpMyTemplate : mpPartnerTemplate;
    else model = msg.leaderUnitID != 0 ? mpSysIconTemplate : mpSysTemplate;
    if (!model) {
        // The ID was entered above though nothing is shown; taken out again, the message isn't
        // refused as a repeat later.
        if (!msg.temporary) mShownIDs.erase(msg.messageID);
        return;
    }
    // An empty widget of the bubble's size holds its place until the bubble
    // is made.
    Widget* holder = Widget::create();
    // With the model's anchor and place the holder is positioned just as the bubble will be, so
    // the swap needs no new layout.
    holder->setAnchorPoint(model->getAnchorPoint());
    holder->setPosition(model->getPosition());
    holder->setSize(Size(model->getSize().width, bubbleHeight(model, msg.message)));
    content()->addChild(holder);
    ChatWidget entry;
    entry.messageID = msg.messageID;
    entry.time = msg.messageTime;
    entry.widget = holder;
    // Keeps a copy of the message until the bubble is made. Entries are copied about in the sorts,
    // and the shared pointer spares them copying the text.
    entry.unbuilt = std::make_shared<const Unbuilt>(Unbuilt{msg, model});
    entry.kind = ChatWidget::KIND_MESSAGE;
    entry.temporary = msg.temporary;
    // Added at the end, out of order. The entry gets its place in the list and on the screen in
    // postAddMessage, which has to follow the batch.
    mMessages.push_back(entry);
}

void UIChatTop::setupMessage(Widget* bubble, const ChatMsg& msg) {
    if (Widget* unit = bubble->getChildByName("unit")) {
        setUnitIconToImageView(bubble, "unit", msg.leaderUnitID, msg.leaderUnitName.c_str(), true);
        // The low-definition icons are drawn at two thirds of the size.
        if (g_isUseSDResource) unit->setScale(1.5f);
    }
    if (!msg.name.empty()) setLabel(bubble, "user_text", msg.name);
    const float oldHeight = bubble->getSize().height;
    float newHeight = oldHeight;
    if (engine::ui::Label* comment = labelOf(getChildByNameRec(bubble, "comment_text"))) {
        // What the bubble has around its comment. It is read before the comment is resized and
        // added again to the new height.
        const float margin = oldHeight - comment->getSize().height;
        const Size area(comment->getSize().width, commentHeight(comment, msg.message));
        comment->setTextAreaSize(area);
        comment->setText(msg.message);
        comment->setSize(area);
        newHeight = area.height + margin;
    }
    // The bubble grows downward: its parts keep their distance from its top.
    if (newHeight != oldHeight) {
        // y counts up from the bottom, so the parts rise by as much as the bubble grows: from 100
        // to 196, a part at 80 goes to 176 and is still 20 below the top.
        for (Widget* child : bubble->getWidgetChildren())
            child->setPositionY(child->getPositionY() + (newHeight - oldHeight));
        bubble->setSize(Size(bubble->getSize().width, newHeight));
    }
    if (msg.userID == 0) {
        // Comes after the shift above, which moved this icon too: its place follows from the new
        // height alone.
        if (Widget* unit = bubble->getChildByName("unit")) unit->setPositionY(-newHeight / 2.f);
    }
    std::string time;
    UIUtil::setTimeFormatString(msg.messageTime, time);
    setLabel(bubble, "time_text", time);
}

// Costs little when nothing is due: entries already built are skipped at once. It runs every
// frame, on scrolling and at the end of each batch.
void UIChatTop::makeBubblesInView() {
    if (!mpList || !mpContent) return;
    const float view = mpList->getSize().height;
    // The view in the content node's coordinates, a view's height more on either side.
    const float low = -mpList->getInnerContainer()->getPositionY() - mpContent->getPositionY() - view;
    const float high = low + 3.f * view;
    for (ChatWidget& entry : mMessages) {
        if (!entry.unbuilt) continue;
        Widget* holder = entry.widget;
        const float bottom = holder->getPositionY() - holder->getAnchorPoint().y * holder->getSize().height;
        // Overlapping the range is enough, so a long message is built before its middle comes near
        // the view.
        if (bottom > high || bottom + holder->getSize().height < low) continue;
        // The model is one of the templates setup moved out of the list, which is why it is still
        // there to clone.
        Widget* bubble = entry.unbuilt->model->clone();
        setupMessage(bubble, entry.unbuilt->msg);
        bubble->setVisible(true);
        bubble->setPosition(holder->getPosition());
        mpContent->addChild(bubble);
        holder->removeFromParent();
        // The entry keeps its ID, its order and its placed mark; just the widget changes. Dropping
        // unbuilt marks it as done and lets go of the copied message.
        entry.widget = bubble;
        entry.unbuilt.reset();
    }
}

void UIChatTop::setupDatePlate(Widget* band, const Util::DateTime& date) {
    std::string out;
    UIUtil::setDateFormatString(date, out);
    setLabel(band, "text", out);
}

void UIChatTop::setupUnreadPlate(Widget* band) { setLabel(band, "text", text("GCHAT_TXT_UNREAD")); }

// There is a single unread band, so its date doesn't matter; a date band is found by its day.
Widget* UIChatTop::bandFor(int kind, const Util::DateTime& date) const {
    for (const ChatWidget& band : mBands) {
        if (band.kind != kind) continue;
        if (kind == ChatWidget::KIND_UNREAD || band.time.isSameDate(date)) return band.widget;
    }
    return nullptr;
}

void UIChatTop::onListScroll(engine::Ref*, int type) {
    // A fast scroll may carry the list further than the bubbles made ahead.
    makeBubblesInView();
    // mbListening is off while a batch is laid out, so the list's own jumps don't ask for more
    // messages.
    if (!mbListening || type != static_cast<int>(engine::ui::ScrollviewEventType::SCROLL_TO_TOP)) return;
    if (mpScrollTarget && mScrollHandler) (mpScrollTarget->*mScrollHandler)();
}

// Turns the entries added since the last call into a laid-out list: sort, drop the oldest, set the
// bands, size the container, place the lines, then scroll. firstNewID above 0 asks for the unread
// band over that message; first marks the batch that fills an empty screen.
void UIChatTop::postAddMessage(bool first, int firstNewID) {
    if (!mpList || mMessages.empty()) return;
    mbListening = false;
    // What was shown is in order already: only the batch's own are sorted
    // and merged in.
    if (mSorted > mMessages.size()) mSorted = 0;
    // With 20 entries in order and 5 new ones, the 5 are sorted by themselves and then merged with
    // the 20. This works for older messages as well as newer ones.
    std::stable_sort(mMessages.begin() + static_cast<std::ptrdiff_t>(mSorted), mMessages.end(), newerFirst);
    std::inplace_merge(mMessages.begin(), mMessages.begin() + static_cast<std::ptrdiff_t>(mSorted), mMessages.end(),
                       newerFirst);
    mSorted = mMessages.size();
    // Needs the order made just above, as it takes the oldest from the end.
    dropOldest();
    if (mMessages.empty()) return;

    // The unread band stands above the first new message.
    if (firstNewID > 0 && mpBandTemplate) {
        auto unread = std::find_if(mBands.begin(), mBands.end(),
                                   [](const ChatWidget& b) { return b.kind == ChatWidget::KIND_UNREAD; });
        if (unread != mBands.end()) {
            // The band is moved to the new message instead of adding a second one.
            unread->messageID = firstNewID;
        } else {
            Widget* band = mpBandTemplate->clone();
            setupUnreadPlate(band);
            band->setVisible(true);
            content()->addChild(band);
            ChatWidget entry;
            entry.messageID = firstNewID;
            entry.widget = band;
            entry.kind = ChatWidget::KIND_UNREAD;
            mBands.push_back(entry);
        }
    }

    // A date band above the oldest message of every group but the topmost.
    bool added = false;
    for (size_t i = 1; i < mMessages.size() && mpBandTemplate; ++i) {
        const ChatWidget& newer = mMessages[i - 1];
        const ChatWidget& older = mMessages[i];
        // Neighbours of the same day need no band. The ID check also passes over a pair whose
        // order doesn't come from the IDs, as with a temporary message.
        if (older.time.isSameDate(newer.time) || older.messageID >= newer.messageID) continue;
        // Walking from the newest, `newer` is the oldest message of its group.
        const int groupOldest = newer.messageID;
        auto existing = std::find_if(mBands.begin(), mBands.end(), [&](const ChatWidget& b) {
            return b.kind == ChatWidget::KIND_DATE && b.time.isSameDate(newer.time);
        });
        if (existing != mBands.end()) {
            // Older messages of that day have come in since, so the band moves up to the new
            // oldest one.
            existing->messageID = groupOldest;
            continue;
        }
        Widget* band = mpBandTemplate->clone();
        setupDatePlate(band, newer.time);
        band->setVisible(true);
        content()->addChild(band);
        ChatWidget entry;
        entry.messageID = groupOldest;
        entry.time = newer.time;
        entry.widget = band;
        entry.kind = ChatWidget::KIND_DATE;
        mBands.push_back(entry);
        added = true;
    }
    // Moved bands don't need the sort: the layout below finds a band by its message ID and not by
    // its position in the list.
    if (added) mBands.sortByMessageID();

    // Someone reading older messages keeps the list where it is.
    engine::ui::Widget* inner = mpList->getInnerContainer();
    // The inner container is at 0 when the list shows its bottom and goes negative as the reader
    // scrolls up. Both values are read before the resize below, which may move the container.
    const bool keep = inner->getPositionY() < -kKeepAbove;
    const float kept = inner->getPositionY();

    float height = kInnerExtra;
    for (const ChatWidget& band : mBands) height += band.widget->getSize().height + kBandGap;
    for (const ChatWidget& message : mMessages) height += message.widget->getSize().height + kMessageGap;
    mpList->setInnerContainerSize(Size(mpList->getSize().width, height));
    if (keep) inner->setPositionY(kept);

    // The lines shown before stay where they are in the node: the newest of
    // them fixes how far the node moves, and only the lines whose place
    // within it changed (the batch's own, a moved band) are placed.
    std::vector<float> ys;
    ys.reserve(mMessages.size() + mBands.size());
    float y = kBottomStart;
    float unreadTop = 0.f;
    float base = 0.f;
    bool anchored = false;
    for (const ChatWidget& message : mMessages) {
        // Goes from the newest message upward, so y grows with age; a band is added after its
        // message and so stands above it.
        y += message.widget->getSize().height + kMessageGap;
        ys.push_back(y);
        if (!anchored && message.placed) {
            // Example: a line at 300 in the node that now belongs at 390 gives a base of 90. The
            // node moves up by 90 and the line stays at 300 within it. If nothing was placed
            // before, the base is 0.
            base = y - message.widget->getPositionY();
            anchored = true;
        }
        for (const ChatWidget& band : mBands) {
            if (band.messageID != message.messageID) continue;
            y += band.widget->getSize().height + kBandGap;
            ys.push_back(y);
            if (band.kind == ChatWidget::KIND_UNREAD) unreadTop = topOf(band.widget, y);
        }
    }
    content()->setPositionY(base);
    size_t at = 0;
    auto place = [&](ChatWidget& entry) {
        const float wanted = ys[at++] - base;
        // Lines already in the right place aren't touched, which keeps a small batch cheap in a
        // long list.
        if (!entry.placed || entry.widget->getPositionY() != wanted) entry.widget->setPositionY(wanted);
        entry.placed = true;
    };
    for (ChatWidget& message : mMessages) {
        place(message);
        for (ChatWidget& band : mBands)
            if (band.messageID == message.messageID) place(band);
    }

    const float innerHeight = mpList->getInnerContainerSize().height;
    if (first) {
        // The percentage counts from the top: an unread band whose top is at 600 in a container of
        // 2000 gives 100 - 30 = 70. If no message has firstNewID, unreadTop is still 0 and the
        // list goes to the bottom.
        if (firstNewID > 0 && innerHeight > 0.f) mpList->jumpToPercentVertical(100.f - 100.f * unreadTop / innerHeight);
        else mpList->jumpToBottom();
    } else if (!keep) {
        // Whoever was near the bottom follows the new messages there; a reader further up isn't
        // moved.
        mpList->scrollToPercentVertical(100.f, kScrollSeconds, true);
    }

    // The jump has changed the view, so its bubbles are made now instead of showing empty holders
    // until the next update.
    makeBubblesInView();

    mpList->addEventListenerScrollView(
        [this](engine::Ref* sender, engine::ui::ScrollviewEventType type) { onListScroll(sender, static_cast<int>(type)); });
    // Switched on again last, after the sizes, places and jumps of this batch.
    mbListening = true;
}

}  // namespace CslTown
