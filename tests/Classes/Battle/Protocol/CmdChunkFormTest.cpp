// The chunk form of every server command, from one table: each command read
// from its JSON form (common members set, its own left as read) writes a
// container of its index and name around records of their sizes, with the
// common part at the front of the first record, and parses back to the same
// bytes. Commands without a chunk form write nothing. The members' own
// offsets are checked beside each family's other tests.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/CmdStream.h"

namespace {

using namespace BattleServerCmd;

using Parser = std::function<std::unique_ptr<CmdBase>(const std::vector<uint8_t>&)>;

template <class T>
Parser parserOf() {
    return [](const std::vector<uint8_t>& bytes) { return std::unique_ptr<CmdBase>(T::parse(bytes).release()); };
}

struct ChunkForm {
    Parser parse;
    // The first record's size and the container's number of chunks.
    uint32_t recordSize;
    int chunks;
};

// Every command with a chunk form.
const std::map<std::string, ChunkForm>& chunkForms() {
    static const std::map<std::string, ChunkForm> forms = {
        {"nop", {parserOf<CmdNoOperation>(), 24, 1}},
        {"relocAll", {parserOf<CmdRelocateAllUnit>(), 32, 1}},
        {"finishBtl", {parserOf<CmdFinishBattle>(), 336, 1}},
        {"smnU", {parserOf<CmdSummonUnit>(), 56, 3}},
        {"build", {parserOf<CmdBuildBuilding>(), 56, 1}},
        {"shtC", {parserOf<CmdShotBulletToCell>(), 56, 1}},
        {"shtU", {parserOf<CmdShotBulletToUnit>(), 48, 1}},
        {"wlk", {parserOf<CmdUnitWalk>(), 56, 1}},
        {"atk", {parserOf<CmdStartAtk>(), 32, 1}},
        {"condi", {parserOf<CmdChangeCondition>(), 40, 1}},
        {"dmg", {parserOf<CmdDamage>(), 64, 1}},
        {"rcv", {parserOf<CmdRecover>(), 40, 1}},
        {"sklGrab", {parserOf<CmdSkillGrab>(), 32, 1}},
        {"setParent", {parserOf<CmdSetParent>(), 32, 1}},
        {"nskl", {parserOf<CmdNeoSkillEffect>(), 40, 1}},
        {"cteU", {parserOf<CmdCreateUnit>(), 56, 1}},
        {"cteUS", {parserOf<CmdCreateUnitSpecial>(), 72, 1}},
        {"occupy", {parserOf<CmdOccupy>(), 40, 1}},
        {"buildDeck", {parserOf<CmdBuildDeck>(), 32, 2}},
        {"unitStatus", {parserOf<CmdUnitStatus>(), 48, 1}},
        {"unitEquip", {parserOf<CmdUnitEquipment>(), 32, 2}},
        {"fldBscInfo", {parserOf<CmdFieldBasicInfo>(), 192, 1}},
        {"kcf", {parserOf<CmdKeenCalcFactor>(), 48, 1}},
        {"fop", {parserOf<CmdForcedOperation>(), 40, 1}},
        {"acceptJoin", {parserOf<CmdAcceptJoin>(), 32, 1}},
        {"joinCBasic", {parserOf<CmdJoinClientBasicInfo>(), 608, 3}},
        {"closeJoin", {parserOf<CmdCloseJoin>(), 24, 1}},
        {"sys", {parserOf<CmdSystemNotice>(), 32, 1}},
        {"teamInfo", {parserOf<CmdTeamInfo>(), 112, 1}},
        {"keen", {parserOf<CmdKeen>(), 32, 1}},
        {"shout", {parserOf<CmdShout>(), 32, 1}},
        {"bcst", {parserOf<CmdBallCost>(), 32, 1}},
        {"endRes", {parserOf<CmdEndResponse>(), 32, 1}},
        {"cntSts", {parserOf<CmdContinuanceStatus>(), 128, 1}},
        {"strm", {parserOf<CmdStream>(), 96, 1}},
        {"cdf", {parserOf<CmdCreateDamageFloor>(), 64, 1}},
        {"dfe", {parserOf<CmdDamageFloorEffect>(), 40, 1}},
        {"slide", {parserOf<CmdUnitSlide>(), 48, 1}},
    };
    return forms;
}

constexpr unsigned kUser = 31;
constexpr unsigned kChr = 60001;
constexpr int kNumber = 8;
constexpr int kFrame = 450;

std::unique_ptr<CmdBase> sampleOf(const CmdTableEntry& entry) {
    Json::Value json(Json::objectValue);
    json["cmd"] = entry.name;
    json["userID"] = kUser;
    json["chrID"] = kChr;
    // The single-user cost is read only with its values.
    json["hv"] = 3;
    json["cdc"] = 0.5;
    std::unique_ptr<CmdBase> cmd = CmdBase::recvCmd(json);
    if (cmd) {
        cmd->setCmdNumber(kNumber);
        cmd->setExecFrame(kFrame);
    }
    return cmd;
}

uint32_t wordAt(const BattleCmdChunk::t_Pair& chunk, size_t offset) {
    if (offset + 4 > chunk.size) return 0xFFFFFFFFu;
    const uint8_t* p = chunk.data + offset;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

TEST(CmdChunkForm, EveryCommandWritesItsContainerAndParsesBackToTheSameBytes) {
    int withForm = 0;
    for (const CmdTableEntry& entry : getCmdTable()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<CmdBase> cmd = sampleOf(entry);
        ASSERT_NE(cmd, nullptr);
        std::vector<uint8_t> bytes;
        const size_t written = cmd->serialize(bytes);
        EXPECT_EQ(written, bytes.size());
        const auto form = chunkForms().find(entry.name);
        ASSERT_EQ(form != chunkForms().end(), entry.chunk) << "the table and the name table agree";
        if (!entry.chunk) {
            EXPECT_TRUE(bytes.empty()) << "no chunk form, nothing written";
            continue;
        }
        ++withForm;
        BattleCmdChunk::ChunkList list;
        const int chunks = BattleCmdChunk::splitRecvBuf(list, bytes);
        const BattleCmdChunk::t_ChunkHdr head = BattleCmdChunk::t_ChunkHdr::read(bytes.data());
        const BattleCmdChunk::t_Pair& record = list.begin()->second;
        EXPECT_EQ(chunks, form->second.chunks);
        EXPECT_EQ(head.ulSize, bytes.size());
        EXPECT_EQ(head.ulType, 2u);
        EXPECT_EQ(head.ulIdx, static_cast<uint32_t>(entry.cmdIdx));
        EXPECT_EQ(head.name(), std::string(entry.name).substr(0, 16));
        EXPECT_EQ(record.hdr.ulType, 1u);
        EXPECT_EQ(record.size, form->second.recordSize);
        // The common part: size, user, number, frame, object (the keep-alive
        // and the stream read no user or object from JSON).
        EXPECT_EQ(wordAt(record, 0), form->second.recordSize);
        EXPECT_EQ(wordAt(record, 4), cmd->getUserID());
        EXPECT_EQ(wordAt(record, 8), static_cast<uint32_t>(kNumber));
        EXPECT_EQ(wordAt(record, 12), static_cast<uint32_t>(kFrame));
        EXPECT_EQ(wordAt(record, 16), cmd->getChrID());
        EXPECT_EQ(wordAt(record, 20), 0u) << "reserved";
        const std::string name = entry.name;
        if (name != "nop" && name != "strm") {
            EXPECT_EQ(cmd->getUserID(), kUser);
            EXPECT_EQ(cmd->getChrID(), kChr);
        }

        std::unique_ptr<CmdBase> back = form->second.parse(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_STREQ(back->getCmdName(), entry.name);
        EXPECT_EQ(back->getUserID(), cmd->getUserID());
        EXPECT_EQ(back->getChrID(), cmd->getChrID());
        EXPECT_EQ(back->getCmdNumber(), kNumber);
        EXPECT_EQ(back->getExecFrame(), kFrame);
        std::vector<uint8_t> again;
        back->serialize(again);
        EXPECT_EQ(again, bytes) << "the same bytes again";

        // No bytes, a container cut short, or a first record four bytes
        // short of its size give no command.
        EXPECT_EQ(form->second.parse({}), nullptr);
        std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
        EXPECT_EQ(form->second.parse(cut), nullptr);
        BattleCmdChunk::ChunkList shortList;
        BattleCmdChunk::addChunk(shortList, record.data, record.size - 4, 0, nullptr);
        std::vector<uint8_t> shortBytes;
        BattleCmdChunk::writeContainer(shortBytes, shortList, static_cast<uint32_t>(entry.cmdIdx), entry.name);
        EXPECT_EQ(form->second.parse(shortBytes), nullptr);
    }
    EXPECT_EQ(withForm, static_cast<int>(chunkForms().size()));
}

}  // namespace
