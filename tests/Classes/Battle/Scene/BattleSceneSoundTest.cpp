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

class SceneSoundTest : public soundtest::ManagerTest {
protected:
    void SetUp() override {
        soundtest::ManagerTest::SetUp();
        writeBank("StageBtl.acb", R"({"id":90001,"name":"BGM_BATTLE_FANFALE"})");
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBtlFieldArray.initWithJsonText(
            R"({"ParamArray":[{"id":5,"type":1,"soundBank":"StageBtl.acb"},{"id":6,"type":11,"soundBank":""}]})"));
        gBattleClientInfo.clear(101);
        battle = BattleSceneBase::create(101, Battle::BattleMode::Versus);
        ASSERT_NE(battle, nullptr);
        scene->addChild(battle);
    }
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
    started();

    run(T::MakeCountDown(3), 5);
    EXPECT_EQ(started(), (std::vector<std::string>{"voice_number03"}));
    run(T::MakeStartBattleLogo(), 5);
    EXPECT_EQ(started(), (std::vector<std::string>{"BGM_BATTLE_FANFALE"}));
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

TEST_F(SceneSoundTest, SpecialMusicFadesInItsNameAndAnEmptyNamePlaysNothing) {
    run(T::MakePlaySpecialBgm(""), 5);
    pump.step(70);
    EXPECT_TRUE(started().empty());
    run(T::MakePlaySpecialBgm("BGM_BATTLE_STADIUM"), 5);
    pump.step(70);
    EXPECT_EQ(started(), (std::vector<std::string>{"BGM_BATTLE_STADIUM"}));
}

}  // namespace
