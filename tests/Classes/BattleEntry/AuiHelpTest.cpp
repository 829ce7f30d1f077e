/*
 * Checks the help screen, lobby mode 114, together with the town widget that fetches and keeps its
 * list of requests. A scripted "help/info" answer goes into the widget's list, the screen builds a
 * cell for each request it can show, and a tap on a cell's button opens a room, fires the cannon
 * or starts a struggle battle. The list belongs to the widget, so the widget has to exist before
 * the screen opens and outlasts it, handled marks included. The later tests leave the screen aside
 * and check when a request counts as pending, and for which town.
 */
#include "BattleEntry/AuiHelp.h"

#include <gtest/gtest.h>

#include <memory>

#include "CastleTown/CslTownWidget.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/WaitingMark.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "LobbyFixture.h"
#include "engine/ui/ScrollView.h"

namespace lobbytest {
namespace {

using CslTown::AuiHelp;
using CslTown::HelpInfo;
using CslTown::HelpInfoList;

// One request of the "help/info" answer.
std::string request(int index, int kind, int mode, int remainSec = 180, const char* extra = "") {
    // The index is built into each id so tests can tell whose request was answered: index 7 gives
    // user 300007, token 9007 and name U7. The extra text is pasted in before the closing brace,
    // so it has to begin with a comma, as in ,"stageID":4.
    return "{\"userID\":" + std::to_string(300000 + index) + ",\"kind\":" + std::to_string(kind) +
           ",\"mode\":" + std::to_string(mode) + ",\"remainingSeconds\":" + std::to_string(remainSec) +
           ",\"token\":" + std::to_string(9000 + index) + ",\"name\":\"U" + std::to_string(index) + "\"" + extra +
           "}";
}

class AuiHelpTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        hud = std::make_unique<CslTownWidget>();
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterDialogArray.initWithJsonText(R"({"ParamArray":[
            {"id":1,"ttlTID":"","dlgTID":"DLT_MSG_help_cannon","b1btn":3,"b2btn":0,"b3btn":0},
            {"id":2,"ttlTID":"","dlgTID":"DLT_ERR_CONNECT","b1btn":3,"b2btn":0,"b3btn":0}]})"));
        setTexts({{"HELP_TXT_NODATA", "Nobody asks"}, {"HELP_TXT_FIRED", "Fired"},
                  {"DLT_MSG_help_cannon", "You fired for %s"}});
    }
    void TearDown() override {
        // The base is torn down first, so the widget is still there while the lobby and town
        // fixtures go.
        LobbyTest::TearDown();
        hud.reset();
    }
    // The help screen over the answer's requests, its list set up.
    AuiHelp* openHelp(const std::string& requests) {
        // The answer is scripted before the lobby opens, because opening the screen is what leads
        // to the request. The lobby is kept in a member so that tests can read its mode after a
        // tap.
        server.script("help/info", parse("{\"helpInfo\":[" + requests + "]}"));
        lobby = openLobby(114);
        if (!lobby) return nullptr;
        auto* screen = dynamic_cast<AuiHelp*>(lobby->getCurrentScreen());
        // The HUD's help list comes from the server on its own thread: wait for it, not for frames.
        if (!screen || !waitFor([&] { return screen->getStep() == AuiHelp::STEP_INPUT; })) return nullptr;
        return screen;
    }
    // Counts over everything the server has received since the test began, and one envelope may
    // carry several acts. A test that opens the screen twice therefore compares totals, not the
    // count of its last pass.
    int countActs(const char* act) const {
        int n = 0;
        for (const auto& e : server.envelopes())
            for (const auto& a : e.acts()) n += a == act;
        return n;
    }
    engine::ui::Widget* cell(AuiHelp* screen, int index) const {
        // Cells are named by the request's place in the list, padded to three digits: index 5 is
        // "clone005". Sixteen bytes hold five letters, the ten digits of the largest 32-bit int
        // and the terminator.
        char name[16];
        std::snprintf(name, sizeof name, "clone%03d", index);
        return GUIBase::getChildByNameRec(screen->getRootWidget(), name);
    }
    engine::ui::Widget* button(AuiHelp* screen, int index) const {
        // Unlike the cell's name, the button's number is not padded: index 5 is
        // "AuiHelp.joinbtn5".
        const std::string name = "AuiHelp.joinbtn" + std::to_string(index);
        return GUIBase::getChildByNameRec(cell(screen, index), name.c_str());
    }
    std::unique_ptr<CslTownWidget> hud;
    // Not owned. Each openHelp overwrites it, and it may dangle once the lobby has closed.
    CslTown::AuiCtrl* lobby = nullptr;
};

TEST_F(AuiHelpTest, WithNothingToAnswerTheScreenSaysSo) {
    // Neither request can be shown: kind 1 with mode 99 and kind 3 with mode 5. They count neither
    // as cells nor as data, which is what brings up the text.
    AuiHelp* screen = openHelp(request(0, 1, 99) + "," + request(1, 3, 5));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(countActs("help/info"), 1);
    EXPECT_EQ(AuiHelp::getDataCount(), 0);
    EXPECT_TRUE(screen->getCells().empty());
    auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(screen->getRootWidget(), "text_nodata"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), "Nobody asks");
}

TEST_F(AuiHelpTest, CellsSitTwoToARowByTheirIndexAndCountDownInColour) {
    std::string all;
    // Pairs of kind and mode. Only the second has kind 2, hence the cannon count of 1 below.
    const int kinds[][2] = {{1, 13}, {2, 32}, {1, 32}, {1, 51}, {1, 72}, {1, 82}};
    const int seconds[] = {40, 180, 180, 180, 180, 25};
    for (int i = 0; i < 6; ++i) all += (i ? "," : "") + request(i, kinds[i][0], kinds[i][1], seconds[i]);
    AuiHelp* screen = openHelp(all);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCells().size(), 6u);
    EXPECT_EQ(screen->getCannonCount(), 1);
    engine::ui::Widget* c0 = cell(screen, 0);
    engine::ui::Widget* c5 = cell(screen, 5);
    ASSERT_TRUE(c0 && c5);
    const float w = c0->getSize().width, h = c0->getSize().height;
    // Index 5 lands in column 5 % 2 = 1 and row 5 / 2 = 2, with gaps of 64 across and 50 down. Y
    // shrinks from row to row because it grows upwards.
    EXPECT_FLOAT_EQ(c5->getPositionX(), c0->getPositionX() + w + 64.f) << "the right column";
    EXPECT_FLOAT_EQ(c5->getPositionY(), c0->getPositionY() - 2.f * (h + 50.f)) << "the third row";
    EXPECT_EQ(hud->getHelpInfoList()[5].mCellName, "clone005");
    ASSERT_NE(button(screen, 5), nullptr);

    // 25 s: yellow until 10, red below, then grey and refused.
    auto clock = [&](int index) {
        // Looked up afresh on each call, and null if the cell has no such font, so the first use
        // is asserted.
        auto* font = dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(cell(screen, index), "clock"));
        return font ? font->getLabelASFont() : nullptr;
    };
    ASSERT_NE(clock(5), nullptr);
    // After 1 second cell 5 has about 24 left and cell 0 about 39. At 16 seconds cell 5 is near 9
    // and red, and at 26 its time is over and its timer stopped.
    pump.runSeconds(1.f);
    EXPECT_EQ(clock(5)->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(clock(0)->getColor(), engine::Color3B(255, 255, 255)) << "above 30";
    pump.runSeconds(15.f);
    EXPECT_EQ(clock(5)->getColor(), engine::Color3B(255, 0, 0));
    pump.runSeconds(10.f);
    EXPECT_FALSE(hud->getHelpInfoList()[5].mbTimerRunning);
    EXPECT_TRUE(locked(button(screen, 5)));
    tap("AuiHelp.joinbtn5");
    pump.step(2);
    EXPECT_EQ(lobby->getMode(), 114) << "an expired request is refused";
}

// Requests the screen does not show take no place: the cells after them
// fill the rows the scroll area is sized for.
TEST_F(AuiHelpTest, CellsSitByTheRowsShownNotByTheirPlaceInTheList) {
    // Requests 1 and 2 have a mode that is not shown, so 0, 3 and 4 take slots 0, 1 and 2. The
    // names still follow the list, which is why the cells are looked up as 3 and 4.
    AuiHelp* screen = openHelp(request(0, 1, 13) + "," + request(1, 1, 99) + "," + request(2, 1, 99) + "," +
                               request(3, 1, 32) + "," + request(4, 1, 51));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCells().size(), 3u);
    engine::ui::Widget* c0 = cell(screen, 0);
    engine::ui::Widget* c3 = cell(screen, 3);
    engine::ui::Widget* c4 = cell(screen, 4);
    ASSERT_TRUE(c0 && c3 && c4);
    const float w = c0->getSize().width, h = c0->getSize().height;
    EXPECT_FLOAT_EQ(c3->getPositionX(), c0->getPositionX() + w + 64.f);
    EXPECT_FLOAT_EQ(c3->getPositionY(), c0->getPositionY());
    EXPECT_FLOAT_EQ(c4->getPositionX(), c0->getPositionX());
    // Slot 2 is one row down. Placed by its list index, 4 / 2 = 2, this cell would sit two rows
    // down, in an area sized for two rows.
    EXPECT_FLOAT_EQ(c4->getPositionY(), c0->getPositionY() - (h + 50.f));
    EXPECT_GE(c4->getPositionY(), 0.f) << "inside the scroll area";
}

// A fresh list (an invitation came) while the screen is open waits: each
// row keeps answering its own request, and the list comes in afterwards.
TEST_F(AuiHelpTest, AFreshListWaitsWhileTheScreenAnswersByRow) {
    AuiHelp* screen = openHelp(request(0, 1, 13) + "," + request(1, 1, 32));
    ASSERT_NE(screen, nullptr);
    server.script("help/info", parse("{\"helpInfo\":[" + request(7, 1, 51) + "]}"));
    hud->sendGetHelpRequest(true);
    ASSERT_TRUE(waitFor([&] { return !hud->isHelpRequestPending() && idle(); }));
    // The answer has already arrived, as nothing is pending, yet the old two entries remain.
    // Swapping now would leave row 1 without an entry, since the new list has only one.
    ASSERT_EQ(hud->getHelpInfoList().size(), 2u) << "held while shown";
    tap("AuiHelp.joinbtn1");
    pump.step(2);
    EXPECT_EQ(lobby->getMode(), 31) << "the siege request of row 1";
    EXPECT_EQ(lobby->mRoomHostID, 9001u);
    // Taking the lobby away ends the hold, and one frame later the widget shows the new list.
    lobby->removeFromParent();
    pump.step(1);
    ASSERT_EQ(hud->getHelpInfoList().size(), 1u) << "the held list came in";
    EXPECT_EQ(hud->getHelpInfoList()[0].mToken, 9007u);
}

// Gone before its list came, the screen leaves no busy mark taking touches.
TEST_F(AuiHelpTest, TheBusyMarkGoesWithAScreenThatNeverGotItsList) {
    // Created directly, without a lobby, so that the test alone decides when the screen goes. The
    // extra reference carries it over the frame below, and the release then ends it.
    AuiHelp* screen = AuiHelp::create();
    ASSERT_NE(screen, nullptr);
    screen->retain();
    ASSERT_NE(WaitingMark::mpInstance, nullptr);
    EXPECT_EQ(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
    pump.step(1);
    EXPECT_EQ(screen->getStep(), AuiHelp::STEP_WAIT_INFO);
    screen->release();
    // The mark itself outlives the screen; only its state has to change.
    ASSERT_NE(WaitingMark::mpInstance, nullptr);
    EXPECT_NE(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON);
    // The request may still be under way, so it is allowed to finish before teardown.
    ASSERT_TRUE(waitFor([&] { return idle(); }));
}

TEST_F(AuiHelpTest, RoomRequestsOpenTheJoiningRoomOfTheirBattleAndARaidNeedsItsStage) {
    // Each row gives a request's mode and the lobby mode its button must open. Mode 62 comes
    // without a stage and is refused, so the lobby stays at 114, while 64 with stage 4 opens 73.
    struct Case {
        int mode;
        const char* extra;
        int opened;  // 114: refused
    } cases[] = {{13, "", 38}, {14, "", 44}, {32, "", 31}, {52, "", 57}, {73, "", 95}, {82, "", 110},
                 {62, "", 114}, {64, ",\"stageID\":4", 73}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        AuiHelp* screen = openHelp(request(0, 1, c.mode, 180, c.extra));
        ASSERT_NE(screen, nullptr);
        tap("AuiHelp.joinbtn0");
        pump.step(2);
        EXPECT_EQ(lobby->getMode(), c.opened);
        if (c.opened != 114) {
            // The token of request 0, 9000, becomes the room host id.
            EXPECT_EQ(lobby->mRoomHostID, 9000u);
        }
        if (c.opened == 73) {
            EXPECT_TRUE(CslTown::AuiCtrl::mbSpecialSubdue);
            EXPECT_EQ(ctrl->mSubdueStageID, 4);
        }
        // The next case opens a lobby of its own, so this one is removed and given a frame to go.
        lobby->removeFromParent();
        pump.step(1);
    }
}

TEST_F(AuiHelpTest, TheCannonFiresOnceAndTheTownCountsWhatIsLeft) {
    server.script("help/helpCannon", Json::Value(Json::objectValue));
    const std::string requests = request(0, 1, 13) + "," + request(1, 2, 32);
    AuiHelp* screen = openHelp(requests);
    ASSERT_NE(screen, nullptr);
    tap("AuiHelp.joinbtn1");
    // Waits for the act itself to reach the server, since the tap only starts the sending.
    ASSERT_TRUE(waitFor([&] { return countActs("help/helpCannon") == 1; }));
    EXPECT_EQ(lastAction("help/helpCannon")["token"].asUInt64(), 9001u);
    EXPECT_TRUE(hud->getHelpInfoList()[1].mbHandled);
    EXPECT_EQ(AuiHelp::getCurrentHelpCount(), 1) << "the room request is left";
    ASSERT_EQ(screen->getStep(), AuiHelp::STEP_CANNON) << "the dialog is open";
    dismissErrors();
    // Closing the dialog takes the lobby down with the screen, so both old pointers are replaced
    // by the openHelp below.
    pump.step(2);
    EXPECT_EQ(CslTown::AuiCtrl::getInstance(), nullptr) << "back to the town";

    // The same requests again: the fired cannon is left out, and a press on
    // its old button is refused.
    screen = openHelp(requests);
    ASSERT_NE(screen, nullptr);
    // The handled mark survives a second answer carrying the same request. The cell is left out,
    // but getDataCount still gives 2, so the two numbers must not be taken for each other.
    EXPECT_EQ(screen->getCells().size(), 1u);
    EXPECT_EQ(AuiHelp::getDataCount(), 2) << "counted all the same";
    tap("AuiHelp.joinbtn1");
    pump.step(2);
    // Still 1, the shot from the first half: the count covers the whole test.
    EXPECT_EQ(countActs("help/helpCannon"), 1);
    EXPECT_EQ(lobby->getMode(), 114);
}

TEST_F(AuiHelpTest, TheStruggleStartsAfterTwoFramesOrShowsTheError) {
    // The failure first: a started battle takes the scene away.
    for (int err : {30001, 0}) {
        SCOPED_TRACE(err);
        server.script("battle/struggleStart", Json::Value(Json::objectValue), err);
        AuiHelp* screen = openHelp(request(0, 3, 100));
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(GUIBase::getChildByNameRec(cell(screen, 0), "SV2_user_time")->isVisible()) << "no countdown";
        tap("AuiHelp.joinbtn0");
        // Asks for the current lobby each time, because after the battle starts or the error
        // closes, the pointer kept in the fixture may no longer be valid.
        auto live = [] { return CslTown::AuiCtrl::getInstance(); };
        // The acts add up over both passes. The failing pass comes first and makes 1, the
        // succeeding one makes 2.
        const int sent = err == 0 ? 2 : 1;
        ASSERT_TRUE(waitFor([&] { return countActs("battle/struggleStart") == sent && ctrl->isAccEnd(); }));
        pump.step(2);
        if (err == 0) {
            EXPECT_EQ(AuiHelp::mpInstance, nullptr) << "the screen gave way";
            ASSERT_NE(live(), nullptr);
            EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Struggle) << "the struggle battle starts";
            EXPECT_EQ(live()->getMode(), 0) << "the lobby handed over to the battle";
            EXPECT_EQ(gBattleClientInfo.enemyUserID, 300000u);
            // The screen is gone after a successful start, so the error checks below must not
            // touch it.
            continue;
        }
        ASSERT_EQ(AuiHelp::mpInstance, screen);
        EXPECT_EQ(screen->getStep(), AuiHelp::STEP_ERROR);
        dismissErrors();
        pump.step(2);
        EXPECT_EQ(live(), nullptr) << "back to the town";
    }
}

// A town whose queue takes nothing (it is leaving) is not asked: a request it
// dropped would leave the help screen waiting for ever.
TEST_F(AuiHelpTest, NoHelpRequestWaitsOnAQueueThatTakesNothing) {
    server.script("help/info", parse(R"({"helpInfo":[]})"));
    town->setEnableActCmdMgr(false);
    hud->sendGetHelpRequest(true);
    EXPECT_FALSE(hud->isHelpRequestPending());
    town->setEnableActCmdMgr(true);
    // Moves the clock on by the widget's own waiting time, so that the unforced request that
    // follows is due.
    clock.advanceMillis(CslTownWidget::helpInfoWaitMillis());
    hud->sendGetHelpRequest(false);
    EXPECT_TRUE(hud->isHelpRequestPending());
    // Forcing while a request is pending must not add a second one. With the dropped first
    // attempt, three calls end in a single "help/info" act.
    hud->sendGetHelpRequest(true);  // the same request, forced out
    ASSERT_TRUE(waitFor([&] { return !hud->isHelpRequestPending() && idle(); }));
    EXPECT_EQ(countActs("help/info"), 1);
}

// A town that always lands where the last one was freed.
class ReusedTown : public CslTown::MainController {
public:
    // Every instance is placed in the same static buffer and delete frees nothing, so a new town
    // gets the address of the old one. Only one may be alive at a time.
    static void* operator new(std::size_t) { return storage; }
    static void operator delete(void*) {}
    static ReusedTown* make() {
        // Clears the singleton without releasing the fixture's town, so the test has to put that
        // pointer back when it is done.
        Singleton<CslTown::MainController>::mpInstance = nullptr;  // the fixture's town stays
        auto* t = new ReusedTown();
        return t->init() ? t : nullptr;
    }
    // Declared without a size because the class is still incomplete here. The definition below can
    // use sizeof.
    alignas(CslTown::MainController) static unsigned char storage[];
};
alignas(CslTown::MainController) unsigned char ReusedTown::storage[sizeof(ReusedTown)];

// A request its town took down with it is not pending for the next town,
// wherever that one sits.
TEST_F(AuiHelpTest, ARequestOfATownThatEndedIsNotPendingForTheNext) {
    ReusedTown* first = ReusedTown::make();
    ASSERT_NE(first, nullptr);
    clock.advanceMillis(CslTownWidget::helpInfoWaitMillis());
    hud->sendGetHelpRequest(false);  // never sent: the town is not running
    EXPECT_TRUE(hud->isHelpRequestPending());
    // Ends the first town while its request is still waiting; nothing has answered or cancelled
    // it.
    first->release();
    ReusedTown* next = ReusedTown::make();
    // The precondition of this test: with equal addresses, comparing town pointers alone could not
    // tell the two towns apart.
    ASSERT_EQ(static_cast<void*>(next), static_cast<void*>(first));
    EXPECT_FALSE(hud->isHelpRequestPending());
    clock.advanceMillis(CslTownWidget::helpInfoWaitMillis());
    hud->sendGetHelpRequest(false);
    EXPECT_TRUE(hud->isHelpRequestPending()) << "the new town is asked";
    next->release();
    // make() cleared this pointer, and the fixture's teardown comes next, so its own town is put
    // back after the last borrowed one is released.
    CslTown::MainController::mpInstance = town;
}

TEST_F(AuiHelpTest, TheDummyListIsForDevelopmentBuildsOnly) {
    // Starts with 3 entries and asks for 5, so the size alone shows whether the call did anything:
    // 3 with NDEBUG defined, 5 without.
    HelpInfoList list(3);
    AuiHelp::createDummyHelpInfo(5, list);
#ifdef NDEBUG
    EXPECT_EQ(list.size(), 3u) << "untouched in a release";
#else
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[4].mUserID, 1000960u);
    EXPECT_EQ(list[4].mUserName, "UNKNOWN");
    EXPECT_FLOAT_EQ(list[4].mTimer, 180.f);
#endif
}

}  // namespace
}  // namespace lobbytest
