// The lobby request controller against the development game server: every
// request of the controller is answered from its samples.
#include <chrono>
#include <string>

#include "Battle/Scene/BattleClientInfo.h"
#include "DevGameServer.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using Kind = AuiActCmdCtrl::EGhostKind;

class LobbyDevServerTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        std::string error;
        ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        Util::HttpManager::getInstance()->setDomain(dev.game().domain());
        // The samples date trophies and the festival from the real time of asking.
        clock.setWallMillis(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count());
        setTuning(R"({"id":338,"key":"A","value":1},{"id":494,"key":"B","value":1})");
    }
    // Sends, waits for the end of the access and says whether it succeeded.
    bool ok(bool sent) { return sent && answered() && ctrl->getAccResult() == 0; }

    devserver::DevGameServer dev;
};

TEST_F(LobbyDevServerTest, EveryLobbyRequestIsAnsweredFromTheSamples) {
    ASSERT_TRUE(ok(ctrl->sendCmd_gpsInfo(0, true, 0, false, 0, 0)));
    ASSERT_EQ(ctrl->mNearParentList.size(), 3u);
    EXPECT_EQ(ctrl->mNearParentList[1].mName, "?");
    EXPECT_EQ(ctrl->mNearParentList[2].mJoinMemberCount, 3) << "a watching room counts its audience";
    ASSERT_TRUE(ok(ctrl->sendCmd_sendLocation(0, true)));

    ASSERT_TRUE(ok(ctrl->sendCmd_getCastleAttackList(Kind::GHOST_KIND_SOLO, 3, 31)));
    ASSERT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_SOLO).size(), 3u);
    EXPECT_FALSE(ctrl->getGhostList(Kind::GHOST_KIND_SOLO)[0].mDefenseUnits.empty());
    EXPECT_EQ(ctrl->mCostOfPaging[0], 50);
    ASSERT_TRUE(ok(ctrl->sendCmd_getCastleAttackForUserID(Kind::GHOST_KIND_USER, 200001, true, false)));
    ASSERT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_USER).size(), 1u);
    EXPECT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_USER)[0].mName, "ALDER");

    ASSERT_TRUE(ok(ctrl->sendCmd_leagueInfo(true)));
    EXPECT_TRUE(ctrl->mLeagueInfoReceived);
    ASSERT_TRUE(ok(ctrl->sendCmd_RoomInfo(true)));
    EXPECT_EQ(ctrl->mEntryPossible, 1);

    ASSERT_TRUE(ok(ctrl->sendCmd_subdueInfo(12)));
    ASSERT_EQ(ctrl->mSubdueInfoList.size(), 3u);
    EXPECT_TRUE(ctrl->mSubdueInfoList[0].mAllStar);
    EXPECT_FALSE(ctrl->mSubdueInfoList[1].mAllStar);
    for (auto send : {&AuiActCmdCtrl::sendCmd_subdueInfoMulti, &AuiActCmdCtrl::sendCmd_specialSubdueInfo,
                      &AuiActCmdCtrl::sendCmd_specialSubdueInfoMulti}) {
        ASSERT_TRUE(ok((ctrl->*send)(12)));
        EXPECT_EQ(ctrl->mSubdueInfoList.size(), 3u);
    }

    ASSERT_TRUE(ok(ctrl->sendCmd_trophyList(1)));
    ASSERT_EQ(ctrl->mTrophyAllList.size(), 4u);
    EXPECT_EQ(ctrl->mTrophyAllList[0].mScheduleState, CslTown::AuiTrophyInfo::kScheduleOpen);
    EXPECT_EQ(ctrl->mTrophyAllList[1].mScheduleState, CslTown::AuiTrophyInfo::kScheduleSoon);
    EXPECT_EQ(ctrl->mTrophyAllList[2].mScheduleState, CslTown::AuiTrophyInfo::kScheduleNone);
    EXPECT_EQ(ctrl->getTrophySortedList(1, 1).size(), 2u);
    ASSERT_TRUE(ok(ctrl->sendCmd_trophyReleaseVersion()));
    EXPECT_EQ(ctrl->mTrophyReleaseVersion, 1);
    ASSERT_TRUE(ok(ctrl->sendCmd_gctInfo()));
    EXPECT_EQ(ctrl->mGctRubyEntryMaxCount, 3);
    ASSERT_TRUE(ok(ctrl->sendCmd_festivalInfo()));
    EXPECT_TRUE(ctrl->isMyRealEvent());
    ASSERT_TRUE(ok(ctrl->sendCmd_stadiumInfo()));
    ASSERT_TRUE(ok(ctrl->sendCmd_stadiumUsePass(1)));
    ASSERT_TRUE(ok(ctrl->sendCmd_buyShortageFood(10)));
    ASSERT_TRUE(ok(ctrl->sendCmd_checkEntryCode(devserver::LobbySample::kEntryCode)));
    EXPECT_EQ(ctrl->mEntryBattleMode, 51);
    ASSERT_TRUE(ctrl->sendCmd_checkEntryCode("000000"));
    ASSERT_TRUE(answered());
    EXPECT_EQ(ctrl->getAccResult(), AuiActCmdCtrl::kInvalidEntryCode);
    EXPECT_TRUE(ctrl->sendCmd_SwitchRecruitmentCond());
    EXPECT_TRUE(ctrl->sendCmd_SwitchRecruitmentCond2(1));
    EXPECT_TRUE(ctrl->sendCmd_attackGhost()) << "forces the switches out";
    ASSERT_TRUE(waitFor([&] { return idle() && town->getActCmdMgr()->getReqCmdArr().empty(); }));

    ctrl->setupGhostBattle(true, ctrl->getGhostList(Kind::GHOST_KIND_SOLO)[0]);
    ASSERT_TRUE(ok(ctrl->sendCmd_attackGhost1vs1(false)));
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::SiegeOffline);
    EXPECT_EQ(gBattleClientInfo.keenCalcFactor.downCoefficient, 10);
    ASSERT_TRUE(ok(ctrl->sendCmd_attackFriendGhost()));
    ctrl->setupSubdueBattle(false, 1201, 200003);
    ASSERT_TRUE(ok(ctrl->sendCmd_attackSubdueStart()));
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::SubdueOnline);
    ASSERT_TRUE(ok(ctrl->sendCmd_attackSpecialSubdueStart()));
    ctrl->setupStruggleBattle(200001);
    ASSERT_TRUE(ok(ctrl->sendCmd_struggle1vs1()));
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Struggle);
}

}  // namespace
}  // namespace lobbytest
