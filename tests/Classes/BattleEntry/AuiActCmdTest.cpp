#include "BattleEntry/AuiActCmd.h"

#include <gtest/gtest.h>

#include <memory>

#include "Util/JsonValue.h"
#include "support/JsonText.h"

namespace {

using namespace CslTown;

TEST(LobbyRequests, EveryRequestWritesItsPathAndFields) {
    const char* kCleared = R"("modifiedTime":"1900-00-00 00:00:00")";
    struct Case {
        std::shared_ptr<ActCmdBase> cmd;
        int id;
        std::string expected;
    } cases[] = {
        {std::make_shared<ActCmdSendLocationDouble>(0, 35.5, -139.25, 10300), 103,
         std::string(R"({"act":"gps/sendLocation","mode":0,"dlat":"35.500000","dlon":"-139.250000",)"
                     R"("getNearUser":false,"unitID":10300,)") +
             kCleared + "}"},
        {std::make_shared<ActCmdGpsInfoDouble>(0, 1.0 / 3, 2.0, 12, false, 3, 4), 104,
         std::string(R"({"act":"gps/info2","mode":0,"dlat":"0.333333","dlon":"2.000000","getNearUser":true,)"
                     R"("unitID":10000,"unitName":"","trophyID":12,"selectMode":3,"searchKind":4,)") +
             kCleared + "}"},
        {std::make_shared<ActCmdGpsInfoDouble>(0, 0.0, 0.0, 0, true, 0, 0), 104,
         std::string(R"({"act":"gps/info2","mode":0,"dlat":"0.000000","dlon":"0.000000","getNearUser":true,)"
                     R"("unitID":10000,"unitName":"","trophyID":0,"selectMode":0,"searchKind":0,"audience":1,)") +
             kCleared + "}"},
        {std::make_shared<ActCmdQuestMultiStart>(4000000000u, 10300, 0, 0), 74,
         R"({"act":"battle/questMultiStart","userID":4000000000,"unitID":10300})"},
        {std::make_shared<ActCmdQuestMultiStart>(5, 10000, 1, 0), 74,
         R"({"act":"battle/questMultiStart","userID":5,"unitID":10000,"freeBattleFlg":1})"},
        {std::make_shared<ActCmdQuestMultiStart>(5, 10000, 0, 18446744073709551615ULL), 74,
         R"({"act":"battle/questMultiStart","userID":5,"unitID":10000,"defenseReportID":18446744073709551615})"},
        {std::make_shared<ActCmdGetCastleAttackList>(3, 31), 99,
         R"({"act":"battle/getCastleAttackUser","count":3,"mode":31})"},
        {std::make_shared<ActCmdGetCastleAttackForUserID>(77, true, false), 100,
         R"({"act":"battle/getCastleAttackForUserID","targetUserID":77,"freeBattleFlg":true,"revengeBattleFlg":false})"},
        {std::make_shared<ActCmdLeagueInfo>(), 162, R"({"act":"league/info"})"},
        {std::make_shared<ActCmdIsRoomUse>(), 94, R"({"act":"matching/isRoomUse"})"},
        {std::make_shared<ActCmdBattleEvent>(), 174, R"({"act":"battle/eventSchedule"})"},
        {std::make_shared<ActCmdGetLeaderBattle>(), 102, R"({"act":"battle/getLeaderBattle"})"},
        {std::make_shared<ActCmdSubdueStart>(9, 10300, 1203), 76,
         R"({"act":"battle/subdueStart","userID":9,"unitID":10300,"stageID":1203})"},
        {std::make_shared<ActCmdSpecialSubdueStart>(9, 10300, 1203), 208,
         R"({"act":"battle/subdueSpecialStart","userID":9,"unitID":10300,"stageID":1203})"},
        {std::make_shared<ActCmdSubdueInfo>(12), 175, R"({"act":"subdue/info","subdueID":12})"},
        {std::make_shared<ActCmdSubdueInfoMulti>(12), 176, R"({"act":"subdue/infoMulti","subdueID":12})"},
        {std::make_shared<ActCmdSpecialSubdueInfo>(12), 206, R"({"act":"subdueSpecial/info","subdueID":12})"},
        {std::make_shared<ActCmdSpecialSubdueInfoMulti>(12), 207,
         R"({"act":"subdueSpecial/infoMulti","subdueID":12})"},
        {std::make_shared<ActCmdSwitchRecruitmentCond>(), 177, R"({"act":"matching/switchRecruitmentCond"})"},
        {std::make_shared<ActCmdSwitchRecruitmentCond2>(2), 178,
         R"({"act":"matching/switchRecruitmentCond2","roomKind":2})"},
        {std::make_shared<ActCmdTrophyGetList>(1), 191, R"({"act":"trophy/getList","kind":1})"},
        {std::make_shared<ActCmdTrophyReleaseVersion>(), 192, R"({"act":"trophy/releaseVersion"})"},
        {std::make_shared<ActCmdGCTInfo>(), 193, R"({"act":"groupChatTournament/info"})"},
        {std::make_shared<ActCmdFestivalInfo>(), 197, R"({"act":"battle/festivalInfo"})"},
        {std::make_shared<ActCmdStruggleStart>(42), 217, R"({"act":"battle/struggleStart","userID":42})"},
        {std::make_shared<ActCmdStadiumGetInfo>(), 221, R"({"act":"stadium/getInfo"})"},
        {std::make_shared<ActCmdStadiumUsePass>(3), 222, R"({"act":"stadium/usePass","stadiumPass":3})"},
        {std::make_shared<ActCmdCheckEntryCode>("AB\"12"), 196,
         R"({"act":"matching/checkEntryCode","entryCode":"AB\"12"})"},
        {std::make_shared<ActCmdBuyShortageFood>(250), 111, R"({"act":"shop/buyShortageFood","count":250})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.cmd->getCmdID(), c.id);
        Json::Value out;
        c.cmd->toJson(out);
        // Compared as compact texts of both: member order and number kinds are jsoncpp's.
        EXPECT_EQ(Util::JsonValue::toCompactString(out),
                  Util::JsonValue::toCompactString(testkit::parseJson(c.expected)));
    }
}

TEST(LobbyRequests, PositionsPrintSixDecimals) {
    EXPECT_EQ(ActCmdLocationBase::printDouble(35), "35.000000");
    EXPECT_EQ(ActCmdLocationBase::printDouble(-0.0000004), "-0.000000");
    EXPECT_EQ(ActCmdLocationBase::printDouble(1e12), "1000000000000.000000");
}

}  // namespace
