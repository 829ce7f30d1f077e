// The batched walks and attack starts, and the relocation of the whole field:
// caps, array readers and the entry lists in both forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"
#include "support/RecordingHost.h"

namespace {

using namespace BattleServerCmd;

// The JSON is returned by value, so it outlives the local host that recorded it.
Json::Value sentJson(CmdBase& cmd) {
    testkit::RecordingHost host;
    cmd.sendCmd(&host);
    return host.getSentServerCmds().at(0).json;
}

// Builds the inside of a JSON array from consecutive integers: numbers(3, 5) gives "5,6,7". The
// comma goes before each number but the first, and a count of zero gives an empty string.
std::string numbers(int count, int first) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + std::to_string(first + i);
    return out;
}

TEST(UnitCmdBatch, AppendsStopAtTheCapWithoutChange) {
    CmdUnitWalkArray walks;
    for (unsigned i = 0; i < 16; ++i) EXPECT_TRUE(walks.appendUnitWalk(1, 100 + i, t_IXYH{1, 2, 0, 0}, 5, false, 0));
    EXPECT_TRUE(walks.isFull());
    // The seventeenth append is refused through its return value. Its values differ from those of
    // the stored entries, so an overwritten last slot would show as 999 instead of 100 + 15 = 115
    // below.
    EXPECT_FALSE(walks.appendUnitWalk(1, 999, t_IXYH{9, 9, 9, 0}, 9, true, 9));
    EXPECT_EQ(walks.getCount(), 16);
    EXPECT_EQ(walks.arr[15].chrID, 115u);
    // The JSON array is flat: each walk takes seven numbers in a row, so 16 entries give 112
    // elements and not 16.
    EXPECT_EQ(sentJson(walks)["arr"].size(), 16u * 7u);

    CmdStartAtkArray attacks;
    for (unsigned i = 0; i < 8; ++i) EXPECT_TRUE(attacks.appendStartAtk(1, 200 + i, 1, true));
    EXPECT_FALSE(attacks.appendStartAtk(1, 999, 9, false));
    EXPECT_EQ(attacks.getCount(), 8);
    EXPECT_EQ(attacks.arr[7].chrID, 207u);
    EXPECT_EQ(sentJson(attacks)["arr"].size(), 8u * 3u);

    // The user is not kept: an array's header concerns nobody.
    EXPECT_EQ(walks.getUserID(), 0u);
    EXPECT_EQ(attacks.getChrID(), 0u);
}

TEST(UnitCmdBatch, WalkArrayReadsEntriesInOrderWithAllSevenValues) {
    // The numbers 1 to 21 make three entries of seven. Entry k starts at 7k + 1, so arr[1] must
    // hold 8 to 14 and arr[2] must begin with 15; a wrong stride or member order shifts the
    // values.
    std::unique_ptr<CmdBase> got = CmdBase::recvCmd(
        std::string(R"({"cmd":"wlkArr","cnt":3,"sz":7,"arr":[)") + numbers(21, 1) + "]}");
    ASSERT_NE(got, nullptr);
    const CmdUnitWalkArray* walks = got->classCmdUnitWalkArray();
    ASSERT_NE(walks, nullptr);
    ASSERT_EQ(walks->getCount(), 3);
    const auto& e = walks->arr[1];
    EXPECT_EQ(e.chrID, 8u);
    EXPECT_EQ(e.x, 9);
    EXPECT_EQ(e.y, 10);
    EXPECT_EQ(e.h, 11);
    EXPECT_EQ(e.frm, 12);
    EXPECT_EQ(e.LorF, 1u);  // 13, a flag
    EXPECT_EQ(e.spAnm, 14);
    EXPECT_EQ(walks->arr[2].chrID, 15u);
}

TEST(UnitCmdBatch, ArrayReadersKeepToTheirCapsAndWholeEntries) {
    struct Case {
        std::string json;
        int count;
    };
    // The stored count is the smallest of the stated cnt, the cap and the whole entries present.
    // Twenty walks are cut to 16 and nine attacks to 8; 11 numbers at three each give three
    // attacks, and the two left over are dropped. An sz of 0, a missing arr or an arr that is a
    // string gives an empty command, not a null one.
    const Case cases[] = {
        {R"({"cmd":"wlkArr","cnt":20,"sz":7,"arr":[)" + numbers(140, 1) + "]}", 16},
        {R"({"cmd":"wlkArr","cnt":3,"sz":0,"arr":[)" + numbers(21, 1) + "]}", 0},
        {R"({"cmd":"wlkArr","cnt":3,"sz":7})", 0},
        {R"({"cmd":"wlkArr","cnt":0,"sz":7,"arr":[)" + numbers(7, 1) + "]}", 0},
        {R"({"cmd":"atkArr","cnt":9,"sz":3,"arr":[)" + numbers(27, 1) + "]}", 8},
        {R"({"cmd":"atkArr","cnt":4,"sz":3,"arr":[)" + numbers(11, 1) + "]}", 3},
        {R"({"cmd":"atkArr","cnt":2,"sz":3,"arr":"1,2,3"})", 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CmdBase> got = CmdBase::recvCmd(c.json);
        ASSERT_NE(got, nullptr) << c.json;
        const int count = got->classCmdUnitWalkArray() ? got->classCmdUnitWalkArray()->getCount()
                                                       : got->classCmdStartAtkArray()->getCount();
        EXPECT_EQ(count, c.count) << c.json;
        // What was read writes itself out whole again.
        const Json::Value again = sentJson(*got);
        EXPECT_EQ(again["cnt"].asInt(), c.count) << c.json;
        // An empty array command still writes cnt, as 0, but leaves the arr key out.
        EXPECT_EQ(again.isMember("arr"), c.count > 0) << c.json;
    }
}

// A field of two buildings, a boss and two units, and a floor.
std::unique_ptr<CmdRelocateAllUnit> sampleRelocation() {
    // Buildings are pushed before units because the JSON reader also puts them first, so a copy
    // read back has its entries in the same order.
    auto cmd = std::make_unique<CmdRelocateAllUnit>(0);
    cmd->pushCmd(std::make_unique<CmdBuildBuilding>(70001, 1, 3, 9000, 0, t_IXYH{0, 2, 0, 0}));
    cmd->pushCmd(std::make_unique<CmdBuildBuilding>(70002, 2, 4, 8000, 1, t_IXYH{20, 2, 1, 0}));
    cmd->pushCmd(std::make_unique<CmdSummonUnit>(11, 60001, 1, 1501, t_IXYH{3, 1, 0, 0}, true));
    cmd->pushCmd(std::make_unique<CmdSummonUnit>(11, 60002, 1, 1502, t_IXYH{4, 2, 0, 0}, false));
    cmd->pushCmd(std::make_unique<CmdSummonUnit>(12, 60003, 2, 1503, t_IXYH{15, 3, 0, 0}, false));
    return cmd;
}

TEST(UnitCmdBatch, ARelocationWritesBuildingsUnitsAndFloorsInTheirArrays) {
    std::unique_ptr<CmdRelocateAllUnit> cmd = sampleRelocation();
    cmd->pushCmd(std::make_unique<CmdCreateDamageFloor>(13, 90001, 3, 2, 60003, -1, t_IXYH{7, 1, 0, 0}, 1503));
    // An entry of another class is kept but never written.
    cmd->pushCmd(std::make_unique<CmdStartAtk>(1, 2, 3, false));
    // The count follows every push: five sample entries, the floor and the attack make 7, while
    // the three arrays below hold 2 + 3 + 1 = 6.
    EXPECT_EQ(cmd->cnt, 7u);
    const Json::Value json = sentJson(*cmd);
    ASSERT_EQ(json["builds"].size(), 2u);
    ASSERT_EQ(json["chrs"].size(), 3u);
    ASSERT_EQ(json["dmflrs"].size(), 1u);
    EXPECT_EQ(Util::JsonValue::toCompactString(json["builds"][1]),
              R"({"bh":1,"bldIdx":4,"bx":20,"by":2,"chrID":70002,"maxHp":8000,"sub":1,"teamIdx":2,"userID":0})");
    EXPECT_EQ(Util::JsonValue::toCompactString(json["chrs"][0]),
              R"({"bs":1,"chrID":60001,"h":0,"teamIdx":1,"unitID":1501,"userID":11,"x":3,"y":1})");
    EXPECT_FALSE(json["chrs"][1].isMember("bs"));
    EXPECT_FALSE(json["chrs"][2].isMember("bs"));
    // The floor's last constructor argument, 1503, has no key in the JSON.
    EXPECT_EQ(Util::JsonValue::toCompactString(json["dmflrs"][0]),
              R"({"chrID":90001,"frm":-1,"h":0,"mkChrID":60003,"teamIdx":2,"tp":3,"userID":13,"x":7,"y":1})");
}

TEST(UnitCmdBatch, ARelocationReadsBuildingsFirstAndCountsEveryArrayEntry) {
    // The text puts chrs before builds, yet the entries must come out with the two buildings at 0
    // and 1 and the units at 2 to 4. Entries with nearly all keys absent still count, and the
    // missing dmflrs adds none.
    const std::string text =
        R"({"cmd":"relocAll","userID":4,"chrs":[{"chrID":60001,"unitID":1501,"teamIdx":1,"x":3,"y":1,"bs":1},)"
        R"({"chrID":60002,"unitID":1502},{"chrID":60003}],)"
        R"("builds":[{"chrID":70001,"bldIdx":3,"bx":5,"by":6,"bh":1,"maxHp":900,"sub":2},{"chrID":70002}]})";
    std::unique_ptr<CmdBase> got = CmdBase::recvCmd(text);
    ASSERT_NE(got, nullptr);
    const CmdRelocateAllUnit* reloc = got->classCmdRelocateAllUnit();
    ASSERT_NE(reloc, nullptr);
    EXPECT_EQ(reloc->getUserID(), 4u);
    EXPECT_EQ(reloc->cnt, 5u);
    ASSERT_EQ(reloc->getEntryCount(), 5);
    const CmdBuildBuilding* b = reloc->getEntry(0)->classCmdBuildBuilding();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->idx, 3);
    EXPECT_EQ(b->cell.x, 5);
    EXPECT_EQ(b->cell.h, 1);
    EXPECT_EQ(b->sub, 2);
    ASSERT_NE(reloc->getEntry(1)->classCmdBuildBuilding(), nullptr);
    const CmdSummonUnit* boss = reloc->getEntry(2)->classCmdSummonUnit();
    ASSERT_NE(boss, nullptr);
    // A unit's id is read from unitID here, while a summon sent on its own uses the key id.
    EXPECT_EQ(boss->id, 1501);
    EXPECT_EQ(boss->bs, 1u);
    ASSERT_NE(reloc->getEntry(4)->classCmdSummonUnit(), nullptr);
    EXPECT_EQ(reloc->getEntry(4)->getChrID(), 60003u);
    EXPECT_EQ(reloc->getEntry(5), nullptr);
}

TEST(UnitCmdBatch, ARelocationComesBackEqualThroughBothForms) {
    std::unique_ptr<CmdRelocateAllUnit> cmd = sampleRelocation();
    cmd->setCmdNumber(3);
    cmd->setExecFrame(40);

    std::unique_ptr<CmdBase> fromJson =
        CmdBase::recvCmd(Util::JsonValue::toCompactString(sentJson(*cmd)));
    ASSERT_NE(fromJson, nullptr);
    ASSERT_NE(fromJson->classCmdRelocateAllUnit(), nullptr);
    EXPECT_TRUE(*fromJson->classCmdRelocateAllUnit() == *cmd);

    std::vector<uint8_t> bytes;
    cmd->serialize(bytes);
    BattleCmdChunk::ChunkList list;
    ASSERT_EQ(BattleCmdChunk::splitRecvBuf(list, bytes), 6);
    // ulIdx marks the kind of chunk: 0 for the leading record, 2 for a building, 1 for a unit,
    // boss or not. Both kinds of entry take 56 bytes, so the size alone can't tell them apart.
    const uint32_t kinds[] = {0, 2, 2, 1, 1, 1};
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(list[i].hdr.ulIdx, kinds[i]) << i;
        EXPECT_EQ(list[i].size, i == 0 ? 32u : 56u) << i;
    }
    std::unique_ptr<CmdRelocateAllUnit> parsed = CmdRelocateAllUnit::parse(bytes);
    ASSERT_NE(parsed, nullptr);
    EXPECT_TRUE(*parsed == *cmd);

    // One record that differs is enough.
    std::unique_ptr<CmdRelocateAllUnit> other = sampleRelocation();
    other->setCmdNumber(3);
    other->setExecFrame(40);
    EXPECT_TRUE(*other == *cmd);
    // releaseAll also sets the count back, so one push afterwards gives 1 and not 6.
    other->releaseAll();
    other->pushCmd(std::make_unique<CmdBuildBuilding>(70001, 1, 3, 9000, 0, t_IXYH{0, 2, 0, 0}));
    EXPECT_EQ(other->cnt, 1u);
    EXPECT_TRUE(*other != *cmd);
}

TEST(UnitCmdBatch, FloorsAreLeftOutOfTheChunkFormAndNeverCompareEqual) {
    std::unique_ptr<CmdRelocateAllUnit> cmd = sampleRelocation();
    cmd->pushCmd(std::make_unique<CmdCreateDamageFloor>(13, 90001, 3, 2, 60003, -1, t_IXYH{7, 1, 0, 0}, 1503));
    // With a floor in its list a relocation is unequal even to itself, so equality can't be used
    // to look for a changed one.
    EXPECT_FALSE(*cmd == *cmd);

    std::vector<uint8_t> bytes;
    cmd->serialize(bytes);
    BattleCmdChunk::ChunkList list;
    // Six chunks again: the record, two buildings and three units, with none for the floor. The
    // parsed command therefore matches a sample that never had one.
    EXPECT_EQ(BattleCmdChunk::splitRecvBuf(list, bytes), 6);
    std::unique_ptr<CmdRelocateAllUnit> parsed = CmdRelocateAllUnit::parse(bytes);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->getEntryCount(), 5);
    EXPECT_TRUE(*parsed == *sampleRelocation());
}

TEST(UnitCmdBatch, ARelocationRecordCountBoundsTheEntriesParsed) {
    std::unique_ptr<CmdRelocateAllUnit> cmd = sampleRelocation();
    cmd->cnt = 2;  // a record that claims fewer entries than its chunks
    std::vector<uint8_t> bytes;
    cmd->serialize(bytes);
    std::unique_ptr<CmdRelocateAllUnit> parsed = CmdRelocateAllUnit::parse(bytes);
    ASSERT_NE(parsed, nullptr);
    // Parsing stops after the two buildings, the first entries pushed, so the units in later
    // chunks are dropped.
    ASSERT_EQ(parsed->getEntryCount(), 2);
    EXPECT_NE(parsed->getEntry(1)->classCmdBuildBuilding(), nullptr);
}

}  // namespace
