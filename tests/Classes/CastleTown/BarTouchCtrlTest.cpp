// The bar, the signboard and a friend's laboratory: the bar's rows and
// windows, the group chat's results and the hand-over to the lobby, the
// signboard's friend window and the friend details of a friend's laboratory.
#include "CastleTown/BarTouchCtrl.h"

#include "../BattleEntry/LobbyFixture.h"
#include "TownMenuKit.h"
#include "BattleEntry/AuiAttack.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "Chat/ChatCtrl.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/FriendLabTouchCtrl.h"
#include "CastleTown/SignTouchCtrl.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Chat/UIFriendDetail.h"
#include "Battle/Simulation/BattleMode.h"
#include "GUI/Widgets/Badge.h"
#include "GUI/Widgets/GUIAnmMarks.h"

namespace apitest {
namespace {

using CslTown::AuiActCmdCtrl;
using CslTown::AuiCtrl;
using CslTown::BarTouchCtrl;
using CslTown::BldgUI;

// Starts each test with the exchange row available: value 617 is 1 and the worker bits are set.
// Tests that look at that row take these conditions away again.
class BarTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        setCastles(1000);
        setValues(R"({"id": 617, "value": 1})");
        player->mCastleInfo.mWorkerFlag.setBits(0xff);
        bar = put(BarTouchCtrl::create(*controller));
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        lobbytest::setScreenFactories(false);
        TownMenuTest::TearDown();
    }
    // The window frame on the interface layer and stand-in entry screens.
    void openTownFrame() {
        // Needs gui from SetUp. Tests that close a window with pushBack or pushClose, or that
        // check isOpen, do so through this frame.
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
        lobbytest::setScreenFactories(true);
    }
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (const auto& row : bar->makeButtonList())
            names.push_back(BldgUI::isWorkerHired(row) ? row.widgetName : row.lockWidgetName);
        return names;
    }

    BarTouchCtrl* bar = nullptr;
    CslTownBasisWindow* frame = nullptr;
};

TEST_F(BarTest, TheBarIsTheOneLiveBarAndMakesSureOfTheFriendRequests) {
    EXPECT_EQ(BarTouchCtrl::mpInstance, bar);
    EXPECT_EQ(bar->getName(), "BldgBar");
    EXPECT_EQ(bar->getBuildingType(), CslTown::BUILDING_TYPE_BAR_UPPER);
    EXPECT_NE(CslTown::FriendActCmdCtrl::mpInstance, nullptr);
    // Keeps the first bar alive when the second takes its place, so that its parent can still be
    // read below.
    bar->retain();
    BarTouchCtrl* next = put(BarTouchCtrl::create(*controller));
    EXPECT_EQ(BarTouchCtrl::mpInstance, next);
    EXPECT_EQ(bar->getParent(), nullptr) << "the old bar leaves its field";
    bar->release();
}

// The exchange row has two gates. Value 617 decides whether it may appear at all; after that it
// needs either its worker or a shop record that offers the worker. The row is last in the list,
// hence index 3.
TEST_F(BarTest, TheExchangeRowNeedsValue617AndItsWorkerOrItsShopRecordAndShowsItsLockLevel) {
    const std::vector<std::string> all = {"CsltBar.bar_chatto_Button", "CsltBar.bar_fure_Button",
                                          "CsltBar.bar_invite_Button", "CsltBar.bar_exchange_Button"};
    EXPECT_EQ(rowNames(), all);
    setValues(R"({"id": 617, "value": 0})");
    EXPECT_EQ(rowNames().size(), 3u) << "three buttons without value 617";
    setValues(R"({"id": 617, "value": 1})");
    // Value 617 is back at 1, so the missing row is now due to the worker bits alone.
    player->mCastleInfo.mWorkerFlag.setBits(0);
    EXPECT_EQ(rowNames().size(), 3u) << "no worker and no worker record";
    // A record for castle level 4: locked with its level while the castle is lower.
    setShop(R"({"id": 801, "cat1": 1, "itemKind": 8, "itemNum": 8, "unitType": 1, "prime": 100, "cstLv": 4})");
    // Level 2 is below the record's cstLv of 4, so the row appears but is locked, and it carries
    // the 4 to show.
    player->setCastleLevel(2);
    auto rows = bar->makeButtonList();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[3].locked);
    EXPECT_TRUE(rows[3].dimmed);
    EXPECT_EQ(rows[3].lockLevel, 4);
    EXPECT_EQ(rows[3].textID, "BTN_EXCHANGE_BUY");
    // Castle high enough: an offer, marked by whether the keen is there.
    player->setCastleLevel(5);
    // The record's price is 100. With 50 the offer can't be paid and the mark is 1; with 500 it
    // can and the mark is 2.
    for (const auto& [keen, mark] : {std::pair{50, 1}, std::pair{500, 2}}) {
        player->mKeenCount = keen;
        rows = bar->makeButtonList();
        EXPECT_FALSE(rows[3].locked);
        EXPECT_EQ(rows[3].exclamation, mark);
    }
    // The worker is offered but still not hired, so the row goes by its lock widget although it is
    // no longer locked by level.
    EXPECT_EQ(rowNames().back(), "CsltBar.bldg_func_lock");
}

// Follows one menu through two windows. The counts are set on the controller before the tap, so
// the badges on the chat button must have been filled from there as the menu was built.
TEST_F(BarTest, ATapOpensTheMenuWithItsBadgesAndOneWindowAtATime) {
    openTownFrame();
    Badge* chat = Badge::create(0, 0, 1.f);
    Badge* apply = Badge::create(0, 0, 1.f);
    field->addChild(chat);
    field->addChild(apply);
    controller->setChatBadge(chat);
    controller->setChatApplyBadge(apply);
    controller->setChatBadgeCount(3);
    controller->setChatApplyBadgeCount(2);
    ASSERT_TRUE(bar->touched());
    BldgUI* menu = bar->getMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), gui);
    engine::ui::Widget* chatButton = menu->getButton("CsltBar.bar_chatto_Button");
    ASSERT_NE(chatButton, nullptr);
    // The chat button carries two badges, told apart by name: the first shows the chat count and
    // the second the count of applications.
    auto* first = dynamic_cast<GUIBadge*>(chatButton->getChildByName(BldgUI::kBadgeName));
    auto* second = dynamic_cast<GUIBadge*>(chatButton->getChildByName(BldgUI::kBadge2Name));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getNumber(), 3);
    EXPECT_EQ(second->getNumber(), 2);
    EXPECT_NE(BldgUI::getChildByNameRec(menu->getRootWidget(), "CsltBar.INF_bar_info"), nullptr);

    release("CsltBar.bar_fure_Button");
    ASSERT_NE(bar->getFriendCtrl(), nullptr);
    EXPECT_EQ(bar->getFriendCtrl()->getMode(), 3);
    // An open window marks the basis as open, and that is what makes the next press of the chat
    // button do nothing.
    EXPECT_TRUE(bar->openBasis());
    release("CsltBar.bar_chatto_Button");
    EXPECT_EQ(bar->getChatCtrl(), nullptr) << "chat while the friend window is open does nothing";
    // The friend window closing tells the bar, whose badges are written again.
    controller->setChatBadgeCount(7);
    frame->pushBack();
    // The window goes during the next frame, so the bar's pointer is checked after this step.
    pump.step(1);
    EXPECT_EQ(bar->getFriendCtrl(), nullptr);
    EXPECT_FALSE(bar->openBasis());
    // The same badge widget goes from 3 to 7, which shows that the menu was refreshed in place and
    // not built anew.
    EXPECT_EQ(first->getNumber(), 7);
    release("CsltBar.bar_chatto_Button");
    ASSERT_NE(bar->getChatCtrl(), nullptr);
    EXPECT_TRUE(bar->getChatCtrl()->isVisible());
    EXPECT_EQ(bar->getChatCtrl()->getParent(), gui);
}

TEST_F(BarTest, TheInvitationButtonOpensTheFriendWindowOnItsInvitationPageAndTheExchangeItsOwn) {
    openTownFrame();
    bar->touched();
    release("CsltBar.bar_invite_Button");
    ASSERT_NE(bar->getFriendCtrl(), nullptr);
    EXPECT_EQ(bar->getFriendCtrl()->getMode(), 22);
    // With false the window closes and the menu stays, so the exchange button can still be
    // pressed. The call with true further down closes the menu as well and brings the HUD back.
    bar->closeFriend(false);
    release("CsltBar.bar_exchange_Button");
    ASSERT_NE(bar->getExchangeCtrl(), nullptr);
    EXPECT_EQ(bar->getExchangeCtrl()->getMode(), 4);
    bar->closeExchange(true);
    EXPECT_EQ(bar->getMenu(), nullptr) << "closing everything closes the menu";
    EXPECT_TRUE(hud->isOpen());
}

// The table gives the state after each result: 5 keeps the menu and opens the friend window in
// mode 5, 7 closes the menu, and 6, 9 and 2 leave the menu alone.
TEST_F(BarTest, ChatResultsFiveToSevenAndOthersOnlyForgetTheChat) {
    openTownFrame();
    const struct {
        int result;
        bool menuStays;
        bool friendWindow;
    } cases[] = {{5, true, true}, {6, true, false}, {7, false, false}, {9, true, false}, {2, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Result 5 leaves a friend window behind. It has to go before the next round, or the check
        // after result 6 would find it still live.
        if (CslTown::FriendCtrl* live = CslTown::FriendCtrl::mpInstance) live->setMode(CslTown::FriendCtrl::MODE_EXIT, 0);
        // Result 7 closes the menu and the others leave it, so closing and tapping again gives all
        // rounds the same start.
        bar->closeMenu();
        bar->touched();
        bar->openChat(0, false);
        CslTown::ChatCtrl* chat = bar->getChatCtrl();
        ASSERT_NE(chat, nullptr);
        // What the chat does as it quits: the bar hears the end, the chat goes.
        chat->retain();
        bar->closeChat(c.result, 0, 0, 0, 0);
        chat->removeFromParent();
        chat->release();
        pump.step(1);  // the pool lets go of it
        EXPECT_EQ(bar->getChatCtrl(), nullptr);
        EXPECT_FALSE(bar->openBasis());
        EXPECT_EQ(bar->getMenu() != nullptr, c.menuStays);
        EXPECT_EQ(CslTown::FriendCtrl::mpInstance != nullptr, c.friendWindow);
        if (c.friendWindow) {
            EXPECT_EQ(CslTown::FriendCtrl::mpInstance->getMode(), 5);
        }
        // Holds once the last reference has gone, so it also shows that the bar kept none of its
        // own.
        EXPECT_EQ(CslTown::ChatCtrl::mpInstance, nullptr);
    }
}

// The room's name isn't passed to closeChat. It is found through the ID 77 in the player's group
// chats, which is why the list is filled first.
TEST_F(BarTest, ABattleFromTheChatRoomOpensTheLobbyAtMode26WithTheRoomsName) {
    openTownFrame();
    // Empties the list first, so room 77 is the one entry the lookup can find.
    player->mGroupChats.releaseArray();
    player->mGroupChats.initArray(parse(R"({"joinChatRoom": [{"chatRoomID": 77, "name": "Knights"}]})"),
                                  "joinChatRoom", "chatRoomID");
    // Both are statics that an earlier test may have changed. Cleared here, the values checked
    // below must come from closeChat.
    AuiCtrl::siRoomMode = 0;
    AuiCtrl::InRoom = false;
    bar->touched();
    bar->openChat(0, false);
    // Result 3 stands for the battle from the room, and the second argument is the room's ID.
    bar->closeChat(3, 77, 0, 0, 0);
    EXPECT_EQ(bar->getMenu(), nullptr);
    EXPECT_TRUE(frame->isOpen());
    AuiCtrl* lobby = AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 26);
    EXPECT_TRUE(AuiCtrl::InRoom);
    EXPECT_EQ(AuiCtrl::siRoomMode, 3);
    EXPECT_EQ(lobby->mChatRoomID, 77u);
    EXPECT_TRUE(lobby->mbFriendRoom);
    EXPECT_TRUE(lobby->mbChatReturnAfterBattle);
    // The first entry mode equals the mode the lobby opened in, 26.
    EXPECT_EQ(std::vector<int>(lobby->mEntryModes, lobby->mEntryModes + 3), (std::vector<int>{26, 36, 42}));
    std::string name;
    EXPECT_TRUE(lobby->getChatRoomName(name));
    EXPECT_EQ(name, "Knights");
    EXPECT_EQ(bar->getChatCtrl(), nullptr);
}

// A battle value is turned into a pair of entry modes: 32 gives 31 and 32, while 64 and 62 both
// give 73 and 74 and differ in the special flag. Values without a match, 31 and 999, still open
// the lobby and register the host.
TEST_F(BarTest, JoiningAnInvitationTakesTheModeOfItsBattleAndAlwaysRegistersTheHost) {
    openTownFrame();
    const struct {
        int value;
        int mode;  // 0: none matches
        int second;
        bool special;
    } cases[] = {{Battle::GetWebBattleModeValue(Battle::BattleMode::League, Battle::SubMode::ThreeVsThree, 3), 44, 45,
                  false},
                 {Battle::GetWebBattleModeValue(Battle::BattleMode::League, Battle::SubMode::TwoVsTwo, 2), 38, 39,
                  false},
                 {32, 31, 32, false},
                 {64, 73, 74, true},
                 {62, 73, 74, false},
                 {51, 51, 52, false},
                 {52, 57, 58, false},
                 {53, 63, 64, false},
                 {81, 99, 7, false},
                 {82, 100, 7, false},
                 {31, 0, 0, false},
                 {999, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The lobby is a single live instance. The old one is removed and a frame is run, so that
        // this round's modes can't be left over from the last.
        if (AuiCtrl* live = AuiCtrl::getInstance()) live->removeFromParent();
        pump.step(1);
        // Set to the opposite of what most rows expect, so a false afterwards shows that closeChat
        // wrote it.
        AuiCtrl::mbSpecialSubdue = true;
        // Without this reset the token 5001 from the round before would satisfy the check on the
        // host.
        AuiActCmdCtrl::mSelectedParent.reset();
        bar->closeMenu();
        bar->touched();
        bar->openChat(0, false);
        // The arguments after the result are the room (none here), the host's token, the battle
        // value and the subdue ID. A nonzero last argument goes with the special flag, as in the
        // row for 64.
        bar->closeChat(4, 0, 5001, c.value, c.special ? 12 : 0);
        AuiCtrl* lobby = AuiCtrl::getInstance();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(AuiCtrl::mbSpecialSubdue, c.special);
        EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mToken, 5001) << "the host, whether or not a mode matched";
        EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mUnitID, 10000);
        if (c.mode == 0) {
            EXPECT_EQ(lobby->getMode(), 7) << "left in the top's mode";
            // The entry modes and the room's host are checked for matched values alone.
            continue;
        }
        EXPECT_EQ(lobby->getMode(), c.mode);
        EXPECT_EQ(lobby->mEntryModes[0], c.mode);
        EXPECT_EQ(lobby->mEntryModes[1], c.second);
        EXPECT_EQ(lobby->mRoomHostID, 5001u);
        EXPECT_TRUE(lobby->mbChatReturnAfterBattle);
        if (c.special) {
            // The ID 12 passed to closeChat has to arrive at the command controller unchanged.
            EXPECT_EQ(AuiActCmdCtrl::mpInstance->mSubdueID, 12);
        }
    }
}

TEST_F(BarTest, WhileTheCastleAttackScreenLivesTheMenuIgnoresPresses) {
    openTownFrame();
    bar->touched();
    CslTown::AuiGhost* ghost = CslTown::AuiGhost::create();
    ASSERT_NE(ghost, nullptr);
    // Holds the screen alive while the press is handled; its existence alone is what blocks the
    // menu.
    ghost->retain();
    release("CsltBar.bar_fure_Button");
    EXPECT_EQ(bar->getFriendCtrl(), nullptr);
    // The press is ignored, not treated as a close: the menu is still there and can be used later.
    EXPECT_NE(bar->getMenu(), nullptr);
    ghost->removeFromParent();
    ghost->release();
    pump.step(1);
    // Stops here if the screen is still live, since the second press would then be refused for the
    // same reason as the first.
    ASSERT_EQ(CslTown::AuiGhost::mpInstance, nullptr);
    release("CsltBar.bar_fure_Button");
    EXPECT_NE(bar->getFriendCtrl(), nullptr) << "once the screen has gone";
}

// Unlike closeExchange(true), this way of closing leaves the HUD closed.
TEST_F(BarTest, TheLobbyClosesTheMenuWithoutTheHUD) {
    bar->touched();
    ASSERT_TRUE(bar->isMenuOpen());
    bar->closeMenuForBattle();
    EXPECT_FALSE(bar->isMenuOpen());
    EXPECT_FALSE(hud->isOpen());
}

// The sign skips the menu step: the tap itself puts the friend window on the interface layer, in
// the same mode 5 that chat result 5 uses.
TEST_F(BarTest, TheSignboardOpensTheFriendWindowWithoutAMenu) {
    openTownFrame();
    CslTown::SignTouchCtrl* sign = put(CslTown::SignTouchCtrl::create(*controller));
    EXPECT_EQ(CslTown::SignTouchCtrl::mpInstance, sign);
    EXPECT_EQ(sign->getBuildingType(), CslTown::BUILDING_TYPE_SIGNBOARD);
    ASSERT_TRUE(sign->touched());
    EXPECT_EQ(sign->getMenu(), nullptr);
    ASSERT_NE(CslTown::FriendCtrl::mpInstance, nullptr);
    EXPECT_EQ(CslTown::FriendCtrl::mpInstance->getMode(), 5);
    EXPECT_EQ(CslTown::FriendCtrl::mpInstance->getParent(), gui);
    EXPECT_FALSE(hud->mbRubyButtonEnabled);
    EXPECT_FALSE(hud->isOpen());
    // The gauges are tracked apart from the HUD and stay open while the rest is closed.
    EXPECT_TRUE(hud->isGaugesOpen());
    // Closed, it gives the town back its HUD (the bar's menu was never open).
    frame->pushClose();
    pump.step(1);
    EXPECT_EQ(CslTown::FriendCtrl::mpInstance, nullptr);
    EXPECT_TRUE(hud->isOpen());
    EXPECT_TRUE(hud->mbRubyButtonEnabled);
    EXPECT_FALSE(bar->isMenuOpen());
}

// Covers both outcomes of looking up a friend by ID: 200001 is in the list and 300000 is not.
TEST_F(BarTest, AFriendsLaboratoryShowsItsAssistingFriendOrThePlaceholderWithTheDetailTypeOfItsStatus) {
    CslTown::AssistFriendInfoArr* friends = CslTown::AssistFriendInfoArr::forceCreateInstance();
    friends->initArray(parse(R"({"list": [{"userID": 200001, "name": "ALDER", "status": 1,
                                           "userDetail": {"friendCode": "DEV1", "castleLv": 4,
                                                          "leaderUnitID": 10020,
                                                          "haveBadgeByRank": [5, 3, 1]}}]})"),
                       "list", "userID");
    openTownFrame();
    CslTown::FriendLabTouchCtrl* lab = put(CslTown::FriendLabTouchCtrl::create(*controller));
    EXPECT_EQ(lab->getName(), "FriendLab");
    EXPECT_EQ(lab->getBuildingType(), CslTown::BldgTouchBase::kBaseBuildingType);
    lab->setFriendID(200001);
    EXPECT_EQ(lab->getFriendInfo().mName, "ALDER");
    EXPECT_EQ(lab->getFriendInfo().mCastleLv, 4);
    EXPECT_EQ(lab->getFriendInfo().mLeaderUnitID, 10020);
    // The list gives the badges as 5, 3, 1, which is 5 - 2 * rank for ranks 0 to 2.
    for (int rank = 0; rank < 3; ++rank)
        EXPECT_EQ(lab->getFriendInfo().getCharaBadgeByRank(rank), 5 - 2 * rank) << "badges of rank " << rank;
    ASSERT_TRUE(lab->touched());
    ASSERT_NE(CslTown::FriendCtrl::mpInstance, nullptr);
    EXPECT_TRUE(CslTown::FriendCtrl::mpInstance->isDetail());
    // The detail mode, type and friend are statics, set by the tap for the detail window to show.
    EXPECT_EQ(CslTown::FriendCtrl::sDetailMode, 9);
    EXPECT_EQ(CslTown::UIFriendDetail::sType, 3) << "status 1";
    EXPECT_EQ(CslTown::UIFriendDetail::sInfo.mUserID, 200001u);
    EXPECT_TRUE(frame->isOpen());
    EXPECT_FALSE(lab->touched()) << "nothing while a friend window is live";

    // No entry has this ID, so the laboratory must replace the friend it held with the placeholder
    // and not keep ALDER's data.
    lab->setFriendID(300000);
    const CslTown::FriendInfo& unknown = lab->getFriendInfo();
    EXPECT_EQ(unknown.mUserID, 0u);
    EXPECT_EQ(unknown.mName, "???");
    EXPECT_EQ(unknown.mLeaderUnitID, 10000);
    EXPECT_EQ(unknown.mMaxTsuyoPt, -1);
    EXPECT_EQ(unknown.mUnitCount, 1);
    EXPECT_EQ(unknown.getCharaBadgeByRank(0), 0) << "the placeholder owns no badges";
    // Status 1 gives type 3 and status 3 gives type 0, which are easy to swap by mistake; 0 and 2
    // share type 1.
    const struct {
        int status;
        int type;
    } types[] = {{1, 3}, {3, 0}, {0, 1}, {2, 1}};
    for (const auto& t : types) EXPECT_EQ(CslTown::FriendLabTouchCtrl::detailTypeOf(t.status), t.type);
}

}  // namespace
}  // namespace apitest
