/*
 * Covers the path from model list text to the data used when a character is built. Model records
 * are parsed from JSON, their replacement rules and animation tables are matched against a
 * request, and the results are compared through short text codes. The shared Creator registry is
 * filled in a fixed order: init empties it, appendByJson reads each list, and setUpCrMdlModels
 * runs before the lookups. Tests that need only one record skip the registry and parse it
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestKit.h"
#include "Animation/CreateInfo.h"
#include "Animation/Creator.h"
#include "CastleTown/HTTPDataMediator.h"
#include "support/JsonText.h"

using AEAnm::CreateInfo;
using AEAnm::Creator;
using AEAnm::CrMdlModel;
using AEAnm::ReplaceTexInfo;
using AEAnm::UseAnmMap;

namespace {

class CreatorTest : public animtest::AnimationTest {
protected:
    void TearDown() override {
        // The flag is global and changes how records are read, so it is put back here even when a
        // test ends early on a failed assertion.
        g_isUseSDResource = false;
        AnimationTest::TearDown();
    }
    // Parses one record straight from text, so rules can be tested without touching the shared
    // registry.
    static CrMdlModel model(const std::string& json) {
        CrMdlModel m;
        m.initByJson(testkit::parseJson(json));
        return m;
    }
};

}  // namespace

TEST_F(CreatorTest, ModelRecordsReadTheirKeysWithDefaults) {
    const std::string json =
        "{\"ChrType\":\"HUM\",\"TexFile\":\"t.png\",\"TexFileAHD\":\"hd.png\",\"TexFileASD\":\"\","
        "\"IosTexScl\":0,\"AndTexScl\":0.5,\"group\":1,\"PlistFile\":\"p.plist\",\"AnmFile\":\"a.json\"}";
    CrMdlModel hd = model(json);
    EXPECT_EQ(hd.name, "HUM");
    EXPECT_EQ(hd.texFile, "hd.png");
    EXPECT_FLOAT_EQ(hd.scaleSet.texScale, 1.f);  // 0 reads as 1
    EXPECT_FLOAT_EQ(hd.scaleSet.mdlScale, 1.f);
    EXPECT_EQ(hd.group, 1);
    EXPECT_EQ(hd.anmFile, "a.json");

    // The flag is read while a record is parsed, so it has to be set before model() runs. The same
    // text now takes its texture scale from AndTexScl, 0.5.
    g_isUseSDResource = true;
    CrMdlModel sd = model(json);
    EXPECT_EQ(sd.texFile, "t.png");  // empty low-definition name falls back
    EXPECT_FLOAT_EQ(sd.scaleSet.texScale, 0.5f);

    // A rule list of the wrong type, here the number 5, counts as empty and does not spoil the
    // rest of the record.
    CrMdlModel bare = model("{\"DefScale\":2.5,\"ReplaceArray\":5,\"JSyncAnm\":[{\"Anm\":\"a\",\"Layer\":\"l\"}]}");
    EXPECT_FLOAT_EQ(bare.scaleSet.mdlScale, 2.5f);
    EXPECT_TRUE(bare.replaceArray.empty());
    EXPECT_TRUE(bare.jsyncArray.empty());  // dropped without "Frames"
}

TEST_F(CreatorTest, ReplacementRulesParseTheirPairsAndTriples) {
    CrMdlModel m = model(
        "{\"ReplaceArray\":[{\"Parts\":\"Head\",\"Idx\":2,\"OffsetX\":3,"
        "\"Rep\":\"hat=hat2,same=same,broken,a=b=c,hat=hat3\",\"LayerOffset\":\"arm,1.5,-2,,4,4,leg,1\"}]}");
    ASSERT_EQ(m.replaceArray.size(), 1u);
    const AEAnm::CrMdlReplace& rule = m.replaceArray[0];
    EXPECT_EQ(rule.parts, "Head");
    EXPECT_EQ(rule.idx, 2);
    EXPECT_EQ(rule.offsetX, 3);
    // Of the five pairs one survives: hat=hat3 overrides the earlier hat=hat2, a name mapped to
    // itself is dropped, and so are pieces without exactly one equals sign.
    EXPECT_EQ(rule.mapAtlas, (ReplaceTexInfo::AtlasMap{{"hat", "hat3"}}));
    // Offsets are read in groups of three: arm with 1.5 and -2 is kept, the group with an empty
    // name is dropped, and leg lacks its third value.
    ASSERT_EQ(rule.mapLayerOffset.size(), 1u);
    ASSERT_NE(rule.mapLayerOffset.getLayerOffsetPtr("arm"), nullptr);
    EXPECT_FLOAT_EQ(rule.mapLayerOffset.getLayerOffsetPtr("arm")->x, 1.5f);
    EXPECT_FLOAT_EQ(rule.mapLayerOffset.getLayerOffsetPtr("arm")->y, -2.f);
    EXPECT_EQ(rule.mapLayerOffset.getLayerOffsetPtr("leg"), nullptr);
}

TEST_F(CreatorTest, MakeReplaceInfoAppliesTheMatchingRules) {
    // A rule without conditions fits every request, and one with conditions needs them met. For
    // team 1, sex 0 and Head 3 the first two rules apply: their offsets add up to 1 + 10 = 11,
    // while the later hat=blue replaces hat=red. The Main rule never fits, as no request here
    // carries Main.
    CrMdlModel m = model(
        "{\"ReplaceArray\":["
        "{\"Rep\":\"hat=red\",\"LayerOffset\":\"arm,5,5\",\"OffsetX\":1,\"OffsetY\":2},"
        "{\"Parts\":\"Head\",\"Idx\":3,\"Rep\":\"hat=blue\",\"LayerOffset\":\"arm,7,7,leg,1,2\",\"OffsetX\":10},"
        "{\"Team\":2,\"Rep\":\"flag=flagB\"},"
        "{\"Sex\":2,\"Rep\":\"face=female\"},"
        "{\"Sex\":1,\"Rep\":\"face=male\"},"
        "{\"Parts\":\"Main\",\"Idx\":9,\"Rep\":\"sword=axe\",\"OffsetX\":100}]}");
    struct Case {
        const char* what;
        int team, sex, headIdx;
        std::string code;
        float ox, oy;
        // Two matching rules that shift the same layer neither add nor override: with 5 and then 7
        // given for arm, the result is 0.
        bool armCancelled;
    };
    const Case cases[] = {
        {"team 1, no sex, head 3", 1, 0, 3, "hat=blue", 11, 2, true},
        {"team 2, sex 2, head 1", 2, 2, 1, "face=female,flag=flagB,hat=red", 1, 2, false},
        {"team 1, sex 1, head 3", 1, 1, 3, "face=male,hat=blue", 11, 2, true},
    };
    for (const Case& c : cases) {
        CreateInfo request;
        request.setTeam(c.team);
        request.setSex(c.sex);
        request.addEquipItem("Head", c.headIdx);
        ReplaceTexInfo info;
        // If the old contents were not cleared first, this pair would turn up in the code compared
        // below.
        info.add("stale", "x");
        Creator::makeReplaceInfo(info, m.replaceArray, request);
        EXPECT_EQ(info.getInitialCode(), c.code) << c.what;
        EXPECT_EQ(info.getModelOffset(), engine::Point(c.ox, c.oy)) << c.what;
        EXPECT_EQ(info.getTeam(), c.team) << c.what;
        const AEAnm::LayerOffset* arm = info.getMapLayerOffset().getLayerOffsetPtr("arm");
        ASSERT_NE(arm, nullptr) << c.what;
        EXPECT_FLOAT_EQ(arm->x, c.armCancelled ? 0.f : 5.f) << c.what;
    }
}

TEST_F(CreatorTest, AnmMapsFollowTheFirstMatchingTable) {
    // Tables with empty Anms or empty Parts are passed over, so the third one is used and the
    // fourth is not reached. Its pieces pair up with the registered names by position: "=" keeps
    // wait, walk becomes walk2, the empty piece leaves atk out, and die, which has no piece left,
    // becomes error.
    CrMdlModel m = model(
        "{\"JointAnmTable\":{\"RegisteredAnm\":[\"wait\",\"walk\",\"atk\",\"die\"],\"AnmTable\":["
        "{\"Parts\":\"Main\",\"Index\":1,\"Anms\":\"\"},"
        "{\"Parts\":\"\",\"Index\":1,\"Anms\":\"x\"},"
        "{\"Parts\":\"Main\",\"Index\":1,\"Anms\":\"=,walk2,\"},"
        "{\"Parts\":\"Main\",\"Index\":1,\"Anms\":\"never\"}]}}");
    UseAnmMap map;
    CreateInfo request;
    request.addEquipItem("Main", 1);
    Creator::makeUseAnmMap(map, m, request);
    EXPECT_EQ(map, (UseAnmMap{{{"wait", "wait"}, {"walk", "walk2"}, {"die", "error"}}}));
    // The code lists names in order and shortens a name mapped to itself to the bare name.
    EXPECT_EQ(map.getInitialCode(), "die=error,wait,walk=walk2");

    // No table is written for Main 2, so every registered name maps to itself and the earlier
    // die=error is gone.
    request.addEquipItem("Main", 2);
    Creator::makeUseAnmMap(map, m, request);
    EXPECT_EQ(map.getInitialCode(), "atk,die,wait,walk");

    Creator::makeUseAnmMap(map, model("{}"), request);
    EXPECT_TRUE(map.empty());
}

// confine compares the requested names, not the ones they map to: b stays although it plays c. An
// empty list, or one without a single known name, changes nothing, so the map cannot be confined
// to emptiness.
TEST(UseAnmMapTest, ConfineKeepsListedAnmsUnlessNoneIsThere) {
    UseAnmMap map;
    map.add("a", "a");
    map.add("b", "c");
    map.confine({"zz"});
    EXPECT_EQ(map.size(), 2u);
    map.confine({});
    EXPECT_EQ(map.size(), 2u);
    map.confine({"b", "zz"});
    EXPECT_EQ(map.getInitialCode(), "b=c");
}

TEST(CrMdlJSyncAnmTest, AtlasOfAFrame) {
    AEAnm::CrMdlJSyncAnm swap;
    ASSERT_TRUE(swap.initByJson(testkit::parseJson(
        "{\"Anm\":\"atk=5,wait,=3,a=b=c\",\"Layer\":\"eye\",\"Team\":2,\"Frames\":\"A=3,bad,B=2-4,C\"}")));
    // The number after a name is its start frame, 0 when absent. The nameless =3 and the doubled
    // a=b=c are dropped.
    EXPECT_EQ(swap.getAnmStartFrames(), (AEAnm::CrMdlAnmAndStartFrameMap{{"atk", 5}, {"wait", 0}}));
    EXPECT_EQ(swap.getTeam(), 2);
    ASSERT_EQ(swap.getAtlasAndFrames().size(), 2u);
    EXPECT_EQ(swap.getAtlasAndFrames()[1].second, 4);
    struct Case {
        int frame;
        const char* atlas;
    };
    // A holds frames 0 to 2 and B takes over at 3. Frames before the start or past the end stick
    // to the first or last atlas, so -1 gives A and 40 gives B.
    for (const Case& c : {Case{-1, "A"}, Case{0, "A"}, Case{2, "A"}, Case{3, "B"}, Case{4, "B"}, Case{40, "B"}}) {
        EXPECT_EQ(swap.getAtlasAndFrames().getAtlasNameByFrame(c.frame), c.atlas) << c.frame;
    }
    EXPECT_EQ(AEAnm::CrMdlAtlasAndFrameArray().getAtlasNameByFrame(0), "");

    ReplaceTexInfo info;
    // The swap is meant for team 2, so a call for team 1 adds nothing.
    Creator::appendJointSyncAnm(info, {swap}, 1);
    EXPECT_TRUE(info.getRelatedJointSyncs().empty());
    // A named array, unlike the temporary above, still exists while info is queried below.
    AEAnm::CrMdlJSyncAnmArray swaps{swap};
    Creator::appendJointSyncAnm(info, swaps, 2);
    ReplaceTexInfo::AtlasMap table;
    EXPECT_TRUE(info.getMapLayerAtlas(table, "atk", 8));  // frame 3 of the swap
    EXPECT_EQ(table, (ReplaceTexInfo::AtlasMap{{"eye", "B"}}));
    // An animation without a swap also empties the table, so B from the previous call cannot
    // linger.
    EXPECT_FALSE(info.getMapLayerAtlas(table, "walk", 0));
    EXPECT_TRUE(table.empty());
}

TEST_F(CreatorTest, AListReadAgainAfterAResetGivesTheSameRegistryAndARewrittenOneIsReadAnew) {
    writeText("again.json", "{\"ModelArray\":[{\"ChrType\":\"B\",\"group\":0,\"AnmFile\":\"b1.json\"}]}");
    Creator* creator = Creator::sharedCreator();
    // The second round reads the same file after init has emptied the registry. It would find
    // nothing if a list already read were skipped without refilling the store.
    for (int round = 0; round < 2; ++round) {
        creator->init();
        ASSERT_TRUE(creator->appendByJson("again.json")) << round;
        creator->setUpCrMdlModels();
        EXPECT_EQ(creator->getAnmJsonFileName("B"), "b1.json") << round;
    }
    // Same file name, new content: B must vanish and C appear, so an earlier reading may not be
    // reused on the name alone.
    writeText("again.json", "{\"ModelArray\":[{\"ChrType\":\"C\",\"group\":0,\"AnmFile\":\"c1.json\"}]}");
    creator->init();
    ASSERT_TRUE(creator->appendByJson("again.json"));
    creator->setUpCrMdlModels();
    EXPECT_EQ(creator->getAnmJsonFileName("B"), "");
    EXPECT_EQ(creator->getAnmJsonFileName("C"), "c1.json");
}

TEST_F(CreatorTest, TheRegistryFillsFromListsInOrder) {
    writeText("one.json",
              "{\"ModelArray\":[{\"ChrType\":\"B\",\"group\":0,\"AnmFile\":\"b1.json\"},"
              "{\"ChrType\":\"A\",\"group\":1,\"PataLoopAnm\":[{\"Layer\":\"e\",\"Frames\":\"f=1\"}],"
              "\"ReplaceArray\":[{\"Parts\":\"Head\",\"Idx\":4,\"Team\":2,\"Sex\":2},{\"Sex\":3}]}]}");
    writeText("two.json", "{\"ModelArray\":[{\"ChrType\":\"B\",\"group\":1,\"AnmFile\":\"b2.json\"},5,{}]}");
    writeText("empty.json", "{\"ModelArray\":[]}");
    Creator* creator = Creator::sharedCreator();
    creator->init();
    // Both failures come before the first good list on purpose, since the answer for an empty list
    // depends on what is already stored.
    EXPECT_FALSE(creator->appendByJson("missing.json"));
    EXPECT_FALSE(creator->appendByJson("empty.json"));
    EXPECT_TRUE(creator->appendByJson("one.json"));
    EXPECT_TRUE(creator->appendByJson("two.json"));
    EXPECT_TRUE(creator->appendByJson("empty.json"));  // the store is not empty any more
    creator->setUpCrMdlModels();

    // B appears in both lists and the later record wins as a whole, which also moves it from group
    // 0 to group 1.
    EXPECT_EQ(creator->getAnmJsonFileName("B"), "b2.json");
    EXPECT_EQ(creator->getAnmJsonFileName("Z"), "");
    std::vector<std::string> names{"keep"};
    // Names are appended and the number added is returned, so keep stays in front and does not
    // count.
    EXPECT_EQ(creator->getChrNames(names, 1), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"keep", "A", "B"}));
    EXPECT_EQ(creator->getChrNames(names, 0), 0);
    EXPECT_TRUE(creator->getPataAnmArrayValue("A").isArray());
    EXPECT_TRUE(creator->getPataAnmArrayValue("B").isNull());
    EXPECT_TRUE(creator->getPataAnmArrayValue("Z").isNull());
    EXPECT_EQ(creator->getReplaceArrayCount("A"), 2);
    EXPECT_EQ(creator->getReplaceArrayCount("Z"), 0);

    CreateInfo request;
    request.setFreeText("old");
    ASSERT_TRUE(creator->getCreateInfoFromReplaceArray(request, "A", 0));
    EXPECT_EQ(request.getModelName(), "A");
    EXPECT_TRUE(request.isMatch("Head", 4));
    EXPECT_EQ(request.getTeam(), 2);
    EXPECT_EQ(request.getSex(), 2);
    EXPECT_EQ(request.getFreeText(), "");
    // Sex 3 is not carried over and reads 0. The rule names no part, so the Head entry from the
    // previous call must be gone too.
    ASSERT_TRUE(creator->getCreateInfoFromReplaceArray(request, "A", 1));
    EXPECT_EQ(request.getSex(), 0);
    EXPECT_TRUE(request.getEquipItems().empty());
    EXPECT_FALSE(creator->getCreateInfoFromReplaceArray(request, "A", 2));
    EXPECT_FALSE(creator->getCreateInfoFromReplaceArray(request, "Z", 0));
    // A failed call still clears the request, so callers cannot go on with the model of an earlier
    // success.
    EXPECT_EQ(request.getModelName(), "");

    creator->init();
    EXPECT_EQ(creator->getModel("A"), nullptr);
}

TEST(CreateInfoTest, EquipItemsByLocation) {
    CreateInfo info;
    info.addEquipItem("Main", 1);
    EXPECT_TRUE(info.isEquipItemOnlyMain1());
    info.addEquipItem("Head", 2);
    info.addEquipItem("Main", 3);  // replaces and moves to the end
    ASSERT_EQ(info.getEquipItems().size(), 2u);
    EXPECT_EQ(info.getEquipItems()[1].location, "Main");
    EXPECT_FALSE(info.isEquipItemOnlyMain1());
    EXPECT_TRUE(info.isMatch("Main", 3));
    EXPECT_FALSE(info.isMatch("Main", 1));
    EXPECT_EQ(info.getEquipItemIndexWithLocName("Head"), 2);
    EXPECT_EQ(info.getEquipItemIndexWithLocName("Face"), 0);
    info.removeEquipItem("Head");
    EXPECT_FALSE(info.isExistLoc("Head"));
    info.setPataAnmEnabled(false);
    // Both values are moved off their defaults so that clear has something to restore: extra
    // animations on, team 0.
    info.setTeam(2);
    info.clear();
    EXPECT_TRUE(info.isPataAnmEnabled());
    EXPECT_EQ(info.getTeam(), 0);
    EXPECT_TRUE(info.getEquipItems().empty());
}
