// The damage, condition, building and floor commands: their records, JSON
// forms with the optional keys, their readers and chunk containers.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"
#include "support/RecordingHost.h"

using namespace BattleServerCmd;

namespace {

// Keys that ownKeys leaves out, so a sample lists just what its own class adds. If commands start
// to write another shared key, it turns up as an own key in the samples until it is added here.
const std::set<std::string> kCommon = {"cmd", "chrID", "cn", "exf", "userID"};

// The JSON the command sends through a host without a local server.
Json::Value sentJson(CmdBase& cmd) {
    // The host lives just for this call, so its list holds nothing but what this command sent. Any
    // count other than one gives a null value, whose members read as empty or 0. The callers then
    // fail on their comparisons instead of indexing past the end.
    testkit::RecordingHost host;
    cmd.sendCmd(&host);
    const auto& sent = host.getSentServerCmds();
    if (sent.size() != 1) return Json::Value();
    return sent[0].json;
}

// Comparing sets makes the order of the keys irrelevant, while a missing key and an extra key both
// show up as a difference.
std::set<std::string> ownKeys(const Json::Value& json) {
    std::set<std::string> keys;
    for (const std::string& name : Util::JsonValue::memberNames(json)) {
        if (!kCommon.count(name)) keys.insert(name);
    }
    return keys;
}

// Reads a little-endian 32-bit word: the bytes BC 02 00 00 give 0x2BC, which is 700. An offset
// that leaves fewer than four bytes gives 0xdeadbeef, a value none of the tests expect, so a short
// record fails the check instead of reading out of bounds.
uint32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    if (offset + 4 > bytes.size()) return 0xdeadbeefu;
    // Each byte is widened to uint32_t before its shift. Left as a promoted int, a top byte of
    // 0x80 or more would be shifted into the sign bit.
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// One command of every class with every member set (distinct values), and
// how to get its record, its JSON read-back and its chunk read-back.
struct Sample {
    // Serves both as the command name expected in the JSON and as the key by which the offset
    // table finds its sample, so it has to be unique in the list.
    std::string name;
    // Builds a new command on each call, so a test that sends or changes one leaves nothing behind
    // for the next.
    std::function<std::unique_ptr<CmdBase>()> make;
    std::set<std::string> keys;  // own keys written with every member set
    uint32_t recordSize;
    std::function<std::vector<uint8_t>(const CmdBase&)> record;
    // Hands over a raw pointer that the caller owns. The tests wrap it in a unique_ptr at once.
    std::function<CmdBase*(const Json::Value&)> read;
    // Null when the command has no chunk form.
    std::function<std::unique_ptr<CmdBase>(const std::vector<uint8_t>&)> parse;
};

// The index check has to come before the static_cast, because casting a command of another class
// to T would be undefined. A mismatch gives an empty record, which differs from any real one and
// makes wordAt answer 0xdeadbeef.
template <class T>
std::vector<uint8_t> recordOf(const CmdBase& cmd) {
    if (cmd.getCmdIdx() != T::kCmdIdx) return std::vector<uint8_t>();
    return static_cast<const T&>(cmd).recordBytes();
}

// T supplies the record size, the record getter and the JSON reader, so the three cannot be mixed
// up between classes. The lambda turns the pointer to T into the base pointer that Sample::read
// promises. The chunk reader stays null until chunked sets it.
template <class T>
Sample sample(const char* name, std::function<std::unique_ptr<CmdBase>()> make, std::set<std::string> keys) {
    return Sample{name, std::move(make), std::move(keys), T::kRecordSize, &recordOf<T>,
                  [](const Json::Value& json) -> CmdBase* { return T::recvJson(json); }, nullptr};
}

// Wraps a finished sample and fills in its chunk reader. It is a separate step because T::parse
// must exist for it to compile, and sample is also used for classes that are not given one.
template <class T>
Sample chunked(Sample s) {
    s.parse = [](const std::vector<uint8_t>& bytes) -> std::unique_ptr<CmdBase> { return T::parse(bytes); };
    return s;
}

// Gives a sample the command number 41 and the frame 900 that the tests look for as cn and exf and
// in the record at offsets 8 and 12. Both differ from 0, so a value lost on the way cannot pass
// for a default.
template <class T>
std::unique_ptr<CmdBase> numbered(std::unique_ptr<T> cmd) {
    cmd->setCmdNumber(41);
    cmd->setExecFrame(900);
    return cmd;
}

// Most tests below loop over this list, so a new command is covered by them once it has an entry
// here. Its members need offset entries of their own in MembersSitAtTheirOffsets.
std::vector<Sample> samples() {
    std::vector<Sample> list;
    list.push_back(chunked<CmdDamage>(sample<CmdDamage>(
        "dmg",
        [] {
            auto c = std::make_unique<CmdDamage>(3, 60002);
            c->tp = 1;
            c->val = 700;
            c->aHp = 4300;
            // Team and keen must both be set, and the frames passed to setBlowOff must be above 0.
            // Otherwise the kTeam and keen pair or the frm, x, y and h group stays out of the JSON
            // and the key set no longer matches.
            c->kTeam = 2;
            c->keen = 15;
            c->setBlowOff(60, t_IXYH{4, 2, 1, 0});
            return numbered(std::move(c));
        },
        {"tp", "val", "aHp", "kTeam", "keen", "frm", "x", "y", "h"})));
    list.push_back(chunked<CmdRecover>(sample<CmdRecover>(
        "rcv",
        [] {
            auto c = std::make_unique<CmdRecover>(3, 60003);
            c->tp = 5;
            c->val = 1000;
            c->aHp = 2500;
            return numbered(std::move(c));
        },
        {"tp", "val", "aHp"})));
    list.push_back(chunked<CmdChangeCondition>(sample<CmdChangeCondition>(
        "condi",
        [] {
            auto c = std::make_unique<CmdChangeCondition>(3, 60004, -30);
            // Two different indices, so both masks end up nonzero: bit 7 in appBit and bit 2 in
            // remBit. The same index twice would leave just the later call's mask set.
            c->append(7);
            c->remove(2);
            return numbered(std::move(c));
        },
        {"appBit", "remBit", "spdUp"})));
    // The cell travels as bx, by and bh here, not as x, y and h. Its fourth component has no key.
    list.push_back(chunked<CmdBuildBuilding>(sample<CmdBuildBuilding>(
        "build", [] { return numbered(std::make_unique<CmdBuildBuilding>(70001, 2, 7, 900, 1, t_IXYH{9, 3, 2, 0})); },
        {"teamIdx", "idx", "maxHp", "sub", "bx", "by", "bh"})));
    list.push_back(chunked<CmdShotBulletToCell>(sample<CmdShotBulletToCell>(
        "shtC",
        [] { return numbered(std::make_unique<CmdShotBulletToCell>(6, 80002, 2, 60016, 3, 18, t_IXYH{2, 4, 1, 0})); },
        {"teamIdx", "tp", "shotChrID", "frm", "bx", "by", "bh"})));
    // Type 26 is needed for the ratio of 150 to survive the constructor. Another type would store
    // 0 and break the expected word at offset 44.
    list.push_back(chunked<CmdShotBulletToUnit>(sample<CmdShotBulletToUnit>(
        "shtU",
        [] { return numbered(std::make_unique<CmdShotBulletToUnit>(6, 80001, 1, 26, 60014, 60015, 20, 150)); },
        {"teamIdx", "shotChrID", "tp", "trgChrID", "frm", "rpct"})));
    // The item index 3 is above 0, which is what brings itmIdx and itmCnt into the JSON. With
    // index 0 or -1 both keys are left out, whatever the count.
    list.push_back(chunked<CmdOccupy>(sample<CmdOccupy>(
        "occupy", [] { return numbered(std::make_unique<CmdOccupy>(0, 70002, 1, 25, 3, 2)); },
        {"teamIdx", "rcvCost", "itmIdx", "itmCnt"})));
    list.push_back(chunked<CmdCreateDamageFloor>(sample<CmdCreateDamageFloor>(
        "cdf",
        [] {
            // The -1 shows that a negative number survives the record: it is expected as
            // 0xffffffff at offset 36. The last argument, 1400, lands at offset 56, behind the
            // four words of the cell.
            return numbered(
                std::make_unique<CmdCreateDamageFloor>(8, 90001, 12, 2, 60021, -1, t_IXYH{7, 1, 0, 0}, 1400));
        },
        {"dft", "teamIdx", "mkChrID", "frm", "x", "y", "h", "mkUnitID"})));
    list.push_back(chunked<CmdDamageFloorEffect>(sample<CmdDamageFloorEffect>(
        "dfe", [] { return numbered(std::make_unique<CmdDamageFloorEffect>(8, 90001, 3, -4, 5, 6)); },
        {"p1", "p2", "p3", "p4"})));
    // Not wrapped in chunked, so parse stays null for this command and for the fort action below.
    list.push_back(sample<CmdBuildingEvent>(
        "bldEv", [] { return numbered(std::make_unique<CmdBuildingEvent>(0, 70004, 6, 1, -2, 3)); },
        {"evIdx", "p0", "p1", "p2"}));
    list.push_back(sample<CmdFortAction>(
        "fortAct",
        [] {
            return numbered(std::make_unique<CmdFortAction>(0, 70005, CmdFortAction::FORT_ACTION_MOVE_ONE_ROW, 30,
                                                            t_IXYH{5, 2, 0, 0}));
        },
        {"faIdx", "frm", "x", "y", "h"}));
    return list;
}

}  // namespace

TEST(EffectCmdFormsTest, EveryCommandWritesItsNameAndExactlyItsOwnKeys) {
    for (const Sample& s : samples()) {
        auto cmd = s.make();
        EXPECT_EQ(cmd->getCmdName(), s.name);
        const Json::Value json = sentJson(*cmd);
        EXPECT_EQ(json["cmd"].asString(), s.name);
        EXPECT_EQ(json["cn"].asInt(), 41) << s.name;
        EXPECT_EQ(json["exf"].asInt(), 900) << s.name;
        // An exact match, so a key written by mistake fails just as a forgotten one does.
        EXPECT_EQ(ownKeys(json), s.keys) << s.name;
    }
}

TEST(EffectCmdFormsTest, EveryCommandComesBackFromItsJsonWithTheSameRecord) {
    for (const Sample& s : samples()) {
        auto cmd = s.make();
        const Json::Value json = sentJson(*cmd);
        std::unique_ptr<CmdBase> back(s.read(json));
        ASSERT_TRUE(back) << s.name;
        // Compares whole records, so each word counts, including those that have no key of their
        // own. What the reader fills in must equal what the constructor and setters produced.
        EXPECT_EQ(s.record(*back), s.record(*cmd)) << s.name;
        // The dispatcher picks the same class through the name table.
        std::unique_ptr<CmdBase> dispatched = CmdBase::recvCmd(json);
        ASSERT_TRUE(dispatched) << s.name;
        EXPECT_EQ(dispatched->getCmdIdx(), cmd->getCmdIdx()) << s.name;
        // The number is checked on the dispatched command as well, since it comes from the shared
        // key cn and not from the class's own members.
        EXPECT_EQ(dispatched->getCmdNumber(), 41) << s.name;
        EXPECT_EQ(s.record(*dispatched), s.record(*cmd)) << s.name;
    }
}

TEST(EffectCmdFormsTest, RecordsHaveTheirSizeAndTheCommonPartFirst) {
    for (const Sample& s : samples()) {
        auto cmd = s.make();
        const std::vector<uint8_t> bytes = s.record(*cmd);
        // Stops here on a wrong size, because the word checks below would then add nothing but
        // noise.
        ASSERT_EQ(bytes.size(), s.recordSize) << s.name;
        // The shared head of a record is six words: its own size, user ID, command number, frame,
        // chr ID and a word that is 0. The members of the class therefore start at offset 24.
        EXPECT_EQ(wordAt(bytes, 0), s.recordSize) << s.name;
        EXPECT_EQ(wordAt(bytes, 4), cmd->getUserID()) << s.name;
        EXPECT_EQ(wordAt(bytes, 8), 41u) << s.name;
        EXPECT_EQ(wordAt(bytes, 12), 900u) << s.name;
        EXPECT_EQ(wordAt(bytes, 16), cmd->getChrID()) << s.name;
        EXPECT_EQ(wordAt(bytes, 20), 0u) << s.name;
    }
}

// Pins the binary layout with literal offsets. Reordering members, or inserting one, fails here
// even when the JSON round trip still agrees with itself.
TEST(EffectCmdFormsTest, MembersSitAtTheirOffsets) {
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
    };
    // For dmg the words run tp 1 at 24, val 700 at 28, aHp 4300 at 32, kTeam 2 at 36, keen 15 at
    // 40, frm 60 at 44, then the cell 4, 2, 1, 0 from 48 to 60. Negative members are expected as
    // their two's complement word, so -30 becomes 0xffffffe2.
    const Case cases[] = {
        {"dmg", 24, 1},      {"dmg", 28, 700},      {"dmg", 32, 4300},  {"dmg", 36, 2},
        {"dmg", 40, 15},     {"dmg", 44, 60},       {"dmg", 48, 4},     {"dmg", 52, 2},
        {"dmg", 56, 1},      {"dmg", 60, 0},        {"rcv", 24, 5},     {"rcv", 32, 2500},
        {"rcv", 36, 0},      {"condi", 24, 1u << 7}, {"condi", 28, 1u << 2},
        {"condi", 32, static_cast<uint32_t>(-30)},  {"build", 24, 2},   {"build", 28, 7},
        {"build", 32, 900},  {"build", 36, 1},      {"build", 40, 9},   {"build", 48, 2},
        {"shtC", 24, 2},     {"shtC", 28, 3},       {"shtC", 32, 60016}, {"shtC", 36, 18},
        {"shtC", 40, 2},     {"shtC", 44, 4},       {"shtU", 24, 1},    {"shtU", 28, 60014},
        {"shtU", 32, 26},    {"shtU", 36, 60015},   {"shtU", 40, 20},   {"shtU", 44, 150},
        {"occupy", 24, 1},   {"occupy", 28, 25},    {"occupy", 32, 3},  {"occupy", 36, 2},
        {"cdf", 24, 12},     {"cdf", 28, 2},        {"cdf", 32, 60021}, {"cdf", 36, 0xffffffffu},
        {"cdf", 40, 7},      {"cdf", 44, 1},        {"cdf", 56, 1400},  {"cdf", 60, 0},
        {"dfe", 24, 3},      {"dfe", 28, static_cast<uint32_t>(-4)},    {"dfe", 36, 6},
        {"bldEv", 24, 6},    {"bldEv", 32, static_cast<uint32_t>(-2)},  {"fortAct", 24, 2},
        {"fortAct", 28, 30}, {"fortAct", 32, 5},    {"fortAct", 36, 2},
    };
    const std::vector<Sample> all = samples();
    for (const Case& c : cases) {
        const Sample* s = nullptr;
        for (const Sample& each : all) {
            if (each.name == c.name) s = &each;
        }
        // Catches a table name that matches no sample before the null pointer is used.
        ASSERT_TRUE(s) << c.name;
        // The command made here is a temporary that lives until the end of the full expression,
        // long enough for record to copy its bytes out.
        EXPECT_EQ(wordAt(s->record(*s->make()), c.offset), c.value) << c.name << " at " << c.offset;
    }
}

TEST(EffectCmdFormsTest, EmptyJsonReadsAsZeroForEveryCommand) {
    // Only the two IDs are given, and the classes' own readers are called directly because there
    // is no cmd key for the dispatcher to choose by.
    Json::Value empty(Json::objectValue);
    empty["userID"] = 9;
    empty["chrID"] = 77;
    for (const Sample& s : samples()) {
        std::unique_ptr<CmdBase> back(s.read(empty));
        ASSERT_TRUE(back) << s.name;
        const std::vector<uint8_t> bytes = s.record(*back);
        EXPECT_EQ(wordAt(bytes, 4), 9u) << s.name;
        EXPECT_EQ(wordAt(bytes, 16), 77u) << s.name;
        // Skips the shared head, where the size and the IDs are not 0. The step is one word, so a
        // record size that is not a multiple of 4 would end on a partial word and fail with
        // 0xdeadbeef.
        for (size_t at = 24; at < bytes.size(); at += 4) EXPECT_EQ(wordAt(bytes, at), 0u) << s.name << " at " << at;
    }
}

TEST(EffectCmdFormsTest, DamageWritesKeenOnlyAsAPairAndKnockBackOnlyWithFrames) {
    struct Case {
        uint32_t team;
        int keen;
        int frames;
        bool keenKeys;
        bool blowKeys;
    };
    // The first row has everything. The next two each hold half a credit, team without keen and
    // keen without team, and write neither key. Frames of -5 count as no knock back, while a
    // single frame is enough. The last two rows also show that the groups do not depend on each
    // other.
    const Case cases[] = {
        {2, 15, 60, true, true}, {2, 0, 0, false, false}, {0, 15, 0, false, false},
        {1, 3, -5, true, false}, {0, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        CmdDamage cmd(1, 2);
        cmd.kTeam = c.team;
        cmd.keen = c.keen;
        // The cell is nonzero in every row, so when its keys are missing the frames are the cause
        // and not an empty position.
        cmd.setBlowOff(c.frames, t_IXYH{3, 4, 5, 0});
        const Json::Value json = sentJson(cmd);
        EXPECT_EQ(json.isMember("kTeam"), c.keenKeys) << c.team << "/" << c.keen;
        EXPECT_EQ(json.isMember("keen"), c.keenKeys) << c.team << "/" << c.keen;
        for (const char* key : {"frm", "x", "y", "h"}) EXPECT_EQ(json.isMember(key), c.blowKeys) << key << c.frames;
        if (!c.keenKeys) {
            // Sending clears a half credit from the record too.
            EXPECT_EQ(cmd.kTeam, 0u);
            EXPECT_EQ(cmd.keen, 0);
        }
    }
}

TEST(EffectCmdFormsTest, DamageReadsKeenOnlyWithKeenAndTheCellOnlyWithFrames) {
    struct Case {
        const char* text;
        uint32_t team;
        int keen;
        int frames;
        t_IXYH cell;
    };
    // What decides is whether the key is there, not its value. Row 1 has no keen, so team 2 is
    // dropped, and no frm, so the cell is dropped. Row 3 has frm 0 and still yields the cell 4, 5,
    // 1, although the sender would not write that group. In row 4 the strings read as 0, yet frm
    // is present, so x is taken as 4.
    const Case cases[] = {
        {R"({"kTeam":2,"x":4,"y":5,"h":1})", 0, 0, 0, {0, 0, 0, 0}},
        {R"({"kTeam":2,"keen":7,"frm":60})", 2, 7, 60, {0, 0, 0, 0}},
        {R"({"keen":7,"frm":0,"x":4,"y":5,"h":1})", 0, 7, 0, {4, 5, 1, 0}},
        {R"({"keen":"7","frm":"60","x":4})", 0, 0, 0, {4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Json::Value json;
        ASSERT_TRUE(Util::JsonValue::parse(c.text, json));
        std::unique_ptr<CmdDamage> cmd(CmdDamage::recvJson(json));
        ASSERT_TRUE(cmd);
        EXPECT_EQ(cmd->kTeam, c.team) << c.text;
        EXPECT_EQ(cmd->keen, c.keen) << c.text;
        EXPECT_EQ(cmd->frm, c.frames) << c.text;
        const t_IXYH cell = cmd->getBlowOffPos();
        EXPECT_EQ(cell.x, c.cell.x) << c.text;
        EXPECT_EQ(cell.y, c.cell.y) << c.text;
        EXPECT_EQ(cell.h, c.cell.h) << c.text;
        EXPECT_EQ(cell.pad, 0) << c.text;
    }
}

TEST(EffectCmdFormsTest, ConditionMasksMoveABitBetweenAddedAndRemoved) {
    CmdChangeCondition cmd(1, 2);
    cmd.append(3);
    EXPECT_TRUE(cmd.isAppended(3));
    // One index is never in both masks: removing 3 clears its added bit and sets the removed one,
    // and appending it again does the reverse. The last call wins.
    cmd.remove(3);
    EXPECT_EQ(cmd.appBit & (1u << 3), 0u);
    EXPECT_EQ(cmd.remBit, 1u << 3);
    EXPECT_TRUE(cmd.isRemoved(3));
    EXPECT_FALSE(cmd.isAppended(3));
    cmd.append(3);
    EXPECT_EQ(cmd.appBit, 1u << 3);
    EXPECT_EQ(cmd.remBit, 0u);

    // Index 0 and indices without a bit change nothing.
    for (int index : {0, 32, 40, -1}) {
        cmd.append(index);
        cmd.remove(index);
        // getBit(0) is 1 although append(0) and remove(0) change nothing, so its result does not
        // tell whether an index is accepted. For 32, 40 and -1 it must answer 0 without shifting,
        // since shifting a 32-bit value by such a count is undefined.
        EXPECT_EQ(CmdChangeCondition::getBit(index), index == 0 ? 1u : 0u) << index;
        EXPECT_EQ(cmd.appBit, 1u << 3) << index;
        EXPECT_EQ(cmd.remBit, 0u) << index;
    }
    // Index 31 is the highest with a bit. The mask becomes 0x80000008, or 2147483656, which does
    // not fit a signed int, so sender and reader both have to treat it as unsigned.
    cmd.append(31);
    EXPECT_EQ(cmd.appBit, (1u << 3) | 0x80000000u);
    const Json::Value json = sentJson(cmd);
    EXPECT_EQ(json["appBit"].asUInt(), (1u << 3) | 0x80000000u) << "the mask travels unsigned";
}

TEST(EffectCmdFormsTest, OptionalKeysOfOccupyAndTheRatioOfShots) {
    EXPECT_EQ(ownKeys(sentJson(*std::make_unique<CmdOccupy>(0, 7, 1, 25, 0, 4))),
              (std::set<std::string>{"teamIdx", "rcvCost"}));
    EXPECT_EQ(ownKeys(sentJson(*std::make_unique<CmdOccupy>(0, 7, 1, 0, -1, 4))),
              (std::set<std::string>{"teamIdx", "rcvCost"}));

    // Only bullet type 26 carries its ratio.
    EXPECT_EQ(CmdShotBulletToUnit(1, 2, 1, 26, 3, 4, 20, 150).rpct, 150);
    // The ratio is already 0 right after construction, so it is dropped when the command is built
    // and not when it is sent.
    EXPECT_EQ(CmdShotBulletToUnit(1, 2, 1, 25, 3, 4, 20, 150).rpct, 0);
    EXPECT_EQ(sentJson(*std::make_unique<CmdShotBulletToUnit>(1, 2, 1, 3, 3, 4, 20, 150))["rpct"].asInt(), 0);
}

TEST(EffectCmdFormsTest, ReadersTakeIdsAsSignedAndSomeValuesAsUnsigned) {
    struct Case {
        const char* text;
        std::function<uint32_t(const Json::Value&)> read;
        uint32_t expected;
    };
    // The unique_ptr in each lambda frees the command after its member has been copied out. The
    // value 4000000000 is above the largest signed int, 2147483647, so it survives only if the
    // reader takes the number as unsigned. By contrast -2 must wrap to 0xfffffffe, which needs a
    // signed read followed by a conversion.
    const Case cases[] = {
        // A chr ID sent as a signed number reads back into the unsigned word.
        {R"({"shotChrID":-2})", [](const Json::Value& j) { return std::unique_ptr<CmdShotBulletToCell>(CmdShotBulletToCell::recvJson(j))->shotChrID; }, 0xfffffffeu},
        {R"({"trgChrID":-1})", [](const Json::Value& j) { return std::unique_ptr<CmdShotBulletToUnit>(CmdShotBulletToUnit::recvJson(j))->trgChrID; }, 0xffffffffu},
        {R"({"mkChrID":-3})", [](const Json::Value& j) { return std::unique_ptr<CmdCreateDamageFloor>(CmdCreateDamageFloor::recvJson(j))->mkChrID; }, 0xfffffffdu},
        // A recovery type or fort frames below 0 are no unsigned number: 0.
        {R"({"tp":-5})", [](const Json::Value& j) { return static_cast<uint32_t>(std::unique_ptr<CmdRecover>(CmdRecover::recvJson(j))->tp); }, 0u},
        {R"({"frm":-5})", [](const Json::Value& j) { return static_cast<uint32_t>(std::unique_ptr<CmdFortAction>(CmdFortAction::recvJson(j))->frm); }, 0u},
        {R"({"frm":4000000000})", [](const Json::Value& j) { return static_cast<uint32_t>(std::unique_ptr<CmdFortAction>(CmdFortAction::recvJson(j))->frm); }, 4000000000u},
        {R"({"dft":4000000000})", [](const Json::Value& j) { return std::unique_ptr<CmdCreateDamageFloor>(CmdCreateDamageFloor::recvJson(j))->dft; }, 4000000000u},
        // Mistyped members read as 0.
        {R"({"appBit":"8"})", [](const Json::Value& j) { return std::unique_ptr<CmdChangeCondition>(CmdChangeCondition::recvJson(j))->appBit; }, 0u},
        {R"({"evIdx":[6]})", [](const Json::Value& j) { return std::unique_ptr<CmdBuildingEvent>(CmdBuildingEvent::recvJson(j))->evIdx; }, 0u},
    };
    for (const Case& c : cases) {
        Json::Value json;
        ASSERT_TRUE(Util::JsonValue::parse(c.text, json)) << c.text;
        EXPECT_EQ(c.read(json), c.expected) << c.text;
    }
}

TEST(EffectCmdFormsTest, PositionAccessorsGiveTheRecordsCell) {
    const CmdBuildBuilding build(1, 1, 2, 3, 0, t_IXYH{4, 5, 6, 9});
    EXPECT_EQ(build.getBattlePos().x, 4);
    EXPECT_EQ(build.getBattlePos().pad, 0) << "the fourth word is not taken from the caller";
    const CmdShotBulletToCell shot(1, 2, 1, 3, 4, 5, t_IXYH{7, 8, 9, 0});
    EXPECT_EQ(shot.getTargetBattleIPos().y, 8);
    const CmdCreateDamageFloor floor(1, 2, 3, 1, 4, 5, t_IXYH{1, 2, 3, 0}, 6);
    EXPECT_EQ(floor.getCreateMyIPos().h, 3);
    const CmdFortAction fort(0, 2, CmdFortAction::FORT_ACTION_STOP, 9, t_IXYH{3, 1, 0, 0});
    EXPECT_EQ(fort.getBattlePos().x, 3);
    CmdDamage dmg(1, 2);
    // The 7 plays the same part as the 9 above: setBlowOff must not store the caller's fourth
    // component.
    dmg.setBlowOff(60, t_IXYH{2, 3, 1, 7});
    EXPECT_EQ(dmg.getBlowOffPos().h, 1);
    EXPECT_EQ(dmg.getBlowOffPos().pad, 0);
}

TEST(EffectCmdFormsTest, ClassTestsAnswerOnlyForTheirOwnClass) {
    CmdDamageFloorEffect dfe(1, 2, 3, 4, 5, 6);
    CmdCreateDamageFloor cdf(1, 2, 3, 1, 4, 5, t_IXYH{1, 2, 3, 0}, 6);
    // Asked through base references, as code holding some CmdBase would do. Each test gives the
    // object itself for its own class and null otherwise, so the result can serve as a checked
    // downcast.
    const CmdBase& a = dfe;
    const CmdBase& b = cdf;
    EXPECT_EQ(a.classCmdDamageFloorEffect(), &dfe);
    EXPECT_EQ(a.classCmdCreateDamageFloor(), nullptr);
    EXPECT_EQ(b.classCmdCreateDamageFloor(), &cdf);
    EXPECT_EQ(b.classCmdDamageFloorEffect(), nullptr);
    // A literal on purpose: recordOf compares with T::kCmdIdx and would not notice if the constant
    // itself changed.
    EXPECT_EQ(a.getCmdIdx(), 10320);
}

TEST(EffectCmdFormsTest, AChunkFormCarriedAlongInBinNeverChangesTheCommandReadFromJson) {
    // Differs from the command below in both IDs and in val. If the reader preferred bin, the
    // result would show val 1 instead of 700 and the records would differ.
    CmdDamage other(9, 99);
    other.val = 1;
    std::vector<uint8_t> bytes;
    other.serialize(bytes);
    const std::string valid = base64_encode(bytes.data(), bytes.size());
    for (const std::string& bin : {valid, std::string("not base64 at all"), std::string("AAAA"), std::string()}) {
        CmdDamage dmg(3, 60002);
        dmg.val = 700;
        dmg.aHp = 10;
        Json::Value json = sentJson(dmg);
        json["bin"] = bin;
        std::unique_ptr<CmdDamage> back(CmdDamage::recvJson(json));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->recordBytes(), dmg.recordBytes()) << bin;
        // The same bin values go to another class, for which the well-formed chunk is one of the
        // wrong command. The JSON members still have to decide.
        CmdShotBulletToCell shot(1, 2, 1, 3, 4, 5, t_IXYH{1, 2, 0, 0});
        Json::Value shotJson = sentJson(shot);
        shotJson["bin"] = bin;
        std::unique_ptr<CmdShotBulletToCell> shotBack(CmdShotBulletToCell::recvJson(shotJson));
        ASSERT_TRUE(shotBack);
        EXPECT_EQ(shotBack->recordBytes(), shot.recordBytes()) << bin;
    }
}
