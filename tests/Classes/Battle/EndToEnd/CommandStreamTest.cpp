// The command streams of fixed battles, pinned byte for byte: every command
// the scene received (its text, number, execute frame and arrival frame) and
// the texts the replay recorded, each folded into one 64-bit digest. A change to how the
// battle runs or writes its commands shows here as a changed digest; a change
// that only makes the same battle cheaper leaves every digest as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UserInfo.h"
#include "EndToEndFixture.h"
#include "ScriptedBattle.h"

namespace {

using battlekit::OfflineBattlePlan;
using battlekit::OfflineBattleRun;
using battlekit::PushedCmd;

class Digest {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 0x100000001b3ull;
        }
    }
    void add(const std::string& text) { add(text.data(), text.size() + 1); }
    void add(int number) { add(&number, sizeof number); }
    uint64_t get() const { return value; }

private:
    uint64_t value = 0xcbf29ce484222325ull;
};

// The room's first log line carries the program's build time ("Build " in
// base64), which no battle decides.
bool isBuildStamp(const std::string& text) { return text.find("\"dat64\":\"QnVpbGQg") != std::string::npos; }

uint64_t streamDigest(const OfflineBattleRun& run) {
    Digest d;
    for (const PushedCmd& cmd : run.scene.getCmds()) {
        if (isBuildStamp(cmd.text)) continue;
        d.add(cmd.text);
        d.add(cmd.cmdNumber);
        d.add(cmd.execFrame);
        d.add(cmd.frame);
    }
    return d.get();
}

uint64_t recordDigest(const OfflineBattleRun& run) {
    Digest d;
    for (const std::string& text : run.recordedTexts) {
        if (!isBuildStamp(text)) d.add(text);
    }
    return d.get();
}

class CommandStreamTest : public endtoend::EndToEndFixture {
protected:
    // The pinned battles fight with units of their own (the sample's first
    // seven units, their skills, bullets and equipment), so that the sample
    // game's tables can grow without moving these digests.
    void SetUp() override {
        endtoend::EndToEndFixture::SetUp();
        for (const char* name : {"MasterUnitParam.json", "MasterSkill.json", "MasterBullet.json", "MasterUnitBugu.json"}) {
            std::ifstream in(std::string(TEST_SOURCE_DIR "/fixtures/battle_stream/") + name, std::ios::binary);
            ASSERT_TRUE(in) << name;
            writeResource(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        ASSERT_TRUE(master()->initMasterData());
    }

    // Both sides scripted, a unit from each every 12 frames on the rows in
    // turn, gauges deep enough that only a unit's own limit refuses one: a
    // crowded field with many registrations and removals.
    static OfflineBattlePlan crowded() {
        OfflineBattlePlan p;
        p.seed = 20261227u;
        p.opponentIsCpu = false;
        p.battleSeconds = 60;
        p.countDownSeconds = 3;
        p.deck = {10000, 10010, 10020, 20010, 20020};
        p.sampleAreas = true;
        for (int next = 0, frame = 0; frame < p.battleSeconds * 30 - 90; frame += 12, ++next) {
            battlekit::ScriptedSummon a;
            a.afterStart = frame;
            a.unitID = p.deck[static_cast<size_t>(next % 5)];
            a.x = 3;
            a.y = next % 22;
            battlekit::ScriptedSummon b = a;
            b.unitID = p.deck[static_cast<size_t>((next + 2) % 5)];
            p.summons.push_back(a);
            p.opponentSummons.push_back(b);
        }
        const unsigned ids[] = {p.playerID, p.opponentID};
        p.onFrame = [ids](BattleServerInstance& host, int) {
            BtlServer::BattleServerFacilitator* room = host.getBattleServerFacilitatorPtr();
            if (!room || room->getState() != BtlServer::BattleServerFacilitator::kStateCountDown) return;
            for (unsigned id : ids) {
                DataBase::UserInfo* user = host.SVDB()->GetUserInfo(id);
                if (user && user->cost.max < 100000) user->cost.init(100000, user->cost.addDec);
            }
        };
        return p;
    }
};

struct StreamCase {
    const char* name;
    unsigned seed;  // 0: the crowded battle
    size_t commands;
    uint64_t stream;
    uint64_t replay;
};

TEST_F(CommandStreamTest, FixedBattlesSendTheSameCommandsByteForByte) {
    const StreamCase cases[] = {
        {"seed 3", 3u, 429, 0x13bd34fb42fb21e1ull, 0x173475d9e096c68dull},
        {"seed 6", 6u, 434, 0x52c7c198a1f5c345ull, 0xd80f92d544bee183ull},
        {"seed 7", 7u, 440, 0x5bd72b9c028626a6ull, 0xb45f927e4569b079ull},
        {"crowded", 0u, 4493, 0xfec067db3a3ffeb1ull, 0xd7a185a14a474860ull},
    };
    for (const StreamCase& c : cases) {
        std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(c.seed ? plan(c.seed) : crowded());
        ASSERT_TRUE(run->closed) << c.name;
        EXPECT_EQ(run->scene.getCmds().size(), c.commands) << c.name;
        EXPECT_EQ(streamDigest(*run), c.stream) << c.name;
        EXPECT_EQ(recordDigest(*run), c.replay) << c.name;
    }
}

}  // namespace
