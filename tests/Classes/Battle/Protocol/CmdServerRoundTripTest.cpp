/*
 * Checks that server commands survive the way from object to JSON text and back. sampleCommands
 * builds filled commands, sentJson sends one through a recording host and returns the JSON it
 * recorded, and CmdBase::recvCmd turns the compact text into a new command. Sending that second
 * command must give the same text, which compares the members without naming them. The remaining
 * tests feed hand-written texts to the same reader to pin its handling of array groups and
 * mistyped members.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "support/RecordingHost.h"

namespace {

using namespace BattleServerCmd;

// JsonCpp keeps object keys sorted, so equal commands give equal text whatever order their members
// were written in. That lets the tests compare JSON as plain strings.
std::string compact(const Json::Value& json) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, json);
}

// The JSON form a command sends, with the number and frame it carries.
Json::Value sentJson(CmdBase& cmd) {
    // A fresh host for each call means that the command is entry 0 and that no numbering carries
    // over from an earlier one. If nothing was sent, at(0) throws and fails the test. The JSON is
    // returned by value because the host is gone afterwards.
    testkit::RecordingHost host;
    cmd.sendCmd(&host);
    return host.getSentServerCmds().at(0).json;
}

// Adds up how many of the listed class tests accept the command; 1 is the right answer for a
// command that was read as its own class.
int countClassTests(const CmdBase& cmd) {
    int found = 0;
#define COUNT_TEST(name) \
    if (cmd.class##name()) ++found;
    BATTLE_SERVER_CMD_CLASSES(COUNT_TEST)
#undef COUNT_TEST
    return found;
}

// The commands come back without a number or frame; the caller sets both. Some classes appear
// twice with a flag turned over or with zero values, so that both forms are written and read.
std::vector<std::unique_ptr<CmdBase>> sampleCommands() {
    std::vector<std::unique_ptr<CmdBase>> cmds;
    auto condi = std::make_unique<CmdChangeCondition>(1, 60001, -20);
    condi->append(3);
    condi->append(31);
    condi->remove(5);
    cmds.push_back(std::move(condi));
    auto dmg = std::make_unique<CmdDamage>(2, 60002);
    dmg->tp = 2;
    dmg->val = 150;
    // Negative, so a reader that treats it as unsigned would be noticed.
    dmg->aHp = -5;
    dmg->kTeam = 1;
    dmg->keen = 30;
    dmg->frm = 6;
    dmg->x = 4;
    dmg->y = 1;
    dmg->h = 2;
    cmds.push_back(std::move(dmg));
    auto rcv = std::make_unique<CmdRecover>(2, 60003);
    rcv->tp = 1;
    rcv->val = 40;
    rcv->aHp = 300;
    cmds.push_back(std::move(rcv));
    cmds.push_back(std::make_unique<CmdNeoSkillEffect>(3, 60004, 55, 2, -7, 9));
    cmds.push_back(std::make_unique<CmdSwitchSide>(3, 60005, true, true));
    // 4000000000 does not fit a signed 32-bit integer and checks the unsigned path.
    cmds.push_back(std::make_unique<CmdSetParent>(3, 60006, 4000000000u, 2));
    cmds.push_back(std::make_unique<CmdUnitSlide>(3, 60007, 5, 2, 0, 12, 1));
    cmds.push_back(std::make_unique<CmdUnitStatus>(3, 60008, 1201, 30, 5, 4200, 2));
    cmds.push_back(std::make_unique<CmdBuildBuilding>(70001, 2, 7, 900, 1, t_IXYH{9, 3, 0, 0}));
    cmds.push_back(std::make_unique<CmdUnitWalk>(4, 60009, t_IXYH{6, 2, 1, 0}, 15, true, 3));
    cmds.push_back(std::make_unique<CmdUnitWalk>(4, 60010, t_IXYH{6, 2, 0, 0}, 15, false, 0));
    auto walks = std::make_unique<CmdUnitWalkArray>();
    walks->appendUnitWalk(0, 60011, t_IXYH{1, 2, 3, 0}, 10, false, 0);
    walks->appendUnitWalk(0, 60012, t_IXYH{4, 5, 6, 0}, 11, true, 2);
    cmds.push_back(std::move(walks));
    // An array command without entries must be readable as well.
    cmds.push_back(std::make_unique<CmdUnitWalkArray>());
    cmds.push_back(std::make_unique<CmdStartAtk>(5, 60013, 4, true));
    auto atks = std::make_unique<CmdStartAtkArray>();
    // Eight entries fill the array exactly to the limit that the reader applies. IDs run from
    // 60100 to 60107, and the flag alternates starting with true.
    for (unsigned i = 0; i < 8; ++i) atks->appendStartAtk(0, 60100 + i, static_cast<int>(i), i % 2 == 0);
    cmds.push_back(std::move(atks));
    cmds.push_back(std::make_unique<CmdShotBulletToUnit>(6, 80001, 1, 26, 60014, 60015, 20, 150));
    cmds.push_back(std::make_unique<CmdShotBulletToCell>(6, 80002, 2, 60016, 3, 18, t_IXYH{2, 4, 0, 0}));
    cmds.push_back(std::make_unique<CmdSkillGrab>(7, 60017, 60018, 60019));
    cmds.push_back(std::make_unique<CmdCreateUnit>(7, 50010, 60020, 1, 333, 77, t_IXYH{3, 3, 0, 0}));
    cmds.push_back(std::make_unique<CmdCreateDamageFloor>(8, 90001, 12, 2, 60021, -1, t_IXYH{7, 1, 0, 0}, 1400));
    cmds.push_back(std::make_unique<CmdOccupy>(0, 70002, 1, 25, 3, 2));
    cmds.push_back(std::make_unique<CmdOccupy>(0, 70003, 2, 0, 0, 0));
    cmds.push_back(std::make_unique<CmdBuildingEvent>(0, 70004, 6, 1, -2, 3));
    cmds.push_back(std::make_unique<CmdFortAction>(0, 70005, CmdFortAction::FORT_ACTION_MOVE_ONE_ROW, 30,
                                                   t_IXYH{8, 0, 0, 0}));
    cmds.push_back(std::make_unique<CmdSummonUnit>(9, 60022, 1, 1505, t_IXYH{0, 4, 0, 0}, true));
    cmds.push_back(std::make_unique<CmdSummonUnit>(9, 60023, 2, 1506, t_IXYH{0, 1, 0, 0}, false));
    return cmds;
}

// Each command gets its own number and a frame of three times that, so the first carries 101 and
// 303. Both are set before sending, and the host must keep them instead of assigning its own.
TEST(CmdServerRoundTrip, EveryReadableCommandReadsBackToTheSameJson) {
    int number = 100;
    for (auto& cmd : sampleCommands()) {
        SCOPED_TRACE(cmd->getCmdName());
        cmd->setCmdNumber(++number);
        cmd->setExecFrame(number * 3);
        const Json::Value first = sentJson(*cmd);
        std::unique_ptr<CmdBase> got = CmdBase::recvCmd(compact(first));
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->getCmdIdx(), cmd->getCmdIdx());
        EXPECT_EQ(got->getCmdNumber(), number);
        EXPECT_EQ(got->getExecFrame(), number * 3);
        EXPECT_EQ(got->getUserID(), cmd->getUserID());
        EXPECT_EQ(got->getChrID(), cmd->getChrID());
        EXPECT_EQ(countClassTests(*got), 1);
        // The second sending covers the members that have no check of their own above. Since the
        // command carries the same number and frame, the whole text can be compared.
        EXPECT_EQ(compact(sentJson(*got)), compact(first));
    }
}

// The number of entries is the smallest of "cnt", the array's limit and the whole groups of "sz"
// values present. Five values in groups of 3 hold one whole entry, so a "cnt" of 3 gives 1; in
// groups of 2 they hold two, and the fifth value is dropped. A negative "cnt", a "sz" of 0 or an
// "arr" that is no array gives 0, yet the command itself is still returned. A mistyped value such
// as "x" does not discard its entry.
TEST(CmdServerRoundTrip, ArraysReadOnlyWholeEntriesUpToTheirLimit) {
    struct Case {
        const char* json;
        int count;
    };
    const Case cases[] = {
        {"{\"cmd\":\"atkArr\",\"cnt\":2,\"sz\":3,\"arr\":[1,2,1,3,4,0]}", 2},
        // Fewer values than the count claims: only whole entries.
        {"{\"cmd\":\"atkArr\",\"cnt\":3,\"sz\":3,\"arr\":[1,2,1,3,4]}", 1},
        // A count beyond the limit.
        {"{\"cmd\":\"atkArr\",\"cnt\":99,\"sz\":3,\"arr\":[1,2,1,1,2,1,1,2,1,1,2,1,1,2,1,1,2,1,1,2,1,1,2,1,1,2,1]}", 8},
        // Groups of "sz" values whatever this build writes; a "sz" of 0 fills nothing.
        {"{\"cmd\":\"atkArr\",\"cnt\":1,\"sz\":4,\"arr\":[1,2,1,0]}", 1},
        {"{\"cmd\":\"atkArr\",\"cnt\":2,\"sz\":2,\"arr\":[1,2,3,4,5]}", 2},
        {"{\"cmd\":\"atkArr\",\"cnt\":1,\"sz\":0,\"arr\":[1,2,1]}", 0},
        {"{\"cmd\":\"wlkArr\",\"cnt\":1,\"sz\":8,\"arr\":[5,1,2,3,10,1,0,9]}", 1},
        {"{\"cmd\":\"atkArr\",\"cnt\":1,\"sz\":3,\"arr\":{\"a\":1}}", 0},
        {"{\"cmd\":\"atkArr\",\"cnt\":-1,\"sz\":3,\"arr\":[1,2,1]}", 0},
        {"{\"cmd\":\"wlkArr\",\"cnt\":1,\"sz\":7,\"arr\":[5,1,2,3,10,\"x\",0]}", 1},
        {"{\"cmd\":\"wlkArr\",\"cnt\":2,\"sz\":7,\"arr\":[5,1,2,3,10,1,0]}", 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CmdBase> got = CmdBase::recvCmd(std::string(c.json));
        ASSERT_NE(got, nullptr) << c.json;
        // The class test doubles as the switch between the two array commands, as it is null for
        // the other one.
        if (const CmdStartAtkArray* atks = got->classCmdStartAtkArray()) {
            EXPECT_EQ(atks->getCount(), c.count) << c.json;
        } else {
            ASSERT_NE(got->classCmdUnitWalkArray(), nullptr);
            EXPECT_EQ(got->classCmdUnitWalkArray()->getCount(), c.count) << c.json;
        }
    }
}

// A bad member costs just its own value. The text "7", the negative ID, the number beyond int and
// the array all read as 0, while the valid "cn" at the end still arrives as 5.
TEST(CmdServerRoundTrip, MistypedMembersReadAsZero) {
    std::unique_ptr<CmdBase> got = CmdBase::recvCmd(
        std::string("{\"cmd\":\"dmg\",\"userID\":\"7\",\"chrID\":-3,\"val\":\"12\",\"aHp\":1e40,\"x\":[1],\"cn\":5}"));
    ASSERT_NE(got, nullptr);
    const CmdDamage* dmg = got->classCmdDamage();
    ASSERT_NE(dmg, nullptr);
    EXPECT_EQ(dmg->getUserID(), 0u);
    EXPECT_EQ(dmg->getChrID(), 0u);
    EXPECT_EQ(dmg->val, 0);
    EXPECT_EQ(dmg->aHp, 0);
    EXPECT_EQ(dmg->x, 0);
    EXPECT_EQ(dmg->getCmdNumber(), 5);
}

}  // namespace

// "sz" is the stride from one entry to the next, not the number of values used. With a "sz" of 4
// the second entry starts at index 4, where the 8 stands, and the 99 and 98 closing each group are
// skipped.
TEST(CmdServerRoundTrip, ArrayEntriesTakeTheFirstValuesOfTheirGroup) {
    // Wider groups drop their extra values; narrower ones leave the rest 0.
    std::unique_ptr<CmdBase> wide =
        CmdBase::recvCmd(std::string("{\"cmd\":\"atkArr\",\"cnt\":2,\"sz\":4,\"arr\":[7,2,1,99,8,3,0,98]}"));
    ASSERT_NE(wide, nullptr);
    const CmdStartAtkArray* atks = wide->classCmdStartAtkArray();
    ASSERT_NE(atks, nullptr);
    // Fatal, because the lines below index the array up to the second entry.
    ASSERT_EQ(atks->getCount(), 2);
    EXPECT_EQ(atks->arr[0].chrID, 7u);
    EXPECT_EQ(atks->arr[0].tp, 2);
    EXPECT_EQ(atks->arr[0].skl, 1u);
    EXPECT_EQ(atks->arr[1].chrID, 8u);
    EXPECT_EQ(atks->arr[1].tp, 3);

    std::unique_ptr<CmdBase> narrow =
        CmdBase::recvCmd(std::string("{\"cmd\":\"atkArr\",\"cnt\":2,\"sz\":2,\"arr\":[7,2,8,3]}"));
    ASSERT_NE(narrow, nullptr);
    const CmdStartAtkArray* short2 = narrow->classCmdStartAtkArray();
    ASSERT_NE(short2, nullptr);
    ASSERT_EQ(short2->getCount(), 2);
    EXPECT_EQ(short2->arr[1].chrID, 8u);
    EXPECT_EQ(short2->arr[1].tp, 3);
    // The second group holds just 8 and 3, so no third value exists for this member and it must
    // not pick up anything from outside its group.
    EXPECT_EQ(short2->arr[1].skl, 0u);
}
