/*
 * Checks the server command table against the commands its readers build, then how sending numbers
 * and records the room commands, and last how delivered messages are read. The table test goes
 * from each entry through both lookups and CmdBase::recvCmd back to the same name and index. The
 * sending test needs a server layer attached to the host with recording switched on before the
 * first command, since it compares what was sent with what the replay kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "support/RecordingHost.h"

namespace {

using namespace BattleServerCmd;

// All fifty server commands are read, each selecting a class of its name,
// index and numbering; names and indices are each the table's only one.
TEST(CmdTableReaders, EachReaderBuildsTheCommandOfItsName) {
    ASSERT_EQ(getCmdTable().size(), 50u);
    std::set<std::string> names;
    std::set<int> indices;
    int readable = 0;
    for (const CmdTableEntry& entry : getCmdTable()) {
        SCOPED_TRACE(entry.name);
        // insert().second is false when the value is already in the set, which is how a duplicate
        // shows up.
        EXPECT_TRUE(names.insert(entry.name).second) << "a second entry of that name";
        EXPECT_TRUE(indices.insert(entry.cmdIdx).second) << "a second entry of that index";
        // Compares addresses, so the lookup must return the table's own entry and not an equal
        // copy or an earlier entry with the same name.
        EXPECT_EQ(findCmdByName(entry.name), &entry);
        EXPECT_EQ(findCmdByIdx(entry.cmdIdx), &entry);
        ASSERT_NE(entry.read, nullptr) << "every command has its reader";
        ++readable;
        Json::Value json(Json::objectValue);
        json["cmd"] = entry.name;
        // The single-user cost is dropped without its owner and values.
        json["userID"] = 0;
        json["hv"] = 0;
        json["cdc"] = 0.0;
        std::unique_ptr<CmdBase> cmd = CmdBase::recvCmd(json);
        ASSERT_NE(cmd, nullptr);
        EXPECT_STREQ(cmd->getCmdName(), entry.name);
        EXPECT_EQ(cmd->getCmdIdx(), entry.cmdIdx);
        // The command object and its table entry both say whether it is numbered, and the two must
        // agree.
        EXPECT_EQ(cmd->isEffectiveCmdNumberAndExecFrame(), entry.numbered);
    }
    EXPECT_EQ(readable, 50);
}

TEST(CmdTableReaders, UnnumberedRoomCommandsCarryZeroAndKeepAliveIsNeverRecorded) {
    testkit::RecordingHost host;
    BattleServerLayer server;
    host.setBattleServerLayer(&server);
    server.getReplayData().setRecEnabled(true);
    server.setFrame(3);
    CmdCloseJoin(0).sendCmd(&host);
    CmdNoOperation(4).sendCmd(&host);
    CmdForcedOperation(4, 1).sendCmd(&host);
    CmdAcceptJoin(4, true).sendCmd(&host);
    CmdCloseJoin(0).sendCmd(&host);

    std::vector<std::string> sent;
    for (const auto& cmd : host.getSentServerCmds()) sent.push_back(cmd.name + std::to_string(cmd.json["cn"].asInt()));
    // Unnumbered commands carry 0 and do not use up a number: the second closeJoin gets 2 although
    // three commands were sent in between.
    EXPECT_EQ(sent, (std::vector<std::string>{"closeJoin1", "nop0", "fop0", "acceptJoin0", "closeJoin2"}));
    std::vector<std::string> recorded;
    for (const auto& json : testkit::replayEntries(server)) recorded.push_back(json["cmd"].asString());
    // Recording does not depend on numbering: fop and acceptJoin carry 0 and are kept, while nop
    // is missing.
    EXPECT_EQ(recorded, (std::vector<std::string>{"closeJoin", "fop", "acceptJoin", "closeJoin"}));
}

TEST(CmdTableReaders, DeliveredMessagesAreReadFromTheirText) {
    const BattleCommand server(7, Battle::COMMAND_SERVERCMD, "{\"cmd\":\"closeJoin\",\"cn\":4,\"exf\":90}", 1);
    std::unique_ptr<CmdBase> cmd = CmdBase::recvCmd(server);
    ASSERT_NE(cmd, nullptr);
    EXPECT_NE(cmd->classCmdCloseJoin(), nullptr);
    EXPECT_EQ(cmd->getCmdNumber(), 4);
    EXPECT_EQ(cmd->getExecFrame(), 90);

    const BattleCommand client(7, Battle::COMMAND_CLIENTCMD, "{\"cmd\":\"smnDF\",\"id\":3,\"userID\":7}", 1);
    auto req = BattleClientReqCmd::ReqCmdBase::recvCmd(client);
    ASSERT_NE(req, nullptr);
    ASSERT_NE(req->classReqCmdSummonDamageFloor(), nullptr);
    EXPECT_EQ(req->classReqCmdSummonDamageFloor()->getUnitID(), 3);
    EXPECT_EQ(req->classReqCmdSummonUnit(), nullptr);

    // The closing brace is missing, so the text is no JSON and both readers return null.
    const BattleCommand broken(7, Battle::COMMAND_SERVERCMD, "{\"cmd\":\"closeJoin\"", 1);
    EXPECT_EQ(CmdBase::recvCmd(broken), nullptr);
    EXPECT_EQ(BattleClientReqCmd::ReqCmdBase::recvCmd(broken), nullptr);
}

}  // namespace
