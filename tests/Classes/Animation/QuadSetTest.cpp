/*
 * Bakes animation files into shared sets through QuadSetCache and checks how looks are keyed,
 * counted, kept alive and read back. The fixture writes a small sheet and a JSON model, and
 * append() turns them into a handle. An append adds a reference that stays until release() is
 * called, since an HQuadSet going out of scope gives nothing back. Tests therefore pair appends
 * with releases when they check erasure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestKit.h"
#include "Animation/AepData.h"
#include "Animation/QuadSet.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/JsonText.h"

using AEAnm::HQuadSet;
using AEAnm::QuadSet;
using AEAnm::QuadSetCache;
using AEAnm::ReplaceTexInfo;
using AEAnm::ScaleSet;
using AEAnm::UseAnmMap;
using animtest::layerJson;

namespace {

// Each string is one layer property with a single value held for the whole composition. The body
// layer of "wait" replaces the third entry with "0,4", which makes its x go from 0 on frame 0 to 4
// on frame 1.
const std::vector<std::string> kStill = {"0", "0", "0", "0", "1", "1", "0"};

class QuadSetTest : public animtest::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        writeSheet("M", {{"body", 0, 0, 20, 10}, {"eye", 0, 16, 4, 4}, {"eye_shut", 8, 16, 4, 4}});
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("M.plist");
        // The eye is listed before the body but is quad 1 of the baked frame, with the body as
        // quad 0: the list runs front to back and the quads back to front. In "wait" the eye is a
        // child of the body and has no movement of its own.
        writeText("M.json",
                  "{\"defRect\":[-20,0,40,60],\"texW\":20,\"texH\":10,"
                  "\"modelDataNode\":[{\"name\":\"top\",\"x\":0,\"y\":60},{\"name\":\"mouth\",\"parentName\":\"body\",\"x\":2}],"
                  "\"arrComp\":["
                  "{\"name\":\"wait\",\"numFrames\":2,\"arrLayer\":[" + layerJson("eye", "body", kStill) + "," +
                      layerJson("body", "", {"0", "0", "0,4", "0", "1", "1", "0"}) + "]},"
                  "{\"name\":\"walk\",\"numFrames\":1,\"arrLayer\":[" + layerJson("body", "", kStill) + "]}]}");
    }
    QuadSetCache* cache() { return QuadSetCache::sharedCache(); }
    HQuadSet append(const ReplaceTexInfo& info = ReplaceTexInfo(), const UseAnmMap& map = UseAnmMap(),
                    float scale = 1.f) {
        return HQuadSet(cache()->appendQuadSet("M", "M.png", "M.json", ScaleSet{scale, 1.f}, info, map));
    }
};

}  // namespace

TEST_F(QuadSetTest, KeysDescribeTheLook) {
    ReplaceTexInfo info;
    info.setTeam(2);
    info.add("hat", "hat_M");
    UseAnmMap map;
    map.add("wait", "wait");
    map.add("run", "walk");
    // The model name "M" becomes $ inside the other parts, so hat_M is written hat_$. The scale
    // has three decimals, then come the team, the swaps and the anm map. The map is sorted by
    // name, so "run" precedes "wait" though it was added later, and a name mapped to itself is
    // written once.
    EXPECT_EQ(QuadSetCache::makeKey("M", "M.png", "M.json", ScaleSet{0.5f, 1.f}, info, map),
              "M:$.png/$.json/0.500/2/hat=hat_$/run=walk,wait");
    // With an empty model name there is no prefix and nothing is replaced by $.
    EXPECT_EQ(QuadSetCache::makeKey("", "a.png", "b.json", ScaleSet(), ReplaceTexInfo(), UseAnmMap()),
              "a.png/b.json/1.000/0//");
    // File names that cannot fit the key buffer are refused.
    EXPECT_EQ(QuadSetCache::makeKey("", std::string(600, 'a'), "b", ScaleSet(), info, map), "");
    EXPECT_EQ(cache()->appendQuadSet("", std::string(600, 'a'), "M.json", ScaleSet()), 0u);
}

TEST_F(QuadSetTest, EqualLooksShareOneSetUntilBothLetGo) {
    HQuadSet a = append();
    HQuadSet b = append();
    ASSERT_TRUE(a.isEffective());
    EXPECT_EQ(a.getValue(), QuadSetCache::kFirstHandle);
    EXPECT_EQ(b.getValue(), a.getValue());
    EXPECT_EQ(cache()->getInfo(a.getValue())->refCount, 2);

    // Layer offsets are not part of the key: the first bake is shared.
    ReplaceTexInfo moved;
    AEAnm::MapLayerOffset offsets;
    offsets["body"] = AEAnm::LayerOffset{50, 0};
    moved.addLayerOffset(offsets);
    EXPECT_EQ(append(moved).getValue(), a.getValue());
    // Returns the reference taken by the append of the moved look. Three appends hit this set, so
    // it takes this release and the two further down to erase it.
    a.release();

    ReplaceTexInfo team;
    team.setTeam(1);
    HQuadSet other = append(team);
    EXPECT_EQ(other.getValue(), QuadSetCache::kFirstHandle + 1);
    EXPECT_EQ(cache()->getQuadSetCount(), 2);

    a.release();
    b.release();
    EXPECT_FALSE(a.isEffective());
    EXPECT_EQ(a.getQuadSet(), nullptr);
    a.retain();  // no-op on a handle the cache no longer holds
    a.lockQuadSet(true);
    EXPECT_EQ(cache()->getQuadSetCount(), 1);
    other.release();
    EXPECT_EQ(cache()->getQuadSetCount(), 0);
    // Handles are not reused.
    EXPECT_EQ(append().getValue(), QuadSetCache::kFirstHandle + 2);
}

TEST_F(QuadSetTest, LockAndProtectKeepSetsAlive) {
    HQuadSet locked = append();
    // The scale is part of the key, so this is a second set and the two can be erased
    // independently.
    HQuadSet guarded = append(ReplaceTexInfo(), UseAnmMap(), 2.f);
    locked.lockQuadSet(true);
    guarded.protectQuadSet(true);
    locked.release();
    guarded.release();
    EXPECT_TRUE(locked.isEffective());
    EXPECT_TRUE(guarded.isEffective());
    // The reference count is already zero here, and the lock alone holds the set back from
    // erasure.
    EXPECT_FALSE(cache()->getInfo(locked.getValue())->isEnableErase());

    cache()->lockOffAll();
    EXPECT_FALSE(locked.isEffective());

    // The earlier set is gone, so this bakes a new one. It still has its reference when
    // releaseAll() runs, and that does not save it either.
    HQuadSet relocked = append();
    relocked.lockQuadSet(true);
    cache()->releaseAll();  // a lock does not survive this, a protect does
    EXPECT_FALSE(relocked.isEffective());
    EXPECT_TRUE(guarded.isEffective());
    // The last reference went long ago, so dropping the protection erases the set at once.
    guarded.protectQuadSet(false);
    EXPECT_FALSE(guarded.isEffective());
}

TEST_F(QuadSetTest, ASetHoldsTheAnmsNodesAndScaledRectangle) {
    ReplaceTexInfo info;
    info.setModelOffset(engine::Point(10, 0));
    HQuadSet h = append(info, UseAnmMap(), 0.5f);
    const QuadSet* set = h.getQuadSet();
    ASSERT_NE(set, nullptr);
    // The old entry must vanish: getAnmNames() replaces the list instead of adding to it.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(set->getAnmNames(names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"wait", "walk"}));
    EXPECT_EQ(set->getMaxLayerCount(), 2);
    EXPECT_EQ(set->getDmyAtlasName(), "body");
    // The model offset widens the rectangle, (40 + 10) * 0.5 = 25, while the left edge stays at
    // -20 * 0.5 = -10. The vertices and node points below do not contain the offset.
    EXPECT_EQ(set->getDefRect(), engine::Rect(-10, 0, 25, 30));
    const AEAnm::QuadArray* wait = set->getQuadArray("wait");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(set->getAnmNameOfQuadArray(wait), "wait");
    EXPECT_EQ(set->getAnmNameOfQuadArray(nullptr), "");
    EXPECT_NEAR(wait->getTopQuadVertex(1)[0].br.x, 12, 1e-4);  // (4 + 20) * 0.5
    // The eye follows its parent's move from frame 0 to frame 1.
    EXPECT_NEAR(wait->getTopQuadVertex(0)[1].bl.x, 0, 1e-4);
    EXPECT_NEAR(wait->getTopQuadVertex(1)[1].bl.x, 2, 1e-4);

    engine::Point p;
    // "top" has no parent layer, so it needs neither an anm nor a frame. "mouth" hangs on the
    // moving body and is asked for with both.
    ASSERT_TRUE(set->getNodePoint(p, "top"));
    EXPECT_EQ(p, engine::Point(0, 30));
    ASSERT_TRUE(set->getNodePoint(p, "wait", "mouth", 1));
    EXPECT_NEAR(p.x, 3, 1e-4);  // (4 + 2) * 0.5
    EXPECT_FALSE(set->getNodePoint(p, "run", "mouth", 0));
    EXPECT_FALSE(set->getNodePoint(p, "wait", "nose", 0));
}

TEST_F(QuadSetTest, AnAnmMapChoosesAndRenamesTheBakedCompositions) {
    UseAnmMap map;
    map.add("run", "walk");
    // M.json has no composition called "error", so "lost" gets no entry and the bake still
    // succeeds. "wait" is left out because the map does not mention it.
    map.add("lost", "error");
    const QuadSet* set = append(ReplaceTexInfo(), map).getQuadSet();
    ASSERT_NE(set, nullptr);
    std::vector<std::string> names;
    EXPECT_EQ(set->getAnmNames(names), 1);
    EXPECT_EQ(names[0], "run");
    EXPECT_EQ(set->getDefRect(), engine::Rect(-20, 0, 40, 60));
}

TEST_F(QuadSetTest, AFileThatCannotLoadGivesNoHandle) {
    EXPECT_EQ(cache()->appendQuadSet("X", "M.png", "nothing.json", ScaleSet()), 0u);
    EXPECT_TRUE(logHas("QuadSet: AEのjsonファイルが見つからない (nothing.json)"));
    EXPECT_EQ(cache()->appendQuadSet("X", "gone.png", "M.json", ScaleSet()), 0u);
    EXPECT_EQ(cache()->getQuadSetCount(), 0);
    EXPECT_FALSE(HQuadSet().isEffective());
    EXPECT_EQ(cache()->getInfo(0), nullptr);
}
