/*
 * Checks how composition JSON becomes layers, compositions and attached points, and how the file
 * cache and the error log behave around that reading. The tests widen step by step: one layer's
 * channel texts, then a whole file read by AepData, then points followed along parent chains, then
 * files fetched through AepDataCache. Tests that write files or read the log use the fixture,
 * which serves a temporary folder and switches the log on; the others parse text in memory. The
 * cache is a shared object, so its tests call releaseAll themselves where a file has to be read
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimationTestKit.h"
#include "Animation/AepData.h"
#include "support/JsonText.h"

using AEAnm::AepComposition;
using AEAnm::AepData;
using AEAnm::AepDataCache;
using AEAnm::AepLayer;
using animtest::layerJson;

namespace {

class AepDataTest : public animtest::AnimationTest {};

// One composition "c" of F frames with the given layers.
std::string fileWith(int frames, const std::string& layers, const std::string& extra = "") {
    // The extra text goes first inside the top-level object, so members passed in it must end with
    // a comma, as in "layerForm":[1,2,3], while an empty text still leaves valid JSON.
    return "{" + extra + "\"arrComp\":[{\"name\":\"c\",\"numFrames\":" + std::to_string(frames) +
           ",\"arrLayer\":[" + layers + "]}]}";
}

}  // namespace

// A value carries on along a channel and from the end of one channel into the start of the next.
// With the texts "1,2" and ",7" channel 0 ends at 2, so channel 1 opens with 2 and then reads 7.
// With the single text "1,9" the 9 passes through the missing channels, and channel 3 is 9 in both
// frames.
TEST(AepLayerTest, ChannelTextsCarryTheirLastValueAcrossEmptyAndMissingPieces) {
    struct Case {
        const char* what;
        std::vector<std::string> channels;
        int frames;
        int channel;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"an empty middle piece repeats", {"1,,3"}, 3, 0, {1, 1, 3}},
        {"a first empty piece of channel 0 is 0", {",5"}, 2, 0, {0, 5}},
        {"a first empty piece takes the channel before", {"1,2", ",7"}, 2, 1, {2, 7}},
        {"a short text carries its last value", {"4"}, 3, 0, {4, 4, 4}},
        {"a missing channel carries the channel before", {"1,9"}, 2, 3, {9, 9}},
        {"pieces past the frame count are ignored", {"1,2,3,4"}, 2, 0, {1, 2}},
        {"a word reads as 0", {"abc,2"}, 2, 0, {0, 2}},
        {"decimals keep their fraction", {"0.25,-1.5"}, 2, 0, {0.25f, -1.5f}},
    };
    for (const Case& c : cases) {
        AepLayer layer;
        // The last argument asks for seven channels although the cases supply one or two texts, so
        // the channels left over can only be filled by the carried value.
        ASSERT_TRUE(layer.readJson(testkit::parseJson(layerJson("a", "", c.channels)), c.frames, 7)) << c.what;
        for (int f = 0; f < c.frames; ++f) {
            // The array belongs to one frame and is indexed by channel, the other way round from
            // the JSON, where each text holds one channel over all frames.
            const float* data = layer.getFrameDataArray(f);
            ASSERT_NE(data, nullptr) << c.what;
            EXPECT_FLOAT_EQ(data[c.channel], c.expected[static_cast<std::size_t>(f)]) << c.what << " frame " << f;
        }
        // Frames run from 0 to the frame count minus 1. Outside that range there is no clamping
        // here, the answer is null.
        EXPECT_EQ(layer.getFrameDataArray(-1), nullptr);
        EXPECT_EQ(layer.getFrameDataArray(c.frames), nullptr);
    }
}

TEST(AepLayerTest, ALayerWithoutFrameDataIsDropped) {
    AepLayer layer;
    // Three ways to have no frame data: no arrData at all, arrData given as a text instead of an
    // array, and a good array read for 0 frames.
    EXPECT_FALSE(layer.readJson(testkit::parseJson("{\"name\":\"a\"}"), 3, 7));
    EXPECT_FALSE(layer.readJson(testkit::parseJson("{\"name\":\"a\",\"arrData\":\"1,2\"}"), 3, 7));
    EXPECT_FALSE(layer.readJson(testkit::parseJson(layerJson("a", "", {"1"})), 0, 7));
    // The same object is used after three refused reads, so a failure must not keep a later good
    // read from succeeding.
    EXPECT_TRUE(layer.readJson(testkit::parseJson(layerJson("a", "p", {"1"})), 1, 7));
    EXPECT_EQ(layer.getParentName(), "p");
}

TEST(AepDataReadTest, DropsWhatItCannotUse) {
    AepData data;
    const std::string good = layerJson("a", "", {"0,0", "0,0", "1,2"});
    // One usable composition among a layerless one and one whose layers all lack data.
    ASSERT_TRUE(data.readJsonValue(testkit::parseJson(
        "{\"arrComp\":[{\"name\":\"empty\",\"numFrames\":2,\"arrLayer\":[{\"name\":\"x\"}]},"
        "{\"name\":\"none\",\"numFrames\":2},"
        "{\"name\":\"ok\",\"numFrames\":2,\"rootX\":3,\"arrLayer\":[" + good + "]}]}")));
    // Indices count the kept compositions only: "ok" stands third in the file but is number 0, and
    // the dropped "none" cannot be found by name either.
    ASSERT_EQ(data.getCompositionCount(), 1);
    EXPECT_EQ(data.getComposition(0)->getName(), "ok");
    // The file gives rootX alone; the coordinate left out reads as 0.
    EXPECT_EQ(data.getComposition(0)->getRootPoint(), engine::Point(3, 0));
    EXPECT_EQ(data.getComposition(1), nullptr);
    EXPECT_EQ(data.getComposition("none"), nullptr);

    // Texts that are empty, of the wrong type at some level, or without a usable layer all fail.
    // The last one asks for 999999999 frames, which at seven channels would be about 7 billion
    // floats, so the read must end in a refusal and not in an attempt to hold them.
    for (const char* bad : {"", "[]", "{\"arrComp\":5}", "{\"arrComp\":[{\"numFrames\":-3}]}", "{\"arrComp\":[[1]]}",
                            "{\"arrComp\":[{\"name\":\"c\",\"numFrames\":999999999,\"arrLayer\":[{\"arrData\":[]}]}]}"}) {
        EXPECT_FALSE(data.readJsonData(bad, std::string(bad).size())) << bad;
        // The object still holds "ok" when the loop starts, so a count of 0 shows that a failed
        // read also empties what was loaded before.
        EXPECT_EQ(data.getCompositionCount(), 0) << bad;
    }
}

TEST(AepDataReadTest, ChannelCountComesFromTheLayerForm) {
    struct Case {
        const char* form;
        int channels;
    };
    // The length of the layerForm array sets the channel count, whatever its elements are: eight
    // entries give 8, three give 3. With no layerForm, or with one that is not an array, the count
    // is 7.
    for (const Case& c : {Case{"", 7}, Case{"\"layerForm\":[1,2,3,4,5,6,7,8],", 8},
                          Case{"\"layerForm\":[1,2,3],", 3}, Case{"\"layerForm\":{},", 7}}) {
        AepData data;
        ASSERT_TRUE(data.readJsonValue(testkit::parseJson(fileWith(1, layerJson("a", "", {"0"}), c.form))));
        EXPECT_EQ(data.getComposition(0)->getChannelCount(), c.channels) << c.form;
    }
}

TEST(AepDataReadTest, LookupsAndTheBakerCapacity) {
    AepData data;
    const std::string layers = layerJson("top", "mid", {"0"}) + "," + layerJson("mid", "root", {"0"}) + "," +
                               layerJson("root", "", {"0"}) + "," + layerJson("lost", "nobody", {"0"});
    ASSERT_TRUE(data.readJsonValue(testkit::parseJson(fileWith(1, layers, "\"defRect\":[1,2,3,4],"))));
    const AepComposition* c = data.getComposition("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getDefRect(), engine::Rect(1, 2, 3, 4));
    // Layer indices follow the order in the file, children before parents here, so a parent may
    // have a higher index than its child.
    EXPECT_EQ(c->getLayerIndex("mid"), 1);
    EXPECT_EQ(c->getLayerIndex("x"), -1);
    std::string name = "stale";
    EXPECT_TRUE(c->getLayerName(name, 3));
    EXPECT_EQ(name, "lost");
    // An index past the last layer clears the output text as well as returning false, so a caller
    // does not go on with the name of an earlier call.
    EXPECT_FALSE(c->getLayerName(name, 4));
    EXPECT_EQ(name, "");
    // top 1+2, mid 1+1, root 1, lost 1 (its parent does not exist).
    EXPECT_EQ(c->getNeedLayerCountForMakerClass(), 7);
    // This counts the four layers themselves, unlike the 7 above, which adds a place for each
    // ancestor.
    EXPECT_EQ(data.getMaxLayerCount(), 4);
}

TEST_F(AepDataTest, ACyclicParentChainEndsAndIsReported) {
    AepData data;
    // Two kinds of cycle: a and b name each other, and self names itself. The node n hangs below
    // a, so its chain runs into the first cycle.
    const std::string layers = layerJson("a", "b", {"0", "0", "1"}) + "," + layerJson("b", "a", {"0", "0", "2"}) +
                               "," + layerJson("self", "self", {"0"});
    const std::string nodes =
        "\"modelDataNode\":[{\"name\":\"n\",\"parentName\":\"a\",\"x\":1,\"y\":1}],\"texW\":10,\"texH\":10,";
    ASSERT_TRUE(data.readJsonValue(testkit::parseJson(fileWith(2, layers, nodes))));
    const AepComposition* c = data.getComposition(0);
    // Each layer counts itself and at most 31 ancestors.
    EXPECT_EQ(c->getNeedLayerCountForMakerClass(), 3 * 32);
    // A chain that does not end gives no position, so the node is left out; the file as a whole
    // still loads.
    EXPECT_EQ(c->getDataNodeArrays().getFrame("n", 0), nullptr);
    EXPECT_TRUE(logHas("cyclic parent chain"));
}

TEST(DataNodeArraysTest, AttachedPointsFollowTheChainFrameByFrame) {
    AepData data;
    // body: anchor (0.5, 0), position (100, 50), scale 2; arm below it: anchor
    // (0, 0.5), position (10, 5), rotation 90 in frame 0 and 0 in frame 1.
    const std::string layers = layerJson("arm", "body", {"0", "0.5", "10", "5", "1", "1", "90,0"}) + "," +
                               layerJson("body", "", {"0.5", "0", "100", "50", "2", "2", "0"});
    // Nodes are given at two levels: these belong to the whole file, those in the composition's
    // own dataNode list to that composition only. The texture size is needed because anchors are
    // fractions of it.
    const std::string nodes =
        "\"modelDataNode\":[{\"name\":\"hand\",\"parentName\":\"arm\",\"x\":3,\"y\":1},"
        "{\"name\":\"fixed\",\"x\":7,\"y\":8},{\"name\":\"own\",\"parentName\":\"body\",\"x\":0,\"y\":0}],"
        "\"texW\":100,\"texH\":100,";
    const std::string comp =
        "{" + nodes + "\"arrComp\":[{\"name\":\"c\",\"numFrames\":2,\"arrLayer\":[" + layers +
        "],\"dataNode\":[{\"name\":\"own\",\"x\":-4,\"y\":-5},{\"name\":\"bad\",\"parentName\":\"ghost\"}]}]}";
    ASSERT_TRUE(data.readJsonValue(testkit::parseJson(comp)));
    const AEAnm::DataNodeArrays& nodesOf = data.getComposition(0)->getDataNodeArrays();

    struct Case {
        int frame;
        float x, y;
    };
    // Frame 0: t = (100, 50) then (20, 60) with scale 2 and r = 90 degrees.
    // Frame 1: no rotation, so the point is (20 + 2 * 3, 60 + 2 * 1).
    for (const Case& c : {Case{0, 22, 54}, Case{1, 26, 62}, Case{-5, 22, 54}, Case{12, 26, 62}}) {
        const engine::Point* p = nodesOf.getFrame("hand", c.frame);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->x, c.x, 1e-3) << c.frame;
        EXPECT_NEAR(p->y, c.y, 1e-3) << c.frame;
    }
    // The composition's own node of the same name wins over the model node.
    ASSERT_NE(nodesOf.getFrame("own", 1), nullptr);
    EXPECT_EQ(*nodesOf.getFrame("own", 1), engine::Point(-4, -5));
    // A node whose parent names no layer is dropped, while its neighbours in the list stay.
    EXPECT_EQ(nodesOf.getFrame("bad", 0), nullptr);
    // A model node without parent is a fixed point of the file.
    ASSERT_NE(data.getModelDataNodeArrays().getFrame("fixed", 40), nullptr);
    // A fixed point answers for frame 40 although the composition has two frames. It is found in
    // the file's own arrays and not in the composition's, as the next check shows.
    EXPECT_EQ(*data.getModelDataNodeArrays().getFrame("fixed", 40), engine::Point(7, 8));
    EXPECT_EQ(nodesOf.getFrame("fixed", 0), nullptr);

    // A copy has its own points: scaling it turns 26 into 13, and the original must still answer
    // 26 for other users of the composition.
    AEAnm::DataNodeArrays copy = nodesOf;
    copy.mulScale(0.5f);
    EXPECT_NEAR(copy.getFrame("hand", 1)->x, 13, 1e-3);
    EXPECT_NEAR(nodesOf.getFrame("hand", 1)->x, 26, 1e-3);
}

TEST(DataNodeArraysTest, ModelNodesNeedTheTextureSizeToo) {
    AepData data;
    // Only texW is given. Even "fixed", which has no parent and so no anchor to work out, is left
    // out without the height.
    const std::string nodes = "\"modelDataNode\":[{\"name\":\"fixed\",\"x\":7,\"y\":8}],\"texW\":100,";
    ASSERT_TRUE(data.readJsonValue(testkit::parseJson(fileWith(1, layerJson("a", "", {"0"}), nodes))));
    EXPECT_TRUE(data.getModelDataNodeArrays().empty());
}

TEST_F(AepDataTest, TheCacheKeepsLoadedFilesAndRetriesFailures) {
    AepDataCache* cache = AepDataCache::sharedAepDataCache();
    // A file that cannot be read leaves no entry behind, so the name can be asked again once the
    // file exists. If the failure were remembered, the read after writeText would fail too.
    EXPECT_EQ(cache->getAepData("late.json"), nullptr);
    EXPECT_FALSE(cache->isCached("late.json"));
    writeText("late.json", fileWith(1, layerJson("a", "", {"0"})));
    AEAnm::AepData* data = cache->getAepData("late.json");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(cache->isCached("late.json"));
    EXPECT_EQ(cache->getAepData("late.json"), data);

    // An entry needs both Layer and Frames, so the last two are dropped. The two for "eye" both
    // stay: a repeated layer name does not replace the earlier entry.
    const Json::Value sources = testkit::parseJson(
        "[{\"Layer\":\"eye\",\"Frames\":\"e1=3\",\"PCIdx\":2,\"PCVal\":5},{\"Layer\":\"eye\",\"Frames\":\"e2=3\",\"PCIdx\":2},"
        "{\"Layer\":\"only\"},{\"Frames\":\"x=1\"}]");
    // Sources are refused for a file that has not been loaded, and also when no entry in the list
    // is usable.
    EXPECT_FALSE(cache->addPataAnmJsonValueArray("other.json", sources));
    EXPECT_FALSE(cache->addPataAnmJsonValueArray("late.json", testkit::parseJson("[{\"Layer\":\"a\"}]")));
    ASSERT_TRUE(cache->addPataAnmJsonValueArray("late.json", sources));
    ASSERT_EQ(data->getPataAnmSources().size(), 2u);
    EXPECT_EQ(data->getPataAnmSources()[0].conditionIndex, 2);
    EXPECT_EQ(data->getPataAnmSources()[0].conditionValue, 5);
    // Index without value: both read as 0.
    EXPECT_EQ(data->getPataAnmSources()[1].conditionIndex, 0);
    EXPECT_EQ(data->getPataAnmSources()[1].frames, "e2=3");

    // This ends the life of the cache's entry, so the data pointer from above is not used after
    // it.
    cache->releaseAll();
    EXPECT_FALSE(cache->isCached("late.json"));
}

TEST_F(AepDataTest, AFileReadAgainAfterTheCacheDroppedItIsNotParsedAnew) {
    AepDataCache* cache = AepDataCache::sharedAepDataCache();
    const std::string cyclic = layerJson("a", "b", {"0"}) + "," + layerJson("b", "a", {"0"});
    writeText("again.json", fileWith(1, cyclic));
    AepData* first = cache->getAepData("again.json");
    ASSERT_NE(first, nullptr);
    // Kept to compare addresses later: an equal pointer after the release shows that the
    // compositions were held and not built a second time.
    const AepComposition* composition = first->getComposition(0);
    ASSERT_TRUE(cache->addPataAnmJsonValueArray("again.json", testkit::parseJson("[{\"Layer\":\"a\",\"Frames\":\"x=1\"}]")));

    // A scene change drops the files; the same bytes give the same
    // compositions, without the pictures the model attached, and the cycle
    // is reported again.
    cache->releaseAll();
    // Without clearing, the message of the first read would still be in the log and the check for
    // a second report would prove nothing.
    errorLog()->clearLog();
    AepData* again = cache->getAepData("again.json");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getComposition(0), composition);
    EXPECT_TRUE(again->getPataAnmSources().empty());
    EXPECT_TRUE(logHas("cyclic parent chain"));

    // Other bytes under the same name are read anew.
    cache->releaseAll();
    // The held compositions go with the content and not with the name alone, so a changed file
    // must show its new layer z and two frames and nothing of the old layer a.
    writeText("again.json", fileWith(2, layerJson("z", "", {"0"})));
    AepData* changed = cache->getAepData("again.json");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->getComposition(0)->getFrameCount(), 2);
    EXPECT_NE(changed->getComposition(0)->getLayer("z"), nullptr);
    EXPECT_EQ(changed->getComposition(0)->getLayer("a"), nullptr);

    // A short text that asks for many frames is not held, and reads the same each time.
    for (int round = 0; round < 2; ++round) {
        // Releasing at the start of each round forces a real second read; otherwise round 1 would
        // only get the cached entry.
        cache->releaseAll();
        writeText("long.json", fileWith(5000, layerJson("a", "", {"0,1"})));
        const AepData* data = cache->getAepData("long.json");
        ASSERT_NE(data, nullptr) << round;
        EXPECT_EQ(data->getComposition(0)->getFrameCount(), 5000) << round;
        // The text is under a hundred characters but stands for 5000 frames of seven channels,
        // 35000 floats. Frame 4999 lies far past the two pieces "0,1" and reads the carried 1.
        EXPECT_FLOAT_EQ(data->getComposition(0)->getFrameDataArray("a", 4999)[0], 1.f) << round;
    }
}

TEST_F(AepDataTest, TheErrorLogKeepsFiftyMessagesWhileEnabled) {
    AEAnm::ErrorLog* log = errorLog();
    log->setPushLogEnabled(false);
    log->pushLog("ignored");
    EXPECT_EQ(log->getLogCount(), 0);
    log->setPushLogEnabled(true);
    // The log keeps the oldest messages and refuses new ones when full: m0 to m49 stay and m50 is
    // lost, so the first cause of a problem is not pushed out by later reports.
    for (int i = 0; i < 51; ++i) log->pushLogf("m%d", i);
    EXPECT_EQ(log->getLogCount(), 50);
    EXPECT_EQ(log->getLog(49), "m49");
    EXPECT_EQ(log->getLog(50), "");
    EXPECT_EQ(log->getLog(-1), "");
    log->clearLog();
    // A formatted message is cut to the buffer, never inside a character.
    log->pushLogf("%s", (std::string(509, 'x') + "あい").c_str());
    ASSERT_EQ(log->getLogCount(), 1);
    EXPECT_EQ(log->getLog(0), std::string(509, 'x'));
    EXPECT_EQ(log->getContext(), "");
}
