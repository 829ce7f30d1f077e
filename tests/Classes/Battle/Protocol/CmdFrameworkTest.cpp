/*
 * Checks what the server commands share: numbering, recording, common members, the name table,
 * class tests and reading from JSON. Sending through a host with a local server layer stamps the
 * command with the layer's next number and current frame, then passes its JSON to the host's list,
 * to the channel if one is set and, while recording is on, to the replay. The Host helper attaches
 * the layer and starts recording before the first send, since the numbering and recording tests
 * depend on both. The remaining tests use commands, records or the table directly, without a host.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "support/RecordingHost.h"

namespace {

using namespace BattleServerCmd;

// A command without a number, sent with or without a record, standing in
// for the keep-alive and the other unnumbered commands.
class UnnumberedCmd : public CmdBase, public t_CmdBase {
public:
    // Index and name are those the table holds for "nop", so what this class sends looks like an
    // entry of the table.
    static constexpr int kCmdIdx = 10000;
    static constexpr const char* kCmdName = "nop";
    explicit UnnumberedCmd(bool recordIt) : recordIt(recordIt) {}
    // False makes the command go out with number 0 and leaves the counter where it is. The frame
    // is stamped all the same, as the numbering test shows with its 7s.
    bool isEffectiveCmdNumberAndExecFrame() const override { return false; }
    // The common members must be in the JSON before send() hands it on. The flag passed last
    // decides whether the replay record takes the command.
    void sendCmd(BattleServerInstance* host) override {
        Json::Value json(Json::objectValue);
        setCommonJson(host, json);
        send(host, json, recordIt);
    }
    int getCmdIdx() const override { return kCmdIdx; }
    const char* getCmdName() const override { return kCmdName; }
    // The accessors down to setExecFrame() join the two bases: CmdBase asks through virtual
    // functions, and the values live in the t_CmdBase part.
    unsigned getUserID() const override { return userID; }
    int getCmdNumber() const override { return cmdNumber; }
    int getExecFrame() const override { return execFrame; }
    unsigned getChrID() const override { return chrID; }
    void setCmdNumber(int number) override { cmdNumber = number; }
    void setExecFrame(int frame) override { execFrame = frame; }

private:
    bool recordIt;
};

// A recording host with a local server layer attached and recording already on. The host is given
// the address of the member beside it, so a Host must not be copied or moved.
struct Host {
    testkit::RecordingHost host;
    BattleServerLayer server;
    Host() {
        host.setBattleServerLayer(&server);
        server.getReplayData().setRecEnabled(true);
    }
};

// Reads "cn" from the JSON that was sent, in sending order, and not from the command objects.
std::vector<int> numbers(const std::vector<testkit::RecordingHost::SentServerCmd>& sent) {
    std::vector<int> out;
    for (const auto& cmd : sent) out.push_back(cmd.json["cn"].asInt());
    return out;
}

// Mixes both kinds to show that unnumbered commands leave no gap: the numbers run 1, 0, 2, 0, 3,
// and the counter ends at 4, the next one to give.
TEST(CmdNumbering, NumberedCommandsCountFromOneAndUnnumberedCarryZero) {
    Host h;
    h.server.setFrame(7);
    CmdDamage(1, 100).sendCmd(&h.host);
    UnnumberedCmd(false).sendCmd(&h.host);
    CmdRecover(2, 101).sendCmd(&h.host);
    UnnumberedCmd(true).sendCmd(&h.host);
    // A new frame does not restart the numbering; the last command gets number 3 with frame 9.
    h.server.setFrame(9);
    CmdDamage(1, 100).sendCmd(&h.host);

    EXPECT_EQ(numbers(h.host.getSentServerCmds()), (std::vector<int>{1, 0, 2, 0, 3}));
    EXPECT_EQ(h.server.getCmdNumber(), 4);
    std::vector<int> frames;
    for (const auto& cmd : h.host.getSentServerCmds()) frames.push_back(cmd.json["exf"].asInt());
    EXPECT_EQ(frames, (std::vector<int>{7, 7, 7, 7, 9}));
}

TEST(CmdNumbering, ClearingStartsAgainAtOne) {
    Host h;
    CmdDamage(1, 100).sendCmd(&h.host);
    CmdDamage(1, 100).sendCmd(&h.host);
    // Restarts the numbering but leaves the replay record alone, so that ends with 2 + 1 = 3
    // entries.
    h.server.reset();
    // The host's list is separate from the layer's state; without this the numbers would read 1,
    // 2, 1.
    h.host.clearSentServerCmds();
    CmdDamage(1, 100).sendCmd(&h.host);
    EXPECT_EQ(numbers(h.host.getSentServerCmds()), (std::vector<int>{1}));
    EXPECT_EQ(testkit::replayEntries(h.server).size(), 3u) << "the record is the replay's, not cleared by the numbering";
}

// Four commands are sent and three recorded, as the one built with false is left out. Entry 1 is
// therefore the second unnumbered command, with number 0, and entry 2 is the recover command.
TEST(CmdNumbering, RecordKeepsEverythingButWhatIsSentWithoutRecord) {
    Host h;
    CmdDamage(1, 100).sendCmd(&h.host);
    UnnumberedCmd(false).sendCmd(&h.host);
    UnnumberedCmd(true).sendCmd(&h.host);
    CmdRecover(1, 100).sendCmd(&h.host);
    const std::vector<Json::Value> recorded = testkit::replayEntries(h.server);
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0]["cmd"].asString(), "dmg");
    EXPECT_EQ(recorded[1]["cn"].asInt(), 0);
    EXPECT_EQ(recorded[2]["cmd"].asString(), "rcv");
    // The host's own list and the channel still see all four.
    EXPECT_EQ(h.host.getSentServerCmds().size(), 4u);
}

// Number and frame are stamped from the local server layer. A host without one sends the 41 and 17
// that were set by hand.
TEST(CmdNumbering, WithoutLocalServerNumberAndFrameStayAsSet) {
    testkit::RecordingHost host;
    CmdDamage cmd(3, 200);
    cmd.setCmdNumber(41);
    cmd.setExecFrame(17);
    cmd.sendCmd(&host);
    ASSERT_EQ(host.getSentServerCmds().size(), 1u);
    EXPECT_EQ(host.getSentServerCmds()[0].json["cn"].asInt(), 41);
    EXPECT_EQ(host.getSentServerCmds()[0].json["exf"].asInt(), 17);
    // Without any host nothing is sent and nothing breaks.
    cmd.sendCmd(nullptr);
    EXPECT_EQ(cmd.getCmdNumber(), 41);
}

// The callback gets the tag, the JSON and the command's own user ID: 5 for the damage command, 0
// for the unnumbered one, whose user was never set.
TEST(CmdNumbering, ChannelReceivesServerCommandsUnderTheirTagAndUser) {
    Host h;
    std::vector<std::string> seen;
    h.host.setCommandChannel([&](const char* tag, const Json::Value& json, unsigned user) {
        seen.push_back(std::string(tag) + ":" + json["cmd"].asString() + ":" + std::to_string(user));
    });
    CmdDamage(5, 100).sendCmd(&h.host);
    UnnumberedCmd(false).sendCmd(&h.host);
    EXPECT_EQ(seen, (std::vector<std::string>{"ServerCmd:dmg:5", "ServerCmd:nop:0"}));
}

// User 1 and object 2 differ on purpose, so a constructor or writer that swapped them would fail.
TEST(CmdCommonJson, EveryCommandWritesTheCommonMembers) {
    Host h;
    std::vector<CmdBase*> cmds;
    CmdDamage dmg(1, 2);
    CmdRecover rcv(1, 2);
    CmdNeoSkillEffect nskl(1, 2, 10, 1, 0, 0);
    CmdSwitchSide sw(1, 2, true, false);
    CmdSetParent parent(1, 2, 3, 0);
    CmdUnitSlide slide(1, 2, 0, 0, 0, 5, 0);
    CmdUnitStatus status(1, 2, 3, 4, 5, 6, 7);
    CmdChangeCondition condi(1, 2);
    for (CmdBase* cmd : std::vector<CmdBase*>{&dmg, &rcv, &nskl, &sw, &parent, &slide, &status, &condi}) {
        cmd->sendCmd(&h.host);
    }
    ASSERT_EQ(h.host.getSentServerCmds().size(), 8u);
    for (const auto& sent : h.host.getSentServerCmds()) {
        // Tests for presence first, because reading a missing member from a const JSON value gives
        // null, which converts to 0 and would look like a real zero.
        for (const char* key : {"cmd", "chrID", "cn", "exf", "userID"}) {
            EXPECT_TRUE(sent.json.isMember(key)) << sent.name << " lacks " << key;
        }
        EXPECT_EQ(sent.json["chrID"].asUInt(), 2u) << sent.name;
        EXPECT_EQ(sent.json["userID"].asUInt(), 1u) << sent.name;
    }
}

// Size and reserved belong to each record itself. A copy starts with its own size, 24 for six
// members of four bytes, and not the source's 96; assignment keeps the size the target already
// had.
TEST(CmdRecord, CopyTakesTheCommonMembersButNotSizeOrReserved) {
    t_CmdBase source;
    source.size = 96;
    source.userID = 3;
    source.cmdNumber = 4;
    source.execFrame = 5;
    source.chrID = 6;
    source.reserved = 7;
    t_CmdBase copy(source);
    EXPECT_EQ(copy.size, 24u);
    EXPECT_EQ(copy.userID, 3u);
    EXPECT_EQ(copy.cmdNumber, 4);
    EXPECT_EQ(copy.execFrame, 5);
    EXPECT_EQ(copy.chrID, 6u);
    EXPECT_EQ(copy.reserved, 0u);
    t_CmdBase assigned;
    // Differs from both the default 24 and the source's 96, so the check shows that assignment
    // leaves size untouched.
    assigned.size = 40;
    assigned = source;
    EXPECT_EQ(assigned.size, 40u);
    EXPECT_EQ(assigned.reserved, 0u);
    EXPECT_EQ(assigned.chrID, 6u);
}

// Pins the table's totals, so adding or removing a command means updating 50, and also 38 or the
// unnumbered set where its flags call for it.
TEST(CmdNameTable, FiftyCommandsWithUniqueNamesAndAscendingIndices) {
    const auto& table = getCmdTable();
    ASSERT_EQ(table.size(), 50u);
    std::set<std::string> names;
    int last = 0;
    for (const auto& entry : table) {
        names.insert(entry.name);
        // Strictly greater than the one before, so this also rules out duplicate indices.
        EXPECT_GT(entry.cmdIdx, last) << entry.name;
        last = entry.cmdIdx;
    }
    EXPECT_EQ(names.size(), 50u);
    // Both numbers fall in gaps of the table; the lookup must give null and not a neighbouring
    // entry.
    EXPECT_EQ(findCmdByIdx(10170), nullptr);
    EXPECT_EQ(findCmdByIdx(10390), nullptr);
    int chunked = 0;
    std::set<std::string> unnumbered;
    for (const auto& entry : table) {
        if (entry.chunk) ++chunked;
        if (!entry.numbered) unnumbered.insert(entry.name);
    }
    EXPECT_EQ(chunked, 38);
    EXPECT_EQ(unnumbered, (std::set<std::string>{"nop", "fop", "acceptJoin"}));
}

// Server commands need the whole name, unlike client requests, which are chosen by prefix. Pairs
// such as cteU and cteUS, or wlk and wlkArr, are separate commands that a prefix match could
// confuse. Letter case and a trailing space count too.
TEST(CmdNameTable, NamesMatchExactly) {
    struct Case {
        const char* name;
        int cmdIdx;  // 0: no command
    };
    const Case cases[] = {
        {"sys", 10220}, {"sysX", 0},     {"sy", 0},        {"SYS", 0},     {"", 0},
        {"smnU", 10010}, {"smnUS", 0},   {"cteU", 10100},  {"cteUS", 10101}, {"cdf", 10310},
        {"wlk", 10030}, {"wlkArr", 10360}, {"btlBadge", 10510}, {"nop", 10000}, {"nop ", 0},
    };
    for (const Case& c : cases) {
        const CmdTableEntry* entry = findCmdByName(c.name);
        if (c.cmdIdx == 0) {
            EXPECT_EQ(entry, nullptr) << '"' << c.name << '"';
        } else {
            // Must end the test on null, because the next line dereferences the entry.
            ASSERT_NE(entry, nullptr) << c.name;
            EXPECT_EQ(entry->cmdIdx, c.cmdIdx) << c.name;
        }
    }
}

// The classes this build has agree with the table on index and name.
template <class T>
void expectInTable() {
    // The fatal check below leaves just this helper, so after one failure the caller still goes
    // through its remaining classes.
    const CmdTableEntry* entry = findCmdByName(T::kCmdName);
    ASSERT_NE(entry, nullptr) << T::kCmdName;
    EXPECT_EQ(entry->cmdIdx, T::kCmdIdx) << T::kCmdName;
}

// A class is compared with the table only if it is listed here, so a new one needs its own line.
TEST(CmdNameTable, CommandClassesAgreeWithTheTable) {
    expectInTable<CmdChangeCondition>();
    expectInTable<CmdDamage>();
    expectInTable<CmdRecover>();
    expectInTable<CmdNeoSkillEffect>();
    expectInTable<CmdSwitchSide>();
    expectInTable<CmdSetParent>();
    expectInTable<CmdUnitSlide>();
    expectInTable<CmdUnitStatus>();
    expectInTable<CmdBuildBuilding>();
    expectInTable<CmdUnitWalk>();
    expectInTable<CmdUnitWalkArray>();
    expectInTable<CmdStartAtk>();
    expectInTable<CmdStartAtkArray>();
    expectInTable<CmdShotBulletToUnit>();
    expectInTable<CmdShotBulletToCell>();
    expectInTable<CmdSkillGrab>();
    expectInTable<CmdCreateUnit>();
    expectInTable<CmdCreateDamageFloor>();
    expectInTable<CmdOccupy>();
    expectInTable<CmdBuildingEvent>();
    expectInTable<CmdFortAction>();
    expectInTable<CmdSummonUnit>();
}

// Expands COUNT_TEST once per class in BATTLE_SERVER_CMD_CLASSES, calling for example
// cmd.classCmdDamage(), and counts the answers that are not null. A listed class should give 1; a
// second hit would mean that two tests claim the same object.
int countClassTests(const CmdBase& cmd) {
    int found = 0;
#define COUNT_TEST(name) \
    if (cmd.class##name()) ++found;
    BATTLE_SERVER_CMD_CLASSES(COUNT_TEST)
#undef COUNT_TEST
    return found;
}

TEST(CmdClassTests, OnlyTheOwnTestAnswersWithTheCommandItself) {
    CmdDamage dmg(1, 2);
    CmdRecover rcv(1, 2);
    CmdSwitchSide sw(1, 2, false, false);
    // Asks through the base type, as code holding a CmdBase would, so the virtual class tests are
    // what answers.
    const CmdBase& asDamage = dmg;
    const CmdBase& asRecover = rcv;
    EXPECT_EQ(asDamage.classCmdDamage(), &dmg);
    EXPECT_EQ(asDamage.classCmdRecover(), nullptr);
    EXPECT_EQ(asRecover.classCmdRecover(), &rcv);
    EXPECT_EQ(static_cast<const CmdBase&>(sw).classCmdSwitchSide(), &sw);
    EXPECT_EQ(countClassTests(dmg), 1);
    EXPECT_EQ(countClassTests(rcv), 1);
    EXPECT_EQ(countClassTests(sw), 1);
    // The helper class is not in the macro's list and overrides none of the class tests, so the
    // count is 0.
    EXPECT_EQ(countClassTests(UnnumberedCmd(false)), 0);
}

TEST(CmdReceive, MalformedTextsGiveNoCommand) {
    // Ten thousand brackets nested 5000 deep: the reader must turn this down with null, as an
    // exception or an exhausted stack would end the test.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // Covers broken JSON, values that are not objects, a "cmd" that is missing or not a string,
    // and names outside the table. The last name starts with a NUL, which a comparison as a C
    // string would cut to nothing.
    const std::vector<std::string> texts = {
        "",
        "not json",
        "[]",
        "{}",
        "{\"cmd\":5}",
        "{\"cmd\":null}",
        "{\"cmd\":[\"dmg\"]}",
        "{\"cmd\":\"sysX\"}",
        "{\"cmd\":\"unknown\",\"cn\":3}",
        "{\"cmd\":\"dmg\"",
        "\"dmg\"",
        deep,
        "{\"cmd\":\"\\u0000dmg\"}",
    };
    for (const std::string& text : texts) {
        // The shortened text keeps the failure message readable for the nested case; substr()
        // accepts texts shorter than 40, the empty one included.
        EXPECT_EQ(CmdBase::recvCmd(text), nullptr) << text.substr(0, 40);
    }
}

// Negative numbers, strings and missing keys read as 0, true reads as 1 and 2.9 is cut to 2.
// 4294967296 is 2 to the 32nd, one more than an unsigned 32-bit value can hold, and reads as 0.
TEST(CmdReceive, NumberAndFrameReadUnsigned) {
    struct Case {
        const char* json;
        int cn;
        int exf;
    };
    const Case cases[] = {
        {"{\"cn\":12,\"exf\":340}", 12, 340},
        {"{\"cn\":-1,\"exf\":-5}", 0, 0},
        {"{\"cn\":\"12\",\"exf\":true}", 0, 1},
        {"{}", 0, 0},
        {"{\"cn\":2.9,\"exf\":4294967296}", 2, 0},
    };
    for (const Case& c : cases) {
        Json::Value json;
        Json::Reader().parse(c.json, json);
        CmdDamage cmd(0, 0);
        // Starts from 99 so that an expected 0 proves the member was overwritten and not merely
        // left at its default.
        cmd.setCmdNumber(99);
        cmd.setExecFrame(99);
        cmd.setCommandIndexAndExecuteFrame(json);
        EXPECT_EQ(cmd.getCmdNumber(), c.cn) << c.json;
        EXPECT_EQ(cmd.getExecFrame(), c.exf) << c.json;
    }
}

}  // namespace
