/*
 * Checks the raid stage selection: which stages are listed and open, where their buttons and
 * connecting lines stand, what the detail panel shows and what the start button does with the
 * player's tickets. The fixture generates the raid and stage tables, puts the raid on an event
 * schedule and builds the server's stage states from a short string of marks. Tables, schedule and
 * states must all be in place before the lobby opens, since the screen reads them on its way to
 * waiting for a stage. Tests that run several cases close the lobby and clear the schedule between
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleEntry/AuiSubdue.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "CastleTown/MasterData/MasterSubdueStage.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/ItemIcon.h"
#include "LobbyFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiSubdueBase;

// Starts from a fixed server time and a default raid of 8 solo and 3 multi stages; tests call the
// table builder again when they need other numbers.
class SubdueTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        serverTimeAt("2026-12-28 12:00:00");
        // The flag is static and outlives the lobby, so it is reset on both sides of a test to
        // keep a special raid from leaking into the next one.
        AuiCtrl::mbSpecialSubdue = false;
        tables(8, 3);
    }
    void TearDown() override {
        AuiCtrl::mbSpecialSubdue = false;
        LobbyTest::TearDown();
    }
    // Raid 1 with `solo` stages 101.. and `multi` stages 201.., listed out of
    // order; stage 150 belongs to another raid.
    static void tables(int solo, int multi) {
        auto* m = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(m->mMasterSubdueArray.initWithJsonText(
            R"({"ParamArray":[{"id":1,"mdlName":"BOSS_1","atkName":"atk","plistName":""}]})"));
        std::string stages;
        auto add = [&](int id, int raid, int mode) {
            // The separator goes before each entry except the first, which keeps the joined list
            // valid JSON.
            if (!stages.empty()) stages += ",";
            stages += "{\"stageID\":" + std::to_string(id) + ",\"subdueID\":" + std::to_string(raid) +
                      ",\"mode\":" + std::to_string(mode) + ",\"diffID\":1,\"snTID\":\"STAGE_" + std::to_string(id) +
                      "\",\"stageIcon\":\"stage_icon\",\"csrX\":5,\"csrY\":60}";
        };
        // Written from the highest ID down, so that a screen showing the stages in ascending order
        // must have sorted them itself.
        for (int i = solo - 1; i >= 0; --i) add(101 + i, 1, 1);
        for (int i = 0; i < multi; ++i) add(201 + i, 1, 2);
        add(150, 2, 1);
        ASSERT_TRUE(m->mMasterSubdueStageArray.initWithJsonText("{\"ParamArray\":[" + stages + "]}"));
        ASSERT_TRUE(m->mMasterItemArray.initWithJsonText(
            R"({"ParamArray":[{"id":1,"nameTid":"ITEM_NAME_1","itemIconTex":"item_1","largeIconTex":"item_l_1"}]})"));
    }
    // The raid's event on the schedule of `mode`, open now or only later.
    static void schedule(int mode, int raid, bool openNow) {
        // The mode is the index into the schedule's boards, and param1 ties the board to the raid.
        // Boards are appended, so a test with several cases has to clear the schedule or the
        // earlier ones stay.
        CslTown::BattleEventSchedule::EventBoardParam board;
        board.eid = 2000;
        board.signboard = 1;
        board.param1 = raid;
        auto& s = player().mBattleEventSchedule;
        (openNow ? s.mOpenBoards : s.mNextBoards)[mode].push_back(board);
    }
    // Stage states: per stage "c" cleared and challenged, "t" challenged only,
    // "-" neither; each with three rewards unless `rewards` says fewer.
    static Json::Value states(const std::string& marks, int first = 101, int rewards = 3) {
        Json::Value list(Json::arrayValue);
        for (size_t i = 0; i < marks.size(); ++i) {
            Json::Value s;
            // IDs follow the position in the string: \"ct-\" starting at 101 makes 101 cleared,
            // 102 challenged and 103 untouched.
            s["stageID"] = first + static_cast<int>(i);
            s["enemyID"] = 900 + static_cast<int>(i);
            s["isClear"] = marks[i] == 'c' ? 1 : 0;
            s["isCharenge"] = marks[i] == '-' ? 0 : 1;
            s["atkCost1"] = 12;
            s["startCost1"] = 3;
            s["money"] = 450;
            s["timeLimit"] = 185;
            s["btlFldID"] = 77;
            // A cleared stage gets all three stars and any other just the first, so clearing and
            // completing go together in this data.
            s["starList"] = json(marks[i] == 'c' ? "[1,1,1]" : "[1,0,0]");
            for (int r = 0; r < rewards; ++r) s["rewardList"].append(json(R"({"itemKind":1,"itemID":1,"itemNum":5})"));
            list.append(s);
        }
        Json::Value answer;
        answer["subdueStatusList"] = list;
        return answer;
    }
    // The lobby opened in `mode` and run until the screen waits for a stage
    // or shows its end.
    AuiSubdueBase* open(int mode = 66) {
        // The frame is kept between cases, so a test may call this repeatedly after closing the
        // lobby.
        if (!frame) openTownFrameWithScreens();
        InputManager::getInstance();
        AuiCtrl* lobby = AuiCtrl::create(mode, 0, 0);
        if (!lobby) return nullptr;
        auto* screen = dynamic_cast<AuiSubdueBase*>(lobby->getCurrentScreen());
        if (!screen) return nullptr;
        // Stops at step 5, waiting for a stage, or step 10, the end notice. After 60 rounds the
        // screen is returned as it is, so callers check the step themselves.
        for (int i = 0; i < 60 && screen->getStep() != 5 && screen->getStep() != 10; ++i) frames();
        return screen;
    }
    static engine::ui::Widget* button(AuiSubdueBase* s, int stageID) {
        return s->widget(("AuiSubdue.STG" + std::to_string(stageID)).c_str());
    }
    // The stage panels drawn, in stage order.
    static std::vector<GUIStagePanel*> panels(AuiSubdueBase* s) {
        std::vector<GUIStagePanel*> found;
        // A std::function rather than a plain lambda, because the walk has to call itself by name.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* p = dynamic_cast<GUIStagePanel*>(n)) found.push_back(p);
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        walk(s->getRootWidget());
        // The order in the widget tree need not be the stage order, so the panels are sorted to
        // let tests index them by stage.
        std::sort(found.begin(), found.end(), [](GUIStagePanel* a, GUIStagePanel* b) {
            return a->getIconPtr()->getInfo().stageID < b->getIconPtr()->getInfo().stageID;
        });
        return found;
    }
    // Looks for a font object by name below its placeholder widget and gives a marker text if
    // either of them is missing.
    std::string fontText(AuiSubdueBase* s, const char* placeholder, const char* font) {
        engine::ui::Widget* at = s->widget(placeholder);
        auto* f = at ? dynamic_cast<GUIFont*>(at->getChildByName(font)) : nullptr;
        return f ? f->getStringValue() : "<none>";
    }
    void select(int stageID) {
        tap("AuiSubdue.STG" + std::to_string(stageID));
        frames(1);
    }
};

// Up to six stages are spread around the centre pivot, and from seven on they move into the scroll
// view. The count 7 is the first on the scrolling side.
TEST_F(SubdueTest, SixStagesStandFixedAndSevenScroll) {
    struct Case {
        int count;
        bool scroll;
    } cases[] = {{1, false}, {2, false}, {3, false}, {6, false}, {7, true}};
    const float width = engine::Director::getInstance()->getWinSize().width;
    // Side margins indexed by the stage count minus one, so 2 stages use 300 and 3 use 200. There
    // is no entry for 7, which scrolls and does not read it.
    const float margins[] = {0, 300, 200, 120, 120, 120};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        tables(c.count, 0);
        schedule(8, 1, true);
        server.script("subdue/info", states(std::string(static_cast<size_t>(c.count), 't')));
        AuiSubdueBase* s = open();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->getStep(), 5);
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(s->widget("ScrollView"));
        ASSERT_NE(scroll, nullptr);
        engine::ui::Widget* pivot = s->widget("pivot_center");
        for (int i = 0; i < c.count; ++i) {
            engine::ui::Widget* b = button(s, 101 + i);
            ASSERT_NE(b, nullptr) << i;
            if (c.scroll) {
                EXPECT_EQ(b->getParent(), scroll->getInnerContainer());
                // Fixed steps of 200 from 120, alternating between heights 100 and 52, since 76 is
                // raised or lowered by 24.
                EXPECT_FLOAT_EQ(b->getPositionX(), 120.f + 200.f * i);
                EXPECT_FLOAT_EQ(b->getPositionY(), 76.f + (i % 2 == 0 ? 24.f : -24.f));
            } else {
                EXPECT_EQ(b->getParent(), pivot);
                const float usable = width - 2.f * margins[c.count - 1];
                // One stage sits in the middle; more are spread evenly from edge to edge. Three
                // stages stand at minus half the usable width, at 0 and at plus half, and the
                // separate case for one stage avoids dividing by zero.
                const float x = c.count == 1 ? 0.f : -usable / 2.f + usable / (c.count - 1) * i;
                EXPECT_NEAR(b->getPositionX(), x, 0.01f);
                // The zigzag begins at three stages: the first stands at -16, the second at -64.
                // One or two stay level at -40.
                const float zig = c.count >= 3 ? (i % 2 == 1 ? -24.f : 24.f) : 0.f;
                EXPECT_FLOAT_EQ(b->getPositionY(), -40.f + zig);
            }
        }
        if (c.scroll) {
            // For seven stages the container is 1430 wide, which leaves 110 beyond the centre of
            // the last button at 1320.
            EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, 30.f + 200.f * c.count);
        }
        EXPECT_EQ(button(s, 101 + c.count), nullptr);
        // Closing the lobby and emptying the schedule gives the next count a fresh screen and a
        // single board.
        AuiCtrl::getInstance()->releaseGUI();
        player().mBattleEventSchedule.clear();
        frames(1);
    }
}

// A stage's own state does not open it; only the clear of the one before does, with the first
// always open. The new mark goes to the first open stage not yet challenged, and the search stops
// at the first locked one.
TEST_F(SubdueTest, AStageOpensOnceTheOneBeforeIsClearedAndTheFirstNewOneIsMarked) {
    tables(5, 0);
    schedule(8, 1, true);
    server.script("subdue/info", states("ct-c-"));
    AuiSubdueBase* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getStep(), 5);
    EXPECT_EQ(lastAction("subdue/info")["subdueID"].asInt(), 1);
    const std::vector<GUIStagePanel*> drawn = panels(s);
    ASSERT_EQ(drawn.size(), 5u);
    // From \"ct-c-\": 101 is first, 102 follows a cleared stage, 103 follows one merely
    // challenged, 104 is locked behind 103 despite being cleared itself, and 105 follows the
    // cleared 104.
    const bool opened[] = {true, true, false, false, true};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s->isStageOpen(101 + i), opened[i]) << i;
        const SubdueStageInfo& info = drawn[static_cast<size_t>(i)]->getIconPtr()->getInfo();
        EXPECT_EQ(info.locked, !opened[i]) << i;
        EXPECT_EQ(info.lineToNext, i < 4) << i;
        // Stage 105 is open and unchallenged but still gets no mark, because the search never
        // passes the locked 103.
        EXPECT_EQ(info.isNew, false) << "stages 0 and 1 were challenged and stage 2 is locked: the search ends";
    }
    // Stage 2 new once stage 1 is cleared.
    AuiCtrl::getInstance()->releaseGUI();
    frames(1);
    server.script("subdue/info", states("cc--"));
    tables(4, 0);
    s = open();
    ASSERT_NE(s, nullptr);
    const std::vector<GUIStagePanel*> again = panels(s);
    ASSERT_EQ(again.size(), 4u);
    // With \"cc--\" stage 103 is open and untouched, so it takes the mark; 104 behind it is
    // locked.
    EXPECT_TRUE(again[2]->getIconPtr()->getInfo().isNew);
    EXPECT_FALSE(again[3]->getIconPtr()->getInfo().isNew) << "only the first";
    EXPECT_TRUE(again[0]->getIconPtr()->getInfo().complete);
}

// Uses three stages because their zigzag makes one line fall by 48 and the next rise by 48, so the
// angle is checked with both signs.
TEST_F(SubdueTest, EachPathSegmentPointsAtTheNextStageAndStretchesToIt) {
    tables(3, 0);
    schedule(8, 1, true);
    server.script("subdue/info", states("ttt"));
    AuiSubdueBase* s = open();
    ASSERT_NE(s, nullptr);
    const std::vector<GUIStagePanel*> drawn = panels(s);
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        engine::Node* segment = drawn[static_cast<size_t>(i)]->getIconPtr()->getLineMapSprite();
        ASSERT_NE(segment, nullptr);
        const engine::Point from = button(s, 101 + i)->getPosition();
        const engine::Point to = button(s, 102 + i)->getPosition();
        EXPECT_EQ(segment->getParent(), s->widget("pivot_center"));
        EXPECT_EQ(segment->getLocalZOrder(), i);
        EXPECT_FLOAT_EQ(segment->getPositionY(), from.y + 30.f);
        const float dx = to.x - from.x, dy = to.y - from.y;
        // The minus turns atan2's counter-clockwise angle into the node's sense of rotation: a
        // line falling as far as it runs gives -45 from atan2 and so a rotation of 45.
        EXPECT_NEAR(segment->getRotation(), -std::atan2(dy, dx) * 180.f / 3.14159265f, 0.01f);
        // Scale 1 covers a distance of 160, so buttons 320 apart need a scale of 2.
        EXPECT_NEAR(segment->getScaleX(), std::sqrt(dx * dx + dy * dy) / 160.f, 0.001f);
    }
    EXPECT_EQ(drawn[2]->getIconPtr()->getLineMapSprite(), nullptr) << "the last stage links nowhere";
}

TEST_F(SubdueTest, AFutureRaidIsShownWhenNoneIsOpen) {
    // Puts the board among the coming ones instead of the open ones; the screen falls back to it.
    schedule(8, 1, false);
    server.script("subdue/info", states("ttt"));
    AuiSubdueBase* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getStep(), 5);
    EXPECT_EQ(s->getSubdueID(), 1);
    // The table holds twelve rows: the three multi stages and stage 150 of raid 2 are left out.
    ASSERT_EQ(s->getStages().size(), 8u) << "the solo stages of raid 1 only";
    for (size_t i = 1; i < s->getStages().size(); ++i) EXPECT_LT(s->getStages()[i - 1]->stageID, s->getStages()[i]->stageID);
    EXPECT_NE(s->getMapPicture(), nullptr);
    EXPECT_EQ(s->getMapPicture()->getParent(), frame->getBackgroundNode());
}

// Three ways to have nothing to show end in the same notice at step 10. Without a scheduled raid
// the server is not even asked, while an empty list and a value that is no list are found out from
// the answer.
TEST_F(SubdueTest, NoRaidOrNoStatesEndsBackInTheTown) {
    struct Case {
        const char* what;
        bool scheduled;
        const char* answer;
    } cases[] = {{"no raid scheduled", false, R"({"subdueStatusList":[]})"},
                 {"no stage states", true, R"({"subdueStatusList":[]})"},
                 {"a broken answer", true, R"({"subdueStatusList":7})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().mBattleEventSchedule.clear();
        if (c.scheduled) schedule(8, 1, true);
        server.script("subdue/info", json(c.answer));
        AuiSubdueBase* s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getStep(), 10);
        EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_SUBDUE_END");
        EXPECT_EQ(count("subdue/info") > 0, c.scheduled);
        dismissErrors();
        frames(2);
        EXPECT_EQ(AuiCtrl::getInstance(), nullptr) << "the lobby closed";
        // The recorded requests are dropped so that the next case counts its own.
        server.clearEnvelopes();
    }
}

// The server reports four stages and the table knows two, so only 101 and 102 are drawn and the
// connecting line ends at the last drawn one, not the last reported one.
TEST_F(SubdueTest, MoreStatesThanStagesOrFewRewardsShowWhatBothHold) {
    tables(2, 0);
    schedule(8, 1, true);
    server.script("subdue/info", states("ccct", 101, 2));
    AuiSubdueBase* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getStep(), 5);
    EXPECT_EQ(panels(s).size(), 2u);
    EXPECT_EQ(button(s, 103), nullptr);
    EXPECT_FALSE(panels(s)[1]->getIconPtr()->getInfo().lineToNext) << "the last drawn stage links nowhere";
    select(102);
    EXPECT_EQ(s->getStep(), 6);
    EXPECT_EQ(s->getSelectedStageID(), 102);
    engine::ui::Widget* holder = s->widget("NC_number");
    ASSERT_NE(holder, nullptr);
    // The icon needs a third reward. Stage 102 has all its stars here, yet with two rewards
    // neither the item nor the mark for having received it appears.
    EXPECT_TRUE(holder->getChildrenOfType<GUIItemIcon>().empty()) << "two rewards: no reward item";
    EXPECT_FALSE(s->widget("image_get")->isVisible());
}

// Selects a completed stage first and an unfinished one next, so that each piece of the panel has
// to change or be replaced. A locked stage must leave the selection as it was.
TEST_F(SubdueTest, TheDetailShowsTheStageAndEveryNewSelectionReplacesIt) {
    schedule(8, 1, true);
    server.script("subdue/info", states("ct-"));
    player().decodeItemArr(json(R"([{"itemID":27,"count":4}])"));
    AuiSubdueBase* s = open();
    ASSERT_NE(s, nullptr);
    select(101);
    ASSERT_EQ(s->getStep(), 6);
    EXPECT_TRUE(s->widget("frame_panel")->isVisible());
    EXPECT_EQ(fontText(s, "NL_summons_max", "smnMax"), "12");
    EXPECT_EQ(fontText(s, "NL_summons_start", "smnStart"), "3");
    // Field 77 comes from the stage state but has no data behind it, so the panel shows 3 in its
    // place.
    EXPECT_EQ(fontText(s, "NL_fort", "frtCnt"), "3") << "field 77 is missing";
    // The limit shown is the held count of item 27, the solo ticket, and not a value from the
    // stage state.
    EXPECT_EQ(fontText(s, "NC_limit", "limitCnt"), "4");
    EXPECT_EQ(fontText(s, "NR_money", "rewardMoney"), "450");
    // 185 seconds are three full minutes and 5 over, with both parts padded to two digits.
    EXPECT_EQ(fontText(s, "NL_time", "timeMMSS"), "03:05");
    auto icons = s->widget("NC_number")->getChildrenOfType<GUIItemIcon>();
    ASSERT_EQ(icons.size(), 1u);
    ASSERT_NE(icons[0]->getIconPtr()->getPicture(), nullptr);
    // A won reward is darkened and its received mark is shown; the unfinished stage 102 hides that
    // mark again.
    EXPECT_EQ(icons[0]->getIconPtr()->getPicture()->getColor(), engine::Color3B(166, 166, 166)) << "all stars won";
    EXPECT_TRUE(s->widget("image_get")->isVisible());
    EXPECT_TRUE(s->widget("frame_castle_on")->isVisible());
    EXPECT_FALSE(s->widget("frame_castle_off")->isVisible());
    EXPECT_TRUE(s->widget("typo_limit_single")->isVisible());
    EXPECT_FALSE(s->widget("typo_limit_multi")->isVisible());

    select(102);
    frames(10);
    EXPECT_EQ(s->getSelectedStageID(), 102);
    EXPECT_EQ(s->widget("NC_number")->getChildrenOfType<GUIItemIcon>().size(), 1u) << "replaced, not added";
    // Counts the children by name, because a lookup by name would find one even if the old number
    // had been left beside the new.
    int limits = 0;
    for (engine::Node* c : s->widget("NC_limit")->getChildren()) limits += c->getName() == "limitCnt" ? 1 : 0;
    EXPECT_EQ(limits, 1);
    EXPECT_FALSE(s->widget("image_get")->isVisible());
    EXPECT_FALSE(s->widget("frame_castle_on")->isVisible());
    EXPECT_FLOAT_EQ(button(s, 101)->getScale(), 1.f) << "the previous button stopped";

    // The selected stage again only takes the release; a locked one is refused.
    select(102);
    EXPECT_EQ(released(), "");
    EXPECT_EQ(s->getSelectedStageID(), 102);
    // Stage 102 is challenged but not cleared, so the tap on 103 changes neither the selection nor
    // the step.
    select(103);
    EXPECT_EQ(s->getSelectedStageID(), 102) << "stage 103 is locked";
    EXPECT_EQ(s->getStep(), 6);
}

// A held ticket takes the player straight on to the next mode, and remaining purchases open a
// confirmation at step 7. With neither, or with purchases alone in a special raid, a refusal
// appears at step 9.
TEST_F(SubdueTest, TheTicketCheckBuysOnlyForTheNormalRaids) {
    struct Case {
        const char* what;
        bool special;
        int mode;
        const char* items;
        // A negative step marks the cases that move on to another mode; their step is not
        // compared, and the handed-over stage is checked instead.
        int step;
        const char* dialog;
        int nextMode;
    } cases[] = {
        {"a solo ticket", false, 66, R"([{"itemID":27,"count":1}])", -1, "", 67},
        {"a multi ticket", false, 69, R"([{"itemID":28,"count":1}])", -1, "", 70},
        {"solo purchases left", false, 66, R"([{"itemID":29,"count":2}])", 7, "", 66},
        {"nothing for the solo raid", false, 66, "[]", 9, "DLT_MSG_SUBDUE_CANNT_PLAY", 66},
        {"special: purchases do not count", true, 66, R"([{"itemID":29,"count":2},{"itemID":30,"count":2}])", 9,
         "DLT_MSG_SPECIAL_SUBDUE_CANNT_PLAY", 66},
        {"a special solo ticket", true, 66, R"([{"itemID":48,"count":1}])", -1, "", 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AuiCtrl::mbSpecialSubdue = c.special;
        player().mBattleEventSchedule.clear();
        // The boards are kept per kind of raid: 8 and 9 for normal solo and multi, 17 and 18 for
        // the special ones. The action name below is chosen by the same two conditions.
        const int eventMode = c.special ? (c.mode == 66 ? 17 : 18) : (c.mode == 66 ? 8 : 9);
        schedule(eventMode, 1, true);
        const char* act = c.special ? (c.mode == 66 ? "subdueSpecial/info" : "subdueSpecial/infoMulti")
                                    : (c.mode == 66 ? "subdue/info" : "subdue/infoMulti");
        server.script(act, states("t", c.mode == 66 ? 101 : 201));
        // Items carry over from case to case, so all six counts are set to 0 before the case adds
        // its own. The other order would wipe out the tickets under test.
        player().decodeItemArr(json(R"([{"itemID":27,"count":0},{"itemID":28,"count":0},{"itemID":29,"count":0},
            {"itemID":30,"count":0},{"itemID":48,"count":0},{"itemID":49,"count":0}])"));
        player().decodeItemArr(json(c.items));
        AuiSubdueBase* s = open(c.mode);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->getStep(), 5);
        // Holds the screen past a mode change, since its step and confirmation are still read
        // afterwards.
        s->retain();
        const int stage = c.mode == 66 ? 101 : 201;
        select(stage);
        ASSERT_EQ(s->getStep(), 6);
        tap("AuiSubdue.null_button");
        frames(1);
        AuiCtrl* lobby = AuiCtrl::getInstance();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->getMode(), c.nextMode);
        if (c.step >= 0) {
            EXPECT_EQ(s->getStep(), c.step);
        }
        // The cases that move on or ask for a purchase expect an empty ID, meaning that no notice
        // was shown.
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        if (c.step == 7) {
            EXPECT_NE(s->getConfirmCtrl(), nullptr);
        }
        if (c.step < 0) {
            ASSERT_NE(lobby->getSubdueRecord(), nullptr);
            // The chosen stage has to arrive in two places, the lobby's record and the battle's
            // client information.
            EXPECT_EQ(lobby->getSubdueRecord()->stageID, stage);
            EXPECT_EQ(gBattleClientInfo.subdueStageID, stage);
        }
        dismissErrors();
        // Balances the retain above before the lobby is closed for the next case.
        s->release();
        lobby->releaseGUI();
        frames(1);
    }
}

}  // namespace
}  // namespace lobbytest
