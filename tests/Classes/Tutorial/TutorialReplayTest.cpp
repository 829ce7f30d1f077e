// The tutorial's sample recording, "replay.txt": an offline battle against
// the computer on the sample decks, recorded by the local server and kept as
// Base64 of its compressed form. It must load as the tutorial reads it and
// play back to the battle's end.
//
// To record it again: TUTORIAL_REPLAY_OUT=Resources/replay.txt build/test/tests/test_tutorial
//   --gtest_filter='TutorialReplayTest.*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../CastleTown/MasterData/MasterDataFixture.h"
#include "Battle/Protocol/ReplayData.h"
#include "ScriptedBattle.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialReplay.h"
#include "engine/crypto/Base64.h"

namespace {

// Loads the sample master data before each test and holds the one battle plan the recording is
// made from. The second test needs no battle, only the reader.
class TutorialReplayTest : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        useSampleResources();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // master data.
        ASSERT_TRUE(master()->initMasterData());
    }
    static battlekit::OfflineBattlePlan plan() {
        battlekit::OfflineBattlePlan p;
        p.seed = 121;
        p.playerID = 101;
        p.opponentID = 202;
        p.battleSeconds = 20;
        p.countDownSeconds = 3;
        p.deck = {10000, 10010, 10020, 20010, 20020};
        p.sampleAreas = true;
        p.summons = {{5, 0, 3, 1}, {40, 1, 3, 2}, {90, 2, 4, 3}, {150, 4, 3, 2}, {200, 3, 2, 1}};
        return p;
    }
};

TEST_F(TutorialReplayTest, TheSampleRecordingLoadsAndPlaysToTheBattlesEnd) {
    // With the variable set, the battle is run and written first, then the same checks follow.
    // They read the resources directory, so they cover the new recording only if the variable
    // names that very file.
    if (const char* out = std::getenv("TUTORIAL_REPLAY_OUT")) {
        std::unique_ptr<battlekit::OfflineBattleRun> run = battlekit::runOfflineBattle(plan());
        ASSERT_TRUE(run->closed);
        ASSERT_FALSE(run->compressedReplay.empty());
        // The stream lives in this block, so it is flushed and closed before the file is opened
        // for reading below.
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << engine::base64Encode(run->compressedReplay.data(), run->compressedReplay.size()) << "\n";
        ASSERT_TRUE(file.good()) << out;
    }
    std::ifstream file(std::string(PROJECT_RESOURCES_DIR) + "/" + TutorialManager::kReplayFile, std::ios::binary);
    ASSERT_TRUE(file) << TutorialManager::kReplayFile;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Battle::ReplayData replay;
    std::string error;
    ASSERT_TRUE(Tutorial::decodeReplayText(text.data(), text.size(), TutorialManager::kMaxReplayTextSize, replay,
                                           error))
        << error;
    std::vector<unsigned> team1, team2;
    EXPECT_EQ(replay.getUserIDWithTeamIndex(team1, 1), 1);
    EXPECT_EQ(replay.getUserIDWithTeamIndex(team2, 2), 1);
    battlekit::RecordingScene scene;
    ASSERT_TRUE(battlekit::playReplay(replay.getSaveDataBytes(), scene));
    EXPECT_FALSE(scene.find("finishBtl").empty()) << "the recording reaches the battle's end";
}

// The reader's refusals, each with its reason and an empty replay.
TEST_F(TutorialReplayTest, TheReaderRefusesWhatIsNotAStrictBase64Replay) {
    struct Case {
        std::string text;
        // The limit counts characters of text, not decoded bytes: four Base64 characters carry
        // three bytes, yet a cap of 3 refuses them.
        size_t cap;
        const char* reason;
    } cases[] = {
        {"", 100, "empty"},
        {"QUJD", 3, "larger than 3 bytes"},
        {"QU JD", 100, "not Base64 text at byte 2"},
        {"QUJD\n\n", 100, "not Base64 text at byte 4"},
        {"QUJ", 100, "not Base64 text"},
        {"QUJD", 100, "not a replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Battle::ReplayData replay;
        std::string error;
        EXPECT_FALSE(Tutorial::decodeReplayText(c.text.data(), c.text.size(), c.cap, replay, error));
        // rfind from position 0 matches only at the start, so each reason is a prefix and the
        // message may go on after it. Byte positions count from 0: the space in the second Base64
        // row is byte 2.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        EXPECT_FALSE(replay.isEffective());
    }
}

}  // namespace
