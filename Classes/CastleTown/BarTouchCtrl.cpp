/*
 * Runs the bar building of the town: a touch opens its menu, and the menu's buttons open the chat,
 * friend and exchange windows. Row data flows from the button table through makeButtonList and
 * setupBadgeInfo into the menu, and refreshBadge later rewrites the counts in place. Each of the
 * three windows has a member pointer that both holds it and bars a second opening, so the matching
 * close method has to run before it can open again. Closing the chat also carries a result, which
 * may lead on into the battle lobby.
 */
#include "CastleTown/BarTouchCtrl.h"

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "Chat/ChatCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"

namespace CslTown {

namespace {

constexpr int kExchangeWorkerFlag = 7;
constexpr int kExchangeWorkerType = 8;
// Modes handed to FriendCtrl: 3 from the bar's menu, 5 after the chat asks for the friend window,
// 22 for inviting. The 22 is unrelated to the button ID 22 tested below, which is the exchange
// row.
constexpr int kFriendModeBar = 3;
constexpr int kFriendModeSign = 5;
constexpr int kFriendModeInvite = 22;
constexpr int kExchangeModeBar = 4;

// The open methods refuse while the pointer is set, so it has to come back null from here for the
// window to open again.
template <class T>
void forget(T*& window) {
    engine::safeRelease(window);
}

}  // namespace

BarTouchCtrl::BarTouchCtrl(MainController& controller)
    : BldgTouchBase(controller), Singleton<BarTouchCtrl>(this) {
    setBuildingType(BUILDING_TYPE_BAR_UPPER);
    setName("BldgBar");
}

// Drops the references to windows that are still open when the bar goes.
BarTouchCtrl::~BarTouchCtrl() {
    forget(mpChatCtrl);
    forget(mpFriendCtrl);
    forget(mpExchangeCtrl);
}

BarTouchCtrl* BarTouchCtrl::create(MainController& controller) {
    // The bar of an earlier field is owned by that field: it leaves it
    // rather than being deleted under it.
    if (BarTouchCtrl* live = mpInstance) {
        // Cleared before the new bar is made, so that the Singleton constructor finds no live
        // object to delete. A bar without a parent is only forgotten here.
        mpInstance = nullptr;
        if (live->getParent()) live->removeFromParent();
    }
    return make<BarTouchCtrl>(controller);
}

// The friend request controller is made only once the base class is ready, and its pointer is not
// kept here.
bool BarTouchCtrl::init() {
    if (!BldgTouchBase::init()) return false;
    FriendActCmdCtrl::create();
    return true;
}

bool BarTouchCtrl::touched() { return openWithWaitList({}, BUILDING_TYPE_BAR_UPPER); }

void BarTouchCtrl::stopFlash() { stopFlashBuilding(BUILDING_TYPE_BAR_UPPER); }

// Builds the menu's rows from the static table. The exchange row, ID 22, is the only one that can
// drop out: when its master value is 0, or when the worker is neither hired nor listed in the shop
// with an ID above 0. Without master data the value counts as 0, so the row is left out.
BldgTouchBase::ButtonInfoList BarTouchCtrl::makeButtonList() {
    ButtonInfoList rows;
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const bool exchange = master && master->mMasterValueArray.getRecordValueByID(kExchangeValueID, true) != 0;
    const DataBase::MasterShop* worker =
        master ? master->mMasterShopArray.getWorkerRecord(kExchangeWorkerType, false) : nullptr;
    for (const ButtonInfo& r : BldgUI::getButtonTable(BldgUI::TABLE_BAR)) {
        if (r.buttonID == 22) {
            if (!exchange) continue;
            if (!BldgUI::isWorkerHired(r) && !(worker && worker->id > 0)) continue;
        }
        // The table is shared, so badges and lock states are written to a copy.
        ButtonInfo copy = r;
        setupBadgeInfo(copy);
        rows.push_back(copy);
    }
    return rows;
}

// Nothing is registered or shown unless both the menu template and the town exist.
void BarTouchCtrl::openBldgUI() {
    MainController* town = controller();
    BldgUI* menu = createUITemplate(kUIKey);
    if (!menu || !town) return;
    setMenu(menu);
    town->addNodeToGUILayer(menu);
    const ButtonInfoList rows = makeButtonList();
    setTitle(kTitleIcon, "MTL_BAR", "CsltBar.INF_bar_info", kNoLevel);
    setupButtonList(rows);
    // A row carries a single badge count, so the chat button's apply count is set separately,
    // after the buttons are set up.
    menu->refreshButtonBadge("CsltBar.bar_chatto_Button", town->getChatApplyBadgeCount(), 1, true);
    engine::log("BarTouchCtrl: the bar's menu opens with %d buttons", static_cast<int>(rows.size()));
}

// Fills in the state that changes while the table row stays fixed. A missing town gives counts of
// 0.
void BarTouchCtrl::setupBadgeInfo(ButtonInfo& row) {
    MainController* town = controller();
    switch (row.buttonID) {
        case 19: row.badgeCount = town ? town->getChatBadgeCount() : 0; break;
        case 20: row.badgeCount = town ? town->getFriendBadgeCount() : 0; break;
        // The exchange row has three states. A hired worker shows the badge count; one that can be
        // bought shows an exclamation; otherwise the row is dimmed and locked with the castle
        // level from the shop record, or 0 without a record.
        case 22: {
            if (BldgUI::isWorkerHired(row)) {
                row.badgeCount = town ? town->getExchangeBadgeCount() : 0;
                break;
            }
            const PlayerInfo* player = GetCurrentPlayerInfo();
            row.textID = "BTN_EXCHANGE_BUY";
            if (player && player->canBuyWorker(kExchangeWorkerType, false)) {
                // The value is 2 when the check with true passes as well, and 1 when only the
                // check with false does.
                row.exclamation = player->canBuyWorker(kExchangeWorkerType, true) ? 2 : 1;
                break;
            }
            const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
            const DataBase::MasterShop* worker =
                master ? master->mMasterShopArray.getWorkerRecord(kExchangeWorkerType, true) : nullptr;
            row.dimmed = true;
            row.locked = true;
            row.lockLevel = worker ? worker->cstLv : 0;
            break;
        }
        default: break;
    }
}

// Does nothing while the menu is closed, so callers need not test for it.
void BarTouchCtrl::refreshBadge() {
    BldgUI* menu = getMenu();
    MainController* town = controller();
    if (!menu || !town) return;
    menu->refreshButtonBadge("CsltBar.bar_chatto_Button", town->getChatBadgeCount(), 0, false);
    menu->refreshButtonBadge("CsltBar.bar_chatto_Button", town->getChatApplyBadgeCount(), 1, true);
    menu->refreshButtonBadge("CsltBar.bar_fure_Button", town->getFriendBadgeCount(), 0, false);
    menu->refreshButtonBadge("CsltBar.bar_exchange_Button", town->getExchangeBadgeCount(), 0, false);
}

// Returns true when the name belongs to the bar. A null name becomes an empty string, matches
// nothing and gives false.
bool BarTouchCtrl::buttonPushed(const char* name) {
    const std::string n = name ? name : "";
    if (n == "CsltBar.bar_chatto_Button" || n == "CsltBar.bar_fure_Button" || n == "CsltBar.bar_exchange_Button" ||
        n == "CsltBar.bar_invite_Button") {
        // When openBasis returns true the tap counts as handled and no window opens.
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        if (n == "CsltBar.bar_chatto_Button") {
            openChat(0, false);
        } else if (n == "CsltBar.bar_fure_Button") {
            openFriend();
        } else if (n == "CsltBar.bar_exchange_Button") {
            openExchange();
        } else {
            openFriend();
            // Inviting is the friend window switched to another mode. The pointer is tested
            // because creation can fail; a window that was already open is switched too.
            if (mpFriendCtrl) mpFriendCtrl->setMode(kFriendModeInvite, 0);
        }
        return true;
    }
    if (n == "CsltBar.bldg_func_lock") {
        pushWorkerLock(static_cast<DataBase::MasterShop::WorkerType>(kExchangeWorkerType));
        return true;
    }
    if (n == "CsltBar.bar_tei_Button" || n == "CsltBar.bar_giru_Button") {
        Sound::SoundManager::playSE4UI_Ok();
        closeMenu();
        return true;
    }
    return false;
}

// A user ID other than 0 starts the chat with that user, while 0 opens it without one. A second
// call is ignored until closeChat has released the first window.
void BarTouchCtrl::openChat(unsigned userID, bool flag) {
    if (mpChatCtrl) return;
    MainController* town = controller();
    ChatCtrl* chat = userID != 0 ? ChatCtrl::createWithUserID(town, userID) : ChatCtrl::create(town, 0);
    if (!chat) return;
    engine::safeAssign(mpChatCtrl, chat);
    setSubScreenOpen(true);
    if (town) town->addNodeToGUILayer(chat);
    chat->open(flag);
}

void BarTouchCtrl::openFriend() {
    if (mpFriendCtrl) return;
    FriendCtrl* window = FriendCtrl::create(kFriendModeBar, true, false);
    if (!window) return;
    // Held in the member before anything else happens, since closeFriend releases it and the
    // invite button reaches the window through it.
    engine::safeAssign(mpFriendCtrl, window);
    setSubScreenOpen(true);
    if (MainController* town = controller()) town->addNodeToGUILayer(window);
}

void BarTouchCtrl::openExchange() {
    if (mpExchangeCtrl) return;
    ExchangeCtrl* window = ExchangeCtrl::create(kExchangeModeBar, true);
    if (!window) return;
    engine::safeAssign(mpExchangeCtrl, window);
    setSubScreenOpen(true);
    // The exchange places itself on the town's interface layer.
}

// The window is released first, so that it can be opened again by the time the menu is back.
void BarTouchCtrl::closeFriend(bool closeAll) {
    forget(mpFriendCtrl);
    windowClosed(closeAll);
}

void BarTouchCtrl::closeExchange(bool closeAll) {
    forget(mpExchangeCtrl);
    windowClosed(closeAll);
}

// Shared end of the friend and exchange windows. With closeAll false the player returns to the
// bar's menu, whose counts are read again because the window may have changed them; with true the
// menu closes as well and the HUD opens.
void BarTouchCtrl::windowClosed(bool closeAll) {
    setSubScreenOpen(false);
    if (!closeAll) {
        refreshBadge();
        return;
    }
    closeMenu();
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
}

// Takes the menu off its parent itself instead of calling closeMenu. The open flag and the
// flashing are reset even when there is no menu, so it works in either state.
void BarTouchCtrl::closeMenuForBattle() {
    if (BldgUI* menu = getMenu()) {
        menu->removeFromParent();
        setMenu(nullptr);
    }
    setMenuOpen(false);
    stopFlash();
}

bool BarTouchCtrl::isModeLeague3VS3(int value) { return AuiCtrl::isBattleModeLeague3VS3(value); }
bool BarTouchCtrl::isModeLeague2VS2(int value) { return AuiCtrl::isBattleModeLeague2VS2(value); }

// Maps a battle mode value to the lobby's first and second entry mode. A value that first matches
// isModeVersus2VS2 gives 57 and 58. Without a match it returns false, sets specialSubdue to false
// and leaves both modes untouched.
bool BarTouchCtrl::getJoinMode(int value, int& mode, int& secondMode, bool& specialSubdue) {
    specialSubdue = false;
    static const struct {
        bool (*is)(int);
        int mode;
        int second;
        bool special;
    } kJoin[] = {{isModeLeague3VS3, 44, 45, false},        {isModeLeague2VS2, 38, 39, false},
                 {isModeSiegeMulti, 31, 32, false},        {isModeSpecialSubdueMulti, 73, 74, true},
                 {isModeSubdueMulti, 73, 74, false},       {isModeVersus1VS1, 51, 52, false},
                 {isModeVersus2VS2, 57, 58, false},        {isModeVersus3VS3, 63, 64, false},
                 {isModeTournament4, 99, 7, false},        {isModeTournament8, 100, 7, false}};
    // The first match wins, so order matters: the special subdue row stands before the plain one.
    // Both give 73 and 74, and only the flag tells them apart.
    for (const auto& j : kJoin) {
        if (!j.is(value)) continue;
        mode = j.mode;
        secondMode = j.second;
        specialSubdue = j.special;
        return true;
    }
    return false;
}

// Does nothing when the frame does not exist or is already open.
void BarTouchCtrl::openBasisWindow() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (frame && !frame->isOpen()) frame->open(true, true, true);
}

// Acts on the way the chat ended. Both lobby results close the menu and open the basis window
// before they touch the lobby, and reuse a live lobby if there is one.
void BarTouchCtrl::closeChat(int result, unsigned long long chatRoomID, unsigned long long roomHostID,
                             int battleModeValue, int raidID) {
    switch (result) {
        case CHAT_BATTLE: {
            closeMenu();
            openBasisWindow();
            AuiCtrl::InRoom = true;
            AuiCtrl* lobby = AuiCtrl::getInstance();
            if (!lobby) lobby = AuiCtrl::create(0, chatRoomID, 0);
            if (!lobby) break;
            // Set again after create, because a lobby that was already live never received this
            // ID.
            lobby->mChatRoomID = chatRoomID;
            AuiCtrl::siRoomMode = 3;
            lobby->mbFriendRoom = true;
            lobby->mbChatReturnAfterBattle = true;
            lobby->setMode(26, 0);
            lobby->mEntryModes[0] = 26;
            lobby->mEntryModes[1] = 36;
            lobby->mEntryModes[2] = 42;
            if (const PlayerInfo* player = GetCurrentPlayerInfo()) {
                // The room name is set only if the player's group chats hold the room.
                if (const GroupChatInfo* room = player->mGroupChats.findByID(chatRoomID))
                    lobby->setChatRoomName(room->mName);
            }
            break;
        }
        case CHAT_JOIN: {
            closeMenu();
            openBasisWindow();
            AuiCtrl::InRoom = true;
            AuiCtrl* lobby = AuiCtrl::getInstance();
            if (!lobby) lobby = AuiCtrl::create(7, chatRoomID, roomHostID);
            // The flag is static and would otherwise keep the value of an earlier join.
            AuiCtrl::mbSpecialSubdue = false;
            int mode = 0;
            int second = 0;
            bool special = false;
            // Without a matching mode the lobby's mode and entry list stay as they are.
            if (lobby && getJoinMode(battleModeValue, mode, second, special)) {
                if (special) AuiCtrl::mbSpecialSubdue = true;
                lobby->setMode(mode, 0);
                lobby->mEntryModes[0] = mode;
                lobby->mEntryModes[1] = second;
                lobby->mEntryModes[2] = 0;
                lobby->mRoomHostID = roomHostID;
                lobby->mChatRoomID = chatRoomID;
                lobby->mbChatReturnAfterBattle = true;
            }
            // The host is registered whether or not a mode matched.
            AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance ? AuiActCmdCtrl::mpInstance : AuiActCmdCtrl::create();
            if (requests) {
                requests->createNearParent(0, " ", 10000, " ", 0, static_cast<long long>(roomHostID));
                // A raid ID of 0 or below leaves the stored subdue ID alone.
                if (raidID > 0) requests->mSubdueID = raidID;
            }
            break;
        }
        case CHAT_FRIEND:
            if (FriendCtrl* window = FriendCtrl::create(kFriendModeSign, true, false)) {
                if (MainController* town = controller()) town->addNodeToGUILayer(window);
            }
            break;
        case CHAT_REFRESH: refreshBadge(); break;
        case CHAT_CLOSE: closeMenu(); break;
        default: break;
    }
    // Reached after every result, even an unknown one or a lobby that could not be made, so
    // openChat works again afterwards.
    forget(mpChatCtrl);
    setSubScreenOpen(false);
}

}  // namespace CslTown
