// Plane models: the OBJ subset, marker points, depth order, texture mapping
// through the atlas, the 16-bit index limit and the one indexed draw.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AnimationTestKit.h"
#include "Animation/PlaneModel.h"
#include "GUI/Shader/MonochromaticProtocol.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace {

using Quads = std::vector<PlaneModel::_quadData>;
using Nodes = std::vector<PlaneModel::NodePos>;
using MaterialMap = std::map<std::string, std::string>;

// Four corners at depth z, a full texture square, then `tail` (material and faces).
std::string square(float z = 0.f) {
    // Each call adds four positions and four texture coordinates. Face indices count through the
    // whole text, so the corners of a second square are 5 to 8.
    const std::string zs = std::to_string(z);
    return "v 0 0 " + zs + "\nv 10 0 " + zs + "\nv 10 20 " + zs + "\nv 0 20 " + zs +
           "\nvt 0 1\nvt 1 1\nvt 1 0\nvt 0 0\n";
}

int quadsOf(const std::string& text, const MaterialMap& map = {}) {
    Quads quads;
    Nodes nodes;
    // The return value is left aside on purpose, since many of the cases yield no quad; the count
    // alone decides.
    PlaneModel::AnalysisOBJ(quads, nodes, text, map);
    return static_cast<int>(quads.size());
}

TEST(PlaneModelObjTest, WhichFacesBecomeQuads) {
    struct Case {
        const char* what;
        std::string text;
        int quads;
    };
    const std::string face = "f 1/1 2/2 3/3 4/4\n";
    // A face becomes a quad when it has exactly four corners parted by single spaces, each a
    // position/texture pair. Indices start at 1 and must point at lines already read, so a face
    // above its vertices is dropped. A trailing or doubled space makes an additional empty part
    // and spoils the count. The material in force needs an underscore; "None" switches drawing off
    // until the next usemtl.
    const std::vector<Case> cases = {
        {"textured quad", square() + "usemtl CSL_wall\n" + face, 1},
        {"extra numbers after the pair", square() + "usemtl CSL_wall\nf 1/1/9 2/2/9 3/3/9 4/4/9\n", 1},
        {"three corners", square() + "usemtl CSL_wall\nf 1/1 2/2 3/3\n", 0},
        {"five corners", square() + "usemtl CSL_wall\nf 1/1 2/2 3/3 4/4 1/1\n", 0},
        {"trailing space", square() + "usemtl CSL_wall\nf 1/1 2/2 3/3 4/4 \n", 0},
        {"two spaces", square() + "usemtl CSL_wall\nf 1/1  2/2 3/3 4/4\n", 0},
        {"material None", square() + "usemtl None\n" + face, 0},
        {"material without underscore", square() + "usemtl wall\n" + face, 0},
        {"no material", square() + face, 0},
        {"position index past the list", square() + "usemtl CSL_wall\nf 1/1 2/2 3/3 5/4\n", 0},
        {"index 0", square() + "usemtl CSL_wall\nf 0/1 2/2 3/3 4/4\n", 0},
        {"negative index", square() + "usemtl CSL_wall\nf -1/1 2/2 3/3 4/4\n", 0},
        {"huge index", square() + "usemtl CSL_wall\nf 99999999999999999999/1 2/2 3/3 4/4\n", 0},
        {"no slash", square() + "usemtl CSL_wall\nf 1 2 3 4\n", 0},
        {"face before its vertices", "usemtl CSL_wall\n" + face + square(), 0},
        {"comments and other lines", "# made by hand\nmtllib x.mtl\ns off\nvn 0 0 1\ng grp\n" + square() +
                                         "usemtl CSL_wall\n" + face,
         1},
        {"short lines are skipped", "v 1 2\nvt 1\nusemtl\no\n" + square() + "usemtl CSL_wall\n" + face, 1},
        {"empty text", "", 0},
        {"material switched back", square() + "usemtl CSL_a\n" + face + "usemtl None\n" + face + "usemtl CSL_b\n" +
                                       face,
         2},
    };
    for (const Case& c : cases) EXPECT_EQ(quadsOf(c.text), c.quads) << c.what;
}

TEST(PlaneModelObjTest, TextureCoordinatesFlipVAndDepthIsTheMeanZ) {
    const std::string text = "v 0 0 1\nv 1 0 2\nv 1 1 3\nv 0 1 6\nvt 0.25 0.75\nvt 1 0\nvt 0 1\nvt 0.5 0.5\n"
                             "usemtl CSL_wall\nf 1/1 2/2 3/3 4/4\n";
    Quads quads;
    Nodes nodes;
    ASSERT_TRUE(PlaneModel::AnalysisOBJ(quads, nodes, text, {}));
    ASSERT_EQ(quads.size(), 1u);
    // The file counts v from the bottom and the quad from the top, so v becomes 1 - v: 0.75 turns
    // into 0.25, 0 into 1 and 1 into 0, while u is kept.
    EXPECT_FLOAT_EQ(quads[0].texCoords[0].u, 0.25f);
    EXPECT_FLOAT_EQ(quads[0].texCoords[0].v, 0.25f);
    EXPECT_FLOAT_EQ(quads[0].texCoords[1].v, 1.f);
    EXPECT_FLOAT_EQ(quads[0].texCoords[2].v, 0.f);
    // The mean of the four z values: (1 + 2 + 3 + 6) / 4 = 3.
    EXPECT_FLOAT_EQ(quads[0].depth, 3.f);
    EXPECT_EQ(quads[0].material, "CSL_wall");
    // Parsing leaves the corners white. The colour of the model is put on later, when it is
    // created.
    EXPECT_EQ(quads[0].colors[2], (engine::Color4B{255, 255, 255, 255}));
}

TEST(PlaneModelObjTest, MaterialMapReplacesTheFirstOccurrenceOfTheSmallestMatchingKey) {
    struct Case {
        MaterialMap map;
        const char* material;
        const char* expected;
    };
    // The map is walked in key order and upper case sorts before lower case, so "CSL_A" is tried
    // before "wall". The first key found is replaced once and the search ends there, which leaves
    // a second occurrence as it is.
    const std::vector<Case> cases = {
        {{{"CSL_A_", "CSL_B_"}}, "CSL_A_wall", "CSL_B_wall"},
        {{{"CSL_A_", "CSL_B_"}}, "CSL_A_CSL_A_wall", "CSL_B_CSL_A_wall"},
        {{{"CSL_A_", "CSL_B_"}}, "CSL_C_wall", "CSL_C_wall"},
        // Both keys occur: only the smaller one applies.
        {{{"wall", "gate"}, {"CSL_A", "CSL_Z"}}, "CSL_A_wall", "CSL_Z_wall"},
    };
    for (const Case& c : cases) {
        Quads quads;
        Nodes nodes;
        ASSERT_TRUE(PlaneModel::AnalysisOBJ(quads, nodes, square() + "usemtl " + c.material + "\nf 1/1 2/2 3/3 4/4\n",
                                            c.map));
        EXPECT_EQ(quads[0].material, c.expected) << c.material;
    }
}

TEST(PlaneModelObjTest, MarkerFacesBecomeNodePoints) {
    // An object whose name starts with "#" marks a point. The name is cut at the first "_" or ".",
    // so "#fire_01" and "#fire_02.003" both become "#fire". The material plays no part for such
    // faces. The next object without "#" ends the marker and its faces are drawn again.
    const std::string text = "v 0 0 0\nv 2 0 0\nv 2 4 0\nv 0 4 8\nvt 0 0\n"
                             "o #fire_01\nusemtl None\nf 1/1 2/1 3/1 4/1\n"
                             "o #fire_02.003\nf 1/1 1/1 1/1 1/1\n"
                             "o #smoke.001\nf 2/1 2/1 2/1 2/1\n"
                             "o #_odd\nf 1/1 2/1 3/1 4/1\n"
                             "o wall\nusemtl CSL_wall\nf 1/1 2/1 3/1 4/1\n";
    Quads quads;
    Nodes nodes;
    ASSERT_TRUE(PlaneModel::AnalysisOBJ(quads, nodes, text, {}));
    EXPECT_EQ(quads.size(), 1u);  // markers are not drawn
    ASSERT_EQ(nodes.size(), 4u);  // "#_odd" cuts to "#", which is not empty
    EXPECT_EQ(nodes[0].name, "#fire");
    // The point is the mean of the four corners: x (0 + 2 + 2 + 0) / 4 = 1, y 8 / 4 = 2, z 8 / 4 =
    // 2. A face that repeats one corner four times gives that corner itself.
    EXPECT_FLOAT_EQ(nodes[0].x, 1.f);
    EXPECT_FLOAT_EQ(nodes[0].y, 2.f);
    EXPECT_FLOAT_EQ(nodes[0].z, 2.f);
    EXPECT_EQ(nodes[1].name, "#fire");
    EXPECT_EQ(nodes[2].name, "#smoke");
    EXPECT_FLOAT_EQ(nodes[2].x, 2.f);
    EXPECT_EQ(nodes[3].name, "#");
}

TEST(PlaneModelObjTest, QuadsComeOutInDepthOrder) {
    // The depths 2, -1 and 0.5 come out in rising order whatever their order in the text. The last
    // face pairs positions 9 to 12 with texture coordinates 1 to 4, as the two lists are indexed
    // separately.
    const std::string text = square(2.f) + "usemtl CSL_far\nf 1/1 2/2 3/3 4/4\n" + square(-1.f) +
                             "usemtl CSL_near\nf 5/5 6/6 7/7 8/8\n" + square(0.5f) + "usemtl CSL_mid\nf 9/1 10/2 11/3 12/4\n";
    Quads quads;
    Nodes nodes;
    ASSERT_TRUE(PlaneModel::AnalysisOBJ(quads, nodes, text, {}));
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].material, "CSL_near");
    EXPECT_EQ(quads[1].material, "CSL_mid");
    EXPECT_EQ(quads[2].material, "CSL_far");
}

class PlaneModelTest : public animtest::AnimationTest {
protected:
    // The sheet has to be written before its texture is loaded. The pointer is kept for comparison
    // and for switching its alpha flag; no test here releases it.
    void SetUp() override {
        AnimationTest::SetUp();
        startScene();
        // 64 x 64 atlas: "CSL_wall" is its top-left 32 x 16.
        writeSheet("ETC", {{"CSL_wall", 0, 0, 32, 16}, {"CSL_B_wall", 32, 32, 16, 16}});
        texture = engine::TextureCache::getInstance()->addImage("ETC.png");
        ASSERT_NE(texture, nullptr);
    }

    PlaneModel* load(const std::string& text, const MaterialMap& map = {}) {
        // Each call overwrites the same file, so the text given last is the one createOBJ reads.
        // The uncommon colour makes it visible in the checks that the corners take the colour
        // passed in.
        writeText("m.pobj", text);
        return PlaneModel::createOBJ("m.pobj", "ETC.png", "ETC.plist", engine::Color3B{10, 20, 30}, map);
    }

    engine::Texture2D* texture = nullptr;
};

TEST_F(PlaneModelTest, CreationFailsWithoutTextureFileOrQuad) {
    // A good file is written first, so the first two refusals have one cause each: the texture or
    // the model file that is not there.
    writeText("m.pobj", square() + "usemtl CSL_wall\nf 1/1 2/2 3/3 4/4\n");
    EXPECT_EQ(PlaneModel::createOBJ("m.pobj", "nope.png", "ETC.plist", engine::Color3B{}), nullptr);
    EXPECT_EQ(PlaneModel::createOBJ("missing.pobj", "ETC.png", "ETC.plist", engine::Color3B{}), nullptr);
    EXPECT_EQ(load(square() + "usemtl None\nf 1/1 2/2 3/3 4/4\n"), nullptr);
    // The length is given explicitly because the text starts with a zero byte, at which a plain C
    // string would end.
    EXPECT_EQ(load(std::string("\x00\xff garbage\n\n\n", 14)), nullptr);
    EXPECT_NE(load(square() + "usemtl CSL_wall\nf 1/1 2/2 3/3 4/4\n"), nullptr);
}

TEST_F(PlaneModelTest, QuadsTakeTheFrameRectangleCornerOrderAndColour) {
    // The second face names a frame the sheet does not have. It is still drawn and counted, just
    // with another texture area.
    PlaneModel* model = load(square() + "usemtl CSL_wall\nf 1/1 2/2 3/3 4/4\n" + "usemtl CSL_gone\nf 1/1 2/2 3/3 4/4\n");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->getQuadCount(), 2);
    // Face corners 1..4 = (0,0) (10,0) (10,20) (0,20) with uv (0,0) (1,0) (1,1) (0,1) after the flip.
    const engine::V3F_C4B_T2F_Quad& q = model->getQuads()[0];
    // Face corners 1 to 4 become tl, tr, br and bl, walking round the square. In memory bl comes
    // second, which is why the index list below does not follow the face order.
    EXPECT_EQ(q.tl.vertices, (engine::Vertex3F{0, 0, 0}));
    EXPECT_EQ(q.tr.vertices, (engine::Vertex3F{10, 0, 0}));
    EXPECT_EQ(q.br.vertices, (engine::Vertex3F{10, 20, 0}));
    EXPECT_EQ(q.bl.vertices, (engine::Vertex3F{0, 20, 0}));
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 0.5f);   // 32 / 64
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 0.25f);  // 16 / 64
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.f);
    EXPECT_EQ(q.tl.colors, (engine::Color4B{10, 20, 30, 255}));
    // A material that names no frame covers the whole texture.
    EXPECT_FLOAT_EQ(model->getQuads()[1].br.texCoords.u, 1.f);
    EXPECT_FLOAT_EQ(model->getQuads()[1].br.texCoords.v, 1.f);
    EXPECT_EQ(model->getContentSize(), (engine::Size{10, 20}));
    EXPECT_TRUE(model->isMonochromaticShaderActive());
    EXPECT_EQ(model->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
    // Two triangles per quad, 0 1 2 and 1 2 3, sharing the edge from bl to tr. The second quad
    // repeats the pattern with 4 added.
    const std::vector<uint16_t> expected = {0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7};
    EXPECT_EQ(model->getIndices(), expected);
}

TEST_F(PlaneModelTest, MappedMaterialAndBoundsHoldTheOrigin) {
    const std::string text = "v 5 5 0\nv 8 5 0\nv 8 9 0\nv 5 9 0\nvt 0 1\nvt 1 1\nvt 1 0\nvt 0 0\n"
                             "usemtl CSL_A_wall\nf 1/1 2/2 3/3 4/4\n";
    PlaneModel* model = load(text, {{"CSL_A_", "CSL_B_"}});
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->getQuads()[0].tl.texCoords.u, 0.5f);  // "CSL_B_wall" at x 32
    // The corners span 5 to 8 and 5 to 9, yet the rectangle starts at (0, 0). Its size is
    // therefore 8 x 9 and not 3 x 4.
    EXPECT_EQ(model->getBounds(), engine::Rect(0, 0, 8, 9));
}

TEST_F(PlaneModelTest, RightHalfAlphaAndRotatedFrames) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ETC.plist");
    // A rotated frame keeps its upright size of 32 x 16 but lies in the atlas as 16 wide and 32
    // high. In atlas units that makes x 16 / 64 = 0.25, width 0.5 and height 0.25.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(16, 0, 32, 16), true, engine::Point(),
                                               engine::Size(32, 16)),
        "CSL_turned");
    // With this flag the right half of the texture holds alpha, so u is squeezed into the left
    // half and a full width of 1 becomes 0.5; v is not touched.
    texture->setETC1Alpha(true);
    // The whole-texture mapping of an unknown frame lands in the colour half.
    PlaneModel* model = load(square() + "usemtl CSL_gone\nf 1/1 2/2 3/3 4/4\n");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->hasETC1Alpha());
    EXPECT_FLOAT_EQ(model->getQuads()[0].br.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(model->getQuads()[0].br.texCoords.v, 1.f);
    // The texture is shared with the next model. Left on, the flag would halve the u values
    // expected for the rotated frame.
    texture->setETC1Alpha(false);

    model = load(square() + "usemtl CSL_turned\nf 1/1 2/2 3/3 4/4\n");
    ASSERT_NE(model, nullptr);
    // Rotated: U = fx + (1 - v) fh, V = fy + u fw with fx 0.25, fw 0.5, fh 0.25.
    const engine::V3F_C4B_T2F_Quad& q = model->getQuads()[0];
    // For uv (0, 0): U = 0.25 + 1 x 0.25 = 0.5 and V = 0. For uv (1, 1): U = 0.25 + 0 and V = 0 +
    // 1 x 0.5 = 0.5.
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.5f);   // uv (0, 0)
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0.f);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 0.25f);  // uv (1, 1)
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 0.5f);
}

TEST_F(PlaneModelTest, NodePointLookupsByHeaderAndWholeName) {
    const std::string text = square() + "o #fire_01\nf 1/1 2/2 3/3 4/4\no #fire_02\nf 1/1 1/1 1/1 1/1\n"
                             "o #firework_1\nf 3/1 3/1 3/1 3/1\no wall\nusemtl CSL_wall\nf 1/1 2/2 3/3 4/4\n";
    PlaneModel* model = load(text);
    ASSERT_NE(model, nullptr);
    std::vector<PlaneModel::NodePos> points;
    // This lookup takes the text as a prefix, so "#fi" finds both "#fire" points and "#firework".
    // getNodeVertexOfAll compares the whole name, so the same text finds nothing there and "#fire"
    // leaves "#firework" out.
    model->getNodePosWithNodeHeader(points, "#fi");
    EXPECT_EQ(points.size(), 3u);
    points.clear();
    model->getNodePosWithNodeHeader(points, "#firew");
    EXPECT_EQ(points.size(), 1u);

    std::vector<engine::Vertex3F> vertices;
    model->getNodeVertexOfAll(vertices, "#fi");
    EXPECT_TRUE(vertices.empty());
    model->getNodeVertexOfAll(vertices, "#fire");
    ASSERT_EQ(vertices.size(), 2u);
    // The first point is the centre of the 10 x 20 square, and the second comes from the face that
    // repeats corner 1. They keep the order of the text.
    EXPECT_EQ(vertices[0], (engine::Vertex3F{5, 10, 0}));
    EXPECT_EQ(vertices[1], (engine::Vertex3F{0, 0, 0}));
}

TEST_F(PlaneModelTest, DrawsOnceThroughTheIndicesAndUploadsOnlyWhenDirty) {
    PlaneModel* model = load(square(1.f) + "usemtl CSL_wall\nf 1/1 2/2 3/3 4/4\n" + square(-3.f) +
                             "usemtl CSL_B_wall\nf 5/5 6/6 7/7 8/8\n");
    ASSERT_NE(model, nullptr);
    model->addChild(engine::Node::create());  // children are not visited
    director()->getRunningScene()->addChild(model);
    model->setPosition(engine::Point(100, 50));
    EXPECT_TRUE(model->isDirty());
    // Taken as a base line, since the check below counts from here: two frames may add one upload,
    // as the first clears the dirty flag.
    const int uploads = model->getVertexUploadCount();
    pump.step(2);

    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    std::vector<const engine::DrawCommand*> commands = frame.commandsFor(model);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]->primitive, engine::Primitive::Triangles);
    // Two quads of six indices each. The recorder lists the vertices in index order, so entry 3 is
    // the first corner of the second triangle.
    EXPECT_EQ(commands[0]->vertexCount, 12u);
    EXPECT_EQ(commands[0]->texture, texture);
    EXPECT_EQ(commands[0]->program, MonochromaticProtocol::GetShader());
    EXPECT_EQ(frame.size(), 1u);
    // The nearer (smaller depth) quad comes first; its second triangle starts at bl.
    const engine::V3F_C4B_T2F* v = frame.verticesOf(*commands[0]);
    EXPECT_FLOAT_EQ(v[0].texCoords.u, 0.5f);  // CSL_B_wall's left edge
    EXPECT_FLOAT_EQ(v[0].vertices.x, 100.f);
    EXPECT_FLOAT_EQ(v[3].vertices.y, 70.f);   // bl = face corner 4, y 20
    EXPECT_FALSE(model->isDirty());
    EXPECT_EQ(model->getVertexUploadCount(), uploads + 1);  // once over two frames

    // Returning to the foreground marks the model dirty, so the vertices are uploaded again with
    // the next draw. The buffers exist already at this point, before any frame has run.
    engine::NotificationCenter::getInstance().postNotification(engine::kNotificationEnterForeground);
    EXPECT_TRUE(model->isDirty());
    EXPECT_TRUE(model->hasBuffers());
    pump.step();
    EXPECT_EQ(frame.commandsFor(model).size(), 1u);
    model->setVisible(false);
    pump.step();
    EXPECT_TRUE(frame.commandsFor(model).empty());
}

TEST_F(PlaneModelTest, RefusesMoreQuadsThanSixteenBitIndicesReach) {
    PlaneModel::_quadData face;
    face.material = "CSL_wall";
    // One quad above the limit, later taken off again to test the limit itself. The last index is
    // then 65535, the highest a 16-bit index can hold: 16384 quads x 4 vertices - 1.
    std::vector<PlaneModel::_quadData> faces(PlaneModel::kMaxQuadCount + 1, face);
    PlaneModel* model = PlaneModel::create();
    EXPECT_FALSE(model->initWithQDAAndTex(faces, texture, {}));
    // A refused list leaves the model empty, and the same object can be set up afterwards with a
    // list that fits.
    EXPECT_EQ(model->getQuadCount(), 0);
    faces.pop_back();
    EXPECT_TRUE(model->initWithQDAAndTex(faces, texture, {}));
    EXPECT_EQ(model->getIndices().back(), 65535);
    // No quads at all is refused as well, so a model that was set up successfully has something to
    // draw.
    EXPECT_FALSE(PlaneModel::create()->initWithQDAAndTex({}, texture, {}));
}

TEST_F(PlaneModelTest, SampleModelLoads) {
    // Leaves the written test files for the project's own resources. The path has to be changed
    // before the first load below, which would otherwise look in the old place.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(PROJECT_RESOURCES_DIR) + "/");
    ASSERT_NE(engine::TextureCache::getInstance()->addImage("eff_common.png"), nullptr);
    PlaneModel* model =
        PlaneModel::createOBJ("CSL_ETC_remains.pobj", "eff_common.png", "eff_common.plist", engine::Color3B{255, 255, 255});
    ASSERT_NE(model, nullptr);
    EXPECT_GE(model->getQuadCount(), 2);
    std::vector<PlaneModel::NodePos> points;
    // The names of marker points start with "#", so this prefix fetches all of them.
    model->getNodePosWithNodeHeader(points, "#");
    EXPECT_FALSE(points.empty());
}

}  // namespace
