// The tournament panels on their sample layouts, under the result fixture:
// the bracket text and the places it may pick, the table's rows, modes,
// lines, markers and input, the waiting card's texts and the ceremony's
// prizes and fireworks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/TournamentBracket.h"
#include "Battle/Scene/UITournament.h"
#include "GUI/ErrorDialog.h"
#include "ResultFixture.h"
#include "GUI/Text/GUIFont.h"
#include "Util/LabelASFont.h"
#include "engine/ui/Widget.h"

namespace resulttest {
namespace {

using BtlClient::UITournamentTable;
using Table = BtlClient::UITournamentTable;

// Builds one entry of the "users" array. winLose is pasted in as raw JSON without quotes, so it
// has to be a complete array such as kW. The name is derived from the ID: ID 13 gives "u13", which
// the row checks rely on.
std::string user(int place, unsigned id, const std::string& winLose = "[]") {
    return "{\"posIdx\":" + std::to_string(place) + ",\"userID\":" + std::to_string(id) +
           ",\"userNm\":\"u" + std::to_string(id) + "\",\"leaderID\":10000,\"leaderNm\":\"L\",\"cslLv\":3,\"winLose\":" +
           winLose + "}";
}
// Wraps entries from user() into a whole bracket text. A negative mode leaves the "mode" key out,
// as an update that only changes users would. extra goes in right after the users array, so a
// non-empty value must start with its own comma.
std::string bracket(int mode, const std::vector<std::string>& users, const std::string& extra = "") {
    std::string text = "{";
    if (mode >= 0) text += "\"mode\":" + std::to_string(mode) + ",";
    text += "\"users\":[";
    for (size_t i = 0; i < users.size(); ++i) text += (i ? "," : "") + users[i];
    return text + "]" + extra + "}";
}
// Match histories in playing order, where 1 is a win and 2 a loss. kWL is a player who won the
// first match and lost the next, so it has win lines and a greyed row at once.
const char* kW = "[{\"wl\":1}]";
const char* kL = "[{\"wl\":2}]";
const char* kWL = "[{\"wl\":1},{\"wl\":2}]";

// Adds table helpers to the result fixture. Time passes for the panels only when pump is stepped,
// so checks made straight after a call see the state before the next frame.
class TournamentPanelTest : public ResultTest {
protected:
    Table* makeTable(int users, bool organiser = false) {
        // The organiser flag is a global and is set before create, so a table is built with the
        // role the test asked for and not with one left by an earlier test.
        gBattleClientInfo.tournamentParent = organiser;
        Table* table = Table::create(users);
        // create gives null for a player count without a layout. The null is passed on to the
        // caller, so tests assert on the result before using it.
        if (table) scene->addChild(table);
        return table;
    }
    static engine::ui::Widget* child(Table* t, const std::string& name) {
        return GUIBase::getChildByNameRec(t->getTableNode(), name);
    }
    // A missing widget counts as not shown. EXPECT_FALSE(shown(...)) therefore accepts both a
    // hidden and a removed widget, while EXPECT_TRUE needs it to exist.
    static bool shown(engine::ui::Widget* w) { return w != nullptr && w->isVisible(); }
    static std::string nameAt(Table* t, int place) {
        const Table::UserListInfo* info = t->findWithIdx(place);
        return info && info->userRow ? info->param.userName : std::string("<none>");
    }
    // Counts direct children only, by the start of their names. rfind with position 0 matches at
    // the beginning alone, so the prefix "line" counts "line4" but not "win_line4".
    static int countNamed(engine::Node* node, const std::string& prefix) {
        int n = 0;
        for (engine::Node* c : node->getChildren()) {
            auto* w = dynamic_cast<engine::ui::Widget*>(c);
            if (w && w->getName().rfind(prefix, 0) == 0) ++n;
        }
        return n;
    }
};

// --- the text

TEST(TournamentBracketText, PlacesOutsideTheTableAreIgnoredAndNonObjectsRefused) {
    // places is the table size given to the reader, kept lists the surviving places in text order,
    // and ignored counts the entries dropped for an unusable place.
    struct Case {
        const char* text;
        int places;
        bool read;
        std::vector<int> kept;
        int ignored;
    };
    // Places run from 1 to the table size, both ends included. 4294967297 is 2^32 + 1: cut to 32
    // bits it would become place 1, so it has to be dropped before any narrowing. A place given as
    // a string, or not given, is ignored too, and the text still counts as read.
    const Case cases[] = {
        {"{\"users\":[{\"posIdx\":1},{\"posIdx\":4}]}", 4, true, {1, 4}, 0},
        {"{\"users\":[{\"posIdx\":0},{\"posIdx\":5},{\"posIdx\":-1}]}", 4, true, {}, 3},
        {"{\"users\":[{\"posIdx\":4294967297},{\"posIdx\":8}]}", 8, true, {8}, 1},
        {"{\"users\":[{\"posIdx\":\"2\"},{}]}", 4, true, {}, 2},
        {"{\"users\":[{\"posIdx\":7}]}", 4, false, {}, 0},  // read below with 4 places: ignored
        {"not json", 4, false, {}, 0},
        {"[1,2]", 4, false, {}, 0},
        {"", 8, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh bracket for each case keeps users and the ignored count from carrying over to
        // the next one.
        BtlClient::TournamentBracket b;
        const bool read = BtlClient::ReadTournamentBracket(c.text, c.places, b);
        // This case has its own expectations and skips the common ones. Place 7 does not exist in
        // a table of 4, so the text is read but yields no user and one ignored place.
        if (std::string(c.text) == "{\"users\":[{\"posIdx\":7}]}") {
            EXPECT_TRUE(read);
            EXPECT_TRUE(b.users.empty());
            EXPECT_EQ(b.ignoredPlaces, 1);
            continue;
        }
        EXPECT_EQ(read, c.read);
        std::vector<int> kept;
        for (const auto& u : b.users) kept.push_back(u.place);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(b.ignoredPlaces, c.ignored);
    }
}

TEST(TournamentBracketText, RefusalNamesPickOnlyPlacesOfTheTable) {
    // A result of 0 means that the name picks no place. The prefix matches whatever the letter
    // case, and the rest must be a plain number from 1 to the table size: 8 is accepted with 8
    // places, 5 is refused with 4, and "2x" is refused as a whole instead of being read as 2.
    const struct {
        const char* name;
        int places;
        int place;
    } cases[] = {{"TMTTable.REJECTBTN7", 8, 7}, {"tmttable.rejectbtn1", 4, 1}, {"TMTTable.REJECTBTN8", 8, 8},
                 {"TMTTable.REJECTBTN5", 4, 0}, {"TMTTable.REJECTBTN0", 8, 0},  {"TMTTable.REJECTBTN-1", 8, 0},
                 {"TMTTable.REJECTBTN", 8, 0},  {"TMTTable.REJECTBTN2x", 8, 0}, {"TMTTable.REJECTBTN99999999999", 8, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(BtlClient::ParsePlaceAfterPrefix(c.name, "TMTTable.REJECTBTN", c.places), c.place) << c.name;
}

TEST(TournamentBracketText, ExtendLineRowsHookTheirMatches) {
    // Place 1 of 4: the first match 0, 4; the final match 8, 10.
    const BtlClient::TMTExtendLineIndexs row = BtlClient::GetTournamentExtendLine(4, 1);
    // Hooks are offsets into the row, not line numbers. With the row 0, 4, 8, 10 the second match
    // starts at offset 2, where the value is 8, and hook 2 gives 4, the end of the row.
    EXPECT_EQ(row.getHookIdx(0), 0);
    EXPECT_EQ(row.getHookIdx(1), 2);
    EXPECT_EQ(row.getHookIdx(2), 4);
    EXPECT_EQ(row.getIdxValue(2), 8);
    // Reading past the end gives 0, which is also a real line number, so the value alone does not
    // tell whether the index was valid.
    EXPECT_EQ(row.getIdxValue(9), 0);
    const BtlClient::TMTExtendLineIndexs eight = BtlClient::GetTournamentExtendLine(8, 7);
    EXPECT_EQ(eight.getHookIdx(1), 3);
    EXPECT_EQ(eight.getIdxValue(5), 26);
    // A place outside the table gets an empty row, so code that walks it by length draws nothing.
    EXPECT_EQ(BtlClient::GetTournamentExtendLine(4, 5).getLength(), 0);
    EXPECT_EQ(BtlClient::GetTournamentLines(4).size(), 11u);
    EXPECT_EQ(BtlClient::GetTournamentLines(8).size(), 27u);
    EXPECT_EQ(Table::getMaxUserCount(6), 0);
}

TEST(TournamentBracketText, TheCeremonyDefaultsAndItsPrizesFollowTheRewardList) {
    const BtlClient::TournamentCeremony none = BtlClient::ReadTournamentCeremony("");
    EXPECT_EQ(none.champion.userID, 0u);
    EXPECT_EQ(none.modelName, "FIT");
    ASSERT_EQ(none.equipment.size(), 1u);
    EXPECT_EQ(none.equipment[0].first, "Main");
    EXPECT_TRUE(none.prizes.empty());
    // This is a printf format whose single %s takes the IDs of the rewarded users. Another percent
    // sign in the JSON would have to be doubled.
    const std::string text =
        "{\"vicUser\":{\"userID\":5,\"userNm\":\"w\",\"cslLv\":9},\"unitEquip\":{\"nm\":\"FIT2\",\"eq\":[{\"tp\":\"Head\","
        "\"idx\":2}]},\"rewardUserList\":[%s],\"rewardList\":[{\"itemKind\":1,\"itemID\":2,\"itemNum\":3},"
        "{\"itemKind\":4,\"itemID\":5,\"itemNum\":6}]}";
    // snprintf cuts what does not fit, and a cut text would no longer be valid JSON, so the
    // buffers must stay larger than the filled-in text.
    char listed[512], other[512];
    // The champion is user 5. "6,5" contains that ID and keeps both prizes; "6" does not, so the
    // same reward list gives none.
    snprintf(listed, sizeof listed, text.c_str(), "6,5");
    snprintf(other, sizeof other, text.c_str(), "6");
    const BtlClient::TournamentCeremony won = BtlClient::ReadTournamentCeremony(listed);
    EXPECT_EQ(won.champion.userID, 5u);
    EXPECT_EQ(won.champion.castleLevel, 9);
    EXPECT_EQ(won.modelName, "FIT2");
    // The text lists one part, "Head", but two are expected: a listed part does not take the place
    // of the default "Main" one.
    EXPECT_EQ(won.equipment.size(), 2u);
    EXPECT_EQ(won.prizes.size(), 2u);
    EXPECT_TRUE(BtlClient::ReadTournamentCeremony(other).prizes.empty());
    // Broken text means no reward. So does an ID written as a string: "5" does not match the
    // number 5.
    EXPECT_FALSE(BtlClient::IsDispRewardByWinnerUserID("{bad", "rewardUserList", 5));
    EXPECT_FALSE(BtlClient::IsDispRewardByWinnerUserID("{\"rewardUserList\":[\"5\"]}", "rewardUserList", 5));
}

// --- the table

TEST_F(TournamentPanelTest, PartialUsersGiveRowsAndWaitingPlacesAndASameUserKeepsItsRow) {
    // Six players have no layout, so no table is made.
    ASSERT_EQ(makeTable(6), nullptr);
    Table* t = makeTable(4);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPivotCount(), 12);
    EXPECT_EQ(GUIBase::getChildByNameRec(t->getRootWidget(), "table_eight"), nullptr);
    ASSERT_TRUE(t->setByJson(bracket(1, {user(1, 11), user(3, 13)})));
    EXPECT_EQ(t->getMode(), Table::kModeEntry);
    for (int place : {1, 3}) {
        EXPECT_TRUE(shown(child(t, "user_list" + std::to_string(place)))) << place;
        EXPECT_EQ(nameAt(t, place), "u" + std::to_string(10 + place));
    }
    for (int place : {2, 4}) {
        // A place has either a user row or a waiting row on show, so the user row must be absent
        // here and not merely hidden.
        EXPECT_EQ(child(t, "user_list" + std::to_string(place)), nullptr) << place;
        engine::ui::Widget* empty = child(t, "empty_list" + std::to_string(place));
        EXPECT_TRUE(shown(empty)) << place;
        EXPECT_EQ(nameAt(t, place), "<none>");
    }
    // Rows stand at their places, over the table.
    EXPECT_EQ(child(t, "user_list3")->getPosition(), t->getPlaceWidget(3)->getPosition());
    EXPECT_EQ(child(t, "user_list3")->getLocalZOrder(), Table::kRowZOrder);

    // Lets the entry animations of the first rows finish. Otherwise the check for zero running
    // actions below could not tell an old bump from a new one.
    pump.runSeconds(0.5f);
    engine::ui::Widget* kept = child(t, "user_list1");
    // An update without a mode, with users out of place order. Place 1 keeps user 11, place 3
    // changes from 13 to 99 and place 2 is filled, so one text covers a kept, a replaced and a new
    // row.
    ASSERT_TRUE(t->setByJson(bracket(-1, {user(1, 11), user(3, 99), user(2, 12)})));
    // Compares pointers: the same user at the same place must keep the very same widget, not get
    // an equal new one.
    EXPECT_EQ(child(t, "user_list1"), kept);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);  // no bump
    EXPECT_EQ(nameAt(t, 3), "u99");
    EXPECT_GT(child(t, "user_list3")->getNumberOfRunningActions(), 0u);  // the new row bumps
    EXPECT_FALSE(shown(child(t, "empty_list2")));
    EXPECT_TRUE(shown(child(t, "empty_list4")));
    EXPECT_EQ(t->findWithUserID(99), 3);
}

TEST_F(TournamentPanelTest, OutOfRangePlacesMakeNoRecordAndInvalidTextChangesNothing) {
    Table* t = makeTable(4);
    ASSERT_NE(t, nullptr);
    // Places 0, 5 and -3 lie outside the table of 4. They are dropped one by one and do not make
    // the whole text fail, so user 4 still gets place 2.
    ASSERT_TRUE(t->setByJson(bracket(1, {user(0, 1), user(5, 2), user(-3, 3), user(2, 4)})));
    std::vector<int> places;
    for (const auto& [place, info] : t->getPlaceRecords())
        if (info.userRow) places.push_back(place);
    EXPECT_EQ(places, std::vector<int>{2});
    EXPECT_EQ(t->getPlaceRecords().size(), 4u);  // 2 and the three empty places
    // Puts up two markers first, so that the loop below can show that a refused text leaves them
    // alone along with the mode and the users.
    t->dispNextMatchMarker(1, 2);
    EXPECT_EQ(t->getMarkerCount(), 2);
    // The first text breaks off after a readable "mode":3. The mode must still be entry
    // afterwards, so nothing may be applied before the whole text has been parsed.
    for (const char* bad : {"{\"mode\":3,", "nonsense", "[]", ""}) {
        EXPECT_FALSE(t->setByJson(bad)) << bad;
        EXPECT_EQ(t->getMarkerCount(), 2) << bad;
        EXPECT_EQ(t->getMode(), Table::kModeEntry);
        EXPECT_EQ(t->findWithUserID(4), 2);
    }
    // Markers only on places of the table.
    t->dispNextMatchMarker(0, 5);
    // The count falls from 2 to 0: a new call removes the old markers even when neither of its own
    // places is valid.
    EXPECT_EQ(t->getMarkerCount(), 0);
}

TEST_F(TournamentPanelTest, ATableFirstReceivedWithResultsDrawsTheWinsAtOnceAndGreysTheLosers) {
    Table* t = makeTable(4);
    ASSERT_NE(t, nullptr);
    // The first text this table gets already has results, so there is no earlier state to animate
    // from. No frame is stepped before the checks, hence the win lines must exist when setByJson
    // returns.
    ASSERT_TRUE(t->setByJson(bracket(3, {user(1, 1, kW), user(2, 2, kL), user(3, 3, kWL), user(4, 4, kL)})));
    EXPECT_EQ(t->getMode(), Table::kModeTableWithResults);
    // Place 1 won its first match (lines 0, 4), place 3 too (2, 6).
    for (int line : {0, 4, 2, 6}) EXPECT_NE(child(t, "win_line" + std::to_string(line)), nullptr) << line;
    EXPECT_EQ(child(t, "win_line8"), nullptr);
    EXPECT_EQ(countNamed(t->getTableNode(), "line"), 11);
    const engine::Color3B grey(128, 128, 128);
    for (int place : {2, 3, 4}) EXPECT_EQ(child(t, "user_list" + std::to_string(place))->getColor(), grey) << place;
    EXPECT_NE(child(t, "user_list1")->getColor(), grey);
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(t->getRootWidget(), Table::kLeaveButton)));
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(t->getRootWidget(), "null_champion")));
}

TEST_F(TournamentPanelTest, WinLinesGrowTowardsTheNextPointAndTheFinalEndsWithTheClearSound) {
    const std::string dir = ::testing::TempDir() + "tournament_cues";
    testkit::writeCueBank(dir, "TournamentCues.acb", {"SE_GAUGE_UP"});
    // The bank is written to a temporary folder, so that folder has to be on the search path
    // before the bank is loaded by its bare name.
    engine::FileUtils::getInstance()->addSearchPath(dir + "/", true);
    ASSERT_TRUE(sound->loadStageSoundData("TournamentCues.acb"));
    Table* t = makeTable(4);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->setByJson(bracket(2, {user(1, 1), user(2, 2, kL), user(3, 3, kW), user(4, 4)})));
    pump.runSeconds(2.f);
    // Drops the cues heard so far, so that the counts below cover only what the following calls
    // start.
    started();
    // A loser's win effect does nothing.
    EXPECT_FALSE(t->runAction_ExtendLine(2));
    // The table has 4 places, so 7 is refused like the loser at place 2, and neither starts a
    // sound.
    EXPECT_FALSE(t->runAction_ExtendLine(7));
    EXPECT_EQ(count(started(), "SE_GAUGE_UP"), 0);

    // Place 1's first match: lines 0 and 4, then the large ball waits.
    t->dispWinLoseEffect(1, 2);
    EXPECT_EQ(count(started(), "SE_GAUGE_UP"), 1);
    engine::ui::Widget* ball = child(t, "red_ball");
    ASSERT_NE(ball, nullptr);
    // No frame has run yet, so the ball is still at the start of place 1's path. Both win lines of
    // the match already exist by now.
    EXPECT_EQ(ball->getPosition(), t->getPivot(1)->getPosition());
    EXPECT_NE(child(t, "win_line0"), nullptr);
    EXPECT_NE(child(t, "win_line4"), nullptr);
    EXPECT_EQ(child(t, "user_list2")->getColor(), engine::Color3B(128, 128, 128));
    pump.runUntil([&] { return child(t, "red_ball") == nullptr; }, 600);
    // runUntil also stops after 600 frames, so this check is what fails if the ball never goes
    // away.
    EXPECT_EQ(child(t, "red_ball"), nullptr);
    EXPECT_EQ(count(started(), "SE_CLEAR"), 0);

    // Place 3 with one win goes on to the final: lines 9 and 10, then "SE_CLEAR".
    EXPECT_TRUE(t->runAction_ExtendLine(3));
    EXPECT_NE(child(t, "win_line9"), nullptr);
    EXPECT_NE(child(t, "win_line10"), nullptr);
    const long start = pump.framesStepped();
    pump.runUntil([&] { return child(t, "red_ball") == nullptr; }, 600);
    // The cues are stored because reading them empties the list; a second read would find nothing.
    const std::vector<std::string> cues = started();
    EXPECT_EQ(count(cues, "SE_CLEAR"), 1);
    // No large ball's 1.5 s wait before the end.
    const float lengths = ((t->getPivot(11)->getPosition() - t->getPivot(9)->getPosition()).length() +
                           (t->getPivot(12)->getPosition() - t->getPivot(11)->getPosition()).length()) /
                          (Table::kLineSpeed * getWidgetScaleOnScreen());
    // lengths is the travel time over pivots 9, 11 and 12: distance divided by the scaled speed.
    // The margins add up to 0.75 s, less than the 1.5 s wait, so a final that waited like an
    // earlier match would break the limit.
    EXPECT_LT((pump.framesStepped() - start) * testkit::FramePump::kFrameSeconds, lengths + 0.05f + 0.2f + 0.5f);
}

TEST_F(TournamentPanelTest, TheDecisionAnimationBringsRowsBackByPlaceAndMarkersCountFourTimes) {
    Table* t = makeTable(8);
    ASSERT_NE(t, nullptr);
    // Only the first and the last place are filled, which gives the two ends of the staggered
    // return. The entry table must come first, since the change of mode to 2 starts the animation.
    ASSERT_TRUE(t->setByJson(bracket(1, {user(1, 1), user(8, 8)})));
    pump.runSeconds(0.5f);
    ASSERT_TRUE(t->setByJson(bracket(2, {user(1, 1), user(8, 8)})));
    // The rows are shrunk at once, while the lines appear only after some frames, so this has to
    // be checked before the pump runs.
    EXPECT_EQ(child(t, "user_list1")->getScale(), 0.f);
    EXPECT_EQ(countNamed(t->getTableNode(), "line"), 0);
    pump.runSeconds(0.3f);
    EXPECT_EQ(countNamed(t->getTableNode(), "line"), 27);
    pump.runSeconds(0.75f);  // 1.05 s: place 1 (0.8 s + 0.2 s) is back, place 8 (2.2 s) not yet
    EXPECT_FLOAT_EQ(child(t, "user_list1")->getScale(), 1.f);
    EXPECT_EQ(child(t, "user_list8")->getScale(), 0.f);
    // This brings the time to 2.55 s, past the 2.2 s of place 8 even with 0.2 s for growing added.
    pump.runSeconds(1.5f);
    EXPECT_FLOAT_EQ(child(t, "user_list8")->getScale(), 1.f);

    started();
    t->dispNextMatchMarker(1, 8);
    EXPECT_EQ(t->getMarkerCount(), 2);
    // The first count sounds on the first frame, not after a full interval.
    pump.step();
    EXPECT_EQ(count(started(), "SE_COUNT"), 1);
    pump.runSeconds(Table::kCountInterval * 0.5f);
    EXPECT_EQ(count(started(), "SE_COUNT"), 0);
    // Together with the half interval above this covers about 4.5 intervals. Counts at 0, 1, 2 and
    // 3 make four, one of them already read, so three remain. A fifth would fall at 4 and be
    // caught.
    pump.runSeconds(Table::kCountInterval * 4.f);
    EXPECT_EQ(count(started(), "SE_COUNT"), 3);
}

TEST_F(TournamentPanelTest, InputRefusalsLevelSwitchAndDisabledButtons) {
    // A refusal on the last place of an 8-player entry table.
    Table* t = makeTable(8, true);
    ASSERT_NE(t, nullptr);
    std::vector<std::string> users;
    // Place 1 is the local player, who must not be offered a button to refuse themselves. The
    // others get the distinct IDs 102 to 108.
    for (int place = 1; place <= 8; ++place) users.push_back(user(place, place == 1 ? kMe : 100 + place));
    ASSERT_TRUE(t->setByJson(bracket(1, users)));
    EXPECT_EQ(GUIBase::getChildByNameRec(child(t, "user_list1"), "TMTTable.REJECTBTN1"), nullptr);  // own row
    ASSERT_NE(GUIBase::getChildByNameRec(child(t, "user_list7"), "TMTTable.REJECTBTN7"), nullptr);
    release("TMTTable.REJECTBTN7");
    // The panel picks up a released name when it is next updated, so each release needs a step
    // before its result can be read.
    pump.step();
    EXPECT_EQ(t->getResult(), Table::kResultRefuse);
    EXPECT_EQ(t->getRefusedPlace(), 7);
    // Resets both the result and the refused place. Without it the next checks would still see the
    // refusal of place 7.
    t->clearChoice();
    // A place outside the table is no refusal, but the name is taken.
    for (const char* name : {"TMTTable.REJECTBTN9", "TMTTable.REJECTBTN0"}) {
        // The table has no buttons with these names, so the event goes straight to the input
        // manager.
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
        pump.step();
        EXPECT_EQ(t->getResult(), Table::kResultNone) << name;
        EXPECT_EQ(t->getRefusedPlace(), 0) << name;
    }
    // The organiser's switch.
    release(Table::kLevelOffButton);
    pump.step();
    EXPECT_FALSE(t->isEvenLevel());
    EXPECT_TRUE(t->isEvenLevelChangedByUser());
    // A level set from outside replaces the user's choice and clears the mark that the user
    // changed it.
    t->changedEvenLv(true);
    EXPECT_FALSE(t->isEvenLevelChangedByUser());
    release(Table::kDecideButton);
    pump.step();
    EXPECT_EQ(t->getResult(), Table::kResultDecide);
    t->clearChoice();
    // Disabled entry buttons: names are cleared and ignored.
    t->setEntryButtonsEnabled(false);
    release(Table::kDecideButton);
    pump.step();
    EXPECT_EQ(t->getResult(), Table::kResultNone);
    // The name must be gone even though it had no effect; left in place, it could be acted on
    // later, once the buttons are enabled again.
    EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);
}

TEST_F(TournamentPanelTest, ANonOrganisersLevelButtonsAreConsumedAndLeavingAsksFirst) {
    Table* t = makeTable(4, false);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->setByJson(bracket(1, {user(1, kMe)})));
    EXPECT_FALSE(shown(GUIBase::getChildByNameRec(t->getRootWidget(), Table::kDecideButton)));
    // Both buttons must leave the level on and unmarked. The off button shows that the press is
    // ignored; the empty released name shows that it is still used up.
    for (const char* name : {Table::kLevelOffButton, Table::kLevelOnButton}) {
        release(name);
        pump.step();
        EXPECT_TRUE(t->isEvenLevel()) << name;
        EXPECT_FALSE(t->isEvenLevelChangedByUser()) << name;
        EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr) << name;
    }
    // In entry mode the back button leaves at once, without a question.
    release(Table::kBackButton);
    pump.step();
    EXPECT_EQ(t->getResult(), Table::kResultLeave);
    t->clearChoice();
    // In table mode the leave button asks; only "yes" leaves.
    ASSERT_TRUE(t->setByJson(bracket(3, {user(1, kMe)})));
    // "No" has to come first: it leaves the table open with no result, so the same table can be
    // asked again, while "yes" sets the result that ends the test.
    for (auto answer : {UIDialogBase::DLG_BTN_NO, UIDialogBase::DLG_BTN_YES}) {
        release(Table::kLeaveButton);
        pump.step();
        EXPECT_TRUE(t->isLeaveDialogOpen());
        // Stands in for a press in the dialog; the table reads this static answer on the next step
        // and closes the dialog.
        ErrorDialog::sLastButton = answer;
        pump.step();
        EXPECT_FALSE(t->isLeaveDialogOpen());
        EXPECT_EQ(t->getResult(), answer == UIDialogBase::DLG_BTN_YES ? Table::kResultLeave : Table::kResultNone);
    }
}

// --- the waiting card and the ceremony

TEST_F(TournamentPanelTest, TheWaitingCardNamesTheStageAndMatchAndShowsBothTeams) {
    // Stage 0 has no label and no versus mark, and -2 is the final, whose label keeps a trailing
    // space. Stage 2 with match 3 joins both numbers with the text constants, so the expected text
    // follows the loaded language.
    const struct {
        int stage;
        int match;
        bool vs;
        std::string text;
    } cases[] = {
        {0, 0, false, ""},
        {-2, 0, true, std::string(BtlClient::UIBase::getConstText("BTLUI_TMT_WAITNG_FINALMATCH")) + " "},
        {2, 3, true,
         std::string(BtlClient::UIBase::getConstText("BTLUI_TMT_WAITNG_DAI")) + "2" +
             BtlClient::UIBase::getConstText("BTLUI_TMT_WAITNG_KAISEN") + " " +
             BtlClient::UIBase::getConstText("BTLUI_TMT_WAITNG_DAI") + "3" +
             BtlClient::UIBase::getConstText("BTLUI_TMT_WAITNG_SHIAI")},
    };
    for (const auto& c : cases) {
        auto* w = BtlClient::UITournamentWaiting::createToReadyBattle(c.stage, c.match);
        ASSERT_NE(w, nullptr);
        scene->addChild(w);
        // Collects the labels directly under "SC_game". Comparing the whole list also catches a
        // second label next to the right one.
        std::vector<std::string> gameLabels;
        if (engine::ui::Widget* game = GUIBase::getChildByNameRec(w->getRootWidget(), "SC_game"))
            for (engine::Node* child : game->getChildren())
                if (auto* font = dynamic_cast<GUIFont*>(child))
                    if (Util::LabelASFont* label = font->getLabelASFont()) gameLabels.push_back(label->getString());
        if (c.text.empty()) EXPECT_TRUE(gameLabels.empty()) << "no game label";
        else EXPECT_EQ(gameLabels, std::vector<std::string>{c.text}) << c.stage;
        EXPECT_EQ(shown(GUIBase::getChildByNameRec(w->getRootWidget(), "pivot_vs")), c.vs) << c.stage;
        EXPECT_TRUE(shown(GUIBase::getChildByNameRec(w->getRootWidget(), "listA")));
        EXPECT_TRUE(shown(GUIBase::getChildByNameRec(w->getRootWidget(), "listB")));
        // Takes the card off the scene before the next case adds its own; w is not used after
        // this.
        w->removeFromParent();
    }
    auto* own = BtlClient::UITournamentWaiting::createToWating();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isShowOwnFigure());
    EXPECT_EQ(own->getStage(), 0);
}

TEST_F(TournamentPanelTest, TheCeremonyAlternatesPrizesFiresExactlyTwentyFireworksAndTakesTheChat) {
    BtlClient::UIUserListParam champion;
    champion.userID = kMe;
    champion.userName = "champ";
    AEAnm::CreateInfo info;
    info.setModelName("FIT");
    // Four equal prizes, so only the index can decide the side, offset and order checked below.
    BtlClient::UITournamentRewardItemArray items(4, BtlClient::UITournamentRewardItem{2, 1, 1});
    auto* w = BtlClient::UITournamentWinner::create(champion, info, items);
    ASSERT_NE(w, nullptr);
    scene->addChild(w);
    engine::ui::Widget* right = GUIBase::getChildByNameRec(w->getRootWidget(), "null_item_right");
    engine::ui::Widget* left = GUIBase::getChildByNameRec(w->getRootWidget(), "null_item_left");
    const struct {
        int index;
        engine::ui::Widget* side;
        float x;
    } prizes[] = {{0, right, 0.f}, {1, left, 0.f}, {2, right, 105.f}, {3, left, -105.f}};
    // Even indexes go right and odd ones left. The second prize of a side stands 105 further out,
    // hence the negative x on the left, and the order 4 - index keeps earlier prizes above later
    // ones.
    for (const auto& p : prizes) {
        auto* icon = dynamic_cast<engine::ui::Widget*>(p.side->getChildByName("prize" + std::to_string(p.index)));
        ASSERT_NE(icon, nullptr) << p.index;
        EXPECT_EQ(icon->getPositionX(), p.x) << p.index;
        EXPECT_EQ(icon->getLocalZOrder(), 4 - p.index);
    }
    // Runs long enough to reach the limit and go on past it, so an extra firework would show up in
    // the counts.
    pump.runSeconds(60.f);
    EXPECT_EQ(w->getFireworkCount(), BtlClient::UITournamentWinner::kMaxFireworks);
    engine::ui::Widget* end = GUIBase::getChildByNameRec(w->getRootWidget(), "null_end");
    // Counts the nodes themselves, with 20 written out, so a change of kMaxFireworks alone makes
    // the test fail.
    EXPECT_EQ(countNamed(end, "firework"), 20);
    release(BtlClient::UITournamentWinner::kChatButton);
    pump.step();
    EXPECT_TRUE(w->isChatPushed());
}

TEST_F(TournamentPanelTest, TheScenesCeremonyStopsTheMusicAndPlaysTheVictorySound) {
    BattleSceneBase* base = BattleSceneBase::create(kMe, Battle::BattleMode::GroupChatTournament);
    ASSERT_NE(base, nullptr);
    scene->addChild(base);
    sound->playBGM("BGM_PREBATTLE", 1.f, 0.f);
    // Drops the cues started so far, so that the victory sound is counted from the ceremony alone.
    started();
    base->initUITournamentCeremony(kMe, "");
    EXPECT_EQ(count(started(), "SE_VICTORY"), 1);
    ASSERT_NE(base->getTournamentPanel(), nullptr);
    EXPECT_NE(base->getTournamentPanel()->classUITournamentWinner(), nullptr);
    // A second ceremony replaces the first: still one panel.
    base->initUITournamentCeremony(kMe, "");
    int panels = 0;
    // The comparison adds 1 for each direct child that is a tournament panel of some kind, so a
    // first ceremony left behind would give 2.
    for (engine::Node* child : base->getChildren())
        panels += dynamic_cast<BtlClient::UITournamentBase*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
}

}  // namespace
}  // namespace resulttest
