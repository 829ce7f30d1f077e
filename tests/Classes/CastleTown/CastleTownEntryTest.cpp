// The town's loading scene against the test kit's game server: both batches
// as the server records them, the answers filling the player state, the
// login and failure roads, and the hand-over to the main scene.

#include "CastleTown/CastleTownEntry.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Animation/AepData.h"
#include "Animation/Creator.h"
#include "ApiFixture.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownPreload.h"
#include "Entry.h"
#include "GUI/InputManager.h"
#include "InputNameLayer.h"
#include "MaintenanceLayer.h"
#include "Tutorial/TutorialManager.h"
#include "UnitWalkingLayer.h"
#include "Util/TextManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TransitionTiles.h"
#include "engine/ui/EditBox.h"
#include "java/JavaRegistry.h"

namespace apitest {
namespace {

using testkit::ActionScript;

// The Java class under which the ban dialog test scripts openUrlC2J; the registry matches answers
// by class, method and signature, so the three have to agree with what the native side calls.
const char* kMiscClass = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";

// Each test scripts the server's answers, begins a visit with start(), pumps frames until the main
// scene or a dialog is there, and then reads the recorded envelopes and the player state. Much of
// the input and result lives in statics (Entry, CastleTownMain, CslTown), so loops over cases set
// these again for every case.
class CastleTownEntryTest : public ApiTest {
protected:
    // Scripts the answers a plain later visit needs. A test that scripts user/login or
    // user/getData again counts on its own answer taking over from these, so it has to do so
    // before the request is answered.
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        // The master data owns the live text table: made first, texts set later stay.
        DataBase::MasterData::sharedMasterData();
        // Tests below name AnmETC.json and MasterValue.json without a folder, so the resource root
        // has to point at the project's own resources.
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        ActionScript login;
        login.response["userID"] = 501;
        login.response["name"] = "YOU";
        login.response["friendCode"] = "FC501";
        server.script("user/login", login);
        ActionScript data;
        data.answerMembers["playerinfo"]["userID"] = 501;
        // 120 is what a later visit must read back as mKeenCount. The first-visit test expects 77
        // from the shop's answer instead, so the two sources cannot be confused.
        data.answerMembers["playerinfo"]["keenCount"] = 120;
        data.response["buguInfo"] = Json::Value(Json::arrayValue);
        server.script("user/getData", data);
        // The listener captures this fixture, so it has to be taken off the director before the
        // fixture goes; TearDown does that first.
        director()->setSceneChangeListener([this](engine::Scene*, engine::Scene* next) {
            scenes.push_back(next);
            // Kept as it comes in: a quick load may be gone again before a test looks.
            if (CastleTownEntry* entry = loadingIn(next)) loadingsShown.push_back(entry);
        });
    }
    // The order matters: the listener goes first, because the base tear-down may still change
    // scenes and would then call into a fixture on its way out. The Java registry is emptied as
    // well, so that scripted answers and recorded calls do not reach the next test.
    void TearDown() override {
        director()->setSceneChangeListener(nullptr);
        java::JavaRegistry::getInstance().reset();
        ApiTest::TearDown();
    }

    // Runs a new loading scene.
    CastleTownEntry* start(bool firstLogin, int situation = 0) {
        // Both statics are set before the scene is built, since the loading scene receives neither
        // as an argument.
        Entry::sbFirstLogin = firstLogin;
        CastleTownMain::msEntryUISituation = situation;
        startScene(CastleTownEntry::scene(false));
        return loading();
    }
    // Looks at direct children only. A null scene and a scene without a loading layer both give
    // null, so callers can pass whatever the director is running.
    static CastleTownEntry* loadingIn(engine::Node* scene) {
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* l = dynamic_cast<CastleTownEntry*>(child)) return l;
        return nullptr;
    }
    CastleTownEntry* loading() const { return loadingIn(director()->getRunningScene()); }
    // Counts only when the main layer is the first child of the running scene. While another scene
    // is running, or one without children, the answer is false, so a wait on this ends once the
    // town itself is up.
    bool inMainScene() const {
        engine::Scene* scene = director()->getRunningScene();
        return scene && !scene->getChildren().empty() && dynamic_cast<CastleTownMain*>(scene->getChildren().front());
    }
    static std::string lastDialog() { return testkit::lastDialogID(); }
    bool waitDialog(const char* id) { return waitFor([&] { return lastDialog() == id; }); }
    // Releases the button by its widget name, not by a position. The 0.3 seconds ahead give the
    // dialog time to open, and the 30 frames after let its callback and the scene change it asks
    // for run.
    void pressOk() {
        net.runSeconds(0.3f);
        InputManager::getInstance()->touchEvent("ErrorDlg.dialog_ok", InputManager::TOUCH_EVENT_ENDED);
        net.step(30);
    }
    // The envelopes of the loading scene (the main scene's own requests left out).
    std::vector<testkit::GameEnvelope> loadingEnvelopes() const {
        std::vector<testkit::GameEnvelope> out;
        for (const auto& e : server.envelopes()) {
            // An envelope without acts starts as false and is therefore kept; otherwise it would
            // pass the all-of test below without a single act having been checked.
            bool town = !e.acts().empty();
            // One act outside the four is enough to keep the envelope. For example,
            // castle/getBadgeCount2 alone is left out, but together with user/login it stays in.
            for (const auto& a : e.acts())
                town &= a == "castle/getBadgeCount2" || a == "user/getLoginBonus" || a == "user/lookedMsgID" ||
                        a == "help/info";
            if (!town) out.push_back(e);
        }
        return out;
    }
    // The envelopes that carried the town data batch.
    std::vector<testkit::GameEnvelope> batches() const {
        std::vector<testkit::GameEnvelope> out;
        for (const auto& e : server.envelopes())
            if (e.acts().size() >= 5) out.push_back(e);
        return out;
    }
    // Gives a successful answer: the JSON text becomes the response, and the error code stays at
    // its default.
    static ActionScript answer(const char* json) {
        ActionScript script;
        script.response = parse(json);
        return script;
    }
    // Counts by method name alone, whatever the class or signature. The calls pile up over a test,
    // so a loop over cases clears them before each one.
    int javaCalls(const char* method) const {
        int n = 0;
        for (const auto& c : java::JavaRegistry::getInstance().calls()) n += c.methodName == method;
        return n;
    }

    // In the order the director changed to them. The pointers are not retained, so an entry may be
    // followed only while its scene is still alive, as the transition test does with index 1 as
    // soon as it appears.
    std::vector<engine::Scene*> scenes;
    // Only compared, never followed: the scenes may be gone.
    std::vector<const CastleTownEntry*> loadingsShown;
};

TEST_F(CastleTownEntryTest, TheFirstVisitSendsFiveActionsWithoutLoginAndMergesThePlayerState) {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // The tutorial step 3 and the ruby count 9 are in none of the scripted answers, so finding
    // them unchanged afterwards shows that the answer was merged into the existing record.
    player->mTutorial = 3;
    player->mRubyCount = 9;
    ActionScript shop;
    // A first visit sends no user/getData, so the player data rides on the shop's answer here:
    // playerinfo has to be taken from whichever action carries it.
    shop.answerMembers["playerinfo"]["keenCount"] = 77;
    server.script("shop/itemList", shop);
    start(true);
    ASSERT_TRUE(waitFor([&] { return inMainScene(); }));
    ASSERT_EQ(loadingEnvelopes().size(), 1u) << "no login";
    const testkit::GameEnvelope batch = loadingEnvelopes()[0];
    EXPECT_EQ(batch.acts(), (std::vector<std::string>{"shop/itemList", "friend/info", "castle/assistMember",
                                                      "castle/getDefenseInfo", "league/info"}));
    for (Json::ArrayIndex i = 0; i < batch.actions().size(); ++i) {
        // The IDs count from 1 within the batch: index 0 carries ID 1 and index 4 carries ID 5.
        EXPECT_EQ(batch.actions()[i]["id"].asInt(), static_cast<int>(i) + 1);
        // The names come back sorted, and comparing the whole list also shows that no flag goes
        // out on a first visit.
        EXPECT_EQ(batch.actions()[i].getMemberNames(), (std::vector<std::string>{"act", "id"}));
    }
    EXPECT_EQ(batch.request.header("Accept-Encoding"), "gzip");
    EXPECT_EQ(player->mKeenCount, 77);
    EXPECT_EQ(player->mTutorial, 3) << "merged, not replaced";
    EXPECT_EQ(player->mRubyCount, 9);
    EXPECT_FALSE(Entry::sbFirstLogin) << "cleared when the town opens";
    // The player's tutorial step is 3, yet no manager exists: a first visit does not make one
    // here, unlike the later visit with step 4 in the test of the town parts.
    EXPECT_EQ(TutorialManager::mpInstance, nullptr);
}

TEST_F(CastleTownEntryTest, ALaterVisitLogsInFirstThenSendsSixActionsWithTheArrivalFlag) {
    // Of these arrivals only situation 4 sets the flag. Situation 8 is there to show that the flag
    // is not simply "the situation is not zero".
    const struct {
        int situation;
        int flag;
    } cases[] = {{0, 0}, {4, 1}, {8, 0}};
    for (const auto& c : cases) {
        // The envelopes pile up over the cases; without this the count of two below would hold for
        // the first case only.
        server.clearEnvelopes();
        // A marker that no answer carries. It has to fall to 0, because a later visit starts a new
        // player record, where the first visit keeps the old one.
        CslTown::GetCurrentPlayerInfo()->mRubyCount = 9;
        start(false, c.situation);
        ASSERT_TRUE(waitFor([&] { return inMainScene(); })) << c.situation;
        const auto envelopes = loadingEnvelopes();
        // The login goes out alone and the batch follows as a second envelope, since the batch
        // waits for the login's answer.
        ASSERT_EQ(envelopes.size(), 2u);
        EXPECT_EQ(envelopes[0].acts(), std::vector<std::string>{"user/login"});
        EXPECT_EQ(envelopes[1].acts(), (std::vector<std::string>{"user/getData", "shop/itemList", "friend/info",
                                                                 "castle/assistMember", "castle/getDefenseInfo",
                                                                 "league/info"}));
        const Json::Value& data = envelopes[1].actions()[0];
        EXPECT_EQ(data["id"].asInt(), 1);
        // Compared as a Json::Value, so the type counts too: a flag sent as the string "1" would
        // not be equal.
        EXPECT_EQ(data["flag"], Json::Value(c.flag)) << c.situation;
        EXPECT_EQ(data.getMemberNames(), (std::vector<std::string>{"act", "flag", "id"}));
        // Six actions make the last ID 6: user/getData comes in front and moves each of the other
        // five up by one.
        EXPECT_EQ(envelopes[1].actions()[5]["id"].asInt(), 6);
        EXPECT_EQ(CslTown::GetCurrentUserName(), "YOU");
        EXPECT_EQ(CslTown::GetCurrentFriendCode(), "FC501");
        EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mKeenCount, 120);
        EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mRubyCount, 0) << "replaced by the new data";
    }
}

TEST_F(CastleTownEntryTest, TheAnswersFillFriendsAssistingFriendsDefenceLeagueAndTheTownParts) {
    ActionScript data;
    data.answerMembers["playerinfo"]["userID"] = 501;
    // A step other than 0 on a later visit is what makes the tutorial manager checked further
    // down.
    data.answerMembers["playerinfo"]["tutorial"] = 4;
    data.response = parse(R"({"buguInfo": [], "eventData": {"id": 7, "startDate": "2030-01-01 00:00:00"},
        "exchangeCnt": [{"exchangeMstBadgeCount": 6}],
        "stadiumSchedule": {"stadiumSchedule": []}, "festivalInfo": {}})");
    server.script("user/getData", data);
    // Four entries give two friends: the one without a userID and the bare number 5 are passed
    // over without spoiling the rest of the list.
    server.script("friend/info", answer(R"({"list": [{"userID": 7, "name": "SEVEN"}, {"userID": 8, "name": "EIGHT"},
                                                     {"name": "no id"}, 5]})"));
    // ID 11 comes twice. The second entry has a name but no level, so the record ends with the
    // name "B" from the second and the level 3 from the first.
    server.script("castle/assistMember", answer(R"([{"userID": 11, "name": "A", "lv": 3},
                                                    {"userID": 12, "name": "C"},
                                                    {"userID": 11, "name": "B"}])"));
    server.script("league/info", answer(R"({"leagueInfo": {"class": 4}})"));
    start(false);
    ASSERT_TRUE(waitFor([&] { return inMainScene(); }));
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    EXPECT_EQ(player->mFriends.size(), 2u);
    ASSERT_NE(player->mFriends.findByID(8u), nullptr);
    EXPECT_EQ(player->mFriends.findByID(8u)->mName, "EIGHT");
    CslTown::AssistFriendInfoArr* assist = CslTown::AssistFriendInfoArr::mpInstance;
    ASSERT_NE(assist, nullptr);
    ASSERT_EQ(assist->size(), 2u) << "a repeated ID reads twice into one record";
    const CslTown::AssistFriendInfo* eleven = assist->findByID(11);
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(eleven->mName, "B");
    EXPECT_EQ(eleven->mLv, 3);
    EXPECT_EQ(player->mLeaguePeriodInfo.mClass, 4);
    EXPECT_EQ(player->mCollaboEventInfo.mID, 7);
    EXPECT_EQ(player->mExchangeMasterInfo.mExchangeMstBadgeCount, 6);
    ASSERT_NE(TutorialManager::mpInstance, nullptr) << "a later visit in the tutorial makes its manager";
    // Made at step 4 of the sample script, which the main scene's start then
    // runs: a jump to the first town steps, whose navigator waits for a tap.
    EXPECT_EQ(TutorialManager::mpInstance->mCurrentStep, 102);
    EXPECT_EQ(TutorialManager::mpInstance->mWaitState, TutorialManager::kStateNaviTap);
    // Ended by hand, so that the second visit does not begin with this visit's tutorial still
    // leading.
    TutorialManager::mpInstance->quit();

    // The next visit starts a fresh assisting list; an answer without event data clears the record.
    server.script("castle/assistMember", answer(R"([{"userID": 12}])"));
    // Takes the place of the first visit's answer. With no eventData in it, the event ID has to go
    // from 7 back to 0.
    server.script("user/getData", ActionScript());
    start(false);
    ASSERT_TRUE(waitFor([&] { return inMainScene(); }));
    ASSERT_NE(CslTown::AssistFriendInfoArr::mpInstance, nullptr);
    // The first visit left IDs 11 and 12 behind; a list kept from visit to visit would still hold
    // two records.
    EXPECT_EQ(CslTown::AssistFriendInfoArr::mpInstance->size(), 1u);
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mCollaboEventInfo.mID, 0);
}

TEST_F(CastleTownEntryTest, TheDefenceAnswerSetsThePlacementAndACostOfAtLeastOne) {
    // The units text decides whether anything changes. When it is empty or missing, placement and
    // cost both stay. When it is no string, the placement becomes empty and the cost 1, even
    // though the answer says 3. With a usable text the cost is taken, but 0, -4 and the string "3"
    // all end as 1.
    const struct {
        const char* response;
        const char* placement;
        int cost;
    } cases[] = {
        {R"({"units": "10001,3,4", "defenseCostID": 0})", "10001,3,4", 1},
        {R"({"units": "10001,3,4", "defenseCostID": -4})", "10001,3,4", 1},
        {R"({"units": "10002", "defenseCostID": 3})", "10002", 3},
        {R"({"units": "10002", "defenseCostID": "3"})", "10002", 1},
        {R"({"units": [1, 2], "defenseCostID": 3})", "", 1},
        {R"({"units": 12, "defenseCostID": 3})", "", 1},
        {R"({"units": "", "defenseCostID": 3})", "kept", 5},
        {R"({"defenseCostID": 3})", "kept", 5},
    };
    for (const auto& c : cases) {
        server.script("castle/getDefenseInfo", answer(c.response));
        start(true);
        CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
        // Marked after the start and before frames are pumped, so that a change seen later comes
        // from the answer. A first visit merges into the record, which is why the marks can
        // survive at all.
        player->mDefenseData = "kept";
        player->mDefenseCostLevel = 5;
        ASSERT_TRUE(waitFor([&] { return inMainScene(); })) << c.response;
        EXPECT_EQ(player->mDefenseData, c.placement) << c.response;
        EXPECT_EQ(player->mDefenseCostLevel, c.cost) << c.response;
    }
}

TEST_F(CastleTownEntryTest, AFailingActionShowsTheConnectionDialogWhoseButtonRestartsTheLoading) {
    ActionScript failing;
    failing.err = 10210;
    failing.answerMembers["playerinfo"]["keenCount"] = 55;
    // The other four actions of the batch succeed; one failing action is enough to keep the town
    // closed.
    server.script("friend/info", failing);
    CastleTownEntry* first = start(true);
    ASSERT_TRUE(waitDialog("DLT_ERR_CNCT_FAILED_2"));
    // The dialog alone would not prove that the loading has stopped, so 60 more frames get the
    // chance to open the town.
    net.step(60);
    EXPECT_EQ(loading(), first) << "the town does not open";
    EXPECT_EQ(first->getRequestState(), CastleTownEntry::kReqSending);
    // The flag falls only when the town opens, so the loading started by the button takes the
    // first visit's road again, without a login.
    EXPECT_TRUE(Entry::sbFirstLogin);

    // With the script still in place friend/info would fail again and the restarted loading would
    // end at the same dialog.
    server.clearScripts();
    // Held, so that the new loading scene cannot take the old one's address.
    first->retain();
    pressOk();
    const bool restarted = waitFor([&] {
        return std::any_of(loadingsShown.begin(), loadingsShown.end(), [&](const CastleTownEntry* e) { return e != first; });
    });
    // Released before the assertion, because a failing ASSERT returns from the test at once and
    // would leave the scene retained.
    first->release();
    ASSERT_TRUE(restarted) << "a new loading scene";
    ASSERT_TRUE(waitFor([&] { return inMainScene(); }));
}

TEST_F(CastleTownEntryTest, NoAnswerIsSentAgainAFewTimesWithAGrowingPauseThenTheConnectionDialog) {
    testkit::Reply broken;
    broken.body = "not json";
    // A raw reply stands in for the scripted answers of all requests, so each resend meets the
    // same unreadable body.
    server.setRawReply(broken);
    start(true);
    std::vector<long> arrivals;
    // The limit of 20 seconds is real time and only bounds the wait; the pauses themselves are
    // measured in stepped frames.
    ASSERT_TRUE(net.runUntilRealTime(
        [&] {
            // Notes the frame in which the envelope count was seen to grow. One entry per poll is
            // enough, since the resends are at least 30 frames apart.
            if (server.envelopeCount() > arrivals.size()) arrivals.push_back(net.framesStepped());
            return lastDialog() == "DLT_ERR_CNCT_FAILED_2";
        },
        std::chrono::seconds(20)));
    net.step(200);
    EXPECT_EQ(server.envelopeCount(), 1u + CastleTownEntry::kMaxResends) << "no resends without end";
    ASSERT_EQ(arrivals.size(), 1u + CastleTownEntry::kMaxResends);
    for (size_t i = 1; i < arrivals.size(); ++i) {
        // The least pause doubles with each resend: 30 frames before the first, 60 before the
        // second, 120 before the third.
        EXPECT_GE(arrivals[i] - arrivals[i - 1], static_cast<long>(30 * (1 << (i - 1)))) << "the pause grows";
    }
    EXPECT_FALSE(inMainScene());
}

TEST_F(CastleTownEntryTest, AJsonNullOrMalformedAnswerNeverOpensTheTownWithStaleState) {
    // Null data counts as no answer and is sent again up to the limit. A string, or an object that
    // has playerinfo but no action results, is an answer that failed, so one envelope is all there
    // is.
    const struct {
        const char* body;
        std::size_t envelopes;
    } cases[] = {
        {R"({"status": 1, "data": null})", 1 + CastleTownEntry::kMaxResends},
        {R"({"status": 1, "data": "busy"})", 1},
        {R"({"status": 1, "data": {"playerinfo": {"keenCount": 3}}})", 1},
    };
    for (const auto& c : cases) {
        server.clearEnvelopes();
        testkit::Reply reply;
        reply.body = c.body;
        server.setRawReply(reply);
        // The third body carries a keenCount of 3; staying at 40 shows that player data from an
        // answer without results is not taken over.
        CslTown::GetCurrentPlayerInfo()->mKeenCount = 40;
        start(true);
        ASSERT_TRUE(waitFor([&] { return lastDialog() == "DLT_ERR_CNCT_FAILED_2"; }, std::chrono::seconds(20)))
            << c.body;
        net.step(60);
        EXPECT_EQ(server.envelopeCount(), c.envelopes) << c.body;
        EXPECT_FALSE(inMainScene()) << c.body;
        EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mKeenCount, 40) << c.body;
    }
}

TEST_F(CastleTownEntryTest, LoginFailuresShowTheirDialogAndSendNoBatch) {
    // Code 777 ends at the same dialog as 10001. The last case answers with a bare result of 0
    // instead of a list of action results and leads to the other connection dialog.
    const struct {
        int err;
        bool withResult;
        const char* dialog;
    } cases[] = {
        {10103, true, "DLT_ERR_USER_BAN"}, {10001, true, "DLT_ERR_CNCT_FAILED_2"},
        {10008, true, "DLT_ERR_ADM_LIMIT"}, {777, true, "DLT_ERR_CNCT_FAILED_2"},
        {0, false, "DLT_ERR_CNCT_FAILED"},
    };
    for (const auto& c : cases) {
        server.clearEnvelopes();
        // A raw reply goes ahead of the scripts, so a scripted login error shows only when no raw
        // reply is set.
        server.clearRawReply();
        if (c.withResult) {
            ActionScript login;
            login.err = c.err;
            server.script("user/login", login);
        } else {
            testkit::Reply reply;
            reply.body = R"({"status": 1, "data": {"result": 0}})";
            server.setRawReply(reply);
        }
        CastleTownEntry* scene = start(false);
        ASSERT_TRUE(waitDialog(c.dialog)) << c.err;
        net.step(30);
        // One envelope is the login itself; a second one would be the batch, which must wait for a
        // login that succeeded.
        EXPECT_EQ(server.envelopeCount(), 1u) << c.err;
        EXPECT_FALSE(scene->isLoginDone()) << c.err;
    }
}

TEST_F(CastleTownEntryTest, TheBanDialogOpensOnlyAWebContactAddressAndReturnsToTheStartUp) {
    // The signature names a method that takes a string and returns nothing, so an empty value is
    // its whole answer.
    java::JavaRegistry::getInstance().scriptAnswer(kMiscClass, "openUrlC2J", "(Ljava/lang/String;)V",
                                                   java::JavaValue());
    const struct {
        // The address comes from the text table. One with the https scheme is handed to Java, one
        // with another scheme is not, and in both cases the button still leads back to the
        // start-up.
        const char* url;
        int opened;
    } cases[] = {{"https://help.example.com/contact", 1}, {"javascript:alert(1)", 0}};
    for (const auto& c : cases) {
        java::JavaRegistry::getInstance().clearCalls();
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
            std::string(R"({"ParamArray": [{"tid": "CONTACT_URL", "txtString": ")") + c.url + "\"}]}"));
        ActionScript login;
        login.err = 10103;
        server.script("user/login", login);
        // Set back for each case, so that a true left by the case before cannot satisfy the check
        // at the end.
        Entry::SkipRegist = false;
        start(false);
        ASSERT_TRUE(waitDialog("DLT_ERR_USER_BAN"));
        pressOk();
        EXPECT_EQ(javaCalls("openUrlC2J"), c.opened) << c.url;
        ASSERT_FALSE(scenes.empty());
        engine::Scene* now = director()->getRunningScene();
        ASSERT_NE(now, nullptr);
        ASSERT_FALSE(now->getChildren().empty());
        EXPECT_NE(dynamic_cast<Entry*>(now->getChildren().front()), nullptr) << "back to the start-up";
        EXPECT_TRUE(Entry::SkipRegist) << "the start-up skips the registration";
    }
}

TEST_F(CastleTownEntryTest, GlobalEventsDuringLoadingLeadOutOfTheTown) {
    // The results are raised on the layer directly, without a server answer behind them.
    // Maintenance leads to its own layer and a new asset version to the start-up; the other three
    // load the town again in a fresh scene.
    const struct {
        std::function<void(CastleTownEntry*)> raise;
        const char* dialog;
        std::function<bool(engine::Node*)> next;
    } cases[] = {
        {[](CastleTownEntry* l) { l->onResultMaintenance(); }, "DLT_ERR_MAINTE",
         [](engine::Node* n) { return dynamic_cast<MaintenanceLayer*>(n) != nullptr; }},
        {[](CastleTownEntry* l) { l->onResultAssetBundleVersion(); }, "DLT_ERR_ASSET_VERSION",
         [](engine::Node* n) { return dynamic_cast<Entry*>(n) != nullptr; }},
        {[](CastleTownEntry* l) { l->onResultUnknown(); }, "DLT_ERR_CNCT_FAILED",
         [](engine::Node* n) { return dynamic_cast<CastleTownEntry*>(n) != nullptr; }},
        {[](CastleTownEntry* l) { l->onErrRetryMax(3); }, "DLT_ERR_CNCT_FAILED_2",
         [](engine::Node* n) { return dynamic_cast<CastleTownEntry*>(n) != nullptr; }},
        {[](CastleTownEntry* l) { l->onResultAppVersion(); }, "DLT_ERR_APP_VERSION",
         [](engine::Node* n) { return dynamic_cast<CastleTownEntry*>(n) != nullptr; }},
    };
    for (const auto& c : cases) {
        // The delayed login answer keeps the loading scene from moving on by itself while the
        // event is raised.
        server.setDelay(400);
        CastleTownEntry* scene = start(false);
        c.raise(scene);
        ASSERT_TRUE(waitDialog(c.dialog)) << c.dialog;
        const int step = scene->getStep();
        net.step(10);
        // Ten frames would be enough to go on if the event had not stopped the steps.
        EXPECT_EQ(scene->getStep(), step) << "the steps stop: " << c.dialog;
        pressOk();
        engine::Scene* now = director()->getRunningScene();
        ASSERT_TRUE(now && !now->getChildren().empty()) << c.dialog;
        EXPECT_TRUE(c.next(now->getChildren().front())) << c.dialog;
        // Three of the cases expect the same type of layer as the one they leave, so the type
        // alone would also match a scene that never changed.
        EXPECT_NE(now->getChildren().front(), scene) << c.dialog;
        server.setDelay(0);
        // Lets the delayed request finish, so that its answer does not arrive in the middle of the
        // next case.
        ASSERT_TRUE(waitFor([&] { return idle(); }));
    }
}

// The loading scene reads the town's sheets and models ahead, in frames
// before the one that builds the main scene: that frame decodes none of the
// pictures, and every sheet and model is in the caches when it comes.
TEST_F(CastleTownEntryTest, TheTownsSheetsAreReadAheadAndTheFrameThatBuildsTheTownDecodesNone) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    // The model list has to be in the creator before the loading starts, because the models to
    // read ahead are looked up from it.
    ASSERT_TRUE(creator->appendByJson("AnmETC.json"));
    creator->setUpCrMdlModels();
    AEAnm::AepDataCache* models = AEAnm::AepDataCache::sharedAepDataCache();
    // Models cached by an earlier test would count as read ahead, so the cache starts empty.
    models->releaseAll();
    const std::vector<std::string> townModels = CslTown::TownPreload::townModels();
    EXPECT_EQ(townModels.size(), 23u);
    start(true);
    std::vector<std::string> before = textures->getKeys();
    std::vector<std::string> decodedWhileBuilding;
    // Begins with every model, so the final check fails if no poll ever saw the loading layer
    // before its last step.
    std::vector<std::string> modelsNotAhead = townModels;
    bool built = false;
    ASSERT_TRUE(waitFor([&] {
        const std::vector<std::string> now = textures->getKeys();
        CastleTownEntry* layer = loading();
        // Filled afresh on each poll while the layer is short of its last step. What is left at
        // the end is therefore the state just before the frame that built the main scene.
        if (!built && layer && layer->getStep() < CastleTownEntry::kStepCount) {
            modelsNotAhead.clear();
            for (const std::string& file : townModels)
                if (!models->isCached(file)) modelsNotAhead.push_back(file);
        }
        if (!built && layer && layer->getStep() == CastleTownEntry::kStepCount) {
            // Quit has run in the frame just stepped: it built the main scene.
            built = true;
            // The keys present now but not after the previous poll are the pictures decoded in
            // this one frame, because "before" is brought up to date at the end of each poll.
            for (const std::string& key : now)
                if (std::find(before.begin(), before.end(), key) == before.end()) decodedWhileBuilding.push_back(key);
            for (const auto& sheets : {CslTown::TownPreload::commonSheets(), CslTown::TownPreload::playerSheets()})
                for (const std::string& sheet : sheets) EXPECT_TRUE(frames->isSheetLoaded(sheet)) << sheet;
        }
        before = now;
        return built && inMainScene();
    }));
    for (const std::string& sheet : CslTown::TownPreload::commonSheets()) {
        // Cuts the six characters of ".plist" and puts ".png" in their place: a sheet "town.plist"
        // is looked for as "town.png".
        const std::string png = sheet.substr(0, sheet.size() - 6) + ".png";
        for (const std::string& key : decodedWhileBuilding) EXPECT_EQ(key.find("/" + png), std::string::npos) << key;
    }
    // Wider than the loop above: no picture at all may be decoded in that frame, whether it
    // belongs to a common sheet or not.
    EXPECT_EQ(decodedWhileBuilding, std::vector<std::string>{});
    EXPECT_EQ(modelsNotAhead, std::vector<std::string>{});
}

TEST_F(CastleTownEntryTest, TheTownOpensFromTheTopRightForSomeArrivalsElseThroughTheTiles) {
    // Situations 1, 5 and 7 open from the top right by themselves. Situation 3 does so only with
    // parent 2 and a chat ID together, and a chat ID does not help situation 4.
    const struct {
        int situation;
        int subdueParent;
        uint64_t chat;
        bool topRight;
    } cases[] = {{1, 0, 0, true}, {5, 0, 0, true}, {7, 0, 0, true}, {3, 2, 9, true},
                 {3, 2, 0, false}, {0, 0, 0, false}, {4, 1, 9, false}};
    for (const auto& c : cases) {
        CslTown::AuiCtrl::miSubdueParent = c.subdueParent;
        CastleTownMain::msEntryChatID = c.chat;
        // Emptied so that index 0 is this case's loading scene and index 1 the scene that takes
        // its place.
        scenes.clear();
        start(true, c.situation);
        ASSERT_TRUE(waitFor([&] { return scenes.size() >= 2; })) << c.situation;
        // Looked at in the poll that first sees it, while the transition is still alive; the
        // recorded pointer is not held.
        const bool fade = dynamic_cast<engine::TransitionFadeTR*>(scenes[1]) != nullptr;
        EXPECT_EQ(fade, c.topRight) << c.situation << " " << c.subdueParent << " " << c.chat;
        ASSERT_TRUE(waitFor([&] { return inMainScene(); }));
    }
}

TEST_F(CastleTownEntryTest, TheDefeatTipShowsOnlyWithItsTextAndTheResultIsClearedEitherWay) {
    // The tip needs all three: the result 2, an entry under its text ID, and a text that is not
    // empty. The last case has the text but the result 1.
    const struct {
        int result;
        const char* texts;
        bool tip;
    } cases[] = {
        {2, R"({"ParamArray": [{"tid": "BTL_DEFEAT_TIPS_001", "txtString": "Train more"}]})", true},
        {2, R"({"ParamArray": [{"tid": "BTL_DEFEAT_TIPS_001", "txtString": ""}]})", false},
        {2, R"({"ParamArray": []})", false},
        {1, R"({"ParamArray": [{"tid": "BTL_DEFEAT_TIPS_001", "txtString": "Train more"}]})", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(std::string(c.texts)));
        CastleTownEntry::SetPrevBattleResult(c.result, 0);
        // Holds the loading scene up long enough to look at its label; the delay is lifted again
        // before the wait for the town.
        server.setDelay(300);
        CastleTownEntry* scene = start(true);
        EXPECT_EQ(scene->getDefeatTip() != nullptr, c.tip) << c.texts;
        if (c.tip) {
            EXPECT_EQ(scene->getDefeatTip()->getString(), "Train more");
        }
        // Building the scene uses the result up even when no tip was shown, so a later loading
        // does not bring back an old defeat; -1 stands for no result.
        EXPECT_FALSE(CastleTownEntry::IsPrevBattleResultLose());
        EXPECT_EQ(CastleTownEntry::getPrevBattleWinLose(), -1);
        server.setDelay(0);
        ASSERT_TRUE(waitFor([&] { return inMainScene(); }));
    }
}

TEST_F(CastleTownEntryTest, TheUnitsWalkRightToLeftAfterABattleElseLeftToRight) {
    // The remembered units are what tells the strip that a battle came before: none gives
    // direction 1, two give -1.
    for (int remembered : {0, 2}) {
        UnitWalkingLayer::ClearWalkingUnit();
        for (int i = 0; i < remembered; ++i) UnitWalkingLayer::AppendWalkingUnit(10000 + i);
        server.setDelay(300);
        CastleTownEntry* scene = start(true);
        std::vector<UnitWalkingLayer*> strips = scene->getChildrenOfType<UnitWalkingLayer>();
        ASSERT_EQ(strips.size(), 1u);
        EXPECT_EQ(strips[0]->getDirection(), remembered ? -1 : 1);
        server.setDelay(0);
        ASSERT_TRUE(waitFor([&] { return inMainScene(); }));
    }
}

TEST_F(CastleTownEntryTest, ANewPlayerNamesThePlayerInThePushedNameEntryBeforeTheBatch) {
    // The name entry is worked through its real widgets further down, so the packaged layouts and
    // start-up dialogs have to be loaded first.
    testkit::usePackagedLayouts();
    Entry::loadStartupDialogs();
    DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonFile("MasterValue.json");
    server.script("user/rename", ActionScript());
    Entry::mbUserRegist = true;
    // An old name, so that the empty one seen later proves that the state was cleared and not
    // merely never set.
    CslTown::SetCurrentUserName("OLD");
    CastleTownEntry* scene = start(true);
    ASSERT_TRUE(waitFor([&] { return InputNameLayer::mpInstance != nullptr; })) << "the name entry is pushed";
    EXPECT_EQ(CslTown::GetCurrentUserName(), "") << "the state was cleared for the new player";
    EXPECT_EQ(InputNameLayer::mpInstance->isOwnScene(), true);
    net.step(30);
    // The loading has to hold at step 1 for as long as the pushed scene is open; 30 frames would
    // otherwise be enough to send something.
    EXPECT_EQ(server.envelopeCount(), 0u) << "nothing is sent while the player types";
    EXPECT_EQ(scene->getStep(), 1);
    InputNameLayer::mpInstance->getEditBox()->setText("ROWAN");
    InputManager::getInstance()->touchEvent("InputNameLayer.name_decide_button", InputManager::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(waitFor([&] { return inMainScene(); }));
    const auto envelopes = loadingEnvelopes();
    // The rename travels alone and is answered before the batch of five goes out. As on other
    // first visits there is no login.
    ASSERT_EQ(envelopes.size(), 2u);
    EXPECT_EQ(envelopes[0].acts(), std::vector<std::string>{"user/rename"});
    EXPECT_EQ(envelopes[0].action("user/rename")["name"].asString(), "ROWAN");
    EXPECT_EQ(envelopes[1].acts().size(), 5u) << "then the batch";
    EXPECT_EQ(CslTown::GetCurrentUserName(), "ROWAN");
}

}  // namespace
}  // namespace apitest
