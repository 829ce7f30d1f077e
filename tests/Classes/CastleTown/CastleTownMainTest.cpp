// The town's main scene: its set-up and arrival situations, the arrival
// sequence against the test kit's game server, idling on the kit's clock,
// the HUD's buttons and the re-entry overlays of the failure roads.

#include "CastleTown/CastleTownMain.h"

#include <memory>
#include <string>
#include <vector>

#include "ApiFixture.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/ActCmdLoginBonus.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/CsltLoginBonusCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ReentryCtrl.h"
#include "Entry.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "Tutorial/TutorialManager.h"
#include "Util/ScrollController.h"
#include "Util/TextManager.h"
#include "engine/scene/Director.h"
#include "java/JavaRegistry.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

namespace apitest {
namespace {

using testkit::ActionScript;

class CastleTownMainTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        master->mMasterDialogArray.initWithJsonFile("MasterDialog.json");
        setValues(90, 2);
        server.script("castle/getBadgeCount2", Json::Value(Json::objectValue));
        server.script("user/getLoginBonus", parse(R"({"bonusPresent": {"base": [{"eventID": 1, "countDay": 2}]}})"));
        server.script("user/lookedMsgID", Json::Value(Json::objectValue));
        scene = startScene();
    }
    void TearDown() override {
        delete hud;
        ApiTest::TearDown();
    }
    // Master values 90 (idle seconds) and 551 (the log-in bonus: 0 never, 2 always).
    static void setValues(int idleSeconds, int bonusMode) {
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":90,\"key\":\"A\",\"value\":" + std::to_string(idleSeconds) +
            "},{\"id\":551,\"key\":\"B\",\"value\":" + std::to_string(bonusMode) + "}]}"));
    }
    CastleTownMain* open(int situation = 0, uint64_t chatID = 0) {
        CastleTownMain::msEntryUISituation = situation;
        CastleTownMain::msEntryChatID = chatID;
        CastleTownMain* town = CastleTownMain::create();
        if (town) scene->addChild(town);
        return town;
    }
    std::vector<std::string> sentActs() const {
        std::vector<std::string> out;
        for (const auto& e : server.envelopes())
            for (const auto& a : e.acts()) out.push_back(a);
        return out;
    }
    int countActs(const char* act) const {
        int n = 0;
        for (const auto& a : sentActs()) n += a == act;
        return n;
    }
    void addMessage(int id, const char* text, bool read) {
        auto* msg = new CslTown::WakeupMsgInfo();
        msg->mInfoID = id;
        msg->mMessage = text;
        msg->mbRead = read;
        CslTown::GetCurrentPlayerInfo()->mWakeupMsgs.push_back(msg);
    }
    template <class T>
    static std::vector<T*> find(engine::Node* root) {
        std::vector<T*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        walk(root);
        return out;
    }

    engine::Scene* scene = nullptr;
    CslTownWidget* hud = nullptr;
};

TEST_F(CastleTownMainTest, TheSceneLaysOutItsLayersAndTheFieldView) {
    CastleTownMain* town = open();
    ASSERT_NE(town, nullptr);
    const engine::Color4B fill = town->getDisplayedColor4B();
    EXPECT_EQ(fill.r, 50);
    EXPECT_EQ(fill.g, 200);
    EXPECT_EQ(fill.b, 200);
    ASSERT_NE(CslTown::NotificationCtrl::mpInstance, nullptr);
    EXPECT_EQ(CslTown::NotificationCtrl::mpInstance->getParent(), town);
    EXPECT_EQ(CslTown::NotificationCtrl::mpInstance->getLocalZOrder(), 0);
    EXPECT_EQ(town->getFieldLayer()->getLocalZOrder(), 1);
    EXPECT_EQ(town->getGUILayer()->getLocalZOrder(), 800);
    EXPECT_EQ(town->getGUILayer()->getTouchPriority(), -1000);
    EXPECT_FALSE(town->getGUILayer()->isSwallowsTouches());
    const engine::Size field = town->getController()->getFieldSize();
    const engine::Size win = director()->getWinSize();
    EXPECT_FLOAT_EQ(town->getInitialScrollPos().x, -field.width - 80.f);
    EXPECT_FLOAT_EQ(town->getInitialScrollPos().y, 24.f);
    EXPECT_FLOAT_EQ(town->getInitialScale(), win.height / (field.height + 24.f) * 1.135f);
    EXPECT_EQ(HTTPDataMediator::mpResultDelegate, town);
    EXPECT_TRUE(town->getController()->isIncludeActCmd(CslTown::ActCmdGetFieldBadge2::kCmdID) ||
                town->getController()->getActCmdMgr()->isInFlight())
        << "the forced badge request";
}

TEST_F(CastleTownMainTest, ArrivalSituationsOpenTheirWindowOrLeaveThePlainArrival) {
    const struct {
        int situation;
        uint64_t chatID;
        int subdueParent;
        bool withHUD;
        bool plain;
        int lobbyMode;  // 0: no lobby asked for
    } cases[] = {
        {0, 0, 0, true, true, 0},    {1, 0, 0, true, false, 0},   {2, 0, 0, false, true, 0},
        {2, 0, 0, true, false, 0},   {3, 0, 0, true, false, 7},   {4, 0, 0, true, false, 1001},
        {5, 0, 0, true, true, 0},    {5, 77, 0, true, false, 0},  {6, 0, 1, true, false, 1002},
        {6, 0, 2, true, false, 69},  {6, 77, 2, true, false, 0},  {6, 0, 0, true, false, 7},
        {7, 0, 0, true, false, 78},  {8, 0, 0, true, false, 119}, {42, 0, 0, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("situation " + std::to_string(c.situation) + " chat " + std::to_string(c.chatID));
        // Without its layout the town builds no interface.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::vector<std::string> paths = files->getSearchPaths();
        if (!c.withHUD) {
            files->setSearchPaths({});
            files->setDefaultResourceRootPath(root);
        }
        CslTown::AuiCtrl::sLastCreateMode = 0;
        CslTown::AuiCtrl::miSubdueParent = c.subdueParent;
        CslTown::AuiCtrl::InRoom = true;
        CastleTownMain* town = open(c.situation, c.chatID);
        files->setSearchPaths(paths);
        files->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(town->isPlainArrival(), c.plain);
        EXPECT_EQ(CslTown::AuiCtrl::sLastCreateMode, c.lobbyMode);
        if (!c.plain || c.situation == 2) {
            EXPECT_EQ(CastleTownMain::msEntryUISituation, 0) << "cleared";
        }
        if (c.situation == 3 || c.situation == 6 || c.situation == 7) {
            EXPECT_FALSE(CslTown::AuiCtrl::InRoom);
        }
        if (c.situation == 2) {
            EXPECT_EQ(town->getController()->getTownUI() != nullptr, c.withHUD);
        }
        if (c.situation == 2 && c.withHUD) {
            EXPECT_TRUE(CslTownWidget::mpInstance->isDeployEditorOpen());
        }
        town->removeFromParent();
    }
}

TEST_F(CastleTownMainTest, APlainArrivalRunsTheBonusThenEachUnreadMessageThenUnlocksTheHUD) {
    hud = new CslTownWidget();
    addMessage(11, "first", true);
    addMessage(12, "second", false);
    addMessage(13, "third", false);
    CastleTownMain* town = open();
    EXPECT_TRUE(hud->isLocked());
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 4; }));
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mLogInBonusInfo.mBonuses.size(), 1u) << "the answer fills the record";
    auto bonuses = find<CsltLoginBonusCtrl>(town->getGUILayer());
    ASSERT_EQ(bonuses.size(), 1u);
    bonuses[0]->ccTouchBegan(nullptr, nullptr);  // the player closes it
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 10; }));
    for (int msgID : {12, 13}) {
        auto shown = find<CslTown::UITextScrollDialog>(town->getGUILayer());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(hud->isLocked());
        net.runSeconds(0.3f);
        InputManager::getInstance()->touchEvent(shown[0]->getScreenName() + ".dialog_ok",
                                                InputManager::TOUCH_EVENT_ENDED);
        const int before = countActs("user/lookedMsgID");
        ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() != 11 && countActs("user/lookedMsgID") > before; }));
        const auto envelopes = server.envelopes();
        bool sent = false;
        for (const auto& e : envelopes)
            for (const auto& a : e.actions())
                sent |= a["act"].asString() == "user/lookedMsgID" && a["msgID"].asInt() == msgID;
        EXPECT_TRUE(sent) << msgID;
    }
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 0 && idle(); }));
    EXPECT_FALSE(hud->isLocked());
    EXPECT_EQ(countActs("user/getLoginBonus"), 1);
    for (const auto& e : server.envelopes()) {
        if (!e.action("user/getLoginBonus").isNull()) {
            EXPECT_EQ(e.request.header("Accept-Encoding"), "gzip") << "its answer may come packed";
        }
    }
    EXPECT_EQ(countActs("user/lookedMsgID"), 2) << "the read message is skipped";
    EXPECT_GE(countActs("castle/getBadgeCount2"), 2) << "after the bonus and at the end";
    for (auto* m : CslTown::GetCurrentPlayerInfo()->mWakeupMsgs) EXPECT_TRUE(m->mbRead);
}

TEST_F(CastleTownMainTest, ABonusAnswerThatIsNoObjectChangesNothingAndTheSequenceGoesOn) {
    hud = new CslTownWidget();
    server.script("user/getLoginBonus", parse("[1, 2]"));
    CslTown::GetCurrentPlayerInfo()->mLogInBonusInfo.mBonuses.resize(3);
    CastleTownMain* town = open();
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 4; }));
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mLogInBonusInfo.mBonuses.size(), 3u);
    for (auto* b : find<CsltLoginBonusCtrl>(town->getGUILayer())) b->ccTouchBegan(nullptr, nullptr);
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 0; }));
    EXPECT_FALSE(hud->isLocked());
}

TEST_F(CastleTownMainTest, NoBonusDueOrAWindowOnArrivalShowsTheNoticeOnceAndSkipsClassUpAndChallenge) {
    setValues(90, 0);
    hud = new CslTownWidget();
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->mClassUpInfo.mBeforeClass = 2;
    player->mClassUpInfo.mIsClassChanged = true;
    player->mLeagueUseItem.mShowChallengeItem = 1;
    MaintenanceInfo::getInstance()->mbNoticeMainte = true;
    CastleTownMain* town = open(1);
    EXPECT_TRUE(town->getController()->isMaintenanceNoticeOpen());
    EXPECT_EQ(town->getSpecialStep(), 5);
    town->getController()->maintenanceDialogCallBack(UIDialogBase::DLG_BTN_OK);
    net.step(3);
    EXPECT_EQ(town->getSpecialStep(), 0);
    EXPECT_EQ(hud->mClassUpWindows, 0) << "not a plain arrival";
    EXPECT_EQ(hud->mChallengeTickets, 0);
    EXPECT_EQ(countActs("user/getLoginBonus"), 0);
    EXPECT_FALSE(town->getController()->openMaintenanceNotice(true)) << "once";
    EXPECT_TRUE(town->getController()->openMaintenanceNotice(false));

    town->removeFromParent();
    town = open();
    net.step(3);
    EXPECT_EQ(hud->mClassUpWindows, 1);
    EXPECT_EQ(hud->mChallengeTickets, 1);
    EXPECT_EQ(town->getSpecialStep(), 0);
}

TEST_F(CastleTownMainTest, IdlingOnTheClockOpensTheReentryDialogAtMasterValue90) {
    setValues(5, 0);
    CastleTownMain* town = open();
    pump.step(30 * 4);
    EXPECT_NE(testkit::lastDialogID(), "DLT_ERR_REENTRY");
    town->getGUILayer()->ccTouchBegan(nullptr, nullptr);  // a touch anywhere
    pump.step(30 * 4);
    EXPECT_FALSE(town->isIdleLimitReached());
    pump.step(30 * 2);
    EXPECT_TRUE(town->isIdleLimitReached());
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_REENTRY");
    EXPECT_FLOAT_EQ(town->getGUILayer()->getUntouchTimer(), 5.f) << "clamped";
}

TEST_F(CastleTownMainTest, WithoutImmediateReentryTheLimitIsOnlyMarkedUntilItIsTurnedOn) {
    setValues(2, 0);
    CastleTownMain* town = open();
    town->setEnableImmediatelyUntouchReentry(false);
    pump.step(30 * 3);
    EXPECT_TRUE(town->isIdleLimitReached());
    EXPECT_EQ(testkit::lastDialogID(), "");
    town->setEnableImmediatelyUntouchReentry(true);
    pump.step(1);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_REENTRY");
}

TEST_F(CastleTownMainTest, TheTutorialKeepsTheIdleTimerAndTheSequenceStill) {
    setValues(1, 2);
    TutorialManager tutorial;
    CastleTownMain* town = open();
    pump.step(60);
    EXPECT_FALSE(town->isIdleLimitReached());
    EXPECT_EQ(town->getSpecialStep(), 0);
    EXPECT_FALSE(town->isEnableForegroundReentry());
}

// A manager alone is no running tutorial: the one a new player without a
// tutorial step gets has ended, and the town idles and greets as without one.
TEST_F(CastleTownMainTest, OnlyARunningTutorialHoldsTheTown) {
    setValues(1, 2);
    const struct {
        const char* why;
        int state;  // -1: no manager; kStateEnded: made for a player without a step
        bool held;
    } cases[] = {
        {"no manager", -1, false},
        {"running", TutorialManager::kStateRunning, true},
        {"waiting for the player", 5, true},
        {"ended", TutorialManager::kStateEnded, false},
        {"idle", TutorialManager::kStateIdle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scene = startScene();
        std::unique_ptr<TutorialManager> tutorial;
        if (c.state == TutorialManager::kStateEnded) {
            tutorial.reset(TutorialManager::create(0));
            ASSERT_NE(tutorial, nullptr) << "the packaged script loads";
            EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateEnded);
            tutorial->reset();
            EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateEnded) << "nothing to go back to";
        } else if (c.state >= 0) {
            tutorial = std::make_unique<TutorialManager>();
            tutorial->mWaitState = c.state;
        }
        EXPECT_EQ(TutorialManager::isTutorialManagerEnabled(), c.held);
        CastleTownMain* town = open();
        pump.step(45);
        EXPECT_EQ(town->isIdleLimitReached(), !c.held);
        EXPECT_EQ(town->getSpecialStep() != 0, !c.held) << "the log-in bonus is asked for";
        EXPECT_EQ(town->isEnableForegroundReentry(), !c.held);
        town->removeFromParent();
    }
}

TEST_F(CastleTownMainTest, HUDButtonsAreReadIgnoringCaseOnlyWhenUnlockedAtTheTopMenu) {
    setValues(90, 0);
    hud = new CslTownWidget();
    CastleTownMain* town = open();
    ASSERT_TRUE(waitFor([&] { return !hud->isLocked(); })) << "the arrival has finished";
    InputManager* input = InputManager::getInstance();
    const struct {
        const char* name;
        const char* window;  // null: the name stays pending
    } cases[] = {
        {"castletownmain.SHOP", "ShopCtrl"},
        {"CastleTownMain.setting", "UITopix"},
        {"CastleTownMain.league", "CslRanking4"},
        {"CastleTownMain.button_activity", "UIActivity"},
        {"CastleTownMain.button_tips", "UITips"},
        {"CastleTownMain.help", "CsltAssistPointBuyCtrl"},
        {"CastleTownMain.button_reset_active", "CslTownAssistPtRecoveryCtrl"},
        {"OtherScreen.button", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input->touchEvent(c.name, InputManager::TOUCH_EVENT_ENDED);
        pump.step(1);
        const char* left = input->getLastReleasedName(false);
        if (c.window) {
            EXPECT_EQ(town->getController()->getLastOpenedWindow(), c.window);
            EXPECT_TRUE(!left || !*left) << "consumed";
        } else {
            ASSERT_NE(left, nullptr);
            EXPECT_STREQ(left, c.name) << "left for its own screen";
        }
        input->clearLastReleased();
    }
    EXPECT_TRUE(hud->mbBuyAssistGrayOut);
    CslTown::AuiCtrl::sLastCreateMode = 0;
    input->touchEvent("CastleTownMain.battle", InputManager::TOUCH_EVENT_ENDED);
    pump.step(1);
    EXPECT_EQ(CslTown::AuiCtrl::sLastCreateMode, 7);

    hud->setLocked(true);
    input->touchEvent("CastleTownMain.shop", InputManager::TOUCH_EVENT_ENDED);
    pump.step(2);
    ASSERT_NE(input->getLastReleasedName(false), nullptr);
    EXPECT_STREQ(input->getLastReleasedName(false), "CastleTownMain.shop") << "locked: left pending";
}

TEST_F(CastleTownMainTest, TheOverlayWaitsForTheAnswerInFlightThenGoesToTheLoadingScene) {
    CastleTownMain* town = open();
    server.setDelay(400);
    apitest::TestCmd queued(1, Json::Value(Json::objectValue));
    town->getController()->addActCmd(queued);
    town->getController()->sendActCmdForce();
    town->reentryDialogCallback(UIDialogBase::DLG_BTN_OK);
    town->reentryDialogCallback(UIDialogBase::DLG_BTN_OK);  // a second failure's button
    ASSERT_EQ(town->getChildrenOfType<CslTown::ReentryCtrl>().size(), 1u) << "one overlay at a time";
    CslTown::ReentryCtrl* overlay = town->getChildrenOfType<CslTown::ReentryCtrl>()[0];
    EXPECT_EQ(overlay->getLocalZOrder(), 850);
    EXPECT_TRUE(overlay->ccTouchBegan(nullptr, nullptr)) << "takes every touch";
    EXPECT_FALSE(town->isEnableForegroundReentry());
    net.step(2);
    EXPECT_FALSE(town->getController()->isEnableActCmdMgr());
    EXPECT_EQ(overlay->getStep(), CslTown::ReentryCtrl::kStepWait);
    const int held = town->getController()->getActCmdCount();
    town->getController()->addActCmd(queued);
    EXPECT_EQ(town->getController()->getActCmdCount(), held) << "no request taken while it stands";
    ASSERT_TRUE(waitFor([&] { return overlay->getStep() == CslTown::ReentryCtrl::kStepDone; }));
    EXPECT_FALSE(town->getController()->isActCmdSending());
    net.runSeconds(0.5f);
    engine::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(find<CastleTownEntry>(running).empty()) << "the loading scene";
}

TEST_F(CastleTownMainTest, FailuresTakeTheirOwnRoads) {
    hud = new CslTownWidget();
    const struct {
        void (*raise)(CastleTownMain*);
        const char* dialog;
        int overlay;  // 0 ReentryCtrl, 1 MainteEntryCtrl, 2 EntrySceneEntryCtrl
    } cases[] = {
        {[](CastleTownMain* t) { t->onErrRetryMax(EPhpErrCode(7)); }, "DLT_ERR_CNCT_FAILED_2", 0},
        {[](CastleTownMain* t) { t->onResultUnknown(); }, "DLT_ERR_CNCT_FAILED", 0},
        {[](CastleTownMain* t) { t->onResultMaintenance(); }, "DLT_ERR_MAINTE", 1},
        {[](CastleTownMain* t) { t->onResultAppVersion(); }, "DLT_ERR_APP_VERSION", 0},
        {[](CastleTownMain* t) { t->onResultAssetBundleVersion(); }, "DLT_ERR_ASSET_VERSION", 2},
        {[](CastleTownMain* t) { t->chatNotMemberDialog("OAK"); }, "DLT_MSG_GCHAT_NOT_MEMBER", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        scene = startScene();
        CastleTownMain* town = open();
        town->retain();  // it keeps its overlay after its scene has gone
        c.raise(town);
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        net.runSeconds(0.3f);
        InputManager::getInstance()->touchEvent("ErrorDlg.dialog_ok", InputManager::TOUCH_EVENT_ENDED);
        net.runSeconds(0.5f);
        const bool reentry = !town->getChildrenOfType<CslTown::ReentryCtrl>().empty();
        const bool mainte = !town->getChildrenOfType<CslTown::MainteEntryCtrl>().empty();
        const bool entry = !town->getChildrenOfType<CslTown::EntrySceneEntryCtrl>().empty();
        EXPECT_TRUE(reentry);
        EXPECT_EQ(mainte, c.overlay == 1);
        EXPECT_EQ(entry, c.overlay == 2);
        director()->replaceScene(engine::Scene::create());
        net.step(2);
        town->release();
    }
}

TEST_F(CastleTownMainTest, TheNotificationControllersStartUpRequestLeadsThroughTheOverlayToTheStartUpScene) {
    for (bool tutorialRuns : {true, false}) {
        SCOPED_TRACE(tutorialRuns ? "in the tutorial" : "outside the tutorial");
        scene = startScene();
        std::unique_ptr<TutorialManager> tutorial;
        if (tutorialRuns) tutorial = std::make_unique<TutorialManager>();
        CastleTownMain* town = open();
        town->retain();
        ASSERT_TRUE(town->isSceneTransitionFinished());
        CslTown::NotificationCtrl* notes = CslTown::NotificationCtrl::mpInstance;
        notes->setRequestGotoEntry(true);
        Entry::SkipRegist = false;
        pump.step(1);
        const auto overlays = town->getChildrenOfType<CslTown::EntrySceneEntryCtrl>();
        if (tutorialRuns) {
            EXPECT_TRUE(overlays.empty());
            EXPECT_TRUE(notes->isRequestGotoEntry()) << "kept while the tutorial leads";
        } else {
            ASSERT_EQ(overlays.size(), 1u);
            EXPECT_FALSE(notes->isRequestGotoEntry()) << "read and cleared";
            ASSERT_TRUE(waitFor([&] { return overlays[0]->getStep() == CslTown::ReentryCtrl::kStepDone; }));
            EXPECT_TRUE(Entry::SkipRegist) << "the start-up scene logs in without registering again";
            net.runSeconds(0.5f);
            EXPECT_FALSE(find<Entry>(director()->getRunningScene()).empty()) << "the start-up scene";
        }
        director()->replaceScene(engine::Scene::create());
        net.step(2);
        town->release();
    }
}

TEST_F(CastleTownMainTest, TheArrivalSendsTheRoleDataTheStartUpAskedForAndANamedRoleOnItsFrame) {
    java::JavaRegistry& java = java::JavaRegistry::getInstance();
    java.scriptAnswer(TolqSdkHelper::kJavaClass, "setGameRoleData", "(Ljava/lang/String;I)V", java::JavaValue());
    auto roleData = [&] {
        std::vector<std::pair<std::string, int>> out;  // the role text and the kind
        for (const auto& call : java.calls())
            if (call.methodName == "setGameRoleData") out.emplace_back(call.args[0].asString(), call.args[1].asInt());
        return out;
    };
    CslTown::SetCurrentUserName("Galahad");
    CslTown::GetCurrentPlayerInfo()->mCastleInfo.mCastleLv = 7;
    Entry::UploadRoleDataFlag = true;
    CastleTownMain* town = open();
    EXPECT_FALSE(Entry::UploadRoleDataFlag);
    auto sent = roleData();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, 1);
    EXPECT_NE(sent[0].first.find("\troleLevel=7\t"), std::string::npos) << sent[0].first;
    EXPECT_NE(sent[0].first.find("\troleName=Galahad\t"), std::string::npos) << sent[0].first;

    pump.step(2);
    EXPECT_EQ(roleData().size(), 1u) << "once";
    TolqSdkHelper::getInstance()->mbRoleCreated = true;  // the name entry named a role
    pump.step(1);
    sent = roleData();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second, 0);
    EXPECT_FALSE(TolqSdkHelper::getInstance()->mbRoleCreated);
    pump.step(2);
    EXPECT_EQ(roleData().size(), 2u);
    ASSERT_NE(town, nullptr);
    java.reset();
}

TEST_F(CastleTownMainTest, TheTutorialCameraCentresAPointAtOnceOrEasedAndANewMoveReplacesARunningOne) {
    CastleTownMain* town = open();
    Util::TouchesController& view = town->getTouchesController();
    const engine::Size field = town->getController()->getFieldSize();
    const float scale = town->getInitialScale() * 1.5f;
    auto centre = [&] { return view.getPicturePosWithWinAnchor(engine::Point(0.5f, 0.5f)); };
    const engine::Point a(field.width * 0.3f, field.height * 0.5f);
    const engine::Point b(field.width * 0.6f, field.height * 0.4f);

    town->tutorialCameraMove(a, scale, 0.f);
    EXPECT_NEAR(centre().x, a.x, 0.5f);
    EXPECT_NEAR(centre().y, a.y, 0.5f);
    EXPECT_FLOAT_EQ(view.getScale(), scale);
    EXPECT_TRUE(town->getChildrenOfType<Util::ScrollController>().empty()) << "made on the first eased move";

    town->tutorialCameraMove(b, scale, 1.f);
    pump.step(15);
    EXPECT_TRUE(view.isMoveLock()) << "the player's scrolling waits";
    EXPECT_GT(centre().x, a.x + 1.f);
    EXPECT_LT(centre().x, b.x - 1.f);
    pump.step(17);
    EXPECT_NEAR(centre().x, b.x, 0.5f);
    EXPECT_NEAR(centre().y, b.y, 0.5f);
    EXPECT_FALSE(view.isMoveLock());
    EXPECT_EQ(town->getFieldLayer()->getPosition(), view.getScrollPos()) << "the field follows";
    EXPECT_EQ(town->getChildrenOfType<Util::ScrollController>().size(), 1u);

    town->tutorialCameraMove(a, scale, 1.f);
    pump.step(10);
    town->tutorialCameraMove(b, scale, 0.f);
    pump.step(40);
    EXPECT_NEAR(centre().x, b.x, 0.5f) << "the eased move was stopped";
    EXPECT_FALSE(view.isMoveLock());
    EXPECT_EQ(town->getChildrenOfType<Util::ScrollController>().size(), 1u) << "one mover";
}

TEST_F(CastleTownMainTest, AReentryAfterANewAssetVersionGoesToTheStartUpSceneOnce) {
    CastleTownMain* town = open();
    town->onResultAssetBundleVersion();
    town->reentry(false, true);
    EXPECT_EQ(town->getChildrenOfType<CslTown::EntrySceneEntryCtrl>().size(), 1u);
}

TEST_F(CastleTownMainTest, TheNewVersionDialogOpensOnlyAWebUpdateAddressThenReentersWithoutTutorialReset) {
    const char* kMisc = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";
    java::JavaRegistry::getInstance().scriptAnswer(kMisc, "openUrlC2J", "(Ljava/lang/String;)V", java::JavaValue());
    const struct {
        const char* url;
        int opened;
    } cases[] = {{"https://store.example.com/vornhall", 1}, {"file:///etc/passwd", 0}, {"intent://x#Intent;end", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        java::JavaRegistry::getInstance().clearCalls();
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
            std::string(R"({"ParamArray": [{"tid": "APP_VERSION_UP_URL_AND", "txtString": ")") + c.url + "\"}]}"));
        scene = startScene();
        CastleTownMain* town = open();
        town->retain();
        town->onResultAppVersion();
        EXPECT_FALSE(town->getController()->isEnableActCmdMgr()) << "disabled at once";
        town->appVerErrDialogCallback(UIDialogBase::DLG_BTN_OK);
        int opened = 0;
        for (const auto& call : java::JavaRegistry::getInstance().calls()) opened += call.methodName == "openUrlC2J";
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(town->getChildrenOfType<CslTown::ReentryCtrl>().size(), 1u);
        town->removeAllChildrenWithCleanup(true);
        town->release();
    }
    java::JavaRegistry::getInstance().reset();
}

}  // namespace
}  // namespace apitest
