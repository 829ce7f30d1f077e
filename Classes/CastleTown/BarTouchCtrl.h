#pragma once
// The bar's touch controller: its menu of group chat, friends, invitation and
// badge exchange, one of those windows at a time; it hears the chat window's
// result when that closes and, for a battle agreed in a chat, hands over to
// the battle-entry controller. The one live instance of its class.

#include <cstdint>

#include "CastleTown/BldgTouchBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class ChatCtrl;
class ExchangeCtrl;
class FriendCtrl;

class BarTouchCtrl : public BldgTouchBase, public Singleton<BarTouchCtrl> {
public:
    static constexpr const char* kUIKey = "CsltBar";
    static constexpr int kTitleIcon = 51;
    static constexpr int kExchangeValueID = 617;

    // The group chat window's ends.
    enum EChatResult { CHAT_BATTLE = 3, CHAT_JOIN = 4, CHAT_FRIEND = 5, CHAT_REFRESH = 6, CHAT_CLOSE = 7 };

    // Auto-released; a live bar controller leaves its parent first.
    static BarTouchCtrl* create(MainController& controller);
    bool init() override;

    bool touched() override;
    void stopFlash() override;
    const char* getUIKey() const override { return kUIKey; }
    bool buttonPushed(const char* name) override;
    void setupBadgeInfo(ButtonInfo& row) override;
    void openBldgUI() override;

    void openChat(unsigned userID, bool flag);
    void openFriend();
    void openExchange();
    // The chat window's end: `result` 3 to 7 (others only forget the window).
    void closeChat(int result, unsigned long long chatRoomID, unsigned long long roomHostID, int battleModeValue,
                   int raidID);
    void closeFriend(bool closeAll);
    void closeExchange(bool closeAll);
    // Removes the menu without reopening the HUD (the lobby opens over it).
    void closeMenuForBattle();
    // Rewrites the open menu's badges.
    void refreshBadge();
    // The rows the menu shows now: the bar's table, the exchange row only with
    // master value 617 and (its worker hired or its shop record), badges set.
    ButtonInfoList makeButtonList();

    ChatCtrl* getChatCtrl() const { return mpChatCtrl; }
    FriendCtrl* getFriendCtrl() const { return mpFriendCtrl; }
    ExchangeCtrl* getExchangeCtrl() const { return mpExchangeCtrl; }

    // The server's battle mode values a chat invitation carries.
    static bool isModeLeague3VS3(int value);
    static bool isModeLeague2VS2(int value);
    static bool isModeSiegeSingle(int value) { return value == 31; }
    static bool isModeSiegeMulti(int value) { return value == 32; }
    static bool isModeSubdueSingle(int value) { return value == 61; }
    static bool isModeSubdueMulti(int value) { return value == 62; }
    static bool isModeSpecialSubdueMulti(int value) { return value == 64; }
    static bool isModeVersus1VS1(int value) { return value == 51; }
    static bool isModeVersus2VS2(int value) { return value == 52; }
    static bool isModeVersus3VS3(int value) { return value == 53; }
    static bool isModeTournament4(int value) { return value == 81; }
    static bool isModeTournament8(int value) { return value == 82; }
    static bool isModeStruggle(int value) { return value == 100; }
    static bool isModeStadium1VS1(int value) { return value == 111; }
    static bool isModeStadium2VS2(int value) { return value == 112; }
    static bool isModeStadium3VS3(int value) { return value == 113; }
    // The lobby mode joining an invitation of that value and its second
    // entry mode; false when no predicate matches.
    static bool getJoinMode(int value, int& mode, int& secondMode, bool& specialSubdue);

    ~BarTouchCtrl() override;

private:
    friend class TouchNode;
    explicit BarTouchCtrl(MainController& controller);
    // A friend or exchange window closed: the menu too when `closeAll`.
    void windowClosed(bool closeAll);
    // The window frame, opened unless it is open.
    static void openBasisWindow();

    // The open windows (retained while open).
    ChatCtrl* mpChatCtrl = nullptr;
    FriendCtrl* mpFriendCtrl = nullptr;
    ExchangeCtrl* mpExchangeCtrl = nullptr;
};

}  // namespace CslTown
