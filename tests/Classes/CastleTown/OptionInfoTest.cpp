/*
 * Drives an options record through its whole round trip: read from a JSON answer, mirrored into
 * the sound manager and save record 3, packed into a command, then confirmed or rolled back by the
 * callback. The callback takes its verdict from the static ActCmdMgr::msLastErr, so the tests set
 * that value before calling it. The sound manager, the save record and the error code outlive a
 * single record, which is why the fixture resets them around each test. Order matters within a
 * test, since later answers merge into what earlier ones left.
 */
#include "CastleTown/OptionInfo.h"

#include <gtest/gtest.h>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/ReentryCtrl.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"
#include "support/LocalNotificationLog.h"

namespace {

using namespace CslTown;

constexpr auto parse = testkit::parseJson;

class OptionInfoTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        // A first start: no sound settings saved yet (loaded first, so that
        // what the store holds is removed too).
        Util::SaveData::get(3);
        Util::SaveData::remove(3);
        sound = Sound::SoundManager::create();
        ASSERT_NE(sound, nullptr);
        // The fixture keeps its own reference until TearDown releases it, so the pointer stays
        // valid for the whole test.
        sound->retain();
    }
    void TearDown() override {
        // The error code is static, so a 500 left by one test would make the next test's callback
        // take the failure path.
        ActCmdMgr::msLastErr = 0;
        Util::SaveData::remove(3);
        sound->release();
        testkit::EngineTest::TearDown();
    }
    // The default of -1 tells a key that was not written from a stored 0.
    static int saved(const char* key) { return Util::SaveData::getInt(3, key, -1); }
    Sound::SoundManager* sound = nullptr;
};

TEST_F(OptionInfoTest, FirstStartMirrorsSoundIntoSaveRecordThree) {
    OptionInfo o;
    EXPECT_EQ(o.initWithJson(parse(R"({"music":0,"soundEffect":1})")), 1);
    EXPECT_FALSE(sound->isBGMEnabled());
    EXPECT_TRUE(sound->isSEEnabled());
    EXPECT_EQ(saved("BGM_ENABLE"), 0);
    EXPECT_EQ(saved("SE_ENABLE"), 1);
    EXPECT_EQ(saved("BGM_VOLUME"), 100);
    EXPECT_EQ(saved("SE_AND_VOICE_VOLUME"), 100);

    // The sound manager follows the new answer, but the saved 0 is not overwritten, so the two
    // differ from here on.
    o.initWithJson(parse(R"({"music":1})"));
    EXPECT_TRUE(sound->isBGMEnabled());
    EXPECT_EQ(saved("BGM_ENABLE"), 0) << "members already present are left here";
}

TEST_F(OptionInfoTest, VolumesComeFromTheAnswerOrTheSavedRecord) {
    // The answer below has no volumes, so the saved 40 is used and becomes a master volume of 0.4.
    // The other volume has no saved value and falls back to 100.
    Util::SaveData::setInt(3, "BGM_VOLUME", 40);
    OptionInfo o;
    o.initWithJson(parse(R"({"levelup":0})"));
    EXPECT_EQ(o.masterBgmVolume, 40);
    EXPECT_FLOAT_EQ(sound->getMasterVolume_BGM(), 0.4f);
    EXPECT_EQ(o.masterSeVoiceVolume, 100);
    o.initWithJson(parse(R"({"masterBgmVolume":"55","masterSeVoiceVolume":30})"));
    EXPECT_EQ(o.masterBgmVolume, 100) << "present but not an int";
    EXPECT_EQ(o.masterSeVoiceVolume, 30);
}

TEST_F(OptionInfoTest, ReadingKeepsAbsentSwitchesAndResetsLanguageAndSpeed) {
    OptionInfo o;
    o.language = 3;
    o.fastFriendTraining = 2;
    o.wanted = 0;
    // An absent language goes from 3 to 0, while an absent "wanted" keeps its 0. The string "0" is
    // not an int, so chatMessage stays at 1.
    o.initWithJson(parse(R"({"levelup":0,"graphicRender":1,"chatMessage":"0"})"));
    EXPECT_EQ(o.levelup, 0);
    EXPECT_EQ(o.wanted, 0);
    EXPECT_EQ(o.chatMessage, 1);
    EXPECT_EQ(o.language, 0);
    EXPECT_EQ(o.fastFriendTraining, 0);
    EXPECT_EQ(o.prevGraphicRender, 1);
    o.initWithJson(parse(R"({"language":2,"fastFriendTraining":1,"displayAdvantage":0})"));
    EXPECT_EQ(o.language, 2);
    EXPECT_EQ(o.fastFriendTraining, 1);
    EXPECT_EQ(o.displayAdvantage, 0);

    // An object without members takes another path than one that merely lacks "language": the 2
    // survives here.
    o.initWithJson(parse("{}"));
    EXPECT_EQ(o.music, 1);
    EXPECT_EQ(o.masterBgmVolume, 100);
    EXPECT_EQ(o.language, 2) << "an empty answer only resets sound";
}

TEST_F(OptionInfoTest, SentOptionsAreTheTwentyOneKeysWithoutLanguage) {
    OptionInfo o;
    o.language = 4;
    o.showShout = 0;
    ActCmdSetOption cmd(o.getParamAll());
    EXPECT_EQ(cmd.getCmdID(), 17);
    Json::Value out;
    cmd.toJson(out);
    EXPECT_EQ(Util::JsonValue::getString(out, "act"), "option/setOptions");
    const Json::Value& options = out["options"];
    EXPECT_EQ(options.size(), 21u);
    EXPECT_FALSE(options.isMember("language"));
    EXPECT_EQ(options["showShout"].asInt(), 0);
    EXPECT_EQ(options["masterSeVoiceVolume"].asInt(), 100);
    EXPECT_EQ(Util::JsonValue::memberNames(options).front(), "adminNotification") << "ordered by key text";
}

TEST_F(OptionInfoTest, AnswerConfirmsOrPutsThePreviousOptionsBack) {
    OptionInfo o;
    // These values are the baseline that a failed save returns to.
    o.initWithJson(parse(R"({"music":1,"graphicRender":0,"wanted":1})"));

    // With no error set, the callback accepts "wanted" = 0 into the baseline, so the failure below
    // must not undo it.
    o.wanted = 0;
    o.recCmd_setOptionCallBack(Json::Value());
    EXPECT_FALSE(o.isLastSaveFailed());
    EXPECT_FALSE(o.isReentryRequested()) << "a notification switch leaves the town in place";

    // Neither change is confirmed, so error 500 takes graphicRender back to 0 and music back to 1.
    o.graphicRender = 1;
    o.music = 0;
    ActCmdMgr::msLastErr = 500;
    o.recCmd_setOptionCallBack(Json::Value());
    EXPECT_TRUE(o.isLastSaveFailed());
    EXPECT_EQ(o.graphicRender, 0);
    EXPECT_EQ(o.music, 1);
    EXPECT_EQ(o.wanted, 0) << "the confirmed change stays";
    EXPECT_TRUE(sound->isBGMEnabled());
    EXPECT_EQ(saved("BGM_ENABLE"), 1) << "the record keeps the stored value";
    EXPECT_FALSE(o.isReentryRequested());

    ActCmdMgr::msLastErr = 0;
    o.graphicRender = 1;
    // The confirmed graphics change needs a live town to which the re-entry controller can be
    // added as a child.
    CastleTownMain* town = CastleTownMain::create();
    town->retain();
    o.recCmd_setOptionCallBack(Json::Value());
    EXPECT_TRUE(o.isReentryRequested());
    EXPECT_EQ(o.prevGraphicRender, 1);
    // A new graphics setting rebuilds the town, through its re-entry controller.
    EXPECT_EQ(town->getChildrenOfType<CslTown::ReentryCtrl>().size(), 1u);
    // The town never ran: its overlay is taken down with it.
    town->removeAllChildrenWithCleanup(true);
    town->release();
}

// A confirmed switch-off of the player's options takes that kind's
// notifications off the device; a failed save or another record does not.
TEST_F(OptionInfoTest, AConfirmedSwitchOffCancelsItsNotifications) {
    auto cancels = [] { return testkit::localNotificationCalls(testkit::kCancelNotification); };
    OptionInfo other;
    other.levelup = 0;
    other.recCmd_setOptionCallBack(Json::Value());
    EXPECT_EQ(cancels(), 0) << "not the player's options";

    // Must be a reference: cancelling is tied to the current player's own record, and a copy would
    // count as another one.
    OptionInfo& mine = CslTown::GetCurrentPlayerInfo()->mOptionInfo;
    mine.treasureHuntComplete = 0;
    ActCmdMgr::msLastErr = 500;
    mine.recCmd_setOptionCallBack(Json::Value());
    ActCmdMgr::msLastErr = 0;
    EXPECT_EQ(cancels(), 0) << "a failed save changes nothing";
    // Switched off again because the failed save put the previous value back.
    mine.treasureHuntComplete = 0;
    mine.recCmd_setOptionCallBack(Json::Value());
    EXPECT_EQ(cancels(), 2) << "the treasure hunt's two kinds";
}

TEST_F(OptionInfoTest, AdvantageDisplayNeedsTheTuningValueAndTheOption) {
    EXPECT_FALSE(PlayerInfo::isEnableAdvantageDisplay());
    // Both conditions are needed: without this record the display is off, with value 1 it is on,
    // and setting the option to 0 turns it off again.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
        std::string(R"({"ParamArray":[{"id":644,"key":"A","value":1}]})")));
    EXPECT_TRUE(PlayerInfo::isEnableAdvantageDisplay());
    GetCurrentPlayerInfo()->mOptionInfo.displayAdvantage = 0;
    EXPECT_FALSE(PlayerInfo::isEnableAdvantageDisplay());
}

}  // namespace
