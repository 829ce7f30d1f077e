/*
 * Checks how one texture index is swapped for others over time. PataAnmData holds, per base index
 * and condition value, a list of blocks with a texture index and a duration; PataAnmController
 * holds the moving part, a counter per animated base and the current condition values. A list has
 * to be appended before its blocks, and setupPataAnmController has to run before the first tick.
 * After that run() ticks the controller against the unchanged data and records what is shown. The
 * last test builds the same tables from JSON through the quad set cache.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AnimationTestKit.h"
#include "Animation/AepData.h"
#include "Animation/PataAnm.h"
#include "Animation/QuadSet.h"
#include "Util/Rand.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/JsonText.h"

using AEAnm::PataAnmController;
using AEAnm::PataAnmData;

namespace {

// The texture index shown for `base` after each of `ticks` ticks.
std::vector<int> run(const PataAnmData& data, PataAnmController& controller, int base, int ticks) {
    // The tick comes before the reading, so the state right after setup is not in the result. The
    // controller keeps its counters between calls, and a second run() goes on where the first
    // stopped.
    std::vector<int> shown;
    for (int i = 0; i < ticks; ++i) {
        data.updateOfPataAnmController(controller);
        shown.push_back(controller.getCurrentTexCoordsIndex(base));
    }
    return shown;
}

int countRun(const std::vector<int>& shown, std::size_t from, int value) {
    // Length of the unbroken run of `value` that starts at `from`; 0 when another value stands
    // there or `from` is past the end.
    int n = 0;
    while (from + static_cast<std::size_t>(n) < shown.size() && shown[from + static_cast<std::size_t>(n)] == value) ++n;
    return n;
}

}  // namespace

TEST(PataAnmTest, BlocksLoopWithTheirDurations) {
    PataAnmData data;
    ASSERT_TRUE(data.appendPataAnmWithCondition(0, 2, 0, 0));
    ASSERT_TRUE(data.appendBlockOfPataAnmWithConditionValue(0, 10, "60", 0));
    ASSERT_TRUE(data.appendBlockOfPataAnmWithConditionValue(0, 11, "3", 0));
    PataAnmController controller;
    data.setupPataAnmController(controller);
    // Setup already shows the first block and counts as its first tick. That is why the first run
    // of 10 below is 59 long and the later one the full 60.
    EXPECT_EQ(controller.getCurrentTexCoordsIndex(0), 10);
    EXPECT_EQ(controller.getCurrentTexCoordsIndex(7), 7);  // not animated
    const std::vector<int> shown = run(data, controller, 0, 130);
    // A shows for 60 ticks counting its start, B for 3, then A again.
    EXPECT_EQ(countRun(shown, 0, 10), 59);
    EXPECT_EQ(countRun(shown, 59, 11), 3);
    EXPECT_EQ(countRun(shown, 62, 10), 60);
    EXPECT_FALSE(data.appendBlockOfPataAnmWithConditionValue(5, 1, "1", 0));  // no root
}

TEST(PataAnmTest, RandomDurationsStayInTheirRange) {
    for (const char* text : {"2-5", "5-2"}) {
        PataAnmData data;
        ASSERT_TRUE(data.appendPataAnmWithCondition(0, 2, 0, 0));
        // The list was announced with two blocks but gets one, which is accepted. The text "5-2"
        // is put in order while it is read, so the shortest duration is not above the longest.
        ASSERT_TRUE(data.appendBlockOfPataAnmWithConditionValue(0, 1, text, 0));
        const PataAnmData::Block& block = data.getMapBlocksOf().at(0).lists.at(0)[0];
        EXPECT_EQ(block.shortest, 2) << text;
        EXPECT_EQ(block.longest, 5) << text;
        Util::InitPresentationRand(7);
        std::set<int> seen;
        // Both ends of the range can come up. With four possible values and 200 draws from a fixed
        // seed, each is certain to be seen if it can occur at all.
        for (int i = 0; i < 200; ++i) seen.insert(PataAnmData::durationOf(block));
        EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5})) << text;
    }
    PataAnmData data;
    ASSERT_TRUE(data.appendPataAnmWithCondition(0, 1, 0, 0));
    ASSERT_TRUE(data.appendBlockOfPataAnmWithConditionValue(0, 1, "", 0));
    EXPECT_EQ(PataAnmData::durationOf(data.getMapBlocksOf().at(0).lists.at(0)[0]), 0);
}

TEST(PataAnmTest, ConditionsChooseTheListAtTheNextBlockChange) {
    PataAnmData data;
    // Base 0 under condition index 1: value 0 plays 10, 11; value 3 plays 30.
    ASSERT_TRUE(data.appendPataAnmWithCondition(0, 2, 1, 0));
    ASSERT_TRUE(data.appendBlockOfPataAnmWithConditionValue(0, 10, "2", 0));
    ASSERT_TRUE(data.appendBlockOfPataAnmWithConditionValue(0, 11, "2", 0));
    ASSERT_TRUE(data.appendPataAnmWithCondition(0, 1, 1, 3));
    ASSERT_TRUE(data.appendBlockOfPataAnmWithConditionValue(0, 30, "2", 3));
    // Base 1 has only a list for value 4: never animated.
    ASSERT_TRUE(data.appendPataAnmWithCondition(1, 1, 1, 4));
    ASSERT_TRUE(data.appendBlockOfPataAnmWithConditionValue(1, 40, "1", 4));
    EXPECT_EQ(data.getMapBlocksOf().getConditionIndex(0), 1);
    EXPECT_EQ(data.getMapBlocksOf().getConditionIndex(9), 0);
    EXPECT_EQ(data.getMapBlocksOf().getBlocksWithLayerAndConditionValue(0, 7), nullptr);

    PataAnmController controller;
    data.setupPataAnmController(controller);
    // At setup condition 1 still has the value 0, for which base 1 has no list, so no counter is
    // made for it. Setting the value to 4 later does not add one, and base 1 goes on showing
    // itself.
    EXPECT_EQ(controller.getCounters().count(1), 0u);
    // The setup tick uses up one of the two ticks of 10, which leaves one, then 11 for two. The
    // block is then due, so the condition set next takes effect at the very next tick.
    EXPECT_EQ(run(data, controller, 0, 3), (std::vector<int>{10, 11, 11}));
    // Block index 1 + 1 wraps to 0 in the one-block list.
    controller.setCondition(1, 3);
    EXPECT_EQ(run(data, controller, 0, 4), (std::vector<int>{30, 30, 30, 30}));
    controller.setCondition(1, 4);  // no list: the counter stays due
    EXPECT_EQ(run(data, controller, 0, 3), (std::vector<int>{30, 30, 30}));
    // The waiting counter moves on at once when a list exists again. It stood at block 0 of the
    // list for value 3, so the next is block 1 of the list for value 0, which shows 11 and not 10.
    controller.setCondition(1, 0);
    EXPECT_EQ(run(data, controller, 0, 2), (std::vector<int>{11, 11}));
    controller.setCondition(1, 4);
    EXPECT_EQ(controller.getCurrentTexCoordsIndex(1), 1);
    EXPECT_EQ(controller.getConditions().getValue(0), 0);
    EXPECT_EQ(controller.getConditions().getValue(1), 4);
    // Drops the counters but keeps the condition values, so a new setup starts under the same
    // conditions.
    controller.releaseMapCounter();
    EXPECT_EQ(controller.getConditions().getValue(1), 4);
}

TEST(PataAnmTest, ConflictingSourcesForOneFrameAreRefused) {
    // The log is shared by the whole process. It is switched on for this test, and cleared and
    // switched off at the end, so that its entries do not reach other tests.
    AEAnm::ErrorLog::sharedErrorLog()->setPushLogEnabled(true);
    PataAnmData data;
    ASSERT_TRUE(data.appendPataAnmWithCondition(0, 1, 0, 0));
    EXPECT_FALSE(data.appendPataAnmWithCondition(0, 1, 0, 0));  // silently
    EXPECT_EQ(AEAnm::ErrorLog::sharedErrorLog()->getLogCount(), 0);
    // A base index belongs to one condition index. The second call names index 2 where 0 is
    // registered and is refused with a message, while the plain repetition above is refused
    // without one.
    EXPECT_FALSE(data.appendPataAnmWithCondition(0, 1, 2, 1));
    EXPECT_EQ(AEAnm::ErrorLog::sharedErrorLog()->getLog(0), "同じレイヤーのPataAnmで異なるPataCIdx(2)");
    ASSERT_TRUE(data.appendPataAnmWithCondition(1, 1, 2, 1));
    EXPECT_FALSE(data.appendPataAnmWithCondition(1, 1, 2, 1));
    EXPECT_EQ(AEAnm::ErrorLog::sharedErrorLog()->getLog(1), "同じレイヤーのPataAnmで条件が重複(PataCIdx=2, PataCVal=1)");
    AEAnm::ErrorLog::sharedErrorLog()->clearLog();
    AEAnm::ErrorLog::sharedErrorLog()->setPushLogEnabled(false);
}

namespace {

class PataAnmQuadSetTest : public animtest::AnimationTest {};

}  // namespace

TEST_F(PataAnmQuadSetTest, AQuadSetBuildsItsTablesFromTheAttachedSources) {
    writeSheet("F", {{"body", 0, 0, 20, 10}, {"eye", 0, 16, 4, 4}, {"eye_shut", 8, 16, 4, 4}, {"unused", 16, 16, 4, 4}});
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("F.plist");
    const std::vector<std::string> still = {"0", "0", "0", "0", "1", "1", "0"};
    writeText("F.json", "{\"arrComp\":[{\"name\":\"wait\",\"numFrames\":1,\"arrLayer\":[" +
                            animtest::layerJson("eye", "", still) + "," + animtest::layerJson("body", "", still) +
                            "]}]}");
    AEAnm::AepDataCache* files = AEAnm::AepDataCache::sharedAepDataCache();
    ASSERT_NE(files->getAepData("F.json"), nullptr);
    // The sources are attached before the quad set is built, as the build reads them. Of the first
    // list "nope" has no texture and "bad" has no duration, so two blocks are left. The layers
    // "unused" and "nothing" are not in the composition and give no entry.
    ASSERT_TRUE(files->addPataAnmJsonValueArray(
        "F.json", testkit::parseJson("[{\"Layer\":\"eye\",\"Frames\":\"eye=3,eye_shut=1,nope=2,bad\"},"
                                     "{\"Layer\":\"eye\",\"Frames\":\"eye_shut=9\"},"
                                     "{\"Layer\":\"unused\",\"Frames\":\"eye=1\"},"
                                     "{\"Layer\":\"nothing\",\"Frames\":\"eye=1\"}]")));
    AEAnm::HQuadSet h(AEAnm::QuadSetCache::sharedCache()->appendQuadSet("F", "F.png", "F.json", AEAnm::ScaleSet()));
    const AEAnm::QuadSet* set = h.getQuadSet();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(logHas("QuadSet: PataAnmのテクスチャが見つからない (nope)"));

    // Baked order: body (0), eye (1); the swap adds eye_shut (2).
    const int eyeBase = set->getQuadArray("wait")->getTopQuadVertex(0)[1].texIndex;
    ASSERT_EQ(set->getPataAnmData().getMapBlocksOf().size(), 1u);
    const auto* blocks = set->getPataAnmData().getMapBlocksOf().getBlocksWithLayerAndConditionValue(eyeBase, 0);
    ASSERT_NE(blocks, nullptr);
    ASSERT_EQ(blocks->size(), 2u);  // the second source of the same frame is ignored
    EXPECT_EQ((*blocks)[0].texIndex, eyeBase);
    EXPECT_EQ(set->getTexCoordsArray().size(), 3);

    PataAnmController controller;
    set->getPataAnmData().setupPataAnmController(controller);
    // "eye=3" shows for two more ticks because setup took the first, then eye_shut for one, then
    // eye again.
    EXPECT_EQ(run(set->getPataAnmData(), controller, eyeBase, 4), (std::vector<int>{eyeBase, eyeBase, 2, eyeBase}));
}
