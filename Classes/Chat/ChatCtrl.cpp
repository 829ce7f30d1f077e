/*
 * Runs the group chat as a step machine. update calls runStep, which hands over to one step
 * function per step; the function returns the next step, or mStep to stay. The steps read button
 * results from the screens and send requests through the connection, then wait until it is idle or
 * until a listener callback moves mStep on. The shared state is mCurrentRoomID (the room shown),
 * mRoomToOpen (the room to enter once the room list arrives) and the retained screen pointers, of
 * which a null one means the screen is not open. An ending goes through quit, which only marks it;
 * stepQuit waits for the last answers, closes the screens and hands the result to the bar.
 */
#include "Chat/ChatCtrl.h"

#include <cstring>

#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/UIChatFriendList.h"
#include "Chat/UIChatGroupMenu.h"
#include "Chat/UIChatRecruitmentDetail.h"
#include "Chat/UIChatRecruitmentSetting.h"
#include "Chat/UIChatSearchList.h"
#include "Chat/UIChatSetting.h"
#include "Chat/UIChatTop.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/ErrorDialog.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/SaveData.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"

namespace CslTown {

namespace {

// The web battle mode codes the room's entry buttons follow (the league's
// are the battle entry's own).
constexpr int kWebModeSiege = 32;
constexpr int kWebModeSubdue = 62;
constexpr int kWebModeSpecialSubdue = 64;

PlayerInfo* player() { return GetCurrentPlayerInfo(); }

Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

}  // namespace


// Gives 0 while no master data exists, so the features switched by a master value count as off
// until it is loaded.
int ChatCtrl::masterValue(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// --- creation

ChatCtrl* ChatCtrl::create(MainController& town, uint64_t roomID) {
    // Only one chat may live at a time. The static pointer is cleared before the old chat leaves
    // its parent, so nothing that runs during the removal can reach the chat that is going.
    if (ChatCtrl* live = mpInstance) {
        mpInstance = nullptr;
        if (live->getParent()) live->removeFromParent();
    }
    auto* chat = new ChatCtrl(town);
    if (!chat->init(roomID)) {
        // Not yet autoreleased here, so the failed object is deleted directly; a release from the
        // pool as well would free it twice.
        delete chat;
        return nullptr;
    }
    // From here the pool owns the object: the caller has to add it to a parent or retain it before
    // the pool drains.
    chat->autorelease();
    return chat;
}

// Opens the chat for a user instead of a room. It differs from create only in the init it runs,
// and replaces a live chat in the same way.
ChatCtrl* ChatCtrl::createWithUserID(MainController& town, uint32_t userID) {
    if (ChatCtrl* live = mpInstance) {
        mpInstance = nullptr;
        if (live->getParent()) live->removeFromParent();
    }
    auto* chat = new ChatCtrl(town);
    if (!chat->initWithUserID(userID)) {
        delete chat;
        return nullptr;
    }
    chat->autorelease();
    return chat;
}

ChatCtrl::~ChatCtrl() {
    // Comes first because queued requests can keep the connection alive longer than this object;
    // without it a late answer would call a listener that no longer exists.
    if (mpConnect) mpConnect->detachOwner();
    // Only the references: the screens may be going with the same scene,
    // whose children must not change while it lets go of them.
    engine::safeRelease(mpFriendCtrl);
    engine::safeRelease(mpDialog);
    engine::safeRelease(mpList);
    engine::safeRelease(mpGroupMenu);
    engine::safeRelease(mpResearch);
    engine::safeRelease(mpSearchList);
    engine::safeRelease(mpRecruitDetail);
    engine::safeRelease(mpRecruitSetting);
    engine::safeRelease(mpHostSetting);
    engine::safeRelease(mpAdmission);
    engine::safeRelease(mpDeportation);
    engine::safeRelease(mpAppointment);
    engine::safeRelease(mpTop);
}

void ChatCtrl::cleanup() {
    // Taken off the town without quitting: its screens go with it.
    if (mpConnect) mpConnect->detachOwner();
    closeDetail();
    closeDialog();
    drop(mpList);
    drop(mpGroupMenu);
    drop(mpResearch);
    drop(mpSearchList);
    drop(mpRecruitDetail);
    drop(mpRecruitSetting);
    drop(mpHostSetting);
    drop(mpAdmission);
    drop(mpDeportation);
    drop(mpAppointment);
    drop(mpTop);
    // The base runs last, after the screens have been dropped while this node is still whole.
    engine::Node::cleanup();
}

uint64_t ChatCtrl::loadLastRoomID() {
    // Kept whole; a save from before holds the low 32 bits as an int.
    const Json::Value* saved = Util::SaveData::getJson(kSaveRecord, kSaveKey);
    if (!saved) return 0;
    // Unsigned is tried first, as an ID above the signed 64-bit maximum can be read only that way.
    if (saved->isUInt64()) return saved->asUInt64();
    // A non-negative integer has already passed the test above, so this is reached by negative
    // values: a saved -2 becomes 18446744073709551614. An ID that matches none of the player's
    // rooms leads to the room selection later.
    if (saved->isInt64()) return static_cast<uint64_t>(saved->asInt64());
    return 0;
}

// Called when a room is picked or created, not when the chat ends, so the choice survives a
// session that never quits properly.
void ChatCtrl::saveLastRoomID(uint64_t roomID) {
    Util::SaveData::setJson(kSaveRecord, kSaveKey, Json::Value(Json::UInt64(roomID)));
}

bool ChatCtrl::init(uint64_t roomID) {
    if (!engine::Node::init()) return false;
    // 0 asks for the room used last. If none was saved the value stays 0, and
    // getGroupChatInfoCallback then goes to the room selection.
    mRoomToOpen = roomID != 0 ? roomID : loadLastRoomID();
    return true;
}

bool ChatCtrl::initWithUserID(uint32_t userID) {
    if (!init(0)) return false;
    mUserID = userID;
    // init(0) has just loaded the last room. It is wiped so that a chat opened for a user does not
    // land in an unrelated room.
    mRoomToOpen = 0;
    return true;
}

void ChatCtrl::open(bool hideHUD) {
    mbHideHUD = hideHUD;
    mResult = RESULT_NONE;
    // Made once and kept as a child, so opening again reuses it. The steps test the pointer, since
    // create gives null when its init fails.
    if (!mpConnect) {
        mpConnect = ChatConnectCtrl::create(mTown, *this);
        if (mpConnect) addChild(mpConnect);
    }
    mStep = STEP_READY;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        // The gauges always close, the rest of the HUD only on request. mbHideHUD remembers which,
        // and close() undoes the same part.
        hud->closeGauges();
        if (hideHUD) hud->close();
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->setTitle(kTitleIcon, "GCHAT_TTL_MAIN", nullptr);
        frame->open(true, true, true);
    }
    if (Sound::SoundManager* s = sound()) s->playChatBGM();
    // Nothing happens before this: the steps run from update alone, starting with STEP_READY.
    scheduleUpdate();
}

void ChatCtrl::close() {
    if (Sound::SoundManager* s = sound()) s->playTownBGM();
    // Takes every screen down before the frame and the HUD change back.
    closeAllMenu();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        BarTouchCtrl* bar = BarTouchCtrl::mpInstance;
        // The HUD comes back only if open() hid it, and not while the bar's menu is open.
        if (mbHideHUD && (!bar || !bar->isMenuOpen())) hud->open();
        hud->openGauges();
    }
}

// Maps the current step to its function. A function that calls quit must then return mStep,
// because the value returned here is what update stores.
int ChatCtrl::runStep() {
    switch (mStep) {
        case STEP_READY: return stepReady();
        case STEP_SEL_GRP: return stepSelGrp();
        case STEP_REQ_MSG_LIST: return stepReqMsgList();
        case STEP_WAIT_MSG_LIST: return stepWaitMsgList();
        case STEP_CHAT_MAIN: return stepChatMain();
        case STEP_WAIT_GROUP_MENU: return stepWaitGroupMenu();
        case STEP_GROUP_MENU: return stepGroupMenu();
        case STEP_MAKE_GRP: return stepMakeGrp();
        case STEP_REQ_GRP_INFO: return stepReqGrpInfo();
        case STEP_WAIT_GRP_INFO: return stepWaitGrpInfo();
        case STEP_WAIT_MEMBER_LIST: return stepWaitMemberList();
        case STEP_MEMBER_LIST: return stepMemberList();
        case STEP_WAIT_CNFM_LEAVE: return stepWaitCnfmLeave();
        case STEP_WAIT_LEAVE: return stepWaitLeave();
        case STEP_WAIT_PRE_ADD_MEMBER: return stepWaitPreAddMember();
        case STEP_ADD_MEMBER: return stepAddMember();
        case STEP_IS_MEMBER: return stepIsMember();
        case STEP_IS_MEMBER_RESULT: return stepIsMemberResult();
        case STEP_APPOINTED_HOST: return stepAppointedHost();
        case STEP_QUIT: return stepQuit();
        default: break;
    }
    // The host's tools and the search; the rest wait for an answer.
    const int next = runHostStep();
    // A negative value means that runHostStep does not know the step either. Steps such as
    // STEP_WAIT_MAKE_GRP then simply stay until a callback changes mStep.
    return next >= 0 ? next : mStep;
}

void ChatCtrl::update(float) {
    retain();  // a step may end the chat
    // The assignment comes after the step has run, so a step returning a constant would overwrite
    // the STEP_QUIT that quit() had just set. It also writes to this object after stepQuit may
    // have taken it off its parent, hence the reference held around it.
    mStep = runStep();
    release();
}

// --- helpers

const GroupChatInfo* ChatCtrl::currentRoom() const {
    // Null both when no room is chosen (ID 0) and when the player's list does not hold the ID, so
    // callers must test it. It is looked up on each call rather than stored.
    const PlayerInfo* p = player();
    return p && mCurrentRoomID != 0 ? p->mGroupChats.findByID(mCurrentRoomID) : nullptr;
}

bool ChatCtrl::isHostOfCurrentRoom() const {
    const GroupChatInfo* room = currentRoom();
    // With no current room the answer is false, so the host's tools stay shut.
    return room && static_cast<unsigned>(room->mCreateUserID) == GetCurrentUserID();
}

void ChatCtrl::frameFlagsClear() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->clearPushed();
}

// Fills a text's single placeholder without handing it to printf. The value is inserted as it is
// and not scanned again, so a room name containing "%s" does no harm. Example: "%d: %s 100%%" with
// "7" gives "7: %s 100%". A null format counts as empty.
std::string ChatCtrl::formatOne(const char* format, const std::string& value) {
    // The format is downloaded text: fill only its first "%s" or "%d", keep
    // every other "%" as it stands.
    std::string out;
    const std::string f = format ? format : "";
    bool filled = false;
    for (size_t i = 0; i < f.size(); ++i) {
        if (!filled && f[i] == '%' && i + 1 < f.size() && (f[i + 1] == 's' || f[i + 1] == 'd')) {
            out += value;
            filled = true;
            ++i;
            continue;
        }
        // A doubled percent sign shrinks to one, as printf would do it; this holds before and
        // after the placeholder is filled.
        if (f[i] == '%' && i + 1 < f.size() && f[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        out += f[i];
    }
    if (out.size() > kDialogTextMax) {
        // Cut at a character's start.
        size_t cut = kDialogTextMax;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xc0) == 0x80) --cut;
        // The limit counts bytes, and UTF-8 continuation bytes look like 10xxxxxx. If a three-byte
        // character starts at kDialogTextMax - 1, the byte at the limit is a continuation, cut
        // steps back by one and the whole character is dropped instead of leaving half of it.
        out.resize(cut);
    }
    return out;
}

// At most one dialog is held, so an earlier one closes first. The steps that follow poll its
// getLastButton, which is why a reference is kept below.
void ChatCtrl::openTextDialog(const char* id) {
    closeDialog();
    mpDialog = UITextDialog::createAndOpen(id, mTown.getGUILayer(), nullptr, nullptr);
    if (mpDialog) mpDialog->retain();
}

void ChatCtrl::closeDialog() {
    if (!mpDialog) return;
    mpDialog->closeAndRemove(true);
    engine::safeRelease(mpDialog);
}

// Only records the ending, and the screens stay until stepQuit finds the connection idle. The
// waiting mark shows only if there is an answer to wait for. Steps must return mStep after calling
// this.
void ChatCtrl::quit(int result) {
    if (mpConnect && mpConnect->isConnecting()) WaitingMark::waitOn();
    mResult = result;
    mStep = STEP_QUIT;
}

// Asks the server whether the player still belongs to the room before anything is done with it.
// The caller must return STEP_IS_MEMBER, whose function goes on to the step stored here once the
// answer is yes.
void ChatCtrl::sendIsMemberCheck(int step) {
    mStepAfterCheck = step;
    if (mpConnect) mpConnect->isMember(mCurrentRoomID);
}

// The same check for an ending: stepIsMemberResult passes the stored result to quit. The caller
// must return STEP_IS_MEMBER_RESULT.
void ChatCtrl::sendIsMemberCheckResult(int result) {
    mResultAfterCheck = result;
    if (mpConnect) mpConnect->isMember(mCurrentRoomID);
}

// --- the room screen

void ChatCtrl::openTopMenu() {
    // An open screen is kept with its old room list. To show a changed list, callers close it
    // first and then open it again.
    if (mpTop) return;
    GroupChatParamList rooms;
    if (const PlayerInfo* p = player())
        for (const GroupChatInfo* room : p->mGroupChats)
            if (room) rooms.push_back(GroupChatParam(*room));
    rooms.sortByLastMessagedDate();
    mpTop = UIChatTop::create(mTown);
    if (!mpTop) return;
    mpTop->retain();
    mTown.addNodeToGUILayer(mpTop);
    mpTop->setup();
    // The screen gets this object and a member pointer cast to its own handler type. The cast is
    // static, so the target passed along must be the ChatCtrl that onReachTop belongs to.
    mpTop->setScrollViewBottomEventHandler(this, static_cast<UIChatTop::ScrollHandler>(&ChatCtrl::onReachTop));
    mpTop->setupGroupList(rooms);
    mpTop->open();
}

void ChatCtrl::closeTopMenu() { closeScreen(mpTop); }

// Hides the screen without closing it, so the messages already loaded are still there when a list
// laid over it closes.
void ChatCtrl::showTopMenu(bool on) {
    if (!mpTop) return;
    if (on) UIUtil::unhideUI(mpTop);
    else UIUtil::hideUI(mpTop);
}

void ChatCtrl::onReachTop() {
    // Older messages are fetched only from the main step and with nothing else out. A reach that
    // comes while a poll is unanswered is dropped, not queued.
    if (mStep == STEP_CHAT_MAIN && mpConnect && !mpConnect->isConnecting()) mpConnect->getMessageBackward();
}

// Picks one button for the battle, the first match winning: maintenance, then an open entry by its
// mode, then multi battle, tournament and plain start. With an entry open, mode 62 gives the
// subdue button; an entry whose mode is not listed falls through to the later tests.
void ChatCtrl::changeBattleEntryButtonState() {
    if (!mpTop) return;
    if (MaintenanceInfo::getInstance()->mbBattleMainte) {
        mpTop->disableBattleStartButton();
        return;
    }
    // A default team stands in when there is no connection, so the tests below need no null check.
    static const LeagueTeamInfo kNoTeam;
    const LeagueTeamInfo& t = mpConnect ? mpConnect->getLeagueTeamInfo() : kNoTeam;
    const bool entry = t.isEnableEntry();
    if (entry && (AuiCtrl::isBattleModeLeague2VS2(t.mode) || AuiCtrl::isBattleModeLeague3VS3(t.mode)))
        mpTop->enableLeagueEntryButton();
    else if (entry && t.mode == kWebModeSiege) mpTop->enableSiegeEntryButton();
    else if (entry && t.mode == kWebModeSubdue) mpTop->enableSubdueEntryButton();
    else if (entry && t.mode == kWebModeSpecialSubdue) mpTop->enableSpecialSubdueEntryButton();
    else if (t.isEnableMultiEntry()) mpTop->enableMultiEntryButton();
    else if (t.isEnableTournamentMultiEntry()) mpTop->enableTournamentEntryButton();
    else mpTop->enableBattleStartButton();
}

// Shows the player's own text before the server answers. It takes the same three calls as a
// received batch and carries a reserved ID, and sendMessageCallback removes it again whether the
// send worked or not.
void ChatCtrl::addTemporaryMessage(const std::string& text) {
    ChatMsg msg;
    msg.messageID = UIChatTop::kTemporaryMessageID;
    msg.temporary = true;
    msg.userID = GetCurrentUserID();
    msg.leaderUnitID = GetCurrentUserDefenseLeaderUnitID();
    msg.name = GetCurrentUserName();
    const char* unit = GetUnitName(msg.leaderUnitID, false);
    msg.leaderUnitName = unit ? unit : "";
    msg.message = text;
    msg.messageTime = mTown.getVServerTime();
    preAddMessage();
    addMessage(msg);
    postAddMessage(UIChatTop::kTemporaryMessageID);
}

// Zeroes the room on screen and recomputes the town's badge from all rooms instead of subtracting.
// With unread counts of 3, 2 and 5 and the second room open, the badge becomes 8.
void ChatCtrl::clearCurrentGroupUnreadCount() {
    PlayerInfo* p = player();
    GroupChatInfo* room = p && mCurrentRoomID != 0 ? p->mGroupChats.findByID(mCurrentRoomID) : nullptr;
    if (!room) return;
    room->mUnreadCount = 0;
    int sum = 0;
    for (const GroupChatInfo* r : p->mGroupChats)
        if (r) sum += r->mUnreadCount;
    mTown.setChatBadgeCount(sum);
}

uint64_t ChatCtrl::searchChatRoomIDByFriendUserID(uint32_t) const {
    // No room is kept per friend: a chat opened for a user starts at the
    // room selection.
    return 0;
}

// --- the lists

void ChatCtrl::openList(UIChatFriendList* list, int type, const ChatMemberParamList& people, int count) {
    // On a failed create mpList stays null; the callers test it again before they open the list.
    if (!list) return;
    mpList = list;
    mpList->retain();
    const PlayerInfo* p = player();
    // The count is the number of people already in the room, 0 for a new one, and goes in together
    // with the member limit. Without player data the limit is 0.
    mpList->setup(static_cast<UIChatFriendList::EListType>(type), people, count, p ? p->getGroupChatMemberMax() : 0);
    mTown.addNodeToGUILayer(mpList);
}

void ChatCtrl::closeList(bool withFrame) {
    if (!mpList) return;
    // Has to be set before close(), the call it governs.
    mpList->enableCloseWithBasis(withFrame);
    mpList->close();
    drop(mpList);
}

void ChatCtrl::openFriendListForCreate() {
    if (mpList) return;
    ChatMemberParamList friends;
    const PlayerInfo* p = player();
    if (p)
        for (const FriendInfo* f : p->mFriends)
            if (f && f->mStatus == FRIEND_STATUS_FRIEND) {
                ChatMemberParam m;
                // Copies only the friend part of the record; the fields that a room member adds
                // keep their defaults.
                static_cast<FriendInfo&>(m) = *f;
                friends.push_back(m);
            }
    openList(UIChatFriendList::create(mTown), UIChatFriendList::LIST_TYPE_CREATE, friends, 0);
    if (!mpList) return;
    // The proposed name counts from the rooms the player has: with 2 rooms, a format of "Group %d"
    // gives "Group 3".
    const int rooms = p ? static_cast<int>(p->mGroupChats.size()) : 0;
    const std::string name =
        formatOne(Util::TextManager::getInstance()->getText("GCHAT_TXT_NAME_FMT"), std::to_string(rooms + 1));
    mpList->setGroupName(name.c_str());
    mpList->open();
}

// Offers the friends who are not yet in the room. It relies on mMembers being current, so
// stepIsMember requests the member list and stepWaitPreAddMember waits for it before calling this.
void ChatCtrl::openFriendListForInvite() {
    if (mpList) return;
    ChatMemberParamList friends;
    if (const PlayerInfo* p = player())
        for (const FriendInfo* f : p->mFriends)
            if (f && f->mStatus == FRIEND_STATUS_FRIEND && mMembers.findByUserID(f->mUserID) == mMembers.end()) {
                ChatMemberParam m;
                static_cast<FriendInfo&>(m) = *f;
                friends.push_back(m);
            }
    openList(UIChatInviteList::create(mTown), UIChatFriendList::LIST_TYPE_INVITE, friends,
             static_cast<int>(mMembers.size()));
    if (mpList) mpList->open();
}

void ChatCtrl::openMemberList() {
    if (mpList) return;
    ChatMemberParamList others;
    // The player is left out of the rows but added back to the count: a room of 5 shows 4 rows and
    // counts 5.
    for (const ChatMemberParam& m : mMembers)
        if (m.mUserID != GetCurrentUserID()) others.push_back(m);
    openList(UIChatSetting::create(mTown, mCurrentRoomID), UIChatFriendList::LIST_TYPE_SETTING, others,
             static_cast<int>(others.size()) + 1);
    if (!mpList) return;
    if (const GroupChatInfo* room = currentRoom()) mpList->setGroupName(room->mName.c_str());
    mpList->open();
}

// --- the friend detail page

bool ChatCtrl::openDetail(unsigned userID, bool inviteEnabled, bool offerRequest) {
    // Looks for the user among the friends first and then among the room's members, who need not
    // be friends. If neither holds the ID it returns false, and the caller leaves its list
    // visible.
    closeDetail();
    const FriendInfo* record = nullptr;
    if (const PlayerInfo* p = player()) record = p->mFriends.findByID(userID);
    if (!record) {
        auto it = mMembers.findByUserID(userID);
        if (it == mMembers.end()) return false;
        record = &*it;
    }
    UIFriendDetail::EDetailType type = UIFriendDetail::DETAIL_TYPE_CHAT_INVITE;
    // Only the member list offers a friend request. There a stranger gets the request page,
    // someone with a request pending gets it disabled, and both lose the invite button. The create
    // and invite lists always get the invite page.
    if (record->mStatus != FRIEND_STATUS_FRIEND && offerRequest) {
        type = record->mStatus == FRIEND_STATUS_REQUEST ? UIFriendDetail::DETAIL_TYPE_REQUEST_DISABLED
                                                        : UIFriendDetail::DETAIL_TYPE_NOT_FRIEND;
        inviteEnabled = false;
    }
    return showDetail(type, record, inviteEnabled, userID);
}

bool ChatCtrl::showDetail(int type, const FriendInfo* record, bool inviteEnabled, unsigned userID) {
    closeDetail();
    // The page's content is set through a static call, before the controller that shows it is
    // created.
    UIFriendDetail::setupInfoFromFriendInfo(static_cast<UIFriendDetail::EDetailType>(type), record);
    mpFriendCtrl = FriendCtrl::createForChat(inviteEnabled);
    if (!mpFriendCtrl) return false;
    mpFriendCtrl->retain();
    mTown.addNodeToGUILayer(mpFriendCtrl);
    if (GUIBase* page = mpFriendCtrl->getCurrentUI()) page->setTouchPriority(kDetailTouchPriority);
    // Kept for updateFriendDetail, which needs it to tick the right row. It is set after
    // closeDetail above, which resets it to 0.
    mDetailUserID = static_cast<int>(userID);
    return true;
}

void ChatCtrl::closeDetail() {
    if (mpFriendCtrl) {
        mpFriendCtrl->releaseGUI();
        drop(mpFriendCtrl);
    }
    mDetailUserID = 0;
}

// Runs in place of a list's own step while a detail page is open, and returns the step given
// unless the chat is closed. A page without a parent has closed itself; the frame's back button
// ends it in the same way by falling through to the code below.
int ChatCtrl::updateFriendDetail(int step) {
    if (mpFriendCtrl && mpFriendCtrl->getParent()) {
        CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
        if (frame && frame->isBackPushed()) {
            // Back: the list comes again as when the page closes itself.
            frame->clearPushed();
        } else if (frame && frame->isClosePushed()) {
            frame->clearPushed();
            quit(RESULT_CLOSE);
            // Returns mStep, not the parameter, since quit has just changed it to STEP_QUIT.
            return mStep;
        } else {
            return step;
        }
    }
    // The page is gone: invite ticks the member's box.
    if (UIFriendDetail::sUIResult == UIFriendDetail::RESULT_INVITE && mDetailUserID != 0 && mpList)
        mpList->setCheckUser(static_cast<unsigned>(mDetailUserID), true);
    // The result is static and outlives the page. Left set, it would tick the user of the next
    // page opened, even if that page was merely closed.
    UIFriendDetail::sUIResult = UIFriendDetail::RESULT_NONE;
    // Must follow the tick above, because it resets mDetailUserID.
    closeDetail();
    if (mpList) {
        mpList->restoreTitle();
        mpList->setVisible(true);
    }
    return step;
}

void ChatCtrl::addToGUILayer(engine::Node* node) { mTown.addNodeToGUILayer(node); }

void ChatCtrl::closeGroupMenu() { closeScreen(mpGroupMenu); }

void ChatCtrl::openGroupMenu() {
    openScreen(mpGroupMenu, [this] { return UIChatGroupMenu::create(mTown); }, [](UIChatGroupMenu&) {});
}

void ChatCtrl::closeAllMenu() {
    closeDialog();
    closeDetail();
    closeList(true);
    closeMemberDelete(true);
    closeHostSetting(true, true);
    closeRecruitmentSetting();
    closeTopMenu();
    closeGroupMenu();
    closeResearch();
    closeSearchList();
    closeRecruitmentDetail();
}

// --- the steps

int ChatCtrl::stepReady() {
    // The mark stays on through the room list request; getGroupChatInfoCallback turns it off.
    WaitingMark::waitOn();
    return STEP_REQ_GRP_INFO;
}

int ChatCtrl::stepReqGrpInfo() {
    // This step is entered again after a room was created or left, so an earlier failure must not
    // carry over.
    mbRoomListFailed = false;
    if (mpConnect) mpConnect->getGroupChatInfo();
    return STEP_WAIT_GRP_INFO;
}

int ChatCtrl::stepWaitGrpInfo() {
    // A failed room list would keep the chat here for good: the frame's back
    // and close still end it.
    if (!mbRoomListFailed) return mStep;
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (frame && frame->isBackPushed()) {
        frame->clearPushed();
        quit(RESULT_REFRESH);
    } else if (frame && frame->isClosePushed()) {
        frame->clearPushed();
        quit(RESULT_CLOSE);
    }
    return mStep;
}

// Rebuilds the room screen from the fresh list and chooses where to go: straight into mRoomToOpen
// if the player is still in that room, otherwise to the selection. An answer arriving in another
// step is ignored, so it cannot pull the chat out of a screen opened since or out of an ending.
void ChatCtrl::getGroupChatInfoCallback(bool failed) {
    if (mStep != STEP_WAIT_GRP_INFO) return;
    WaitingMark::waitOff();
    if (failed) {
        mbRoomListFailed = true;
        return;
    }
    closeList();
    closeTopMenu();
    openTopMenu();
    // A chat opened for a user takes its room from that search and not from the saved ID.
    if (mUserID != 0) mRoomToOpen = searchChatRoomIDByFriendUserID(mUserID);
    if (mRoomToOpen == 0) {
        mStep = STEP_SEL_GRP;
        return;
    }
    const PlayerInfo* p = player();
    if (p && p->mGroupChats.findByID(mRoomToOpen)) {
        if (mpTop) {
            mpTop->selectGroupChat(mRoomToOpen);
            // Taken here: the chat main step would fetch the room again.
            mpTop->clearGroupChatID();
        }
        mCurrentRoomID = mRoomToOpen;
        mStep = STEP_REQ_MSG_LIST;
    } else {
        mStep = STEP_SEL_GRP;
    }
    if (p) mTown.setChatApplyBadgeCount(p->mGroupChats.getTotalApplyCount());
}

int ChatCtrl::stepSelGrp() {
    const int result = mpTop ? mpTop->getResult(true) : UIChatTop::RESULT_NONE;
    if (result == UIChatTop::RESULT_GROUP_MENU) {
        // With recruitment on, the button leads to a menu offering both making and looking for a
        // group; with it off, making one is the only choice and its list opens at once.
        if (masterValue(kMasterValueRecruitment) != 0) {
            if (mpConnect) mpConnect->tryStopIntervalConnection();
            return STEP_WAIT_GROUP_MENU;
        }
        closeTopMenu();
        openFriendListForCreate();
        return STEP_MAKE_GRP;
    }
    if (mpTop && mpTop->getGroupChatID() != 0) {
        mCurrentRoomID = mpTop->getGroupChatID();
        // The pick is taken once; left in place, the main step would see it as another change of
        // room.
        mpTop->clearGroupChatID();
        saveLastRoomID(mCurrentRoomID);
        return STEP_REQ_MSG_LIST;
    }
    // Back and close differ only in the result handed to the bar.
    if (mpTop && mpTop->isBackPushed()) quit(RESULT_REFRESH);
    else if (mpTop && mpTop->isClosePushed()) quit(RESULT_CLOSE);
    return mStep;
}

int ChatCtrl::stepReqMsgList() {
    // The lines of the room shown before go now, whatever the first answer
    // brings (a failed one included).
    if (mpTop) mpTop->preAddMessage(true);
    if (mpConnect) {
        // The poll of the previous room stops before the first fetch of the new one.
        mpConnect->tryStopIntervalConnection();
        mpConnect->getFirstMessage(mCurrentRoomID);
    }
    // While this is set, preAddMessage and postAddMessage tell the screen that the batch is a
    // room's first one.
    mbFirstFetch = true;
    WaitingMark::waitOn();
    return STEP_WAIT_MSG_LIST;
}

int ChatCtrl::stepWaitMsgList() {
    // Waits only for the connection to fall idle, so a failed first fetch also reaches the main
    // step, where polling starts.
    if (mpConnect && mpConnect->isConnecting()) return mStep;
    if (mpConnect) mpConnect->startIntervalConnection(mCurrentRoomID);
    if (mpTop) mpTop->enableRightButtonGroup(true);
    changeBattleEntryButtonState();
    // Cleared only now, after the first answer has been handled, so the batches that follow are
    // added to the lines already shown.
    mbFirstFetch = false;
    WaitingMark::waitOff();
    return STEP_CHAT_MAIN;
}

// Handles one thing per frame in a fixed order: a change of host, back and close, the pressed
// button, another room picked, then a message to send. The later ones are reached only if no
// earlier one returned.
int ChatCtrl::stepChatMain() {
    const bool busy = mpConnect && mpConnect->isConnecting();
    if (mbAppointedHost) {
        // The poll rests while the dialog is up; stepAppointedHost starts it again.
        if (mpConnect) mpConnect->tryStopIntervalConnection();
        openTextDialog("DLT_MSG_GCHAT_APPOINTED_TO_HOST");
        if (auto* dialog = dynamic_cast<UITextDialog*>(mpDialog)) {
            const GroupChatInfo* room = currentRoom();
            const char* format = Util::TextManager::getInstance()->getText("DLT_MSG_GCHAT_APPOINTED_TO_HOST");
            // If the room is no longer in the player's list there is no name to fill in, and the
            // text is left empty.
            dialog->setMsgStr(room ? formatOne(format, room->mName) : std::string());
        }
        mbAppointedHost = false;
        return STEP_APPOINTED_HOST;
    }
    if (!mpTop) return mStep;
    if (mpTop->isBackPushed()) {
        quit(RESULT_REFRESH);
        return mStep;
    }
    if (mpTop->isClosePushed()) {
        quit(RESULT_CLOSE);
        return mStep;
    }
    // Reads the button without taking it. A branch that finds a request still out returns with the
    // result in place, so the same press is handled in a later frame once the connection is idle.
    switch (mpTop->getResult(false)) {
        case UIChatTop::RESULT_NONE: break;
        case UIChatTop::RESULT_GROUP_MENU:
            if (busy) {
                WaitingMark::waitOn();
                return mStep;
            }
            if (mpConnect) mpConnect->tryStopIntervalConnection();
            mpTop->clearResult();
            if (masterValue(kMasterValueRecruitment) != 0) return STEP_WAIT_GROUP_MENU;
            WaitingMark::waitOff();
            closeTopMenu();
            openFriendListForCreate();
            return STEP_MAKE_GRP;
        case UIChatTop::RESULT_MEMBER:
            if (busy) {
                WaitingMark::waitOn();
                return mStep;
            }
            WaitingMark::waitOn();
            if (mpConnect) mpConnect->tryStopIntervalConnection();
            // The result is not cleared here but in stepIsMember, once the membership is confirmed
            // and the member list requested.
            sendIsMemberCheck(STEP_WAIT_MEMBER_LIST);
            return STEP_IS_MEMBER;
        case UIChatTop::RESULT_LEAVE: {
            const GroupChatInfo* room = currentRoom();
            // With recruitment on, a host may leave only an otherwise empty room: with 3 members
            // the dialog refuses, with 1 the confirmation opens.
            if (masterValue(kMasterValueRecruitment) != 0 && isHostOfCurrentRoom() && room && room->mMemberCount > 1) {
                mpTop->clearResult();
                ErrorDialog::createForCurScene("DLT_MSG_GCHAT_UNLEAVEABLE", -1, nullptr, nullptr);
                return mStep;
            }
            openTextDialog("DLT_MSG_gchat_leave");
            mpTop->clearResult();
            // The poll keeps running behind the confirmation. It stops only on yes, so no can
            // return to the main step without starting it again.
            return STEP_WAIT_CNFM_LEAVE;
        }
        case UIChatTop::RESULT_INVITE:
            if (busy) {
                WaitingMark::waitOn();
                return mStep;
            }
            WaitingMark::waitOn();
            if (mpConnect) mpConnect->tryStopIntervalConnection();
            sendIsMemberCheck(STEP_WAIT_PRE_ADD_MEMBER);
            return STEP_IS_MEMBER;
        case UIChatTop::RESULT_BATTLE:
        case UIChatTop::RESULT_ENTRY:
            // The check's own answer decides: the step waits for every
            // answer still out, the poll's included.
            if (mpConnect) mpConnect->tryStopIntervalConnection();
            sendIsMemberCheckResult(mpTop->getResult(false) == UIChatTop::RESULT_BATTLE ? RESULT_BATTLE : RESULT_JOIN);
            return STEP_IS_MEMBER_RESULT;
        case UIChatTop::RESULT_HOST:
            // Checked again at the press, as the host may have changed since the button was shown.
            if (isHostOfCurrentRoom()) {
                if (mpConnect) {
                    mpConnect->tryStopIntervalConnection();
                    mpConnect->getMemberList(mCurrentRoomID, true);
                }
                mpTop->clearResult();
                WaitingMark::waitOn();
                return STEP_WAIT_HOST_SETTING;
            }
            mpTop->clearResult();
            break;
        default: mpTop->clearResult(); break;
    }
    // Reached only when no button above led away. The new room goes through the same first fetch
    // as one picked in the selection.
    if (const uint64_t selected = mpTop->getGroupChatID(); selected != 0) {
        mpTop->clearGroupChatID();
        mCurrentRoomID = selected;
        saveLastRoomID(mCurrentRoomID);
        return STEP_REQ_MSG_LIST;
    }
    if (mpTop->isSendPushed(true)) {
        std::string text;
        mpTop->getInputString(text, true);
        if (!text.empty() && mpConnect) {
            mpConnect->sendMessage(text);
            if (!UIUtil::checkNullText(text)) addTemporaryMessage(text);
            // Stays off until sendMessageCallback, so a second message cannot go out before the
            // first is answered.
            mpTop->enableSendButton(false);
        }
    }
    // Refreshed in each frame that gets this far, so a change in the team's state shows without a
    // separate event.
    changeBattleEntryButtonState();
    return mStep;
}

int ChatCtrl::stepWaitGroupMenu() {
    // Hidden, not closed, as the menu lies over it; stepGroupMenu decides whether it is rebuilt or
    // closed.
    showTopMenu(false);
    openGroupMenu();
    return STEP_GROUP_MENU;
}

int ChatCtrl::stepGroupMenu() {
    if (!mpGroupMenu) return mStep;
    if (mpGroupMenu->isBackPushed()) {
        closeGroupMenu();
        showTopMenu(true);
        frameFlagsClear();
        // openTopMenu does nothing while a screen exists, so the old one is closed first. The new
        // one starts at the selection with no room open.
        closeTopMenu();
        openTopMenu();
        return STEP_SEL_GRP;
    }
    if (mpGroupMenu->isClosePushed()) {
        closeGroupMenu();
        quit(RESULT_CLOSE);
        return mStep;
    }
    if (mpGroupMenu->getResult() == UIChatGroupMenu::RESULT_MAKE) {
        closeGroupMenu();
        closeTopMenu();
        openFriendListForCreate();
        return STEP_MAKE_GRP;
    }
    if (mpGroupMenu->getResult() == UIChatGroupMenu::RESULT_LOOK) {
        closeGroupMenu();
        closeTopMenu();
        openResearch();
        return STEP_RESEARCH;
    }
    return mStep;
}

int ChatCtrl::stepMakeGrp() {
    // While a detail page covers the list, only the page is served and the list's buttons are not
    // read.
    if (mpFriendCtrl) return updateFriendDetail(mStep);
    if (!mpList) return mStep;
    if (mpList->isBackPushed()) {
        closeList();
        if (masterValue(kMasterValueRecruitment) != 0) {
            // The room screen is already closed at this point; backing out of the menu builds a
            // new one.
            openGroupMenu();
            return STEP_GROUP_MENU;
        }
        openTopMenu();
        return STEP_SEL_GRP;
    }
    if (mpList->isClosePushed()) {
        quit(RESULT_CLOSE);
        return mStep;
    }
    switch (mpList->getResult(true)) {
        case UIChatFriendList::RESULT_DECIDE: {
            std::vector<uint32_t> users;
            mpList->getCheckedUserID(users);
            // The list holds friends only, so the player is added by hand to become a member of
            // the new room.
            users.push_back(GetCurrentUserID());
            if (mpConnect) mpConnect->sendCreateRoom(mpList->getChangedName().c_str(), users);
            WaitingMark::waitOn();
            return STEP_WAIT_MAKE_GRP;
        }
        case UIChatFriendList::RESULT_ADD_FRIEND: quit(RESULT_FRIEND); return mStep;
        case UIChatFriendList::RESULT_DETAIL: {
            const int id = mpList->getDetailUserID(true);
            // A user already ticked gets a page without the invite button. The list hides only if
            // the page really opened, and updateFriendDetail shows it again.
            if (id > 0 && openDetail(static_cast<unsigned>(id), !mpList->isCheckedUser(static_cast<unsigned>(id)), false))
                mpList->setVisible(false);
            break;
        }
        default: break;
    }
    return mStep;
}

void ChatCtrl::sendCreateRoomCallback(bool failed, uint64_t roomID) {
    if (mStep != STEP_WAIT_MAKE_GRP) return;
    if (failed) {
        WaitingMark::waitOff();
        // The list is still open after a failure. The group name is put back and the step returns
        // to it, so the player can try again.
        if (mpList) mpList->setGroupName(mpList->getGroupName().c_str());
        mStep = STEP_MAKE_GRP;
        return;
    }
    mRoomToOpen = roomID;
    saveLastRoomID(roomID);
    // The room list is fetched anew first, because getGroupChatInfoCallback opens only rooms it
    // finds there. The waiting mark stays on until that answer.
    mStep = STEP_REQ_GRP_INFO;
}

int ChatCtrl::stepWaitMemberList() {
    if (mpConnect && mpConnect->isConnecting()) return mStep;
    WaitingMark::waitOff();
    showTopMenu(false);
    openMemberList();
    return STEP_MEMBER_LIST;
}

void ChatCtrl::requestChangeConfig(int type, bool on) {
    if (!mpConnect) return;
    mpConnect->changeConfig(mCurrentRoomID, type, on);
    WaitingMark::waitOn();
}

int ChatCtrl::stepMemberList() {
    if (mpFriendCtrl) return updateFriendDetail(mStep);
    if (!mpList) return mStep;
    // Read once and used twice: back takes precedence over close here and leaves the list further
    // down.
    const bool back = mpList->isBackPushed();
    if (!back && mpList->isClosePushed()) {
        quit(RESULT_CLOSE);
        return mStep;
    }
    if (mpList->isGroupChatNameChanged()) {
        if (mpConnect) mpConnect->changeGroupName(mCurrentRoomID, mpList->getChangedName());
        WaitingMark::waitOn();
        // Without this the same rename would be sent again in the next frame.
        mpList->clearChangedFlag();
        return mStep;
    }
    const int result = mpList->getResult(true);
    if (result == UIChatFriendList::RESULT_DETAIL) {
        const int id = mpList->getDetailUserID(true);
        if (id > 0 && openDetail(static_cast<unsigned>(id), false, true)) mpList->setVisible(false);
    } else if (result == UIChatFriendList::RESULT_CONFIG_OFF || result == UIChatFriendList::RESULT_CONFIG_ON) {
        const int type = mpList->getChangedConfigID(true);
        if (type > 0) requestChangeConfig(type, result == UIChatFriendList::RESULT_CONFIG_ON);
    }
    if (result == UIChatFriendList::RESULT_DECIDE || back) {
        closeList();
        showTopMenu(true);
        // The poll was stopped when the member button was pressed, so the way back has to start
        // it.
        if (mpConnect) mpConnect->startIntervalConnection(mCurrentRoomID);
        return STEP_CHAT_MAIN;
    }
    return mStep;
}

// Needs no check of the step: the list stays open during the request, and its buttons are redrawn
// only if the change was accepted.
void ChatCtrl::changeConfigCallback(bool failed) {
    WaitingMark::waitOff();
    if (!failed && mpList) mpList->refreshButton();
}


int ChatCtrl::stepWaitCnfmLeave() {
    // Without a dialog there would be no button to wait for, so the chat simply goes on.
    if (!mpDialog) return STEP_CHAT_MAIN;
    const int button = mpDialog->getLastButton();
    if (button == UIDialogBase::DLG_BTN_YES) {
        closeDialog();
        if (mpConnect) mpConnect->tryStopIntervalConnection();
        WaitingMark::waitOn();
        // Membership is confirmed before the leave request goes out; stepWaitLeave sends it.
        sendIsMemberCheck(STEP_WAIT_LEAVE);
        return STEP_IS_MEMBER;
    }
    if (button == UIDialogBase::DLG_BTN_NO || button == UIDialogBase::DLG_BTN_CLOSE) {
        closeDialog();
        if (mpTop) mpTop->clearResult();
        return STEP_CHAT_MAIN;
    }
    return mStep;
}

int ChatCtrl::stepWaitLeave() {
    if (!mpConnect || mpConnect->isConnecting() || !mpConnect->getIsMenber()) return mStep;
    mpConnect->leave(mCurrentRoomID);
    // This waiting step is shared with inviting members. leaveCallback and addMemberCallback each
    // accept it, so only one of the two requests may be out at a time.
    return STEP_WAIT_ANY_REQUEST;
}

void ChatCtrl::leaveCallback(bool failed) {
    if (mStep != STEP_WAIT_ANY_REQUEST) return;
    WaitingMark::waitOff();
    if (failed) {
        if (mpTop) mpTop->clearResult();
        mStep = STEP_CHAT_MAIN;
        return;
    }
    PlayerInfo* p = player();
    // Both IDs are cleared with the room; otherwise the room list fetched next would try to open
    // the room just left.
    if (p && p->mGroupChats.leave(mCurrentRoomID)) {
        mCurrentRoomID = 0;
        mRoomToOpen = 0;
    }
    mStep = STEP_REQ_GRP_INFO;
}

int ChatCtrl::stepWaitPreAddMember() {
    if (mpConnect && mpConnect->isConnecting()) return mStep;
    WaitingMark::waitOff();
    showTopMenu(false);
    openFriendListForInvite();
    return STEP_ADD_MEMBER;
}

int ChatCtrl::stepAddMember() {
    if (mpFriendCtrl) return updateFriendDetail(mStep);
    if (!mpList) return mStep;
    if (mpList->isBackPushed()) {
        closeList();
        showTopMenu(true);
        if (mpConnect) mpConnect->startIntervalConnection(mCurrentRoomID);
        return STEP_CHAT_MAIN;
    }
    if (mpList->isClosePushed()) {
        quit(RESULT_CLOSE);
        return mStep;
    }
    const int result = mpList->getResult(true);
    if (result == UIChatFriendList::RESULT_DECIDE) {
        std::vector<uint32_t> users;
        mpList->getCheckedUserID(users);
        if (mpConnect) mpConnect->addMember(mCurrentRoomID, 0, users);
        WaitingMark::waitOn();
        return STEP_WAIT_ANY_REQUEST;
    }
    if (result == UIChatFriendList::RESULT_DETAIL) {
        const int id = mpList->getDetailUserID(true);
        if (id > 0 && openDetail(static_cast<unsigned>(id), !mpList->isCheckedUser(static_cast<unsigned>(id)), false))
            mpList->setVisible(false);
    }
    return mStep;
}

void ChatCtrl::addMemberCallback(bool failed) {
    // Serves two requests: an invitation from the friend list and the admission of an applicant by
    // the host.
    if (mStep != STEP_WAIT_ANY_REQUEST && mStep != STEP_WAIT_ADMISSION) return;
    WaitingMark::waitOff();
    if (failed) {
        // After a failed invitation the list is still open and takes over again; a failed
        // admission stays in its own step.
        if (mStep != STEP_WAIT_ADMISSION) mStep = STEP_ADD_MEMBER;
        return;
    }
    closeList();
    closeMemberDelete(false);
    showTopMenu(true);
    if (mStep == STEP_WAIT_ADMISSION && mpTop) {
        // From the applicant's page: the room's title and grown count again.
        mpTop->selectGroupChat(mCurrentRoomID);
        // selectGroupChat leaves a pick behind, which the main step would take for a change of
        // room and answer with a new first fetch.
        mpTop->clearGroupChatID();
    }
    if (mpConnect) mpConnect->startIntervalConnection(mCurrentRoomID);
    mStep = STEP_CHAT_MAIN;
}

// Moves on only when every request is answered and the player is a member; otherwise it stays.
int ChatCtrl::stepIsMember() {
    if (!mpConnect || mpConnect->isConnecting() || !mpConnect->getIsMenber()) return mStep;
    if (mStepAfterCheck == STEP_WAIT_MEMBER_LIST || mStepAfterCheck == STEP_WAIT_PRE_ADD_MEMBER) {
        // Requested before moving on, so the next step finds the connection busy and waits there
        // until the members have arrived.
        mpConnect->getMemberList(mCurrentRoomID, false);
        if (mpTop) mpTop->clearResult();
    }
    return mStepAfterCheck;
}

int ChatCtrl::stepIsMemberResult() {
    if (!mpConnect || mpConnect->isConnecting() || !mpConnect->getIsMenber()) return mStep;
    if (mpTop) mpTop->clearResult();
    // The check is the last thing before a battle or an entry; the result stored with it becomes
    // the chat's ending.
    quit(mResultAfterCheck);
    return mStep;
}

int ChatCtrl::stepAppointedHost() {
    // Any button ends the notice. If the dialog could not be created, the chat goes on at once.
    if (mpDialog && mpDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) return mStep;
    closeDialog();
    if (mpConnect) mpConnect->startIntervalConnection(mCurrentRoomID);
    return STEP_CHAT_MAIN;
}

// Ends the chat only when nothing is out any more. tryStopIntervalConnection stands last in the
// condition, so it is called only once the other tests find the connection idle; if it refuses,
// the step tries again in the next frame.
int ChatCtrl::stepQuit() {
    if (mpConnect) {
        if (mpConnect->isConnecting() || mpConnect->isGettingMsg() || mpConnect->isSendingMsg() ||
            mpConnect->isGettingBackward() || !mpConnect->tryStopIntervalConnection())
            return mStep;
    }
    WaitingMark::waitOff();
    close();
    uint64_t roomID = 0;
    uint64_t id = 0;
    int mode = 0;
    int stageID = 0;
    // Only these two endings carry the room and the mode; the others hand over zeros.
    if ((mResult == RESULT_BATTLE || mResult == RESULT_JOIN) && mpConnect) {
        const LeagueTeamInfo& team = mpConnect->getLeagueTeamInfo();
        roomID = mCurrentRoomID;
        mode = team.mode;
        if (mResult == RESULT_JOIN) {
            stageID = team.stageID;
            // What the ID means depends on the kind of entry: the battle for a multi battle, the
            // tournament for a tournament, otherwise the team. The receiver has to tell them apart
            // by the team's state or mode, as the number alone does not.
            if (team.isEnableMultiEntry()) id = static_cast<uint64_t>(team.battleID);
            else if (team.isEnableTournamentMultiEntry()) id = team.tournamentID;
            else id = static_cast<uint64_t>(team.teamID);
        }
    }
    engine::log("ChatCtrl: the chat ends with result %d", mResult);
    // Calling the bar or leaving the parent may drop the last outside reference, and members are
    // still used after both.
    retain();
    if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance) bar->closeChat(mResult, roomID, id, mode, stageID);
    // Tested because the bar may already have taken the chat off its parent.
    if (getParent()) removeFromParent();
    release();
    return STEP_DISABLE;
}

// --- what the connection reports

void ChatCtrl::preAddMessage() {
    if (mpTop) mpTop->preAddMessage(mbFirstFetch);
}

void ChatCtrl::addMessage(const ChatMsg& msg) {
    if (mpTop) mpTop->addMessage(msg);
}

void ChatCtrl::postAddMessage(int firstNewID) {
    // New lines count as read once they arrive in the open room, even if the room screen is not
    // there to show them.
    clearCurrentGroupUnreadCount();
    if (mpTop) mpTop->postAddMessage(mbFirstFetch, firstNewID);
}

void ChatCtrl::setMemberList(const Json::Value& array) {
    // Each answer replaces the whole list. An answer that is not an array leaves it empty instead
    // of keeping the members of an earlier room.
    mMembers.clear();
    if (!array.isArray()) return;
    const GroupChatInfo* room = currentRoom();
    for (const Json::Value& element : array) {
        ChatMemberParam m;
        m.initWithJson(element);
        // The host flag comes from the player's own room record, not from the member's data; if
        // the room is unknown nobody is marked.
        m.mbHost = room && m.mUserID == static_cast<unsigned>(room->mCreateUserID);
        mMembers.push_back(m);
    }
}

void ChatCtrl::setApplyList(const Json::Value& array) {
    mApplicants.clear();
    if (!array.isArray()) return;
    for (const Json::Value& element : array) {
        ChatMemberParam m;
        m.initWithJson(element);
        mApplicants.push_back(m);
    }
}

void ChatCtrl::sendMessageCallback(bool failed) {
    if (!mpTop) return;
    // After a failure the typed text stays in the field, so it can be sent again. The temporary
    // line goes in both cases.
    if (!failed) mpTop->clearInputString();
    mpTop->removeTemporaryMessage();
    // Undoes the lock the main step put on the button when the message was sent.
    mpTop->enableCheckSendButton(true);
}

void ChatCtrl::setHostButton(bool on) {
    if (mpTop) mpTop->setHostButton(on);
}

void ChatCtrl::setHostButtonBadgeCount(int count) {
    if (mpTop) mpTop->setHostButtonBadgeCount(count);
}

}  // namespace CslTown
