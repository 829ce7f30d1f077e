/*
 * Sends each kind of unit command through a RecordingHost and compares the recorded name and the
 * complete JSON text with literals. Every command goes through its CmdBase pointer, so the test
 * relies on the virtual name and send path that all of them share. A second test covers the kept
 * number, frame and IDs, and that command indices do not collide.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"
#include "support/RecordingHost.h"

namespace {

using namespace BattleServerCmd;

// The unit commands as the host's channel records them.
TEST(ChrParamCommandsTest, EachUnitCommandWritesItsNameTheCommonKeysAndItsMembers) {
    auto damage = std::make_unique<CmdDamage>(7, 30);
    damage->tp = 2;
    damage->val = 1500;
    damage->aHp = 3500;
    damage->kTeam = 1;
    damage->keen = 40;
    damage->frm = 12;
    damage->x = 3;
    damage->y = 4;
    damage->h = 1;
    auto recover = std::make_unique<CmdRecover>(7, 30);
    recover->tp = 1;
    recover->val = 900;
    recover->aHp = 5000;

    struct Case {
        std::unique_ptr<CmdBase> cmd;
        const char* name;
        const char* json;
    };
    // The keys of the expected texts stand in alphabetical order, which mixes a command's own
    // members with the common chrID, cmd, cn, exf and userID. Flags are written as numbers:
    // CmdSwitchSide with true and false gives swsd 1 and imm 0. The setParent row uses IDs above
    // the signed 32-bit range to show that they stay positive.
    Case cases[] = {
        {std::move(damage), "dmg",
         R"({"aHp":3500,"chrID":30,"cmd":"dmg","cn":0,"exf":0,"frm":12,"h":1,"kTeam":1,"keen":40,"tp":2,"userID":7,"val":1500,"x":3,"y":4})"},
        {std::move(recover), "rcv",
         R"({"aHp":5000,"chrID":30,"cmd":"rcv","cn":0,"exf":0,"tp":1,"userID":7,"val":900})"},
        {std::make_unique<CmdNeoSkillEffect>(7, 30, 79, 5, -1, 2), "nskl",
         R"({"chrID":30,"cmd":"nskl","cn":0,"exf":0,"p1":5,"p2":-1,"p3":2,"sk":79,"userID":7})"},
        {std::make_unique<CmdSwitchSide>(7, 30, true, false), "swSide",
         R"({"chrID":30,"cmd":"swSide","cn":0,"exf":0,"imm":0,"swsd":1,"userID":7})"},
        {std::make_unique<CmdSetParent>(4294967295u, 31, 4000000000u, 1), "setParent",
         R"({"chrID":31,"cmd":"setParent","cn":0,"exf":0,"idx":1,"pnt":4000000000,"userID":4294967295})"},
        {std::make_unique<CmdUnitSlide>(7, 30, 5, 2, 0, 24, 1), "slide",
         R"({"chrID":30,"cmd":"slide","cn":0,"exf":0,"frm":24,"h":0,"type":1,"userID":7,"x":5,"y":2})"},
        {std::make_unique<CmdUnitStatus>(7, 30, 100, 12, 3, 65000, 2), "unitStatus",
         R"({"abilityLevel":2,"chrID":30,"cmd":"unitStatus","cn":0,"exf":0,"id":100,"lv":12,"maxHp":65000,"sklLv":3,"userID":7})"},
    };
    testkit::RecordingHost host;
    for (Case& c : cases) {
        EXPECT_STREQ(c.cmd->getCmdName(), c.name);
        // Fixes the number that the texts expect as "cn":0. The frame is not set here, so "exf":0
        // is its starting value.
        c.cmd->setCmdNumber(0);
        c.cmd->sendCmd(&host);
        // back() on an empty vector is undefined, so a command that recorded nothing has to stop
        // the test here.
        ASSERT_FALSE(host.getSentServerCmds().empty());
        EXPECT_EQ(host.getSentServerCmds().back().name, c.name);
        EXPECT_EQ(Util::JsonValue::toCompactString(host.getSentServerCmds().back().json), c.json) << c.name;
        // Without a host nothing is sent and nothing breaks.
        c.cmd->sendCmd(nullptr);
    }
    // One record for each case: the sends to a null host in the loop have added nothing.
    EXPECT_EQ(host.getSentServerCmds().size(), 7u);
}

TEST(ChrParamCommandsTest, NumberAndFrameAreKeptAndTheIndicesDiffer) {
    // The first two arguments are the user ID and the unit's ID, which the getters below give back
    // as 1 and 2.
    CmdUnitStatus status(1, 2, 3, 4, 5, 6, 7);
    status.setCmdNumber(9);
    status.setExecFrame(300);
    EXPECT_EQ(status.getCmdNumber(), 9);
    EXPECT_EQ(status.getExecFrame(), 300);
    EXPECT_EQ(status.getUserID(), 1u);
    EXPECT_EQ(status.getChrID(), 2u);
    const int indices[] = {CmdChangeCondition::kCmdIdx, CmdDamage::kCmdIdx, CmdRecover::kCmdIdx,
                           CmdNeoSkillEffect::kCmdIdx, CmdSwitchSide::kCmdIdx, CmdSetParent::kCmdIdx,
                           CmdUnitSlide::kCmdIdx, CmdUnitStatus::kCmdIdx};
    // Starting j at i + 1 compares each pair once and no index with itself: 28 pairs for 8
    // commands. A new command type has to be added to the array and to both bounds.
    for (size_t i = 0; i < 8; ++i)
        for (size_t j = i + 1; j < 8; ++j) EXPECT_NE(indices[i], indices[j]);
}

}  // namespace
