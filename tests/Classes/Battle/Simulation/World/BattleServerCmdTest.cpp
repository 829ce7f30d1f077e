/*
 * Drives CmdChangeCondition from its bit masks up to what a host receives. Append and remove work
 * on two masks, one for conditions gained and one for conditions lost, and sendCmd turns them into
 * a JSON object that RecordingHost keeps for inspection. The last test feeds the command from an
 * ObjectCondition, whose queue of ended conditions has to be drained one index at a time.
 */
#include "Battle/Protocol/BattleServerCmd.h"

#include <gtest/gtest.h>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/ObjectCondition.h"
#include "Util/JsonValue.h"
#include "support/RecordingHost.h"

using BattleServerCmd::CmdChangeCondition;

TEST(CmdChangeConditionTest, AppendAndRemoveMoveAConditionsBitBetweenTheMasks) {
    struct Step {
        bool append;
        int index;
        uint32_t appBit;
        uint32_t remBit;
    };
    // All rows run on one command, so each expects the masks the rows before it left. Removing 5
    // takes 0x20 out of appBit and sets it in remBit; appending 5 again moves it back. Removing 17
    // sets 0x20000 although 17 was never appended. Indices 0, 32 and -1 change neither mask.
    const Step steps[] = {
        {true, 1, 0x2, 0x0},        {true, 5, 0x22, 0x0},        {false, 5, 0x2, 0x20},
        {true, 5, 0x22, 0x0},       {false, 17, 0x22, 0x20000},  {true, 0, 0x22, 0x20000},
        {false, 0, 0x22, 0x20000},  {true, 31, 0x80000022, 0x20000}, {true, 32, 0x80000022, 0x20000},
        {false, -1, 0x80000022, 0x20000},
    };
    CmdChangeCondition cmd(3, 40);
    for (const Step& s : steps) {
        if (s.append) {
            cmd.append(s.index);
        } else {
            cmd.remove(s.index);
        }
        EXPECT_EQ(cmd.appBit, s.appBit) << (s.append ? "append " : "remove ") << s.index;
        EXPECT_EQ(cmd.remBit, s.remBit) << (s.append ? "append " : "remove ") << s.index;
    }
    EXPECT_TRUE(cmd.isAppended(5));
    EXPECT_FALSE(cmd.isRemoved(5));
    EXPECT_TRUE(cmd.isRemoved(17));
    EXPECT_FALSE(cmd.isAppended(32));
    // getBit gives index 0 a real bit, so it is append and remove that turn index 0 away. For 32
    // and -1 getBit itself gives 0.
    EXPECT_EQ(CmdChangeCondition::getBit(0), 1u);
    EXPECT_EQ(CmdChangeCondition::getBit(31), 0x80000000u);
    EXPECT_EQ(CmdChangeCondition::getBit(32), 0u);
    EXPECT_EQ(CmdChangeCondition::getBit(-1), 0u);
}

TEST(CmdChangeConditionTest, TheHostsChannelRecordsTheCommandsJsonForm) {
    testkit::RecordingHost host;
    // 4000000000 does not fit a signed 32-bit integer, so the expected text also proves that the
    // user ID is written unsigned.
    CmdChangeCondition cmd(4000000000u, 17, -20);
    cmd.append(DataBase::CONDITION_SLOW);
    cmd.remove(DataBase::CONDITION_POISON);
    cmd.setCmdNumber(6);
    cmd.setExecFrame(120);
    cmd.sendCmd(&host);
    // This command has no bits set and is sent all the same.
    CmdChangeCondition(1, 2, 25).sendCmd(&host);

    ASSERT_EQ(host.getSentServerCmds().size(), 2u);
    EXPECT_EQ(host.getSentServerCmds()[0].name, "condi");
    EXPECT_EQ(Util::JsonValue::toCompactString(host.getSentServerCmds()[0].json),
              R"({"appBit":128,"chrID":17,"cmd":"condi","cn":6,"exf":120,"remBit":2,"spdUp":-20,"userID":4000000000})");
    const std::vector<Json::Value> condi = host.getSentServerCmds("condi");
    ASSERT_EQ(condi.size(), 2u);
    EXPECT_EQ(Util::JsonValue::getInt(condi[1], "spdUp"), 25);
    EXPECT_TRUE(host.getSentServerCmds("dmg").empty());
    EXPECT_EQ(cmd.getCmdIdx(), 10050);
    EXPECT_EQ(cmd.size, 40u);

    // Without a host nothing is sent and nothing breaks.
    cmd.sendCmd(nullptr);
    host.clearSentServerCmds();
    EXPECT_TRUE(host.getSentServerCmds().empty());
}

TEST(CmdChangeConditionTest, AConditionThatReplacesAnotherSendsBothChangesInOneCommand) {
    // The owner's recipe: append what is given, then drain what ended,
    // except the condition just given.
    BtlServer::ObjectCondition conditions;
    conditions.append(DataBase::CONDITION_POISON, 90);
    conditions.popRemovedConditionIndex();
    conditions.append(DataBase::CONDITION_SLEEP, 60);
    conditions.append(DataBase::CONDITION_SLEEP, 30);

    testkit::RecordingHost host;
    CmdChangeCondition cmd(9, 33);
    cmd.append(DataBase::CONDITION_SLEEP);
    for (DataBase::ConditionIndex i = conditions.popRemovedConditionIndex(); i != DataBase::CONDITION_NONE;
         i = conditions.popRemovedConditionIndex()) {
        // Sleep was appended twice, so it may be reported as ended itself. Without this test,
        // remove would then move its bit from appBit to remBit and the command would announce the
        // loss of a condition the unit still has.
        if (i != DataBase::CONDITION_SLEEP) cmd.remove(i);
    }
    cmd.sendCmd(&host);
    ASSERT_EQ(host.getSentServerCmds().size(), 1u);
    const Json::Value& sent = host.getSentServerCmds()[0].json;
    EXPECT_EQ(Util::JsonValue::getUInt(sent, "appBit"), 1u << DataBase::CONDITION_SLEEP);
    EXPECT_EQ(Util::JsonValue::getUInt(sent, "remBit"), 1u << DataBase::CONDITION_POISON);
}
