// The battle field picture built from small test pictures (tile rows, shared
// floors, skies, scatters, single sprites, tables and caps), and the field
// layer's camera, taps and field decorations.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Battle/Client/BattleFieldDecorations.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/FieldInfo.h"
#include "CastleTown/HTTPDataMediator.h"
#include "ExecutorFixture.h"
#include "Util/Rand.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "support/FieldLayerKit.h"
#include "support/JsonText.h"
#include "tools/SpriteSheetWriter.h"

namespace executortest {
namespace {

using BattleFieldLayerComponent::CreateBattleFieldInfo;
using BattleFieldLayerComponent::CreatePlaneInfo;
using BattleFieldLayerComponent::Plane;
using BattleFieldLayerComponent::ZeusEffectFilter;

// Screen width handed to setUpDrawField. Half of it, 568, is what a plane's offset is worked out
// from: with a widthRatio of 0.5 the tests expect an offsetX of 284.
constexpr float kW = 1136.f;

// Fixture for tests that build real picture files. Each test writes its JSON files into the test's
// own directory with write(), builds a field layer from their names with layer(), and reads the
// result back through tiles(), widths() or batchOf(). The entries made by entry() draw on one
// small sprite sheet, so the expected positions can be worked out from the frame widths alone.
class BattleFieldLayerTest : public ExecutorFixture {
protected:
    // The base set-up has to run first, because root, under which the picture directory is made,
    // comes from it.
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField(kW, 640.f);
        // A fixed seed keeps the random choices of names and steps the same from run to run, so
        // the bounds on counts below do not flicker.
        Util::InitRand(5);
        dir = root + "/pictures/";
        std::filesystem::create_directories(dir);
        // Frames of known widths: A 100, B 60, E 50, P 80, S and L 20, T 2.
        std::vector<tools::SheetFrame> frames;
        for (auto [name, w, h] : {std::tuple<const char*, int, int>{"A", 100, 40}, {"B", 60, 40}, {"E", 50, 40},
                                  {"P", 80, 40}, {"S", 20, 20}, {"L", 20, 20}, {"T", 2, 2}}) {
            tools::SheetFrame f;
            f.name = name;
            f.w = w;
            f.h = h;
            // Four bytes for each pixel, so A takes 100 * 40 * 4 = 16000 bytes, all of one value.
            // The pixels play no part in the tests; the frame names and sizes do.
            f.pixels.assign(static_cast<size_t>(w) * h * 4, 200);
            frames.push_back(f);
        }
        std::string error;
        // A failed assertion returns from SetUp here, before the search path is added, and the
        // error text names the reason.
        ASSERT_TRUE(tools::writeSpriteSheet(dir, "tpic", frames, 256, error)) << error;
        // The entries and the layers name their files without a directory, so the directory must
        // be on the search path before a test builds a layer.
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
    }
    // The definition flag and the graphics option are globals that outlive a test. They are reset
    // here and not only in the tests, because a failed ASSERT leaves a test early with its own
    // settings still in force.
    void TearDown() override {
        g_isUseSDResource = false;
        CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = 0;
        ExecutorFixture::TearDown();
    }

    // An entry over the test sheet.
    static Json::Value entry(int kind, const std::string& loop = "") {
        Json::Value e;
        e["locType"] = kind;
        e["filePlist"] = "tpic.plist";
        e["fileTex"] = "tpic.png";
        // With no names the key is left out altogether, so the reader sees a missing atlasLoop and
        // not an empty one.
        if (!loop.empty()) e["atlasLoop"] = loop;
        return e;
    }
    // Writes a picture file: the entries go under planeArray, next to the top-level keys of extra,
    // such as the frame tables. The default extra is a null value, not an object, and is replaced
    // by an empty object. The temporary stream closes at the end of its statement, so the file is
    // complete before a layer reads it.
    void write(const std::string& name, const Json::Value& entries, const Json::Value& extra = Json::Value()) {
        Json::Value root = extra.isObject() ? extra : Json::Value(Json::objectValue);
        root["planeArray"] = entries;
        std::ofstream(dir + name) << root.toStyledString();
    }
    // Builds a layer from a left and a right file, each with the width of its half, and puts it in
    // the scene. A half that is not wanted gets an empty name and width 0. The result is null when
    // both widths are 0. A layer stays in the scene until the test removes it, so a loop over
    // cases has to take its own layer out.
    BattleFieldLayer* layer(const std::string& left, float l, const std::string& right, float r) {
        CreateBattleFieldInfo info;
        info.dmyInit(left.c_str(), l, right.c_str(), r, 300.f);
        BattleFieldLayer* made = BattleFieldLayer::createLayer(info, true);
        if (made != nullptr) scene->addChild(made);
        return made;
    }
    // Returns the first batch among the plane's children, or null if there is none. A plane can
    // hold more than one kind of child, such as animated nodes, so the type is checked and not
    // just the place.
    static engine::SpriteBatchNode* batchOf(const Plane* plane) {
        for (engine::Node* child : plane->node->getChildren()) {
            if (auto* batch = dynamic_cast<engine::SpriteBatchNode*>(child)) return batch;
        }
        return nullptr;
    }
    // x and scaleX of every tile or sprite in the plane's batches, in order
    // (a moving sprite by the place it started from).
    static std::vector<std::pair<float, float>> tiles(const Plane* plane) {
        std::vector<std::pair<float, float>> out;
        for (engine::Node* child : plane->node->getChildren()) {
            auto* batch = dynamic_cast<engine::SpriteBatchNode*>(child);
            if (batch == nullptr) continue;
            for (engine::Node* s : batch->getChildren()) {
                auto* moving = dynamic_cast<BattleFieldLayerComponent::SpriteObject*>(s);
                // A moving sprite's actions shift its position from frame to frame, so its
                // starting place is the value that can be compared. Move type 0 falls back to the
                // plain position.
                const float x = moving != nullptr && moving->getMoveType() != 0 ? moving->getBasePos().x : s->getPositionX();
                out.emplace_back(x, s->getScaleX());
            }
        }
        return out;
    }
    // The content widths of the plane's tiles.
    static std::vector<float> widths(const Plane* plane) {
        std::vector<float> out;
        // Reads the first batch alone and needs it to exist, so it suits planes known to have
        // tiles.
        for (engine::Node* s : batchOf(plane)->getChildren()) out.push_back(s->getContentSize().width);
        return out;
    }
    // Starts from an explicit array value, so an empty list would still be written as an array and
    // not as null.
    static Json::Value array(std::initializer_list<Json::Value> items) {
        Json::Value a(Json::arrayValue);
        for (const Json::Value& v : items) a.append(v);
        return a;
    }

    // Ends in a slash, because file names are appended to it directly.
    std::string dir;
};

// --- the file and its entries

TEST_F(BattleFieldLayerTest, AnEntryIsReadKeyByKeyIntoAClearedRecord) {
    CreatePlaneInfo info;
    Json::Value e = testkit::parseJson(R"({"locType":2,"atlasBase":"A","atlasTop":"B","atlasLoop":"A,,B,",
        "backColorTop":[256,257,10],"widthRatio":0.5})");
    ASSERT_TRUE(info.initByJson(e));
    EXPECT_EQ(info.atlasBase, "B") << "atlasTop wins";
    // Splitting keeps the empty parts, the one after the last comma included, so "A,,B," gives
    // four names. The empty ones matter later: a tile row stops at one and a scatter leaves a gap.
    EXPECT_EQ(info.atlasLoop, (std::vector<std::string>{"A", "", "B", ""}));
    // Colour channels keep the low eight bits of the number: 256 becomes 0 and 257 becomes 1, with
    // no clamping to 255.
    EXPECT_EQ(info.backColorTop.r, 0);
    EXPECT_EQ(info.backColorTop.g, 1);
    EXPECT_EQ(info.backColorTop.b, 10);
    EXPECT_EQ(info.backColorTop.a, 255) << "a short array keeps the rest";
    // The same record is read into a second time on purpose: the ratio of 0.5 and the loop names
    // of the first entry must not survive.
    ASSERT_TRUE(info.initByJson(testkit::parseJson(R"({"locType":3,"atlasTop":"P"})")));
    EXPECT_EQ(info.atlasBase, "P");
    EXPECT_FLOAT_EQ(info.widthRatio, 1.f) << "cleared before reading";
    EXPECT_TRUE(info.atlasLoop.empty());
    // Three refusals: a kind of 0 even though a texture is named, a negative kind, and a value
    // that is an array instead of an object.
    EXPECT_FALSE(info.initByJson(testkit::parseJson(R"({"locType":0,"fileTex":"x"})")));
    EXPECT_FALSE(info.initByJson(testkit::parseJson(R"({"locType":-4})")));
    EXPECT_FALSE(info.initByJson(testkit::parseJson(R"([1,2])")));
}

// The tables are static and looked up by frame name, so they are shared by all planes. An element
// lacking a needed key, or with an empty name, adds nothing; a second complete element for the
// same name replaces the first, as M2 does M1 for A.
TEST_F(BattleFieldLayerTest, TheFrameTablesSkipIncompleteElementsAndKeepTheLaterOne) {
    Plane::SetupOnAnmNodeData(testkit::parseJson(R"([{"atlas":"A","mdl":"M1","anm":"a"},
        {"atlas":"A","mdl":"M2","anm":"b,c","ofsX":3,"ofsY":-4},{"atlas":"B","mdl":"M"},{"atlas":"","mdl":"M","anm":"x"}])"));
    const auto* anm = Plane::GetOnAnmNodeParamWithAtlasName("A");
    ASSERT_NE(anm, nullptr);
    EXPECT_EQ(anm->model, "M2");
    EXPECT_EQ(anm->anms, "b,c");
    EXPECT_EQ(anm->offset, engine::Point(3.f, -4.f));
    EXPECT_EQ(Plane::GetOnAnmNodeParamWithAtlasName("B"), nullptr);
    Plane::SetupDarknessSpotData(testkit::parseJson(R"([{"atlas":"L","type":0,"szX":5,"szY":5},
        {"atlas":"S","type":2,"szX":6,"szY":7},{"atlas":"T","szX":1}])"));
    EXPECT_EQ(Plane::GetDarknessSpotDataWithAtlasName("L"), nullptr) << "type 0";
    EXPECT_EQ(Plane::GetDarknessSpotDataWithAtlasName("T"), nullptr) << "no type";
    ASSERT_NE(Plane::GetDarknessSpotDataWithAtlasName("S"), nullptr);
    EXPECT_EQ(Plane::GetDarknessSpotDataWithAtlasName("S")->size, engine::Point(6.f, 7.f));
    // Setting up from a value that is not an array still clears the old table, so S from the call
    // before is gone.
    Plane::SetupDarknessSpotData(Json::Value("not an array"));
    EXPECT_EQ(Plane::GetDarknessSpotDataWithAtlasName("S"), nullptr);
    Plane::ClearOnAnmNodeData();
    EXPECT_EQ(Plane::GetOnAnmNodeParamWithAtlasName("A"), nullptr);
}

TEST_F(BattleFieldLayerTest, ABadFileBuildsNothingForItsHalfAndTheOtherHalfStillShows) {
    Json::Value floor = entry(1, "+A");
    write("good.json", array({floor}));
    std::ofstream(dir + "text.json") << "this is not JSON";
    std::ofstream(dir + "noplanes.json") << R"({"onAnmNodeData":[]})";
    // The helper adds a layer to the scene only when one was made, so the null result reaches this
    // check unharmed.
    EXPECT_EQ(layer("", 0.f, "", 0.f), nullptr) << "both widths 0";
    // Only the left half has a readable file. The layer is still made, with the one floor from
    // that half.
    BattleFieldLayer* field = layer("good.json", 300.f, "missing.json", 300.f);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(BattleFieldLayer::mpInstance, field);
    // Four ways to fail: no name, no such file, text that does not parse, and valid JSON without
    // planeArray. Each returns false, and the check on the plane count after them shows that none
    // leaves a half-built plane behind.
    EXPECT_FALSE(field->setupPlane("", 100.f, true));
    EXPECT_FALSE(field->setupPlane("missing.json", 100.f, true));
    EXPECT_FALSE(field->setupPlane("text.json", 100.f, true));
    EXPECT_FALSE(field->setupPlane("noplanes.json", 100.f, true));
    ASSERT_EQ(field->getPlanes().size(), 1u);
    ASSERT_NE(field->getFieldNode(), nullptr);
    EXPECT_EQ(field->getGrid()->getParent(), field->getFieldNode());
    EXPECT_EQ(field->getGrid()->getLocalZOrder(), BattleFieldLayer::kGridZOrder);
    // The half is 300 wide and A is 100, which gives three tiles.
    EXPECT_EQ(tiles(field->getFieldPlane()).size(), 3u);
    BattleFieldLayer* none = layer("missing.json", 300.f, "", 0.f);
    ASSERT_NE(none, nullptr) << "a layer with no picture still works";
    EXPECT_EQ(none->getFieldNode(), nullptr);
    EXPECT_EQ(none->getGrid(), nullptr);
}

// The first floor read creates the shared plane and fixes its draw order and ratio; the second
// file's floor adds tiles to it. The right entry's zOrder of 9 and widthRatio of 0.5 therefore
// have no effect, and the plane keeps 3 and 1.
TEST_F(BattleFieldLayerTest, FloorsOfBothFilesShareOnePlaneSpanningBothHalvesAndTheirBackStrips) {
    Json::Value left = entry(1, "+A");
    left["zOrder"] = 3;
    left["atlasBack"] = "+B";
    left["posY"] = -20;
    // A copy of the left entry, so the two floors differ in just the two values set below.
    Json::Value right = left;
    right["zOrder"] = 9;
    right["widthRatio"] = 0.5;
    write("left.json", array({left}));
    write("right.json", array({right}));
    BattleFieldLayer* field = layer("left.json", 300.f, "right.json", 200.f);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->getPlanes().size(), 1u);
    const Plane* floor = field->getFieldPlane();
    EXPECT_EQ(floor->node->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(floor->widthRatio, 1.f);
    // Left: A at -300, -200, -100, then the back strip B from -300 leftwards
    // (mirrored images: scaleX -1). Right: A from 200 leftwards, B from 200 on.
    const std::vector<std::pair<float, float>> expected = {
        {-300.f, 1.f}, {-200.f, 1.f}, {-100.f, 1.f}, {-300.f, -1.f}, {-360.f, -1.f}, {-420.f, -1.f},
        {-480.f, -1.f}, {-540.f, -1.f}, {-600.f, -1.f}, {200.f, -1.f}, {100.f, -1.f}, {200.f, 1.f},
        {260.f, 1.f}, {320.f, 1.f}, {380.f, 1.f}, {440.f, 1.f}, {500.f, 1.f}};
    // The order is part of the check: left row, left back strip, right row, right back strip. With
    // the anchor at the tile's origin, a tile with scaleX -1 covers the space to the left of its
    // x, so the one at 200 fills 100 to 200 and its back strip starts at the same 200 and runs the
    // other way.
    EXPECT_EQ(tiles(floor), expected);
    // The rect takes in the back strips as well. The last mirrored B stands at -600 and reaches 60
    // further, to -660; on the right the last one stands at 500 and ends at 560.
    EXPECT_FLOAT_EQ(floor->rect.getMinX(), -660.f);
    EXPECT_FLOAT_EQ(floor->rect.getMaxX(), 560.f);
    EXPECT_FLOAT_EQ(floor->rect.getMaxY(), 100.f);
    engine::SpriteBatchNode* batch = batchOf(floor);
    EXPECT_FLOAT_EQ(batch->getChildren()[0]->getPositionY(), -20.f);
    EXPECT_EQ(batch->getChildren()[0]->getAnchorPoint(), engine::Point(0.f, 0.f));
}

// A tile's animation comes from its file's table; a model the creator does
// not know leaves the tile without one (no empty node that only ticks).
TEST_F(BattleFieldLayerTest, TileAnimationsComeOnlyFromKnownModels) {
    Json::Value unknown;
    unknown["onAnmNodeData"] = testkit::parseJson(R"([{"atlas":"A","mdl":"NO_SUCH_MODEL","anm":"gst01,gst02"}])");
    Json::Value known;
    known["onAnmNodeData"] = testkit::parseJson(R"([{"atlas":"A","mdl":"MAP_RUIN","anm":"gst01"}])");
    // Both files name the frame A but give it different models. Since each file's table holds for
    // that file's tiles alone, the shared floor ends up with animations on one half.
    write("left.json", array({entry(1, "+A")}), unknown);
    write("right.json", array({entry(1, "+A")}), known);
    BattleFieldLayer* field = layer("left.json", 300.f, "right.json", 200.f);
    ASSERT_NE(field, nullptr);
    std::vector<BattleFieldLayerComponent::RandomAnmNode*> animations;
    // The animated nodes hang from the plane's node next to the batches, not inside them, so they
    // are picked out by type here.
    for (engine::Node* child : field->getFieldPlane()->node->getChildren()) {
        if (auto* anm = dynamic_cast<BattleFieldLayerComponent::RandomAnmNode*>(child)) animations.push_back(anm);
    }
    // The right file's two tiles (at 200 and 100, mirrored) have one each; the left's three none.
    ASSERT_EQ(animations.size(), 2u);
    // A positive x places the node in the right half, which ties it to the file with the known
    // model.
    for (auto* anm : animations) {
        EXPECT_EQ(anm->getAnmNodes().size(), 1u);
        EXPECT_GT(anm->getPositionX(), 0.f);
    }
}

TEST_F(BattleFieldLayerTest, SkiesComeFromTheRightFileWithTheFloorBuiltSoFar) {
    Json::Value sky;
    sky["locType"] = 6;
    sky["locPosMinY"] = 100;
    sky["locPosMaxY"] = 900;
    sky["planeTag"] = 93;
    sky["backColorTop"] = array({0, 0, 255, 255});
    sky["backColorBtm"] = array({255, 0, 0, 255});
    Json::Value floor = entry(1, "+A");
    // The sky is listed before the floor on purpose. The left file is built first, so when the
    // right file's sky is reached the floor plane covers -300 to 0, and that is the span the sky
    // takes: x -300 and width 300. Its height is 900 - 100 = 800.
    write("left.json", array({sky, floor}));
    write("right.json", array({sky, floor}));
    BattleFieldLayer* field = layer("left.json", 300.f, "right.json", 300.f);
    ASSERT_NE(field, nullptr);
    const Plane* skyPlane = field->getSkyPolygonPlane();
    ASSERT_NE(skyPlane, nullptr) << "the right file's sky";
    // The two planes are the floor shared by both files and the right file's sky.
    EXPECT_EQ(field->getPlanes().size(), 2u) << "the left file's sky is skipped";
    auto* polygon = dynamic_cast<BattleFieldLayerComponent::SkyQuadPolygon*>(skyPlane->node->getChildByTag(93));
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->getRect().origin, engine::Point(-300.f, 100.f)) << "listed before the right floor";
    EXPECT_FLOAT_EQ(polygon->getRect().size.width, 300.f);
    EXPECT_FLOAT_EQ(polygon->getRect().size.height, 800.f);
    // Six vertices make two triangles. The first is a bottom corner and the second a top one,
    // which is enough to tell that the colours are not upside down.
    ASSERT_EQ(polygon->getVertices().size(), 6u);
    EXPECT_EQ(polygon->getVertices()[0].colors, engine::Color4B(255, 0, 0, 255)) << "bottom";
    EXPECT_EQ(polygon->getVertices()[1].colors, engine::Color4B(0, 0, 255, 255)) << "top";
    pump.step();
    EXPECT_EQ(drawnBy(polygon).size(), 1u);
    // Thunder adds a colour layer as the last child of the sky plane's node and takes it away when
    // its fade ends. The last child is therefore checked twice, straight after the start and after
    // twelve steps.
    field->startThunder(0.1f, 0.2f);
    EXPECT_NE(dynamic_cast<engine::LayerColor*>(skyPlane->node->getChildren().back()), nullptr);
    pump.step(12);
    EXPECT_EQ(dynamic_cast<engine::LayerColor*>(skyPlane->node->getChildren().back()), nullptr) << "faded, removed";

    write("skyonly.json", array({sky}));
    // With no floor to take the span from, the sky falls back to x 0 and a width of 100.
    BattleFieldLayer* bare = layer("", 0.f, "skyonly.json", 300.f);
    ASSERT_NE(bare, nullptr);
    auto* alone = dynamic_cast<BattleFieldLayerComponent::SkyQuadPolygon*>(bare->getSkyPolygonPlane()->node->getChildByTag(93));
    EXPECT_EQ(alone->getRect().origin.x, 0.f);
    EXPECT_EQ(alone->getRect().size.width, 100.f) << "no floor plane at all";
}

TEST_F(BattleFieldLayerTest, TileRowsCentreAPercentFirstTileAndEndOnlyOnAnExactFit) {
    // Makes a floor entry whose loop tile is A. The first argument is the name for the start of
    // the row, the second the one for its end; an empty name means there is none.
    auto floor = [](const char* first, const char* last) {
        Json::Value e = entry(1, "+A");
        e["atlasBase"] = first;
        e["atlasBtm"] = last;
        return e;
    };
    struct Case {
        const char* name;
        float left;
        float right;
        Json::Value floor;
        std::vector<std::pair<float, float>> tiles;
    };
    // Two A tiles use up 200, so 250 leaves 50, the width of E, and 260 leaves 60, which is not. A
    // percent sign centres the 80 wide P on the edge: rightward it stands at -240 and A follows
    // from -160. Leftward the row starts at 160, where a P centred on 200 would end, and P itself
    // is not laid. A plain B starts on the edge, with A following at -40. As a first tile "-B" is
    // taken as a whole name, matches no frame, and the row stays empty.
    const std::vector<Case> cases = {
        {"exact end", 250.f, 0.f, floor("", "E"), {{-250.f, 1.f}, {-150.f, 1.f}, {-50.f, 1.f}}},
        {"overshoot", 260.f, 0.f, floor("", "E"), {{-260.f, 1.f}, {-160.f, 1.f}, {-60.f, 1.f}}},
        {"percent rightward", 200.f, 0.f, floor("%P", ""), {{-240.f, 1.f}, {-160.f, 1.f}, {-60.f, 1.f}}},
        {"percent leftward", 0.f, 200.f, floor("%P", ""), {{160.f, -1.f}, {60.f, -1.f}}},
        {"plain first", 100.f, 0.f, floor("B", ""), {{-100.f, 1.f}, {-40.f, 1.f}}},
        {"prefixes only on loop names", 100.f, 0.f, floor("-B", ""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("row.json", array({c.floor}));
        // Each case fills one half; the other gets no file and no width, so its tiles cannot mix
        // into the list.
        BattleFieldLayer* field = layer(c.left > 0.f ? "row.json" : "", c.left, c.right > 0.f ? "row.json" : "", c.right);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->getFieldPlane(), nullptr);
        EXPECT_EQ(tiles(field->getFieldPlane()), c.tiles);
        field->removeFromParent();
    }
}

TEST_F(BattleFieldLayerTest, RowsAndScattersStopAtEmptyNamesAndNeverPassTheirCaps) {
    // The trailing comma adds an empty name to the choices. A full row would need 100000 / 100 =
    // 1000 tiles, so a smaller count shows that the row ended early.
    write("stops.json", array({entry(1, "A,")}));
    BattleFieldLayer* field = layer("stops.json", 100000.f, "", 0.f);
    ASSERT_NE(field, nullptr);
    const size_t laid = tiles(field->getFieldPlane()).size();
    EXPECT_LT(laid, 1000u) << "the row stopped at the empty name";
    EXPECT_EQ(field->getFieldPlane()->rect.size.width, 0.f) << "a stopped row does not widen the rect";

    // T is 2 wide, so filling the half would take 50000 tiles. The row is cut at 1000.
    write("tiny.json", array({entry(1, "+T")}));
    field = layer("tiny.json", 100000.f, "", 0.f);
    EXPECT_EQ(tiles(field->getFieldPlane()).size(), 1000u);

    // Steps of exactly 1 over this width would place far more sprites than a scatter allows. An
    // empty name uses up a place without ending the scatter, unlike in a tile row. With one name
    // in three empty, about 200 of 300 places are filled, and the bounds of 100 and 300 leave room
    // around that.
    Json::Value scatter = entry(3, "S,,S");
    scatter["addPosMinX"] = 1;
    scatter["addPosMaxX"] = 1;
    write("scatter.json", array({scatter}));
    field = layer("scatter.json", 100000.f, "", 0.f);
    ASSERT_EQ(field->getPlanes().size(), 1u);
    const size_t sprites = tiles(field->getPlanes()[0].get()).size();
    EXPECT_LT(sprites, 300u) << "the empty names were skipped";
    EXPECT_GT(sprites, 100u);
}

TEST_F(BattleFieldLayerTest, ScattersAndSingleSpritesFollowTheirKindRules) {
    Json::Value clouds = entry(3, "S");
    // Equal minimum and maximum take the randomness out of the step, so the positions can be
    // checked exactly.
    clouds["addPosMinX"] = 100;
    clouds["addPosMaxX"] = 100;
    clouds["moveType"] = 6;
    clouds["planeTag"] = 95;
    Json::Value one = entry(12, "S");
    one["moveType"] = 99;
    one["widthRatio"] = 0.5;
    write("objects.json", array({clouds, one}));
    BattleFieldLayer* field = layer("", 0.f, "objects.json", 600.f);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->getPlanes().size(), 2u);
    // W/2 = 568: c0 = 0, end = 2 * 600; each step 100 plus the moveType-6 shift of 5.
    const auto xs = tiles(field->getPlanes()[0].get());
    // The shift adds up, because each step starts from the place before it: 0 + 100 + 5 = 105,
    // then 105 + 100 + 5 = 210.
    ASSERT_GE(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[0].first, 105.f);
    EXPECT_FLOAT_EQ(xs[1].first, 210.f);
    const Plane* single = field->getOneObjectPlane();
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->offsetX, kW / 2 * 0.5f);
    EXPECT_FALSE(batchOf(single)->getChildren()[0]->isVisible()) << "moveType 99";
    // Planes are found by their planeTag here, and hiding one reaches down to its batch.
    field->setVisibleObjectPlane(95, false);
    EXPECT_FALSE(batchOf(field->getPlanes()[0].get())->isVisible());

    // The option is set before the layer is made, because refusing a plane happens while the file
    // is being built. The clouds drop out and the single sprite with move type 99 stays.
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = 1;
    BattleFieldLayer* reduced = layer("", 0.f, "objects.json", 600.f);
    EXPECT_EQ(reduced->getPlanes().size(), 1u) << "moveType 3 to 6 refused under graphicRender";
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = 0;
    g_isUseSDResource = true;
    BattleFieldLayer* low = layer("", 0.f, "objects.json", 600.f);
    EXPECT_EQ(low->getPlanes().size(), 1u) << "moveType 6 refused in low definition";
    // In low definition the sprite is drawn at twice its size, so a frame of 20 covers 40.
    EXPECT_FLOAT_EQ(batchOf(low->getOneObjectPlane())->getChildren()[0]->getScaleX(), 2.f);
}

TEST_F(BattleFieldLayerTest, PlanesScrollAsParallaxLayersAndCollectTheirLightSpots) {
    Json::Value wall = entry(2, "+L");
    wall["widthRatio"] = 0.5;
    wall["planeTag"] = 4;
    // The floor carries both frames of the spot table. S has a width of 0 there and gives no spot,
    // so the spots collected from this plane must come from L.
    Json::Value floor = entry(1, "+S,-L");
    Json::Value extra;
    extra["darknessSpotData"] = testkit::parseJson(R"([{"atlas":"L","type":3,"ofsX":2,"ofsY":5,"szX":10,"szY":8},
        {"atlas":"S","type":1,"szX":0,"szY":8}])");
    write("spots.json", array({floor, wall}), extra);
    BattleFieldLayer* field = layer("", 0.f, "spots.json", 1200.f);
    ASSERT_NE(field, nullptr);
    // The spot table is emptied once its file is built. The planes keep their own spots, which is
    // why they can still be collected below.
    EXPECT_EQ(Plane::GetDarknessSpotDataWithAtlasName("L"), nullptr) << "the tables live for one file";
    const Plane* wallPlane = field->getPlaneByLocType(2);
    ASSERT_NE(wallPlane, nullptr);
    EXPECT_FLOAT_EQ(wallPlane->offsetX, kW / 2 * 0.5f);
    // The horizontal scroll is multiplied by the plane's ratio and the vertical is not: the wall
    // moves to 284 - 100 * 0.5 = 234 and y 80, while the floor, with ratio 1 and no offset, goes
    // to -100.
    field->setScrollPosAndFieldScale(engine::Point(-100.f, 80.f), 1.f);
    pump.step();
    EXPECT_EQ(wallPlane->node->getPosition(), engine::Point(kW / 4 - 50.f, 80.f)) << "offsetX + x * r";
    EXPECT_EQ(field->getFieldNode()->getPosition(), engine::Point(-100.f, 80.f));
    std::vector<BattleFieldLayerComponent::ConstSpotInfoData> spots;
    field->getConstSpotInfoData(spots);
    ASSERT_FALSE(spots.empty());
    for (const auto& record : spots) {
        for (const auto& spot : *record.spots) {
            EXPECT_EQ(spot.type, 3) << "zero-size S spots are left out";
            // A mirrored tile can carry its spot with a negative width, so the size is compared
            // without its sign.
            EXPECT_FLOAT_EQ(std::fabs(spot.size.x), 10.f);
        }
    }
    // The wall's tiles run rightwards unmirrored, so the spot is to the right of each tile's origin.
    const auto& wallSpots = wallPlane->localSpots;
    ASSERT_FALSE(wallSpots.empty());
    EXPECT_EQ(wallSpots[0].offset, engine::Point(2.f, 5.f));
    EXPECT_EQ(wallSpots[0].size, engine::Point(10.f, 8.f));
    // The records come with the world transform of the plane they belong to, and the spots inside
    // them stay relative to that plane. The wall is the later of the two planes, so its record is
    // the last.
    EXPECT_FLOAT_EQ(spots.back().transform.tx, wallPlane->node->nodeToWorldTransform().tx);
}

// --- the layer

TEST_F(BattleFieldLayerTest, TheCameraFollowsTheWidgetScale) {
    write("floor.json", array({entry(1, "+A")}));
    struct Case {
        // The screen size and the values expected for it. The second screen multiplies both the
        // band and the scale by the same 1.68: 140 becomes 235.2 and 0.8 becomes 1.344.
        float width, height, band, scale, inside;
    };
    for (const Case& c : {Case{kW, 640.f, 140.f, 0.8f, 1.f}, Case{2048.f, 1536.f, 235.2f, 1.344f, -0.133333f}}) {
        SCOPED_TRACE(c.width);
        engine::Director::getInstance()->setFrameSize(c.width, c.height);
        engine::Director::getInstance()->setDesignResolutionSize(c.width, c.height, engine::ResolutionPolicy::SHOW_ALL);
        BattleFieldLayer* field = layer("floor.json", 500.f, "floor.json", 400.f);
        ASSERT_NE(field, nullptr);
        const Util::TouchesController& t = field->getTouchesController();
        // The limits reach 60 past each half: 500 + 60 on the left and 400 + 60 on the right, 1020
        // in all. They are in field units, so they are the same for both screen sizes.
        EXPECT_EQ(t.mLimitRect.origin, engine::Point(-560.f, 40.f));
        EXPECT_FLOAT_EQ(t.mLimitRect.size.width, 1020.f);
        EXPECT_FLOAT_EQ(t.mLimitRect.size.height, 1360.f);
        // The camera's window begins above the band at the bottom and gets the rest of the height:
        // 640 - 140 = 500 on the first screen, 1536 - 235.2 = 1300.8 on the second.
        EXPECT_NEAR(t.mWinRect.origin.y, c.band, 1e-3);
        EXPECT_NEAR(t.mWinRect.size.height, c.height - c.band, 1e-3);
        EXPECT_FLOAT_EQ(t.mSetting.limitRatioReleased.x, 0.6f);
        EXPECT_FLOAT_EQ(t.mSetting.limitRatioMoving.x, 0.5f);
        EXPECT_FLOAT_EQ(t.getMaxScale(), 2.f);
        EXPECT_NEAR(field->getInsidePosXToCalcScrollPos(), c.inside, 1e-4);
        BtlClient::FieldCoordInfo coords;
        coords.set(5, 8, 8, 4, 0.f);
        engine::Point pos;
        float scale = 0.f;
        // The start position is checked by a round trip. The scroll position is computed and
        // applied, then the field point that should sit near the left edge is turned back into a
        // screen anchor, which must come out as 0.01 across and 0.21 up.
        field->calcScrollPosAndScaleOfFieldLBToStartBattle(pos, scale, coords);
        EXPECT_NEAR(scale, c.scale, 1e-4);
        engine::Point picture;
        coords.getLayerPos(picture, FXYH(c.inside, 0.f, 0.f), false);
        field->setScrollPosAndFieldScale(pos, scale);
        engine::Point anchor;
        field->getScreenAcnhorWithPicturePos(anchor, picture);
        EXPECT_NEAR(anchor.x, 0.01f, 1e-3);
        EXPECT_NEAR(anchor.y, 0.21f, 1e-3);
        // The finish view mirrors the start: its point lies as far in from the right end, at 20,
        // as the other does from the left, so at 19 for an inside value of 1. Here the scroll
        // position is worked out from the anchor and compared, without being applied.
        field->calcScrollPosAndScaleOfFieldRBToFinishBattle(pos, scale, coords);
        coords.getLayerPos(picture, FXYH(20.f - c.inside, 0.f, 0.f), false);
        EXPECT_NEAR(t.calcScrollPosWithWinAnchorAndScale(engine::Point(0.97f, 0.08f), picture, scale).x, pos.x, 1e-2);
        field->removeFromParent();
    }
}

// Target for the tap callback. It derives from Ref because the layer takes a target and a member
// function of that base type.
class TapCounter : public engine::Ref {
public:
    void onTap(BattleFieldLayer* layer) {
        ++taps;
        tappedBy = layer;
    }
    int taps = 0;
    BattleFieldLayer* tappedBy = nullptr;
};

TEST_F(BattleFieldLayerTest, EachLiftIsOneTapReportedInTheUpdateAfterIt) {
    write("floor.json", array({entry(1, "+A")}));
    BattleFieldLayer* field = layer("floor.json", 1200.f, "floor.json", 1200.f);
    ASSERT_NE(field, nullptr);
    TapCounter counter;
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->tap(300.f, 300.f);
    pump.step();
    // The dropped tap is not kept for later either: once a callback is set, the next tap brings
    // the count to 1 and not 2.
    EXPECT_EQ(counter.taps, 0) << "no callback: the tap is dropped";
    // The cast turns a TapCounter member into the general callback type. That is valid as long as
    // the target passed with it really is a TapCounter.
    field->setTapCallBack(&counter, static_cast<BattleFieldLayer::TapCallback>(&TapCounter::onTap));
    touches->tap(300.f, 300.f);
    // Lifting the finger only records the tap; the callback runs in the next update, not inside
    // the touch event.
    EXPECT_EQ(counter.taps, 0);
    pump.step();
    EXPECT_EQ(counter.taps, 1);
    EXPECT_EQ(counter.tappedBy, field);
    pump.step(3);
    EXPECT_EQ(counter.taps, 1) << "once per lift";
    // The switch works through the long press time: 0.4 while enabled and 0 while disabled.
    field->setLongTouchAndFlickEnabled(true);
    EXPECT_FLOAT_EQ(field->getTouchesController().mSetting.longPressTime, 0.4f);
    field->setLongTouchAndFlickEnabled(false);
    EXPECT_FLOAT_EQ(field->getTouchesController().mSetting.longPressTime, 0.f);

    CreateBattleFieldInfo info;
    info.dmyInit("floor.json", 1200.f, "floor.json", 1200.f, 300.f);
    // Built with touch scrolling off from the start, while the older layer has it switched off by
    // call below, so both ways of disabling it are covered. Both layers report to the same
    // counter, and its unchanged count speaks for both.
    BattleFieldLayer* still = BattleFieldLayer::createLayer(info, false);
    scene->addChild(still, 5);
    field->setTouchScrollEnabled(false);
    still->setTapCallBack(&counter, static_cast<BattleFieldLayer::TapCallback>(&TapCounter::onTap));
    // Gives the camera time to come to rest, so that a later difference in the scroll position
    // could come only from the touches.
    pump.step(90);
    const engine::Point before = still->getTouchesController().getScrollPos();
    // A drag of 200 to the right followed by a separate tap: the first would scroll an enabled
    // layer and the second would count.
    touches->handleTouchBegin(0, 300.f, 300.f);
    pump.step();
    touches->handleTouchMove(0, 500.f, 300.f);
    pump.step();
    touches->handleTouchEnd(0, 500.f, 300.f);
    touches->tap(200.f, 200.f);
    pump.step(3);
    EXPECT_EQ(counter.taps, 1) << "touches while disabled never tap";
    EXPECT_NEAR(still->getTouchesController().getScrollPos().x, before.x, 1e-2) << "nor scroll";
    EXPECT_NEAR(still->getTouchesController().getScrollPos().y, before.y, 1e-2);
    EXPECT_TRUE(still->isTouchEnabled()) << "though the layer receives them";
}

TEST_F(BattleFieldLayerTest, TheDestroyedLayerLeavesALaterLiveLayerInPlace) {
    BattleFieldLayer* first = testkit::createPicturelessFieldLayer();
    // The extra reference keeps the first layer alive outside the scene until the second has taken
    // over mpInstance.
    first->retain();
    BattleFieldLayer* second = testkit::createPicturelessFieldLayer();
    scene->addChild(second);
    EXPECT_EQ(BattleFieldLayer::mpInstance, second);
    // A dying layer may clear mpInstance only when it still points to that layer. Without that
    // test, this release would wipe out the entry of the second layer, which is in use.
    first->release();
    pump.step();
    EXPECT_EQ(BattleFieldLayer::mpInstance, second) << "positional sounds keep the battle's layer";
    second->removeFromParent();
    pump.step();
    EXPECT_EQ(BattleFieldLayer::mpInstance, nullptr);
}

TEST_F(BattleFieldLayerTest, ZeusDarkeningsShowTheLargerRatioAndASeventhIsDropped) {
    // The colour is given in bytes and read back from the vertices as fractions of 255, with the
    // alpha also multiplied by the current intensity.
    ZeusEffectFilter* filter = ZeusEffectFilter::create(engine::Rect(0, 0, 100, 100), engine::Color4B(100, 50, 0, 200));
    scene->addChild(filter);
    EXPECT_FALSE(filter->isVisible());
    // The four times are delay, fade-in, hold and fade-out. The first darkening rises until 1,
    // holds until 2 and is gone at 3; the second is full at once and ends at 0.5. After 0.25 the
    // values are 0.25 and 1, so 1 shows. At 0.75 the first is alone at 0.75, at 2.75 it has fallen
    // to 0.25, and at 3.75 nothing is left and the filter hides.
    filter->effectDark(0.f, 1.f, 1.f, 1.f);
    filter->effectDark(0.f, 0.f, 0.5f, 0.f);
    filter->update(0.25f);
    EXPECT_FLOAT_EQ(filter->getIntensity(), 1.f) << "fade-in 0 jumps to full; the larger, not the sum";
    EXPECT_TRUE(filter->isVisible());
    EXPECT_FLOAT_EQ(filter->getVertexColour(0).r, 100.f / 255.f);
    filter->update(0.5f);
    EXPECT_FLOAT_EQ(filter->getIntensity(), 0.75f) << "the second ended after its hold";
    EXPECT_NEAR(filter->getVertexColour(2).a, 200.f / 255.f * 0.75f, 1e-5);
    filter->update(2.f);
    EXPECT_FLOAT_EQ(filter->getIntensity(), 0.25f) << "fading out";
    filter->update(1.f);
    EXPECT_FLOAT_EQ(filter->getIntensity(), 0.f);
    EXPECT_FALSE(filter->isVisible());
    // Six darkenings wait out a delay of 5 and fill the places there are. The seventh has no delay
    // and would show at full strength after 0.1, so an intensity of 0 proves that it was not taken
    // in.
    for (int i = 0; i < 7; ++i) filter->effectDark(i == 6 ? 0.f : 5.f, 0.f, 1.f, 0.f);
    filter->update(0.1f);
    EXPECT_FLOAT_EQ(filter->getIntensity(), 0.f) << "the seventh (without delay) was dropped";
}

TEST_F(BattleFieldLayerTest, GhostsStandInRowsAlongTheZeusFilter) {
    Json::Value zeus;
    zeus["locType"] = 8;
    zeus["locPosMinY"] = 200;
    zeus["locPosMaxY"] = 800;
    zeus["zOrder"] = 7;
    zeus["planeTag"] = 96;
    // The floor entry is needed next to the filter, because the row of ghosts is laid out along
    // the floor's extent.
    write("ruin.json", array({entry(1, "+A"), zeus}));
    for (int reduced : {0, 1}) {
        SCOPED_TRACE(reduced);
        CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = reduced;
        BattleFieldLayer* field = layer("ruin.json", 600.f, "ruin.json", 600.f);
        ASSERT_NE(field, nullptr);
        field->dispRuinClockBackGhost(true);
        const Plane* plane = field->getZeusFilterPlane();
        engine::Node* container = plane->node->getChildByTag(95);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->getLocalZOrder(), 8);
        // The floor spans -600 .. 600: ghosts from -500 while x <= 500.
        const size_t row = reduced ? 4u : 7u;
        // Ghosts stand 150 apart, or 300 with reduced graphics. From -500 the first spacing gives
        // 7 places, up to 400, and the second gives -500, -200, 100 and 400; the next place would
        // pass 500 in both.
        ASSERT_EQ(container->getChildren().size(), row);
        EXPECT_EQ(container->getChildren()[0]->getPosition(), engine::Point(-500.f, 300.f));
        EXPECT_FLOAT_EQ(container->getChildren()[1]->getPositionX(), reduced ? -200.f : -350.f);
        field->dispRuinClockBackGhost(true);
        EXPECT_EQ(container->getChildren().size(), 2 * row) << "a second row beside the first";
        // Ending the ghosts does not remove them at once: they fade first, so the container is
        // checked after enough steps for the fade to finish.
        field->dispRuinClockBackGhost(false);
        pump.step(200);
        EXPECT_TRUE(container->getChildren().empty()) << "ended ghosts fade and go";
        // No delay and no fade-in, with a hold of 1, so the filter is already visible after a
        // single step.
        field->startZeusFilterEffect(0.f, 0.f, 1.f, 0.f);
        pump.step();
        EXPECT_TRUE(plane->node->getChildByTag(96)->isVisible());
        field->removeFromParent();
    }
}

TEST_F(BattleFieldLayerTest, BeachAndStadiumDecorationsCountWithTheGraphicsOption) {
    Json::Value one = entry(12, "S");
    Json::Value wall = entry(19, "+A,B");
    wall["planeTag"] = 150;
    Json::Value confetti = entry(3, "S");
    confetti["planeTag"] = 151;
    confetti["addPosMinX"] = 300;
    confetti["addPosMaxX"] = 300;
    write("deco.json", array({entry(1, "+A"), one, wall, confetti}));
    // The settings and the expected number of children: lights and shells for the beach, then the
    // effects on the first and the second stadium wall. Low definition takes away the stadium's
    // effects but leaves the beach at its full count, while the reduced graphics option thins out
    // both.
    struct Case {
        int reduced;
        bool low;
        size_t lights, shells, first, second;
    };
    for (const Case& c : {Case{0, false, 20, 22, 8, 20}, Case{1, false, 10, 10, 4, 8}, Case{0, true, 20, 22, 0, 0}}) {
        SCOPED_TRACE(c.reduced * 10 + c.low);
        CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = c.reduced;
        g_isUseSDResource = c.low;
        BattleFieldLayer* field = layer("deco.json", 600.f, "deco.json", 600.f);
        ASSERT_NE(field, nullptr);
        field->dispBeachDecoration(true);
        const Plane* beach = field->getOneObjectPlane();
        // The decoration's container has just been added, so it is the last child of the plane's
        // node. The shells are found the same way under the field node.
        engine::Node* lights = beach->node->getChildren().back();
        EXPECT_EQ(lights->getChildren().size(), c.lights + 1) << "the merman and the lights";
        EXPECT_EQ(field->getFieldNode()->getChildren().back()->getChildren().size(), c.shells);
        // Both files give their wall the same planeTag, so the second argument tells the two apart
        // by number. A number past the last wall gives null.
        const Plane* first = field->getStadiumWall(150, 0);
        const Plane* second = field->getStadiumWall(150, 1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(field->getStadiumWall(150, 2), nullptr);
        // The stadium row takes the first name rightwards, the second leftwards:
        // the left file's wall runs leftwards.
        for (float w : widths(first)) EXPECT_FLOAT_EQ(w, 60.f);
        for (float w : widths(second)) EXPECT_FLOAT_EQ(w, 100.f);
        field->dispStadiumEffect(true);
        // The effects hang under different tags, 152 on the first wall and 153 on the second. In
        // low definition the containers are still made, but hold no children.
        ASSERT_NE(first->node->getChildByTag(152), nullptr);
        EXPECT_EQ(first->node->getChildByTag(152)->getChildren().size(), c.first);
        EXPECT_EQ(second->node->getChildByTag(153)->getChildren().size(), c.second);
        // Called in each of the three settings, so it also runs with the empty containers of low
        // definition.
        field->dispStadiumAllCheerEffect();
        // Switching the confetti off hides its plane and keeps it, so it can be shown again
        // without building anything.
        field->dispStadiumKamifubuki(false);
        EXPECT_FALSE(field->getPlaneByLocType(3)->node->isVisible());
        field->dispStadiumKamifubuki(true);
        EXPECT_TRUE(field->getPlaneByLocType(3)->node->isVisible());
        field->removeFromParent();
    }
    // The last case leaves low definition switched on, so it is turned off again before the plain
    // field is built.
    g_isUseSDResource = false;
    write("plain.json", array({entry(1, "+A")}));
    BattleFieldLayer* plain = layer("plain.json", 600.f, "", 0.f);
    const size_t before = plain->getFieldNode()->getChildren().size();
    plain->dispBeachDecoration(true);
    EXPECT_EQ(plain->getFieldNode()->getChildren().size(), before) << "no kind-12 plane: not even the shells";
}

TEST_F(BattleFieldLayerTest, MovingSpritesAndRandomAnimatedNodes) {
    // No layer is built in this test, so the frames have to be loaded by hand before sprites can
    // be made from their names.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tpic.plist");
    auto* sprite = BattleFieldLayerComponent::SpriteObject::createWithSpriteFrameName("S");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    // The position must be set before the movement starts, because startMove records the current
    // place as the one to move around.
    sprite->setPosition(engine::Point(100.f, 500.f));
    sprite->startMove(3);
    EXPECT_EQ(sprite->getBasePos(), engine::Point(100.f, 500.f));
    const float y = sprite->getPositionY();
    pump.step(10);
    EXPECT_LT(sprite->getPositionY(), y) << "sways down";
    auto* still = BattleFieldLayerComponent::SpriteObject::createWithSpriteFrameName("S");
    still->startMove(99);
    // Move type 99 starts no action, so such a sprite stays where it is put.
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(BattleFieldLayerComponent::SpriteObject::createWithSpriteFrameName("missing"), nullptr);

    auto* single = BattleFieldLayerComponent::RandomAnmNode::create("MAP_RUIN", "gst01");
    ASSERT_EQ(single->getAnmNodes().size(), 1u);
    scene->addChild(single);
    pump.step();
    // With a single animation there is nothing to choose between, so the random pick is certain to
    // be the first.
    EXPECT_EQ(single->getCurrent(), 0);
    EXPECT_TRUE(single->getAnmNodes()[0]->isVisible());
    // An empty list of animations still gives a node, one with nothing in it to show.
    auto* none = BattleFieldLayerComponent::RandomAnmNode::create("MAP_RUIN", "");
    EXPECT_TRUE(none->getAnmNodes().empty());
}

}  // namespace
}  // namespace executortest

namespace executortest {
namespace {

// The packaged pictures, in the low definition the host's window runs in:
// their floor's ground (the tiles below their tufts, the top 3 % of a tile)
// reaches past the far edge of the last row the default field geometry
// places, across the whole width of both territories.
TEST_F(BattleFieldLayerTest, TheSampleFieldsGroundCoversEveryRowOfTheField) {
    // Share of a tile's height, from the top, that does not count as ground: a tile 100 high is
    // taken to cover the field up to 97.
    constexpr float kTuftShare = 0.03f;
    g_isUseSDResource = true;
    Battle::FieldInfo fieldInfo;
    fieldInfo.testInitializeWithFieldIndex(4, master());
    BtlClient::FieldCoordInfo coords;
    coords.set(fieldInfo);
    ASSERT_GT(coords.depth, 5) << "a field deeper than the old pictures' ground";
    engine::Point farLeft, farRight, lastRow;
    // The corners are taken at row number depth, one past the last row, which is where the field
    // ends.
    coords.getLayerPos(farLeft, FXYH(0.f, static_cast<float>(coords.depth), 0.f), false);
    coords.getLayerPos(farRight, FXYH(static_cast<float>(coords.getTotalWidth()), static_cast<float>(coords.depth), 0.f),
                       false);
    coords.getLayerPos(lastRow, FXYH(0.f, static_cast<float>(coords.depth - 1), 0.f), true);
    const float farEdge = lastRow.y + BtlClient::FieldCoordInfo::kHalfCellPixelDepth;
    // The far edge is reached in two ways, as the middle of the last row plus half a cell and as
    // the corner at row depth. If they disagreed, the comparison with the pictures below would
    // measure against the wrong line.
    ASSERT_FLOAT_EQ(farEdge, farLeft.y);
    for (const char* picture : {"bf_grass.json", "bf_ruin.json", "bf_dracula.json", "BFResGrass.json"}) {
        SCOPED_TRACE(picture);
        BattleFieldLayer* shown = layer(picture, coords.leftHalf, picture, coords.rightHalf);
        ASSERT_NE(shown, nullptr);
        const Plane* floor = shown->getFieldPlane();
        ASSERT_NE(floor, nullptr);
        // Starts far above any tile, so the first tile replaces it. The minimum is kept because
        // the lowest tile decides where the ground first gives out.
        float groundTop = 1e9f;
        int tiles = 0;
        for (engine::Node* child : floor->node->getChildren()) {
            auto* batch = dynamic_cast<engine::SpriteBatchNode*>(child);
            if (batch == nullptr) continue;
            for (engine::Node* tile : batch->getChildren()) {
                // The content size is that of the frame, so the tile's scale has to be applied to
                // get the height it is drawn at in low definition.
                const float height = tile->getContentSize().height * tile->getScaleY();
                groundTop = std::min(groundTop, tile->getPositionY() + height * (1.f - kTuftShare));
                ++tiles;
            }
        }
        // Without a tile groundTop would keep its starting value and the check below would pass
        // for an empty floor.
        ASSERT_GT(tiles, 0);
        EXPECT_GE(groundTop, farEdge) << "the far rows would stand above the ground";
        // The floor must reach both far corners sideways as well, so that no cell of either
        // territory lies beyond its ends.
        EXPECT_LE(floor->rect.getMinX(), farLeft.x);
        EXPECT_GE(floor->rect.getMaxX(), farRight.x);
        shown->removeFromParent();
    }
}

}  // namespace
}  // namespace executortest
