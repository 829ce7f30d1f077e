// The sprite-letter label over the sample sheets FNT01 and nc_cmn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Util/LabelASFont.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Point;
using Util::LabelASFont;

// Each test gets a fresh set-up with both sheets loaded and looks at a label from outside: letters
// lists the sprites it placed, in text order, and shows tells whether one displays a given frame.
class LabelASFontTest : public testkit::EngineTest {
protected:
    // The base set-up runs first. The search path must then come before the sheets, as the plists
    // are given by bare name and are found through it.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(std::string(PROJECT_RESOURCES_DIR) + "/", true);
        // As the start-up scene loads them.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("FNT01.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn.plist");
    }
    // The tests take nullptr to mean that the cache holds no such frame.
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    }
    static std::vector<engine::Sprite*> letters(const LabelASFont* label) {
        return label->getChildrenOfType<engine::Sprite>();
    }
    // The frame a letter shows, by the ASCII character it stands for.
    static bool shows(engine::Sprite* letter, const char* prefix, const std::string& character) {
        // The name is the prefix followed by the UTF-8 bytes of the full-width form, so '1' in
        // FNT01_ is "FNT01_" plus EF BC 91. Callers hand over the result of fullWidthOf, which
        // must not be null here, since a std::string cannot be built from null.
        return letter->isFrameDisplayed(frame(prefix + character));
    }
};

// Most cases are the ASCII code plus 0xFEE0: '1' is 0x31 and gives U+FF11. The minus, both quotes,
// the backslash, the tilde and the space break that rule and have code points of their own, so a
// plain offset would ask for the wrong frames.
TEST_F(LabelASFontTest, FramesAreNamedByFullWidthForms) {
    struct Case {
        char c;
        const char* form;
    } cases[] = {{'1', "\xEF\xBC\x91"}, {'A', "\xEF\xBC\xA1"}, {'z', "\xEF\xBD\x9A"}, {'!', "\xEF\xBC\x81"},
                 {'-', "\xE2\x88\x92"}, {'"', "\xE2\x80\x9D"}, {'\'', "\xE2\x80\x99"}, {'\\', "\xEF\xBF\xA5"},
                 {'~', "\xE3\x80\x9C"}, {' ', "\xE3\x80\x80"}, {'}', "\xEF\xBD\x9D"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(LabelASFont::fullWidthOf(c.c), c.form) << c.c;
        // The space has a form but is left out of the frame check: a label moves on by a width for
        // it and places no sprite.
        if (c.c != ' ') {
            for (const char* prefix : {"FNT01_", "FNT04_", "FNT05_", "FNT03_"}) {
                EXPECT_NE(frame(std::string(prefix) + c.form), nullptr) << prefix << c.c;
            }
        }
    }
    // Characters outside 0x20 to 0x7E have no form. Callers must expect null for them.
    EXPECT_EQ(LabelASFont::fullWidthOf('\n'), nullptr);
    EXPECT_EQ(LabelASFont::fullWidthOf('\x7F'), nullptr);
}

// Groups are counted from the last digit, and the minus sign takes a letter index without counting
// as a digit. So 1234567 by 3 is 1|234|567 with gaps after indices 0 and 3, -1234 has its gap
// after index 1, and -123 has none after the sign. A group size of 0 turns grouping off.
TEST_F(LabelASFontTest, NumbersGroupFromTheRight) {
    struct Case {
        int number;
        int group;
        std::vector<int> gapsAfter;  // letter indices followed by a group gap
    } cases[] = {
        {1000, 3, {0}},           {1234567, 3, {0, 3}}, {-1234, 3, {1}}, {123, 3, {}}, {-123, 3, {}},
        {-1234567, 3, {1, 4}},    {12, 1, {0}},         {-12, 1, {1}},   {1234567, 0, {}},
        {1234567, 4, {2}},
    };
    // Kerning, offset and gap are read from the table, so the expected layout follows the row of
    // type 1.
    const LabelASFont::FontInfo* font = LabelASFont::getFontInfo(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " by " + std::to_string(c.group));
        LabelASFont* label = LabelASFont::create(c.number, 1, 20.f);
        ASSERT_NE(label, nullptr);
        label->setIndentOfNumberLetters(c.group);
        // Size times the font's factor times 0.01, here 0.365.
        const float s = 20.f * 1.825f * 0.01f;
        ASSERT_FLOAT_EQ(label->getLetterScale(), s);
        const std::string text = std::to_string(c.number);
        const std::vector<engine::Sprite*> placed = letters(label);
        ASSERT_EQ(placed.size(), text.size());
        // Rebuilds the layout by hand: x is where the next letter should start, in the label's
        // scaled units.
        float x = 0.f;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const char ch[2] = {text[i], 0};
            EXPECT_TRUE(shows(placed[i], "FNT01_", LabelASFont::fullWidthOf(ch[0]))) << i;
            EXPECT_NEAR(placed[i]->getPositionX(), x, 1e-3) << i;
            EXPECT_FLOAT_EQ(placed[i]->getPositionY(), font->yOffset * s);
            EXPECT_FLOAT_EQ(placed[i]->getScale(), s);
            EXPECT_EQ(placed[i]->getTag(), static_cast<int>(i));
            // With the anchor at the lower left corner, a letter's position is its left edge,
            // which is what lets the widths be summed.
            EXPECT_EQ(placed[i]->getAnchorPoint(), Point(0, 0));
            const float w = placed[i]->getContentSize().width;
            const bool last = i + 1 == placed.size();
            // Kerning is taken off between letters but not after the last one, so the final x is
            // also the right edge of the text and serves as the expected content width.
            x += (last ? w : w - font->kerning) * s;
            for (int g : c.gapsAfter) {
                if (g == static_cast<int>(i)) x += font->groupGap * s;
            }
        }
        EXPECT_NEAR(label->getContentSize().width, x, 1e-3);
        EXPECT_FLOAT_EQ(label->getContentSize().height, placed.back()->getContentSize().height * s);
        EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
    }
}

TEST_F(LabelASFontTest, SameTextOrNumberKeepsItsLetters) {
    LabelASFont* label = LabelASFont::create(1234, 1, 20.f);
    label->setIndentOfNumberLetters(3);
    // These are pointers, so equal lists mean that the very same sprites were kept, not just that
    // they look alike.
    const std::vector<engine::Sprite*> before = letters(label);
    label->setNumber(1234);
    EXPECT_EQ(letters(label), before);
    label->setIndentOfNumberLetters(3);
    EXPECT_EQ(letters(label), before);
    label->setNumber(1235);
    EXPECT_NE(letters(label), before);
    EXPECT_EQ(label->getNumber(), 1235);
    // A text after a number makes a text label: no groups any more.
    label->setString("1236");
    EXPECT_EQ(label->getNumber(), LabelASFont::kNoNumber);
    EXPECT_FLOAT_EQ(label->getContentSize().width, LabelASFont::create("1236", 1, 20.f)->getContentSize().width);
    // The group size of 3 has outlived the text set in between: 1|236 is wider than the plain text
    // by one gap, 10 units times the scale of 0.365, or 3.65.
    label->setNumber(1236);
    EXPECT_NEAR(label->getContentSize().width - LabelASFont::create("1236", 1, 20.f)->getContentSize().width,
                10.f * label->getLetterScale(), 1e-3);
    label->setString("12x");
    const std::vector<engine::Sprite*> text = letters(label);
    label->setString("12x");
    EXPECT_EQ(letters(label), text);
    label->setIndentOfNumberLetters(4);  // a text is not rebuilt for a group size
    EXPECT_EQ(letters(label), text);
    // Null counts as an empty text: the old letters go and the width falls to zero.
    label->setString(nullptr);
    EXPECT_TRUE(letters(label).empty());
    EXPECT_EQ(label->getContentSize().width, 0.f);
    // The smallest int is a number too.
    label->setNumber(LabelASFont::kNoNumber);
    // kNoNumber doubles as the mark for a label without a number, which is what this label had
    // just before. Comparing numbers alone would therefore take the call for a repeat and place
    // nothing. The 11 letters are the sign and ten digits.
    EXPECT_EQ(label->getString(), "-2147483648");
    EXPECT_EQ(letters(label).size(), 11u);
}

TEST_F(LabelASFontTest, LettersStillDrawAfterASceneChangeDropsTheUnusedFrames) {
    engine::Scene* scene = startScene();
    // Its sprites hold the frames of 1 and 2 through the removal below; the other digits have no
    // such holder.
    LabelASFont* kept = LabelASFont::create(12, 1, 20.f);
    scene->addChild(kept);
    pump.step(1);  // nothing waits in the autorelease pool
    // What the town's loading does: frames no sprite holds go, the resident sheets' too.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    // Proves that the frame is really gone, so the labels below can show a 5 only if the label
    // code brings it back.
    EXPECT_EQ(frame("FNT01_５"), nullptr);
    LabelASFont* made = LabelASFont::create(2015, 1, 20.f);
    EXPECT_EQ(letters(made).size(), 4u) << "a label made afterwards";
    // Neither digit was on this label before, so both frames have to be looked up again.
    kept->setNumber(59);
    ASSERT_EQ(letters(kept).size(), 2u) << "a label kept across it, showing new digits";
    EXPECT_TRUE(shows(letters(kept)[0], "FNT01_", "５"));
}

TEST_F(LabelASFontTest, MissingFramesControlCharactersAndBrokenSequencesAreSkipped) {
    const LabelASFont::FontInfo* font = LabelASFont::getFontInfo(1);
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\xA9" "2" written as one would be read as a single escape.
    struct Case {
        const char* text;
        const char* shown;  // the ASCII forms of the letters placed
    } cases[] = {
        {"1\n2", "12"},
        {"1\xC3\xA9" "2", "12"},               // no frame for the accented letter
        {"\xEF\xBC\x91" "2", "12"},            // a full-width character is its own frame name
        {"1\xE3\x81", "1"},                    // a three-byte lead at the end: never read past it
        {"1\xEF\xBC", "1"},
        {"\xFF" "1\x80" "2\xC3", "12"},        // stray bytes
        {"1\xF0\x9F\x98\x80" "2", "12"},       // four bytes, no frame
        {"1\xE3" "22", "122"},                 // a lead without its continuation bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabelASFont* label = LabelASFont::create(c.text, 1, 20.f);
        ASSERT_NE(label, nullptr);
        const std::vector<engine::Sprite*> placed = letters(label);
        const std::string shown = c.shown;
        ASSERT_EQ(placed.size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(shows(placed[i], "FNT01_", LabelASFont::fullWidthOf(shown[i]))) << i;
        }
    }
    // A missing frame leaves no gap: "1é2" lays out as "12".
    LabelASFont* gap = LabelASFont::create("1\xC3\xA9" "2", 1, 20.f);
    LabelASFont* none = LabelASFont::create("12", 1, 20.f);
    // The skipped character leaves no child, so index 1 is the 2 in both labels.
    EXPECT_FLOAT_EQ(letters(gap)[1]->getPositionX(), letters(none)[1]->getPositionX());
    // A space moves on by the space width.
    LabelASFont* spaced = LabelASFont::create("1 2", 1, 20.f);
    // The space adds its width times the scale, with no kerning taken off, and gives no sprite, so
    // the 2 is again at index 1.
    EXPECT_NEAR(letters(spaced)[1]->getPositionX(),
                letters(none)[1]->getPositionX() + font->spaceWidth * spaced->getLetterScale(), 1e-3);
}

// Types 0 and 1 share a prefix and differ in factor and offset. The offset is scaled like the
// letters: type 2 at size 10 has a scale of 0.365, so its letter sits at -4.75 * 0.365, about
// -1.73.
TEST_F(LabelASFontTest, FontTableRows) {
    struct Case {
        int type;
        const char* prefix;
        float factor;
        float yOffset;
    } cases[] = {{0, "FNT01_", 0.9f, -9.f},     {1, "FNT01_", 1.825f, 0.f}, {2, "FNT03_", 3.65f, -4.75f},
                 {3, "FNT04_", 1.825f, -9.5f},  {4, "FNT05_", 1.825f, -9.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LabelASFont* label = LabelASFont::create("7", c.type, 10.f);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getLetterScale(), 10.f * c.factor * 0.01f);
        ASSERT_EQ(letters(label).size(), 1u);
        EXPECT_TRUE(shows(letters(label)[0], c.prefix, LabelASFont::fullWidthOf('7')));
        EXPECT_FLOAT_EQ(letters(label)[0]->getPositionY(), c.yOffset * label->getLetterScale());
    }
    // A type outside 0 to 4 gives no label, not one in a default font.
    EXPECT_EQ(LabelASFont::create("7", 5, 10.f), nullptr);
    EXPECT_EQ(LabelASFont::create("7", -1, 10.f), nullptr);
}

TEST_F(LabelASFontTest, ColourAndOpacityCascadeOnlyWhenAskedAndOnlyItsLettersAreChildren) {
    engine::Scene* scene = startScene();
    engine::Node* parent = engine::Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setColor(engine::Color3B(128, 255, 0));
    parent->setOpacity(128);
    scene->addChild(parent);
    LabelASFont* label = LabelASFont::create("12", 1, 20.f);
    parent->addChild(label);
    // Set while the flag is off, the white must show unmixed even though the parent cascades.
    label->setColor(engine::Color3B(255, 255, 255));
    EXPECT_EQ(label->getDisplayedColor(), engine::Color3B(255, 255, 255)) << "the flag is off";
    label->setCascadeColorEnabled(true);
    label->setCascadeOpacityEnabled(true);
    // The label reports false even after being switched on, yet the values checked below do follow
    // the parent. The getters therefore cannot tell whether the cascade is on.
    EXPECT_FALSE(label->isCascadeColorEnabled());
    EXPECT_FALSE(label->isCascadeOpacityEnabled());
    label->setColor(engine::Color3B(255, 255, 255));
    label->setOpacity(255);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(label->getDisplayedColor(), engine::Color3B(128, 255, 0));
    EXPECT_EQ(label->getDisplayedOpacity(), 128);
    // Letters show the label's mixed value as it is. Mixing the parent in a second time would turn
    // 128 into about 64.
    for (engine::Sprite* letter : letters(label)) {
        EXPECT_EQ(letter->getDisplayedColor(), engine::Color3B(128, 255, 0));
        EXPECT_EQ(letter->getDisplayedOpacity(), 128);
    }
    // New letters take the displayed values too.
    label->setString("345");
    EXPECT_EQ(letters(label)[2]->getDisplayedColor(), engine::Color3B(128, 255, 0));
    // The parent's later changes reach the letters once.
    parent->setColor(engine::Color3B(255, 255, 255));
    EXPECT_EQ(letters(label)[0]->getDisplayedColor(), engine::Color3B(255, 255, 255));

    // All three forms of addChild are ignored, so the count stays at the three letters of "345".
    // Foreign children would upset code that takes the children to be the letters.
    label->addChild(engine::Sprite::create());
    label->addChild(engine::Sprite::create(), 1);
    label->addChild(engine::Sprite::create(), 1, 9);
    EXPECT_EQ(label->getChildrenCount(), 3u);
    // The first letter starts at x 0, so 5 shows that the shift is applied unscaled.
    label->translateAllChild(Point(5, 1));
    EXPECT_FLOAT_EQ(letters(label)[0]->getPositionX(), 5.f);
}

}  // namespace
