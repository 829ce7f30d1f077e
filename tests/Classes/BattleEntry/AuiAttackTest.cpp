/*
 * Runs the target screen of siege battles against scripted answers: a test scripts the list of
 * castles, opens the lobby in a mode and waits until the screen shows a target (step 3) or an
 * error (step 7). From there it checks the shown castle, when the list is asked for again, how
 * searching and attacking deal with food, and which mode comes next. Kept lists live in the action
 * controller and kept targets in static fields, so SetUp clears both. The last test feeds the
 * parser of defence placements directly, without a lobby.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiAttack.h"
#include "Entry.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "CastleTown/DeployUnit.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiGhostBase;
using Kind = CslTown::AuiActCmdCtrl::EGhostKind;

constexpr const char* kListAct = "battle/getCastleAttackUser";

// Builds a list answer with one castle per letter: "AB" gives user 300001 named "A-castle" and
// 300002 named "B-castle". The other arguments apply to all castles of the list, with paging as
// the price of a search and scale as the money factor.
Json::Value targets(const std::string& names, int cost = 30, int paging = 50, int friendFlag = 0, int scale = 1) {
    Json::Value answer;
    answer["costOfPaging"] = paging;
    answer["opponentInfo"] = Json::Value(Json::arrayValue);
    int id = 300001;
    for (char c : names) {
        Json::Value t;
        t["userID"] = id++;
        t["name"] = std::string(1, c) + "-castle";
        t["costOfFood"] = cost;
        t["money"] = 1200;
        t["castleLv"] = 5;
        t["centerWallLv"] = 3;
        t["isFriend"] = friendFlag;
        t["moneyScale"] = scale;
        // The defence travels as a string holding JSON of its own, not as a nested object. It
        // places two units, the number the defence node is later expected to report.
        t["defenseUnits"] = R"({"ver":20150220,"unitArray":[10000,10020],"leaderUnitID":10000,"fieldIdx":2,)"
                            R"("locArray":[{"unitID":10000,"x":3,"y":2,"h":0},{"unitID":10020,"x":4,"y":1,"h":0}]})";
        answer["opponentInfo"].append(t);
    }
    return answer;
}

class AttackTest : public LobbyTest {
protected:
    // The static targets and the last battle mode would carry over from one test to the next, so
    // they are emptied here. The server time is fixed and the player starts with 500 food, enough
    // for the default costs.
    void SetUp() override {
        LobbyTest::SetUp();
        serverTimeAt("2026-12-28 12:00:00");
        for (auto& info : AuiGhostBase::sGhostInfoBack) info.clear();
        AuiGhostBase::sGhostInfo.clear();
        AuiGhostBase::sBeforeBattleMode = 0;
        ctrl->clearGhostList();
        food(500);
    }
    // Food can just be added, so the difference is added: with 500 held, food(100) adds -400.
    static void food(int n) { player().addFoodCount(n - player().getFoodCount(), 0); }
    // The lobby in `mode`, run until the screen shows a target or an error.
    AuiGhostBase* open(int mode, bool back = false) {
        if (!frame) openTownFrameWithScreens();
        InputManager::getInstance();
        AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
        if (!lobby) return nullptr;
        lobby->mbBackPressed = back;
        lobby->setMode(mode);
        auto* s = dynamic_cast<AuiGhostBase*>(lobby->getCurrentScreen());
        if (!s) return nullptr;
        for (int i = 0; i < 60 && s->getStep() != 3 && s->getStep() != 7; ++i) frames();
        return s;
    }
    std::string fontIn(AuiGhostBase* s, const char* parent, const char* font) {
        engine::ui::Widget* at = s->widget(parent);
        // Searches depth first, the starting node included, and takes the first font with the
        // wanted name. The function refers to itself, which is why it needs a std::function rather
        // than a plain lambda.
        std::function<GUIFont*(engine::Node*)> find = [&](engine::Node* n) -> GUIFont* {
            if (auto* f = dynamic_cast<GUIFont*>(n); f && f->getName() == font) return f;
            for (engine::Node* c : n->getChildren())
                if (GUIFont* f = find(c)) return f;
            return nullptr;
        };
        GUIFont* f = at ? find(at) : nullptr;
        return f ? f->getStringValue() : "<none>";
    }
    // The food number of a button: its text and colour.
    static std::string foodText(AuiGhostBase* s, const char* button) {
        GUIFont* f = foodFont(s, button);
        return f ? f->getStringValue() : "<none>";
    }
    static engine::Color3B foodColour(AuiGhostBase* s, const char* button) {
        GUIFont* f = foodFont(s, button);
        // Black stands for a number that isn't there; it differs from the white and the pink that
        // the tests expect.
        return f && f->getLabelASFont() ? f->getLabelASFont()->getColor() : engine::Color3B(0, 0, 0);
    }
    static GUIFont* foodFont(AuiGhostBase* s, const char* button) {
        engine::ui::Widget* at = s ? GUIBase::getChildByNameRec(s->widget(button), "NC_food") : nullptr;
        return at ? dynamic_cast<GUIFont*>(at->getChildByName("food")) : nullptr;
    }
};

TEST_F(AttackTest, TheScreenStaysOffUntilTheFirstTargetShowsWithItsDefence) {
    server.script(kListAct, targets("AB", 30));
    InputManager::getInstance();  // made at launch: the buttons take their names from it
    openTownFrameWithScreens();
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    lobby->setMode(9);
    auto* s = dynamic_cast<AuiGhostBase*>(lobby->getCurrentScreen());
    ASSERT_NE(s, nullptr);
    // The screen exists from the start but is parked at the hidden height until a target is ready.
    EXPECT_FLOAT_EQ(s->getPositionY(), AuiGhostBase::kHiddenY);
    for (int i = 0; i < 60 && s->getStep() != 3; ++i) frames();
    ASSERT_EQ(s->getStep(), 3);
    EXPECT_FLOAT_EQ(s->getPositionY(), 0.f);
    const Json::Value asked = lastAction(kListAct);
    // The solo screen asks with mode 31, and the count is its page, 0 for the first list.
    EXPECT_EQ(asked["mode"].asInt(), 31);
    EXPECT_EQ(asked["count"].asInt(), 0);
    EXPECT_EQ(AuiGhostBase::sGhostInfo.mUserID, 300001);
    EXPECT_EQ(AuiGhostBase::sGhostInfoBack[Kind::GHOST_KIND_SOLO].mUserID, 300001);
    EXPECT_EQ(textOf(s, "frame_info", "text_name"), "A-castle");
    EXPECT_EQ(fontIn(s, "icon_castle", "lvNumber"), "5");
    EXPECT_EQ(fontIn(s, "gate_frame", "lvNumber"), "3");
    EXPECT_EQ(foodText(s, "AuiGhost.attack_button"), "30");
    EXPECT_EQ(foodColour(s, "AuiGhost.attack_button"), engine::Color3B(255, 255, 255)) << "500 food";
    EXPECT_EQ(fontIn(s, "line02", "money"), "1200");
    auto* defence = dynamic_cast<DeployUnit::EnemyDefenseNode*>(s->getDefenseNode());
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(defence->getViewKind(), 6);
    EXPECT_EQ(defence->getPlacements().size(), 2u);
    // The defence node hangs on the frame's background and not on the screen, so a second setup
    // must take the old one away itself. The check after setupCastle1 counts what is left there.
    EXPECT_EQ(defence->getParent(), frame->getBackgroundNode());
    EXPECT_FALSE(s->widget("frame_defense")->isVisible());
    // A new target replaces the defence node.
    s->setupCastle1();
    EXPECT_EQ(frame->getBackgroundNode()->getChildrenOfType<DeployUnit::EnemyDefenseNode>().size(), 1u);
}

// Each case first loads a list, then changes its age or contents and opens the screen again. A
// list of 179 seconds is still shown, one of 181 seconds is asked for anew. An empty list is never
// good enough here, and coming back accepts a list of any age in this solo screen.
TEST_F(AttackTest, AKeptListIsShownWithoutAskingUntilItIsOlderThan179Seconds) {
    struct Case {
        const char* what;
        int ageSec;
        bool emptyList;
        bool back;
        bool asks;
    } cases[] = {
        {"fresh", 60, false, false, false},
        {"179 s old", 179, false, false, false},
        {"180 s old", 181, false, false, true},
        {"an empty list", 10, true, false, true},
        {"back, however old", 600, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.script(kListAct, targets("AB"));
        AuiGhostBase* s = open(9);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->getStep(), 3);
        if (c.emptyList) ctrl->mGhostList[Kind::GHOST_KIND_SOLO].clear();
        ctrl->mGhostListTime[Kind::GHOST_KIND_SOLO].setPastMsec(Util::DateTime::millisecNow() - c.ageSec * 1000LL);
        // Renaming the kept target tells the two sources apart: "KEPT" can come from memory alone,
        // "A-castle" from a new answer.
        AuiGhostBase::sGhostInfoBack[Kind::GHOST_KIND_SOLO].mName = "KEPT";
        const size_t before = count(kListAct);
        s = open(9, c.back);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->getStep(), 3);
        EXPECT_EQ(count(kListAct) > before, c.asks);
        EXPECT_EQ(AuiGhostBase::sGhostInfo.mName, c.asks ? "A-castle" : "KEPT");
        // The flag counts for one opening and is used up by it.
        EXPECT_FALSE(AuiCtrl::getInstance()->mbBackPressed);
        // Emptying the lists makes the next case load its own at the start.
        ctrl->clearGhostList();
    }
}

TEST_F(AttackTest, BackAtTheTitleTheKeptTargetsAreForgotten) {
    server.script(kListAct, targets("F", 30, 50, 1));
    ASSERT_NE(open(9), nullptr);
    ASSERT_EQ(AuiGhostBase::sGhostInfoBack[Kind::GHOST_KIND_SOLO].mName, "F-castle");
    // Making the title screen is enough to wipe the kept targets and the last battle mode. Opening
    // with the back flag then still sends no request, so the screen has user ID 0 rather than the
    // old friend.
    ASSERT_NE(Entry::create(), nullptr) << "the title, where another account may sign in";
    EXPECT_EQ(AuiGhostBase::sBeforeBattleMode, 0);
    const size_t before = count(kListAct);
    AuiGhostBase* s = open(9, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(count(kListAct), before) << "back never asks";
    EXPECT_EQ(AuiGhostBase::sGhostInfo.mUserID, 0);
    EXPECT_NE(textOf(s, "frame_info", "text_name"), "F-castle");
}

TEST_F(AttackTest, TheOnlineListIsAskedForAgainAfterTheSoloOneKeptAFriend) {
    server.script(kListAct, targets("F", 30, 50, 1));
    ASSERT_NE(open(9), nullptr);
    EXPECT_EQ(AuiGhostBase::sBeforeBattleMode, 31);
    // A fresh online list of its own, yet the friend kept from the solo list forces a new one.
    ctrl->mGhostList[Kind::GHOST_KIND_ONLINE] = ctrl->mGhostList[Kind::GHOST_KIND_SOLO];
    ctrl->mGhostListTime[Kind::GHOST_KIND_ONLINE].setPastMsec(Util::DateTime::millisecNow());
    server.script(kListAct, targets("G", 30, 50, 0, 3));
    const size_t before = count(kListAct);
    AuiGhostBase* s = open(27, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(count(kListAct), before + 1);
    EXPECT_EQ(lastAction(kListAct)["mode"].asInt(), 32);
    EXPECT_EQ(AuiGhostBase::sGhostInfo.mName, "G-castle");
    engine::ui::Widget* pivot = s->widget("pivot_money");
    ASSERT_NE(pivot, nullptr);
    EXPECT_NE(dynamic_cast<GUIMoneyUpIcon*>(pivot->getChildByName("moneyIcon")), nullptr) << "three times the money";
}

// With 100 food and a search price of 80, the first search leaves 20 and moves to page 1. The
// second can't be paid: food, page, step and request count must all stay as they are.
TEST_F(AttackTest, SearchTakesTheFoodAtOnceAndDoesNothingWhenItIsShort) {
    server.script(kListAct, targets("AB", 30, 80));
    food(100);
    AuiGhostBase* s = open(9);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getStep(), 3);
    EXPECT_EQ(foodText(s, "AuiGhost.search_button"), "80");
    const size_t before = count(kListAct);
    tap("AuiGhost.search_button");
    frames(1);
    // One frame has passed since the tap and the food is already gone, though the screen has yet
    // to show the next target.
    EXPECT_EQ(player().getFoodCount(), 20) << "taken before the answer";
    EXPECT_EQ(s->getPage(), 1);
    for (int i = 0; i < 30 && s->getStep() != 3; ++i) frames();
    EXPECT_EQ(count(kListAct), before + 1);
    EXPECT_EQ(lastAction(kListAct)["count"].asInt(), 1);
    // 20 food left: the search is grey and does nothing.
    EXPECT_EQ(foodColour(s, "AuiGhost.search_button"), engine::Color3B(255, 115, 163));
    EXPECT_EQ(s->widget("AuiGhost.search_button")->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(foodColour(s, "AuiGhost.attack_button"), engine::Color3B(255, 115, 163))
        << "the attack costs 30";
    tap("AuiGhost.search_button");
    frames(2);
    EXPECT_EQ(player().getFoodCount(), 20);
    EXPECT_EQ(s->getPage(), 1);
    EXPECT_EQ(s->getStep(), 3);
    EXPECT_EQ(count(kListAct), before + 1);
    // The grey search button reports no release at all, whereas the attack button with its pink
    // price still takes a tap and opens the confirmation.
    EXPECT_EQ(released(), "");
    // The attack with too little food offers the rubies for what is missing.
    tap("AuiGhost.attack_button");
    frames(1);
    EXPECT_EQ(s->getStep(), 4);
    EXPECT_NE(s->getConfirmCtrl(), nullptr);
}

TEST_F(AttackTest, ASearchThatCannotBeSentGivesTheFoodBack) {
    server.script(kListAct, targets("AB", 30, 80));
    food(100);
    AuiGhostBase* s = open(9);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getStep(), 3);
    const size_t before = count(kListAct);
    // A disabled action manager refuses the request. The 80 food taken in advance must then come
    // back and the page must return to 0, or the next search would ask for page 2 and charge for
    // nothing.
    town->getActCmdMgr()->setEnable(false);
    tap("AuiGhost.search_button");
    frames(2);
    town->getActCmdMgr()->setEnable(true);
    EXPECT_EQ(s->getStep(), 3);
    EXPECT_EQ(count(kListAct), before);
    EXPECT_EQ(player().getFoodCount(), 100) << "nothing was searched";
    EXPECT_EQ(s->getPage(), 0);
    // The next search goes out as the first one would have.
    tap("AuiGhost.search_button");
    // Searching again asks for page 1 and leaves 20 food, which shows that the refused attempt
    // left no trace in the count.
    for (int i = 0; i < 30 && count(kListAct) == before; ++i) frames();
    EXPECT_EQ(lastAction(kListAct)["count"].asInt(), 1);
    EXPECT_EQ(player().getFoodCount(), 20);
}

TEST_F(AttackTest, TheAttackLeavesForTheLeaderChoiceOfItsScreen) {
    struct Case {
        int mode;
        int next;
    } cases[] = {{9, 10}, {27, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Without kept lists each case loads its own target, so the second mode can't pass on what
        // the first one left.
        ctrl->clearGhostList();
        server.script(kListAct, targets("A", 30));
        AuiGhostBase* s = open(c.mode);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->getStep(), 3);
        tap("AuiGhost.attack_button");
        frames(1);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.next);
        EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::SiegeOffline);
    }
}

// The error code picks the dialog, and the mode decides where the player ends up: 8 for the solo
// screen and 26 for the online one. An answer without an error but with no castles counts as a
// failure too.
TEST_F(AttackTest, ListFailuresShowTheirDialogAndReturnToTheEntryMenu) {
    struct Case {
        const char* what;
        int mode;
        int err;
        const char* answer;
        const char* dialog;
        int back;
    } cases[] = {
        {"the wait error", 9, 10824, "{}", "DLT_MSG_wait_battle", 8},
        {"another error", 27, 10901, "{}", "DLT_LG_NO_ENEMY", 26},
        {"an empty list", 9, 0, R"({"opponentInfo":[]})", "DLT_ERR_CONNECT", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctrl->clearGhostList();
        // A list of another kind is planted, because the wait error in the solo screen has to
        // clear that one as well.
        if (c.err == 10824) ctrl->mGhostList[Kind::GHOST_KIND_ONLINE] = {CslTown::AuiGhostInfo()};
        server.script(kListAct, json(c.answer), c.err);
        AuiGhostBase* s = open(c.mode);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getStep(), 7);
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        if (c.err == 10824) {
            EXPECT_TRUE(ctrl->getGhostList(Kind::GHOST_KIND_ONLINE).empty()) << "every list cleared";
        }
        dismissErrors();
        frames(2);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.back);
    }
}

TEST_F(AttackTest, AFriendsCastleIsATrialAttackWithoutFoodAndAHiddenOwnerStaysHidden) {
    setTexts({{"AUI_TXT_NO_REWARD", "no reward"}, {"AUI_TXT_DEF_LEAGUE_USER_NAME", "someone"}});
    // No castle asked for: the screen does not open.
    openTownFrameWithScreens();
    // A friend's castle isn't searched for; it must already be in the user list. With that list
    // empty, create fails and takes its half-made screen off the interface.
    EXPECT_EQ(CslTown::AuiFriendGhost::create(), nullptr);
    EXPECT_TRUE(gui->getChildrenOfType<CslTown::AuiFriendGhost>().empty()) << "the failed screen left";

    ctrl->mGhostList[Kind::GHOST_KIND_USER] = {CslTown::AuiGhostInfo()};
    ctrl->mGhostList[Kind::GHOST_KIND_USER][0].mName = "PAL";
    // A cost of 999 against no food at all proves that the trial attack ignores the price.
    ctrl->mGhostList[Kind::GHOST_KIND_USER][0].mCostOfFood = 999;
    food(0);
    const size_t before = count(kListAct);
    AuiGhostBase* s = open(12);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(count(kListAct), before) << "no list";
    EXPECT_FALSE(s->isListMode());
    EXPECT_EQ(textOf(s, "line02", "text_challenge"), "no reward");
    EXPECT_FALSE(s->widget("AuiGhost.search_button")->isVisible());
    tap("AuiGhost.attack_button");
    frames(1);
    EXPECT_EQ(AuiCtrl::getInstance()->getMode(), 13) << "no food needed";

    // The owner's name hidden when the tuning and the list say so.
    setTuning(R"({"id":545,"key":"STEALTH","value":1})");
    // The tuning value and the list's flag are both on here. Turning the flag off and setting up
    // the castle again brings the name back, so the tuning value alone hides nothing.
    ctrl->mStealthUser = true;
    s = open(16);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(textOf(s, "frame_info", "text_name"), "someone");
    ctrl->mStealthUser = false;
    s->setupCastle1();
    EXPECT_EQ(textOf(s, "frame_info", "text_name"), "PAL");
}

// The result tells whether the text is a usable document, not whether it holds units. Truncated
// text, an array or an empty string gives false; bad entries inside a good document are dropped
// one by one. So x = 19 is kept and x = 20 dropped, as are unit ID 0, an ID given as text and an
// entry that is a bare number.
TEST(DefenseUnitsTest, OnlyWellFormedPlacementsOnTheFieldAreKept) {
    struct Case {
        const char* text;
        bool ok;
        size_t units;
    } cases[] = {
        {R"({"leader":7,"units":[{"unitID":7,"x":0,"y":0},{"unitID":8,"x":19,"y":9}]})", true, 2},
        {R"({"units":[{"unitID":7,"x":20,"y":0},{"unitID":0,"x":1,"y":1},{"unitID":"7","x":1},5]})", true, 0},
        {R"({"leader":7,"units":[{"unitID":7,"x":0)", false, 0},
        {"[]", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int leader = -1;
        std::vector<DeployUnit::Placement> out;
        EXPECT_EQ(DeployUnit::parseDefenseUnits(c.text, leader, out), c.ok);
        EXPECT_EQ(out.size(), c.units);
    }
    std::string many = R"({"units":[)";
    // Writes 40 valid entries, with a comma before each but the first; the closing brackets are
    // added in the call below. As none of them is bad, the shorter result can come from the limit
    // alone.
    for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + R"({"unitID":1,"x":1,"y":1})";
    int leader = 0;
    std::vector<DeployUnit::Placement> out;
    EXPECT_TRUE(DeployUnit::parseDefenseUnits(many + "]}", leader, out));
    EXPECT_EQ(out.size(), static_cast<size_t>(DeployUnit::kMaxUnits));
}

}  // namespace
}  // namespace lobbytest
