/*
 * Checks the JSON that lobby and matching requests send: one request is built per table row, then
 * its command ID is read and toJson is called through the ActCmdBase pointer. The output and the
 * hand-written expected text are both brought to compact form before they are compared, so a
 * missing member, an extra one or a changed value fails the row. The first table builds requests
 * from constructor arguments; the second default-constructs them and lets a lambda assign fields.
 * Very large IDs in the second table show where a value keeps 64 bits and where it is cut to a
 * signed 32-bit word.
 */
#include "BattleEntry/AuiActCmd.h"
#include "BattleEntry/MatchingActCmd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Util/JsonValue.h"
#include "support/JsonText.h"

namespace {

using namespace CslTown;

// The rows pin which optional members are dropped and which are written regardless. A quest start
// given 0 for the free battle flag and the defense report ID omits both, while a report ID of
// 18446744073709551615, the largest uint64_t, must come out with all its digits. The castle attack
// request by user ID differs: its flags are JSON booleans, and false is written too. A gps/info2
// row has "audience":1 when the fifth argument is true and no such member when it is false.
TEST(LobbyRequests, EveryRequestWritesItsPathAndFields) {
    // A bare member without braces. It comes last in the gps rows, which is why they append the
    // closing brace themselves. No time is passed to those constructors, so this is the value
    // written without one.
    const char* kCleared = R"("modifiedTime":"1900-00-00 00:00:00")";
    struct Case {
        // Held through the base class so that requests of different types fit in one array and the
        // loop can treat them alike.
        std::shared_ptr<ActCmdBase> cmd;
        // Not unique across rows: both gps/info2 rows expect 104 and the three quest start rows
        // expect 74, because the ID belongs to the command and not to its arguments.
        int id;
        // A whole JSON object as text. It is parsed before use, so it must be valid JSON. Its
        // members may stand in another order than toJson adds them, since jsoncpp keeps object
        // members sorted by name.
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
    // A failed EXPECT does not leave the loop, so one run reports all the rows that differ.
    for (const auto& c : cases) {
        EXPECT_EQ(c.cmd->getCmdID(), c.id);
        // Declared inside the loop so that toJson starts from a null value; members left by an
        // earlier row would otherwise appear as extras in this one.
        Json::Value out;
        c.cmd->toJson(out);
        // Compared as compact texts of both: member order and number kinds are jsoncpp's.
        EXPECT_EQ(Util::JsonValue::toCompactString(out),
                  Util::JsonValue::toCompactString(testkit::parseJson(c.expected)));
    }
}

// Positions travel as strings, so the text itself is the contract: fixed notation, six digits
// after the point, whatever the size of the number.
TEST(LobbyRequests, PositionsPrintSixDecimals) {
    // A whole number still gets its six zeros; the int argument is converted to double by the
    // call.
    EXPECT_EQ(ActCmdLocationBase::printDouble(35), "35.000000");
    // The value rounds to zero at six decimals, but the minus sign stays. Code that compares these
    // strings must expect "-0.000000" beside "0.000000".
    EXPECT_EQ(ActCmdLocationBase::printDouble(-0.0000004), "-0.000000");
    // Large values must not switch to exponent form such as 1e+12.
    EXPECT_EQ(ActCmdLocationBase::printDouble(1e12), "1000000000000.000000");
}

}  // namespace

namespace {

using namespace CslTown;

// A request filled by `fill`, as one case of the table.
template <class Cmd, class Fill>
std::shared_ptr<ActCmdBase> made(Fill fill) {
    // Made as the concrete type, because fill assigns fields that the base class need not have. In
    // the table's generic lambdas, auto& is deduced as Cmd& here.
    auto cmd = std::make_shared<Cmd>();
    fill(*cmd);
    // The shared pointer converts to the base type on return and still shares ownership of the
    // same object, so the fields set by fill are what toJson later writes.
    return cmd;
}
// Leaves the request as its default constructor made it, so the rows using this overload also fix
// the default field values, such as a chat room ID of 0 and a position of "0.000000".
template <class Cmd>
std::shared_ptr<ActCmdBase> made() {
    return std::make_shared<Cmd>();
}

// A chat room ID whose low word reads -1 as a signed 32-bit number.
constexpr uint64_t kWideChat = 0x1FFFFFFFFULL;
// Above 2^53 and odd, so a detour through double would show: near this size doubles lie 1024
// apart, and the value would come back as 9000000000000000000. It is still below 2^63, so it fits
// a signed 64-bit number as well.
constexpr uint64_t kToken = 9000000000000000001ULL;

// Fills the room settings that several parent requests have in common. It is a template because
// the fields are reached by name on each request type; a type lacking one of the four cannot be
// passed. The leader and the chat room ID stay with the caller, since those differ from row to
// row.
template <class Cmd>
void hostFields(Cmd& c) {
    // Nonzero, so that a written value can be told from the default 0 in the rows that do not call
    // this function.
    c.mRoomMode = 4;
    // A bool here, but expected in the JSON as the number 1, and as 0 when unset. The inRoom
    // member of the start requests, by contrast, stays a JSON boolean.
    c.mRestriction = true;
    // Both coordinates are exact in binary, so the six printed decimals involve no rounding. They
    // match the pos fragment in the test below; change the two together.
    c.mLat = 35.5;
    c.mLon = -139.25;
}

// In this table the Parent requests carry "option":1, a chat room ID and a position but no token,
// while the Child requests carry a token and no option. Requests of one family share command ID
// and path and are told apart by mode: league entries all use 82, with mode 11 for 1 vs 1, 13 for
// 2 vs 2 and 14 for 3 vs 3. Rows made without a lambda show which members are written even when
// nothing was set.
TEST(MatchingRequests, EveryRequestWritesItsPathAndFieldsInTheServersWidths) {
    // Two members without braces, spliced into the rows whose position is 35.5, -139.25. Rows that
    // leave the position unset spell out "0.000000" themselves.
    const std::string pos = R"("dlat":"35.500000","dlon":"-139.250000")";
    struct Case {
        std::shared_ptr<ActCmdBase> cmd;
        int id;
        std::string expected;
    } cases[] = {
        {made<ActCmdWaitMatching>(), 91, R"({"act":"matching/waitMatching"})"},
        {made<ActCmdLeaveMatching>([](auto& c) { c.mChatRoomID = kWideChat; }), 92,
         R"({"act":"matching/leave","chatRoomID":8589934591})"},
        {made<ActCmdExpelChild>([](auto& c) { c.mTargetUserID = -5; }), 93,
         R"({"act":"matching/expel","targetUserID":-5})"},
        {made<ActCmdSetEvenLvVersus>([](auto& c) { c.mFlag = true; }), 87, R"({"act":"matching/setEvenLvVersus","flag":1})"},
        {made<ActCmdSetEvenLvVersus>(), 87, R"({"act":"matching/setEvenLvVersus","flag":0})"},
        {made<ActCmdEntryTeamVersus>([](auto& c) {
             // Checks the full 64 bits: the expected text ends in the digit 1, which is the first
             // to go if the token loses precision.
             c.mToken = kToken;
             c.mTeam = 1;
         }),
         86, R"({"act":"matching/entryTeamVersus","token":9000000000000000001,"team":1})"},
        {made<ActCmdEntryTeamStVersus>([](auto& c) { c.mToken = 7; }), 233,
         R"({"act":"matching/entryTeamStVersus","token":7,"team":0})"},
        {made<ActCmdDebugBattleRoomClear>(), 97, R"({"act":"debug/battleRoomClear"})"},
        // League: the 64-bit chat room ID; the audience only when watching.
        {made<ActCmdEntryLeague1vs1>([](auto& c) {
             // The audience is not set in this row and must be absent from the text; the next row
             // sets it to 1 and leaves the rest at default, so "unitID" and "token" appear as 0.
             c.mLeaderUnitID = 10300;
             c.mToken = kToken;
         }),
         82, R"({"act":"matching/entryLeague","mode":11,"unitID":10300,"token":9000000000000000001})"},
        {made<ActCmdEntryLeague1vs1>([](auto& c) { c.mAudience = 1; }), 82,
         R"({"act":"matching/entryLeague","mode":11,"unitID":0,"token":0,"audience":1})"},
        {made<ActCmdEntryLeague2vs2Parent>([](auto& c) {
             c.mLeaderUnitID = 10300;
             // Assigned without chatRoomIDLow32, unlike in the siege and versus rows, so
             // 8589934591 is expected in full.
             c.mChatRoomID = kWideChat;
             hostFields(c);
         }),
         82,
         R"({"act":"matching/entryLeague","mode":13,"option":1,"unitID":10300,"chatRoomID":8589934591,)"
         R"("roomMode":4,"restriction":1,)" + pos + "}"},
        {made<ActCmdEntryLeague3vs3Parent>(), 82,
         R"({"act":"matching/entryLeague","mode":14,"option":1,"unitID":0,"chatRoomID":0,"roomMode":0,)"
         R"("restriction":0,"dlat":"0.000000","dlon":"0.000000"})"},
        {made<ActCmdEntryLeague2vs2Child>([](auto& c) {
             // The team size shows up in the mode alone: the 3 vs 3 child row differs from this
             // one by 14 in place of 13, apart from the fields left unset.
             c.mToken = 5;
             c.mLeaderUnitID = 10020;
             c.mAudience = 1;
         }),
         82, R"({"act":"matching/entryLeague","mode":13,"token":5,"unitID":10020,"audience":1})"},
        {made<ActCmdEntryLeague3vs3Child>([](auto& c) { c.mToken = 5; }), 82,
         R"({"act":"matching/entryLeague","mode":14,"token":5,"unitID":0})"},
        {made<ActCmdStartLeague>([](auto& c) { c.mInRoom = true; }), 83, R"({"act":"matching/startLeague","inRoom":true})"},
        // Siege: the target unsigned, the chat room ID's low word signed.
        {made<ActCmdEntrySiegeParent>([](auto& c) {
             // Larger than INT32_MAX on purpose. Written as a signed 32-bit number it would read
             // 4000000000 - 4294967296 = -294967296.
             c.mTargetUserID = 4000000000u;
             c.mLeaderUnitID = 10000;
             // The caller does the narrowing before the field is set. The low word of 0x1FFFFFFFF
             // is 0xFFFFFFFF, so -1 is expected, where the league request keeps 8589934591.
             c.mChatRoomID = chatRoomIDLow32(kWideChat);
             hostFields(c);
         }),
         80,
         R"({"act":"matching/entrySiege","mode":32,"option":1,"targetUserID":4000000000,"unitID":10000,)"
         R"("restriction":1,"chatRoomID":-1,"roomMode":4,)" + pos + "}"},
        {made<ActCmdEntrySiegeChild>([](auto& c) {
             // The child names no target and no room; the token stands in their place in the
             // expected text.
             c.mToken = kToken;
             c.mLeaderUnitID = 10020;
         }),
         80, R"({"act":"matching/entrySiege","mode":32,"token":9000000000000000001,"unitID":10020})"},
        {made<ActCmdStartSiege>([](auto& c) { c.mMemberCount = 3; }), 81,
         R"({"act":"matching/startSiege","memberCount":3,"inRoom":false})"},
        // Versus: the low word; the code "%05d" only from 0.
        {made<ActCmdEntryVersus1vs1Parent>([](auto& c) {
             c.mLeaderUnitID = 10300;
             c.mChatRoomID = chatRoomIDLow32(kWideChat);
             // Set here to see the 1. The 2 vs 2 and 3 vs 3 rows leave it false and expect
             // "realEvent":0, so the member is written in both states, unlike audience.
             c.mRealEvent = true;
             hostFields(c);
         }),
         84,
         R"({"act":"matching/entryVersus","mode":51,"option":1,"unitID":10300,"chatRoomID":-1,"roomMode":4,)"
         R"("restriction":1,)" + pos + R"(,"realEvent":1})"},
        {made<ActCmdEntryVersus2vs2Parent>(), 84,
         R"({"act":"matching/entryVersus","mode":52,"option":1,"unitID":0,"chatRoomID":0,"roomMode":0,)"
         R"("restriction":0,"dlat":"0.000000","dlon":"0.000000","realEvent":0})"},
        {made<ActCmdEntryVersus3vs3Parent>(), 84,
         R"({"act":"matching/entryVersus","mode":53,"option":1,"unitID":0,"chatRoomID":0,"roomMode":0,)"
         R"("restriction":0,"dlat":"0.000000","dlon":"0.000000","realEvent":0})"},
        {made<ActCmdEntryVersus1vs1Child>([](auto& c) {
             // No entry code is set in this row, and the expected text has none: the untouched
             // default must not pass for a code. The 3 vs 3 child row sets 0 and expects "00000",
             // so 0 is a real code and cannot serve as the mark for no code.
             c.mToken = kToken;
             c.mLeaderUnitID = 10300;
             c.mTeam = 1;
         }),
         84,
         R"({"act":"matching/entryVersus","mode":51,"token":9000000000000000001,"unitID":10300,"team":1,)"
         R"("realEvent":0})"},
        {made<ActCmdEntryVersus2vs2Child>([](auto& c) {
             // Padded with zeros to five digits and sent as a string, so 42 becomes "00042"; sent
             // as a number, the leading zeros would be lost.
             c.mEntryCode = 42;
             c.mAudience = 1;
             c.mRealEvent = true;
         }),
         84,
         R"({"act":"matching/entryVersus","mode":52,"token":0,"unitID":0,"team":0,"audience":1,)"
         R"("entryCode":"00042","realEvent":1})"},
        {made<ActCmdEntryVersus3vs3Child>([](auto& c) { c.mEntryCode = 0; }), 84,
         R"({"act":"matching/entryVersus","mode":53,"token":0,"unitID":0,"team":0,"entryCode":"00000","realEvent":0})"},
        {made<ActCmdStartVersus>([](auto& c) { c.mInRoom = true; }), 85, R"({"act":"matching/startVersus","inRoom":true})"},
        // Stadium versus: the default leader whatever was chosen.
        {made<ActCmdEntryStVersus1vs1Parent>([](auto& c) {
             // The leader is left unset here, yet 10000 is expected, while the plain versus rows
             // with an unset leader expect 0.
             c.mChatRoomID = chatRoomIDLow32(kWideChat);
             hostFields(c);
         }),
         225,
         R"({"act":"matching/entryStVersus","mode":121,"option":1,"unitID":10000,"chatRoomID":-1,"roomMode":4,)"
         R"("restriction":1,)" + pos + R"(,"realEvent":0})"},
        {made<ActCmdEntryStVersus2vs2Parent>(), 225,
         R"({"act":"matching/entryStVersus","mode":122,"option":1,"unitID":10000,"chatRoomID":0,"roomMode":0,)"
         R"("restriction":0,"dlat":"0.000000","dlon":"0.000000","realEvent":0})"},
        {made<ActCmdEntryStVersus3vs3Parent>(), 225,
         R"({"act":"matching/entryStVersus","mode":123,"option":1,"unitID":10000,"chatRoomID":0,"roomMode":0,)"
         R"("restriction":0,"dlat":"0.000000","dlon":"0.000000","realEvent":0})"},
        {made<ActCmdEntryStVersus1vs1Child>([](auto& c) {
             c.mToken = 8;
             c.mTeam = 1;
             // With three digits, 731 gets two zeros in front and becomes "00731".
             c.mEntryCode = 731;
         }),
         225,
         R"({"act":"matching/entryStVersus","mode":121,"token":8,"team":1,"unitID":10000,"entryCode":"00731",)"
         R"("realEvent":0})"},
        {made<ActCmdEntryStVersus2vs2Child>([](auto& c) { c.mAudience = 1; }), 225,
         R"({"act":"matching/entryStVersus","mode":122,"token":0,"team":0,"unitID":10000,"audience":1,"realEvent":0})"},
        {made<ActCmdEntryStVersus3vs3Child>(), 225,
         R"({"act":"matching/entryStVersus","mode":123,"token":0,"team":0,"unitID":10000,"realEvent":0})"},
        {made<ActCmdStartStVersus>(), 226, R"({"act":"matching/startStVersus"})"},
        // Raids.
        {made<ActCmdEntrySubdueParent>([](auto& c) {
             // The fields are assigned one by one because hostFields would also set mRestriction,
             // and the raid entry has no restriction member in its expected text.
             c.mStageID = 1201;
             c.mLeaderUnitID = 10300;
             c.mChatRoomID = chatRoomIDLow32(kWideChat);
             c.mRoomMode = 3;
             c.mLat = 35.5;
             c.mLon = -139.25;
         }),
         78,
         R"({"act":"matching/entrySubdue","mode":62,"option":1,"stageID":1201,"unitID":10300,"chatRoomID":-1,)"
         R"("roomMode":3,)" + pos + "}"},
        {made<ActCmdEntrySpecialSubdueParent>([](auto& c) { c.mStageID = 1201; }), 210,
         R"({"act":"matching/entrySubdueSpecial","mode":64,"option":1,"stageID":1201,"unitID":0,"chatRoomID":0,)"
         R"("roomMode":0,"dlat":"0.000000","dlon":"0.000000"})"},
        {made<ActCmdEntrySubdueChild>([](auto& c) {
             // Stage and mode are treated differently here: the child sends mode 62 like its
             // parent, but no stage ID.
             c.mToken = 3;
             c.mLeaderUnitID = 10020;
         }),
         78, R"({"act":"matching/entrySubdue","mode":62,"token":3,"unitID":10020})"},
        {made<ActCmdEntrySpecialSubdueChild>([](auto& c) { c.mToken = 3; }), 210,
         R"({"act":"matching/entrySubdueSpecial","mode":64,"token":3,"unitID":0})"},
        {made<ActCmdStartSubdue>([](auto& c) {
             // Both fields are written by this request. The special variant below expects the
             // member count and no inRoom member, so the two start requests are not
             // interchangeable apart from their path.
             c.mMemberCount = 2;
             c.mInRoom = true;
         }),
         79, R"({"act":"matching/startSubdue","memberCount":2,"inRoom":true})"},
        {made<ActCmdStartSubdueSpecial>([](auto& c) { c.mMemberCount = 2; }), 211,
         R"({"act":"matching/startSubdueSpecial","memberCount":2})"},
        // Trophy battles: the 64-bit chat room ID.
        {made<ActCmdEntryTrophyBattle1vs1>([](auto& c) {
             // The 1 vs 1 entry has neither option nor token, so it stands apart from both the
             // parent and the child form.
             c.mTrophyID = 10000;
             c.mLeaderUnitID = 10300;
             c.mEntryType = 2;
         }),
         88, R"({"act":"matching/entryTrophyBattle","mode":71,"trophyID":10000,"unitID":10300,"entryType":2})"},
        {made<ActCmdEntryTrophyBattle2vs2Parent>([](auto& c) {
             c.mTrophyID = 10000;
             // The wide ID goes in uncut and comes out as 8589934591, as in the league rows.
             c.mChatRoomID = kWideChat;
             c.mEntryType = 1;
             hostFields(c);
         }),
         88,
         R"({"act":"matching/entryTrophyBattle","mode":72,"option":1,"trophyID":10000,"unitID":0,)"
         R"("chatRoomID":8589934591,"roomMode":4,"restriction":1,)" + pos + R"(,"entryType":1})"},
        {made<ActCmdEntryTrophyBattle3vs3Parent>(), 88,
         R"({"act":"matching/entryTrophyBattle","mode":73,"option":1,"trophyID":0,"unitID":0,"chatRoomID":0,)"
         R"("roomMode":0,"restriction":0,"dlat":"0.000000","dlon":"0.000000","entryType":0})"},
        {made<ActCmdEntryTrophyBattle2vs2Child>([](auto& c) {
             // The entry type is left at its default and still appears as 0.
             c.mToken = 4;
             c.mTrophyID = 10010;
         }),
         88, R"({"act":"matching/entryTrophyBattle","mode":72,"token":4,"trophyID":10010,"unitID":0,"entryType":0})"},
        {made<ActCmdEntryTrophyBattle3vs3Child>(), 88,
         R"({"act":"matching/entryTrophyBattle","mode":73,"token":0,"trophyID":0,"unitID":0,"entryType":0})"},
        {made<ActCmdStartTrophyBattle>(), 89, R"({"act":"matching/startTrophyBattle"})"},
        // Group-chat tournaments.
        {made<ActCmdEntryGroupChatTournament_4_Parent>([](auto& c) {
             // Mode 81 belongs to the _4_ requests and 82 to the _8_ ones, for parent and child
             // alike; path and command ID do not change.
             c.mLeaderUnitID = 10300;
             c.mChatRoomID = kWideChat;
             hostFields(c);
         }),
         90,
         R"({"act":"matching/entryGroupChatTournament","mode":81,"option":1,"unitID":10300,)"
         R"("chatRoomID":8589934591,"roomMode":4,"restriction":1,)" + pos + "}"},
        {made<ActCmdEntryGroupChatTournament_8_Parent>(), 90,
         R"({"act":"matching/entryGroupChatTournament","mode":82,"option":1,"unitID":0,"chatRoomID":0,)"
         R"("roomMode":0,"restriction":0,"dlat":"0.000000","dlon":"0.000000"})"},
        {made<ActCmdEntryGroupChatTournament_4_Child>([](auto& c) { c.mToken = 6; }), 90,
         R"({"act":"matching/entryGroupChatTournament","mode":81,"token":6,"unitID":0})"},
        {made<ActCmdEntryGroupChatTournament_8_Child>([](auto& c) { c.mLeaderUnitID = 10020; }), 90,
         R"({"act":"matching/entryGroupChatTournament","mode":82,"token":0,"unitID":10020})"},
        // Stadium: the 1 vs 1 entry is its mode alone.
        {made<ActCmdEntryStadium1vs1>(), 219, R"({"act":"matching/entryStadium","mode":111})"},
        {made<ActCmdEntryStadium2vs2Parent>([](auto& c) {
             // No leader is set, and none of the stadium entry rows has a unitID member, in
             // contrast to the other entry families, which write one even at its default.
             c.mChatRoomID = kWideChat;
             hostFields(c);
         }),
         219,
         R"({"act":"matching/entryStadium","mode":112,"option":1,"chatRoomID":8589934591,"roomMode":4,)"
         R"("restriction":1,)" + pos + "}"},
        {made<ActCmdEntryStadium3vs3Parent>(), 219,
         R"({"act":"matching/entryStadium","mode":113,"option":1,"chatRoomID":0,"roomMode":0,"restriction":0,)"
         R"("dlat":"0.000000","dlon":"0.000000"})"},
        {made<ActCmdEntryStadium2vs2Child>([](auto& c) { c.mToken = kToken; }), 219,
         R"({"act":"matching/entryStadium","mode":112,"token":9000000000000000001})"},
        {made<ActCmdEntryStadium3vs3Child>(), 219, R"({"act":"matching/entryStadium","mode":113,"token":0})"},
        {made<ActCmdStartStadium>(), 220, R"({"act":"matching/startStadium"})"},
    };
    for (const auto& c : cases) {
        // Many rows share a command ID, so a bare mismatch of numbers would not say which row
        // failed; the expected text in the trace does.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.cmd->getCmdID(), c.id);
        // A new null value per row, so that no member survives from the row before.
        Json::Value out;
        c.cmd->toJson(out);
        EXPECT_EQ(Util::JsonValue::toCompactString(out),
                  Util::JsonValue::toCompactString(testkit::parseJson(c.expected)));
    }
    // The ninth hex digit is dropped and the lower eight stay: 0x123456789 becomes 0x23456789,
    // which is positive because bit 31 is clear.
    EXPECT_EQ(chatRoomIDLow32(0x123456789ULL), 0x23456789);
    // Just bit 31 is set, so the low word reads as the most negative 32-bit value and not as
    // 2147483648.
    EXPECT_EQ(chatRoomIDLow32(0x80000000ULL), INT32_MIN);
}

}  // namespace
