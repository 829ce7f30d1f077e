// The unit action commands in their JSON form: what each writes, what comes
// back through the name table, and what absent or odd members read as.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"
#include "support/RecordingHost.h"

namespace {

using namespace BattleServerCmd;

// Requires exactly one command per send. EXPECT_EQ records a failure but goes on, so the check for
// an empty list is needed before back(), which is undefined on one; the empty string then fails
// the caller's comparison.
std::string sentText(CmdBase& cmd) {
    testkit::RecordingHost host;
    cmd.sendCmd(&host);
    EXPECT_EQ(host.getSentServerCmds().size(), 1u);
    if (host.getSentServerCmds().empty()) return std::string();
    return Util::JsonValue::toCompactString(host.getSentServerCmds().back().json);
}

// Counts the class tests that accept the command. The class list macro calls COUNT_TEST for the
// names it holds, and ## joins each name to class, so CmdUnitWalk becomes cmd.classCmdUnitWalk().
// A correct command gives 1; 0 means that no test knows it and 2 that one class answers for
// another.
int countClassTests(const CmdBase& cmd) {
    int found = 0;
#define COUNT_TEST(name) \
    if (cmd.class##name()) ++found;
    BATTLE_SERVER_CMD_CLASSES(COUNT_TEST)
#undef COUNT_TEST
    return found;
}

// Both tests that use these cases set number 11 and frame 33 before sending, which is why the
// texts hold cn 11 and exf 33 though make doesn't set them.
struct WriteCase {
    const char* what;
    std::function<std::unique_ptr<CmdBase>()> make;
    // The exact text sent: optional keys appear only when they carry a value.
    const char* json;
};

// Keys come out sorted, so the texts can be compared as they are. Zero is not treated alike: bs,
// LorF and spAnm are left out, while skl, imm, swsd and e2 are written as 0. An empty walk or
// attack array drops arr but keeps cnt and sz, and an empty relocation writes its three arrays as
// [].
std::vector<WriteCase> writeCases() {
    return {
        {"summon", [] { return std::make_unique<CmdSummonUnit>(9, 60022, 1, 1505, t_IXYH{4, 2, 0, 0}, false); },
         R"({"chrID":60022,"cmd":"smnU","cn":11,"exf":33,"h":0,"id":1505,"teamIdx":1,"userID":9,"x":4,"y":2})"},
        {"boss summon", [] { return std::make_unique<CmdSummonUnit>(9, 60023, 2, 1506, t_IXYH{0, 1, 1, 0}, true); },
         R"({"bs":1,"chrID":60023,"cmd":"smnU","cn":11,"exf":33,"h":1,"id":1506,"teamIdx":2,"userID":9,"x":0,"y":1})"},
        {"refused summon", [] { return std::make_unique<CmdSummonUnit>(9, 0, 2, 1507, t_IXYH{-1, 7, 0, 0}, false); },
         R"({"chrID":0,"cmd":"smnU","cn":11,"exf":33,"h":0,"id":1507,"teamIdx":2,"userID":9,"x":-1,"y":7})"},
        {"create", [] { return std::make_unique<CmdCreateUnit>(7, 50010, 60020, 1, 333, 77, t_IXYH{3, 4, 0, 0}); },
         R"({"chrID":50010,"cmd":"cteU","cn":11,"exf":33,"h":0,"mkChrID":60020,"nsa":77,"teamIdx":1,"uID":333,"userID":7,"x":3,"y":4})"},
        {"create special",
         [] {
             // CREATE_TYPE_FOX_CHANGE_START goes out as cuType 2. The last parameter is not passed
             // here, and p3 is still written, as 0.
             return std::make_unique<CmdCreateUnitSpecial>(7, 60031, 60030, 2, 410, 0, t_IXYH{5, 1, 0, 0},
                                                           CmdCreateUnitSpecial::CREATE_TYPE_FOX_CHANGE_START, 1, 25);
         },
         R"({"chrID":60031,"cmd":"cteUS","cn":11,"cuType":2,"exf":33,"h":0,"mkChrID":60030,"nsa":0,"p1":1,"p2":25,"p3":0,"teamIdx":2,"uID":410,"userID":7,"x":5,"y":1})"},
        {"ground walk", [] { return std::make_unique<CmdUnitWalk>(4, 60010, t_IXYH{6, 2, 0, 0}, 15, false, 0); },
         R"({"chrID":60010,"cmd":"wlk","cn":11,"exf":33,"frm":15,"h":0,"userID":4,"x":6,"y":2})"},
        {"air walk with animation",
         [] { return std::make_unique<CmdUnitWalk>(4, 60009, t_IXYH{6, 2, 1, 0}, 15, true, 1); },
         R"({"LorF":1,"chrID":60009,"cmd":"wlk","cn":11,"exf":33,"frm":15,"h":1,"spAnm":1,"userID":4,"x":6,"y":2})"},
        {"walk array",
         [] {
             // The users given to the appends, 4 and 5, are not sent, and the userID stays 0. In
             // the flat array the zero flag and animation of the first walk must be written, as a
             // value is known by its position: 60011,1,2,3,10,0,0.
             auto cmd = std::make_unique<CmdUnitWalkArray>();
             cmd->appendUnitWalk(4, 60011, t_IXYH{1, 2, 3, 0}, 10, false, 0);
             cmd->appendUnitWalk(5, 60012, t_IXYH{-4, 5, 6, 0}, 11, true, 2);
             return cmd;
         },
         R"({"arr":[60011,1,2,3,10,0,0,60012,-4,5,6,11,1,2],"chrID":0,"cmd":"wlkArr","cn":11,"cnt":2,"exf":33,"sz":7,"userID":0})"},
        {"empty walk array", [] { return std::make_unique<CmdUnitWalkArray>(); },
         R"({"chrID":0,"cmd":"wlkArr","cn":11,"cnt":0,"exf":33,"sz":7,"userID":0})"},
        {"attack", [] { return std::make_unique<CmdStartAtk>(5, 60013, 1, false); },
         R"({"chrID":60013,"cmd":"atk","cn":11,"exf":33,"skl":0,"tp":1,"userID":5})"},
        {"paralysed skill shot",
         [] { return std::make_unique<CmdStartAtk>(5, 60013, CmdStartAtk::kTypeParalyzedShoot, true); },
         R"({"chrID":60013,"cmd":"atk","cn":11,"exf":33,"skl":1,"tp":6,"userID":5})"},
        {"attack array",
         [] {
             auto cmd = std::make_unique<CmdStartAtkArray>();
             cmd->appendStartAtk(5, 60100, 2, true);
             cmd->appendStartAtk(6, 60101, 4, false);
             return cmd;
         },
         R"({"arr":[60100,2,1,60101,4,0],"chrID":0,"cmd":"atkArr","cn":11,"cnt":2,"exf":33,"sz":3,"userID":0})"},
        {"empty attack array", [] { return std::make_unique<CmdStartAtkArray>(); },
         R"({"chrID":0,"cmd":"atkArr","cn":11,"cnt":0,"exf":33,"sz":3,"userID":0})"},
        {"slide", [] { return std::make_unique<CmdUnitSlide>(3, 60007, 5, 2, 0, 12, 0); },
         R"({"chrID":60007,"cmd":"slide","cn":11,"exf":33,"frm":12,"h":0,"type":0,"userID":3,"x":5,"y":2})"},
        {"switch side", [] { return std::make_unique<CmdSwitchSide>(3, 60005, true, true); },
         R"({"chrID":60005,"cmd":"swSide","cn":11,"exf":33,"imm":1,"swsd":1,"userID":3})"},
        {"switch back", [] { return std::make_unique<CmdSwitchSide>(3, 60005, false, false); },
         R"({"chrID":60005,"cmd":"swSide","cn":11,"exf":33,"imm":0,"swsd":0,"userID":3})"},
        {"set parent", [] { return std::make_unique<CmdSetParent>(3, 60006, 60001, 2); },
         R"({"chrID":60006,"cmd":"setParent","cn":11,"exf":33,"idx":2,"pnt":60001,"userID":3})"},
        {"grab", [] { return std::make_unique<CmdSkillGrab>(7, 60017, 60018, 0); },
         R"({"chrID":60017,"cmd":"sklGrab","cn":11,"e1":60018,"e2":0,"exf":33,"userID":7})"},
        {"skill step", [] { return std::make_unique<CmdNeoSkillEffect>(3, 60004, 55, 2, -7, 9); },
         R"({"chrID":60004,"cmd":"nskl","cn":11,"exf":33,"p1":2,"p2":-7,"p3":9,"sk":55,"userID":3})"},
        {"empty relocation", [] { return std::make_unique<CmdRelocateAllUnit>(0); },
         R"({"builds":[],"chrID":0,"chrs":[],"cmd":"relocAll","cn":11,"dmflrs":[],"exf":33,"userID":0})"},
    };
}

TEST(UnitCmdJson, EachCommandWritesExactlyItsKeys) {
    for (const WriteCase& c : writeCases()) {
        std::unique_ptr<CmdBase> cmd = c.make();
        cmd->setCmdNumber(11);
        cmd->setExecFrame(33);
        EXPECT_EQ(sentText(*cmd), c.json) << c.what;
    }
}

TEST(UnitCmdJson, EachCommandComesBackThroughTheNameTable) {
    for (const WriteCase& c : writeCases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CmdBase> cmd = c.make();
        cmd->setCmdNumber(11);
        cmd->setExecFrame(33);
        const std::string text = sentText(*cmd);
        std::unique_ptr<CmdBase> got = CmdBase::recvCmd(text);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->getCmdIdx(), cmd->getCmdIdx());
        EXPECT_STREQ(got->getCmdName(), cmd->getCmdName());
        // Looking the name up again ties three things together: the name the object gives, the
        // index it gives and the table's index for that name. A class listed under another's index
        // would fail here.
        const CmdTableEntry* entry = findCmdByName(got->getCmdName());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->cmdIdx, got->getCmdIdx());
        EXPECT_EQ(got->getCmdNumber(), 11);
        EXPECT_EQ(got->getExecFrame(), 33);
        EXPECT_EQ(got->getUserID(), cmd->getUserID());
        EXPECT_EQ(got->getChrID(), cmd->getChrID());
        EXPECT_EQ(countClassTests(*got), 1);
        // Sending the copy again covers the members that have no check above. Its number and frame
        // aren't set again, so they too must have been read from the text.
        EXPECT_EQ(sentText(*got), text);
    }
}

TEST(UnitCmdJson, TheTableReadsEveryUnitCommand) {
    const char* names[] = {"smnU", "cteU", "cteUS", "wlk", "wlkArr", "atk", "atkArr",
                           "slide", "swSide", "setParent", "sklGrab", "nskl", "relocAll"};
    for (const char* name : names) {
        const CmdTableEntry* entry = findCmdByName(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_NE(entry->read, nullptr) << name;
        // A message with nothing but its name still gives a command; absent members don't make the
        // reader refuse it.
        std::unique_ptr<CmdBase> cmd = CmdBase::recvCmd(std::string("{\"cmd\":\"") + name + "\"}");
        ASSERT_NE(cmd, nullptr) << name;
        EXPECT_EQ(cmd->getCmdIdx(), entry->cmdIdx) << name;
    }
}

// Each class reads a delivered message's JSON object itself, as the name table does.
TEST(UnitCmdJson, EachClassReadsItsOwnMessage) {
    // The message's own text is an empty object, so the character ID 60004 can only come from the
    // json argument. That object has no cmd key either: here the class called decides what is
    // built, not a name.
    const BattleCommand message(3, Battle::COMMAND_SERVERCMD, "{}", 1);
    Json::Value json(Json::objectValue);
    json["userID"] = 3;
    json["chrID"] = 60004;
    struct Case {
        const char* name;
        std::function<CmdBase*()> read;
    };
    const Case cases[] = {
        {"smnU", [&] { return CmdSummonUnit::recvCmd(message, json); }},
        {"cteU", [&] { return CmdCreateUnit::recvCmd(message, json); }},
        {"cteUS", [&] { return CmdCreateUnitSpecial::recvCmd(message, json); }},
        {"wlk", [&] { return CmdUnitWalk::recvCmd(message, json); }},
        {"wlkArr", [&] { return CmdUnitWalkArray::recvCmd(message, json); }},
        {"atk", [&] { return CmdStartAtk::recvCmd(message, json); }},
        {"atkArr", [&] { return CmdStartAtkArray::recvCmd(message, json); }},
        {"slide", [&] { return CmdUnitSlide::recvCmd(message, json); }},
        {"swSide", [&] { return CmdSwitchSide::recvCmd(message, json); }},
        {"setParent", [&] { return CmdSetParent::recvCmd(message, json); }},
        {"sklGrab", [&] { return CmdSkillGrab::recvCmd(message, json); }},
        {"nskl", [&] { return CmdNeoSkillEffect::recvCmd(message, json); }},
        {"relocAll", [&] { return CmdRelocateAllUnit::recvCmd(message, json); }},
    };
    for (const Case& c : cases) {
        // A class's own recvCmd returns a raw pointer that the caller owns, so it goes into a
        // unique_ptr at once.
        std::unique_ptr<CmdBase> cmd(c.read());
        ASSERT_NE(cmd, nullptr) << c.name;
        EXPECT_STREQ(cmd->getCmdName(), c.name);
        EXPECT_EQ(cmd->getUserID(), 3u) << c.name;
        EXPECT_EQ(cmd->getChrID(), 60004u) << c.name;
    }
}

TEST(UnitCmdJson, AbsentMembersReadAsZero) {
    std::unique_ptr<CmdBase> walk = CmdBase::recvCmd(std::string(R"({"cmd":"wlk","frm":9})"));
    ASSERT_NE(walk, nullptr);
    const CmdUnitWalk* w = walk->classCmdUnitWalk();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->frm, 9);
    EXPECT_EQ(w->LorF, 0u);
    EXPECT_EQ(w->spAnm, 0);
    EXPECT_EQ(w->getMyPos().x, 0);
    EXPECT_EQ(w->getUserID(), 0u);
    EXPECT_EQ(w->getCmdNumber(), 0);

    std::unique_ptr<CmdBase> special = CmdBase::recvCmd(std::string(R"({"cmd":"cteUS","cuType":3})"));
    ASSERT_NE(special, nullptr);
    const CmdCreateUnitSpecial* s = special->classCmdCreateUnitSpecial();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cuType, 3);
    EXPECT_EQ(s->p1, 0);
    EXPECT_EQ(s->mkChrID, 0u);
    EXPECT_EQ(s->getCreateMyIPos().h, 0);

    std::unique_ptr<CmdBase> summon = CmdBase::recvCmd(std::string(R"({"cmd":"smnU","id":5,"x":2})"));
    ASSERT_NE(summon, nullptr);
    ASSERT_NE(summon->classCmdSummonUnit(), nullptr);
    // The absent chrID reads as 0, which marks a refused summon. The position that was sent is
    // kept all the same.
    EXPECT_TRUE(summon->classCmdSummonUnit()->isRefused());
    EXPECT_EQ(summon->classCmdSummonUnit()->bs, 0u);
    EXPECT_EQ(summon->classCmdSummonUnit()->getMyPos().x, 2);
}

// A flag key reads as 1 for any non-zero value, so the command writes it again as a flag.
TEST(UnitCmdJson, FlagsReadAsOneForAnyNonZeroValue) {
    struct Case {
        const char* json;
        const char* resentKey;
        int resent;
    };
    // Any value but 0 counts as set, negative numbers and true included: 5, -2 and 7 are sent
    // again as 1. The swSide text stands twice because each case looks at one key and both flags
    // need checking.
    const Case cases[] = {
        {R"({"cmd":"wlk","LorF":5})", "LorF", 1},
        {R"({"cmd":"atk","skl":-2})", "skl", 1},
        {R"({"cmd":"atk","skl":0})", "skl", 0},
        {R"({"cmd":"smnU","bs":7})", "bs", 1},
        {R"({"cmd":"swSide","swsd":3,"imm":true})", "swsd", 1},
        {R"({"cmd":"swSide","swsd":3,"imm":true})", "imm", 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CmdBase> cmd = CmdBase::recvCmd(std::string(c.json));
        ASSERT_NE(cmd, nullptr) << c.json;
        Json::Value again;
        ASSERT_TRUE(Util::JsonValue::parse(sentText(*cmd), again));
        EXPECT_EQ(again[c.resentKey].asInt(), c.resent) << c.json;
    }
}

TEST(UnitCmdJson, ABinMemberNeverChangesTheCommandReadFromJson) {
    // The encoded attack differs from the JSON in character, type and skill flag (60013, 3, true
    // against 1, 2, 0), so a value taken from bin would show in one of the checks below.
    CmdStartAtk atk(5, 60013, 3, true);
    std::vector<uint8_t> bytes;
    atk.serialize(bytes);
    const std::string good = base64_encode(bytes.data(), bytes.size());
    // A whole container, text that isn't base64, a value too short for a record and a number where
    // a string belongs: in each case bin is ignored and the command is still built from its other
    // keys.
    const std::string texts[] = {
        R"({"cmd":"atk","chrID":1,"tp":2,"skl":0,"bin":")" + good + "\"}",
        R"({"cmd":"atk","chrID":1,"tp":2,"skl":0,"bin":"%%%"})",
        R"({"cmd":"atk","chrID":1,"tp":2,"skl":0,"bin":"AAAA"})",
        R"({"cmd":"atk","chrID":1,"tp":2,"skl":0,"bin":17})",
    };
    for (const std::string& text : texts) {
        std::unique_ptr<CmdBase> got = CmdBase::recvCmd(text);
        ASSERT_NE(got, nullptr) << text;
        ASSERT_NE(got->classCmdStartAtk(), nullptr);
        EXPECT_EQ(got->getChrID(), 1u);
        EXPECT_EQ(got->classCmdStartAtk()->tp, 2);
        EXPECT_EQ(got->classCmdStartAtk()->skl, 0u);
    }
}

TEST(UnitCmdJson, AFoxChangeEndCarriesNoHitPointsBeyondTheReturningMaximum) {
    struct Case {
        int hp, maxHp, carried;
    };
    // Hit points up to and including the maximum are carried over; above it the result is 0 and
    // not the maximum, so 501 of 500 gives 0 while 500 of 500 gives 500.
    const Case cases[] = {{300, 500, 300}, {500, 500, 500}, {501, 500, 0}, {0, 500, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CmdCreateUnitSpecial::carriedOverHp(c.hp, c.maxHp), c.carried) << c.hp << "/" << c.maxHp;
    }
}

}  // namespace

// The frequent commands keep their JSON forms between sends: whatever was sent
// before, in whatever order and even from inside a channel, each text is its own.
TEST(UnitCmdJson, EachSendWritesOnlyItsOwnMembersWhateverWasSentBefore) {
    // This test stands outside the unnamed namespace, and the command names still resolve, because
    // the using directive in that namespace reaches the rest of the file.
    struct Case {
        std::function<std::unique_ptr<CmdBase>()> make;
        const char* json;
    };
    // The four walks cover the combinations of the optional keys: both LorF and spAnm, neither,
    // LorF alone and spAnm alone. A key left behind by an earlier walk would therefore show in the
    // text of a later one. The attack puts another command's form between them.
    const Case cases[] = {
        {[] { return std::make_unique<CmdUnitWalk>(4, 60009, t_IXYH{6, 2, 1, 0}, 15, true, 1); },
         R"({"LorF":1,"chrID":60009,"cmd":"wlk","cn":11,"exf":33,"frm":15,"h":1,"spAnm":1,"userID":4,"x":6,"y":2})"},
        {[] { return std::make_unique<CmdUnitWalk>(4, 60010, t_IXYH{6, 2, 0, 0}, 15, false, 0); },
         R"({"chrID":60010,"cmd":"wlk","cn":11,"exf":33,"frm":15,"h":0,"userID":4,"x":6,"y":2})"},
        {[] { return std::make_unique<CmdUnitWalk>(5, 60011, t_IXYH{1, 0, 0, 0}, 9, true, 0); },
         R"({"LorF":1,"chrID":60011,"cmd":"wlk","cn":11,"exf":33,"frm":9,"h":0,"userID":5,"x":1,"y":0})"},
        {[] { return std::make_unique<CmdUnitWalk>(5, 60012, t_IXYH{-1, 3, 0, 0}, 8, false, 2); },
         R"({"chrID":60012,"cmd":"wlk","cn":11,"exf":33,"frm":8,"h":0,"spAnm":2,"userID":5,"x":-1,"y":3})"},
        {[] { return std::make_unique<CmdStartAtk>(5, 60013, 1, false); },
         R"({"chrID":60013,"cmd":"atk","cn":11,"exf":33,"skl":0,"tp":1,"userID":5})"},
    };
    std::vector<std::string> sent;
    bool nested = false;
    BattleServerInstance host;
    host.setSentServerCmdObserver([&](const Json::Value& json) {
        // The JSON is turned into text at once, as its form is used again by later sends. Storing
        // it before the nested send also puts the outer walk first in sent.
        sent.push_back(Util::JsonValue::toCompactString(json));
        // Sending below calls this observer again. The flag is set before that and never cleared,
        // so one nested walk is sent in the whole test; without it the calls would recurse without
        // end.
        if (nested) return;
        // A walk sent from inside the channel while the first one's form is in use.
        nested = true;
        std::unique_ptr<CmdBase> inner = cases[1].make();
        inner->setCmdNumber(11);
        inner->setExecFrame(33);
        // Goes to the same host while the outer sendCmd is still running. The inner walk has
        // neither optional key, so it must not pick up the LorF and spAnm of the outer one.
        inner->sendCmd(&host);
    });
    std::vector<std::string> expected;
    // Every order of two cases, each case after every other (and itself).
    for (const Case& first : cases) {
        // Five cases in ordered pairs make 25 rounds of two sends. With the nested walk that gives
        // 51 texts.
        for (const Case& second : cases) {
            for (const Case* c : {&first, &second}) {
                std::unique_ptr<CmdBase> cmd = c->make();
                cmd->setCmdNumber(11);
                cmd->setExecFrame(33);
                cmd->sendCmd(&host);
                expected.push_back(c->json);
                // The nested walk arrives before the outer one's observer call returns.
                if (expected.size() == 1) expected.push_back(cases[1].json);
            }
        }
    }
    // The observer holds local variables by reference, so it is taken off once the sends are done.
    host.setSentServerCmdObserver(nullptr);
    EXPECT_EQ(sent, expected);
}
