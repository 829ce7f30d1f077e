// The sounds of the display tasks: the field's stage bank, the count-down
// voices, the start logo's fanfare and the battle music after it (the
// stadium's whistle and applause instead), and the special music.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../Util/Sound/SoundFixture.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "CastleTown/MasterData/MasterData.h"
#include "support/CueLog.h"

namespace {

using T = BtlClient::DisplayLayerTask;

// Drives a real battle scene with one display task at a time and compares the sound cues it starts
// with the expected list. SetUp puts the bank and the field table in place before the scene
// exists, run() names the field and hands over the task, and pump.step() lets the delayed music
// come due. The cue log is emptied by each reading, so every comparison covers just the steps
// since the one before.
class SceneSoundTest : public soundtest::ManagerTest {
protected:
    void SetUp() override {
        soundtest::ManagerTest::SetUp();
        // The fanfare cue lives in this stage bank, which the table below names for field 5. The
        // start logo of field 5 can therefore play it once MakeReadySoundBank has loaded the bank.
        writeBank("StageBtl.acb", R"({"id":90001,"name":"BGM_BATTLE_FANFALE"})");
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBtlFieldArray.initWithJsonText(
            R"({"ParamArray":[{"id":5,"type":1,"soundBank":"StageBtl.acb"},{"id":6,"type":11,"soundBank":""},)"
            R"({"id":12,"type":2},{"id":13,"type":3},{"id":14,"type":4},{"id":16,"type":6},{"id":17,"type":7},)"
            R"({"id":18,"type":8},{"id":19,"type":9},{"id":20,"type":10}]})"));
        gBattleClientInfo.clear(101);
        battle = BattleSceneBase::create(101, Battle::BattleMode::Versus);
        ASSERT_NE(battle, nullptr);
        scene->addChild(battle);
    }
    // The field ID is set before the task is handled, because the sounds are chosen from the
    // executor's field. The single doOneDisplayLayerTask call handles this task only if the queue
    // was empty before.
    void run(const T& task, int fieldID) {
        battle->getExecutor().fieldInfo.btlFldID = fieldID;
        battle->getExecutor().appendDisplayTask(task);
        battle->doOneDisplayLayerTask();
    }
    // The cues started since the last call, in order.
    std::vector<std::string> started() { return cues.started(); }

    BattleSceneBase* battle = nullptr;
    testkit::CueLog cues;
};

TEST_F(SceneSoundTest, TheStageBankCountDownAndStartLogoPlayInTurn) {
    run(T::MakeReadySoundBank(), 5);
    const auto banks = audio::StandIn::loadedBanks();
    EXPECT_NE(std::find(banks.begin(), banks.end(), "StageBtl.acb"), banks.end());
    // Throws away whatever the loading started, so that the next check sees the count-down voice
    // alone.
    started();

    run(T::MakeCountDown(3), 5);
    EXPECT_EQ(started(), (std::vector<std::string>{"voice_number03"}));
    run(T::MakeStartBattleLogo(), 5);
    EXPECT_EQ(started(), (std::vector<std::string>{"BGM_BATTLE_FANFALE"}));
    // A step is a thirtieth of a second: 130 steps are 4.33 s and 10 more make 4.67 s, so the
    // music has to start between the two.
    pump.step(130);  // 4.33 s: not yet
    EXPECT_TRUE(started().empty());
    pump.step(10);
    EXPECT_EQ(started(), (std::vector<std::string>{"BGM_BATTLE1"}));
}

TEST_F(SceneSoundTest, TheStadiumWhistlesAndCheersThenPlaysItsMusic) {
    run(T::MakeStartBattleLogo(), 6);
    EXPECT_EQ(started(), (std::vector<std::string>{"SE_APPLAUSE_HIGH"}));  // the sample banks have no whistle
    pump.step(17);
    EXPECT_EQ(started(), (std::vector<std::string>{"BGM_BATTLE_STADIUM"}));
}

TEST_F(SceneSoundTest, BattleMusicFollowsTheFieldTypeUnlessANameWasNotified) {
    const struct {
        int field;
        const char* music;
    } cases[] = {{5, "BGM_BATTLE1"},         {12, "BGM_BATTLE_DESERT"}, {13, "BGM_BATTLE_FOREST"},
                 {14, "BGM_BATTLE_RUIN"},     {16, "BGM_BATTLE_NEVE"},   {17, "BGM_BATTLE_DRACULA"},
                 {18, "BGM_BATTLE_BEACH"},    {19, "BGM_BATTLE_ICE"},    {20, "BGM_BATTLE_AOTEVE"},
                 {6, "BGM_BATTLE_STADIUM"},   {99, "BGM_BATTLE1"}};
    // Field 99 has no row in the table and falls back to the music that type 1 gets.
    for (const auto& c : cases) {
        battle->getExecutor().fieldInfo.btlFldID = c.field;
        started();
        run(T::MakeStartBattleLogo(), c.field);
        // Long enough for the longer wait after the fanfare as well as the stadium's short one.
        // The music is the last cue by then, which is why back() is compared and not the whole
        // list.
        pump.step(140);
        const auto cues = started();
        ASSERT_FALSE(cues.empty()) << c.field;
        EXPECT_EQ(cues.back(), c.music) << c.field;
    }
    // Field 12 would give the desert music, so hearing the stadium's proves that the notified name
    // wins over the field type.
    battle->getExecutor().bgmNames[0] = "BGM_BATTLE_STADIUM";
    run(T::MakeStartBattleLogo(), 12);
    pump.step(140);
    EXPECT_EQ(started().back(), "BGM_BATTLE_STADIUM");
}

TEST_F(SceneSoundTest, SpecialMusicFadesInItsNameAndAnEmptyNamePlaysNothing) {
    run(T::MakePlaySpecialBgm(""), 5);
    // Waits 2.33 s, the same as for the named music below, so a late start would be noticed too.
    pump.step(70);
    EXPECT_TRUE(started().empty());
    run(T::MakePlaySpecialBgm("BGM_BATTLE_STADIUM"), 5);
    pump.step(70);
    EXPECT_EQ(started(), (std::vector<std::string>{"BGM_BATTLE_STADIUM"}));
}

}  // namespace
