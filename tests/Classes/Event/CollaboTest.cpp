// The collaboration with the partner apps: the mission lists' records, the
// collaboration list and the event windows in the town's window frame on the
// packaged layouts and texts, with the fake game server answering
// "mutualEvent/*" and "battle/eventSchedule".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CastleTown/TownMenuKit.h"
#include "BattleEntry/AuiActCmd.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/ActCmdCollabo.h"
#include "CastleTown/CollaboRecords.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/UICollabo.h"
#include "CastleTown/ui/UIUtil.h"
#include "Event/UIBaseCollaboEvent.h"
#include "Event/UINnkEvent.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Util/SaveData.h"
#include "java/DesktopSettings.h"
#include "java/JavaRegistry.h"

namespace apitest {
namespace {

using namespace CslTown::CollaboRecords;
using CslTown::UIAOTEveCollaboEvent;
using CslTown::UIBaseCollaboEvent;
using CslTown::UICollabo;
using CslTown::UINnkEvent;
using CslTown::UIVersatilityCollaboEvent;

// Mission 0 done in both apps, mission 1 in Skarrow only; received mission 1 done.
const char* const kLists = R"({
    "receiveList": [{"id": 1, "missionComplete": true, "itemList": [{"kind": 1, "itemID": 1, "value": 500}]},
                    {"id": 2, "missionComplete": false}],
    "sendList": [[{"sendID": 0, "urlScheme": "skarrow://m/0", "missionComplete": true},
                  {"sendID": 0, "urlScheme": "ostelle://m/0", "missionComplete": true}],
                 [{"sendID": 1, "urlScheme": "skarrow://m/1", "missionComplete": true},
                  {"sendID": 1, "urlScheme": "ostelle://m/1", "missionComplete": false}]]})";

// The promotion window's answer with the partner's mission done or not.
std::string promotion(int done) {
    // The done value is spliced in as a bare number, so missionComplete is an integer here, while
    // the mission lists above use bools. The partner's part sits in an object under the key "2",
    // not in nested arrays. The reward and the login have different store addresses, so a test can
    // tell from the opened address which record a button used.
    return R"({"receiveList": [{"missionComplete": 1}],
        "sendList": {"2": [{"missionComplete": )" +
           std::to_string(done) + R"(, "urlScheme": "ostelle://reward", "packageName": "example.ostelle.game",
                                    "store": "https://store.vornhall.example/ostelle"}]},
        "login": {"urlScheme": "ostelle://login", "packageName": "example.ostelle.game",
                  "store": "https://store.vornhall.example/ostelle-login"}})";
}

// Puts a window frame and scripted answers in place before each test and gathers the shared
// helpers. Windows are created through their own create() and show up as the frame's content.
// Tests press buttons by name with release() and read the effects from the recorded Java calls,
// the server's envelopes and the singletons.
class CollaboTest : public TownMenuTest {
protected:
    void SetUp() override {
        // The base goes first because the lines below work on the master, gui and server members
        // inherited from it.
        TownMenuTest::SetUp();
        loadDialogTexts();
        // A fatal failure here ends SetUp and gtest skips the test body, but TearDown still runs.
        ASSERT_TRUE(master->mMasterCollaboEventArray.initWithJsonFile("MasterCollaboEvent.json"));
        setValues("");
        setServerTime("2026-12-29 08:00:00");
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
        // These are the default answers. One script serves repeated requests, and a test that
        // needs another answer scripts the same act again before it opens its window.
        server.script("mutualEvent/mutualEventInfo", parse(kLists));
        server.script("mutualEvent/setUrlScheme", Json::Value(Json::objectValue));
        server.script("battle/eventSchedule", parse(R"({"eventSchedule": []})"));
        // The registry, the installed apps and the two AuiCtrl flags are global and outlive a
        // test. Without this a recorded address or a flag set by an earlier test could satisfy or
        // spoil a later check.
        java::JavaRegistry::getInstance().reset();
        java::desktopSettings().installedApps.clear();
        CslTown::AuiCtrl::sbCollabo = false;
        CslTown::AuiCtrl::mbSpecialSubdue = false;
    }
    void TearDown() override {
        java::desktopSettings().installedApps.clear();
        java::JavaRegistry::getInstance().reset();
        TownMenuTest::TearDown();
    }
    // With no waiting mark created yet the answer is not busy, so the pointer is tested before the
    // state is read.
    static bool busy() { return WaitingMark::mpInstance && WaitingMark::mpInstance->getState() == WaitingMark::STATE_ON; }
    // Needs both the idle state and the waiting mark gone. It returns false when the wait gives
    // up, so callers assert on it. Tests expecting an error wait for the dialog instead.
    bool answered() { return waitFor([&] { return idle() && !busy(); }); }
    // Finds a widget by its bare name at whatever depth. Names such as frame_list_01 occur under
    // both title_mission_01 and title_mission_02, so for those a test searches below one parent or
    // uses at().
    engine::ui::Widget* widget(GUIBase* screen, const char* name) {
        return GUIBase::getChildByNameRec(screen->getRootWidget(), name);
    }
    // Here the dots separate the levels from the root down. Button names such as
    // "Collabo.button_Skarrow.Login" have dots of their own, so they are looked up by name and not
    // by path.
    engine::ui::Widget* at(GUIBase* screen, const char* path) {
        return GUIBase::getChildByNameHierarchy(screen->getRootWidget(), path);
    }
    // The addresses the device was asked to open, in order.
    std::vector<std::string> opened() {
        std::vector<std::string> urls;
        // The registry records other Java calls too, so only openUrlC2J calls with an argument are
        // kept. An empty result therefore means that no address was passed on.
        for (const auto& c : java::JavaRegistry::getInstance().calls())
            if (c.methodName == "openUrlC2J" && !c.args.empty()) urls.push_back(c.args[0].asString());
        return urls;
    }
    // Gives nullptr both when the window isn't created and when the answer doesn't arrive in time,
    // so one ASSERT_NE in the test covers the two cases.
    UICollabo* openList() {
        UICollabo* window = UICollabo::create();
        if (!window || !answered()) return nullptr;
        return window;
    }
    void saveSchemes(std::initializer_list<const char*> schemes) {
        for (const char* s : schemes) player->mCollaboEventInfo.saveScheme(s);
    }

    // Set anew by SetUp. The frame is a child of gui, and this pointer only serves the tests to
    // look at its content, title and open state.
    CslTownBasisWindow* frame = nullptr;
};

// --- records --------------------------------------------------------------------------------------

TEST_F(CollaboTest, EachSendEntryIsReadIntoAFreshRecordAndANonArrayGroupEndsTheReading) {
    // The second group stands at position 1 but carries sendID 2 and is found under key 2, so the
    // map goes by sendID and not by position. The third element is an object, which stops the
    // reading: the group with sendID 6 behind it is not reached and two groups remain.
    const SendMap map = readSendMap(parse(R"([
        [{"sendID": 0, "urlScheme": "skarrow://a", "missionComplete": true}, {"sendID": 0}],
        [{"sendID": 2, "urlScheme": 7, "missionComplete": 1}],
        {"sendID": 5}, [{"sendID": 6}]])"));
    ASSERT_EQ(map.size(), 2u) << "the object ends the reading before group 6";
    ASSERT_EQ(map.at(0).size(), 2u);
    EXPECT_EQ(map.at(0)[0].urlScheme, "skarrow://a");
    EXPECT_TRUE(map.at(0)[0].missionComplete);
    EXPECT_EQ(map.at(0)[1].urlScheme, "") << "not the entry before's";
    EXPECT_FALSE(map.at(0)[1].missionComplete);
    ASSERT_EQ(map.at(2).size(), 1u);
    EXPECT_EQ(map.at(2)[0].urlScheme, "") << "a number is no scheme";
    EXPECT_FALSE(map.at(2)[0].missionComplete) << "only a bool completes";
    // The outer value has to be an array as well. An object gives an empty map even when its
    // member is an array.
    EXPECT_TRUE(readSendMap(parse(R"({"0": []})")).empty());
}

TEST_F(CollaboTest, TheEventWindowsTakeTheLastSendElementAndKeepWhatAMissingPartLeaves) {
    EventAnswer answer;
    // Fields are taken over one at a time. The second object replaces missionComplete (1 to 0) and
    // urlScheme (a to b), but has no store, so the first one's stays. The string "x" is last in
    // the array yet changes nothing, so the last usable element is the one that counts.
    readEventAnswer(parse(R"({"sendList": {"2": [
            {"missionComplete": 1, "urlScheme": "ostelle://a", "store": "https://s/a"},
            {"missionComplete": 0, "urlScheme": "ostelle://b"}, "x"]},
        "receiveList": [{"missionComplete": 1, "itemList": [{"itemID": 3, "value": 2, "kind": 4}]}, {"itemList": []}],
        "login": {"urlScheme": "ostelle://login", "store": 5}})"),
                    answer);
    EXPECT_EQ(answer.send.missionComplete, 0);
    EXPECT_EQ(answer.send.urlScheme, "ostelle://b");
    EXPECT_EQ(answer.send.store, "https://s/a") << "the last element had none";
    EXPECT_EQ(answer.receiveFlag, 1) << "the last element that has it";
    // The second receive entry has an empty itemList and no missionComplete. It neither removes
    // the first entry's item nor resets the flag.
    ASSERT_EQ(answer.receiveItems.size(), 1u);
    EXPECT_EQ(answer.receiveItems[0].itemID, 3);
    EXPECT_EQ(answer.receiveItems[0].kind, 4);
    EXPECT_EQ(answer.login.urlScheme, "ostelle://login");
    // The store was the number 5. A value of the wrong type is passed over and leaves the field as
    // it was, here empty.
    EXPECT_EQ(answer.login.store, "");
    // Reading into the same record again merges instead of starting over: an answer with neither
    // list leaves the earlier send and items in place. A caller that wants no leftovers must pass
    // a fresh EventAnswer.
    readEventAnswer(parse(R"({"other": 1})"), answer);
    EXPECT_EQ(answer.send.urlScheme, "ostelle://b");
    EXPECT_EQ(answer.receiveItems.size(), 1u);
}

TEST_F(CollaboTest, ButtonNamesSayLoginInstallOrTheMission) {
    // Only 0 and -1 are special. Other numbers go into the name as they are, so -2 gives
    // "Mission_-2" and is not taken for the install button.
    const struct {
        int n;
        const char* name;
    } cases[] = {{0, "b.Login"}, {-1, "b.Inst"}, {1, "b.Mission_1"}, {12, "b.Mission_12"}, {-2, "b.Mission_-2"}};
    for (const auto& c : cases) EXPECT_EQ(UICollabo::getButtonName("b", c.n), c.name);
}

TEST_F(CollaboTest, SavedSchemesAreBoundedInLengthAndCount) {
    saveSchemes({"vornhall://a"});
    // One character over the limit is refused whole, as is the empty string on the next line, so
    // just the first scheme is counted.
    player->mCollaboEventInfo.saveScheme(std::string(CslTown::CollaboEventInfo::kMaxSchemeLength + 1, 'v').c_str());
    player->mCollaboEventInfo.saveScheme("");
    const Json::Value* saved = player->mCollaboEventInfo.loadScheme();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->size(), 1u);
    // The 20 schemes all differ, so the size staying at kMaxSchemes comes from the bound and not
    // from duplicates being merged.
    for (int i = 0; i < 20; ++i) player->mCollaboEventInfo.saveScheme(("vornhall://" + std::to_string(i)).c_str());
    EXPECT_EQ(player->mCollaboEventInfo.loadScheme()->size(), CslTown::CollaboEventInfo::kMaxSchemes);
}

// --- the collaboration list -------------------------------------------------------------------------

TEST_F(CollaboTest, TwoSavedSchemesGoBeforeTheInfoInOneBatchAndAreGoneAfterTheAnswer) {
    saveSchemes({"vornhall://from/skarrow", "vornhall://from/ostelle"});
    UICollabo* window = openList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(frame->getContent(), window);
    EXPECT_EQ(frame->getTitleText(), CslTown::UIUtil::textOf("COLLABO_RIBBON_TITLE"));
    // The town's own requests may follow in the same batch.
    const Json::Value acts = server.envelopes().back().actions();
    // At least three and not exactly three, as further requests may stand behind the ones checked.
    // The order of the first three is fixed: the saved schemes in the order of saving, then the
    // info request.
    ASSERT_GE(acts.size(), 3u) << acts.toStyledString();
    EXPECT_EQ(acts[0]["act"].asString(), "mutualEvent/setUrlScheme");
    EXPECT_EQ(acts[0]["urlScheme"].asString(), "vornhall://from/skarrow");
    EXPECT_EQ(acts[1]["urlScheme"].asString(), "vornhall://from/ostelle");
    EXPECT_EQ(acts[2]["act"].asString(), "mutualEvent/mutualEventInfo");
    // loadScheme gives a null pointer, not an empty array, when nothing is saved. The schemes are
    // dropped after a good answer; an error keeps them, as the error test below checks.
    EXPECT_EQ(player->mCollaboEventInfo.loadScheme(), nullptr);
    EXPECT_EQ(window->getReceiveList().size(), 2u);
    EXPECT_EQ(window->getSendMap().size(), 2u);
}

TEST_F(CollaboTest, OneAppInstalledShowsItsPlayButtonsAndTheOtherItsStoreButtons) {
    java::desktopSettings().installedApps = {"skarrow"};
    UICollabo* window = openList();
    ASSERT_NE(window, nullptr);
    // App 0 is Skarrow and app 1 Ostelle, the same order as the two entries in each group of
    // kLists.
    EXPECT_TRUE(window->isInstalled(0));
    EXPECT_FALSE(window->isInstalled(1));
    engine::ui::Widget* panel = widget(window, "frame_panel");
    ASSERT_NE(panel, nullptr);
    // Searched below frame_panel because the mission frames contain buttons with the same names,
    // such as the Login one in frame_list_01.
    engine::ui::Widget* skarrow = GUIBase::getChildByNameRec(panel, "Collabo.button_Skarrow.Login");
    engine::ui::Widget* ostelle = GUIBase::getChildByNameRec(panel, "Collabo.button_Ostelle_a.Inst");
    ASSERT_NE(skarrow, nullptr);
    ASSERT_NE(ostelle, nullptr);
    EXPECT_TRUE(skarrow->isVisible() && skarrow->isEnabled());
    EXPECT_TRUE(GUIBase::getChildByNameRec(skarrow, "typo_play")->isVisible());
    EXPECT_TRUE(GUIBase::getChildByNameRec(ostelle, "typo_installation")->isVisible());
    // This variant is still found under its plain name, without a Login, Inst or Mission ending,
    // and is hidden.
    EXPECT_FALSE(widget(window, "Collabo.button_Ostelle_x")->isVisible());
    // Mission 1's buttons: Skarrow's by its number, Ostelle's to the store; mission 0's says log-in.
    engine::ui::Widget* second = at(window, "ScrollView.null_page.title_mission_02.frame_list_02");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(GUIBase::getChildByNameRec(second, "Collabo.button_Skarrow.Mission_1"), nullptr);
    EXPECT_NE(GUIBase::getChildByNameRec(second, "Collabo.button_Ostelle_a.Inst"), nullptr);
    engine::ui::Widget* first = at(window, "ScrollView.null_page.title_mission_02.frame_list_01");
    EXPECT_NE(GUIBase::getChildByNameRec(first, "Collabo.button_Skarrow.Login"), nullptr);

    release("Collabo.button_Ostelle_a.Inst");
    release("Collabo.button_Skarrow.Login");
    release("Collabo.button_Ostelle_a.Login");
    release("Collabo.button_Skarrow.Mission_1");
    release("Collabo.button_Ostelle_a.Mission_1");  // not done in Ostelle
    release("Collabo.button_Skarrow.Mission_7");     // no such mission
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://store.vornhall.example/ostelle", "skarrow://m/0",
                                                  "ostelle://m/0", "skarrow://m/1"}));
}

TEST_F(CollaboTest, AGroupShowsItsAchievementOnlyWhenEveryAppCompletedIt) {
    UICollabo* window = openList();
    ASSERT_NE(window, nullptr);
    const struct {
        const char* frame;
        bool achieved;
    } cases[] = {{"frame_list_01", true}, {"frame_list_02", false}};
    // Mission 0 is complete in both apps and mission 1 lacks Ostelle, so one unfinished app is
    // enough to withhold the mark. Both images are checked, since exactly one of them should show.
    for (const auto& c : cases) {
        engine::ui::Widget* f = GUIBase::getChildByNameRec(widget(window, "title_mission_02"), c.frame);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(GUIBase::getChildByNameRec(f, "image_achieve")->isVisible(), c.achieved) << c.frame;
        EXPECT_EQ(GUIBase::getChildByNameRec(f, "image_not_achieve")->isVisible(), !c.achieved) << c.frame;
    }
    // Received missions have a single missionComplete each: entry 1 is done and entry 2 is not.
    // The one reward in entry 1's itemList becomes one item icon.
    engine::ui::Widget* received = widget(window, "title_mission_01");
    EXPECT_TRUE(GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(received, "frame_list_01"), "image_achieve")
                    ->isVisible());
    EXPECT_FALSE(GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(received, "frame_list_02"), "image_achieve")
                     ->isVisible());
    EXPECT_EQ(GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(received, "frame_list_01"), "null_item")
                  ->getChildrenOfType<GUIItemIcon>()
                  .size(),
              1u);
}

TEST_F(CollaboTest, AnAppInstalledWhileOpenKeepsItsStoreButtonsAndANewSchemeAsksAgain) {
    UICollabo* window = openList();
    ASSERT_NE(window, nullptr);
    // Counted after the first answer, so that the wait below can ask for exactly one more request.
    const int asked = count("mutualEvent/mutualEventInfo");
    java::desktopSettings().installedApps = {"skarrow", "ostelle"};
    // This answer completes both missions and has no receiveList, so it shows which parts of the
    // window a second answer changes.
    server.script("mutualEvent/mutualEventInfo", parse(R"({"sendList": [[{"sendID": 0, "missionComplete": true},
        {"sendID": 0, "missionComplete": true}], [{"sendID": 1, "missionComplete": true},
        {"sendID": 1, "missionComplete": true}]]})"));
    player->mCollaboEventInfo.saveScheme("vornhall://again");
    pump.step(1);
    // The count belongs in the condition: just after the save no request may be under way yet, and
    // idle with no waiting mark could already hold before the window has asked again.
    ASSERT_TRUE(waitFor([&] { return count("mutualEvent/mutualEventInfo") == asked + 1 && idle() && !busy(); }));
    EXPECT_EQ(count("mutualEvent/setUrlScheme"), 1);
    // Installation is looked up at the time of the call and sees the new app, while the button
    // names keep what held at the first answer. The two can disagree as long as the window is
    // open.
    EXPECT_TRUE(window->isInstalled(1));
    EXPECT_NE(widget(window, "Collabo.button_Ostelle_a.Inst"), nullptr) << "named at the first answer";
    EXPECT_EQ(widget(window, "Collabo.button_Ostelle_a.Login"), nullptr);
    engine::ui::Widget* second = at(window, "ScrollView.null_page.title_mission_02.frame_list_02");
    EXPECT_TRUE(GUIBase::getChildByNameRec(second, "image_achieve")->isVisible()) << "the marks follow the answer";
    engine::ui::Widget* store = GUIBase::getChildByNameRec(second, "Collabo.button_Skarrow.Inst");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(GUIBase::getChildByNameRec(second, "Collabo.button_Skarrow.Mission_1"), nullptr);
    engine::ui::Widget* received = GUIBase::getChildByNameRec(widget(window, "title_mission_01"), "frame_list_01");
    EXPECT_EQ(GUIBase::getChildByNameRec(received, "null_item")->getChildrenOfType<GUIItemIcon>().size(), 1u)
        << "rewards shown once";
}

TEST_F(CollaboTest, AServersSchemeOrStoreIsOpenedOnlyThroughTheCheck) {
    java::desktopSettings().installedApps = {"skarrow"};
    server.script("mutualEvent/mutualEventInfo",
                  parse(R"({"sendList": [[{"sendID": 0, "urlScheme": "intent://settings", "missionComplete": true}]]})"));
    ASSERT_NE(openList(), nullptr);
    release("Collabo.button_Skarrow.Login");
    EXPECT_TRUE(opened().empty());
}

TEST_F(CollaboTest, TheCollaborationErrorsOpenTheirDialogAndKeepTheSavedSchemes) {
    // Each of the two requests in the batch fails once, with the other one answering normally.
    // Either failure has to lead to the same dialog.
    const struct {
        const char* act;
        int err;
    } cases[] = {{"mutualEvent/mutualEventInfo", 13000}, {"mutualEvent/setUrlScheme", 13002}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        saveSchemes({"vornhall://kept"});
        server.script(c.act, Json::Value(Json::objectValue), c.err);
        UICollabo* window = UICollabo::create();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(waitFor([&] { return testkit::lastDialogID() == "DLT_MSG_collabo_error" && idle(); }));
        EXPECT_FALSE(busy());
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        // The schemes stay saved after a failure, so they are still there to be sent with a later
        // request.
        EXPECT_NE(player->mCollaboEventInfo.loadScheme(), nullptr);
        window->remove();
        pump.step(2);
        // A scripted error stays in force until it is replaced, so the good answer is put back
        // before the next case. The info request needs its lists again, the scheme request just an
        // empty object.
        server.script(c.act, c.err == 13000 ? parse(kLists) : Json::Value(Json::objectValue));
        // The failure kept this round's scheme, so it is cleared by hand; otherwise the second
        // case would start with two.
        player->mCollaboEventInfo.removeScheme();
    }
    EXPECT_TRUE(hud->isOpen());
}

TEST_F(CollaboTest, TheFramesBackButtonGivesTheTownBack) {
    UICollabo* window = openList();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(hud->isOpen());
    // Opening the list marks the current event as seen.
    EXPECT_EQ(player->mCollaboEventInfo.mSeenID, player->mCollaboEventInfo.mID);
    frame->pushBack();
    // The closing takes effect over the following frames, so the checks come after two steps.
    pump.step(2);
    EXPECT_EQ(UICollabo::mpInstance, nullptr);
    EXPECT_FALSE(frame->isOpen());
    EXPECT_TRUE(hud->isOpen());
    EXPECT_TRUE(hud->isGaugesOpen());
}

// --- the event windows ------------------------------------------------------------------------------

TEST_F(CollaboTest, EventWindowsAskForTheScheduleThenTheMissionsAndChooseTheirKindByID) {
    // ID 9 gets the AOT window and ID 1 the general one. ID 0 gives none, and neither does 12 with
    // the packaged table; the next test loads a row 12 and does get a window for it.
    const struct {
        int id;
        bool made, aot;
    } cases[] = {{0, false, false}, {9, true, true}, {1, true, false}, {12, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const size_t before = server.envelopeCount();
        UIBaseCollaboEvent* window = UIBaseCollaboEvent::create(c.id);
        EXPECT_EQ(window != nullptr, c.made);
        if (!window) continue;
        EXPECT_EQ(dynamic_cast<UIAOTEveCollaboEvent*>(window) != nullptr, c.aot);
        EXPECT_EQ(frame->getContent(), window);
        ASSERT_TRUE(answered());
        // One batch, the schedule first; the town's own requests may share it.
        std::vector<std::string> acts;
        const auto envelopes = server.envelopes();
        for (size_t i = before; i < envelopes.size(); ++i) {
            std::vector<std::string> mine;
            for (const std::string& act : envelopes[i].acts())
                if (act == "battle/eventSchedule" || act == "mutualEvent/mutualEventInfo") mine.push_back(act);
            // Each envelope with one of the two acts overwrites the list. Had the requests gone
            // out in separate envelopes, only the last one's act would remain and the comparison
            // would fail, so this proves the shared batch as well as the order.
            if (!mine.empty()) acts = mine;
        }
        EXPECT_EQ(acts, (std::vector<std::string>{"battle/eventSchedule", "mutualEvent/mutualEventInfo"}));
        // The battle entry's schedule request, the same one both ask with.
        Json::Value entrys;
        CslTown::ActCmdBattleEvent().toJson(entrys);
        const Json::Value sent = lastAction("battle/eventSchedule");
        // Compares only the members the battle entry's command writes; the sent action may have
        // more. A member missing from it reads as null and fails the comparison.
        for (const std::string& member : entrys.getMemberNames()) EXPECT_EQ(sent[member], entrys[member]) << member;
        EXPECT_EQ(window->getState(), UIBaseCollaboEvent::STATE_OPEN);
        window->remove();
        pump.step(2);
        EXPECT_FALSE(frame->isOpen());
    }
}

TEST_F(CollaboTest, AGeneralEventsButtonsComeFromItsRecordAndAnEmptyOneIsNone) {
    ASSERT_TRUE(master->mMasterCollaboEventArray.initWithJsonText(R"({"ParamArray": [{"id": 12,
        "collaboTitle": "COLLABO_TITLE_1", "exportJson": "CollaboMain_1.json", "shopButton": "",
        "subdueButton": "btn_collabo_subdue_1", "spSubdueButton": "btn_collabo_spsubdue_1",
        "termTID": "COLLABO_TERM_1"}]})"));
    auto* window = dynamic_cast<UIVersatilityCollaboEvent*>(UIBaseCollaboEvent::create(12));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(answered());
    // An empty name stays empty and gets no "versatility_event." prefix, unlike the subdue button
    // on the next line.
    EXPECT_EQ(window->getShopButton(), "");
    EXPECT_EQ(window->getSubdueButton(), "versatility_event.btn_collabo_subdue_1");
    EXPECT_EQ(frame->getTitleText(), CslTown::UIUtil::textOf("COLLABO_TITLE_1"));
    EXPECT_EQ(testkit::labelText(window, "text_schedule"), CslTown::UIUtil::textOf("COLLABO_TERM_1"));
    // Neither press may lead anywhere: the first is the bare prefix an empty shop button could be
    // confused with, the second a shop button the record doesn't name. The window must still be
    // open and no shop created.
    release("versatility_event.");
    release("versatility_event.btn_collabo_shop_1");
    EXPECT_EQ(UIBaseCollaboEvent::mpInstance, window);
    EXPECT_EQ(CslTown::ShopCtrl::mpInstance, nullptr);
    release("versatility_event.btn_collabo_spsubdue_1");
    EXPECT_EQ(UIBaseCollaboEvent::mpInstance, nullptr);
    ASSERT_NE(CslTown::AuiCtrl::getInstance(), nullptr);
    EXPECT_TRUE(CslTown::AuiCtrl::sbCollabo);
    EXPECT_TRUE(CslTown::AuiCtrl::mbSpecialSubdue);
    EXPECT_TRUE(frame->isOpen()) << "the stage selection holds the frame";
    EXPECT_TRUE(hud->isGaugesOpen());
}

TEST_F(CollaboTest, TheAOTWindowsButtonsLeadToTheShopAndToTheSpecialSubdue) {
    UIBaseCollaboEvent* window = UIBaseCollaboEvent::create(9);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(answered());
    // The button names don't tell where they lead: on this window button_subdue opens the shop at
    // category 2, and button_reward goes to the special subdue.
    release("aot_event.button_subdue");
    EXPECT_EQ(UIBaseCollaboEvent::mpInstance, nullptr);
    ASSERT_NE(CslTown::ShopCtrl::mpInstance, nullptr);
    EXPECT_EQ(CslTown::ShopCtrl::mpInstance->getOpenCategory(), 2);
    // The shop is closed and the frames are run before the second window is made, since the first
    // press already removed the earlier one.
    CslTown::ShopCtrl::mpInstance->externalClose();
    pump.step(2);
    window = UIBaseCollaboEvent::create(9);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(answered());
    release("aot_event.button_reward");
    ASSERT_NE(CslTown::AuiCtrl::getInstance(), nullptr);
    EXPECT_TRUE(CslTown::AuiCtrl::sbCollabo);
    EXPECT_TRUE(CslTown::AuiCtrl::mbSpecialSubdue);
}

TEST_F(CollaboTest, ThePromotionRewardIsGreyAndClosedUntilTheMissionIsDone) {
    // The server names the partner by its package: the scheme alone is not it.
    const struct {
        // With done at 0 nothing opens even though the app is there. With done at 1 the installed
        // package decides: "example.ostelle.game" opens the scheme, while an empty name or the
        // plain "ostelle" matches no package and opens the store.
        int done;
        const char* installed;
        std::vector<std::string> opens;
    } cases[] = {
        {0, "example.ostelle.game", {}},
        {1, "example.ostelle.game", {"ostelle://reward"}},
        {1, "", {"https://store.vornhall.example/ostelle"}},
        {1, "ostelle", {"https://store.vornhall.example/ostelle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " installed: " + c.installed);
        // Clears the calls of the round before, as opened() is compared with this case's addresses
        // alone.
        java::JavaRegistry::getInstance().reset();
        java::desktopSettings().installedApps = {c.installed};
        server.script("mutualEvent/mutualEventInfo", parse(promotion(c.done)));
        UINnkEvent* window = UINnkEvent::create();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(answered());
        EXPECT_EQ(window->getState(), UINnkEvent::STATE_SET_UP);
        engine::ui::Widget* reward = widget(window, "nnk_event.button_reward");
        ASSERT_NE(reward, nullptr);
        // The grey is a tint of 128 instead of the full 255, and the button stays in place. That
        // it opens nothing is checked separately through opened().
        EXPECT_EQ(reward->getColor().r, c.done ? 255 : 128);
        EXPECT_EQ(GUIBase::getChildByNameRec(reward, "typo_reward")->isVisible(), c.done == 1);
        EXPECT_EQ(GUIBase::getChildByNameRec(reward, "typo_not")->isVisible(), c.done == 0);
        // This mark follows receiveList, which is complete in each of the answers, so it shows
        // even while the partner's mission is open.
        EXPECT_TRUE(GUIBase::getChildByNameRec(widget(window, "frame_panel_02"), "image_achieve")->isVisible());
        release("nnk_event.button_reward");
        EXPECT_EQ(opened(), c.opens);
        window->remove();
        pump.step(2);
    }
}

TEST_F(CollaboTest, ThePromotionLeavesForTheStageSelectionKeepingOnlyTheGauges) {
    player->mCollaboEventInfo.mMissionCompleteView = 1;
    server.script("mutualEvent/mutualEventInfo", parse(promotion(1)));
    UINnkEvent* window = UINnkEvent::create();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(answered());
    EXPECT_EQ(player->mCollaboEventInfo.mMissionCompleteView, 0) << "the badge is seen";
    release("nnk_event.button_nnk");
    // No app is installed, so the login button falls back to a store. The "-login" ending shows
    // that the address came from the login record and not from the reward's.
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://store.vornhall.example/ostelle-login"}));
    release("nnk_event.button_subdue");
    EXPECT_EQ(UINnkEvent::mpInstance, nullptr);
    ASSERT_NE(CslTown::AuiCtrl::getInstance(), nullptr);
    EXPECT_TRUE(CslTown::AuiCtrl::sbCollabo);
    // This button leads to the ordinary subdue: sbCollabo is set as with the other event windows,
    // but mbSpecialSubdue stays false.
    EXPECT_FALSE(CslTown::AuiCtrl::mbSpecialSubdue);
    EXPECT_TRUE(frame->isOpen());
    EXPECT_FALSE(hud->isOpen());
    EXPECT_TRUE(hud->isGaugesOpen());
}

TEST_F(CollaboTest, APromotionErrorOpensTheCollaborationErrorDialog) {
    server.script("mutualEvent/mutualEventInfo", Json::Value(Json::objectValue), 13000);
    UINnkEvent* window = UINnkEvent::create();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitFor([&] { return testkit::lastDialogID() == "DLT_MSG_collabo_error" && idle(); }));
    EXPECT_FALSE(busy());
    // After the error the window still exists but stays in the waiting state; it reaches
    // STATE_SET_UP only with a good answer.
    EXPECT_EQ(window->getState(), UINnkEvent::STATE_WAITING);
}

}  // namespace
}  // namespace apitest
