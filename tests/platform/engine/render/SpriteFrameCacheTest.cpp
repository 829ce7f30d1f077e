/*
 * Loads small plist sheets from a temporary directory into the sprite frame cache and checks the
 * frames, textures and log lines that result. The fixture's SetUp puts sheets and pictures in
 * place; tests then load sheets by full path and look frames up by name. A sheet already loaded is
 * skipped until the cache forgets it, which several tests depend on. Removal goes by reference
 * counts, so those tests retain frames and step the pump first. Two plain tests call the string
 * and plist parsers directly, and a long one compares loading ahead on a worker with loading at
 * once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "RenderTestKit.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Workers.h"
#include "engine/render/Plist.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureCache.h"
#include "support/EngineTest.h"

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

class SpriteFrameCacheTest : public testkit::EngineTest {
protected:
    // The pictures are written beside the copied sheets, where the tests expect them to be found:
    // the format 2 sheet uses sheet.png and the format 0 sheet uses sheet_format0.png.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"sheet_format0.plist", "sheet_format2.plist", "sheet_format3.plist"}) {
            // Without an overwrite option copy_file throws when the target exists, so the
            // directory must not hold these names yet.
            std::filesystem::copy_file(std::string(TEST_SOURCE_DIR) + "/fixtures/render/" + name, dir.file(name));
        }
        // The tests divide texture coordinates by this 32x16 size, so another size would change
        // the values they expect.
        rendertest::writeSolidPng(dir, "sheet.png", 32, 16, engine::Color4B(255, 255, 255, 255));
        rendertest::writeSolidPng(dir, "sheet_format0.png", 16, 16, engine::Color4B(255, 255, 255, 255));
    }
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
    // gtest makes a new fixture object for each test and SetUp writes the files anew, so a test
    // may overwrite a sheet or a picture.
    rendertest::TempDir dir;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, LoadsFramesOfASheet) {
    // The capture has to exist before the load whose log line it checks. A malformed entry is
    // skipped by itself: broken.png is dropped while the sheet's other two frames go in.
    rendertest::LogCapture logs;
    cache()->addSpriteFramesWithFile(dir.file("sheet_format2.plist"));
    EXPECT_TRUE(logs.contains("1 malformed frames skipped"));
    EXPECT_TRUE(cache()->hasSpriteFrame("btn_ok.png"));
    EXPECT_FALSE(cache()->hasSpriteFrame("broken.png"));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 2u);

    SpriteFrame* turned = cache()->spriteFrameByName("btn_turned.png");
    ASSERT_NE(turned, nullptr);
    // The rectangle keeps the size as shown, 8 wide and 4 high, although the frame lies turned in
    // the atlas. Code that reads the picture has to swap the two when isRotated is true.
    EXPECT_EQ(turned->getRect(), Rect(16, 0, 8, 4));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffset(), Point(1, -1));
    EXPECT_EQ(turned->getOriginalSize(), Size(12, 8));
    EXPECT_EQ(turned->getTexture(), engine::TextureCache::getInstance()->textureForKey(dir.file("sheet.png")));

    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("btn_turned.png");
    ASSERT_NE(sprite, nullptr);
    // The content size is the untrimmed 12x8, not the 8x4 of the frame's rectangle.
    EXPECT_EQ(sprite->getContentSize(), Size(12, 8));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    // The atlas region is 4 wide and 8 high at (16, 0) of a 32x16 texture.
    EXPECT_FLOAT_EQ(sprite->getQuad().tl.texCoords.u, 20.f / 32.f);
    // A turned frame has its shown top left at the region's right edge, 16 + 4 = 20, and its shown
    // bottom right at the lower edge, 0 + 8 = 8. Were the turn ignored, these would be 16/32 and
    // 4/16.
    EXPECT_FLOAT_EQ(sprite->getQuad().br.texCoords.v, 8.f / 16.f);
}

TEST_F(SpriteFrameCacheTest, ReadsOlderAndNewerFormats) {
    cache()->addSpriteFramesWithFile(dir.file("sheet_format0.plist"));
    SpriteFrame* old = cache()->spriteFrameByName("old_style");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getRect(), Rect(2, 3, 5, 6));
    EXPECT_EQ(old->getOffset(), Point(0.5f, -1));
    EXPECT_EQ(old->getOriginalSize(), Size(7, 8));  // sizes are taken as magnitudes
    EXPECT_EQ(old->getTexture(), engine::TextureCache::getInstance()->textureForKey(dir.file("sheet_format0.png")));

    cache()->addSpriteFramesWithFile(dir.file("sheet_format3.plist"));
    SpriteFrame* icon = cache()->spriteFrameByName("icon_a");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getRect(), Rect(4, 4, 4, 4));
    // An alias leads to the very same frame object, not to a copy, and hasSpriteFrame answers for
    // it too.
    EXPECT_EQ(cache()->spriteFrameByName("icon_alias"), icon);
    EXPECT_TRUE(cache()->hasSpriteFrame("icon_alias"));
}

TEST_F(SpriteFrameCacheTest, RecordsFramesAddedOrFoundWhileLoading) {
    // The test owns this vector and the cache appends to it while it is set. The size goes 2 after
    // the first load, 2 after the skipped one, 4 after the repeated one, and stays 4 once the list
    // is detached.
    std::vector<SpriteFrame*> record;
    cache()->setRecordList(&record);
    cache()->addSpriteFramesWithFile(dir.file("sheet_format2.plist"));
    EXPECT_EQ(record.size(), 2u);
    // Loaded already: nothing happens, nothing is recorded.
    cache()->addSpriteFramesWithFile(dir.file("sheet_format2.plist"));
    EXPECT_EQ(record.size(), 2u);
    // Forgotten: loading again finds the frames there and records them.
    cache()->removeLoadedFileNames();
    EXPECT_FALSE(cache()->isSheetLoaded(dir.file("sheet_format2.plist")));
    // Forgetting the file names leaves the frames in place, so this one can still be looked up.
    // Comparing it after the next load shows that the frame was kept, not replaced.
    SpriteFrame* before = cache()->spriteFrameByName("btn_ok.png");
    cache()->addSpriteFramesWithFile(dir.file("sheet_format2.plist"));
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(cache()->spriteFrameByName("btn_ok.png"), before);
    // The search starts at the third entry, so what the first load recorded cannot satisfy it.
    EXPECT_TRUE(std::find(record.begin() + 2, record.end(), before) != record.end());
    cache()->setRecordList(nullptr);
    cache()->removeLoadedFileNames();
    cache()->addSpriteFramesWithFile(dir.file("sheet_format2.plist"));
    EXPECT_EQ(record.size(), 4u);
}

TEST_F(SpriteFrameCacheTest, RemoveUnusedKeepsReferencedFramesAndForgetsSheets) {
    // Being recorded does not count as a use: btn_turned.png is recorded by this load and is still
    // removed below.
    std::vector<SpriteFrame*> record;
    cache()->setRecordList(&record);
    cache()->addSpriteFramesWithFile(dir.file("sheet_format2.plist"));
    cache()->setRecordList(nullptr);
    SpriteFrame* kept = cache()->spriteFrameByName("btn_ok.png");
    // This extra reference is what makes the frame count as used. It is given back after the
    // checks.
    kept->retain();
    // Drains the autorelease pool. A frame still waiting there would count as referenced and
    // survive the removal.
    pump.step();
    cache()->removeUnusedSpriteFrames();
    EXPECT_TRUE(cache()->hasSpriteFrame("btn_ok.png"));
    EXPECT_FALSE(cache()->hasSpriteFrame("btn_turned.png"));
    EXPECT_FALSE(cache()->isSheetLoaded(dir.file("sheet_format2.plist")));
    kept->release();

    // The sheet lost a frame and was forgotten, so this call reads it again and brings
    // btn_turned.png back. For a sheet still counted as loaded it would do nothing.
    cache()->addSpriteFramesWithFile(dir.file("sheet_format2.plist"));
    EXPECT_TRUE(cache()->hasSpriteFrame("btn_turned.png"));
    cache()->removeSpriteFramesFromFile(dir.file("sheet_format2.plist"));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}

// Only the sheets that lost a frame are read again: one whose frames all
// stay is still loaded, so adding it again costs nothing.
TEST_F(SpriteFrameCacheTest, RemoveUnusedForgetsOnlyTheSheetsThatLostAFrame) {
    const std::string whole = dir.file("sheet_format0.plist"), split = dir.file("sheet_format2.plist");
    // `held` names the frames kept alive during the removal, and the flags say which of the two
    // sheets must still count as loaded afterwards. The format 2 sheet has two frames, so in the
    // fourth row holding btn_ok.png is not enough: btn_turned.png goes and the sheet is forgotten.
    const struct {
        std::vector<const char*> held;
        bool wholeLoaded, splitLoaded;
    } cases[] = {
        {{}, false, false},
        {{"old_style"}, true, false},
        {{"btn_ok.png", "btn_turned.png"}, false, true},
        {{"old_style", "btn_ok.png"}, true, false},
        {{"old_style", "btn_ok.png", "btn_turned.png"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held.size());
        // Clears the frames and loaded names left by the previous row, so that the three loads
        // below really read their files.
        cache()->removeSpriteFrames();
        cache()->addSpriteFramesWithFile(whole);
        cache()->addSpriteFramesWithFile(split);
        // A frame of another sheet going does not make these read again.
        cache()->addSpriteFramesWithFile(dir.file("sheet_format3.plist"));
        // Filled in the order of c.held, because the comparison near the end of the loop matches
        // the two by index.
        std::vector<SpriteFrame*> held;
        for (const char* name : c.held) {
            held.push_back(cache()->spriteFrameByName(name));
            held.back()->retain();
        }
        pump.step();  // nothing waits in the autorelease pool
        cache()->removeUnusedSpriteFrames();
        EXPECT_FALSE(cache()->isSheetLoaded(dir.file("sheet_format3.plist")));
        EXPECT_EQ(cache()->isSheetLoaded(whole), c.wholeLoaded);
        EXPECT_EQ(cache()->isSheetLoaded(split), c.splitLoaded);
        // Nothing but the held frames remains; in the fourth row that is 2, old_style and
        // btn_ok.png.
        EXPECT_EQ(cache()->getSpriteFrameCount(), c.held.size());
        // Read again where forgotten: every frame is back, the held ones unchanged.
        cache()->addSpriteFramesWithFile(whole);
        cache()->addSpriteFramesWithFile(split);
        EXPECT_TRUE(cache()->hasSpriteFrame("old_style"));
        EXPECT_TRUE(cache()->hasSpriteFrame("btn_turned.png"));
        for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(cache()->spriteFrameByName(c.held[i]), held[i]);
        // Gives back the references taken above. Otherwise these frames would still count as used
        // in the rows that follow.
        for (SpriteFrame* frame : held) frame->release();
    }
}

TEST_F(SpriteFrameCacheTest, BadSheetsAddNothingAndSayWhy) {
    struct Case {
        const char* name;
        const char* content;
        const char* log;
    };
    // Each row fails at a different step. The format and texture rows carry an empty but present
    // `frames` dictionary, so they get past the check for it and fail on format 9 or on gone.png,
    // which is not in the directory.
    const Case cases[] = {
        {"notxml.plist", "this is not xml <", "malformed XML"},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\""},
        {"badformat.plist",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>9</integer>"
         "</dict></dict></plist>",
         "unknown sheet format"},
        {"orphan.plist", "<plist><dict><key>frames</key></dict></plist>", "no value"},
        {"notexture.plist",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
         "<string>gone.png</string></dict></dict></plist>",
         "cannot load its texture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rendertest::writeText(dir.file(c.name), c.content);
        // A capture per row, so a line logged for an earlier sheet cannot satisfy this one.
        rendertest::LogCapture logs;
        cache()->addSpriteFramesWithFile(dir.file(c.name));
        EXPECT_TRUE(logs.contains(c.log));
        // A sheet that failed is not marked as loaded, so a later call for it is not skipped.
        EXPECT_FALSE(cache()->isSheetLoaded(dir.file(c.name)));
    }
    rendertest::LogCapture logs;
    cache()->addSpriteFramesWithFile(dir.file("absent.plist"));
    EXPECT_TRUE(logs.contains("absent.plist"));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    EXPECT_EQ(cache()->spriteFrameByName("anything"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ResetEmptiesTheCacheAndDetachesTheRecord) {
    std::vector<SpriteFrame*> record;
    cache()->setRecordList(&record);
    cache()->addSpriteFramesWithFile(dir.file("sheet_format3.plist"));
    // The record vector is local to the test, so the reset has to drop the cache's pointer to it.
    // A load in a later test would otherwise append to a vector that no longer exists.
    engine::resetAllState();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    EXPECT_EQ(cache()->getRecordList(), nullptr);
    // This name is an alias, so aliases have to be cleared along with the frames.
    EXPECT_FALSE(cache()->hasSpriteFrame("icon_alias"));
}

// A reset that keeps the memos still empties the cache; the sheet read again
// is the file's present text, not what a memo held for its name.
TEST_F(SpriteFrameCacheTest, ASheetReadAgainIsTheFileAsItIsNow) {
    const std::string sheet = dir.file("changing.plist");
    const std::string fixtures = std::string(TEST_SOURCE_DIR) + "/fixtures/render/";
    std::filesystem::copy_file(fixtures + "sheet_format2.plist", sheet);
    cache()->addSpriteFramesWithFile(sheet);
    ASSERT_TRUE(cache()->hasSpriteFrame("btn_ok.png"));

    engine::resetAllStateKeepingMemos();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    {
        rendertest::LogCapture logs;
        cache()->addSpriteFramesWithFile(sheet);
        // The skipped entry has to be logged on the second reading as well, even where a kept memo
        // could spare some of the work.
        EXPECT_TRUE(logs.contains("1 malformed frames skipped"));
    }
    SpriteFrame* turned = cache()->spriteFrameByName("btn_turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getRect(), Rect(16, 0, 8, 4));
    EXPECT_TRUE(turned->isRotated());

    std::filesystem::copy_file(fixtures + "sheet_format3.plist", sheet,
                               std::filesystem::copy_options::overwrite_existing);
    // A sheet that counts as loaded is skipped, so the cache has to forget it before the changed
    // text can show.
    cache()->removeSpriteFrames();
    cache()->addSpriteFramesWithFile(sheet);
    EXPECT_TRUE(cache()->hasSpriteFrame("icon_a"));
    EXPECT_TRUE(cache()->hasSpriteFrame("icon_alias"));
    EXPECT_FALSE(cache()->hasSpriteFrame("btn_ok.png"));
}

TEST(SheetStrings, ReadOnlyWellFormedNumbers) {
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    };
    // Blanks around braces and commas, signs and fractions are accepted. A missing or extra
    // number, a letter or inf refuses the whole string, and the rectangle is then not looked at.
    const Case cases[] = {
        {"{{1,2},{3,4}}", true, Rect(1, 2, 3, 4)},
        {"{ {1.5, 2} , {3, 4.25} }", true, Rect(1.5f, 2, 3, 4.25f)},
        {"{{-1,2},{3,4}}", true, Rect(-1, 2, 3, 4)},
        {"{{1,2},{3}}", false, Rect()},
        {"{{1,2},{3,4,5}}", false, Rect()},
        {"{{1,x},{3,4}}", false, Rect()},
        {"{{1,2},{3,inf}}", false, Rect()},
        {"", false, Rect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Rect r;
        EXPECT_EQ(engine::parseRectString(c.text, r), c.ok);
        if (c.ok) {
            EXPECT_EQ(r, c.rect);
        }
    }
    Point p;
    EXPECT_TRUE(engine::parsePointString("{3,-4}", p));
    EXPECT_EQ(p, Point(3, -4));
    Size s;
    EXPECT_FALSE(engine::parseSizeString("{3}", s));
}

TEST(Plist, RefusesDeepNestingAndStrayElements) {
    // The 80 arrays are properly closed, so depth is the one thing wrong with this document, and
    // the error has to say so.
    std::string deep = "<plist>";
    for (int i = 0; i < 80; ++i) deep += "<array>";
    for (int i = 0; i < 80; ++i) deep += "</array>";
    deep += "</plist>";
    engine::PlistValue root;
    std::string error;
    EXPECT_FALSE(engine::parsePlist(deep.data(), deep.size(), root, error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;

    // A value stands in the dict with no key before it.
    const std::string stray = "<plist><dict><string>x</string></dict></plist>";
    EXPECT_FALSE(engine::parsePlist(stray.data(), stray.size(), root, error));
    // Text that is no number fails the parse instead of reading as 0.
    const std::string nan = "<plist><integer>twelve</integer></plist>";
    EXPECT_FALSE(engine::parsePlist(nan.data(), nan.size(), root, error));

    const std::string ok =
        "<plist><dict><key>n</key><real>2.5</real><key>b</key><true/><key>s</key><string>7</string>"
        "<key>a</key><array><integer>1</integer></array></dict></plist>";
    // The same root and error are used again after three refusals, and a good document still has
    // to parse into them.
    ASSERT_TRUE(engine::parsePlist(ok.data(), ok.size(), root, error)) << error;
    EXPECT_DOUBLE_EQ(root.get("n")->asNumber(), 2.5);
    EXPECT_TRUE(root.get("b")->asBool());
    // The accessors convert where they can: the string "7" reads as the number 7.
    EXPECT_DOUBLE_EQ(root.get("s")->asNumber(), 7.0);
    EXPECT_EQ(root.get("a")->array.size(), 1u);
    // An absent key gives null, so a caller has to check the result before using it.
    EXPECT_EQ(root.get("missing"), nullptr);
    EXPECT_EQ(root.get("a")->asString(), "");
}

// Reading a sheet ahead (its picture decoded on a worker) leaves the caches
// and the log as loading it at once does, for good sheets and bad ones, and a
// reset drops a decode under way.
TEST_F(SpriteFrameCacheTest, ReadingAheadEndsAsLoadingAtOnceDoes) {
    // Half-transparent pixels: the worker's premultiplication must match the load's.
    rendertest::writeSolidPng(dir, "sheet.png", 32, 16, engine::Color4B(200, 100, 50, 128));
    rendertest::writeText(dir.file("broken.png"), "not a picture");
    rendertest::writeText(dir.file("broken.plist"),
                          "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
                          "<string>broken.png</string></dict></dict></plist>");
    rendertest::writeText(dir.file("gone.plist"),
                          "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
                          "<string>gone.png</string></dict></dict></plist>");
    rendertest::writeText(dir.file("notxml.plist"), "this is not xml <");
    // Two good sheets, then one for each failure: an undecodable picture, a missing picture, bad
    // XML and a missing sheet.
    const std::vector<std::string> sheets = {"sheet_format2.plist", "sheet_format0.plist", "broken.plist",
                                             "gone.plist",          "notxml.plist",        "absent.plist"};
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // What the caches hold and what was logged, as text.
    auto outcome = [&](const std::vector<std::string>& logged) {
        std::string out;
        for (const std::string& sheet : sheets) out += sheet + (cache()->isSheetLoaded(dir.file(sheet)) ? " loaded\n" : " not\n");
        for (const std::string& name : cache()->getSpriteFrameNames()) {
            SpriteFrame* f = cache()->spriteFrameByName(name);
            const engine::Texture2D* t = f->getTexture();
            out += name + " " + textures->getKeyForTexture(t) + " " + std::to_string(t->getPixelsWide()) + "x" +
                   std::to_string(t->getPixelsHigh()) + " " + std::to_string(f->getRect().origin.x) + "\n";
            const uint8_t* p = t->getPixels();
            out += std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
                   std::to_string(p[3]) + "\n";
        }
        for (const std::string& line : logged) out += line + "\n";
        return out;
    };
    std::string atOnce;
    {
        rendertest::LogCapture logs;
        for (const std::string& sheet : sheets) cache()->addSpriteFramesWithFile(dir.file(sheet));
        atOnce = outcome(logs.lines());
    }
    // The second run has to start from empty caches, since sheets already loaded would be skipped.
    engine::resetAllState();
    std::string ahead;
    {
        rendertest::LogCapture logs;
        for (const std::string& sheet : sheets) {
            // False means the picture is still being decoded, so the call is repeated. It has to
            // become true for the failing sheets as well, or this loop would not end.
            while (!cache()->addSpriteFramesAhead(dir.file(sheet))) {
            }
        }
        ahead = outcome(logs.lines());
    }
    EXPECT_EQ(ahead, atOnce);
    // Two runs that loaded nothing would also be equal; finding a known frame rules that out.
    EXPECT_NE(atOnce.find("btn_ok.png"), std::string::npos);

    // Loading at once a sheet whose picture is being decoded takes that decode.
    engine::resetAllState();
    EXPECT_FALSE(cache()->addSpriteFramesAhead(dir.file("sheet_format2.plist")));
    cache()->addSpriteFramesWithFile(dir.file("sheet_format2.plist"));
    EXPECT_TRUE(cache()->isSheetLoaded(dir.file("sheet_format2.plist")));
    // The sheet is loaded by now, so there is nothing to wait for and the answer is true at once.
    // The single texture shows that the picture was not added twice.
    EXPECT_TRUE(cache()->addSpriteFramesAhead(dir.file("sheet_format2.plist")));
    EXPECT_EQ(textures->getTextureCount(), 1u);

    // A reset while the picture decodes: nothing of it comes back afterwards.
    engine::resetAllState();
    EXPECT_FALSE(cache()->addSpriteFramesAhead(dir.file("sheet_format0.plist")));
    engine::resetAllState();
    while (engine::workers::pending() > 0) std::this_thread::yield();
    // The workers are idle here, so a result that outlived the reset would have had its chance to
    // appear. The picture has to be decoded afresh instead, and no texture is counted yet.
    EXPECT_EQ(textures->loadAhead(dir.file("sheet_format0.png")), engine::TextureCache::Ahead::Decoding);
    EXPECT_EQ(textures->getTextureCount(), 0u);
    while (!cache()->addSpriteFramesAhead(dir.file("sheet_format0.plist"))) {
    }
    EXPECT_EQ(textures->getTextureCount(), 1u);
    EXPECT_TRUE(cache()->hasSpriteFrame("old_style"));
    EXPECT_EQ(textures->loadAhead(dir.file("absent.png")), engine::TextureCache::Ahead::Unavailable);
}
