// The development server's answers to the buildings' level-ups: a start
// makes the building's record busy until its level's length is over, an end
// raises the level the server keeps, and a request without its building's
// ID is refused.
#include "DevTownFixture.h"
#include "DevGameServer.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/growth/ActCmdBldgLvUp.h"
#include "Util/JsonValue.h"

namespace apitest {
namespace {

class DevLevelUpActionsTest : public DevTownFixture {
protected:
    void SetUp() override {
        DevTownFixture::SetUp();
        player = CslTown::GetCurrentPlayerInfo();
        Json::Value info;
        ASSERT_TRUE(Util::JsonValue::parse(R"({"lab": [{"labID": 1, "lv": 1}], "vault": [{"vaultID": 1, "lv": 1}]})",
                                           info));
        player->initWithJson(info);
    }
    CslTown::PlayerInfo* player = nullptr;
};

TEST_F(DevLevelUpActionsTest, AStartMakesTheRecordBusyForItsLevelsLengthAndAnEndRaisesTheLevel) {
    ASSERT_EQ(send(CslTown::ActCmdStLabLvUp(1)), 0);
    CslTown::LabInfo* lab = player->mLabs.findByID(1);
    ASSERT_NE(lab, nullptr);
    EXPECT_TRUE(lab->isBuildLvUp()) << "being built in the laboratory's level-up state";
    // The sample laboratory of level 1 takes 30 minutes.
    Util::DateTime expected;
    expected.parse(devserver::sampleTimeFromNow(30 * 60).c_str());
    EXPECT_NEAR(static_cast<double>(lab->mLvUpEndTime.getPastMsec() - expected.getPastMsec()), 0.0, 5000.0);
    ASSERT_EQ(send(CslTown::ActCmdEdLabLvUp(1)), 0);
    EXPECT_EQ(lab->mLv, 2);
    EXPECT_FALSE(lab->isBuild());
    // Finished for rubies on the vault: its level rises as well.
    ASSERT_EQ(send(CslTown::ActCmdStVaultLvUp(1)), 0);
    EXPECT_TRUE(player->mVault.isBuildLvUp());
    ASSERT_EQ(send(CslTown::ActCmdEdVaultLvUpImmediately(1)), 0);
    EXPECT_EQ(player->mVault.mLv, 2);
    EXPECT_FALSE(player->mVault.isBuild());
}

TEST_F(DevLevelUpActionsTest, ARequestWithoutItsBuildingsIDIsRefusedAndChangesNothing) {
    EXPECT_EQ(send(CslTown::ActCmdStLabLvUp(0)), 1);
    EXPECT_EQ(send(CslTown::ActCmdEdTrnLvUp(-1)), 1);
    EXPECT_FALSE(player->mLabs.findByID(1)->isBuild());
    EXPECT_EQ(player->mLabs.findByID(1)->mLv, 1);
}

}  // namespace
}  // namespace apitest
