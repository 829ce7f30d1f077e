/*
 * Walks the battle lobby's controller through its modes and checks what each change leaves behind:
 * the screen made, the remembered modes, the window frame and the battle's static marks. A test
 * usually opens the lobby at mode 7, calls setMode, pushes back or close on the frame and calls
 * update, which acts on the push. Where the lobby leaves, one more pump step frees it. Later tests
 * cover the base of the entry screens, their purchase confirmations, the special background, the
 * ways to other windows, and dialogs drawn and tapped above a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Battle/Scene/BattleClientInfo.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiSelRoom.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Battle/Simulation/BattleMode.h"
#include "BattleEntry/AuiTrophy.h"
#include "BattleEntry/AuiTrophyDetail.h"
#include "CastleTown/BattleUserSortedIDs.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/BuildingType.h"
#include "Chat/ChatCtrl.h"
#include "CastleTown/ConfirmBase.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/RubyShopCtrl.h"
#include "CastleTown/UIBtlReport.h"
#include "GUI/UITextDialog.h"
#include "GUI/Text/GUIFont.h"
#include "Util/LabelASFont.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiScreen;

// Turns a screen into a plain number, so that the table can mix screens with the negative markers
// below.
constexpr int S(AuiScreen screen) { return static_cast<int>(screen); }
constexpr int kNone = -1;
// Expects no screen and the mbBattle mark set, while kNone expects no screen and the mark clear.
constexpr int kBattle = -2;
constexpr int kKeep = -3;  // the screen stays
constexpr int kLeader = S(AuiScreen::Leader);
// A macro isn't expanded again inside its own expansion, so S(Top) becomes a call of the function
// S with AuiScreen::Top. It has to be undefined after the table: later code passes the full
// enumerator to the function, and the macro would put the enum's name in front a second time.
#define S(name) S(AuiScreen::name)

// In back and close, 0 keeps the current mode, 3 leaves for the town and 113 returns to the chat;
// a back of 2 ends at mode 7 in these tests. Modes 15, 19, 113, 121 and 122 have no entry in the
// table and are exercised by tests of their own further down.
struct Row {
    int mode, back, close;
    int entered;  // the screen made, kNone, kKeep or kBattle
};
// Every row: its back and close modes and what entering it makes.
const Row kRows[] = {
        {3, 3, 3, kNone},
        {4, 3, 3, kNone},
        {5, 2, 3, kNone},
        {6, 2, 3, kNone},
        {7, 3, 3, S(Top)},
        {8, 7, 3, S(Alone)},
        {9, 8, 3, S(AloneGhost)},
        {10, 9, 3, S(Leader)},
        {11, 0, 3, kKeep},
        {12, 15, 3, S(FriendGhost)},
        {13, 12, 3, S(Leader)},
        {14, 0, 3, kKeep},
        {16, 19, 3, S(RevengeGhost)},
        {17, 16, 3, S(Leader)},
        {18, 0, 3, kKeep},
        {20, 8, 3, S(LgAlone)},
        {21, 20, 3, S(Leader)},
        {22, 20, 3, S(Lg1PPol)},
        {23, 0, 0, kBattle},
        {24, 0, 0, S(Lg1CPol)},
        {25, 7, 3, S(SelRoom)},
        {26, 25, 3, S(Multi)},
        {27, 26, 3, S(Ghost)},
        {28, 27, 3, S(Leader)},
        {29, 28, 3, S(GhostPPol)},
        {30, 0, 3, kNone},
        {31, 25, 3, S(Leader)},
        {32, 25, 3, S(GhostCPol)},
        {33, 0, 3, kBattle},
        {34, 26, 3, S(LgMulti)},
        {35, 34, 3, S(Leader)},
        {36, 25, 3, S(Lg2PPol)},
        {37, 0, 3, kBattle},
        {38, 25, 3, S(Leader)},
        {39, 25, 3, S(Lg2CPol)},
        {40, 0, 3, kBattle},
        {41, 34, 3, S(Leader)},
        {42, 25, 3, S(Lg3PPol)},
        {43, 0, 3, kBattle},
        {44, 25, 3, S(Leader)},
        {45, 25, 3, S(Lg3CPol)},
        {46, 0, 3, kBattle},
        {47, 26, 3, S(Versus)},
        {48, 47, 3, S(Leader)},
        {49, 48, 3, S(Vsn1PPol)},
        {50, 0, 3, kBattle},
        {51, 25, 3, S(Leader)},
        {52, 51, 3, S(Vsn1CPol)},
        {53, 0, 3, kBattle},
        {54, 47, 3, S(Leader)},
        {55, 54, 3, S(Vsn2PPol)},
        {56, 0, 3, kBattle},
        {57, 25, 3, S(Leader)},
        {58, 57, 3, S(Vsn2CPol)},
        {59, 0, 3, kBattle},
        {60, 47, 3, S(Leader)},
        {61, 60, 3, S(Vsn3PPol)},
        {62, 0, 3, kBattle},
        {63, 25, 3, S(Leader)},
        {64, 63, 3, S(Vsn3CPol)},
        {65, 0, 3, kBattle},
        {66, 8, 3, S(AloneSubdue)},
        {67, 66, 3, S(Leader)},
        {68, 67, 3, kKeep},
        {69, 26, 3, S(MultiSubdue)},
        {70, 69, 3, S(Leader)},
        {71, 70, 3, S(SubduePPol)},
        {72, 0, 3, kBattle},
        {73, 25, 3, S(Leader)},
        {74, 25, 3, S(SubdueCPol)},
        {75, 0, 3, kBattle},
        {76, 7, 3, S(Trophy)},
        {77, 76, 3, S(TrophyDetail)},
        {78, 76, 3, S(TrophyDetail)},
        {79, 77, 3, kKeep},
        {80, 0, 3, kKeep},
        {81, 77, 3, S(Leader)},
        {82, 77, 3, S(Trophy1PPol)},
        {83, 0, 3, kBattle},
        {84, 77, 3, S(SelTrophyRoom)},
        {85, 84, 3, S(TrophyMulti)},
        {86, 85, 3, S(Leader)},
        {87, 85, 3, S(Trp2PPol)},
        {88, 0, 3, kBattle},
        {89, 84, 3, S(Leader)},
        {90, 84, 3, S(Trp2CPol)},
        {91, 0, 3, kBattle},
        {92, 85, 3, S(Leader)},
        {93, 85, 3, S(Trp3PPol)},
        {94, 0, 3, kBattle},
        {95, 84, 3, S(Leader)},
        {96, 84, 3, S(Trp3CPol)},
        {97, 0, 3, kBattle},
        {98, 26, 3, S(GctModeSelect)},
        {99, 113, 3, S(GctModeSelectChild4)},
        {100, 113, 3, S(GctModeSelectChild8)},
        {101, 98, 3, S(Leader)},
        {102, 0, 3, S(Gct4PMatching)},
        {103, 0, 3, kBattle},
        {104, 113, 3, S(Leader)},
        {105, 0, 3, S(Gct4CMatching)},
        {106, 0, 3, kBattle},
        {107, 98, 3, S(Leader)},
        {108, 0, 3, S(Gct8PMatching)},
        {109, 0, 3, kBattle},
        {110, 113, 3, S(Leader)},
        {111, 0, 3, S(Gct8CMatching)},
        {112, 0, 3, kBattle},
        {114, 3, 3, S(Help)},
        {115, 25, 3, S(CodeInput)},
        {116, 3, 3, kBattle},
        {117, 7, 3, S(StadiumEntry)},
        {118, 117, 3, S(StadiumMain)},
        {119, 7, 3, S(StadiumMain)},
        {120, 118, 3, S(Stdm1PPol)},
        {123, 118, 3, S(SelStadiumRoom)},
        {124, 123, 3, S(StdmMulti)},
        {125, 124, 3, S(Stdm2PPol)},
        {126, 0, 3, kBattle},
        {127, 123, 3, S(Stdm2CPol)},
        {128, 0, 3, kBattle},
        {129, 124, 3, S(Stdm3PPol)},
        {130, 0, 3, kBattle},
        {131, 123, 3, S(Stdm3CPol)},
        {132, 0, 3, kBattle},
        {133, 26, 3, S(StVersus)},
        {134, 133, 3, S(StVsn1PPol)},
        {135, 0, 3, kBattle},
        {136, 25, 3, S(StVsn1CPol)},
        {137, 0, 3, kBattle},
        {138, 133, 3, S(StVsn2PPol)},
        {139, 0, 3, kBattle},
        {140, 25, 3, S(StVsn2CPol)},
        {141, 0, 3, kBattle},
        {142, 133, 3, S(StVsn3PPol)},
        {143, 0, 3, kBattle},
        {144, 25, 3, S(StVsn3CPol)},
        {145, 0, 3, kBattle}
};
#undef S

// A lobby opened at the battle top over the town frame.
AuiCtrl* openAtTop() { return AuiCtrl::create(7, 0, 0); }

TEST_F(LobbyTest, EveryModeRowEntersBacksAndClosesAsTabled) {
    openTownFrame();
    // Ties the table to the controller's own row count, so a row added on one side alone makes the
    // test stop here.
    ASSERT_EQ(sizeof(kRows) / sizeof(kRows[0]), static_cast<size_t>(AuiCtrl::kModeRowCount));
    for (const Row& r : kRows) {
        SCOPED_TRACE("mode " + std::to_string(r.mode));
        const AuiCtrl::ModeRow* row = AuiCtrl::findRow(r.mode);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->back, r.back);
        EXPECT_EQ(row->close, r.close);
        EXPECT_EQ(row->unused, 0);
        gBattleClientInfo.clear(0);
        // 30 replaces the scene at once: the departure test covers it.
        if (r.mode == 30) continue;

        // Entering.
        AuiCtrl* lobby = openAtTop();
        ASSERT_NE(lobby, nullptr);
        ASSERT_EQ(screenOf(lobby), S(AuiScreen::Top));
        lobby->setMode(r.mode, 5);
        EXPECT_EQ(lobby->getCurrentRow(), row);
        EXPECT_EQ(lobby->getPrevMode(), 7);
        if (r.mode == 3) {
            EXPECT_FALSE(frame->isOpen()) << "left to the town";
            EXPECT_EQ(lobby->getParent(), nullptr);
            // The lobby has left the interface already, but the object goes with the next step,
            // and getInstance returns null from then on.
            pump.step(1);
            EXPECT_EQ(AuiCtrl::getInstance(), nullptr);
            continue;
        }
        EXPECT_EQ(lobby->getMode(), r.mode);
        EXPECT_EQ(lobby->getModeArgument(), 5);
        if (r.entered == kKeep) {
            EXPECT_EQ(screenOf(lobby), S(AuiScreen::Top)) << "the screen stays";
        } else {
            // A battle mode shows no screen, so its marker is read as kNone here; the mark checked
            // next tells the two apart.
            EXPECT_EQ(screenOf(lobby), r.entered == kBattle ? kNone : r.entered);
        }
        EXPECT_EQ(lobby->mbBattle, r.entered == kBattle);
        // With the mark still set, the next update would try to leave for the battle.
        lobby->mbBattle = false;

        // Back, then close, each from the mode just entered (the error
        // wait takes neither until its dialog is answered).
        for (const bool back : {true, false}) {
            if (r.mode == 4) break;
            AuiCtrl* again = openAtTop();
            again->setMode(r.mode, 0);
            again->mbBattle = false;
            ASSERT_EQ(again->getMode(), r.mode);
            const int target = back ? r.back : r.close;
            if (back) frame->pushBack();
            else frame->pushClose();
            // The pushes are read in update. Calling it directly with no elapsed time handles them
            // without running other nodes.
            again->update(0.f);
            EXPECT_FALSE(frame->isBackPushed() || frame->isClosePushed()) << "the pushes are taken";
            if (target == 3) {
                EXPECT_FALSE(frame->isOpen()) << (back ? "back" : "close") << " leaves to the town";
                pump.step(1);
                EXPECT_EQ(AuiCtrl::getInstance(), nullptr);
            } else if (target == 113) {
                EXPECT_EQ(again->getParent(), nullptr) << "back to the chat";
                pump.step(1);
                EXPECT_EQ(AuiCtrl::getInstance(), nullptr);
            } else {
                // Translates the table's value into the mode that is reached: from mode 8 the
                // target 7 is taken as it is, from mode 11 the target 0 stays at 11, and from mode
                // 5 the target 2 leads to 7, where this lobby was opened.
                const int expected = target == 0 ? r.mode : target == 2 ? 7 : target;
                EXPECT_EQ(again->getMode(), expected) << (back ? "back" : "close");
                EXPECT_EQ(again->getModeArgument(), 0);
            }
        }
        pump.step(1);
    }
}

TEST_F(LobbyTest, FixedModesAndModesWithoutARow) {
    openTownFrame();
    AuiCtrl* lobby = openAtTop();
    ASSERT_NE(lobby, nullptr);
    // Mode 8 with argument 4 is the known state against which the special modes are checked.
    lobby->setMode(8, 4);
    const AuiCtrl::ModeRow* row8 = AuiCtrl::findRow(8);

    // 0 only clears the back-pressed flag.
    lobby->mbBackPressed = true;
    lobby->setMode(0, 9);
    EXPECT_FALSE(lobby->mbBackPressed);
    EXPECT_EQ(lobby->getMode(), 8);
    EXPECT_EQ(lobby->getModeArgument(), 4);

    // 2 takes the row's back mode and drops the argument.
    lobby->setMode(9, 3);
    // Row 9 names 8 as its back mode, so that is where the lobby goes; the argument 6 is dropped
    // and 0 stored.
    lobby->setMode(2, 6);
    EXPECT_EQ(lobby->getMode(), 8);
    EXPECT_EQ(lobby->getPrevMode(), 9);
    EXPECT_EQ(lobby->getModeArgument(), 0);
    EXPECT_EQ(screenOf(lobby), S(AuiScreen::Alone));

    // 122 keeps the row and the screen; 121 keeps the row and leaves.
    lobby->setMode(122, 1);
    EXPECT_EQ(lobby->getMode(), 122);
    EXPECT_EQ(lobby->getCurrentRow(), row8);
    EXPECT_EQ(screenOf(lobby), S(AuiScreen::Alone));
    // Mode 121 marks a battle although it has no row of its own, and it remembers 120 as the
    // league mode to return to.
    lobby->setMode(121, 0);
    EXPECT_EQ(lobby->getCurrentRow(), row8);
    EXPECT_TRUE(lobby->mbBattle);
    EXPECT_EQ(AuiCtrl::sLastLeagueMode, 120);
    lobby->mbBattle = false;

    // Outside 3-145 only the numbers change.
    for (const int mode : {1, 146, 500, -4}) {
        // The values lie on both sides of the table's range, with 1 and 146 close to its ends.
        // Each pass enters 8 first, so that the previous mode and the kept row are known.
        SCOPED_TRACE(mode);
        lobby->setMode(8, 0);
        lobby->setMode(mode, 2);
        EXPECT_EQ(lobby->getMode(), mode);
        EXPECT_EQ(lobby->getPrevMode(), 8);
        EXPECT_EQ(lobby->getCurrentRow(), row8);
        EXPECT_EQ(screenOf(lobby), S(AuiScreen::Alone));
        EXPECT_TRUE(frame->isOpen());
    }
}

// Each case enters a leader step and checks whether it stops at the leader screen or goes on to
// the room. The step is skipped for a battle kind tuned as a defence-deck battle and for joiners
// of a room with a fixed leader. Viewer mode skips it for 38, but not for 31 or 73.
TEST_F(LobbyTest, LeaderStepsTakeTheDefenceLeaderWhereTheBattleWantsIt) {
    openTownFrame();
    ctrl->setLeaderUnitID(777);
    struct Case {
        int mode;
        const char* tuning;  // makes the battle kind a defence-deck battle
        bool fixedLeader, viewer;
        int mode2;  // the mode after the step
        int screen;
    } cases[] = {
        // Not a defence-deck battle: the leader screen, next mode stored.
        {70, "", false, false, 70, kLeader},
        {73, "", false, false, 73, kLeader},
        {28, "", false, false, 28, kLeader},
        // Defence-deck battles go straight to the room, raids included.
        {70, R"({"id":380,"key":"D","value":1})", false, false, 71, S(AuiScreen::SubduePPol)},
        {73, R"({"id":380,"key":"D","value":1})", false, false, 74, S(AuiScreen::SubdueCPol)},
        {28, R"({"id":219,"key":"D","value":1})", false, false, 29, S(AuiScreen::GhostPPol)},
        {51, R"({"id":223,"key":"D","value":1})", false, false, 52, S(AuiScreen::Vsn1CPol)},
        // A room that fixes the leader, and viewer mode for joiners.
        {73, "", true, false, 74, S(AuiScreen::SubdueCPol)},
        {38, "", true, false, 39, S(AuiScreen::Lg2CPol)},
        {38, "", false, true, 39, S(AuiScreen::Lg2CPol)},
        {31, "", false, true, 31, kLeader},
        {73, "", false, true, 73, kLeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " tuning " + c.tuning);
        setTuning(c.tuning);
        AuiCtrl* lobby = openAtTop();
        ASSERT_NE(lobby, nullptr);
        // A skipped step overwrites the leader with the default, so the marker 777 is set again
        // for each case. If it survives, the choice was left to the leader screen.
        ctrl->setLeaderUnitID(777);
        lobby->mbRoomFixedLeader = c.fixedLeader;
        AuiCtrl::sbViewerMode = c.viewer;
        lobby->setMode(c.mode, 0);
        EXPECT_EQ(lobby->getMode(), c.mode2);
        EXPECT_EQ(screenOf(lobby), c.screen);
        if (c.screen == kLeader) {
            EXPECT_EQ(ctrl->getLeaderUnitID(), 777) << "chosen on the leader screen";
        } else {
            EXPECT_EQ(ctrl->getLeaderUnitID(), AuiActCmdCtrl::kDefaultLeaderUnitID) << "no defence leader set";
        }
        // Viewer mode is static and would change the next case's path.
        AuiCtrl::sbViewerMode = false;
        pump.step(1);
    }
}

TEST_F(LobbyTest, LeaderStepsOfTrophiesViewersAndVersusHosts) {
    openTownFrame();
    AuiCtrl* lobby = openAtTop();
    ASSERT_NE(lobby, nullptr);
    // A trophy that names its leader skips the leader screen.
    AuiActCmdCtrl::sSelectedTrophyInfo.mLeaderUnitID = 10420;
    // The trophy's leader 10420 becomes the leader in use, and the lobby goes on from 81 to the
    // room in 82 within the same call.
    lobby->setMode(81, 0);
    EXPECT_EQ(lobby->getMode(), 82);
    EXPECT_EQ(screenOf(lobby), S(AuiScreen::Trophy1PPol));
    EXPECT_EQ(ctrl->getLeaderUnitID(), 10420);
    // With no leader named, mode 86 stops at the leader screen and merely stores 87 as the mode to
    // go on to.
    AuiActCmdCtrl::sSelectedTrophyInfo.mLeaderUnitID = 0;
    lobby->setMode(86, 0);
    EXPECT_EQ(screenOf(lobby), kLeader);
    EXPECT_EQ(lobby->mLeaderNextMode, 87);

    // The league host in viewer mode watches.
    AuiCtrl::sbViewerMode = true;
    // Row 21 belongs to the host, yet a viewer is sent to the joiner's screen in mode 24 instead
    // of the host's room in 22.
    lobby->setMode(21, 0);
    EXPECT_EQ(lobby->getMode(), 24);
    EXPECT_EQ(screenOf(lobby), S(AuiScreen::Lg1CPol));
    AuiCtrl::sbViewerMode = false;

    // The versus hosts start with no room code and no chosen host.
    for (const int mode : {48, 54, 60}) {
        // Both values are planted on each pass, so the check proves that entering the mode cleared
        // them and that they weren't empty beforehand.
        lobby->mRoomCode = 1234;
        AuiActCmdCtrl::mSelectedParent.mUserID = 55;
        lobby->setMode(mode, 0);
        EXPECT_EQ(lobby->mRoomCode, -1);
        EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mUserID, 0u);
        EXPECT_EQ(screenOf(lobby), kLeader);
    }
}

TEST_F(LobbyTest, BattleModesMarkTheLeagueAndTheTownsArrival) {
    openTownFrame();
    AuiCtrl* lobby = openAtTop();
    ASSERT_NE(lobby, nullptr);
    // The expected values show which marks depend on the chat. League battle 37 remembers 39
    // either way, but sets situation 5 and chat 88 just with a return asked for. Versus battles 50
    // and 145 set situation 3 without a chat. Raid battle 72 sets nothing even with the return
    // asked for, while the raid room 71 has set it already.
    struct Case {
        int mode;
        bool chatReturn;
        int lastLeague, situation;
        uint64_t chat;
    } cases[] = {
        {23, false, 22, 0, 0}, {37, true, 39, 5, 88}, {37, false, 39, 0, 0}, {46, true, 45, 5, 88},
        {50, false, 0, 3, 0},  {145, false, 0, 3, 0}, {72, true, 0, 0, 0},   {71, true, 0, 5, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // These marks are static, and several cases expect 0, so leftovers from the case before
        // have to go.
        AuiCtrl::sLastLeagueMode = 0;
        CastleTownMain::msEntryUISituation = 0;
        CastleTownMain::msEntryChatID = 0;
        lobby->mChatRoomID = 88;
        lobby->mbChatReturnAfterBattle = c.chatReturn;
        lobby->setMode(c.mode, 0);
        EXPECT_EQ(AuiCtrl::sLastLeagueMode, c.lastLeague);
        EXPECT_EQ(CastleTownMain::msEntryUISituation, c.situation);
        EXPECT_EQ(CastleTownMain::msEntryChatID, c.chat);
        // The mark is taken back and the lobby returned to the top without an update in between,
        // so no battle is ever left for.
        lobby->mbBattle = false;
        lobby->mChatRoomID = 0;
        lobby->setMode(7, 0);
    }
}

TEST_F(LobbyTest, OpeningNeedsTheFrameAndSeesNoChatInItsFirstMode) {
    CslTown::AuiCtrl::sLastCreateMode = 0;
    // The wanted mode is remembered even when the lobby can't open for lack of a window frame.
    EXPECT_EQ(AuiCtrl::create(7, 0, 0), nullptr) << "no window frame";
    EXPECT_EQ(AuiCtrl::getInstance(), nullptr);
    EXPECT_EQ(AuiCtrl::sLastCreateMode, 7);

    openTownFrame();
    AuiCtrl::sbCollabo = true;
    AuiCtrl* lobby = AuiCtrl::create(26, 99, 0);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(AuiCtrl::getInstance(), lobby);
    // The collaboration mark set just before must not survive the opening of a new lobby.
    EXPECT_FALSE(AuiCtrl::sbCollabo);
    EXPECT_EQ(lobby->getParent(), gui);
    EXPECT_TRUE(frame->isOpen());
    EXPECT_EQ(lobby->mEntryModes[0], 26);
    EXPECT_EQ(lobby->mChatRoomID, 99u);
    EXPECT_EQ(screenOf(lobby), S(AuiScreen::Multi));

    // A second controller replaces the first.
    AuiCtrl* second = AuiCtrl::createLeagueRematchingUI(22, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(AuiCtrl::getInstance(), second);
    EXPECT_TRUE(second->mbLeagueRematch);
    EXPECT_EQ(screenOf(second), S(AuiScreen::Lg1PPol));
}

// The key takes two stages to act: the frame turns it into a pushed back on its own update, and
// the lobby acts on that push in its update. Each stage is called by hand here, so a break in
// either can be told apart.
TEST_F(LobbyTest, TheBackKeyLeavesTheTopForTheTownOnlyWhileTheFrameIsOpen) {
    openTownFrame();
    AuiCtrl* lobby = openAtTop();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(frame->isOpen());
    engine::KeypadDispatcher* keys = engine::Director::getInstance()->getKeypadDispatcher();
    keys->dispatchBackClicked();
    frame->update(0.f);  // the frame's next frame turns the key into its back
    EXPECT_TRUE(frame->isBackPushed());
    lobby->update(0.f);
    EXPECT_FALSE(frame->isOpen()) << "back from the top leaves to the town";
    pump.step(1);
    EXPECT_EQ(AuiCtrl::getInstance(), nullptr);
    // A push stays recorded after it has been handled; without clearing it, the last check would
    // see the old one.
    frame->clearPushed();  // the report of the back stays until the next open
    keys->dispatchBackClicked();
    frame->update(0.f);
    EXPECT_FALSE(frame->isBackPushed()) << "a closed frame takes no back key";
}

TEST_F(LobbyTest, BackFromAnEntryModeOfAChatLobbyReturnsToTheChat) {
    openTownFrame();
    AuiCtrl* lobby = AuiCtrl::create(26, 99, 0);
    ASSERT_NE(lobby, nullptr);
    // A lobby can have more than one entry mode. From 27, which is none of them, back follows the
    // table to 26; from 26 it returns to chat room 99, although the table's row would have led to
    // 25.
    lobby->mEntryModes[1] = 36;
    lobby->setMode(27, 0);
    frame->pushBack();
    lobby->update(0.f);
    EXPECT_EQ(lobby->getMode(), 26) << "not an entry mode: the table";
    EXPECT_EQ(lobby->getParent(), gui);
    frame->pushBack();
    lobby->update(0.f);
    EXPECT_EQ(lobby->getParent(), nullptr) << "back to the chat";
    EXPECT_EQ(screenOf(lobby), kNone);
    // The room's chat window, open on the town's interface layer.
    CslTown::ChatCtrl* chat = CslTown::ChatCtrl::mpInstance;
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getRoomToOpen(), 99u);
    EXPECT_EQ(chat->getParent(), gui);
    EXPECT_TRUE(chat->isVisible());
    chat->close();
    chat->removeFromParent();
    // The chat window clears its instance pointer when it is destroyed, which happens once the
    // pool has released it.
    pump.step(1);  // the pool lets go of it
    EXPECT_EQ(CslTown::ChatCtrl::mpInstance, nullptr) << "and it can be left";
    EXPECT_EQ(AuiCtrl::getInstance(), nullptr);

    // 113 returns to the chat from anywhere and gives the frame its buttons back.
    lobby = openAtTop();
    // Both buttons are switched off first, so that finding them on again is the work of mode 113.
    frame->setBackCloseEnabled(false, false);
    CsltUICodeDialog* code = CsltUICodeDialog::create();
    gui->addChild(code);
    // Mode 113 takes the dialog off the interface; the extra reference keeps it alive for the look
    // at its parent.
    code->retain();
    lobby->setMode(113, 0);
    EXPECT_EQ(code->getParent(), nullptr) << "the code dialog goes";
    code->release();
    EXPECT_TRUE(frame->isBackEnabled());
    EXPECT_TRUE(frame->isCloseEnabled());
    EXPECT_EQ(lobby->getParent(), nullptr);
}

// A battle mode is entered with setMode, and the departure is decided in the following update.
// With cleared battle information it fails, and the access result picks the dialog: -1 shows code
// 998, 10806 the raid period's message with code -1, and 503 a connection error under its own
// number.
TEST_F(LobbyTest, DepartureLeavesForTheBattleOrShowsTheEntryError) {
    openTownFrame();
    struct Case {
        int accResult;
        const char* text;
        int code;
    } cases[] = {
        {-1, "DLT_ERR_CONNECT", 998},
        {10806, "DLT_MSG_subdue_not_priod", -1},
        {503, "DLT_ERR_CONNECT", 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accResult);
        gBattleClientInfo.clear(0);
        AuiCtrl* lobby = openAtTop();
        ctrl->mAccResult = c.accResult;
        // The buttons are disabled beforehand, to show that the failed departure gives them back
        // to the player.
        lobby->setBackCloseEnable(false, false);
        lobby->setMode(33, 0);
        lobby->update(0.f);
        EXPECT_FALSE(lobby->mbBattle);
        EXPECT_EQ(lobby->getMode(), 4) << "waits on the error";
        EXPECT_TRUE(lobby->mbBackEnabled && lobby->mbCloseEnabled);
        std::vector<ErrorDialog*> shown = frame->getChildrenOfType<ErrorDialog>();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getDialogID(), c.text);
        EXPECT_EQ(shown[0]->getErrorCode(), c.code);
        lobby->update(0.f);
        EXPECT_EQ(lobby->getMode(), 4) << "until answered";
        // Stands in for the player's answer: the chosen button is recorded and the dialog taken
        // away. The next update notices this and leaves for the town.
        ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_OK;
        shown[0]->removeFromParent();
        lobby->update(0.f);
        EXPECT_FALSE(frame->isOpen()) << "then the town";
        pump.step(1);
        EXPECT_EQ(AuiCtrl::getInstance(), nullptr);
    }

    // With a battle mode: the waiting scene, a code room marks the rendezvous.
    gBattleClientInfo.clear(0);
    // A battle mode in the client information is what makes the same departure succeed. Room mode
    // 4 is the room joined by code, and that sets the rendezvous mark.
    gBattleClientInfo.battleMode = Battle::BattleMode::SiegeOnline;
    AuiCtrl* lobby = openAtTop();
    AuiCtrl::siRoomMode = 4;
    lobby->setMode(33, 0);
    lobby->update(0.f);
    EXPECT_EQ(lobby->getMode(), 0);
    EXPECT_TRUE(gBattleClientInfo.fromRendezvous);
    pump.step(2);
    EXPECT_NE(director()->getRunningScene(), scene) << "the scene was replaced";
}

TEST_F(LobbyTest, ModeThirtyLeavesForTheBattleAtOnce) {
    openTownFrame();
    AuiCtrl* lobby = openAtTop();
    // Unlike the battle modes, 30 doesn't wait for an update: the mode is back to 0 as soon as
    // setMode returns, and the scene changes with the next steps.
    lobby->setMode(30, 0);
    EXPECT_FALSE(lobby->mbBattle);
    EXPECT_EQ(lobby->getMode(), 0);
    pump.step(2);
    EXPECT_NE(director()->getRunningScene(), scene);
}

}  // namespace
}  // namespace lobbytest

namespace lobbytest {
namespace {

// Screens without a window frame go straight onto the layer given to the town, at order 0; with a
// frame they sit one higher. A layout adds a root widget and touch input. The case without a frame
// must come first, because the frame stays open for the rest of the test.
TEST_F(LobbyTest, EntryScreensSitAboveTheFrameInTheTownsInterface) {
    using CslTown::BuiBase;
    struct Case {
        bool withFrame;
        const char* layout;
        int z;
        bool touches;
    } cases[] = {
        {false, "", 0, false},
        {true, "", 1, false},
        {true, "BTL_rec.ExportJson", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + (c.withFrame ? " with frame" : ""));
        if (c.withFrame && !frame) openTownFrame();
        if (!c.withFrame) town->setGUILayer(scene);
        BuiBase* screen = BuiBase::create("AuiTest", c.layout);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getLocalZOrder(), c.z);
        EXPECT_EQ(screen->getParent(), c.withFrame ? gui : scene);
        EXPECT_EQ(screen->getRootWidget() != nullptr, c.touches);
        if (c.touches) {
            EXPECT_TRUE(screen->isTouchEnabled());
        }
        EXPECT_FALSE(screen->hasSpecialBG());
        EXPECT_FALSE(screen->hasSpecialSoundBGM());
        screen->removeFromParent();
    }
    // A layout that can't be loaded yields null instead of an empty screen.
    EXPECT_EQ(BuiBase::create("AuiTest", "no_such_layout.ExportJson"), nullptr);
}

}  // namespace
}  // namespace lobbytest

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiScreen;
using CslTown::BuiBase;
using CslTown::ConfirmBase;

// An entry screen that wants the special background and records what the
// controller hands on to the multi entry and the room selection.
class RecordingScreen : public BuiBase {
public:
    // The controller takes a plain function pointer as its factory. A screen whose init fails is
    // deleted here, as it isn't in the release pool yet; a good one is handed to the pool, and its
    // parent then holds it.
    static BuiBase* make() {
        auto* screen = new RecordingScreen();
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    bool hasSpecialBG() const override { return true; }
    // Returns 40 plus the step, so that step 2 gives 42 and can't be mistaken for the 0 of a
    // screen without a camera.
    int tutorialCameraMove(int step, float) override { return 40 + step; }
    void setScrollInertiaEnabled(bool on) override { sInertia = on ? 1 : 0; }
    void onChatRoomNameChanged(const std::string& name) override { sName = name; }
    // The controller creates and drops the screens itself, so the records are static and can be
    // read without a pointer to one. The value -1 means that no call has come.
    static inline int sInertia = -1;
    static inline std::string sName;

private:
    RecordingScreen() : BuiBase("AuiRecording", "") {}
};

// The tap has closed the confirmation's dialog and it has either given its
// result or shown its next dialog.
bool settled(ConfirmBase* confirm, const UIDialogBase* tapped) {
    // The dialog just tapped doesn't count while it closes, and a following one counts once it is
    // fully open. Tapping earlier could miss its buttons.
    const UIDialogBase* now = confirmDialogOf(confirm);
    return confirm->getResult() != 0 || (now && now != tapped && now->getState() == UIDialogBase::STATE_OPEN);
}

// Opens each kind of purchase, taps through its dialogs and compares price and result. In the
// results 3 is the paid purchase, 4 the trophy's bonus entry and 13 a closed dialog. Too few
// rubies lead to a second notice: with 29 held against a price of 30, the ruby button doesn't
// decide anything, and closing the notice then gives 13.
TEST_F(LobbyTest, ConfirmationsPayShowTheMissingRubiesOrCancelAndGiveTheirResultOnce) {
    openTownFrame();
    // The raid pass's text dialog takes its buttons from its packaged record.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
    // These tuning values are the prices the cases expect, such as 30 for the single league ticket
    // and 80 for the trophy's bonus entry. The food price comes from the ruby table instead: 10
    // food at 5 per ruby cost 2.
    setTuning(R"({"id":1,"key":"LEAGUE1_PLAY_RUBY","value":30},{"id":2,"key":"FREE_PLAY_RUBY","value":10},)"
              R"({"id":413,"key":"SOLO_RAID","value":25},{"id":4,"key":"TROPHY1_PLAY_RUBY","value":40},)"
              R"({"id":603,"key":"TROPHY1_BONUS","value":80})");
    // Food at 1 ruby per 5.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterRubyArray.initWithJsonText(
        R"({"ParamArray":[{"id":2,"type":2,"resourceValue":5,"rubyValue":1}]})"));
    using Setup = std::function<void(BuiBase*)>;
    const Setup ticket0 = [](BuiBase* s) { s->setupConfirmCtrlBuyTicket(0, 0); };
    const Setup trophy = [](BuiBase* s) { s->setupConfirmCtrlBuyTicketForTrophyBattle(true, 3, 2); };
    const char* const ruby = "dialog_Lack.dialog_ruby";
    const char* const close = "dialog_Lack.dialog_close";
    struct Case {
        const char* what;
        Setup setup;
        int rubies;
        std::vector<const char*> taps;
        int result;
        int price;
    } cases[] = {
        {"single league ticket paid", ticket0, 100, {ruby}, 3, 30},
        {"versus ticket closed", [](BuiBase* s) { s->setupConfirmCtrlBuyTicket(2, 5); }, 100, {close}, 13, 10},
        {"solo raid ticket closed", [](BuiBase* s) { s->setupConfirmCtrlBuyTicket(5, 5); }, 100, {close}, 13, 25},
        {"too few rubies: the notice, closed", ticket0, 29, {ruby, close}, 13, 30},
        {"tournament ticket at its price", [](BuiBase* s) { s->setupConfirmCtrlBuyTicketGCT(7, 2); }, 7, {ruby}, 3, 7},
        {"solo raid pass", [](BuiBase* s) { s->setupConfirmCtrlSubduePass(61); }, 60, {"CstDlgTxt.dialog_ruby"}, 3, 25},
        {"solo raid pass closed", [](BuiBase* s) { s->setupConfirmCtrlSubduePass(61); }, 60,
         {"CstDlgTxt.dialog_close"}, 13, 25},
        {"food", [](BuiBase* s) { s->setupConfirmCtrl(10); }, 2, {ruby}, 3, 2},
        {"food beyond the rubies", [](BuiBase* s) { s->setupConfirmCtrl(10); }, 1, {ruby, close}, 13, 2},
        {"trophy normal entry", trophy, 100, {"dlg_trp_tk_lack.dialog_ruby"}, 3, 40},
        {"trophy bonus entry", trophy, 100, {"dlg_trp_tk_lack.dialog_ruby_r"}, 4, 80},
        {"trophy bonus beyond the rubies", trophy, 50, {"dlg_trp_tk_lack.dialog_ruby_r", close}, 13, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holdRubies(c.rubies);
        BuiBase* screen = BuiBase::create("AuiTest", "");
        ASSERT_NE(screen, nullptr);
        c.setup(screen);
        ConfirmBase* confirm = screen->getConfirmCtrl();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getParent(), screen);
        // Dialogs open over several frames, and a tap before that would be lost.
        ASSERT_TRUE(pump.runUntil(
            [&] { return confirmDialogOf(confirm) && confirmDialogOf(confirm)->getState() == UIDialogBase::STATE_OPEN; }, 30));
        EXPECT_EQ(confirm->getResult(), 0) << "undecided while open";
        EXPECT_EQ(screen->updateConfirmCtrl(), 0) << "no result while open";
        for (const char* tap : c.taps) {
            UIDialogBase* tapped = confirmDialogOf(confirm);
            ASSERT_NE(tapped, nullptr) << tap;
            // The tapped dialog is compared by address with the one after it. Holding it keeps its
            // address from being reused by the new dialog, which would make the two look the same.
            tapped->retain();
            ASSERT_TRUE(tapButton(tap, [&] { return settled(confirm, tapped); })) << tap;
            tapped->release();
            if (confirm->getResult() == 0) {
                EXPECT_EQ(screen->updateConfirmCtrl(), 0) << "the missing-rubies notice decides nothing";
            }
        }
        // The price is read before updateConfirmCtrl, because handing out a result removes the
        // confirmation. The call after that returns 0 again, so a purchase can't be acted on
        // twice.
        EXPECT_EQ(confirm->getPrice(), c.price);
        EXPECT_EQ(screen->updateConfirmCtrl(), c.result);
        EXPECT_EQ(screen->getConfirmCtrl(), nullptr);
        EXPECT_EQ(screen->updateConfirmCtrl(), 0) << "each result once";
        screen->removeFromParent();
        pump.step(1);
    }
}

// The number drawn at the frame's "NC_limit" ("" for none).
std::string limitDrawn(engine::ui::Widget* frame) {
    // Returns the text of the first font found below the holder, and an empty string when the
    // holder or the font is missing.
    engine::ui::Widget* holder = GUIBase::getChildByNameRec(frame, "NC_limit");
    const auto fonts = holder ? holder->getChildrenOfType<GUIFont>() : std::vector<GUIFont*>();
    return fonts.empty() ? "" : fonts.front()->getStringValue();
}

// A purchase limit is drawn from 1 to 99; 0, negative numbers and 100 leave the number out. The
// trophy form also hides its frame in that case, while the ticket form is checked just for being
// disabled.
TEST_F(LobbyTest, ConfirmationLimitsShowFromOneToNinetyNine) {
    openTownFrame();
    struct Case {
        bool trophy;
        int limit;
        bool shown;
    } cases[] = {
        {false, 0, false}, {false, 1, true}, {false, 99, true}, {false, 100, false}, {false, -3, false},
        {true, 0, false},  {true, 1, true},  {true, 42, true},  {true, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trophy ? "trophy " : "ticket ") + std::to_string(c.limit));
        BuiBase* screen = BuiBase::create("AuiTest", "");
        ASSERT_NE(screen, nullptr);
        if (c.trophy) screen->setupConfirmCtrlBuyTicketForTrophyBattle(false, c.limit, 1);
        else screen->setupConfirmCtrlBuyTicketGCT(5, c.limit);
        ASSERT_NE(screen->getConfirmCtrl(), nullptr);
        UIDialogBase* dialog = confirmDialogOf(screen->getConfirmCtrl());
        ASSERT_NE(dialog, nullptr);
        engine::ui::Widget* frameWidget = GUIBase::getChildByNameRec(
            dialog->getRootWidget(), c.trophy ? "blowoff_frame_limit" : "blowoff_frame");
        ASSERT_NE(frameWidget, nullptr);
        const std::string drawn = limitDrawn(frameWidget);
        EXPECT_EQ(frameWidget->isEnabled(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(frameWidget->isVisible());
            EXPECT_EQ(drawn, std::to_string(c.limit));
        } else {
            EXPECT_EQ(drawn, "") << "no number drawn";
            if (c.trophy) {
                EXPECT_FALSE(frameWidget->isVisible()) << "the trophy form hides its limit frame";
            }
        }
        if (c.trophy) {
            EXPECT_NE(GUIBase::getChildByNameHierarchy(frameWidget, "limit.NC_limit"), nullptr);
        }
        screen->removeFromParent();
        pump.step(1);
    }
}

TEST_F(LobbyTest, ASecondConfirmationRemovesTheFirstWithoutAResult) {
    openTownFrame();
    BuiBase* screen = BuiBase::create("AuiTest", "");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->updateConfirmCtrl(), 0) << "none yet";
    screen->setupConfirmCtrlBuyTicket(1, 3);
    ConfirmBase* first = screen->getConfirmCtrl();
    ASSERT_NE(first, nullptr);
    // The second setup removes the first confirmation at once, so it is held here to let its
    // parent be checked afterwards.
    first->retain();
    screen->setupConfirmCtrlSubduePass(1);
    EXPECT_EQ(first->getParent(), nullptr) << "gone at once";
    EXPECT_NE(screen->getConfirmCtrl(), first);
    EXPECT_EQ(screen->updateConfirmCtrl(), 0) << "the second has no result yet, the first gives none";
    first->release();
    screen->removeConfirmCtrl();
    EXPECT_EQ(screen->getConfirmCtrl(), nullptr);
    screen->removeConfirmCtrl();  // nothing left to remove
}

TEST_F(LobbyTest, TheSpecialBackgroundCoversTheWindowAndGoesUnlessTheScreenWantsIt) {
    openTownFrame();
    // The stadium's entry screen is swapped for one that asks for the special background. That
    // gives one screen that keeps the picture and a following one that doesn't.
    AuiCtrl::setScreenFactory(AuiScreen::StadiumEntry, &RecordingScreen::make);
    AuiCtrl* lobby = openAtTop();
    ASSERT_NE(lobby, nullptr);
    // Nothing without a file name.
    lobby->setSpecialBG("");
    lobby->setSpecialBG(nullptr);
    EXPECT_FALSE(lobby->isExistSpecialBG());

    lobby->setSpecialBG("CST_back.png");
    engine::Sprite* picture = lobby->getSpecialBG();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTag(), 0x4FFFFFFF);
    EXPECT_EQ(picture->getParent(), frame->getBackgroundNode());
    const engine::Size win = director()->getWinSize();
    const engine::Size size = picture->getContentSize();
    ASSERT_GT(size.width, 0.f);
    // The larger ratio is used on both axes, so the picture fills the window without distortion
    // and overhangs on one side. A picture of 500 by 500 in a window of 1000 by 600 would be
    // scaled by 2, not by 1.2.
    const float cover = std::max(win.width / size.width, win.height / size.height);
    EXPECT_FLOAT_EQ(picture->getScaleX(), cover);
    EXPECT_FLOAT_EQ(picture->getScaleY(), cover);
    EXPECT_FLOAT_EQ(picture->getPositionX(), win.width / 2.f);
    EXPECT_FLOAT_EQ(picture->getPositionY(), win.height / 2.f);

    // A screen that wants it keeps it; the next that does not removes it.
    lobby->setMode(117, 0);
    EXPECT_TRUE(lobby->isExistSpecialBG());
    lobby->setMode(118, 0);
    EXPECT_FALSE(lobby->isExistSpecialBG());
    // The trophy detail made directly leaves it; made the usual way, not.
    lobby->setSpecialBG("CST_back.png");
    // Modes 78 and 77 both show the trophy detail, yet entering 78 leaves the picture in place and
    // entering 77 removes it. The order matters: the picture must still be there for the second
    // check.
    lobby->setMode(78, 0);
    EXPECT_TRUE(lobby->isExistSpecialBG());
    lobby->setMode(77, 0);
    EXPECT_FALSE(lobby->isExistSpecialBG());

    // The error wait, the shops and the town remove it too.
    for (const int mode : {4, 5, 6, 3}) {
        SCOPED_TRACE(mode);
        lobby = openAtTop();
        lobby->setSpecialBG("CST_back.png");
        lobby->setMode(mode, 0);
        EXPECT_FALSE(lobby->isExistSpecialBG());
        pump.step(1);
    }

    // Without the frame's background node nothing is added.
    lobby = openAtTop();
    // The lobby is opened before the frame's pointer is taken away, as it can't open without it.
    // The pointer is put back at the end for whatever runs after this test.
    CslTownBasisWindow::mpInstance = nullptr;
    lobby->setSpecialBG("CST_back.png");
    EXPECT_FALSE(lobby->isExistSpecialBG());
    CslTownBasisWindow::mpInstance = frame;
}

TEST_F(LobbyTest, TheLobbyLeavesForTheFriendDetailTheReportsOrTheExchange) {
    openTownFrame();
    // Back to the friend detail window that opened it, brought back as it was.
    for (const int detailMode : {CslTown::FriendCtrl::kDetailModeTown, 6, 0}) {
        SCOPED_TRACE(detailMode);
        // Records which friend detail window opened the lobby; 0 means that none did, and then
        // mode 15 leaves without bringing one back.
        CslTown::FriendCtrl::sDetailMode = detailMode;
        AuiCtrl* lobby = openAtTop();
        lobby->setMode(15, 0);
        EXPECT_EQ(lobby->getParent(), nullptr);
        CslTown::FriendCtrl* detail = CslTown::FriendCtrl::mpInstance;
        if (detailMode == 0) {
            EXPECT_EQ(detail, nullptr) << "no detail opened the lobby";
        } else {
            ASSERT_NE(detail, nullptr);
            EXPECT_TRUE(detail->isDetail());
            EXPECT_EQ(detail->getMode(), detailMode);
            EXPECT_FALSE(detail->mbListReachable) << "the friend dialogs lead back, not to the list";
            EXPECT_EQ(detail->getParent(), gui);
            // Closes the detail window, so that the next pass doesn't find the instance of this
            // one.
            detail->setMode(CslTown::FriendCtrl::MODE_EXIT, 0);
        }
        pump.step(1);
        EXPECT_EQ(AuiCtrl::getInstance(), nullptr);
    }

    // To the battle reports; a close from the lobby shuts them and the bar's menu.
    AuiCtrl* lobby = openAtTop();
    // Goes by way of 16, whose back mode is 19, the mode that opens the reports and lets the lobby
    // go.
    lobby->setMode(16, 0);
    lobby->setMode(19, 0);
    ASSERT_NE(CslTown::UIBtlReport::mpInstance, nullptr);
    EXPECT_EQ(lobby->getParent(), nullptr);
    pump.step(1);
    struct Bar : CslTown::BldgTouchBase {};
    auto* bar = new Bar();
    bar->init();
    bar->autorelease();
    // The menu starts open, so that finding it shut later is the effect of the lobby's close.
    bar->setMenuOpen(true);
    // On a field, by a fresh tag, as the town's population registers it.
    engine::Node* field = engine::Node::create();
    scene->addChild(field);
    town->init(field, town->getGUILayer());
    bar->setTag(town->getChrNodeTag());
    town->addNodeToFieldLayer(bar, 0);
    // The town looks the bar up by building type and number, so it has to be registered there for
    // the close to reach its menu. It is taken out again after the check, so no pointer to the
    // test's bar stays behind.
    town->setBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_BAR_UPPER, 1, bar);
    lobby = openAtTop();
    frame->pushClose();
    lobby->update(0.f);
    EXPECT_EQ(CslTown::UIBtlReport::mpInstance, nullptr) << "the close button shuts the reports";
    EXPECT_FALSE(bar->isMenuOpen());
    town->setBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_BAR_UPPER, 1, nullptr);
    pump.step(1);

    // Back from the stadium the exchange opened returns to the exchange.
    for (const bool fromExchange : {true, false}) {
        SCOPED_TRACE(fromExchange);
        lobby = openAtTop();
        lobby->setMode(117, 0);
        // The mark is set after mode 117 has been entered, because opening the lobby at the top
        // clears it, as the end of this test shows.
        CslTown::ExchangeCtrl::sbJumpToStadium = fromExchange;
        lobby->setSpecialBG("CST_back.png");
        frame->pushBack();
        lobby->update(0.f);
        if (fromExchange) {
            ASSERT_NE(CslTown::ExchangeCtrl::mpInstance, nullptr);
            EXPECT_EQ(CslTown::ExchangeCtrl::mpInstance->getMode(), CslTown::ExchangeCtrl::kModeStadium);
            EXPECT_EQ(lobby->getParent(), nullptr);
            EXPECT_FALSE(lobby->isExistSpecialBG());
            // The second pass expects no exchange, so the one opened here has to be closed.
            CslTown::ExchangeCtrl::mpInstance->close();
        } else {
            EXPECT_EQ(lobby->getMode(), 7);
            EXPECT_EQ(CslTown::ExchangeCtrl::mpInstance, nullptr);
        }
        pump.step(1);
    }
    // The top forgets the exchange's jump.
    CslTown::ExchangeCtrl::sbJumpToStadium = true;
    lobby = openAtTop();
    EXPECT_FALSE(CslTown::ExchangeCtrl::sbJumpToStadium);
}

TEST_F(LobbyTest, BackAndCloseFollowTheScreensOwnRules) {
    openTownFrame();
    // These are the cases where a screen adds something to the table. Leaving the trophy list or
    // closing the detail forgets both remembered trophies. Mode 24 has 0 as its back mode and
    // stays put for a player, while a viewer gets out to 25.
    struct Case {
        int mode;
        bool viewer;
        bool back;  // else close
        int after;  // the mode after, 3 for the town
        bool trophiesForgotten;
    } cases[] = {
        {76, false, true, 7, true},   {76, false, false, 3, true}, {77, false, false, 3, true},
        {24, true, true, 25, false},  {24, false, true, 24, false}, {9, false, true, 8, false},
        {27, false, true, 26, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.back ? " back" : " close") + (c.viewer ? " viewer" : ""));
        // Markers 5 and 6 differ from each other and from the -1 of a forgotten trophy, so a
        // mix-up of the two fields would show.
        CslTown::AuiTrophy::sTrophyID = 5;
        CslTown::AuiTrophyDetail::sDisplayTrophyID = 6;
        AuiCtrl* lobby = openAtTop();
        lobby->setMode(c.mode, 0);
        // Set after the mode has been entered, so that it affects the back rule alone and not the
        // way in.
        AuiCtrl::sbViewerMode = c.viewer;
        if (c.back) frame->pushBack();
        else frame->pushClose();
        lobby->update(0.f);
        if (c.after == 3) {
            EXPECT_FALSE(frame->isOpen());
        } else {
            EXPECT_EQ(lobby->getMode(), c.after);
        }
        EXPECT_EQ(CslTown::AuiTrophy::sTrophyID, c.trophiesForgotten ? -1 : 5);
        EXPECT_EQ(CslTown::AuiTrophyDetail::sDisplayTrophyID, c.trophiesForgotten ? -1 : 6);
        AuiCtrl::sbViewerMode = false;
        pump.step(1);
    }
}

// While the shop is open, the lobby's update leaves mode 5 alone. A push closes the shop in the
// same update that handles it: back returns to 7, where the shop was opened, and close goes on to
// the town.
TEST_F(LobbyTest, TheRubyShopIsLeftThroughItsOwnClosing) {
    openTownFrame();
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "back" : "close");
        AuiCtrl* lobby = openAtTop();
        lobby->setMode(5, 0);
        ASSERT_NE(CslTown::RubyShopCtrl::mpInstance, nullptr);
        lobby->update(0.f);
        EXPECT_EQ(lobby->getMode(), 5) << "the shop stays while the player is in it";
        if (back) frame->pushBack();
        else frame->pushClose();
        lobby->update(0.f);
        EXPECT_EQ(CslTown::RubyShopCtrl::mpInstance, nullptr) << "closed on its own terms";
        if (back) {
            EXPECT_EQ(lobby->getMode(), 7) << "back where the shop was opened";
            EXPECT_TRUE(frame->isOpen());
        } else {
            EXPECT_FALSE(frame->isOpen()) << "the close leaves to the town";
        }
        pump.step(1);
    }
}

// Collects the small services that other windows and the tutorial ask of the lobby. The multi
// entry is replaced by the recording screen, so that what the controller passes on can be read
// afterwards.
TEST_F(LobbyTest, TheLobbysQuestionsAndTheTutorialsSteps) {
    openTownFrame();
    AuiCtrl::setScreenFactory(AuiScreen::Multi, &RecordingScreen::make);
    AuiCtrl* lobby = openAtTop();
    ASSERT_NE(lobby, nullptr);

    using Battle::BattleMode;
    using Battle::SubMode;
    // The battle modes are given as the combined web value, built here from mode, sub mode and
    // team size, and not as the plain enum.
    const int two = Battle::GetWebBattleModeValue(BattleMode::League, SubMode::TwoVsTwo, 2);
    const int three = Battle::GetWebBattleModeValue(BattleMode::League, SubMode::ThreeVsThree, 3);
    EXPECT_TRUE(AuiCtrl::isBattleModeLeague2VS2(two));
    EXPECT_FALSE(AuiCtrl::isBattleModeLeague2VS2(three));
    EXPECT_TRUE(AuiCtrl::isBattleModeLeague3VS3(three));
    EXPECT_FALSE(AuiCtrl::isBattleModeLeague3VS3(two));

    // The free battle pass of each room kind, read from the player's items.
    CslTown::GetCurrentPlayerInfo()->decodeItemArr(
        json(R"([{"itemID":21,"count":3},{"itemID":22,"count":4},{"itemID":23,"count":5}])"));
    const std::pair<int, int> passes[] = {{0, 0}, {1, 3}, {2, 4}, {3, 5}, {4, 0}};
    for (const auto& [kind, count] : passes) {
        // Room kinds 1, 2 and 3 read items 21, 22 and 23. The kinds around them have no pass and
        // give 0, whatever the player owns.
        AuiCtrl::siRoomMode = kind;
        EXPECT_EQ(lobby->getFreeBattlePassCount(), count) << "room kind " << kind;
    }
    AuiCtrl::siRoomMode = 0;

    // Raid stages: a record with a stage, one without, none at all.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterSubdueStageArray.initWithJsonText(
        R"({"ParamArray":[{"stageID":7,"subdueID":2},{"stageID":0,"subdueID":3}]})"));
    EXPECT_TRUE(lobby->setSubdueRecord(7));
    ASSERT_NE(lobby->getSubdueRecord(), nullptr);
    EXPECT_EQ(lobby->getSubdueRecord()->subdueID, 2);
    // A false result means a record without a stage. An unknown stage such as 999 returns true and
    // leaves the record null, so the pointer has to be checked as well.
    EXPECT_FALSE(lobby->setSubdueRecord(0));
    EXPECT_TRUE(lobby->setSubdueRecord(999));
    EXPECT_EQ(lobby->getSubdueRecord(), nullptr);

    // The chat room's name, handed to the multi entry when it shows.
    std::string name = "unchanged";
    // Without a name the call returns false and leaves the caller's string as it was.
    EXPECT_FALSE(lobby->getChatRoomName(name));
    EXPECT_EQ(name, "unchanged");
    RecordingScreen::sName.clear();
    // The name is stored although the top has no use for it, so it can be asked for later. With
    // the multi entry on screen, a new name reaches the screen directly.
    lobby->setChatRoomName("Knights");
    EXPECT_EQ(RecordingScreen::sName, "") << "the top has no title for it";
    EXPECT_TRUE(lobby->getChatRoomName(name));
    EXPECT_EQ(name, "Knights");

    // The tutorial's camera and scrolling reach only the screen named.
    RecordingScreen::sInertia = -1;
    EXPECT_EQ(lobby->tutorialCameraMove(2, 10.f), 0);
    // The call must name the screen that is showing. At the top, the multi entry's name reaches
    // nobody; with the multi entry showing, another name or a null pointer changes nothing either.
    lobby->setScrollEnabled(false, "AuiMulti");
    EXPECT_EQ(RecordingScreen::sInertia, -1);
    lobby->setMode(26, 0);
    EXPECT_EQ(lobby->tutorialCameraMove(2, 10.f), 42);
    lobby->setScrollEnabled(false, "AuiSelRoom");
    EXPECT_EQ(RecordingScreen::sInertia, -1) << "not the room selection";
    lobby->setScrollEnabled(false, "AuiMulti");
    EXPECT_EQ(RecordingScreen::sInertia, 0);
    lobby->setScrollEnabled(true, nullptr);
    EXPECT_EQ(RecordingScreen::sInertia, 0);
    lobby->setChatRoomName("Squires");
    EXPECT_EQ(RecordingScreen::sName, "Squires");

    // The battle's user order: the player, then the opponent, replacing the last.
    setBattleUserSortedIDs({9, 8, 7});
    setBattleUserSortedIDs(100001u, 555u);
    EXPECT_EQ(gBattleUserIDArr, (std::vector<unsigned>{100001, 555}));
    EXPECT_EQ(&getBattleUserSortedIDs(), &gBattleUserIDArr);
}

// A factory that always fails: its layout doesn't exist, so BuiBase::create returns null.
BuiBase* screenWithoutItsLayout() { return BuiBase::create("AuiMissing", "no_such_layout.ExportJson"); }

// Entry screens that cannot be made (none available, or a layout missing)
// leave back and close working.
TEST_F(LobbyTest, WithoutScreensBackAndCloseStillWork) {
    // Two ways to end up without a screen must behave alike: no factory at all, or one whose
    // screen can't be made. The modes go on changing, as back from 8 to 7 is taken from the table
    // and doesn't need a screen.
    openTownFrame();
    for (const bool layoutMissing : {false, true}) {
        SCOPED_TRACE(layoutMissing ? "a layout missing" : "no screens");
        setScreenFactories(false);
        if (layoutMissing) {
            AuiCtrl::setScreenFactory(AuiScreen::Top, &screenWithoutItsLayout);
            AuiCtrl::setScreenFactory(AuiScreen::Alone, &screenWithoutItsLayout);
        }
        AuiCtrl* lobby = openAtTop();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->getCurrentScreen(), nullptr);
        lobby->setMode(8, 0);
        EXPECT_EQ(lobby->getCurrentScreen(), nullptr);
        // Count is the kind reported when there is no screen.
        EXPECT_EQ(lobby->getCurrentScreenKind(), AuiScreen::Count);
        frame->pushBack();
        lobby->update(0.f);
        EXPECT_EQ(lobby->getMode(), 7);
        frame->pushClose();
        lobby->update(0.f);
        EXPECT_FALSE(frame->isOpen());
        pump.step(1);
        EXPECT_EQ(AuiCtrl::getInstance(), nullptr);
    }
}

// The frame's bar: a tap on its back or close button pushes it, only while
// the frame is open and the button enabled.
TEST_F(LobbyTest, TheFramesBarButtonsPushBackAndClose) {
    openTownFrame();
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    // The taps at 90 and 1050 land on the back and close buttons, the one at 568 between them.
    // Closed frame and disabled buttons are tried at the position that works in the first case, so
    // a missed button can't explain the result.
    struct Case {
        bool open, enabled;
        float x;
        bool back, close;
    } cases[] = {
        {true, true, 90.f, true, false},   {true, true, 1050.f, false, true}, {true, true, 568.f, false, false},
        {true, false, 90.f, false, false}, {false, true, 90.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + (c.open ? " open" : " closed") + (c.enabled ? "" : " disabled"));
        if (c.open) frame->open(true, true, false);
        else frame->close(false);
        frame->setBackCloseEnabled(c.enabled, c.enabled);
        pump.step(1);
        touches->tap(c.x, 32.f);
        pump.step(2);
        EXPECT_EQ(frame->isBackPushed(), c.back);
        EXPECT_EQ(frame->isClosePushed(), c.close);
        // A push stays recorded until it is cleared, so it would count in the next case.
        frame->clearPushed();
    }
}

// A dialog a screen opens on the window frame shows over the lobby's screens
// and takes the player's tap before them; the frame's dimming background
// stays beneath them.
TEST_F(LobbyTest, DialogsOnTheFrameShowAboveTheScreensAndTakeTheTap) {
    openRoomScreens();
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    lobby->setMode(25);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<CslTown::AuiSelRoom*>(lobby->getCurrentScreen()) != nullptr; }));
    answered();
    CslTown::BuiBase* screen = lobby->getCurrentScreen();
    ErrorDialog* dialog = ErrorDialog::create("DLT_ERR_NOT_STABLE", frame, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    // Reset to no button, so that the wait at the end sees the answer to this dialog and not one
    // left by an earlier test.
    ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_NONE;
    pump.step(30);  // opened

    auto nodesUnder = [](engine::Node* top) {
        std::vector<const engine::Node*> nodes;
        // Collects the tree with a stack of its own, starting with the top node itself. The order
        // of the nodes doesn't matter, as the list is just searched.
        std::vector<engine::Node*> open{top};
        while (!open.empty()) {
            engine::Node* node = open.back();
            open.pop_back();
            nodes.push_back(node);
            for (engine::Node* child : node->getChildren()) open.push_back(child);
        }
        return nodes;
    };
    // The first and the last command drawn for a tree; -1 when it drew nothing.
    const auto& commands = engine::DrawRecorder::getInstance().getLastFrame().commands();
    // A command's index is its place in the drawing order, and what is drawn later lies on top.
    // The first and last index of a tree are enough to place it as a whole against another one.
    auto drawn = [&](engine::Node* top) {
        const std::vector<const engine::Node*> nodes = nodesUnder(top);
        int first = -1, last = -1;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (std::find(nodes.begin(), nodes.end(), commands[i].node) == nodes.end()) continue;
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
        }
        return std::make_pair(first, last);
    };
    const auto screenDrawn = drawn(screen), dialogDrawn = drawn(dialog), dimDrawn = drawn(frame->getBackgroundNode());
    // A tree that drew nothing gives -1 and would make the comparisons below meaningless, so the
    // test stops here in that case.
    ASSERT_GE(screenDrawn.first, 0);
    ASSERT_GE(dialogDrawn.first, 0);
    ASSERT_GE(dimDrawn.first, 0);
    // Comparing the first command of the upper tree with the last of the lower one rules out any
    // interleaving: no part of the screen may be drawn over the dialog.
    EXPECT_GT(dialogDrawn.first, screenDrawn.second) << "the dialog over the screen";
    EXPECT_LT(dimDrawn.second, screenDrawn.first) << "the dimming background beneath it";
    // Screens made later still go between the two.
    EXPECT_LT(screen->getLocalZOrder(), frame->getLocalZOrder());
    EXPECT_GT(screen->getLocalZOrder(), frame->getBGZ());

    // The room list's request went out meanwhile: its busy mark takes the tap until the answer is in and
    // the mark has faded.
    ASSERT_TRUE(answered());
    ASSERT_TRUE(waitFor([] {
        const WaitingMark* mark = WaitingMark::mpInstance;
        return !mark || !mark->isTakingTouches();
    }));
    // Forgets earlier releases, so that the name read after the tap belongs to the dialog's
    // button.
    InputManager::getInstance()->clearLastReleased();
    ASSERT_TRUE(testkit::tapWidget(GUIBase::getChildByNameRec(dialog->getRootWidget(), "ErrorDlg.dialog_close")));
    EXPECT_EQ(released(), "ErrorDlg.dialog_close");
    ASSERT_TRUE(waitFor([&] { return ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE; }));
    // The room list is still showing in mode 25, so the tap didn't get through to a button below
    // the dialog that would have changed the mode.
    EXPECT_EQ(lobby->getMode(), 25) << "the screen beneath took nothing";
}

}  // namespace
}  // namespace lobbytest
