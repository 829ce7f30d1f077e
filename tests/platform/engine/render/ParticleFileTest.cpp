/*
 * Feeds particle files to the parser as in-memory text, then as files on disk to
 * ParticleSystemQuad::create, and checks what comes out. In the first group plist() or withEntry()
 * builds the text, parse() hands it over, and the test reads either the filled config or the error
 * message. The second group runs on a fixture with a temporary directory and a started scene.
 * There the files, and any picture beside them, must be written before create is called, because
 * the texture is examined as soon as create returns. Failures in that group show as a null system
 * and, in three cases, a matching log text.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestKit.h"
#include "engine/crypto/Base64.h"
#include "engine/render/ParticleFile.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::ParticleConfig;
using KeyValues = std::vector<std::pair<std::string, std::string>>;

// A particle file: values that look like numbers become <real>, others <string>.
std::string plist(const KeyValues& entries) {
    // Keys and values are pasted in without XML escaping, so entries must not contain characters
    // such as '<' or '&'. The Base64 alphabet has neither, which lets picture data pass through
    // unchanged.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        out += "  <key>" + key + "</key>\n";
        char* end = nullptr;
        std::strtod(value.c_str(), &end);
        // A number must use up the whole value: "-100" leaves end at the terminator, while "fast"
        // leaves it at the 'f'. The empty check comes first because strtod on an empty string also
        // stops at a terminator. "1e400" counts as a number here although it overflows a double,
        // so tests that need it inside a <string> use withEntry().
        const bool number = !value.empty() && end && *end == '\0';
        out += number ? "  <real>" + value + "</real>\n" : "  <string>" + value + "</string>\n";
    }
    return out + "</dict>\n</plist>\n";
}

// The values that are compared exactly below, such as 0.5, 0.25 and 2.5, have exact binary forms,
// so EXPECT_EQ on floats holds. A value like 0.1 would need care about whether it was read as a
// float or a double.
const KeyValues kGravityFile = {
    {"maxParticles", "40"},           {"duration", "2.5"},
    {"particleLifespan", "0.5"},      {"particleLifespanVariance", "0.1"},
    {"angle", "90"},                  {"angleVariance", "15"},
    {"startParticleSize", "12"},      {"finishParticleSize", "2"},
    {"startColorRed", "1"},           {"startColorGreen", "0.5"},
    {"startColorBlue", "0.25"},       {"startColorAlpha", "1"},
    {"finishColorAlpha", "0"},        {"sourcePositionx", "160"},
    {"sourcePositiony", "240"},       {"sourcePositionVariancex", "7"},
    {"gravityx", "0"},                {"gravityy", "-100"},
    {"speed", "50"},                  {"speedVariance", "5"},
    {"blendFuncSource", "770"},       {"blendFuncDestination", "1"},
    {"rotationIsDir", "1"},           {"emitterType", "0"},
};

// A small valid file with one more raw entry.
std::string withEntry(const std::string& xml) {
    std::string text = plist({{"maxParticles", "5"}});
    // The entry goes in just before the closing tag, so it lands inside the dictionary after
    // maxParticles. It arrives exactly as written, which lets a test choose the element type that
    // plist() would otherwise pick from the value.
    text.insert(text.find("</dict>"), xml);
    return text;
}

bool parse(const std::string& text, ParticleConfig& config, std::string& error) {
    // The length is passed along with the pointer; on failure the callers look at error and leave
    // config alone.
    return engine::parseParticleFile(text.data(), text.size(), config, error);
}

TEST(ParticleFileTest, AGravityFileGivesItsSettings) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(parse(plist(kGravityFile), c, error)) << error;
    EXPECT_EQ(c.totalParticles, 40u);
    EXPECT_EQ(c.duration, 2.5f);
    EXPECT_EQ(c.life, 0.5f);
    // 40 particles / 0.5 s of life = 80 births a second, the rate at which a full set is replaced
    // within one lifespan.
    EXPECT_EQ(c.emissionRate, 80.f) << "maxParticles / particleLifespan";
    EXPECT_EQ(c.angleVar, 15.f);
    EXPECT_EQ(c.startSize, 12.f);
    EXPECT_EQ(c.endSize, 2.f);
    EXPECT_EQ(c.startColor, engine::Color4F(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(c.endColor, engine::Color4F(1, 1, 1, 0)) << "missing channels keep their defaults";
    EXPECT_EQ(c.position, engine::Point(160, 240));
    // The file gives a variance for x alone, so y must come out as 0.
    EXPECT_EQ(c.posVar, engine::Point(7, 0));
    EXPECT_EQ(c.gravity, engine::Point(0, -100));
    EXPECT_EQ(c.speedVar, 5.f);
    EXPECT_TRUE(c.rotationIsDir);
    // The two blend entries, 770 and 1, are raw numbers in the file and must together equal the
    // engine's additive pair.
    EXPECT_EQ(c.blend, engine::BlendFunc::additive());
    EXPECT_EQ(c.emitterMode, engine::ParticleEmitterMode::Gravity);
    // No positionType entry is present in this file, so this checks the default; the radius test
    // covers an explicit value.
    EXPECT_EQ(c.positionType, engine::ParticlePositionType::Free);
}

TEST(ParticleFileTest, ARadiusFileGivesItsSettings) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(parse(plist({{"maxParticles", "10"},
                             {"emitterType", "1"},
                             {"maxRadius", "100"},
                             {"maxRadiusVariance", "4"},
                             {"minRadius", "10"},
                             {"rotatePerSecond", "180"},
                             {"positionType", "2"}}),
                      c, error))
        << error;
    EXPECT_EQ(c.emitterMode, engine::ParticleEmitterMode::Radius);
    EXPECT_EQ(c.startRadius, 100.f);
    EXPECT_EQ(c.startRadiusVar, 4.f);
    EXPECT_EQ(c.endRadius, 10.f);
    EXPECT_EQ(c.rotatePerSecond, 180.f);
    EXPECT_EQ(c.positionType, engine::ParticlePositionType::Grouped);
    // This file has no particleLifespan, so 10 / 0 must not reach the config as an infinite rate.
    EXPECT_EQ(c.emissionRate, 0.f) << "no life, no emission";
}

// Each row pairs a broken text with a fragment that the error message must contain. The fragment
// is a key name where one entry is to blame, and more general where the document itself cannot be
// read. The same 1e400 appears both ways: inside a <string> the message must name 'angle', inside
// a <real> it is reported as a problem of the particle file. The truncated row keeps 200
// characters, which end before the dictionary is closed.
TEST(ParticleFileTest, BadFilesGiveAnErrorNamingTheProblem) {
    const struct {
        const char* label;
        std::string text;
        const char* error;
    } cases[] = {
        {"not XML", "maxParticles = 3", "particle file"},
        {"truncated", plist(kGravityFile).substr(0, 200), "particle file"},
        {"an array at the top", "<plist><array><real>1</real></array></plist>", "not a dictionary"},
        {"no particles", plist({{"particleLifespan", "1"}}), "maxParticles"},
        {"too many particles", plist({{"maxParticles", "200000"}}), "maxParticles"},
        {"a word for a number", plist({{"maxParticles", "5"}, {"speed", "fast"}}), "'speed'"},
        {"not finite", withEntry("<key>angle</key><string>1e400</string>"), "'angle'"},
        {"a real that is no number", withEntry("<key>speed</key><real>1e400</real>"), "particle file"},
        {"unknown emitter", plist({{"maxParticles", "5"}, {"emitterType", "3"}}), "emitterType"},
        {"unknown blend factor", plist({{"maxParticles", "5"}, {"blendFuncSource", "12345"}}), "blendFuncSource"},
        {"bad position type", plist({{"maxParticles", "5"}, {"positionType", "-1"}}), "positionType"},
        {"picture data that is not Base64", plist({{"maxParticles", "5"}, {"textureImageData", "@@@@"}}),
         "textureImageData"},
        // "eJzL" starts a zlib stream that ends far too early.
        {"picture data that does not inflate", plist({{"maxParticles", "5"}, {"textureImageData", "eJzLSM0="}}),
         "textureImageData"},
    };
    for (const auto& c : cases) {
        // The label is attached to any failure inside the loop, since the two expectations look
        // the same for all rows.
        SCOPED_TRACE(c.label);
        ParticleConfig config;
        std::string error;
        EXPECT_FALSE(parse(c.text, config, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// PNG bytes of a w x h picture of one colour.
std::vector<uint8_t> png(int w, int h, engine::Color4B c) {
    std::vector<uint8_t> out;
    std::string error;
    const auto px = rendertest::solidPixels(w, h, c);
    // A non-fatal check, because the ASSERT macros return without a value and cannot be used in a
    // function that returns a vector. The same holds for deflated().
    EXPECT_TRUE(engine::encodePng(px.data(), w, h, true, out, error)) << error;
    return out;
}

// windowBits 15: zlib, 31: gzip.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& in, int windowBits) {
    z_stream s;
    // Zeroing sets zalloc, zfree and opaque to null, which makes zlib use its own allocator;
    // deflateInit2 reads them.
    std::memset(&s, 0, sizeof(s));
    EXPECT_EQ(deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound needs the initialised stream, so it comes after deflateInit2. With room for the
    // worst case, a single deflate call with Z_FINISH can complete and return Z_STREAM_END, and no
    // output loop is needed.
    std::vector<uint8_t> out(deflateBound(&s, in.size()) + 32);
    // zlib's next_in is not const by default; deflate reads the input and does not write to it.
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer from its worst-case size to the bytes really produced, so no trailing zeros
    // end up in the Base64 text.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

class ParticleFileLoadTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        // The base set-up has to run before the scene is started on top of it.
        EngineTest::SetUp();
        scene = startScene();
    }
    // Writes the entries as a particle file in the temporary directory and returns the full path,
    // ready for create.
    std::string write(const std::string& name, const KeyValues& entries) {
        const std::string path = dir.file(name);
        rendertest::writeText(path, plist(entries));
        return path;
    }

    rendertest::TempDir dir;
    engine::Scene* scene = nullptr;
};

TEST_F(ParticleFileLoadTest, AFileMakesARunningSystemWithTheTextureBesideIt) {
    // The entry added below holds the bare name "spark.png", so the picture is found only if the
    // name is resolved against the folder of the particle file.
    rendertest::writePng(dir.file("spark.png"), rendertest::solidPixels(4, 4, engine::Color4B(0, 255, 0, 255)), 4, 4);
    KeyValues entries = kGravityFile;
    entries.emplace_back("textureFileName", "spark.png");
    engine::ParticleSystemQuad* p = engine::ParticleSystemQuad::create(write("fire.plist", entries));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixel(1, 1), engine::Color4B(0, 255, 0, 255));
    EXPECT_EQ(p->getPosition(), engine::Point(160, 240));
    EXPECT_EQ(p->getTotalParticles(), 40u);
    EXPECT_EQ(p->getBlendFunc(), engine::BlendFunc::additive());
    scene->addChild(p);
    // At 80 births a second and 30 frames a second, three frames bring about 8 particles, well
    // inside the limit of 40.
    pump.step(3);
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_LE(p->getParticleCount(), 40u);
}

// The same picture is embedded raw, zlib-compressed and gzip-compressed, and all three must give
// the same blue pixel. No file called embedded-*.png is written, so the texture can come only from
// the data. The name differs per case, so a picture loaded for one case cannot answer for another
// by name.
TEST_F(ParticleFileLoadTest, PictureDataInTheFileBecomesTheTexture) {
    const std::vector<uint8_t> picture = png(2, 2, engine::Color4B(0, 0, 255, 255));
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"plain", picture},
        {"zlib", deflated(picture, 15)},
        {"gzip", deflated(picture, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string data = engine::base64Encode(c.bytes.data(), c.bytes.size());
        engine::ParticleSystemQuad* p = engine::ParticleSystemQuad::create(
            write(std::string(c.label) + ".plist",
                  {{"maxParticles", "3"}, {"textureFileName", std::string("embedded-") + c.label + ".png"},
                   {"textureImageData", data}}));
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->getTexture(), nullptr);
        EXPECT_EQ(p->getTexture()->getPixel(0, 0), engine::Color4B(0, 0, 255, 255));
    }
}

TEST_F(ParticleFileLoadTest, UnreadableFilesAndMissingTexturesMakeNoSystem) {
    // The capture must exist before the first create call. It is not cleared between the cases, so
    // each check looks for a different text.
    rendertest::LogCapture logs;
    EXPECT_EQ(engine::ParticleSystemQuad::create(dir.file("none.plist")), nullptr);
    EXPECT_TRUE(logs.contains("cannot read"));
    EXPECT_EQ(engine::ParticleSystemQuad::create(write("bad.plist", {{"maxParticles", "0"}})), nullptr);
    EXPECT_TRUE(logs.contains("maxParticles"));
    EXPECT_EQ(engine::ParticleSystemQuad::create(
                  write("lost.plist", {{"maxParticles", "3"}, {"textureFileName", "gone.png"}})),
              nullptr);
    EXPECT_TRUE(logs.contains("no texture"));
    // Valid Base64 around bytes that are no PNG: decoding the text succeeds, and the failure has
    // to come from reading the picture.
    const std::string notPng = engine::base64Encode(std::string("GIF89a not a png"));
    EXPECT_EQ(engine::ParticleSystemQuad::create(
                  write("gif.plist", {{"maxParticles", "3"}, {"textureImageData", notPng}})),
              nullptr);
}

}  // namespace
