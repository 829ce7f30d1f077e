// The buildings' level-ups on the sample tables and a test clock: the start
// road's refusals and steps, the timing and the collection by tap, the end
// road's player-state merge and requests, the level-up confirmation's steps
// and the buildings' level-up dialogs.
#include <string>

#include "TownMenuKit.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UILvUpConfirmDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "support/LocalNotificationLog.h"

namespace apitest {
namespace {

using namespace CslTown;

// Shared fixture for the level-up tests. Each test starts at noon with one building of a kind, and
// the rows and texts loaded here are what the expected costs, lengths and warnings below come
// from.
class BldgLvUpTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        InputManager::getInstance();
        loadSampleTables();
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        // Two sample prices, one row for each resource kind: type 1 gives 10 for a ruby and type 2
        // gives 5. The kinds match what getResourceKind() answers below, 1 for the laboratory and
        // 2 for the vault.
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonText(std::string(
            R"({"ParamArray":[{"id":1,"type":1,"resourceValue":10,"rubyValue":1},
                              {"id":2,"type":2,"resourceValue":5,"rubyValue":1}]})")));
        // Short stand-alone texts, so that a warning or message can be compared word for word. The
        // ids ending in 1 are the level suffixes that the dialogs join to their message; their
        // leading space shows in the joined text.
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(R"({"ParamArray": [
            {"tid": "WARN_LESS_KEEN_FMT", "txtString": "keen short %d"},
            {"tid": "WARN_LESS_FOOD_FMT", "txtString": "food short %d"},
            {"tid": "WARN_LESS_KEEN_MAX", "txtString": "keen max"},
            {"tid": "WARN_MAKE_NOT_END", "txtString": "not yet"},
            {"tid": "WARN_GROWCTRL_UNKNOWN", "txtString": "unknown"},
            {"tid": "DLT_MSG_confirm_labLvUp", "txtString": "Raise the lab?"},
            {"tid": "DLT_TITLE_confirm_labLvUp", "txtString": "Lab"},
            {"tid": "DLT_MSG_confirm_strgLvUp", "txtString": "Raise the storage?"},
            {"tid": "DLT_MSG_confirm_vaultLvUp", "txtString": "Raise the vault?"},
            {"tid": "DLT_MSG_confirm_labLvUp1", "txtString": " lv"},
            {"tid": "DLT_MSG_confirm_strgLvUp1", "txtString": " lv"},
            {"tid": "DLT_MSG_confirm_vaultLvUp1", "txtString": " lv"}]})"));
        // Sets the keen maximum to 100000, the figure the dialog's getResourceMax() reports and
        // the limit that a cost of 200000 breaks.
        setCastles(100000);
        // Food and rubies start at nothing, so a test that pays with either must grant it first.
        // The storage alone begins at level 2, which is why its dialog speaks of level 3.
        setPlayer(R"({"keenCount": 5000, "foodCount": 0, "rubyCount": 0,
                      "lab": [{"labID": 1, "lv": 1}], "vault": [{"vaultID": 1, "lv": 1}],
                      "storage": [{"storageID": 1, "lv": 2}], "farm": [{"farmID": 1, "lv": 1}],
                      "training": [{"position": 1, "lv": 1}], "castleInfo": {"castleLv": 1}})");
        serverTimeAt(kNow);
    }
    static constexpr int64_t kNow = 1798372800000LL;  // 2026-12-27 12:00:00 UTC
    // Collects the text of the visible labels only, since a hidden label may still hold an old
    // warning.
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (int i = 0; i < MainController::kWarningLabelCount; ++i)
            if (auto* label = controller->getWarningLabel(i); label && label->isVisible()) out.push_back(label->getString());
        return out;
    }
    // Compares the whole text, so the number in a warning such as "keen short 880" is checked too.
    bool warned(const std::string& text) const {
        for (const std::string& shown : warnings())
            if (shown == text) return true;
        return false;
    }
    // The actions of the batch that the level-up itself forced out.
    Json::Value sentActions(size_t before) {
        // Take the envelope count before the action under test, otherwise its own send is missed.
        // The wait also needs the connection idle. On a timeout the null value has size 0, so the
        // caller's size check fails. Only the last envelope is read.
        if (!waitFor([&] { return server.envelopeCount() > before && idle(); })) return Json::Value();
        return server.envelopes().back().actions();
    }
    LabInfo* lab() const { return player->mLabs.findByID(1); }
};

// Ten minutes from 12:00:00.750 would be 12:10:00.750, but the farm drops the milliseconds and
// ends at 12:10:00. That leaves 600000 - 750 = 599250 ms to run, while the full cycle stays
// 600000. The start also takes 500 of the 5000 keen.
TEST_F(BldgLvUpTest, TenMinutesFromHalfASecondPastNoonEndOnTheWholeSecondAndTheBarStartsShortOfIt) {
    serverTimeAt(kNow + 750);  // 12:00:00.750
    FarmLvUpCtrl* farm = put(FarmLvUpCtrl::create(&player->mFarm, *controller));
    ASSERT_EQ(farm->getEndTimeMinute(), 10);
    const size_t before = server.envelopeCount();
    ASSERT_EQ(farm->tryStartLvUp(false), 0);
    EXPECT_EQ(player->mFarm.mLvUpEndTime.toString(0), "2026-12-27 12:10:00");
    EXPECT_EQ(farm->getDurationMsec(), 599250);
    EXPECT_EQ(farm->getCycleMsec(), 600000);
    EXPECT_EQ(player->getKeenCount(), 4500);
    const Json::Value actions = sentActions(before);
    ASSERT_EQ(actions.size(), 1u) << "sent at once";
    EXPECT_EQ(actions[0]["act"], "farm/construction");
    EXPECT_EQ(actions[0]["farmID"], 1);
}

// The end is set 40 minutes ahead of a 30 minute cycle, so more than a whole cycle remains and the
// progress must hold at 0 instead of going negative. At 41 minutes the end has passed.
TEST_F(BldgLvUpTest, ProgressIsNoneBeyondOneCycleWholeOnceOverAndATapCollectsOnlyAfterAnUpdateSawIt) {
    lab()->mIsBuild = 1;
    lab()->mLabState = LabInfo::STATE_LV_UP;
    lab()->mLvUpEndTime.setPastMsec(kNow + 40 * 60000);  // the cycle is 30 minutes
    LabLvUpCtrl* lvUp = put(LabLvUpCtrl::create(lab(), *controller));
    pump.step(1);
    EXPECT_FLOAT_EQ(lvUp->getProgress(), 0.f);
    EXPECT_FALSE(lvUp->touched());
    serverTimeAt(kNow + 41 * 60000);
    // Moving the clock is not enough: touched() relies on what the last update found, so the same
    // tap is refused here and accepted after one more step.
    EXPECT_FALSE(lvUp->touched()) << "no update has seen the end yet";
    pump.step(1);
    EXPECT_FLOAT_EQ(lvUp->getProgress(), 1.f);
    const size_t before = server.envelopeCount();
    EXPECT_TRUE(lvUp->touched());
    EXPECT_EQ(lab()->mLv, 2);
    EXPECT_FALSE(lvUp->isBuilding());
    const Json::Value actions = sentActions(before);
    ASSERT_EQ(actions.size(), 1u);
    // A tap after the time has run out sends the ordinary end request, unlike doEndLvUp(true),
    // which sends the finish-now one.
    EXPECT_EQ(actions[0]["act"], "lab/constructionEnd");
    EXPECT_EQ(actions[0]["labID"], 1);
}

// A level of no length is over at once and is collected by a tap.
TEST_F(BldgLvUpTest, ALevelUpOfNoLengthIsCollectable) {
    // Both levels get a length of 0, so the end equals the start and one update is enough to bring
    // the progress to 1 without moving the clock.
    ASSERT_TRUE(master->mMasterLabArray.initWithJsonText(std::string(
        R"({"ParamArray":[{"lv":1,"money":100,"endTime":0},{"lv":2,"money":200,"endTime":0}]})")));
    LabLvUpCtrl* lvUp = put(LabLvUpCtrl::create(lab(), *controller));
    ASSERT_EQ(lvUp->tryStartLvUp(false), 0);
    pump.step(1);
    EXPECT_FLOAT_EQ(lvUp->getProgress(), 1.f);
    EXPECT_TRUE(lvUp->touched());
    EXPECT_EQ(lab()->mLv, 2);
}

// The laboratory's notice is due when its level-up ends and goes when it is
// collected; a level-up of no length schedules none.
TEST_F(BldgLvUpTest, TheNoticeComesWithALengthAndGoesAtTheEnd) {
    LabLvUpCtrl* lvUp = put(LabLvUpCtrl::create(lab(), *controller));
    ASSERT_EQ(lvUp->tryStartLvUp(false), 0);
    // The interval is in seconds: the sample's 30 minutes give 1800, plus the fixed margin.
    EXPECT_EQ(testkit::pendingInterval(10050), 30 * 60 + NotificationCtrl::kIntervalMargin);
    lvUp->doEndLvUp(true);
    EXPECT_FALSE(testkit::isNotificationPending(10050));
    // The laboratory stands at level 2 by now, so the second row is the one the next start reads.
    // The new table reaches the controller that already exists.
    ASSERT_TRUE(master->mMasterLabArray.initWithJsonText(std::string(
        R"({"ParamArray":[{"lv":1,"money":100,"endTime":0},{"lv":2,"money":100,"endTime":0}]})")));
    // The calls are counted around the start because the earlier level-up has already made one; an
    // unchanged count shows that this start scheduled nothing.
    const int shown = testkit::localNotificationCalls(testkit::kShowNotification);
    ASSERT_EQ(lvUp->tryStartLvUp(false), 0);
    EXPECT_EQ(testkit::localNotificationCalls(testkit::kShowNotification), shown);
}

// Each case trips one refusal and checks its code, its warning and that keen and end time are
// untouched. The shortage is 1000 - 120 = 880. A cost of 200000 is also more than the 5000 held,
// yet the answer is 3, so the maximum is judged before the shortage. The impossible length is
// affordable at 100, so it must be refused before anything is paid.
TEST_F(BldgLvUpTest, RefusalsWarnAndChangeNothing) {
    const struct {
        const char* name;
        const char* labTable;  // null: the sample's
        int keen;
        bool building;
        int err;
        const char* warning;
    } cases[] = {
        {"one runs", nullptr, 5000, true, 5, "not yet"},
        {"keen short", nullptr, 120, false, 1, "keen short 880"},
        {"above the keen maximum", R"({"ParamArray":[{"lv":1,"money":200000,"endTime":30}]})", 5000, false, 3,
         "keen max"},
        {"a length no date holds", R"({"ParamArray":[{"lv":1,"money":100,"endTime":2147483647}]})", 5000, false,
         -1, "unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sample table is loaded again when a case brings none, so that no case depends on the
        // table left by the one before it.
        if (c.labTable) ASSERT_TRUE(master->mMasterLabArray.initWithJsonText(std::string(c.labTable)));
        else ASSERT_TRUE(master->mMasterLabArray.initWithJsonFile("MasterLab.json"));
        player->mKeenCount = c.keen;
        lab()->mIsBuild = c.building ? 1 : 0;
        lab()->mLabState = c.building ? LabInfo::STATE_LV_UP : 0;
        // The end time is a known value that must survive the refusal. In the first case it equals
        // the clock, so a level-up that has reached its end but was not collected still blocks a
        // new one.
        lab()->mLvUpEndTime.setPastMsec(kNow);
        LabLvUpCtrl* lvUp = put(LabLvUpCtrl::create(lab(), *controller));
        EXPECT_EQ(lvUp->tryStartLvUp(false), c.err);
        // The four warnings differ from one another, so a label still showing from an earlier case
        // cannot satisfy a later one.
        EXPECT_TRUE(warned(c.warning));
        EXPECT_EQ(player->getKeenCount(), c.keen);
        EXPECT_EQ(lab()->mLvUpEndTime.getPastMsec(), kNow);
        EXPECT_FALSE(controller->isIncludeActCmd(43));
        lvUp->removeFromParent();
    }
}

// Calls displayErr() directly with the code that a keen shortage returns. The amount is worked out
// from the table and the player: 500 - 120 = 380.
TEST_F(BldgLvUpTest, TheMissingKeenOfAWarningIsTheCostLessWhatIsHeld) {
    player->mKeenCount = 120;
    ASSERT_TRUE(master->mMasterLabArray.initWithJsonText(std::string(R"({"ParamArray":[{"lv":1,"money":500,"endTime":30}]})")));
    LabLvUpCtrl* lvUp = put(LabLvUpCtrl::create(lab(), *controller));
    lvUp->displayErr(1);
    EXPECT_TRUE(warned("keen short 380"));
}

// The JSON describes the building as it will be after the end: level 4 is written as 5, with the
// state and the building flag cleared. The laboratory need not be levelling up for this.
TEST_F(BldgLvUpTest, TheLaboratoryOfLevelFourEndsAsLevelFiveIdle) {
    lab()->mLv = 4;
    LabLvUpCtrl* lvUp = put(LabLvUpCtrl::create(lab(), *controller));
    Json::Value json(Json::objectValue);
    lvUp->setupPlayerInfoJson(json);
    EXPECT_EQ(json, parse(R"({"lab": [{"labID": 1, "lv": 5, "labState": 0, "isBuild": 0}]})"));
}

// The true argument lets rubies cover what is missing. The vault needs 300 food and the player has
// none, so 300 is bought and spent again, leaving 0. Both requests share one batch, the purchase
// first, as the start uses up what it brings. The end is 12:15:00.750: unlike the farm, the vault
// does not cut its end to the whole second.
TEST_F(BldgLvUpTest, TheVaultBuysItsMissingFoodAheadOfItsStartInOneSendAndKeepsItsMilliseconds) {
    serverTimeAt(kNow + 750);
    player->mRubyCount = 1000;
    VaultLvUpCtrl* vault = put(VaultLvUpCtrl::create(&player->mVault, *controller));
    ASSERT_EQ(vault->getNeedFood(), 300);
    const size_t before = server.envelopeCount();
    ASSERT_EQ(vault->tryStartLvUp(true), 0);
    EXPECT_EQ(player->mVault.mVaultState, VaultInfo::STATE_LV_UP);
    EXPECT_TRUE(vault->isBuilding());
    EXPECT_EQ(player->mVault.mLvUpEndTime.getPastMsec(), kNow + 750 + 15 * 60000) << "to the millisecond";
    EXPECT_EQ(player->getFoodCount(), 0);
    const Json::Value actions = sentActions(before);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]["act"], "shop/buyShortageFood");
    EXPECT_EQ(actions[0]["count"], 300);
    EXPECT_EQ(actions[1]["act"], "vault/construction");
    EXPECT_EQ(actions[1]["vaultID"], 1);
}

TEST_F(BldgLvUpTest, EachBuildingEndsNowWithItsFinishNowRequestUnderItsIDKey) {
    // The vault is paid in food, 300 of it, and the fixture gives none; without this its start
    // would be refused.
    player->mFoodCount = 1000;
    const struct {
        BldgLvUpCtrl* ctrl;
        const char* act;
        const char* key;
    } cases[] = {
        {put(LabLvUpCtrl::create(lab(), *controller)), "lab/castSavingsForLvUpEndTime", "labID"},
        {put(TrnLvUpCtrl::create(player->mTrainings.findByID(1), *controller)), "training/castSavingsForLvUpEndTime",
         "position"},
        {put(StorageLvUpCtrl::create(&player->mFoodStorage, *controller)), "storage/castSavingsForLvUpEndTime",
         "storageID"},
        {put(VaultLvUpCtrl::create(&player->mVault, *controller)), "vault/castSavingsForLvUpEndTime", "vaultID"},
        {put(FarmLvUpCtrl::create(&player->mFarm, *controller)), "farm/castSavingsForLvUpEndTime", "farmID"},
    };
    // The start's batch is waited out before the end is asked for, so the second batch holds the
    // finish-now request alone. The clock never moves, so the level rises without the time having
    // run out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        const int level = c.ctrl->getLevel();
        const size_t started = server.envelopeCount();
        ASSERT_EQ(c.ctrl->tryStartLvUp(false), 0);
        ASSERT_EQ(sentActions(started).size(), 1u);
        const size_t before = server.envelopeCount();
        c.ctrl->doEndLvUp(true);
        EXPECT_EQ(c.ctrl->getLevel(), level + 1);
        EXPECT_FALSE(c.ctrl->isBuilding());
        const Json::Value actions = sentActions(before);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0]["act"], c.act);
        EXPECT_EQ(actions[0][c.key], 1);
    }
}

// The building flag is shared by the laboratory's jobs, so isBuilding() must look at the state as
// well; with the flag alone, hatching would pass for a level-up.
TEST_F(BldgLvUpTest, ALaboratoryBusyWithAnotherJobIsNotLevellingUp) {
    lab()->mIsBuild = 1;
    lab()->mLabState = LabInfo::STATE_UNIT_HATCH;
    LabLvUpCtrl* lvUp = put(LabLvUpCtrl::create(lab(), *controller));
    EXPECT_FALSE(lvUp->isBuilding());
}

TEST_F(BldgLvUpTest, TheLastLevelIsTheTopAndALevelMissingFromTheTableIsNot) {
    StorageLvUpCtrl* storage = put(StorageLvUpCtrl::create(&player->mFoodStorage, *controller));
    // The record map is ordered by level, so its last key is the highest level.
    const int last = master->mMasterStorageArray.getRecordMap().rbegin()->first;
    player->mFoodStorage.mLv = last;
    EXPECT_TRUE(storage->isLevelMax());
    // Past the end of the table there is no next level either, yet the answer is false: the top is
    // a match with the last level, not the absence of a following row.
    player->mFoodStorage.mLv = last + 5;
    EXPECT_FALSE(storage->isLevelMax());
}

// --- the confirmation ---------------------------------------------------------------------------

class ConfirmLvUpTest : public BldgLvUpTest {
protected:
    // The amounts held and needed are passed in, so a case can state them without touching the
    // player's keen. The confirmation joins the scene before it opens, and the caller takes it out
    // again.
    ConfirmBldgLvUp* openConfirm(int held, int need) {
        ConfirmBldgLvUp* confirm = ConfirmBldgLvUp::create(controller);
        if (!confirm) return nullptr;
        gui->addChild(confirm);
        confirm->open(BUILDING_TYPE_LAB, true, held, need, 30);
        return confirm;
    }
    // The one step after the release lets the confirmation act on the press; a result that takes
    // longer is awaited by the caller.
    void press(const char* button) {
        pump.step(10);  // past the opening
        release(button);
        pump.step(1);
    }
};

// Holding 1000 for a price of 800 gives result 7 at once. Holding 500 is 300 short and within the
// maximum of 2000, so the shortage dialog opens and its ruby button gives 8. A price of 5000 over
// a maximum of 3000 gives 13 without an offer, however many rubies there are.
TEST_F(ConfirmLvUpTest, ThePricePressStartsOffersTheShortageOrWarnsAboveTheMaximum) {
    const struct {
        const char* name;
        int held, need, maximum, rubies;
        int result;
        bool offer;
    } cases[] = {
        {"held", 1000, 800, 100000, 0, 7, false},
        {"short, rubies pay it", 500, 800, 2000, 1000, 8, true},
        {"above the maximum, rubies or not", 500, 5000, 3000, 100000, 13, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The maximum and the rubies must be in place before the confirmation opens and the price
        // is pressed.
        setCastles(c.maximum);
        player->mRubyCount = c.rubies;
        ConfirmBldgLvUp* confirm = openConfirm(c.held, c.need);
        ASSERT_NE(confirm, nullptr);
        ASSERT_NE(confirm->getLvUpDialog(), nullptr);
        EXPECT_EQ(confirm->getResult(), 0);
        press("dialog_lvup.dialog_money");
        ASSERT_TRUE(waitFor([&] { return confirm->getStep() != ConfirmBldgLvUp::STEP_CNFM_RES; }));
        EXPECT_EQ(confirm->getLackDialog() != nullptr, c.offer);
        if (c.offer) {
            EXPECT_EQ(confirm->calcNeedRuby(), calcRubyForKeen(c.need - c.held, true));
            // The offer is only a step on the way: the result stays 0 until the player answers it.
            EXPECT_EQ(confirm->getResult(), 0);
            press("dialog_Lack.dialog_ruby");
            ASSERT_TRUE(waitFor([&] { return confirm->getResult() != 0; }));
        }
        EXPECT_EQ(confirm->getResult(), c.result);
        // 13 is also the result of the close button, so the warning is what tells a price above
        // the maximum from a cancel.
        if (c.result == 13) {
            EXPECT_TRUE(warned("keen max"));
        }
        // Closing releases the dialog, and the confirmation then leaves the scene, so the next
        // case's press by button name finds its own dialog.
        confirm->readyToClose();
        EXPECT_EQ(confirm->getLvUpDialog(), nullptr);
        confirm->removeFromParent();
    }
}

TEST_F(ConfirmLvUpTest, TheCloseButtonCancelsAndNothingIsMissingWhenTheCostIsHeld) {
    ConfirmBldgLvUp* confirm = openConfirm(1000, 800);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->calcNeedRuby(), 0);
    press("dialog_lvup.dialog_close");
    ASSERT_TRUE(waitFor([&] { return confirm->getResult() != 0; }));
    EXPECT_EQ(confirm->getResult(), 13);
    // The name follows from the step and building passed in, so it can be asked for after the
    // confirmation has ended.
    EXPECT_EQ(confirm->getDialogName(ConfirmBldgLvUp::STEP_CNFM_RUBY, BUILDING_TYPE_LAB),
              "DLT_MSG_confirm_shortage_keen");
    EXPECT_EQ(confirm->getDialogName(ConfirmBldgLvUp::STEP_QUIT, BUILDING_TYPE_LAB), "");
}

// --- the dialogs --------------------------------------------------------------------------------

std::string textIn(UIDialogBase* dialog, const char* name) {
    // Joins the text of the labels under the named widget in tree order, because one message may
    // be spread over several labels. A widget that is not found gives an empty text, so a search
    // in it fails.
    engine::ui::Widget* widget = GUIBase::getChildByNameRec(dialog->getRootWidget(), name);
    std::string out;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::ui::Label*>(node)) out += label->getStringValue();
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    if (widget) walk(widget);
    return out;
}

// An unknown building and an id with a trailing space both give null, so callers must check the
// result. The farm's id has no text in the fixture's table and still makes a dialog: the id alone
// decides.
TEST_F(BldgLvUpTest, TheFactoryMakesABuildingsDialogByItsExactIdOnly) {
    EXPECT_EQ(CsltUILvUpConfirmDialogCtrl::create("DLT_MSG_confirm_wallLvUp", gui), nullptr);
    EXPECT_EQ(CsltUILvUpConfirmDialogCtrl::create("DLT_MSG_confirm_labLvUp ", gui), nullptr);
    EXPECT_NE(dynamic_cast<CsltUILvUpConfirmLabo*>(CsltUILvUpConfirmDialogCtrl::create("DLT_MSG_confirm_labLvUp", gui)),
              nullptr);
    EXPECT_NE(dynamic_cast<CsltUILvUpConfirmStrage*>(
                  CsltUILvUpConfirmDialogCtrl::create("DLT_MSG_confirm_strgLvUp", gui)),
              nullptr);
    EXPECT_NE(dynamic_cast<CsltUILvUpConfirmFarm*>(CsltUILvUpConfirmDialogCtrl::create("DLT_MSG_confirm_farmLvUp", gui)),
              nullptr);
}

// The message names the level to be reached. The laboratory goes from 1 to 2 and reads number then
// suffix, "2 lv"; the storage goes from 2 to 3 and reads suffix then number, " lv3". The close
// button is no price button, so it maps to none.
TEST_F(BldgLvUpTest, ThePriceButtonTakesItsKindAndTheMessagePutsTheStoragesSuffixFirst) {
    UILvUpConfirmDialogBase* labDialog = CsltUILvUpConfirmDialogCtrl::create("DLT_MSG_confirm_labLvUp", gui);
    ASSERT_NE(labDialog, nullptr);
    EXPECT_EQ(labDialog->getResourceKind(), 1);
    EXPECT_EQ(labDialog->getResourceMax(), 100000);
    EXPECT_EQ(labDialog->btnNameToType("dialog_lvup.dialog_money"), UIDialogBase::DLG_BTN_MONEY);
    EXPECT_EQ(labDialog->btnNameToType("dialog_lvup.dialog_food"), UIDialogBase::DLG_BTN_FOOD);
    EXPECT_EQ(labDialog->btnNameToType("dialog_lvup.dialog_close"), UIDialogBase::DLG_BTN_NONE);
    EXPECT_NE(textIn(labDialog, "dialog_text").find("Raise the lab?2 lv"), std::string::npos);
    UILvUpConfirmDialogBase* storage = CsltUILvUpConfirmDialogCtrl::create("DLT_MSG_confirm_strgLvUp", gui);
    ASSERT_NE(storage, nullptr);
    EXPECT_NE(textIn(storage, "dialog_text").find("Raise the storage? lv3"), std::string::npos);
    UILvUpConfirmDialogBase* vault = CsltUILvUpConfirmDialogCtrl::create("DLT_MSG_confirm_vaultLvUp", gui);
    ASSERT_NE(vault, nullptr);
    EXPECT_EQ(vault->getResourceKind(), 2);
}

// The button must stay enabled when the price cannot be paid, since pressing it is what leads to
// the shortage offer in the confirmation.
TEST_F(BldgLvUpTest, AShortPriceIsPinkAndStillTakesThePress) {
    player->mKeenCount = 10;  // the laboratory's 1000 is short
    UILvUpConfirmDialogBase* dialog = CsltUILvUpConfirmDialogCtrl::create("DLT_MSG_confirm_labLvUp", gui);
    ASSERT_NE(dialog, nullptr);
    engine::ui::Widget* button = GUIBase::getChildByNameRec(dialog->getRootWidget(), "dialog_lvup.dialog_money");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible() && button->isEnabled());
    bool pink = false;
    // The search starts at the price's own node, so a pink node elsewhere in the dialog does not
    // count, and one pink node under it is enough.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        pink = pink || (node->getColor() == engine::Color3B(255, 115, 163));
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    walk(GUIBase::getChildByNameRec(button, "NC_money"));
    EXPECT_TRUE(pink);
    // Lets the opening finish before the press, as the confirmation tests do.
    pump.step(10);
    release("dialog_lvup.dialog_money");
    EXPECT_TRUE(waitFor([&] { return dialog->getLastButton() == UIDialogBase::DLG_BTN_MONEY; }));
}

}  // namespace
}  // namespace apitest
