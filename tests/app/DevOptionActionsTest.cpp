// The development server's options: "option/setOptions" keeps what the
// client sent for "option/getOptions", the shout slots keep their texts by
// kind and refuse long texts, banned words and unknown slots, and the record
// figures answer the sample's rubies and trophy points.
#include "CastleTown/OptionInfo.h"
#include "Event/UIOptionDataChange.h"
#include "DevGameServer.h"
#include "DevTownFixture.h"
#include "Event/UIOptionNameChange.h"
#include "Event/UIOptionRecords.h"
#include "Event/UIOptionShout.h"

namespace apitest {
namespace {

class DevOptionActionsTest : public DevTownFixture {};

// The start-up's read of the options, as a request of the town's queue.
class GetOptions : public CslTown::ActCmdBase {
public:
    int getCmdID() const override { return 18; }
    void toJson(Json::Value& out) const override { out["act"] = getCmdString(); }
};

TEST_F(DevOptionActionsTest, SetOptionsIsKeptForTheNextRead) {
    CslTown::OptionInfo options;
    options.levelup = 0;
    options.masterBgmVolume = 35;
    ASSERT_EQ(send(CslTown::ActCmdSetOption(options.getParamAll())), 0);
    ASSERT_EQ(send(GetOptions()), 0);
    EXPECT_EQ(last()["optionList"]["levelup"].asInt(), 0);
    EXPECT_EQ(last()["optionList"]["masterBgmVolume"].asInt(), 35);
    EXPECT_EQ(last()["optionList"].size(), 21u);
}

TEST_F(DevOptionActionsTest, ShoutTextsAreKeptByKindAndRefusedWhenLongBannedOrUnknown) {
    const struct {
        unsigned id;
        const char* message;
        int kind;
        int err;
    } steps[] = {
        {2, "冲啊冲啊", 1, 0},
        {3, "12345678901234567", 1, 10500},  // 17 characters
        {3, "一二三四五六七八九十一二三四五六", 1, 0},  // 16
        {1, "you idiot", 1, 10501},
        {5, "x", 1, 10502},
        {1, "x", 3, 10502},
        {1, "watch", 2, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        EXPECT_EQ(send(CslTown::ActCmdSetShoutMessage(s.id, s.message, s.kind)), s.err);
    }
    ASSERT_EQ(send(CslTown::ActCmdGetShoutMessage(1)), 0);
    const auto battle = CslTown::UIOptionShout::readSlots(last());
    ASSERT_EQ(battle.size(), 4u);
    EXPECT_EQ(battle[0].message, "");
    EXPECT_EQ(battle[1].message, "冲啊冲啊");
    EXPECT_EQ(battle[2].message, "一二三四五六七八九十一二三四五六");
    EXPECT_EQ(battle[3].shoutID, 4);
    ASSERT_EQ(send(CslTown::ActCmdGetShoutMessage(2)), 0);
    EXPECT_EQ(CslTown::UIOptionShout::readSlots(last())[0].message, "watch");
}

TEST_F(DevOptionActionsTest, TheRecordFiguresSplitTheRubiesAndPassTheTrophyLimit) {
    ASSERT_EQ(send(CslTown::ActCmdRubyDetail()), 0);
    const auto rubies = CslTown::UIOptionRuby::readCounts(last());
    EXPECT_EQ(rubies.free, 120);
    EXPECT_EQ(rubies.total(), devserver::EntrySample::kRubies);
    ASSERT_EQ(send(CslTown::ActCmdGetTotalTrophyPoint()), 0);
    const auto points = CslTown::UIOptionTrophyPt::readPoints(last());
    EXPECT_GT(points.solo, 3000) << "past the sample limit";
    EXPECT_EQ(points.grade[0], 7);
}

TEST_F(DevOptionActionsTest, EveryPresentCodeAnswerHasASampleCodeAndAGoodCodeRedeemsOnce) {
    const struct {
        const char* code;
        int err;
    } steps[] = {
        {"GIFT0000001", 0},      {"GIFT0000001", 10904}, {"GIFT00001", 10900},   {"NOEVENT0001", 10901},
        {"ENDED000001", 10902},  {"GOTTEN00001", 10903}, {"USED0000001", 10904}, {"NOSUCHCODE1", 10905},
        {"BROKEN00001", 10906},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.code);
        EXPECT_EQ(send(CslTown::ActCmdInputEventCode(s.code, "")), s.err);
    }
}

// The data transfer: a code for a good password, found and moved only with
// that password, refused to the account it belongs to, used up by the move;
// the moved account's own auth ID comes back.
TEST_F(DevOptionActionsTest, ATransferCodeMovesItsAccountOnceToAnotherDevice) {
    using namespace CslTown;
    HTTPDataMediator::mAuthID = "old-device";
    EXPECT_EQ(send(ActCmdGetDataReplacePassword2("ab1", "ab1")), 10112) << "too short";
    EXPECT_EQ(send(ActCmdGetDataReplacePassword2("abc12345", "abc12346")), 10113) << "the two differ";
    ASSERT_EQ(send(ActCmdGetDataReplacePassword2("abc12345", "abc12345")), 0);
    const std::string first = last()["code"].asString();
    ASSERT_EQ(send(ActCmdGetDataReplacePassword2("abc12345", "abc12345")), 0);
    const std::string code = last()["code"].asString();
    EXPECT_EQ(code.size(), 8u);
    EXPECT_NE(code, first);
    EXPECT_EQ(send(ActCmdDataReplacementUserInfo2(first, "abc12345")), 10110) << "the newer code replaced it";
    EXPECT_EQ(send(ActCmdDataReplacementUserInfo2(code, "abc12345")), 10111) << "the asking account's own";

    HTTPDataMediator::mAuthID = "new-device";
    EXPECT_EQ(send(ActCmdDataReplacementUserInfo2(code, "wrong999")), 10110);
    ASSERT_EQ(send(ActCmdDataReplacementUserInfo2(code, "abc12345")), 0);
    EXPECT_TRUE(last()["name"].isString());
    EXPECT_TRUE(last()["accessTime"].isString());
    ASSERT_EQ(send(ActCmdDataReplace2(code, "abc12345")), 0);
    EXPECT_EQ(last()["authID"], "old-device");
    EXPECT_EQ(send(ActCmdDataReplace2(code, "abc12345")), 10110) << "used up";
}

}  // namespace
}  // namespace apitest
