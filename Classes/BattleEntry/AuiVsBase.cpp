/*
 * Runs the shared part of a battle waiting room: six member slots, the recruitment condition, the
 * clock, the room code and the viewer count, drawn on layout widgets that are looked up by name.
 * After init has prepared the widgets, sortMemberInfo puts the members in entry order, and
 * setEntry or setupUserInfo1 draws a slot as waiting or taken. Slots count from 0 in code and from
 * 1 in widget names, with kSideSize as the first slot of the second side. update advances the
 * texts, the countdown and the condition button each frame. Presses are read by comparing the last
 * released widget name with a button's full name, so the button tests work without callbacks.
 */
#include "BattleEntry/AuiVsBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/BattleUserSortedIDs.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterValue.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/DateTime.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;
namespace kit = AuiEntryKit;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kDimText(64, 64, 64);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kBlack(0, 0, 0);
constexpr int kNumberFont = 1;
constexpr float kRematchStep = 40.f;

// The recruitment buttons by kind (index 0 unused).
const char* const kRoomButtons[] = {
    nullptr, "recruit_anyone_button", "recruit_nearby_button", "recruit_friend_button",
    "code_button", "recruit_strong_button", "recruit_rookie_button",
};
// The buttons a press of which changes the condition (the code never does).
const char* const kChangeButtons[] = {
    "recruit_friend_button", "recruit_anyone_button", "recruit_nearby_button",
    "recruit_strong_button", "recruit_rookie_button",
};
// The index is mFrameCounter / 8, which runs from 0 to 3, so this list must keep four entries as
// long as update wraps its counter at 32.
const char* const kPollingTexts[] = {"AUI_TXT_POLLING", "AUI_TXT_POLLING2", "AUI_TXT_POLLING3", "AUI_TXT_POLLING4"};
// Indexed by the clock text kind. Entry 0 is null and stays unread, because setTextOnClock hides
// the frame for kinds outside 1 to 3.
const char* const kClockTexts[] = {nullptr, "AUI_TXT_WAIT_AUDIENCE", "AUI_TXT_WAIT_ENEMY", "AUI_TXT_WAIT_MEMBER"};
const char* const kDummyVoices[] = {"SE_DMY_VOICE1", "SE_DMY_VOICE2", "SE_DMY_VOICE3", "SE_DMY_VOICE4"};

InputManager* input() { return InputManager::getInstance(); }

// Null covers a missing input manager, a missing name and an empty one, so callers need a single
// test for "nothing was released".
const char* lastReleased() {
    InputManager* in = input();
    const char* name = in ? in->getLastReleasedName(false) : nullptr;
    return name && *name ? name : nullptr;
}

// Accepts null so that the result of a name lookup can be passed straight in even when the layout
// lacks the widget.
void show(Widget* widget, bool on) {
    if (widget) widget->setVisible(on);
}

// The three flags change together, so that a hidden button does not keep taking touches and a
// shown one is ready to be pressed.
void showTouchable(Widget* widget, bool on) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setEnabled(on);
    widget->setTouchEnabled(on);
}

// Buttons carry the screen name as a prefix in the layout, and the same full name is what the
// released-name tests search for.
std::string fullName(const char* button) { return std::string(AuiVsBase::kScreenName) + "." + button; }

// The cast turns both a missing child and a child of another type into null.
GUIFont* fontIn(Widget* parent, const char* name) {
    return dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(parent, name));
}

// The font `fontName` in placeholder `holder` below `parent`, made once.
GUIFont* ensureFont(Widget* parent, const char* holder, const char* fontName, const engine::Color3B& colour) {
    // Looking first lets a redraw reuse the font. The colour argument matters only on creation; a
    // font that already exists keeps its own, so a caller with a changing colour must set it
    // afterwards.
    if (GUIFont* font = fontIn(parent, fontName)) return font;
    return GUIBase::createGUIFontWithParent(parent, holder, fontName, "", kNumberFont, 1, colour);
}

// Seconds of a server date text; false for an empty or unreadable one.
bool secondsOf(const char* text, int64_t& seconds) {
    if (!text || !*text) return false;
    Util::DateTime date;
    date.parse(text);
    // A time of zero or less counts as a failed parse. The output is left untouched on failure, so
    // callers can keep the default they prepared.
    if (date.getPastMsec() <= 0) return false;
    seconds = date.getPastMsec() / 1000;
    return true;
}

// Deadlines are computed from server date texts, so they are compared with the server's clock here
// and not with the device's.
int64_t serverSecondsNow() {
    const Util::DateTime& now = MainController::mpInstance ? MainController::mpInstance->getVServerTime()
                                                           : HTTPDataMediator::getVirtualServerTime();
    return now.getPastMsec() / 1000;
}

}  // namespace

// A null layout name becomes an empty string. The entry effects start armed, so the first member
// drawn in each slot gets the pop and the voice.
AuiVsBase::AuiVsBase(const char* layoutFile) : BuiBase(kScreenName, layoutFile ? layoutFile : "") {
    std::fill(std::begin(mSlotUnitIDs), std::end(mSlotUnitIDs), kNoUnit);
    std::fill(std::begin(mSlotEntryEffect), std::end(mSlotEntryEffect), true);
}

AuiVsBase::~AuiVsBase() { mMemberInfoArr.clear(); }

AuiVsBase* AuiVsBase::create(const char* layoutFile) { return finishCreate(new AuiVsBase(layoutFile)); }

Widget* AuiVsBase::widget(const char* name) const { return getChildByNameRec(getRootWidget(), name); }

Widget* AuiVsBase::button(const char* name) const { return widget(fullName(name).c_str()); }

// Adds one for the layout's numbering: slot 0 with "list%d" finds "list1". A slot out of range
// gives null, which the show helpers ignore.
Widget* AuiVsBase::slotWidget(const char* format, int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    char name[64];
    std::snprintf(name, sizeof name, format, slot + 1);
    return widget(name);
}

// Reads the digit right after the prefix and returns it as a slot: "refusal_button3" gives 2,
// while a missing prefix, "refusal_button7" or a null name gives -1.
int AuiVsBase::slotOfName(const char* name, const char* prefix) {
    const char* at = name && prefix ? std::strstr(name, prefix) : nullptr;
    if (!at) return -1;
    at += std::strlen(prefix);
    if (at[0] < '1' || at[0] > '6') return -1;
    // A second digit is refused, otherwise "button12" would be read as button 1.
    if (at[1] >= '0' && at[1] <= '9') return -1;
    return at[0] - '1';
}

// Both limits belong to yellow: 31 is white, 30 and 10 are yellow, 9 is red.
engine::Color3B AuiVsBase::clockColour(int seconds) {
    if (seconds > 30) return kWhite;
    if (seconds < 10) return kRed;
    return kYellow;
}

// --- life

bool AuiVsBase::init() {
    if (!BuiBase::init()) return false;
    // The ID list is global, so it is emptied here to keep the users of an earlier room out of
    // this one.
    gBattleUserIDArr.reserve(kBattleUserIDReserve);
    gBattleUserIDArr.clear();
    // Taken once from the lobby's mode. It selects the VS animation below and makes setupUserInfo1
    // disguise the other members' units, whereas update reads the lobby's mode anew each frame.
    mbCodeRoom = AuiCtrl::siRoomMode == ROOM_KIND_CODE;
    if (Widget* pivot = widget("pivot_center")) pivot->setOpacity(0);
    show(widget("unit_list_glayout"), false);
    // Starts at 1 because slot 0 is not offered for rejection; setRejectButtonEnabled refuses it
    // too.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        kit::setText(slotWidget("AuiVsBase.refusal_button%d", slot), "text", kit::text("AUI_TXT_REJECT"));
    }
    show(widget("image_you"), false);
    show(widget("time_limit"), false);
    mClockTextKind = CLOCK_TEXT_NONE;
    std::fill(std::begin(mUnitIcons), std::end(mUnitIcons), nullptr);
    if (Widget* vs = widget("imege_vs")) {
        // The image itself is made transparent and not invisible, since it stays the parent of the
        // animation added next.
        vs->setOpacity(0);
        kit::addChara(vs, "ETC", mbCodeRoom ? "entry_VS_nodrow" : "entry_VS");
        // The animation just added is expected at the end of the child list. The empty test keeps
        // back() from being called on an empty list when nothing was added.
        if (Widget* anm = vs->getWidgetChildren().empty() ? nullptr : vs->getWidgetChildren().back())
            anm->setPosition(engine::Point(0.f, 0.f));
    }
    setCodeInputLayout(false);
    if (Widget* warning = widget("text_warning")) {
        // Remembers the lowered resting place of the warning text. setUnderText returns the label
        // there, which also undoes the shift made by setRematchWarning.
        mWarningPos = warning->getPosition();
        mWarningPos.y -= kWarningDrop;
    }
    return true;
}

void AuiVsBase::update(float dt) {
    BuiBase::update(dt);
    // The delay only builds up between two updates. Members drawn in the same frame therefore
    // start one gap after another, while someone who arrives later starts at once.
    if (mEntryEffectDelay > 0.f) mEntryEffectDelay = 0.f;

    // The counter wraps at 32 and the text changes every eighth frame: 8 shows entry 1, 16 entry
    // 2, 24 entry 3, and 0 the first again. Only slots marked as waiting by setEntry are touched.
    mFrameCounter = (mFrameCounter + 1) % 32;
    if (mFrameCounter % 8 == 0) {
        const char* textID = kPollingTexts[mFrameCounter / 8];
        for (int slot = 1; slot < kSlotCount; ++slot) {
            if (mSlotWaiting[slot])
                kit::setText(getRootWidget(), slotName("entry_text%d", slot).c_str(), kit::text(textID));
        }
    }

    // The clock stops at zero, but mbCountDownRunning stays set, so the kick methods do not start
    // it again. The cast drops the fraction, and the number is redrawn only when the whole second
    // changes.
    if (mbCountDownRunning && mCountDown > 0.f) {
        mCountDown = std::max(0.f, mCountDown - dt);
        const int seconds = static_cast<int>(mCountDown);
        if (seconds != mShownSeconds) showClockNumber(seconds);
    }

    // The condition is locked until a second member is in the room. The state has to change before
    // setRoomBtn runs, because that method takes the button colour from it.
    if (mRoomBtnState == ROOM_BTN_WAIT_MEMBER) {
        if (mpPolling && mpPolling->mMembers.size() > 1) {
            mRoomBtnState = ROOM_BTN_CHANGEABLE;
            setRoomBtn(mRoomKinds[mRoomKindIndex]);
        }
    } else if (mRoomBtnState == ROOM_BTN_WAIT_TEAM) {
        // Here the second member must be on the player's own team; opponents alone do not unlock
        // the condition.
        int mine = 0;
        if (mpPolling)
            for (const auto& member : mpPolling->mMembers) mine += member.second.mbMyTeam ? 1 : 0;
        if (mine >= 2) {
            mRoomBtnState = ROOM_BTN_CHANGEABLE;
            setRoomBtn(mRoomKinds[mRoomKindIndex]);
        }
    } else if (mRoomBtnState == ROOM_BTN_CHANGEABLE) {
        // Presses are looked at only in the changeable state, so a grey button has no effect even
        // if it is released.
        if (const char* name = lastReleased()) checkRoomChange(name);
    }

    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (lobby && AuiCtrl::siRoomMode == ROOM_KIND_CODE) {
        // Without force this costs nothing while the code is unchanged, and it picks up a code
        // that reaches the lobby after the room was built.
        setMatchingCode(lobby->mRoomCode, false);
        const char* name = lastReleased();
        // The dialog needs a known code and no other code dialog open. Without the second test, a
        // name still readable in the next frame would open another one.
        if (!CsltUICodeDialog::mpInstance && name && std::strstr(name, fullName("code_button").c_str()) &&
            mShownCode >= 0) {
            accept(false);
            // Falls back to this room as the parent when there is no basis window.
            engine::Node* parent = CslTownBasisWindow::mpInstance
                                       ? static_cast<engine::Node*>(CslTownBasisWindow::mpInstance)
                                       : static_cast<engine::Node*>(this);
            CsltUICodeDialog::createWithCode("DLT_MSG_code", mShownCode, parent);
        }
    }
    updateViewerText();
}

// --- members

int AuiVsBase::listedMembers() const {
    // Entries with user ID 0 are not counted, so the result can be lower than the size of the
    // array.
    int count = 0;
    for (const ClientInfo& m : mMemberInfoArr) count += m.mUserID != 0 ? 1 : 0;
    return count;
}

void AuiVsBase::sortMemberInfo(const std::map<unsigned int, ClientInfo>& members) {
    mMemberInfoArr.clear();
    mEntryEffectDelay = 0.f;
    for (const auto& member : members) {
        if (static_cast<int>(mMemberInfoArr.size()) >= kSlotCount) break;
        mMemberInfoArr.push_back(member.second);
    }
    // The global ID list is rebuilt in the same order as mMemberInfoArr, so position i means the
    // same member in both. If user 20 entered before user 10, the order is 20, 10 with mIndex 0
    // and 1.
    gBattleUserIDArr.clear();
    // Stable: equal dates keep the map's ascending user IDs.
    std::stable_sort(mMemberInfoArr.begin(), mMemberInfoArr.end(),
                     [](const ClientInfo& a, const ClientInfo& b) { return a.mEntryDate < b.mEntryDate; });
    for (size_t i = 0; i < mMemberInfoArr.size(); ++i) {
        mMemberInfoArr[i].mIndex = static_cast<int>(i);
        gBattleUserIDArr.push_back(mMemberInfoArr[i].mUserID);
    }
}

// Being absent from the list means rejection only once an answer has arrived; before that the list
// is empty for everyone. Viewers are excluded first. The result rests on mMemberInfoArr, so
// sortMemberInfo has to run on the newest members before this is asked.
bool AuiVsBase::isRejectedMe() const {
    if (AuiCtrl::sbViewerMode) return false;
    if (!mpPolling || mpPolling->mAnswerCount <= 0) return false;
    const unsigned int me = GetCurrentUserID();
    for (const ClientInfo& member : mMemberInfoArr)
        if (member.mUserID == me) return false;
    return true;
}

// --- slots

std::string AuiVsBase::slotName(const char* format, int slot) {
    // Builds the same one-based name as slotWidget, for helpers that take a name instead of a
    // widget. The slot is not checked here.
    char name[64];
    std::snprintf(name, sizeof name, format, slot + 1);
    return name;
}

void AuiVsBase::setEnabledUser(int slot, bool on) { show(slotWidget("list%d", slot), on); }

void AuiVsBase::setEnabledUserName(int slot, bool on) { show(slotWidget("user_name%d", slot), on); }

void AuiVsBase::setEnabledUmap(int slot, bool on) {
    // A slot of -1 stands for all slots and is handled by one call for each.
    if (slot == -1) {
        for (int s = 0; s < kSlotCount; ++s) setEnabledUmap(s, on);
        return;
    }
    show(slotWidget("umapNum%d", slot), on);
    show(slotWidget("NL_umap%d", slot), on);
    show(slotWidget("unit_obi_umap%d", slot), on);
}

void AuiVsBase::setEnabledCastleLv(int slot, bool on) {
    if (slot == -1) {
        for (int s = 0; s < kSlotCount; ++s) setEnabledCastleLv(s, on);
        return;
    }
    show(slotWidget("unit_obi_castle%d", slot), on);
}

void AuiVsBase::setEnabledMoney(int slot, bool on) {
    // Only the fourth slot has a money display; calls for other slots are accepted and do nothing,
    // so setEntry can call this for whichever slot it draws.
    if (slot != 3) return;
    // The font and the caption are made on the first call, even when that call hides them. This
    // must come before the show calls, which find the font by its name.
    if (!mbShowMoney) {
        mbShowMoney = true;
        ensureFont(getRootWidget(), "NL_vs_money", "asmoney", kWhite);
        kit::setText(getRootWidget(), "vs_get_text", kit::text("UI_TXT_RSV_MONEY"));
    }
    show(widget("asmoney"), on);
    show(widget("vs_get_text"), on);
    show(widget("vs_money"), on);
}

void AuiVsBase::hideSlotExtras(int slot) {
    // Slot 0, and the second side when mbSideBLikeFirstSlot is set, keep their friend icon and
    // reject button as they are unless the matching flag asks for hiding. For other slots both are
    // hidden unconditionally.
    const bool likeFirst = slot == 0 || (slot >= kSideSize && mbSideBLikeFirstSlot);
    if (!likeFirst || mbShowFriendIcon) show(slotWidget("icon_friend%d", slot), false);
    if (!likeFirst || mbHideRejectOnEmpty) showTouchable(slotWidget("AuiVsBase.refusal_button%d", slot), false);
}

void AuiVsBase::setEntry(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    // Marks the slot for the changing text in update and arms the effect again, so the next member
    // to take it pops in.
    mSlotWaiting[slot] = true;
    mSlotEntryEffect[slot] = true;
    // The container is shown first and its member parts are hidden one by one after it, because
    // the waiting text has to remain visible in the otherwise empty slot.
    setEnabledUser(slot, true);
    hideSlotExtras(slot);
    setEnabledCastleLv(slot, false);
    setEnabledUmap(slot, false);
    setEnabledUserName(slot, false);
    setEnabledMoney(slot, false);
    if (slot > 0) {
        Widget* waiting = slotWidget("entry_text%d", slot);
        show(waiting, true);
        kit::setText(getRootWidget(), slotName("entry_text%d", slot).c_str(), kit::text("AUI_TXT_POLLING"));
    }
    setupUnitIcon(slot, 0, "");
    show(slotWidget("icon_star%d", slot), false);
    show(slot == 0 ? widget("unit_list_glayout") : slotWidget("mask%d", slot), false);
}

// Differs from setEntry in that the money frame is hidden whatever the slot, while setEntry
// touches it for slot 3 alone.
void AuiVsBase::setEntryGhost(int slot) {
    setEntry(slot);
    show(widget("vs_money"), false);
}

// Swaps the slot's user panel for its join button. The "team_a" names serve both sides here;
// setupVSBtn gives slots of the second side the other team's title. Slot 0 has no join button and
// is refused.
void AuiVsBase::setEntryBtn(int slot) {
    if (slot <= 0 || slot >= kSlotCount) return;
    setEnabledUser(slot, false);
    showTouchable(slotWidget("AuiVsBase.team_a_button%d", slot), true);
    mSlotEntryEffect[slot] = true;
}

void AuiVsBase::runEntryEffect(int slot, int voiceUnit) {
    Widget* container = slotWidget("list%d", slot);
    if (!container) return;
    // The callback takes its data as a pointer, so the unit ID itself is packed into the pointer
    // value and unpacked in callBackPlayUnitVoice; nothing is allocated. The scale goes 0.9, 1.0,
    // 1.1 and back to 1.0, and the closing nullptr ends the argument list.
    container->runAction(engine::Sequence::create(
        engine::DelayTime::create(mEntryEffectDelay),
        engine::CallFuncND::create(this, callfuncND_selector(AuiVsBase::callBackPlayUnitVoice),
                                   reinterpret_cast<void*>(static_cast<intptr_t>(voiceUnit))),
        engine::ScaleTo::create(kEntryScaleStep, 0.9f), engine::ScaleTo::create(kEntryScaleStep, 1.0f),
        engine::ScaleTo::create(kEntryScaleStep, 1.1f), engine::ScaleTo::create(kEntryScaleStep, 1.0f), nullptr));
    // Disarmed at once, since every redraw passes through here and would otherwise repeat the pop
    // and the voice.
    mSlotEntryEffect[slot] = false;
    mEntryEffectDelay += kEntryEffectGap;
}

void AuiVsBase::setupUserInfo1(int slot, const char* name, int unitID, const char* unitName, int figure, int wins,
                               bool isFriend, bool showReject, int money, float, bool isMe) {
    if (slot < 0 || slot >= kSlotCount) return;
    setEnabledUser(slot, true);
    mSlotIsMe[slot] = isMe;
    // In a code room the other members' units stay hidden. The player's own unit is shown as it
    // is.
    const bool disguised = mbCodeRoom && !isMe;
    // The voice follows the disguise as well, because the real unit's voice would give away what
    // the icon hides.
    if (mSlotEntryEffect[slot]) runEntryEffect(slot, disguised ? kPlaceholderUnit : unitID);
    mSlotWaiting[slot] = false;
    // Slot 0 has no join button, waiting text or reject button to switch, so showReject is ignored
    // for it.
    if (slot > 0) {
        showTouchable(slotWidget("AuiVsBase.team_a_button%d", slot), false);
        show(slotWidget("entry_text%d", slot), false);
        showTouchable(slotWidget("AuiVsBase.refusal_button%d", slot), showReject);
    }
    if (disguised) {
        unitID = kPlaceholderUnit;
        unitName = "???";
    }
    setupUnitIcon(slot, unitID, unitName ? unitName : "");
    // The friend mark needs both the room's setting and the member's flag.
    show(slotWidget("icon_friend%d", slot), mbShowFriendIcon && isFriend);
    show(slot == 0 ? widget("unit_list_glayout") : slotWidget("mask%d", slot), false);
    drawFigures(slot, figure, wins, money, isMe);
    showName(slot, name ? name : "");
}

void AuiVsBase::setupUserInfoForNameHide(int slot, const char* name, int unitID, const char* unitName, int figure,
                                         int wins, bool isFriend, bool showReject, int money, float unused, bool isMe,
                                         bool hide) {
    std::string shown = name ? name : "";
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const char* key = "BTL_TROPHY_MATCHIN_USER_NAME_HIDE";
    // The name is replaced only when the master value exists and equals 1 and the member is not a
    // friend. Passing true for hide keeps the real name. Existence is tested before the value is
    // read.
    if (master && master->mMasterBattleValueArray.isExist(key) &&
        master->mMasterBattleValueArray.getRecordValue(key) == 1 && !isFriend && !hide) {
        shown = kit::text("TRP_UN_NAME");
    }
    setupUserInfo1(slot, shown.c_str(), unitID, unitName, figure, wins, isFriend, showReject, money, unused, isMe);
}

// The number is created below the slot's container, or below the root if the layout has none, and
// is made visible because an earlier state may have hidden it.
void AuiVsBase::setNumber(int slot, const char* holder, const char* fontName, int value) {
    Widget* container = slotWidget("list%d", slot);
    const std::string font = slotName(fontName, slot);
    if (GUIFont* number = ensureFont(container ? container : getRootWidget(), slotName(holder, slot).c_str(),
                                     font.c_str(), kWhite)) {
        number->setNumber(value);
        number->setVisible(true);
    }
}

// The battle kind decides what figure means: it goes to the umap number in some kinds, to the
// castle level in others, and is not drawn in the rest. Kinds without a case leave the widgets as
// they stand.
void AuiVsBase::drawFigures(int slot, int figure, int wins, int money, bool isMe) {
    const bool sideB = slot >= kSideSize;
    switch (mBattleKind) {
    case 11: case 12: case 13: case 14: {
        // The first side needs only the room's setting; the second side also needs a nonzero
        // master value.
        const bool points = mbShowUmap && (!sideB || kit::masterValue(kMasterValueLeagueSideBPoints) != 0);
        setEnabledUmap(slot, points);
        if (points) setNumber(slot, "NL_umap%d", "umapNum%d", figure);
        // A count of zero hides the star, and then its number is not updated either.
        show(slotWidget("icon_star%d", slot), wins != 0);
        if (wins != 0) setNumber(slot, "SC_win%d", "cwinNum%d", wins);
        break;
    }
    case 21: case 22:
        setEnabledUmap(slot, false);
        setEnabledCastleLv(slot, false);
        break;
    case 31: case 32: case 61: case 62: case 91:
        // These kinds show the castle level without asking mbShowCastleLv, unlike the group that
        // follows.
        setEnabledCastleLv(slot, true);
        setNumber(slot, "NC_clv%d", "clv%d", figure);
        if (slot == 3) {
            // Enabling comes first because it creates the font that the next line looks up.
            setEnabledMoney(3, true);
            if (GUIFont* font = fontIn(getRootWidget(), "asmoney")) font->setNumber(money);
        }
        break;
    case 41: case 42: case 51: case 52: case 53: case 81: case 82:
        setEnabledCastleLv(slot, mbShowCastleLv);
        if (mbShowCastleLv) setNumber(slot, "NC_clv%d", "clv%d", figure);
        break;
    case 70: case 71: case 72: case 73: {
        bool points;
        // The player's own slot is tested before the side, so a player placed on the second side
        // follows the setting for their own points and not the one for that side.
        if (isMe) points = kit::masterValue(kMasterValueTrophyMyPoints) == 1;
        else if (sideB) points = kit::masterValue(kMasterValueTrophySideBPoints) == 1;
        else points = kit::masterValue(kMasterValueTrophySideAPoints) == 1;
        points = points && mbShowUmap;
        setEnabledUmap(slot, points);
        if (points) setNumber(slot, "NL_umap%d", "umapNum%d", figure);
        show(slotWidget("icon_star%d", slot), false);
        break;
    }
    case 111: case 112: case 113: case 121: case 122: case 123:
        setEnabledUmap(slot, false);
        show(slotWidget("icon_star%d", slot), false);
        setEnabledCastleLv(slot, false);
        break;
    default:
        break;
    }
}

void AuiVsBase::showName(int slot, const char* name) {
    Widget* holder = slotWidget("user_name%d", slot);
    if (!holder) return;
    holder->setVisible(true);
    kit::setText(holder, "user_name", name);
}

void AuiVsBase::setupUnitIcon(int slot, int unitID, const char* unitName) {
    if (slot < 0 || slot >= kSlotCount) return;
    GUIUnitIcon*& icon = mUnitIcons[slot];
    // Every answer redraws the slots: the same unit keeps its icon (and its animation).
    if (icon && unitID >= 0 && mSlotUnitIDs[slot] == unitID) return;
    // The ID is stored even if no icon can be made. The test above also needs an icon, so an empty
    // slot is tried again on the next redraw.
    mSlotUnitIDs[slot] = unitID;
    Widget* holder = slotWidget("unit%d", slot);
    // A negative ID empties the slot and leaves it without an icon.
    if (unitID < 0) {
        if (icon) icon->removeFromParent();
        icon = nullptr;
        mSlotPlaceholderIcon[slot] = false;
        return;
    }
    if (icon && unitID == kPlaceholderUnit && mSlotPlaceholderIcon[slot]) return;
    if (icon) icon->removeFromParent();
    icon = nullptr;
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    // A unit missing from the master data gets no icon; the old one has already been removed by
    // then.
    const bool known = master && master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, true);
    if (known && holder) {
        // In versus kinds the slots of the first side pass false and those of the second side
        // true. In other kinds all slots pass true.
        const bool facingRight = !(isVersusKind() && slot < kSideSize);
        icon = GUIUnitIcon::create(unitID, unitName ? unitName : "", 0, 0, facingRight, 0);
        if (icon) holder->addChild(icon);
    }
    mSlotPlaceholderIcon[slot] = unitID == kPlaceholderUnit;
}

// Arms the effect again for everyone but the player, whose own slot should not pop a second time.
void AuiVsBase::resetEntryEffect() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (mSlotIsMe[slot]) continue;
        if (Widget* container = slotWidget("list%d", slot)) {
            // An effect stopped halfway could leave the panel at 0.9 or 1.1, so the scale is put
            // back to 1 right after.
            container->stopAllActions();
            container->setScale(1.f);
        }
        mSlotEntryEffect[slot] = true;
    }
}

// Two a side use slots 0, 1, 3 and 4, which are lowered together with their join buttons. The drop
// is relative to the current position, so a second call would lower them again.
void AuiVsBase::setup2vs2Layout() {
    for (int slot : {0, 1, 3, 4}) {
        for (Widget* w : {slotWidget("list%d", slot), slotWidget("AuiVsBase.team_a_button%d", slot)}) {
            if (!w) continue;
            engine::Point at = w->getPosition();
            at.y -= k2vs2Drop;
            w->setPosition(at);
        }
    }
}

// Kind 3 offers the join button on slots 1 to 5, kind 2 leaves out slots 2 and 5, and other values
// hide them all. The second side's separate buttons stay hidden, as the first set covers both
// sides.
void AuiVsBase::setupVSBtn(int kind) {
    for (int slot = 1; slot < kSlotCount; ++slot) {
        Widget* button = slotWidget("AuiVsBase.team_a_button%d", slot);
        if (!button) continue;
        kit::setText(button, "title_text", kit::text(slot < kSideSize ? "AUI_TXT_TEAM_A" : "AUI_TXT_TEAM_B"));
        kit::setText(button, "lead_text", kit::text("AUI_TXT_TEAM_BTN"));
        const bool on = kind == 3 || (kind == 2 && slot != 2 && slot != 5);
        showTouchable(button, on);
    }
    for (int slot = kSideSize; slot < kSlotCount; ++slot)
        showTouchable(slotWidget("AuiVsBase.team_b_button%d", slot), false);
}

// Sets the flag that drawFigures asks before it shows points, and makes the number fonts ahead of
// the first member.
void AuiVsBase::initUmap() {
    mbShowUmap = true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Widget* container = slotWidget("list%d", slot);
        ensureFont(container ? container : getRootWidget(), slotName("NL_umap%d", slot).c_str(),
                   slotName("umapNum%d", slot).c_str(), kWhite);
    }
}

void AuiVsBase::initWin() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Widget* container = slotWidget("list%d", slot);
        kit::setText(getRootWidget(), slotName("win_text%d", slot).c_str(), kit::text("UI_TXT_CWIN"));
        ensureFont(container ? container : getRootWidget(), slotName("SC_win%d", slot).c_str(),
                   slotName("cwinNum%d", slot).c_str(), kWhite);
    }
}

// With checkMaster, a master value of 0 turns the level off before any font is made. Kinds that
// show the level unconditionally do not look at this flag.
void AuiVsBase::initCastleLevel(bool checkMaster) {
    if (checkMaster && kit::masterValue(kMasterValueCastleLv) == 0) {
        mbShowCastleLv = false;
        return;
    }
    mbShowCastleLv = true;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Widget* band = slotWidget("unit_obi_castle%d", slot);
        kit::setText(band, "lv_text", kit::text("UI_TXT_LV"));
        ensureFont(band ? band : getRootWidget(), slotName("NC_clv%d", slot).c_str(), slotName("clv%d", slot).c_str(),
                   kWhite);
    }
}

// --- buttons

bool AuiVsBase::released(const char* button) const {
    // A substring match, so the released name may carry text before or after the button's full
    // name, such as a slot number.
    const char* name = lastReleased();
    return name && std::strstr(name, fullName(button).c_str());
}

bool AuiVsBase::isPushedLeaveButton() const { return released("leave_button"); }
bool AuiVsBase::isPushedAttackButton() const { return released("go_button"); }
bool AuiVsBase::isPushedSubdueButton() const { return released("null_button"); }
bool AuiVsBase::isPushedNearButton() const { return released("vs_near_button"); }
bool AuiVsBase::isPushedDecideButton() const { return released("decision_button"); }

// Returns 1 for the on button, 2 for the off button and 0 when neither was released.
int AuiVsBase::isPushedLevelEqualButton() const {
    if (released("lv_on_button")) return 1;
    if (released("lv_off_button")) return 2;
    return 0;
}

// Returns a team and not a slot: "team_a_button2" is slot 1 and gives team 1, "team_a_button5" is
// slot 4 and gives team 2. Button 1 belongs to slot 0, which cannot be joined, so it gives -1 like
// no press.
int AuiVsBase::getPushedEntryButton() const {
    const char* name = lastReleased();
    int slot = slotOfName(name, fullName("team_a_button").c_str());
    if (slot < 0) slot = slotOfName(name, fullName("team_b_button").c_str());
    if (slot == 1 || slot == 2) return 1;
    if (slot >= 3) return 2;
    return -1;
}

int AuiVsBase::getPushedRejectButton() {
    const int slot = slotOfName(lastReleased(), fullName("refusal_button").c_str());
    if (slot < 0) return -1;
    // The slot is about to change hands, so its effect is armed for whoever is drawn there next.
    mSlotEntryEffect[slot] = true;
    return slot;
}

void AuiVsBase::setEnabledAttackButton(bool on) { showTouchable(button("go_button"), on); }
void AuiVsBase::setEnabledLeaveButton(bool on) {
    showTouchable(button("leave_button"), on);
    if (on) kit::setText(button("leave_button"), "text", kit::text("UI_TXT_LEAVE"));
}
void AuiVsBase::setEnabledNearButton(bool on) { showTouchable(button("vs_near_button"), on); }

void AuiVsBase::setEnabledDecideButton(bool on, bool sally) {
    Widget* button = this->button("decision_button");
    showTouchable(button, on);
    kit::setText(button, "text", kit::text(sally ? "UI_TXT_SALLY" : "UI_TXT_DECIDE_TEAM"));
}

void AuiVsBase::setEnabledSubdueButton(bool on) {
    Widget* button = this->button("null_button");
    showTouchable(button, on);
    kit::setText(button, "text", kit::text("AUI_SUBDUE_PLAY_BTN"));
}

void AuiVsBase::setAllRejectButtonEnabled(bool on) {
    for (int slot = 1; slot < kSlotCount; ++slot) setRejectButtonEnabled(slot, on);
}

void AuiVsBase::setRejectButtonEnabled(int slot, bool on) {
    if (slot <= 0 || slot >= kSlotCount) return;
    showTouchable(slotWidget("AuiVsBase.refusal_button%d", slot), on);
}

// Dims a button without hiding it. Touch goes off together with the colour, so a grey button
// cannot be pressed; visibility remains the business of the setEnabled methods.
void AuiVsBase::setButtonBright(const char* name, bool bright) {
    Widget* button = this->button(name);
    if (!button) return;
    button->setColor(bright ? kWhite : kGrey);
    if (auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameRec(button, "text")))
        label->setColor(bright ? kWhite : kDimText);
    button->setTouchEnabled(bright);
}

void AuiVsBase::setAttackButtonBright(bool bright) {
    kit::setText(button("go_button"), "text", kit::text("UI_TXT_SALLY"));
    setButtonBright("go_button", bright);
}
void AuiVsBase::setDecideButtonBright(bool bright) { setButtonBright("decision_button", bright); }
void AuiVsBase::setSubdueButtonBright(bool bright) { setButtonBright("null_button", bright); }

void AuiVsBase::setupLevelBtn(bool bright, bool onShown, bool offShown) {
    for (const auto& [name, on] :
         {std::pair<const char*, bool>{"lv_on_button", onShown}, {"lv_off_button", offShown}}) {
        Widget* button = this->button(name);
        if (!button) continue;
        showTouchable(button, on);
        setColorAll(button, bright ? kWhite : kGrey);
    }
    // Without a condition button the level panel moves to the origin. The state comes from
    // setFirstRoomKind, so that call has to be made earlier for this choice to be right.
    if (mRoomBtnState == ROOM_BTN_NONE) {
        if (Widget* panel = widget("unit_lv")) panel->setPosition(engine::Point(0.f, 0.f));
    }
}

// Shows or hides the whole panel and changes only touch on the two buttons; which of them is
// visible is left as setupLevelBtn set it.
void AuiVsBase::setLevelBtnEnabled(bool on) {
    show(widget("unit_lv"), on);
    for (const char* name : {"lv_on_button", "lv_off_button"})
        if (Widget* button = this->button(name)) button->setTouchEnabled(on);
}

void AuiVsBase::setupLevelEqualText() { kit::setText(getRootWidget(), "lv_title", kit::text("AUI_TXT_LEVEL_EQ")); }
void AuiVsBase::setupImageYou(bool on) { show(widget("image_you"), on); }
void AuiVsBase::setupImagePartner2(bool on) { show(widget("image_partner"), on); }
void AuiVsBase::setCodeInputLayout(bool on) { show(widget("code_frame"), on); }

// --- texts and clock

void AuiVsBase::setUnderText(const char* text) {
    Widget* warning = widget("text_warning");
    if (!warning) return;
    warning->setVisible(true);
    warning->setPosition(mWarningPos);
    kit::setText(getRootWidget(), "text_warning", text ? text : "");
}

void AuiVsBase::setRematchWarning(int n) {
    Widget* warning = widget("text_warning");
    if (!warning) return;
    warning->setVisible(true);
    kit::setText(getRootWidget(), "text_warning", kit::text("AUI_LG_TIPS"));
    // The shift starts from the label's present position: 40 down for n of 2, 80 for 3, and none
    // for other values.
    engine::Point at = warning->getPosition();
    if (n == 2) at.y -= kRematchStep;
    else if (n == 3) at.y -= 2 * kRematchStep;
    warning->setPosition(at);
}

// A negative kind keeps the stored one and only redraws, which is how setupTimer calls it. A
// stored kind outside 1 to 3 hides the frame.
void AuiVsBase::setTextOnClock(int kind) {
    if (kind >= 0) mClockTextKind = kind;
    const int shown = mClockTextKind;
    if (shown <= 0 || shown > 3) {
        show(widget("frame_time"), false);
        return;
    }
    show(widget("frame_time"), true);
    Widget* text = widget("text_time");
    show(text, true);
    kit::setText(getRootWidget(), "text_time", kit::text(kClockTexts[shown]));
}

void AuiVsBase::showClockNumber(int seconds) {
    mShownSeconds = seconds;
    GUIFont* font = ensureFont(getRootWidget(), "NC_time", "clockSecond", kWhite);
    if (!font) return;
    // Set on every call, because the font is created once and its colour has to follow the
    // seconds.
    font->setColor(clockColour(seconds));
    font->setNumber(seconds);
}

// Sets and shows the time but does not make it run; startClock raises the running flag before it
// comes here.
void AuiVsBase::setupTimer(int seconds) {
    mCountDown = static_cast<float>(seconds);
    show(widget("time_limit"), true);
    setTextOnClock(-1);
    showClockNumber(seconds);
}

// Starts from the smaller of the two values, or from the full limit once the time is already over.
// With a limit of 60, 45 left starts at 45, and 0 or -1 starts at 60.
void AuiVsBase::startClock(int limit, int remaining, bool fullWhenOver) {
    int start = std::min(limit, remaining);
    if (remaining < 1 || (fullWhenOver && remaining > limit)) start = limit;
    mbCountDownRunning = true;
    setupTimer(start);
}

void AuiVsBase::kickCountDown(const char* createDate, bool child) {
    // Only the first call counts, so callers may repeat this with every answer without resetting
    // the clock.
    if (mbCountDownRunning) return;
    int limit = kit::masterValue(kMasterValueClockLimit);
    if (limit < 1) limit = kDefaultClockLimit;
    limit = std::min(limit, kMaxClockLimit);
    int64_t remaining = limit;
    int64_t created = 0;
    // The remaining time is the creation time plus the limit minus now: created 15 seconds ago
    // with a limit of 60 leaves 45, or 44 for a child. An unreadable date leaves the full limit.
    if (secondsOf(createDate, created)) {
        remaining = created + limit - serverSecondsNow() - (child ? 1 : 0);
    }
    // Clamped in 64 bits before the cast, so a date far off cannot overflow the int. The ends -1
    // and limit + 1 still tell startClock that the time is over or above the limit.
    startClock(limit, static_cast<int>(std::clamp<int64_t>(remaining, -1, limit + 1)), false);
}

// Works like kickCountDown with the audience's own limit and default, and without the second taken
// off for a child. Both share one running flag, so whichever is called first keeps the clock.
void AuiVsBase::kickCountDownForAudienceEntry(const char* createDate) {
    if (mbCountDownRunning) return;
    int limit = kit::masterValue(kMasterValueAudienceLimit);
    if (limit < 1) limit = kDefaultAudienceLimit;
    limit = std::min(limit, kMaxClockLimit);
    int64_t remaining = limit;
    int64_t created = 0;
    if (secondsOf(createDate, created)) remaining = created + limit - serverSecondsNow();
    startClock(limit, static_cast<int>(std::clamp<int64_t>(remaining, -1, limit + 1)), true);
}

void AuiVsBase::setViewerWindow(bool on) {
    Widget* window = widget("observe1");
    // The window needs all three: the request, a lobby to read the counts from, and the audience
    // feature being enabled.
    if (!on || !AuiCtrl::getInstance() || !DataBase::isEnabledAudience()) {
        show(window, false);
        return;
    }
    show(window, true);
    kit::setText(getRootWidget(), "text_watch", kit::text("AUI_TXT_VIEW"));
    if (!mpViewerLabel) {
        mpViewerLabel =
            GUIBase::createGUIFontWithParent(getRootWidget(), "NC_watch", "viewerLabel", "-/-", kNumberFont, 1, kWhite);
    }
    // Forgets the counts last drawn, so the call below compares against -1 and writes the current
    // ones.
    mShownAudienceMax = mShownAudienceNum = -1;
    updateViewerText();
}

void AuiVsBase::updateViewerText() {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    auto* label = dynamic_cast<GUIFont*>(mpViewerLabel);
    if (!lobby || !label) return;
    // This runs every frame, so the label is rewritten only when a count has changed. Until
    // setViewerWindow has made the label, the method returns above.
    if (lobby->mAudienceMax == mShownAudienceMax && lobby->mAudienceNum == mShownAudienceNum) return;
    mShownAudienceMax = lobby->mAudienceMax;
    mShownAudienceNum = lobby->mAudienceNum;
    // A maximum below 1 is drawn as "-/-". Otherwise 3 viewers of 20 give "3/20".
    if (mShownAudienceMax < 1) {
        label->setString("-/-");
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", mShownAudienceNum, mShownAudienceMax);
    label->setString(text);
}

void AuiVsBase::setMatchingCode(int code, bool force) {
    // force draws the label even for an unchanged code, which setRoomBtn needs on the first
    // display.
    if (code == mShownCode && !force) return;
    mShownCode = code;
    if (!mpCodeLabel) {
        kit::setText(getRootWidget(), "code_title", kit::text("AUI_TXT_APPO_NUMBER"));
        mpCodeLabel =
            GUIBase::createGUIFontWithParent(getRootWidget(), "NC_code", "codeLabel", "", kNumberFont, 1, kWhite);
    }
    if (auto* label = dynamic_cast<GUIFont*>(mpCodeLabel)) {
        char text[16];
        // A negative code means none is known yet and is drawn as dashes; 42 is drawn as "00042".
        // The tap mark below follows the same test.
        if (code < 0) std::snprintf(text, sizeof text, "-----");
        else std::snprintf(text, sizeof text, "%05d", code);
        label->setString(text);
    }
    show(widget("pivot_tap"), code >= 0);
}

void AuiVsBase::setMatchingCodeCenter() {
    Widget* button = this->button("code_button");
    if (!button) return;
    // The old x is read before the button moves, because the other widgets shift by the same
    // distance: with the button at 120, a title at 100 goes to -20. A repeated call finds x at 0
    // and moves nothing.
    const float x = button->getPosition().x;
    button->setPosition(engine::Point(0.f, button->getPosition().y));
    for (const char* name : {"pivot_tap", "code_title", "code_frame"}) {
        if (Widget* w = widget(name)) w->setPosition(engine::Point(w->getPosition().x - x, w->getPosition().y));
    }
}

// --- recruitment condition

void AuiVsBase::setFirstRoomKind(int kind) {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    // A room tied to a chat room has no recruitment condition, whatever kind was asked for.
    if (lobby && lobby->mChatRoomID != 0) kind = ROOM_KIND_NONE;
    // Decided on the kind before the viewer case clears it. A code room hides this panel but keeps
    // its kind, since setRoomBtn still has to show the code.
    show(widget("recruit"), !AuiCtrl::sbViewerMode && kind != ROOM_KIND_NONE && kind != ROOM_KIND_CODE);
    if (AuiCtrl::sbViewerMode) kind = ROOM_KIND_NONE;
    mRoomKindIndex = 0;
    const bool rookie = kit::masterValue(kMasterValueRookie) == 1;
    // Fills the list that checkRoomChange walks through; entry 0 is shown first. In this branch,
    // asking for anyone starts with the strong condition and offers anyone as the next press.
    if (kit::masterValue(kMasterValueRecruitment2) != 0 && mBattleKind == 32) {
        if (kind == ROOM_KIND_ANYONE) {
            mRoomKinds[0] = ROOM_KIND_STRONG;
            mRoomKinds[1] = ROOM_KIND_ANYONE;
            mRoomKindCount = 2;
            mRoomBtnState = ROOM_BTN_CHANGEABLE;
            if (rookie) {
                mRoomKinds[2] = ROOM_KIND_ROOKIE;
                mRoomKindCount = 3;
            }
        } else if (kind == ROOM_KIND_NEARBY || kind == ROOM_KIND_FRIEND) {
            mRoomKinds[0] = kind;
            mRoomKinds[1] = ROOM_KIND_STRONG;
            mRoomKinds[2] = ROOM_KIND_ANYONE;
            mRoomKindCount = 3;
            // Starting with nearby or friend keeps the button locked until a second member of the
            // own team is there; update then releases it.
            mRoomBtnState = ROOM_BTN_WAIT_TEAM;
        } else {
            mRoomKinds[0] = ROOM_KIND_ANYONE;
            mRoomKindCount = 1;
        }
    } else {
        mRoomKinds[0] = kind;
        // The count is 2 even where the second entry is none. In those cases the state is not made
        // changeable here, so the list is not walked.
        mRoomKindCount = 2;
        if (kind == ROOM_KIND_ANYONE) {
            mRoomKinds[1] = ROOM_KIND_FRIEND;
            mRoomBtnState = ROOM_BTN_CHANGEABLE;
            const bool withRookie = mBattleKind == 13 || mBattleKind == 14 || mBattleKind == 62 || mBattleKind == 64;
            if (withRookie && rookie) {
                mRoomKinds[2] = ROOM_KIND_ROOKIE;
                mRoomKindCount = 3;
            }
        } else if (kind == ROOM_KIND_CODE) {
            mRoomKinds[1] = ROOM_KIND_NONE;
            mRoomBtnState = ROOM_BTN_FIXED;
        } else if (kind == ROOM_KIND_NEARBY || kind == ROOM_KIND_FRIEND) {
            mRoomKinds[1] = ROOM_KIND_ANYONE;
            // In versus kinds a second member on either side unlocks the condition; elsewhere it
            // has to be someone on the own team.
            mRoomBtnState = isVersusKind() ? ROOM_BTN_WAIT_MEMBER : ROOM_BTN_WAIT_TEAM;
        } else {
            mRoomKinds[1] = ROOM_KIND_NONE;
        }
    }
    // Comes after the state is settled, because the colour depends on it.
    setRoomBtn(mRoomKinds[0]);
    if (mpPolling && kit::masterValue(kMasterValueRecruitment2) != 0) {
        // The poller gets the first listed kind, which can differ from the one passed in, so that
        // its request agrees with the button on screen.
        mpPolling->mRequestedRoomMode = mRoomKinds[0];
        mpPolling->mbRoomModeSwitchable = true;
    }
}

void AuiVsBase::setRoomBtn(int kind) {
    kit::setText(getRootWidget(), "recruit_title", kit::text("MATCHING_COND"));
    const engine::Color3B colour = mRoomBtnState == ROOM_BTN_CHANGEABLE ? kWhite : kGrey;
    // The kinds double as indexes into kRoomButtons. Showing one and hiding the rest in the same
    // pass leaves at most one visible, and none when the kind is none.
    for (int k = ROOM_KIND_ANYONE; k <= ROOM_KIND_ROOKIE; ++k) {
        Widget* button = this->button(kRoomButtons[k]);
        if (!button) continue;
        button->setVisible(k == kind);
        button->setEnabled(k == kind);
        setColorAll(button, colour);
    }
    if (kind == ROOM_KIND_CODE) {
        show(widget("code"), true);
        AuiCtrl* lobby = AuiCtrl::getInstance();
        setMatchingCode(lobby ? lobby->mRoomCode : -1, true);
        Widget* tap = widget("pivot_tap");
        // The animation is added only while the widget has no children, so repeated calls do not
        // stack copies.
        if (tap && tap->getWidgetChildren().empty()) kit::addChara(tap, "ETC", "waitNO");
        show(tap, mShownCode >= 0);
    }
}

int AuiVsBase::checkRoomChange(const char* name) {
    if (!name) return 0;
    bool hit = false;
    for (const char* button : kChangeButtons) hit = hit || std::strstr(name, fullName(button).c_str());
    // The count is tested here because the next line divides by it.
    if (!hit || mRoomKindCount <= 0) return 0;
    // Steps to the next kind and wraps: with three entries the index goes 0, 1, 2, 0. The poller
    // and the button both receive the new kind, and the return value is that kind, or 0 when
    // nothing changed.
    mRoomKindIndex = (mRoomKindIndex + 1) % mRoomKindCount;
    const int kind = mRoomKinds[mRoomKindIndex];
    accept(true);
    if (mpPolling) mpPolling->mRequestedRoomMode = kind;
    setRoomBtn(kind);
    return kind;
}

// Ends the choice for good at the current kind: the button turns grey, and update neither reads
// its presses nor unlocks it again.
void AuiVsBase::fixRoomBtn() {
    mRoomBtnState = ROOM_BTN_FIXED;
    setRoomBtn(mRoomKinds[mRoomKindIndex]);
}

// --- sounds and dialogs

void AuiVsBase::playMatchingParentSE(int count) { mParentSEMemberCount = count; }

// Compares with the count stored by the last call of this method or of playMatchingParentSE. Going
// from 1 to 2 is silent because fewer than two were there before, 2 to 3 plays the joining sound,
// and 3 to 2 plays the cancel sound.
void AuiVsBase::playMatchingChildSE(int count) {
    if (count > mParentSEMemberCount && mParentSEMemberCount >= 2) Sound::SoundManager::safePlay2dSE("SE_SUMMON1");
    else if (count < mParentSEMemberCount) Sound::SoundManager::playSE4UI_Cancel();
    mParentSEMemberCount = count;
}

void AuiVsBase::createErrorDialog(int code) {
    // Uses the basis window as the dialog's parent and this room when there is none.
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, frame ? frame : static_cast<engine::Node*>(this), nullptr,
                                     nullptr);
}

// Receives the unit ID that runEntryEffect packed into the pointer, so data must not be
// dereferenced. A disguised member gets one of the dummy voices, picked at random, and other units
// their own.
void AuiVsBase::callBackPlayUnitVoice(engine::Node*, void* data) {
    const int unit = static_cast<int>(reinterpret_cast<intptr_t>(data));
    if (unit == kPlaceholderUnit) {
        Sound::SoundManager::safePlay2dSE(kDummyVoices[Util::PresentationRand(4)]);
        return;
    }
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playNormalUnitVoice2D(unit);
}

}  // namespace CslTown
