/*
 * Drives TolqSdkHelper from both sides: tests call its methods, then play the Java side by calling
 * the exported callbacks directly. Outgoing calls land in the registry's log, where they are
 * counted or their arguments read. The text formats of PolyUserInfo and GameRole are checked
 * first, as the helper passes account and role data in them. The logout tests also run the frame
 * pump, because a logout finishes one second later and changes the scene.
 */
#include <gtest/gtest.h>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/PlayerInfo.h"
#include "Entry.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "java/JavaRegistry.h"
#include "libs/TolqSdk/TolqSdkHelper.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

const char* kCls = TolqSdkHelper::kJavaClass;

class TolqSdkHelperTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        // A scripted Java side: the calls are logged, nothing answers.
        for (const char* method : {"login", "logout", "destory", "callChannelFunction"}) {
            registry().scriptAnswer(kCls, method, "()V", java::JavaValue());
        }
        registry().scriptAnswer(kCls, "setGameRoleData", "(Ljava/lang/String;I)V", java::JavaValue());
        // Not owned here. The log-in and logout tests count on a helper that has had no
        // onInitCallBack yet.
        sdk = TolqSdkHelper::getInstance();
    }
    void TearDown() override {
        registry().reset();
        EngineTest::TearDown();
    }
    static java::JavaRegistry& registry() { return java::JavaRegistry::getInstance(); }
    static int calls(const char* method) {
        int n = 0;
        // The comparison binds tighter than +=, so a match adds 1 and anything else 0. The
        // signature is not looked at.
        for (const auto& c : registry().calls()) n += c.className == kCls && c.methodName == method;
        return n;
    }
    TolqSdkHelper* sdk = nullptr;
};

TEST(PolyUserInfo, DecodesTabSeparatedPairsFirstEqualsAndFirstPairWins) {
    PolyUserInfo info;
    // The empty piece before the first tab and "broken", which has no equals sign, are dropped.
    // That leaves two pairs, and the third entry is polyToken, present with an empty value
    // although the text lacks it.
    info.decode("\tpolyUid=42\tuserName=a=b\tbroken");
    EXPECT_EQ(info.polyUid, "42");
    EXPECT_EQ(info.userName, "a=b");
    EXPECT_EQ(info.polyToken, "");
    ASSERT_EQ(info.values.size(), 3u);
    EXPECT_EQ(info.values.at("polyToken"), "");

    // Four entries: polyUid and extra from the text, userName and polyToken filled in empty. The
    // second polyUid and the closing tab add nothing.
    info.decode("polyUid=1\tpolyUid=2\textra=x\t");
    EXPECT_EQ(info.polyUid, "1");
    EXPECT_EQ(info.values.at("extra"), "x");
    EXPECT_EQ(info.values.size(), 4u) << "the earlier map is replaced, not merged";
    info.decode("");
    EXPECT_EQ(info.values.size(), 3u);
}

TEST(GameRole, EncodesSortedPairsEachAfterATab) {
    GameRole role;
    role.setRoleId(7);
    // The zone name follows from the zone id: empty for zone 0, "Vornhall" once the id is 12.
    EXPECT_EQ(role.encode(), "\troleClass=None\troleId=7\troleLevel=1\troleName=\troleParty=None\tzoneId=0\tzoneName=");
    role.setZoneId("12");
    role.mRoleName = "YOU";
    EXPECT_EQ(role.encode(), "\troleClass=None\troleId=7\troleLevel=1\troleName=YOU\troleParty=None\tzoneId=12"
                             "\tzoneName=Vornhall");
    // The largest 32-bit unsigned value; passing through a signed int would give "-1".
    role.setRoleId(4294967295u);
    EXPECT_EQ(role.mRoleId, "4294967295");
}

TEST_F(TolqSdkHelperTest, LoginIsGuardedWhileOneIsOnItsWay) {
    sdk->login();  // before the SDK has started: nothing to ask yet
    EXPECT_EQ(calls("login"), 0);
    EXPECT_FALSE(sdk->mbBusy);
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack();
    sdk->login();
    EXPECT_TRUE(sdk->mbBusy);
    sdk->login();
    EXPECT_EQ(calls("login"), 1) << "no second log-in while one is on its way";

    // An answer of either kind ends the busy state. The success that follows has to clear the
    // failure flag as well, and it is accepted without another login().
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(false, 3, "");
    EXPECT_FALSE(sdk->mbBusy);
    EXPECT_TRUE(sdk->mbLoginFailed);
    EXPECT_FALSE(sdk->mbLoggedIn);
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(true, 0, "polyUid=u\tpolyToken=t");
    EXPECT_TRUE(sdk->mbLoggedIn);
    EXPECT_FALSE(sdk->mbLoginFailed);
    EXPECT_EQ(sdk->getUserInfo().polyToken, "t");
}

TEST_F(TolqSdkHelperTest, AMissingJavaLoginLeavesTheHelperLoggedOut) {
    registry().removeMethod(kCls, "login", "()V");
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack();
    // Set by hand, so the check below shows that the failed call clears it.
    sdk->mbLoggedIn = true;
    sdk->login();
    EXPECT_FALSE(sdk->mbLoggedIn);
    EXPECT_FALSE(sdk->mbBusy);
    EXPECT_FALSE(sdk->isChannelFunctionSupported(111));
}

TEST_F(TolqSdkHelperTest, ClearLoginInfoEmptiesTheRoleLevelToo) {
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(true, 0, "polyUid=9");
    sdk->getGameRole().setZoneId("3");
    sdk->clearLoginInfo();
    // The level becomes empty here, not the "1" a new role starts with.
    EXPECT_EQ(sdk->getRoleLevel(), "");
    EXPECT_EQ(sdk->getGameRole().getZoneId(), 0);
    EXPECT_EQ(sdk->getUserInfo().polyUid, "");
    EXPECT_FALSE(sdk->mbLoggedIn);
}

TEST_F(TolqSdkHelperTest, RoleDataGoesToJavaEncodedWithItsKind) {
    sdk->getGameRole().setRoleId(5);
    sdk->setGameRoleData(2);
    ASSERT_EQ(calls("setGameRoleData"), 1);
    const auto& call = registry().calls().back();
    ASSERT_EQ(call.args.size(), 2u);
    // rfind() with position 0 tests only the start of the text. The tab after the 5 keeps an id
    // such as 50 from matching.
    EXPECT_EQ(call.args[0].asString().rfind("\troleClass=None\troleId=5\t", 0), 0u);
    EXPECT_EQ(call.args[1].asInt(), 2);
}

TEST_F(TolqSdkHelperTest, LogoutBeforeInitialisationDoesNothing) {
    // Logged in but never initialised, so logout() has something it could wrongly clear.
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(true, 0, "polyUid=1");
    sdk->logout();
    EXPECT_EQ(calls("logout"), 0);
    EXPECT_TRUE(sdk->mbLoggedIn);
    EXPECT_FALSE(sdk->isLogoutEndPending());
}

TEST_F(TolqSdkHelperTest, LogoutEndsOneSecondLaterClearingAccountAndRecordsAtTheStartUpScene) {
    Util::SaveData::setString(1, "AUI", "auth");
    Util::SaveData::setInt(5, "kept", 1);
    // A record of an earlier run, never loaded in this one.
    engine::UserDefault::getInstance()->setStringForKey(Util::SaveData::storeKey(9), R"({"old":1})");
    HTTPDataMediator::mAuthID = "auth";
    HTTPDataMediator::mSessionKey = 77;
    CslTown::SetCurrentUserID(12);
    auto* sound = Sound::SoundManager::create();
    // Our own reference keeps the sound manager valid for getParent() after the scene change;
    // release() gives it back.
    sound->retain();
    startScene();
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack();
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(true, 0, "polyUid=1");
    engine::Scene* before = director()->getRunningScene();

    sdk->logout();
    EXPECT_EQ(calls("logout"), 1);
    EXPECT_FALSE(sdk->mbLoggedIn);
    // At 0.9 seconds only the logged-in flag has changed; the session key and the scene wait for
    // the full second, passed at 1.1.
    pump.runSeconds(0.9f);
    EXPECT_EQ(director()->getRunningScene(), before);
    EXPECT_EQ(HTTPDataMediator::mSessionKey, 77u);
    pump.runSeconds(0.2f);
    // One more frame, so that a scene change requested in the last one has taken effect.
    pump.step();
    engine::Scene* after = director()->getRunningScene();
    ASSERT_NE(after, before);
    EXPECT_EQ(after->getName(), "Entry");
    EXPECT_EQ(sound->getParent(), after) << "the sound manager goes along";
    EXPECT_TRUE(HTTPDataMediator::mAuthID.empty());
    EXPECT_EQ(HTTPDataMediator::mSessionKey, 0u);
    EXPECT_EQ(CslTown::GetCurrentUserID(), 0u);
    EXPECT_EQ(Util::SaveData::getString(1, "AUI", ""), "");
    EXPECT_EQ(Util::SaveData::getInt(5, "kept", 0), 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(Util::SaveData::storeKey(9)), "")
        << "every stored record goes, loaded or not";
    sound->release();
}

TEST_F(TolqSdkHelperTest, ALogoutAndItsCallbackEndOnceOneSecondAfterTheLogout) {
    auto* sound = Sound::SoundManager::create();
    sound->retain();
    startScene();
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack();
    engine::Scene* before = director()->getRunningScene();
    sdk->logout();
    pump.runSeconds(0.5f);
    // The callback comes at 0.5 seconds and the check at 1.1. Had the callback restarted the wait,
    // the end would fall at 1.5 and the old scene would still be running.
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLogoutCallBack(true, 0, "");
    pump.runSeconds(0.6f);
    pump.step();
    engine::Scene* entry = director()->getRunningScene();
    ASSERT_NE(entry, before) << "ended one second after the logout, not after its callback";
    EXPECT_FALSE(sdk->isLogoutEndPending());
    // Long enough to pass 1.5 seconds, when a second end started by the callback would show.
    pump.runSeconds(2.f);
    EXPECT_EQ(director()->getRunningScene(), entry) << "one end only";
    sound->release();
}

TEST_F(TolqSdkHelperTest, ATabInARoleValueIsBlankedAndTheDatedRoleNamesTheRole) {
    GameRole& role = sdk->getGameRole();
    role.setRoleId(8);
    // Left as it is, the tab would start a pair of its own. As roleName sorts before zoneId, the
    // false zone 99 would come ahead of the real 4, and a reader that keeps the first pair, as
    // PolyUserInfo does, would take it.
    role.mRoleName = "A\tzoneId=99";
    role.setZoneId("4");
    EXPECT_EQ(role.encode(), "\troleClass=None\troleId=8\troleLevel=1\troleName=A zoneId=99\troleParty=None"
                             "\tzoneId=4\tzoneName=Vornhall");
    const Json::Value dated = testkit::parseJson(sdk->datedRoleJson(1767225600));
    EXPECT_EQ(dated["eventId"].asString(), "1");
    EXPECT_EQ(dated["roleId"].asString(), "8");
    EXPECT_EQ(dated["roleCTime"].asString(), "1767225600");
    EXPECT_EQ(dated["roleLevel"].asString(), "1");
    EXPECT_EQ(dated["roleZoneId"].asString(), "4");
    EXPECT_EQ(dated["roleZoneName"].asString(), "Vornhall");
    // Six members are read above; the count catches any surplus one.
    EXPECT_EQ(dated.size(), 7u);
    // Without channel function 111 nothing is asked of the server.
    sdk->setGameRoleData(2);
    EXPECT_EQ(HTTPDataMediator::getOutstandingCount(), 0u);
}

TEST_F(TolqSdkHelperTest, AnAccountSwitchSignsTheNewUserInAndEndsLikeALogout) {
    startScene();
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onSwitchAccountCallBack("polyUid=new\tpolyToken=nt");
    EXPECT_TRUE(sdk->mbLoggedIn);
    EXPECT_EQ(sdk->getUserInfo().polyUid, "new");
    // Unlike after logout(), the user is logged in while the end is still pending, because the new
    // account is already in place.
    EXPECT_TRUE(sdk->isLogoutEndPending());
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLogoutCallBack(false, 0, "");
    EXPECT_TRUE(sdk->mbLoggedIn) << "a failed logout only ends the busy state";
}

}  // namespace
