// The HUD's help poll, the daily-task window and the log-in bonus dialogs
// on the packaged layouts, texts, dialog records and task files, with the
// fake game server answering "help/info", "user/queryTask" and
// "user/getTaskBonus".

#include <gtest/gtest.h>

#include <cstring>

#include "../TownMenuKit.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/ui/CsltLoginBonusCtrl.h"
#include "CastleTown/ui/CsltUIInfoCtrl.h"
#include "GUI/Text/GUIFont.h"
#include "CastleTown/ui/UIActivity.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/UITextDialog.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

using apitest::TownMenuTest;
using CslTown::ActivityData;
using CslTown::UIActivity;

// The sample statuses: 101 claimable, 102 under way, 103 claimed, 201
// claimable (202 waits for it), 301 under way.
const char* const kStatuses = R"([
    {"taskid": 101, "completecount": 1, "prized": 0}, {"taskid": 102, "completecount": 2, "prized": 0},
    {"taskid": 103, "completecount": 5, "prized": 1}, {"taskid": 201, "completecount": 5, "prized": 0},
    {"taskid": 202, "completecount": 3, "prized": 0}, {"taskid": 301, "completecount": 0, "prized": 0}])";

// Fixture for the HUD and daily-task tests and the base of the log-in bonus and
// building-information fixtures below. It adds the master data and scripted answers on top of the
// town menu's own setup, so a change here reaches those tests too.
class TownTasksTest : public TownMenuTest {
protected:
    // The base setup runs first because master and server are used right after it. A failed
    // ASSERT_TRUE returns from this function, and gtest then skips the test body, so no test runs
    // on half-loaded tables.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonFile("MasterValue.json"));
        ASSERT_TRUE(master->mMasterLoginBaseDialogArray.initWithJsonFile("MasterLoginBaseDialog.json"));
        ASSERT_TRUE(master->mMasterLoginCampaignDialogArray.initWithJsonFile("MasterLoginCampaignDialog.json"));
        // Pins the server's time so that tasks with start and end dates show the same whatever day
        // the tests run.
        setServerTime("2026-12-29 08:00:00");
        // A default answer. A test that needs another one scripts the same action again before it
        // opens the window.
        server.script("user/queryTask", parse(kStatuses));
        server.script("help/info", parse(R"({"helpInfo": []})"));
    }
    static std::string labelText(engine::ui::Widget* root, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(root, name));
        return label ? label->getStringValue() : "<none>";
    }
    static std::string text(const char* id) { return CslTown::UIUtil::textOf(id); }
    // The window with the server's statuses in.
    UIActivity* openTasks() {
        // The window asks for the statuses itself once it is up. The wait needs exactly one
        // "user/queryTask", and count runs over the whole test, so a second openTasks in the same
        // test would find 2 and return nullptr.
        UIActivity* window = UIActivity::create();
        if (!window) return nullptr;
        gui->addChild(window);
        if (!waitFor([&] { return count("user/queryTask") == 1 && idle(); })) return nullptr;
        return window;
    }
    // IDs in display order, so comparing with a vector checks the sorting as well as the
    // selection.
    std::vector<int> shownIDs(UIActivity* window) {
        std::vector<int> ids;
        for (const ActivityData* d : window->getShownTasks()) ids.push_back(d->getID());
        return ids;
    }
    // The claim button carries its cell's position in its name, not the task's ID: cell 0 holds
    // "UIActivity.button_arrow_0". The caller must know which task stands there at the moment;
    // at() throws for an index past the last cell.
    engine::ui::Widget* claim(UIActivity* window, int index) {
        const std::string name = "UIActivity.button_arrow_" + std::to_string(index);
        return GUIBase::getChildByNameRec(window->getCells().at(static_cast<std::size_t>(index)), name.c_str());
    }
    // Builds a task record with a goal of 3, so the status passed beside it decides how far it has
    // got. Without dates the task is never out of date.
    static Json::Value task(int id, int type, int property, const char* start = "", const char* end = "") {
        Json::Value t(Json::objectValue);
        t["id"] = id;
        t["baseId"] = 1;
        t["count"] = 3;
        t["tasktype"] = type;
        t["taskproperty"] = property;
        t["starttime"] = start;
        t["endtime"] = end;
        return t;
    }
    // Measured against the goal of 3 in task(): status(3, 0) is claimable, status(1, 0) is under
    // way and status(3, 1) is claimed.
    static Json::Value status(int complete, int prized) {
        Json::Value s(Json::objectValue);
        s["completecount"] = complete;
        s["prized"] = prized;
        return s;
    }
};

// --- friends' help requests

TEST_F(TownTasksTest, TwoOpensWithinTheWaitSendOneRequestAndAForcedOneWaitsForThePendingAnswer) {
    // With a full wait gone by, the first unforced open is due to send. The second one follows
    // with no time passed and must not.
    clock.advanceMillis(CslTownWidget::helpInfoWaitMillis());
    hud->open();
    hud->open();
    hud->sendGetHelpRequest(true);  // pending: forced out, not asked again
    ASSERT_TRUE(waitFor([&] { return !hud->isHelpRequestPending() && idle(); }));
    EXPECT_EQ(count("help/info"), 1);
    // JsonCpp returns member names in sorted order, so the expected list is alphabetical.
    // Comparing the full list also catches a parameter added to the request by mistake.
    EXPECT_EQ(lastAction("help/info").getMemberNames(), (std::vector<std::string>{"act", "id", "pastSec", "vsvrTime"}))
        << "the action path only, in the batch's envelope";
    // The answer is in, so nothing is pending any more; since the clock has not moved, the wait
    // alone must hold this open back. Waiting for idle afterwards gives a wrongly sent request the
    // chance to be counted.
    hud->open();
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    EXPECT_EQ(count("help/info"), 1) << "unforced within the wait";
    hud->sendGetHelpRequest(true);
    ASSERT_TRUE(waitFor([&] { return !hud->isHelpRequestPending() && idle(); }));
    EXPECT_EQ(count("help/info"), 2) << "forced ignores the wait";
}

// An answer that never comes holds the next request up for one wait only.
TEST_F(TownTasksTest, ALostHelpAnswerExpiresAfterOneWait) {
    controller->setEnableActCmdMgr(true);
    hud->sendGetHelpRequest(true);
    ASSERT_TRUE(hud->isHelpRequestPending());
    // No waitFor runs in this test, so the answer is not delivered and the clock alone has to
    // clear the pending mark.
    clock.advanceMillis(CslTownWidget::helpInfoWaitMillis());
    EXPECT_FALSE(hud->isHelpRequestPending());
}

TEST_F(TownTasksTest, AnswerEntriesTakeTheTableDefaultsAndTheCountLeavesHandledCannonsOut) {
    // The answer is handed straight to the HUD, without the server. Missing fields take their
    // defaults here, and a value of the wrong type is treated like a missing one.
    hud->recvGetHelpRequest(parse(R"({"helpInfo": [
        {"userID": 7, "kind": 1, "remainingSeconds": 0, "leaderUnitID": 0},
        {"kind": 2, "mode": 32, "name": "BRYN", "token": 8000000001},
        {"kind": 3, "mode": 100, "remainingSeconds": 2},
        "not an entry", {"kind": "2"}]})"));
    const CslTown::HelpInfoList& list = hud->getHelpInfoList();
    // Five elements go in and four come out. The plain string is dropped, while the object whose
    // kind is a string stays and becomes list[3].
    ASSERT_EQ(list.size(), 4u);
    EXPECT_FLOAT_EQ(list[0].mTimer, 1.f) << "0 s counts 1 s";
    EXPECT_EQ(list[0].mLeaderUnitID, 10000);
    EXPECT_EQ(list[0].mUserName, "?");
    EXPECT_EQ(list[1].mRemainSec, 180);
    EXPECT_EQ(list[1].mUserName, "BRYN");
    // The token is larger than 4294967295, so it would be cut off if it passed through a 32-bit
    // integer on the way.
    EXPECT_EQ(list[1].mToken, 8000000001u);
    EXPECT_EQ(list[3].mKind, 0) << "a kind of the wrong type is absent";
    EXPECT_EQ(hud->getHelpCount(), 3);
    EXPECT_FALSE(list[2].isEnableTimer());
    // Entry 2 goes from 2 to 0.5 although its isEnableTimer is false. Entry 0 would go from 1 to
    // -0.5 and is held at 0.
    hud->updateHelpInfoSec(1.5f);
    EXPECT_FLOAT_EQ(list[2].mTimer, 0.5f) << "the struggle's timer still counts here";
    EXPECT_FLOAT_EQ(list[0].mTimer, 0.f) << "never below 0";

    // Each answer replaces the whole list instead of adding to it, and an answer without
    // "helpInfo" empties it. The reference taken above still names the HUD's list, but its entries
    // are now the new ones.
    hud->recvGetHelpRequest(parse(R"({"helpInfo": [{"kind": 2}, {"kind": 2}]})"));
    // The loop variable must be a reference: the mark has to land in the HUD's own entries, which
    // getHelpCount reads.
    for (CslTown::HelpInfo& h : hud->getHelpInfoList()) h.mbHandled = true;
    EXPECT_EQ(hud->getHelpCount(), 0) << "only handled cannons: the help character goes";
    hud->recvGetHelpRequest(parse(R"({"other": 1})"));
    EXPECT_TRUE(hud->getHelpInfoList().empty());
}

// --- daily tasks

TEST_F(TownTasksTest, TheOrderIsClaimableOpenClaimedThenSpecialThenID) {
    const struct {
        Json::Value a, b;
        bool aFirst;
    } cases[] = {
        {task(9, 0, 0), task(1, 0, 1), false},  // same priority: the special one first
        {task(1, 0, 0), task(2, 0, 0), true},   // then the lower ID
    };
    // Both sides get the same status and so the same priority, which leaves the special mark and
    // the ID to decide. Testing both directions shows that exactly one of a < b and b < a holds,
    // as sorting needs for two different tasks.
    for (const auto& c : cases) {
        ActivityData a({}, c.a, status(0, 0)), b({}, c.b, status(0, 0));
        EXPECT_EQ(a < b, c.aFirst);
        EXPECT_EQ(b < a, !c.aFirst);
    }
    // The IDs and special marks work against the expected order: the claimable task is a plain one
    // with ID 9, the open one is special with ID 1. That claimable still comes first shows that
    // priority is compared before the other two.
    ActivityData claimable({}, task(9, 0, 0), status(3, 0)), open({}, task(1, 0, 1), status(1, 0)),
        claimed({}, task(2, 0, 1), status(3, 1)), none({}, task(3, 0, 0), Json::Value());
    EXPECT_EQ(claimable.getPriority(), 1);
    EXPECT_EQ(open.getPriority(), 2);
    EXPECT_EQ(claimed.getPriority(), 3);
    EXPECT_EQ(none.getPriority(), 2) << "no status: open, not claimable";
    EXPECT_TRUE(claimable < open);
    EXPECT_TRUE(open < claimed);
}

TEST_F(TownTasksTest, DatesAreInclusiveAndAnEmptyEndIsOpenEnded) {
    Util::DateTime now;
    now.parse("2026-12-29 08:00:00");
    const struct {
        const char* start;
        const char* end;
        // True on either side of the period: a task that starts one second from now is out, just
        // like one that ended a second ago.
        bool out;
    } cases[] = {
        {"", "", false},
        {"2026-12-29 08:00:00", "2026-12-30 00:00:00", false},  // starts now
        {"2026-12-01 00:00:00", "2026-12-29 08:00:00", false},  // ends now
        {"2026-12-29 08:00:01", "", true},
        {"", "2026-12-29 07:59:59", true},
        {"2026-01-01 00:00:00", "", false},  // a start without an end stays shown
        {"", "2027-01-01 00:00:00", false},
    };
    for (const auto& c : cases) {
        // The status is null because the date check must work without one.
        ActivityData d({}, task(1, 0, 0, c.start, c.end), Json::Value());
        EXPECT_EQ(d.isOutOfDate(now), c.out) << c.start << " .. " << c.end;
    }
}

TEST_F(TownTasksTest, TheWindowSortsTheDailyTabAndAClaimRecordsTheBonusAndShowsFinished) {
    server.script("user/getTaskBonus", parse(R"({"taskid": 101})"));
    UIActivity* window = openTasks();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getCurrentTab(), 1);
    // The order follows the priorities 1, 2 and 3. Task 102 is the special one and would lead
    // among equals, but 101 is claimable and goes before it.
    EXPECT_EQ(shownIDs(window), (std::vector<int>{101, 102, 103}));
    ASSERT_EQ(window->getCells().size(), 3u);
    EXPECT_TRUE(claim(window, 0)->isTouchEnabled());
    EXPECT_EQ(labelText(claim(window, 0), "text_btn"), text("FRI_INV_UI_REWARD"));
    EXPECT_FALSE(claim(window, 1)->isTouchEnabled());
    EXPECT_EQ(labelText(claim(window, 1), "text_btn"), "2/3");
    EXPECT_FALSE(claim(window, 2)->isVisible());
    EXPECT_EQ(labelText(window->getCells()[0], "text_desc"), "今天登录游戏1次");
    // Tasks 101 and 201 are claimable, one on tab 1 and one on tab 2. The badges below show the
    // same counts per tab.
    EXPECT_EQ(window->getReceivableCount(1) + window->getReceivableCount(2) + window->getReceivableCount(3), 2);
    EXPECT_EQ(window->getTabBadge(1)->getNumber(), 1);
    EXPECT_EQ(window->getTabBadge(2)->getNumber(), 1);

    release("UIActivity.button_arrow_1");  // under way: nothing is sent
    release("UIActivity.button_arrow_0");
    ASSERT_TRUE(waitFor([&] { return count("user/getTaskBonus") == 1 && idle(); }));
    // The button of the task under way was released first, so the ID proves that the one request
    // came from cell 0.
    EXPECT_EQ(lastAction("user/getTaskBonus")["taskid"], 101);
    pump.step(1);
    // Counted again after a further frame, so that a second request sent late would show up.
    EXPECT_EQ(count("user/getTaskBonus"), 1);
    // Task 101 keeps cell 0 after the claim and just loses its button. The cells are not sorted
    // again at this point, which is why index 0 still finds it.
    EXPECT_FALSE(claim(window, 0)->isVisible());
    EXPECT_EQ(labelText(claim(window, 0), "text_btn"), text("TAS_DAI_UI_FINISH"));
    EXPECT_EQ(window->getReceivableCount(1), 0);
    // Leaving the tab and coming back sorts it anew. Task 102 has priority 2; 101 and 103 both
    // have 3, so the lower ID goes first.
    window->touchTab(2);
    window->touchTab(1);
    EXPECT_EQ(shownIDs(window), (std::vector<int>{102, 101, 103})) << "claimed: after the open task";
    window->removeFromParent();
}

TEST_F(TownTasksTest, AClaimedAchievementLeavesItsTabAndOpensTheNextOfItsChain) {
    server.script("user/getTaskBonus", parse(R"({"taskid": 201})"));
    UIActivity* window = openTasks();
    ASSERT_NE(window, nullptr);
    // Switches tabs through the widget, where the other steps call touchTab directly, so the
    // button's wiring is covered as well.
    release("UIActivity.tab2_off");
    ASSERT_EQ(window->getCurrentTab(), 2);
    EXPECT_EQ(shownIDs(window), (std::vector<int>{201})) << "202 waits for 201";
    release("UIActivity.button_arrow_0");
    ASSERT_TRUE(waitFor([&] { return count("user/getTaskBonus") == 1 && idle(); }));
    pump.step(1);
    // The list changes without a tab switch, unlike the daily tab, where a claimed task keeps its
    // place until the tab is opened again.
    EXPECT_EQ(shownIDs(window), (std::vector<int>{202}));
    window->touchTab(3);
    EXPECT_EQ(shownIDs(window), (std::vector<int>{301})) << "open-ended after its start";
    window->removeFromParent();
}

TEST_F(TownTasksTest, AFailedClaimShowsItsCodesTextAndAStatusThatIsNoArrayLeavesEveryTaskOpen) {
    const struct {
        int code;
        const char* text;
    } codes[] = {{10063, "DLT_TASK_TASKID_ILLEGAL"}, {10068, "DLT_TASK_ALREADY_PRIZED"},
                 {10069, "DLT_TASK_UPDATE_PRIZE_FAILED"}, {10070, "DLT_ERR_CONNECT"}};
    // The function returns the ID of a text, not the text shown to the player. Code 10070 gets the
    // general connection text instead of one about tasks.
    for (const auto& c : codes) EXPECT_STREQ(UIActivity::bonusErrorText(c.code), c.text);
    // Replaces the answer scripted in SetUp and must come before openTasks, because the window
    // sends its query on opening. An object instead of an array gives no task a status, so all
    // have priority 2 and the special mark, then the ID, set the order.
    server.script("user/queryTask", parse(R"({"taskid": 1})"));
    UIActivity* window = openTasks();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shownIDs(window), (std::vector<int>{102, 101, 103})) << "the special one first, all open";
    // Cell 0 is task 102 with its goal of 3; a missing status counts as 0 done.
    EXPECT_EQ(labelText(claim(window, 0), "text_btn"), "0/3");
    EXPECT_EQ(window->getReceivableCount(1), 0);
    window->removeFromParent();
}

TEST_F(TownTasksTest, BrokenTaskFilesGiveNoTasks) {
    // Empty text, JSON that breaks off, a "ParamArray" that is no array, and a root that is no
    // object. Each must give null, so callers have a single failure to handle.
    const char* texts[] = {"", "{", R"({"ParamArray": 3})", R"([1, 2])"};
    for (const char* t : texts)
        EXPECT_TRUE(UIActivity::paramArrayOf(t, t + std::strlen(t)).isNull()) << t;
    CslTown::ActivityStore store;
    // Task 1 finds its base. Task 2 names its base with a string and the last element is no
    // object, so neither becomes a task.
    store.tasks = parse(R"([{"id": 1, "baseId": 5}, {"id": 2, "baseId": "1"}, 7])");
    store.bases = parse(R"([{"id": 5, "name": "x"}])");
    store.statuses = parse(R"({"taskid": 1})");
    // The real clock is harmless here, since the one task that remains has no dates. It has no
    // "tasktype" either and is therefore found under 0.
    const auto tabs = UIActivity::buildTasks(store, Util::DateTime::now());
    ASSERT_EQ(tabs.size(), 1u);
    ASSERT_EQ(tabs.at(0).size(), 1u) << "a base of the wrong type is missing: skipped";
    EXPECT_TRUE(tabs.at(0)[0].getStatus().isNull());
}

// --- the log-in bonus

class LoginBonusTest : public TownTasksTest {
protected:
    // The controller over the player's entries, on the town's interface layer.
    CsltLoginBonusCtrl* start(const std::string& bonusPresent) {
        // The argument is pasted into the JSON as it is, so it must be a complete value. The
        // record has to be filled before create, because the controller takes the entries over and
        // leaves the player's list empty.
        player->mLogInBonusInfo.initWithJson(parse(R"({"bonusPresent": )" + bonusPresent + "}"));
        CsltLoginBonusCtrl* ctrl = CsltLoginBonusCtrl::create();
        if (ctrl) gui->addChild(ctrl);
        return ctrl;
    }
    // Releases a button once the dialog is fully open, then waits until the controller has moved
    // on. False means there was no dialog, it never opened, or the release had no effect.
    bool press(CsltLoginBonusCtrl* ctrl, const char* button) {
        UILoginBonusDialog* dialog = ctrl->getDialog();
        if (!dialog || !waitFor([&] { return dialog->getState() == UIDialogBase::STATE_OPEN; })) return false;
        // Taken before the release so that a change made at once is noticed too. Both values are
        // needed: going from the last dialog of one entry to the first of the next can leave the
        // state at STATE_TODAY while the index moves.
        const int state = ctrl->getState(), index = ctrl->getEntryIndex();
        release(button);
        return waitFor([&] { return ctrl->getState() != state || ctrl->getEntryIndex() != index; });
    }
};

// A member without enclosing braces, to be joined into an entry's object by the tests below.
const char* const kToday = R"("todayPresent": {"count": 1, "itemID1": 2, "kind1": 5, "value1": 50})";

TEST_F(LoginBonusTest, OneEntryWithoutNextPresentsShowsOneDialogAndEnterEndsIt) {
    CsltLoginBonusCtrl* ctrl = start(std::string(R"({"base": [{"eventID": 1, "countDay": 4, )") + kToday + "}]}");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(player->mLogInBonusInfo.mBonuses.empty()) << "the record is handed over";
    // The first dialog comes up with the first frame, not inside create.
    pump.step(1);
    ASSERT_EQ(ctrl->getState(), CsltLoginBonusCtrl::STATE_TODAY);
    engine::ui::Widget* root = ctrl->getDialog()->getRootWidget();
    // The day comes from "countDay" 4 and the total from the "count" 1 of today's present.
    EXPECT_EQ(labelText(root, "dialog_login"), "第4天登录奖励");
    EXPECT_EQ(labelText(root, "text_total"), "共1件礼物");
    EXPECT_TRUE(GUIBase::getChildByNameRec(root, "null_day")->isVisible());
    EXPECT_FALSE(GUIBase::getChildByNameRec(root, "null_one")->isVisible());
    ASSERT_TRUE(press(ctrl, UILoginBonusDialog::kEnterButtonName));
    // With neither a "tomorrowPresent" nor a "keyPresent" the entry skips STATE_NEXT, and as it
    // was the last one the controller is done.
    EXPECT_EQ(ctrl->getState(), CsltLoginBonusCtrl::STATE_DONE);
    EXPECT_EQ(ctrl->getEntriesLeft(), 0);
}

TEST_F(LoginBonusTest, NextPresentsOpenASecondDialogAndTheCloseWidgetCountsAsEnter) {
    // Two entries: the first has presents still to come, the second has today's alone. The states
    // therefore run TODAY, NEXT, TODAY, DONE, while the entries left go 2, 2, 1.
    CsltLoginBonusCtrl* ctrl = start(std::string(R"({"base": [{"eventID": 1, "countDay": 2, "remainKeyDay": 3, )") +
                                     kToday +
                                     R"(, "tomorrowPresent": {"count": 2, "itemID1": 2, "kind1": 5, "value1": 80},
                                        "keyPresent": {"count": 1, "itemID1": 2, "kind1": 5, "value1": 300}},
                                       {"eventID": 1, "countDay": 2, )" + kToday + "}]}");
    ASSERT_NE(ctrl, nullptr);
    pump.step(1);
    ASSERT_TRUE(press(ctrl, "dialog_login_bonus.dialog_close"));
    ASSERT_EQ(ctrl->getState(), CsltLoginBonusCtrl::STATE_NEXT);
    EXPECT_EQ(ctrl->getEntriesLeft(), 2) << "drops only after the next dialog";
    // The root is fetched after the press because STATE_NEXT has a dialog of its own; widgets of
    // the first one would tell nothing about it.
    engine::ui::Widget* root = ctrl->getDialog()->getRootWidget();
    EXPECT_TRUE(GUIBase::getChildByNameRec(root, "null_two")->isVisible());
    // Searches below "null_two" so that a label of the same name elsewhere in the layout can't
    // answer. The 2 is the "count" of tomorrow's present; the key present has 1.
    EXPECT_EQ(labelText(GUIBase::getChildByNameRec(root, "null_two"), "text_total_next"), "×2");
    EXPECT_TRUE(GUIBase::getChildByNameRec(root, "blowoff_frame")->isVisible());
    ASSERT_TRUE(press(ctrl, UILoginBonusDialog::kEnterButtonName));
    EXPECT_EQ(ctrl->getState(), CsltLoginBonusCtrl::STATE_TODAY);
    EXPECT_EQ(ctrl->getEntriesLeft(), 1);
    ASSERT_TRUE(press(ctrl, UILoginBonusDialog::kEnterButtonName));
    EXPECT_EQ(ctrl->getState(), CsltLoginBonusCtrl::STATE_DONE);
}

TEST_F(LoginBonusTest, NoEntriesEndAtOnceAndOnlyABareLayoutNameThatExistsIsTaken) {
    CsltLoginBonusCtrl* ctrl = start(R"({"base": []})");
    ASSERT_NE(ctrl, nullptr);
    // With an empty list one frame is enough to finish, and no button has to be pressed.
    pump.step(1);
    EXPECT_EQ(ctrl->getState(), CsltLoginBonusCtrl::STATE_DONE);
    // Names that are not taken fall back to dialog_login.ExportJson. The third case points at a
    // layout that is accepted in its bare form, so it is the path in front that rules it out.
    const struct {
        const char* name;
        const char* taken;
    } cases[] = {{"dialog_lack.ExportJson", "dialog_lack.ExportJson"},
                 {"no_such_layout.ExportJson", "dialog_login.ExportJson"},
                 {"../Resources/dialog_lack.ExportJson", "dialog_login.ExportJson"},
                 {"/etc/passwd", "dialog_login.ExportJson"},
                 {"MasterDialog.json", "dialog_login.ExportJson"},
                 {"", "dialog_login.ExportJson"}};
    for (const auto& c : cases) EXPECT_EQ(UILoginBonusDialog::layoutFor(c.name), c.taken) << c.name;
}

}  // namespace

// --- building information

namespace {

class BldgInfoTest : public TownTasksTest {
protected:
    // A failed assertion in the parent's SetUp returns from that function alone, so the lines here
    // still run, though gtest skips the test body afterwards. The two files are read after
    // loadSampleTables, which makes the packaged MasterValue the last one loaded.
    void SetUp() override {
        TownTasksTest::SetUp();
        loadSampleTables();
        ASSERT_TRUE(master->mMasterFoodArray.initWithJsonFile("MasterFood.json"));
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonFile("MasterValue.json"));
    }
    // create puts the dialog on the interface layer itself, so callers must not add it again, and
    // take it off with removeFromParent.
    UIDialogBase* open(const char* key) { return CslTown::CsltUIInfoCtrl::create(key, gui); }
    // The text of the dialog's first number label.
    static std::string firstNumber(UIDialogBase* d) {
        // The string pointer is checked before it is used, since building a std::string from a
        // null pointer is undefined.
        auto* f = dynamic_cast<GUIFont*>(d->getNumberFont(0));
        return f && f->getStringValue() ? f->getStringValue() : "<none>";
    }
};

}  // namespace

TEST_F(BldgInfoTest, SevenKeysHaveADialogAndAnyOtherNone) {
    const struct {
        const char* key;
        const char* section;
    } cases[] = {{"DLT_INF_hq_info", "hq"},     {"DLT_INF_bar_info", "bar"},   {"DLT_INF_strg_info", "strg"},
                 {"DLT_INF_farm_info", "farm"}, {"DLT_INF_labo_info", "labo"}, {"DLT_INF_trn_info", "trn"},
                 {"DLT_INF_vault_info", "vault"}};
    for (const auto& c : cases) {
        UIDialogBase* d = open(c.key);
        ASSERT_NE(d, nullptr) << c.key;
        EXPECT_EQ(d->getDialogID(), c.key);
        // The seven buildings share one layout that holds a section for each, so the test checks
        // that the right one is visible and also that the other six are hidden. The names are C
        // strings, hence strcmp; == would compare addresses.
        for (const auto& other : cases) {
            engine::ui::Widget* s = GUIBase::getChildByNameRec(d->getRootWidget(), other.section);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->isVisible(), std::strcmp(other.section, c.section) == 0) << c.key << " " << other.section;
        }
        EXPECT_EQ(d->btnNameToType("dialog_info.dialog_ok"), UIDialogBase::DLG_BTN_OK);
        EXPECT_EQ(d->btnNameToType("dialog_info.dialog_close"), UIDialogBase::DLG_BTN_CLOSE);
        // Taken off before the next key, so the dialogs don't pile up on the layer.
        d->removeFromParent();
    }
    EXPECT_EQ(open("DLT_INF_sign_info"), nullptr);
    EXPECT_EQ(open("DLT_INF_hq_info_x"), nullptr) << "exact keys only";
    // A known key without a parent to hang the dialog on gives nullptr as well.
    EXPECT_EQ(CslTown::CsltUIInfoCtrl::create("DLT_INF_hq_info", nullptr), nullptr);
}

TEST_F(BldgInfoTest, TheBarCountsOnlyFriendsOfStatus3AndTheVaultShowsItsHourlyKeen) {
    // Three friends, two of them with status 3, so the label must read 2 before the slash and the
    // player's maximum after it.
    player->mFriends.initArray(parse(R"({"list": [{"userID": 1, "status": 3}, {"userID": 2, "status": 3},
                                                  {"userID": 3, "status": 1}]})"),
                               "list", "userID");
    UIDialogBase* bar = open("DLT_INF_bar_info");
    ASSERT_NE(bar, nullptr);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%d / %d", 2, player->getFriendMax());
    EXPECT_EQ(firstNumber(bar), expected);
    UIDialogBase* vault = open("DLT_INF_vault_info");
    ASSERT_NE(vault, nullptr);
    // The record for the vault's level holds the income per minute, and the dialog shows it times
    // 60.
    EXPECT_EQ(firstNumber(vault), std::to_string(master->mMasterVaultArray.getRecord(player->mVault.mLv, true)->addMoney * 60))
        << "per hour";
}
