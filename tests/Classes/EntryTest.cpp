/*
 * Drives the game's start-up scene from the logos to the town, the maintenance screen or a battle,
 * against a scripted HTTP server and a Java side that records calls. The fixture's SetUp scripts
 * answers with which a run succeeds and then launches the app; a test overrides single answers and
 * calls signIn, which taps the title and delivers the SDK's log-in callback itself. Progress is
 * read from the Entry node's step number, from the id of the open dialog and from the envelopes
 * the server received. Flags, save records and player data are static or singleton state that
 * outlives a scene, so tests set them by hand to imitate an earlier pass.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Animation/Creator.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/RestartData.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "Entry.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "GUI/InputManager.h"
#include "GUI/UIAgreementDialog.h"
#include "GUI/WaitingMark.h"
#include "MaintenanceLayer.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "GUI/UITextDialog.h"
#include "Tutorial/TutorialManager.h"
#include "support/TutorialScript.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "Util/net/HttpManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "java/JavaRegistry.h"
#include "libs/TolqSdk/TolqSdkHelper.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace {

using testkit::ActionScript;

const char* kCls = TolqSdkHelper::kJavaClass;
// Upper limit of 30 s for one wait on the server or on loading. A wait ends as soon as its
// condition holds, so the full time is spent only when something is missing.
constexpr std::chrono::milliseconds kWait{30000};

// The start-up against the test kit's game server with a scripted account SDK
// (its Java side only logs calls; the test delivers the SDK's callbacks).
class EntryTest : public testkit::EngineTest {
protected:
    // The launch comes last because the start-up begins with it: the host, the Java answers and
    // the server scripts must stand before the first request. The failure test also calls this
    // directly to start the app again within one test.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        for (const char* method : {"login", "logout"}) {
            // "()V" is the JNI signature of a method without arguments that returns void, so a
            // default JavaValue is enough as its answer.
            java::JavaRegistry::getInstance().scriptAnswer(kCls, method, "()V", java::JavaValue());
        }
        Entry::setGameServerHost(server.domain());
        // The fields are answer number, zone, host and version number. 0 lets the app pass, and
        // 3080000 is the highest version number that this build still meets.
        whiteList("0,7:127.0.0.1:3080000");
        ActionScript regist;
        regist.response["authID"] = "auth-1";
        regist.response["userID"] = 501;
        regist.response["sessionKey"] = 99;
        server.script("user/regist", regist);
        login(0, 0);
        server.script("user/billboard", billboard(""));
        playerData(0);
        // Set before the launch, so the first scene is recorded as well. The lambda holds the
        // fixture's pointer, which is why TearDown removes it before anything else.
        director()->setSceneChangeListener([this](engine::Scene*, engine::Scene* next) { scenes.push_back(next); });
        AppDelegate app;
        // The delegate is a local and ends with SetUp; afterwards the tests drive the director
        // that it started. A fatal failure here makes googletest skip the test body, but not when
        // SetUp is called by hand, where it only returns.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    void TearDown() override {
        director()->setSceneChangeListener(nullptr);
        // The log-out count of the failure test is taken per round, so calls recorded in one round
        // must not reach the next.
        java::JavaRegistry::getInstance().reset();
        Entry::setGameServerHost("");
        EngineTest::TearDown();
    }

    void whiteList(const std::string& text) { server.http().respond("GET", "/ssservice.php", 200, text); }
    // `err` is the action's own error number, while "result" goes beside the actions as a member
    // of the whole answer. An agreement value of 1 makes the start-up stop at kStepAgreement. A
    // later call replaces the script, so tests call it after SetUp and before signIn.
    void login(int err, int agreement) {
        ActionScript script;
        script.err = err;
        script.answerMembers["result"] = 0;
        script.response["userID"] = 501;
        script.response["name"] = "YOU";
        script.response["friendCode"] = "FC501";
        script.response["agreementFlg"] = agreement;
        server.script("user/login", script);
    }
    // "playerinfo" is a member of the whole answer, not of the action's response. Without it the
    // start-up stays in kStepWaitPlayerData.
    void playerData(int tutorial) {
        ActionScript script;
        script.answerMembers["playerinfo"]["userID"] = 501;
        script.answerMembers["playerinfo"]["name"] = "YOU";
        script.answerMembers["playerinfo"]["tutorial"] = tutorial;
        server.script("user/getData", script);
    }
    // Looks only at the running scene's direct children, so it turns true once the town's own
    // scene runs.
    bool inTown() const {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren()) {
            if (dynamic_cast<CastleTownEntry*>(child)) return true;
        }
        return false;
    }
    // Presses a button of the open dialog `id`.
    bool pressDialog(const char* id, const char* button) {
        if (!pump.runUntilRealTime([&] { return lastDialog() == id; }, kWait)) return false;
        pump.runSeconds(0.3f);
        release(button);
        // Success means that the last dialog's id has changed, so a following dialog with another
        // id counts as well as none at all. The restart tests depend on this, as their two
        // questions alternate.
        return pump.runUntil([&] { return lastDialog() != id; }, 60);
    }
    static ActionScript billboard(const std::string& text) {
        ActionScript script;
        script.response["billboard"] = text;
        return script;
    }

    // Searches afresh at each call because a restart replaces the scene and its Entry. It returns
    // null once the town, a battle or the maintenance screen runs, so read what you need from the
    // node before the hand-over.
    Entry* entry() const {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* e = dynamic_cast<Entry*>(child)) return e;
        }
        return nullptr;
    }
    // -1 stands for "no Entry is running", so comparisons with a wanted step simply fail after the
    // scene has been left.
    int step() const { return entry() ? entry()->getStep() : -1; }
    // Compares for equality at each poll: a step that is entered and left between two polls is
    // missed. Wait for a step in which the start-up rests.
    bool runUntilStep(int wanted) {
        return pump.runUntilRealTime([&] { return step() == wanted; }, kWait);
    }
    int javaCalls(const char* method) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching calls. The class is
        // not compared, only the method's name.
        for (const auto& c : java::JavaRegistry::getInstance().calls()) n += c.methodName == method;
        return n;
    }
    // Hands the ended event straight to the input manager under the layout's and the widget's
    // name, such as "Title.null_tap_button". No began event is sent and no position is involved.
    static void release(const char* name) {
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
    }
    // Through the logos and the first load to the title, the SDK initialised.
    void toTitle() {
        // The ASSERT macros return from this helper only; the caller goes on. A failure here is
        // therefore often followed by others from the same test, and the first one is the one to
        // read.
        ASSERT_TRUE(runUntilStep(Entry::kStepWaitSdk));
        // The native function that Java would call is called directly, so the test decides when
        // the SDK counts as initialised.
        Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack();
        ASSERT_TRUE(pump.runUntil([&] { return step() == Entry::kStepTitle; }, 3));
    }
    // The SDK's text is a tab-separated list of key=value pairs. The default user id "u 1&x" holds
    // a space and an ampersand on purpose: it shows whether the id is encoded where it enters a
    // query.
    void signIn(const char* userText = "polyUid=u 1&x\tpolyToken=tok") {
        toTitle();
        release("Title.null_tap_button");
        // The tap gets a frame of its own before its answer is delivered, so request and answer
        // keep their real order.
        pump.step();
        Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(true, 0, userText);
    }
    // The error dialog opens; its OK is pressed and it closes.
    bool pressDialogOk(const char* id) {
        if (!pump.runUntilRealTime([&] { return lastDialog() == id; }, kWait)) return false;
        pump.runSeconds(0.3f);
        release("ErrorDlg.dialog_ok");
        // Unlike pressDialog this watches the button stored in a static of ErrorDialog, not the
        // tree. It still works when the press replaces the whole scene, as in the failure test.
        return pump.runUntil([] { return ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE; }, 30);
    }
    // Walks the whole tree, parents before children, and lets each find overwrite the one before.
    // With two dialogs open the later one in child order wins; with none the result is empty.
    std::string lastDialog() const {
        engine::Scene* scene = director()->getRunningScene();
        std::string found;
        // A std::function rather than a plain lambda, because the walk calls itself by name.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (auto* d = dynamic_cast<ErrorDialog*>(node)) found = d->getDialogID();
            for (engine::Node* c : node->getChildren()) walk(c);
        };
        if (scene) walk(scene);
        return found;
    }

    testkit::FakeGameServer server;
    // Scenes the director changed to, in order. The pointers are not owned and may outlive their
    // scenes, so the tests count them and never follow them.
    std::vector<engine::Scene*> scenes;
};

TEST(EntryWhiteList, ReadsTheAnswersByTheirFirstNumber) {
    // The one host that the table below accepts is this domain's, without its port, so the domain
    // is set before the first read.
    Util::HttpManager::getInstance()->setDomain("127.0.0.1:8080");
    using K = Entry::WhiteListAnswer;
    // The first number picks the kind: 0 goes on to zone, host and version, 1 is a server list, 2
    // a refusal, and other numbers such as 3 or -1 give kNothing. A 0 without all its fields is a
    // bad format. The twenty-digit values exceed 64 bits: as first number they give kNothing, as
    // version a number no app reaches.
    struct Case {
        const char* text;
        K::Kind kind;
    } cases[] = {
        {"0,7:127.0.0.1:3080000", K::kPass},       {"0,7:127.0.0.1:3080001", K::kAppTooOld},
        {"0,7:127.0.0.1", K::kBadFormat},          {"0", K::kBadFormat},
        {"abc", K::kBadFormat},                    {"3", K::kNothing},
        {"-1,7:127.0.0.1:1", K::kNothing},         {"", K::kNothing},
        {"1,1:127.0.0.1:1", K::kChooseServer},     {"2", K::kRefused},
        {"0,7:evil.example.com:1", K::kBadHost},   {"0,7:127.0.0.1/x:1", K::kBadHost},
        {"99999999999999999999,x", K::kNothing},   {"0,7:127.0.0.1:99999999999999999999", K::kAppTooOld},
    };
    for (const auto& c : cases) {
        const K answer = Entry::readWhiteList(c.text, HTTPDataMediator::kAppVersionNumber);
        EXPECT_EQ(answer.kind, c.kind) << c.text;
        // Zone and host are compared only for an answer that passes. The zone stays text here and
        // becomes the integer 7 in the game role later.
        if (answer.kind == K::kPass) {
            EXPECT_EQ(answer.zone, "7");
            EXPECT_EQ(answer.host, "127.0.0.1");
        }
    }
    // There is no fixture to clean up after a plain TEST, and the domain set above lives in a
    // singleton.
    engine::resetAllState();
}

TEST_F(EntryTest, FirstPassShowsLogosSignsInOncePerTapRegistersLogsInAndDownloads) {
    const long start = pump.framesStepped();
    ASSERT_TRUE(pump.runUntil([&] { return step() == 7; }, 400));
    // A lower bound: 3 * 60 + 2 * 6 = 192 frames. Each 2.0 s wait counts as 60 frames, which means
    // 30 frames a second, and each fade as 6.
    EXPECT_GE(pump.framesStepped() - start, 3 * 60 + 2 * 6) << "three 2.0 s waits and two fades";
    toTitle();
    EXPECT_EQ(entry()->getTitle()->getScreenName(), "Title");
    pump.step();
    // The pointer is kept and read again at the download step, where the same widget must have
    // become invisible.
    engine::ui::Widget* prompt = GUIBase::getChildByNameRec(entry()->getTitle()->getRootWidget(), "image_tap");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisibleThroughAncestors()) << "the title asks for a tap";

    release("Title.null_tap_button");
    pump.step();
    release("Title.null_tap_button");  // a second tap while the log-in is out
    pump.step();
    EXPECT_EQ(javaCalls("login"), 1) << "one SDK log-in per tap, none while one is out";
    ASSERT_NE(Singleton<WaitingMark>::mpInstance, nullptr);
    // The waiting mark has to be on for as long as the SDK's answer is out.
    EXPECT_EQ(Singleton<WaitingMark>::mpInstance->getState(), WaitingMark::STATE_ON);

    // Delivered by hand instead of through signIn, because the second tap had to come between the
    // first tap and this answer.
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(true, 0, "polyUid=u 1&x\tpolyToken=tok");
    ASSERT_TRUE(runUntilStep(Entry::kStepWaitDownload));
    EXPECT_FALSE(prompt->isVisibleThroughAncestors()) << "the tap prompt goes with its button";
    const auto asked = server.http().requestsTo("/ssservice.php");
    ASSERT_EQ(asked.size(), 1u);
    // The space becomes %20 and the ampersand %26. Left as it is, "&x" would begin a new query
    // parameter and cut the id to "u 1".
    EXPECT_EQ(asked[0].query, "authid=u%201%26x&platform=1&version=3.8.0.0") << "the user id is encoded";
    EXPECT_EQ(TolqSdkHelper::getInstance()->getGameRole().getZoneId(), 7);
    // The white list names the host without a port. Were the domain replaced by that bare name,
    // the requests that follow would lose the test server's port.
    EXPECT_EQ(Util::HttpManager::getInstance()->getDomain(), server.domain()) << "the same host keeps its port";

    // The download's list request leaves as the step is reached: wait for the server to have it.
    ASSERT_TRUE(pump.runUntilRealTime([&] { return server.envelopes().size() >= 4; }, kWait));
    std::vector<std::string> acts;
    // An envelope without actions is entered as an empty name, since index 0 of its list would not
    // exist.
    for (const auto& e : server.envelopes()) acts.push_back(e.acts().empty() ? "" : e.acts()[0]);
    ASSERT_GE(acts.size(), 4u);
    // Only the first four are compared, as further requests may have arrived by now. Their order
    // is the rule: register, log in, announcement, then the download's list.
    EXPECT_EQ(std::vector<std::string>(acts.begin(), acts.begin() + 4),
              (std::vector<std::string>{"user/regist", "user/login", "user/billboard", "assets/getList"}));
    const auto envelopes = server.envelopes();
    const Json::Value regist = envelopes[0].action("user/regist");
    // In the JSON body the id is sent raw; percent encoding belongs to the query of the white-list
    // request alone.
    EXPECT_EQ(regist["uid"].asString(), "u 1&x");
    EXPECT_EQ(regist["type"].asInt(), 4);
    EXPECT_EQ(regist["token"].asString(), "tok");
    EXPECT_EQ(regist["name"].asString(), "YOU");
    // The registration's answer is stored twice, in records 1 and 12, and both copies must agree.
    for (int no : {1, 12}) {
        EXPECT_EQ(Util::SaveData::getString(no, "AUI", ""), "auth-1") << no;
        EXPECT_EQ(Util::SaveData::getInt(no, "CLV", 0), 1) << no;
    }
    // 99 comes from the registration's answer; the scripted log-in carries no session key.
    EXPECT_EQ(HTTPDataMediator::mSessionKey, 99u);
    EXPECT_TRUE(Entry::mbUserRegist);
    EXPECT_TRUE(Entry::sbPastTitle);
    EXPECT_EQ(CslTown::GetCurrentFriendCode(), "FC501");
    EXPECT_EQ(CslTown::GetCurrentUserID(), 501u);
    // These statics outlive the scene. With the logos switched off and the title marked as passed,
    // the next Entry in this process runs as a later pass.
    EXPECT_FALSE(Entry::sbShowLogos);
}

// The title's sheets are loaded before the sign-in and their frames held for
// the process: dropping the frames nothing uses keeps them, and a second
// start-up loads them again without taking a second reference.
TEST_F(EntryTest, TheStartSheetsFramesAreHeldOnceForTheProcess) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    // The first two names hold a full-width mark, so this source has to stay in UTF-8 to match the
    // frames' names.
    const char* names[] = {"FNT01_！", "FNT03_！", "ui_window_panel"};
    std::vector<unsigned> counts;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1) {
            // No state is reset between the passes: the second start-up has to meet the frames
            // that the first one still holds.
            Entry::sbShowLogos = false;
            director()->replaceScene(Entry::scene());
            pump.step();
        }
        ASSERT_TRUE(runUntilStep(Entry::kStepWaitSdk));
        // Drops frames that only the cache refers to. Those that stay must have another holder,
        // though no sprite shows them at this step.
        cache->removeUnusedSpriteFrames();
        for (size_t i = 0; i < std::size(names); ++i) {
            ASSERT_TRUE(cache->hasSpriteFrame(names[i])) << names[i] << ": kept though nothing shows it";
            const unsigned held = cache->spriteFrameByName(names[i])->getReferenceCount();
            // The first pass only notes the counts and the second compares with them, so the test
            // does not depend on how many holders a frame has.
            if (pass == 0) counts.push_back(held);
            else EXPECT_EQ(held, counts[i]) << names[i] << ": no second reference";
        }
    }
}

TEST_F(EntryTest, ALaterPassShowsNoLogosWaitsTheSameSkipsRegistrationAndTheAnnouncement) {
    // SetUp has already launched a first start-up. The statics are now put where a finished pass
    // leaves them, before Entry::scene() builds the next one.
    Entry::sbShowLogos = false;
    Entry::sbAnnounceRequested = true;
    Entry::sbPastTitle = true;
    Entry::SkipRegist = true;
    // The stored id together with SkipRegist lets this pass begin with user/login instead of
    // user/regist.
    Util::SaveData::setString(1, "AUI", "auth-1");
    engine::Scene* fresh = Entry::scene();
    director()->replaceScene(fresh);
    // Lets the replacement take effect, so that the frame count and the steps read below belong to
    // the new Entry.
    pump.step();
    const long start = pump.framesStepped();
    ASSERT_TRUE(pump.runUntil([&] { return step() == 7; }, 400));
    // 180 frames for the three waits; the 12 frames of fades from the first pass are not asked
    // for, as no logos are shown.
    EXPECT_GE(pump.framesStepped() - start, 3 * 60) << "the 2.0 s waits stay";
    signIn();
    ASSERT_TRUE(runUntilStep(Entry::kStepWaitDownload));
    std::vector<std::string> acts;
    for (const auto& e : server.envelopes()) acts.push_back(e.acts()[0]);
    EXPECT_EQ(acts.front(), "user/login");
    EXPECT_EQ(std::count(acts.begin(), acts.end(), "user/regist"), 0);
    EXPECT_EQ(std::count(acts.begin(), acts.end(), "user/billboard"), 0);
    EXPECT_FALSE(Entry::mbUserRegist);
}

TEST_F(EntryTest, EveryFailureRoadRestartsOnceWithTheSystemNodesAndKeepsTheRecords) {
    // A case fails either at the white list or at one action. A null `whiteList` keeps the passing
    // answer from SetUp, and a null `act` keeps the scripted actions.
    struct Case {
        const char* whiteList;
        const char* act;
        int err;
        const char* dialog;
    } cases[] = {
        {"2", nullptr, 0, "DLT_ERR_CNCT_FAILED_2"},
        {"0,7:127.0.0.1", nullptr, 0, "DLT_ERR_CONNECT"},
        {"0,7:127.0.0.1:3080001", nullptr, 0, "DLT_ERR_APP_VERSION"},
        {"0,7:evil.example.com:1", nullptr, 0, "DLT_ERR_CONNECT"},
        {nullptr, "user/regist", 10007, "DLT_ERR_REGIST_FROM_FOREIGN"},
        {nullptr, "user/login", 10008, "DLT_ERR_ADM_LIMIT"},
        {nullptr, "user/login", 10103, "DLT_ERR_USER_BAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Each case needs a fresh launch within one test. googletest has already called SetUp and
        // will call TearDown at the end, so this order keeps the pairs balanced. The server is a
        // member and survives the round, hence the two clears.
        TearDown();
        server.clearScripts();
        server.clearEnvelopes();
        SetUp();
        // An arbitrary entry that has nothing to do with the log-in; it shows below whether the
        // restart leaves the save records alone.
        Util::SaveData::setInt(5, "kept", 1);
        if (c.whiteList) whiteList(c.whiteList);
        if (c.act && std::string(c.act) == "user/login") {
            login(c.err, 0);
        } else if (c.act) {
            ActionScript failing;
            failing.err = c.err;
            server.script(c.act, failing);
        }
        signIn();
        // Scene changes up to here belong to the launch. Emptied before the OK is pressed, the
        // list then counts restarts alone.
        scenes.clear();
        ASSERT_TRUE(pressDialogOk(c.dialog));
        ASSERT_TRUE(pump.runUntil([&] { return !scenes.empty(); }, 30));
        // The log-out can end after the first restart. These further 1.5 s give a second restart
        // time to show itself.
        pump.runSeconds(1.5f);
        EXPECT_EQ(scenes.size(), 1u) << "one restart, not a second one from the logout's end";
        EXPECT_EQ(director()->getRunningScene()->getName(), "Entry");
        // The sound manager is a node that must be moved into each new scene; left behind, it
        // would go away with the old one.
        EXPECT_EQ(Singleton<Sound::SoundManager>::mpInstance->getParent(), director()->getRunningScene());
        EXPECT_EQ(Util::SaveData::getInt(5, "kept", 0), 1) << "the records stay";
        EXPECT_FALSE(TolqSdkHelper::getInstance()->mbLoggedIn) << "signed out";
        EXPECT_EQ(javaCalls("logout"), 1);
    }
}

TEST_F(EntryTest, AServerListOpensTheChoiceAndOtherNumbersWait) {
    // 5 is neither a pass, a server list nor a refusal, so the reader gives kNothing and the
    // start-up neither moves on nor opens a dialog.
    whiteList("5,whatever");
    signIn();
    ASSERT_TRUE(runUntilStep(Entry::kStepWaitWhiteList));
    // The unchanged step means something only after the request has reached the server and the
    // answer has had half a second to work.
    pump.runUntilRealTime([&] { return !server.http().requestsTo("/ssservice.php").empty(); }, kWait);
    pump.runSeconds(0.5f);
    EXPECT_EQ(step(), Entry::kStepWaitWhiteList);
    EXPECT_EQ(lastDialog(), "");
}

TEST_F(EntryTest, TheAgreementOnTheFirstPassIsReadBeforeTheDownload) {
    login(0, 1);
    signIn();
    ASSERT_TRUE(runUntilStep(Entry::kStepAgreement));
    ASSERT_NE(entry()->getAgreementDialog(), nullptr);
    pump.step(10);
    release("CstDlgTxt.dialog_consent");
    // Two conditions are needed because the agreement's step may itself lie at or beyond
    // kStepPastTitle. Reaching that range is not enough; the agreement step must also have been
    // left.
    ASSERT_TRUE(pump.runUntilRealTime([&] { return step() >= Entry::kStepPastTitle && step() != Entry::kStepAgreement; },
                                      kWait));
    EXPECT_EQ(entry()->getAgreementDialog(), nullptr);
    bool read = false;
    // An envelope without this action gives a null value, so one envelope that holds it is enough
    // to set the flag.
    for (const auto& e : server.envelopes()) read = read || !e.action("user/readAgreement").isNull();
    EXPECT_TRUE(read);
}

TEST_F(EntryTest, AnAnnouncementIsShownAndClosedAnEmptyOneGoesOn) {
    server.script("user/billboard", billboard("<b>Festival</b> tonight"));
    signIn();
    ASSERT_TRUE(pump.runUntilRealTime([&] { return lastDialog() == "DLT_ANNOUNCE"; }, kWait));
    pump.runSeconds(0.5f);
    // The start-up must still wait here half a second later, as only the dialog's button lets it
    // go on.
    EXPECT_EQ(step(), Entry::kStepWaitAnnounce);
    EXPECT_TRUE(pressDialogOk("DLT_ANNOUNCE"));
    EXPECT_TRUE(runUntilStep(Entry::kStepWaitDownload));
}

TEST_F(EntryTest, MaintenanceOpensItsScreenWhoseRetryWaitsForTheAnswer) {
    Json::Value mainte(Json::objectValue);
    mainte["isMainte"] = true;
    mainte["noticeMainte"] = true;
    // Two line breaks make the three lines that the screen is asked for below.
    mainte["message"] = "one\ntwo\nthree";
    Json::Value members(Json::objectValue);
    members["maintenance"] = mainte;
    // These members go with the server's answers in general and not with one action's script, so
    // maintenance shows whichever request comes first.
    server.setAnswerMembers(members);
    signIn();
    ASSERT_TRUE(pump.runUntilRealTime(
        [&] { return director()->getRunningScene()->getName() == "MaintenanceLayer"; }, kWait));
    engine::Scene* first = director()->getRunningScene();
    EXPECT_EQ(Singleton<Sound::SoundManager>::mpInstance->getParent(), first) << "the sound manager goes along";
    auto* screen = dynamic_cast<MaintenanceLayer*>(first->getChildren().front());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMessageLines().size(), 3u);

    // The delay keeps the retry's answer away long enough for a second press to fall into the
    // wait.
    server.setDelay(400);
    const size_t before = server.envelopeCount();
    release("MaintenanceLayer.button_retry");
    pump.step();
    EXPECT_TRUE(screen->isRetryOut());
    // Pressed again while isRetryOut() holds. The envelope count below grows by one, not two,
    // which shows that this press sent nothing.
    release("MaintenanceLayer.button_retry");
    pump.step(3);
    // An answer that still reports maintenance opens a new maintenance scene. `screen` belongs to
    // the old one and is not used from here on.
    ASSERT_TRUE(pump.runUntilRealTime([&] { return director()->getRunningScene() != first; }, kWait));
    EXPECT_EQ(server.envelopeCount(), before + 1) << "one request while the retry was out";
    EXPECT_EQ(director()->getRunningScene()->getName(), "MaintenanceLayer") << "still in maintenance";

    // Only isMainte changes. The next retry then leads back to an Entry scene, and the sound
    // manager has to move along once more.
    members["maintenance"]["isMainte"] = false;
    server.setAnswerMembers(members);
    server.setDelay(0);
    pump.step();
    release("MaintenanceLayer.button_retry");
    ASSERT_TRUE(pump.runUntilRealTime([&] { return director()->getRunningScene()->getName() == "Entry"; }, kWait));
    EXPECT_EQ(Singleton<Sound::SoundManager>::mpInstance->getParent(), director()->getRunningScene());
}

TEST_F(EntryTest, TheMaintenanceScreenShowsTheDefaultMessageAndClosesUpWithoutTheLeagueBanner) {
    // With the shared record cleared there is no message from the server, so the screen falls back
    // to its default text. Both settings must precede create(), which builds the layout from them.
    MaintenanceInfo::getInstance()->clear();
    MaintenanceInfo::getInstance()->mbOstelleBannerVisible = false;
    MaintenanceLayer* screen = MaintenanceLayer::create();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMessageLines().size(), 3u) << "the default message's lines";
    engine::ui::ScrollView* view = screen->getScrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(GUIBase::getChildByNameRec(screen->getRootWidget(), "MaintenanceLayer.skarrow"), nullptr);
    // The hidden banner is removed from the layout, not merely made invisible: the search by name
    // finds nothing, while the arrow is still there.
    EXPECT_EQ(GUIBase::getChildByNameRec(screen->getRootWidget(), "MaintenanceLayer.ostelle"), nullptr);
    const float shortHeight = view->getInnerContainerSize().height;
    // The inner container is never smaller than the view in this case, so a text that fits has
    // nothing to scroll.
    EXPECT_FLOAT_EQ(shortHeight, view->getSize().height) << "a short message keeps the layout's size";

    std::string many;
    // Thirty lines, each ended by a break, give 31 entries, because the empty rest after the last
    // break counts too.
    for (int i = 0; i < 30; ++i) many += "line\n";
    MaintenanceInfo::getInstance()->mMessage = many;
    // A second screen is made because the message is taken over at creation; the first one keeps
    // its three lines and its height as the measure.
    MaintenanceLayer* tall = MaintenanceLayer::create();
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->getMessageLines().size(), 31u);
    EXPECT_GT(tall->getScrollView()->getInnerContainerSize().height, shortHeight);
}

}  // namespace

TEST(EntryScale, MasterValueGivesTheLowDefinitionScale) {
    struct Case {
        int percent;
        // A percentage above zero is divided by 100, so 50 gives 0.5. Zero and negative values
        // fall back to 0.75, which also keeps the inverse scale from dividing by zero.
        float scale;
    } cases[] = {{0, 0.75f}, {-5, 0.75f}, {50, 0.5f}, {100, 1.0f}};
    for (const auto& c : cases) {
        Entry::applySDResourceScale(c.percent);
        EXPECT_FLOAT_EQ(g_fSDResourceScale, c.scale) << c.percent;
        EXPECT_FLOAT_EQ(g_fSDResourceInvScale, 1.f / c.scale) << c.percent;
    }
    // The two scales are globals, so they are put back for the tests that follow.
    engine::resetAllState();
}

TEST(EntryPlayerData, TheEnvelopeAsksForDataAndOptionsAndLeavesOutAnEmptyScheme) {
    // Built without a scene or a server, as the envelope depends on the list of schemes alone. The
    // ids 1 and 2 are the ones that the answer's entries carry as well.
    const Json::Value bare = Entry::playerDataEnvelope({});
    ASSERT_EQ(bare["actions"].size(), 2u);
    EXPECT_EQ(bare["actions"][0]["act"].asString(), "user/getData");
    EXPECT_EQ(bare["actions"][0]["id"].asInt(), 1);
    EXPECT_FALSE(bare["actions"][0].isMember("scheme"));
    EXPECT_EQ(bare["actions"][1]["act"].asString(), "option/getOptions");
    EXPECT_EQ(bare["actions"][1]["id"].asInt(), 2);
    // Exactly two members, "act" and "id": nothing else may slip into the options request.
    EXPECT_EQ(bare["actions"][1].getMemberNames().size(), 2u);
    const Json::Value with = Entry::playerDataEnvelope({"a://x", "b://y"});
    ASSERT_EQ(with["actions"][0]["scheme"].size(), 2u);
    EXPECT_EQ(with["actions"][0]["scheme"][1].asString(), "b://y");
}

TEST_F(EntryTest, LoadsPlayerDataAndOptionsClearsTheLastTournamentAndHandsOverToTheTown) {
    Json::Value tournament(Json::objectValue);
    tournament["bci"]["tid"] = Json::UInt64(77);
    // The record holds a tournament id and nothing more. That is enough for the start-up to ask
    // the server about re-entry.
    Util::SaveData::set(BtlClient::kTournamentRecord, tournament);
    CslTown::GetCurrentPlayerInfo()->mCollaboEventInfo.saveScheme("vh://gift");
    // Marked as built so that the check below can tell whether the start-up took the mark away.
    CslTown::GetCurrentPlayerInfo()->mUnitDiagram.mBuilt = true;
    signIn();
    ASSERT_TRUE(pump.runUntilRealTime([&] { return step() == Entry::kStepLeaving; }, kWait)) << "step " << step();
    // Read while the step is kStepLeaving, because entry() is null as soon as the town's scene
    // runs.
    EXPECT_TRUE(entry()->getStartUpTiming().isStopped()) << "stopped at the hand-over";
    EXPECT_FALSE(CslTown::GetCurrentPlayerInfo()->mUnitDiagram.isBuilt()) << "rebuilt from the reloaded masters";
    ASSERT_TRUE(pump.runUntilRealTime([&] { return inTown(); }, kWait)) << "step " << step();
    const auto envelopes = server.envelopes();
    bool sawData = false, sawReEntry = false;
    for (const auto& e : envelopes) {
        // Envelopes are told apart by their first action. The two flags are needed because the
        // checks inside the loop would pass unnoticed if no such envelope had been sent.
        if (!e.acts().empty() && e.acts()[0] == "user/getData") {
            sawData = true;
            EXPECT_EQ(e.acts(), (std::vector<std::string>{"user/getData", "option/getOptions"}));
            const Json::Value& scheme = e.action("user/getData")["scheme"];
            ASSERT_EQ(scheme.size(), 1u) << "the saved scheme goes with the request";
            EXPECT_EQ(scheme[0].asString(), "vh://gift");
        }
        if (!e.acts().empty() && e.acts()[0] == "groupChatTournament/checkReEntry") {
            sawReEntry = true;
            EXPECT_EQ(e.action("groupChatTournament/checkReEntry")["tournamentID"].asUInt64(), 77u);
        }
    }
    EXPECT_TRUE(sawData);
    EXPECT_TRUE(sawReEntry);
    // No answer to checkReEntry is scripted here, and the saved record is cleared all the same.
    EXPECT_EQ(BtlClient::GetLastTournamentIDFromSaveData(), 0u) << "cleared after the offer step";
    EXPECT_TRUE(Entry::isResidentResLoaded());
    EXPECT_FALSE(Entry::mbUserRegist) << "a new player is handed to the tutorial";
    // The upload mark is set for a newly registered player who ends in the town; without a
    // registration it stays false, as the next test shows.
    EXPECT_TRUE(Entry::UploadRoleDataFlag);
}

TEST_F(EntryTest, TutorialStepZeroWithoutRegistrationGoesToTheTown) {
    // Without a registration in this pass mbUserRegist stays false, so a tutorial step of 0 does
    // not bring in the tutorial.
    Entry::SkipRegist = true;
    Entry::sbShowLogos = false;
    signIn();
    ASSERT_TRUE(pump.runUntilRealTime([&] { return inTown(); }, kWait)) << "step " << step();
    EXPECT_FALSE(Entry::UploadRoleDataFlag);
}

TEST_F(EntryTest, TheRestartOfferComesBackUntilTheRefusalIsConfirmed) {
    // Only the flag is written and no battle record. isExistRestartData() goes by the flag, so
    // this is enough for the offer to appear.
    BtlClient::RestartData::writeRestartFlag(true);
    signIn();
    ASSERT_TRUE(pressDialog("DLT_MSG_btl_restart_ok", "ErrorDlg.dialog_no"));
    // "No" to the second question takes back the refusal and leads to the offer again. Only "yes"
    // to it erases the flag, so a single slip cannot lose the battle.
    ASSERT_TRUE(pressDialog("DLT_MSG_btl_restart_really_not", "ErrorDlg.dialog_no"));
    ASSERT_TRUE(pressDialog("DLT_MSG_btl_restart_ok", "ErrorDlg.dialog_no")) << "no twice asks again";
    EXPECT_TRUE(BtlClient::RestartData::isExistRestartData());
    ASSERT_TRUE(pressDialog("DLT_MSG_btl_restart_really_not", "ErrorDlg.dialog_yes"));
    EXPECT_TRUE(pump.runUntil([] { return !BtlClient::RestartData::isExistRestartData(); }, 5));
    EXPECT_TRUE(pump.runUntilRealTime([&] { return inTown(); }, kWait));
}

TEST_F(EntryTest, AnUnreadableRestartRecordTakesTheFailedRoad) {
    BtlClient::RestartData::writeRestartFlag(true);
    // The flag says that a battle can be resumed, but the record is a text where an object is
    // needed. The offer is made, and the failure shows only after "yes".
    Util::SaveData::set(BtlClient::RestartData::kRecord, "not a record");
    signIn();
    ASSERT_TRUE(pressDialog("DLT_MSG_btl_restart_ok", "ErrorDlg.dialog_yes"));
    ASSERT_TRUE(pressDialog("DLT_MSG_btl_restart_failed", "ErrorDlg.dialog_ok"));
    EXPECT_FALSE(BtlClient::RestartData::isExistRestartData());
    EXPECT_TRUE(pump.runUntilRealTime([&] { return inTown(); }, kWait));
}

TEST_F(EntryTest, ARestartRecordOfAnotherBattleVersionIsNotOfferedAndItsFlagIsErased) {
    Json::Value record(Json::objectValue);
    // The battle's fields are kept as JSON text inside the JSON record, so a whole object is
    // written here as one string.
    record["bci"] = R"({"btlMode":6})";
    Util::SaveData::set(BtlClient::RestartData::kRecord, record);
    Util::SaveData::set(BtlClient::RestartData::kFlagRecord, std::string(R"({"enable":1,"ver":20140612,"edi":0})"));
    signIn();
    // Had the offer opened first, this wait for the failure dialog would run out, so the call also
    // shows that no question was asked.
    ASSERT_TRUE(pressDialog("DLT_MSG_btl_restart_failed", "ErrorDlg.dialog_ok")) << "told, not offered";
    EXPECT_FALSE(BtlClient::RestartData::isExistRestartData());
    EXPECT_TRUE(pump.runUntilRealTime([&] { return inTown(); }, kWait));
    // Only the flag is erased. The comparison with the value written above shows that the battle
    // record was not touched.
    EXPECT_EQ(*Util::SaveData::get(BtlClient::RestartData::kRecord), record) << "record 8 is kept";
}

TEST_F(EntryTest, TheTournamentIsOfferedOnlyWhenAllFiveFieldsMatch) {
    // `field` names the one value that the answer gives differently from the saved record. 1
    // stands for a tournament to offer and 2 for one that is refused; with nothing changed the
    // result is 1.
    struct Case {
        const char* field;
        int answer;
    } cases[] = {{"", 1},     {"tournamentID", 2}, {"chatRoomID", 2},
                 {"ip_addr", 2}, {"port", 2},       {"roomID", 2},
                 // An address longer than its 128-byte buffer is refused, even when the answer names it.
                 {"long", 2}};
    const std::string longAddress(200, '1');
    for (const auto& c : cases) {
        // In the "long" case the record and the answer both get the same 200 characters. All five
        // fields match, so the refusal can only come from the length.
        const std::string address = std::string(c.field) == "long" ? longAddress : "127.0.0.1";
        Json::Value saved(Json::objectValue);
        saved["bci"]["tid"] = Json::UInt64(77);
        saved["bci"]["crid"] = Json::UInt64(88);
        saved["bci"]["ipa"] = address;
        saved["bci"]["pt"] = 9000;
        saved["bci"]["rid"] = 5;
        Util::SaveData::set(BtlClient::kTournamentRecord, saved);
        Json::Value answer(Json::objectValue);
        // This local hides the fixture's entry() inside the loop; the node under test is `e`.
        Json::Value& entry = answer["actResult"][0];
        entry["act"] = "groupChatTournament/checkReEntry";
        Json::Value& info = entry["response"]["tournamentInfo"];
        info["tournamentID"] = Json::UInt64(std::string(c.field) == "tournamentID" ? 78 : 77);
        info["chatRoomID"] = Json::UInt64(std::string(c.field) == "chatRoomID" ? 89 : 88);
        info["roomInfo"]["ip_addr"] = std::string(c.field) == "ip_addr" ? "127.0.0.2" : address;
        info["roomInfo"]["port"] = std::string(c.field) == "port" ? 9001 : 9000;
        info["roomInfo"]["roomID"] = std::string(c.field) == "roomID" ? 6 : 5;
        // A node that is in no scene is enough, as the callback is called directly and its verdict
        // is read back from the node.
        Entry* e = Entry::create();
        ASSERT_NE(e, nullptr);
        e->callback_tournamentReEntry(&answer, 0, "", nullptr);
        EXPECT_EQ(e->getReEntryAnswer(), c.answer) << c.field;
    }
}

TEST_F(EntryTest, TwentyModelsLoadInEightEightAndFour) {
    signIn();
    // The list has to be exchanged after the start-up has filled its own and before kStepModels
    // reads it; the effects step lies between the two.
    ASSERT_TRUE(pump.runUntilRealTime([&] { return step() == Entry::kStepEffects; }, kWait));
    Json::Value list(Json::objectValue);
    for (int i = 0; i < 20; ++i) list["ModelArray"][i]["ChrType"] = "chr" + std::to_string(100 + i);
    AEAnm::Creator::sharedCreator()->init();
    AEAnm::Creator::sharedCreator()->appendByJsonValue(list);
    AEAnm::Creator::sharedCreator()->setUpCrMdlModels();
    ASSERT_TRUE(pump.runUntil([&] { return step() == Entry::kStepModels; }, 3));
    EXPECT_EQ(entry()->getModelCount(), 20);
    std::vector<int> loaded;
    // The limit of five rounds ends the loop if loading stalls. It also ends when the step
    // changes, since step() then no longer equals kStepModels.
    while (step() == Entry::kStepModels && loaded.size() < 5) {
        pump.step();
        loaded.push_back(entry()->getNextModel());
    }
    // One batch a frame: 8, then 16, then the remaining 4 make 20. The step is left in that same
    // frame; one more frame in it would add another 20 to the list.
    EXPECT_EQ(loaded, (std::vector<int>{8, 16, 20}));
    EXPECT_EQ(entry()->getLoadingText(), "20  / 20");
    EXPECT_NEAR(entry()->getProgress(), 100.f, 0.01f);
}

TEST_F(EntryTest, PlayerDataWithoutPlayerInfoKeepsWaiting) {
    // Replaces the script from SetUp by one without "playerinfo", so the request is answered but
    // nothing in the answer names the player.
    server.script("user/getData", ActionScript());
    signIn();
    ASSERT_TRUE(pump.runUntilRealTime([&] { return step() == Entry::kStepWaitPlayerData; }, kWait));
    // The answer must have come in before the check, otherwise an unchanged step would only mean
    // that the request is still out.
    ASSERT_TRUE(pump.runUntilRealTime([] { return HTTPDataMediator::getOutstandingCount() == 0; }, kWait));
    pump.runSeconds(0.5f);
    EXPECT_EQ(step(), Entry::kStepWaitPlayerData);
    EXPECT_FALSE(inTown());
}

// One answer to the player-data envelope, as the server sends it.
Json::Value playerDataAnswer(const Json::Value& dataResponse, int optionsErr) {
    Json::Value answer(Json::objectValue);
    answer["playerinfo"]["userID"] = 501;
    answer["playerinfo"]["name"] = "YOU";
    // Each entry carries its own action name, id and error number. `optionsErr` can therefore
    // refuse the options while the player data beside them is still read.
    Json::Value& data = answer["actResult"][0];
    data["act"] = "user/getData";
    data["id"] = 1;
    data["err"] = 0;
    data["response"] = dataResponse;
    Json::Value& options = answer["actResult"][1];
    options["act"] = "option/getOptions";
    options["id"] = 2;
    options["err"] = optionsErr;
    options["response"]["optionList"]["music"] = 0;
    options["response"]["optionList"]["wanted"] = 0;
    return answer;
}

TEST_F(EntryTest, PlayerDataIsRoutedByActAndSchemeResultsOpenOneDialogEach) {
    startScene(Entry::scene());
    Entry* e = entry();
    ASSERT_NE(e, nullptr);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->mCollaboEventInfo.saveScheme("vh://gift");
    ASSERT_NE(CslTown::NotificationCtrl::mpInstance, nullptr) << "made by the start-up when none lives";
    // Set so that the callback has something to clear; it must be false once the schemes have been
    // answered.
    CslTown::NotificationCtrl::mpInstance->mbURISchemeReceived = true;

    Json::Value response(Json::objectValue);
    // Two groups, the first of them empty. The player's list must still have two entries, so an
    // empty group keeps its place.
    response["buguInfo"][0] = Json::Value(Json::arrayValue);
    response["buguInfo"][1][0] = 3;
    response["eventData"]["id"] = 9;
    response["festivalInfo"]["eventID"] = 4;
    response["exchangeCnt"][0]["exchangeMstBadgeCount"] = 2;
    Json::Value& schemes = response["schemeResult"];
    schemes[0]["message"] = "first";
    schemes[0]["title"] = "Gift";
    schemes[0]["err"] = 0;
    // A null result between two real ones: three entries lead to two dialogs. The result with
    // error 12 gets its dialog too, as only the null entry is passed over.
    schemes[1] = Json::Value();
    schemes[2]["message"] = "second";
    schemes[2]["title"] = "Failed";
    schemes[2]["err"] = 12;
    Json::Value answer = playerDataAnswer(response, 0);
    e->getDataCallback_All(&answer, 1, nullptr, nullptr);

    EXPECT_EQ(player->mBarMobChrInfoArr.size(), 2u);
    EXPECT_EQ(player->mCollaboEventInfo.mID, 9);
    EXPECT_EQ(player->mFestivalInfoCastle.mEventID, 4);
    EXPECT_EQ(player->mExchangeMasterInfo.mExchangeMstBadgeCount, 2);
    EXPECT_EQ(player->mOptionInfo.music, 0);
    EXPECT_EQ(player->mCollaboEventInfo.loadScheme(), nullptr) << "the saved schemes are dropped";
    EXPECT_FALSE(CslTown::NotificationCtrl::mpInstance->mbURISchemeReceived);

    // Two results (the null one skipped): one dialog now, the next when it closes.
    EXPECT_TRUE(e->isSchemeDialogOpen());
    // Two results minus the one on screen leave one in the queue.
    EXPECT_EQ(e->getPendingSchemeCount(), 1u);
    // Counts the scheme dialogs in the whole scene, to show that the second result waits in the
    // queue and is not opened on top of the first.
    auto openDialogs = [&] {
        int n = 0;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (auto* d = dynamic_cast<CslTown::UITextDialog*>(node)) n += d->getDialogID() == "DLT_MSG_scheme_present";
            for (engine::Node* c : node->getChildren()) walk(c);
        };
        walk(director()->getRunningScene());
        return n;
    };
    EXPECT_EQ(openDialogs(), 1);
    // The callback is called directly in place of a press. It opens the waiting result, so the
    // queue is empty while a dialog is still open.
    e->schemeDialogCallback(UIDialogBase::DLG_BTN_OK);
    EXPECT_TRUE(e->isSchemeDialogOpen());
    EXPECT_EQ(e->getPendingSchemeCount(), 0u);
    e->schemeDialogCallback(UIDialogBase::DLG_BTN_OK);
    EXPECT_FALSE(e->isSchemeDialogOpen()) << "none left: the wait ends";

    // A refused entry is not read; without "eventData" the event record is emptied.
    Json::Value bare(Json::objectValue);
    Json::Value second = playerDataAnswer(bare, 7);
    // Set to 1 because the refused entry carries 0: if it were read, the value would change.
    player->mOptionInfo.music = 1;
    e->getDataCallback_All(&second, 1, nullptr, nullptr);
    // The first answer had set the id to 9. An answer without "eventData" must put it back to 0
    // and not keep the old event.
    EXPECT_EQ(player->mCollaboEventInfo.mID, 0);
    EXPECT_EQ(player->mOptionInfo.music, 1);
    EXPECT_FALSE(e->isSchemeDialogOpen());
}

// The start-up readies the tutorial, runs one pass and goes straight to the
// battle only when the pass stopped at a replay that loaded; everything
// else, a battle start too, opens the town.
TEST_F(EntryTest, TheHandOverTakesTheTutorialsReplayOrTheTownAfterOnePass) {
    // Step 5 stops at the replay, and step 6 is where a refused replay goes on to. Step 1 shows a
    // plain pause and step 9 a battle start. No entry has the id 99.
    const std::string script =
        R"({"ParamArray": [{"id": 1, "cmd": "setFlag", "param1": "3", "wait": "w"},
                           {"id": 5, "cmd": "replay", "param1": "7", "wait": "w"},
                           {"id": 6, "cmd": "setFlag", "param1": "4", "wait": "w"}, {"id": 7, "cmd": "end"},
                           {"id": 9, "cmd": "battleStart", "param1": "777"}]})";
    // `stepAfter` tells where the one pass stopped: a replay that loaded stays at 5, a refused one
    // moves to 6 and waits there, and an unknown step ends at 0. `upload` is true in the cases
    // that open the town and false in those that open the battle.
    struct Case {
        const char* what;
        int step;
        bool manager;     // one is there already (ended)
        bool badReplay;   // "replay.txt" does not read as a replay
        bool battle;
        bool upload;
        int stepAfter;
        int state;
    } cases[] = {
        {"a replay", 5, true, false, true, false, 5, TutorialManager::kStateBattleReady},
        {"a replay, the manager made", 5, false, false, true, false, 5, TutorialManager::kStateBattleReady},
        {"a refused replay goes on to the town", 5, false, true, false, true, 6, TutorialManager::kStateRunning},
        {"a plain step", 1, true, false, false, true, 1, TutorialManager::kStateRunning},
        {"a battle start opens the town", 9, false, false, false, true, 9, TutorialManager::kStateBattleReady},
        {"no such step: ended", 99, false, false, false, true, 0, TutorialManager::kStateEnded},
    };
    // An array and not a pointer to a literal, because mkdtemp writes the folder's real name over
    // the X characters.
    char pattern[] = "/tmp/entrytutorial-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::resetAllState();
        // The reset drops the resource root as well, so the path is set again before the script
        // and the scene are loaded.
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        testkit::useTutorialScript(folder, script);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the start-up reads it. The other branch removes what an earlier case may have
        // left.
        if (c.badReplay) std::ofstream(folder + "/replay.txt") << "not a replay";
        else std::filesystem::remove(folder + "/replay.txt");
        gBattleClientInfo.clear(0);
        startScene(Entry::scene());
        // Marks a player who has just registered, for whom the hand-over brings in the tutorial;
        // it must take the mark back.
        Entry::mbUserRegist = true;
        Entry::UploadRoleDataFlag = false;
        if (c.manager) {
            // A manager made with step 0 starts out ended. The hand-over has to bring it to the
            // player's step, with the same result as when it makes the manager itself.
            ASSERT_NE(TutorialManager::create(0), nullptr);
            ASSERT_EQ(TutorialManager::mpInstance->mWaitState, TutorialManager::kStateEnded);
        }
        CslTown::GetCurrentPlayerInfo()->mTutorial = c.step;
        // Called directly, which skips the sign-in and the loading. The tutorial step is set just
        // before because the hand-over reads it.
        entry()->replaceNextScene();
        pump.runSeconds(1.f);
        EXPECT_FALSE(Entry::mbUserRegist);
        EXPECT_EQ(Entry::UploadRoleDataFlag, c.upload);
        engine::Scene* running = director()->getRunningScene();
        ASSERT_NE(running, nullptr);
        ASSERT_FALSE(running->getChildren().empty());
        engine::Node* first = running->getChildren().front();
        EXPECT_EQ(dynamic_cast<BattleSceneWaiting*>(first) != nullptr, c.battle);
        EXPECT_EQ(dynamic_cast<CastleTownEntry*>(first) != nullptr, !c.battle);
        TutorialManager* tutorial = TutorialManager::mpInstance;
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(tutorial->mCurrentStep, c.stepAfter);
        EXPECT_EQ(tutorial->mWaitState, c.state);
        // The manager is a node too: unless it is moved into the new scene, it would be lost with
        // the start-up's.
        EXPECT_EQ(tutorial->getParent(), running) << "the new scene holds the tutorial";
        EXPECT_EQ(gBattleClientInfo.battleMode == Battle::BattleMode::Replay, c.battle);
        // In the town cases the cast gives null and the check is skipped.
        if (auto* waiting = dynamic_cast<BattleSceneWaiting*>(first)) {
            EXPECT_TRUE(waiting->isReplay());
        }
        tutorial->quit();
    }
    std::error_code ec;
    // With the error code the call does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(folder, ec);
}

TEST_F(EntryTest, AResumedBattleInTheMiddleIsMarkedSoAndAReportersStartUpIsLogged) {
    Json::Value record(Json::objectValue);
    record["bci"] = R"({"btlMode":1})";
    // JSON text nested twice: the list is a string in the record, and "st" is again a string that
    // holds a list. Its 10000 is the unit id that the next member names.
    record["suarr"] = R"([{"id":501,"st":"[10000]"}])";
    record["uloci"] = R"([{"unitID":10000}])";
    Util::SaveData::set(BtlClient::RestartData::kRecord, record);
    BtlClient::RestartData::writeRestartFlag(true);
    // Written out because the fixture's login() sets no "reporter" member. This script replaces
    // the one from SetUp.
    ActionScript loginScript;
    loginScript.answerMembers["result"] = 0;
    loginScript.response["userID"] = 501;
    loginScript.response["name"] = "YOU";
    loginScript.response["reporter"] = 1;
    server.script("user/login", loginScript);
    CslTown::GetCurrentPlayerInfo()->mSendLogFlag = 1;
    signIn();
    ASSERT_TRUE(pressDialog("DLT_MSG_btl_restart_ok", "ErrorDlg.dialog_yes"));
    // The battle's flags are read at the hand-over step, before the next scene can change them.
    ASSERT_TRUE(pump.runUntil([&] { return step() == Entry::kStepLeaving; }, 5));
    EXPECT_TRUE(gBattleClientInfo.restartInTheMiddle);
    EXPECT_TRUE(gBattleClientInfo.noReplay) << "a battle resumed in the middle keeps no replay";
    EXPECT_TRUE(gBattleClientInfo.isBackupedBattleInTheMiddle());
    bool logged = false;
    for (const auto& e : server.envelopes()) {
        const Json::Value& report = e.action("common/saveClashReport");
        if (report.isNull()) continue;
        // rfind with position 0 can match only at the start of the text, which makes it a prefix
        // test. If there are several reports, the last one decides.
        logged = report["message"].asString().rfind("Entry::cnum=", 0) == 0;
    }
    EXPECT_TRUE(logged) << "a reporter's start-up sends the model count and the cache";
}
