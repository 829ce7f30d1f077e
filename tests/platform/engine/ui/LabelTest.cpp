/*
 * Checks how text gets its size, lines and pixels, from FontRenderer through LabelTTF to the Label
 * and RichText widgets. Most sizes are compared with other texts or with the line height rather
 * than with fixed numbers. Force padding and the content scale factor are shared settings outside
 * the label, so they must be set before the drawing they are meant for, and the tests put the
 * padding back straight after. The last two tests draw with a freshly reset renderer first and
 * then expect the same pixels from one that has kept earlier work.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/FontRenderer.h"
#include "engine/render/FontTable.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

using engine::FontRenderer;
using engine::LabelTTF;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

class LabelTest : public uitest::UiTest {
protected:
    // The width in points of an unwrapped label, taken from its content size.
    static float width(const std::string& text, const std::string& font = "Helvetica", float size = 24.f) {
        return LabelTTF::create(text, font, size)->getContentSize().width;
    }
    // The leftmost and rightmost columns with ink.
    static std::pair<int, int> inkColumns(LabelTTF* label) {
        // Scans the columns from left to right and leaves a column at its first inked pixel, so
        // first is set once and last moves along. An alpha of 128 or less does not count, which
        // leaves out faint edges. Without ink both stay -1.
        engine::Texture2D* t = label->getTexture();
        int first = -1, last = -1;
        for (int x = 0; x < t->getPixelsWide(); ++x) {
            for (int y = 0; y < t->getPixelsHigh(); ++y) {
                if (t->getPixel(x, y).a > 128) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }
};

}  // namespace

TEST_F(LabelTest, SizesComeFromTheFontsGlyphs) {
    const float hello = width("Hello");
    EXPECT_GT(hello, 0.f);
    EXPECT_GT(width("Hello world"), hello);
    // Twice the font size should give about twice the width; 1.8 leaves room for rounding of the
    // glyph widths.
    EXPECT_GT(width("Hello", "Helvetica", 48.f), hello * 1.8f);
    // Proportional glyphs: four i are narrower than four W.
    EXPECT_LT(width("iiii") * 2.f, width("WWWW"));
    EXPECT_GT(width("Hello", "Helvetica-Bold"), hello);
    // Chinese comes from the CJK font, about one em per character.
    const float cjk = width("城堡受到攻击");
    // Six characters at 24 points make 144, with half a character of tolerance.
    EXPECT_NEAR(cjk, 6 * 24.f, 12.f);
    // One line is one line high, whatever the text.
    const float lineHeight = FontRenderer::getInstance()->lineHeight("Helvetica", 24.f);
    EXPECT_GT(lineHeight, 24.f);
    EXPECT_FLOAT_EQ(LabelTTF::create("Hello", "Helvetica", 24.f)->getContentSize().height, lineHeight);
    // A line break adds exactly one line height, with no extra gap between the lines.
    EXPECT_FLOAT_EQ(LabelTTF::create("a\nb", "Helvetica", 24.f)->getContentSize().height, 2 * lineHeight);
    // Nothing to show, nothing to measure.
    EXPECT_EQ(LabelTTF::create("", "Helvetica", 24.f)->getContentSize(), Size(0, 0));
    // A font size of zero counts as nothing to show, even though there is text.
    EXPECT_EQ(LabelTTF::create("x", "Helvetica", 0.f)->getContentSize(), Size(0, 0));
}

// A width of 0 turns wrapping off, so only line breaks in the text count. Otherwise lines break at
// spaces, between Chinese characters, and inside a word too long for a line. The Chinese case has
// 19 characters of about 20 points, so seven fit into 150 and three lines are needed.
TEST_F(LabelTest, WrappingAtAWidthGivesMoreLines) {
    struct Case {
        const char* text;
        float width;
        std::size_t lines;
    } cases[] = {
        {"The quick brown fox jumps over the lazy dog", 0.f, 1},
        {"The quick brown fox jumps over the lazy dog", 150.f, 4},
        {"我们的城镇正在被攻击请立即回来保卫城堡", 150.f, 3},
        {"Supercalifragilisticexpialidocious", 100.f, 4},
        {"one\ntwo three", 1000.f, 2},
    };
    FontRenderer* fonts = FontRenderer::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same request goes to the renderer directly and then through a label, so both must
        // come to the same lines.
        const engine::TextLayout layout = fonts->layoutText(c.text, "Helvetica", 20.f, c.width);
        EXPECT_EQ(layout.lines.size(), c.lines);
        if (c.width > 0.f) {
            for (const auto& line : layout.lines) EXPECT_LE(line.width, c.width);
        }
        // The height of 0 leaves the box open downwards, so the label grows with its number of
        // lines.
        LabelTTF* label = LabelTTF::create(c.text, "Helvetica", 20.f, Size(c.width, 0), TextHAlignment::LEFT);
        EXPECT_EQ(label->getLineCount(), c.lines);
        EXPECT_FLOAT_EQ(label->getContentSize().height, layout.lineHeight * static_cast<float>(c.lines));
    }
    // Spaces at a break are dropped; closing punctuation never starts a line.
    const auto words = fonts->layoutText("alpha beta", "Helvetica", 20.f, fonts->measureWidth("alpha be", "Helvetica", 20.f));
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_EQ(engine::utf32ToUtf8(words.lines[0].text), "alpha");
    EXPECT_EQ(engine::utf32ToUtf8(words.lines[1].text), "beta");
    const float two = fonts->measureWidth("城堡", "Helvetica", 20.f);
    // Two characters fit, with one point to spare for rounding, so a plain break by width would
    // put the comma first on the second line.
    const auto cjk = fonts->layoutText("城堡，城堡", "Helvetica", 20.f, two + 1.f);
    for (const auto& line : cjk.lines) EXPECT_NE(line.text.front(), U'，');
}

TEST_F(LabelTest, DimensionsFixTheBoxAndAlignmentsPlaceTheText) {
    struct Case {
        TextHAlignment align;
        // Limits for the first and last inked columns in a box 300 wide. A lower limit of 0 still
        // checks something: a label without ink reports -1 and fails.
        int minLeft, maxLeft, minRight, maxRight;
    } cases[] = {
        {TextHAlignment::LEFT, 0, 4, 0, 150},
        {TextHAlignment::RIGHT, 150, 300, 295, 300},
    };
    for (const Case& c : cases) {
        LabelTTF* label = LabelTTF::create("Gold", "Helvetica", 24.f, Size(300, 100), c.align);
        EXPECT_EQ(label->getContentSize(), Size(300, 100));
        const auto ink = inkColumns(label);
        EXPECT_GE(ink.first, c.minLeft);
        EXPECT_LE(ink.first, c.maxLeft);
        EXPECT_GE(ink.second, c.minRight);
        EXPECT_LE(ink.second, c.maxRight);
    }
    LabelTTF* centred = LabelTTF::create("Gold", "Helvetica", 24.f, Size(300, 100), TextHAlignment::CENTER);
    const auto ink = inkColumns(centred);
    // Compares the middle of the ink with the middle of the box: ink from 120 to 178, say, gives
    // 149 and passes.
    EXPECT_NEAR((ink.first + ink.second) / 2.f, 150.f, 3.f);
    // An empty text still takes its box.
    EXPECT_EQ(LabelTTF::create("", "Helvetica", 24.f, Size(80, 20), TextHAlignment::LEFT)->getContentSize(),
              Size(80, 20));
}

TEST_F(LabelTest, StrokeAndShadowAreDrawnAroundTheText) {
    LabelTTF* plain = LabelTTF::create("Win", "Helvetica-Bold", 30.f);
    const Size base = plain->getContentSize();
    LabelTTF* decorated = LabelTTF::create("Win", "Helvetica-Bold", 30.f);
    // Passing false only stores the setting; the last setter passes true and draws everything
    // together.
    decorated->enableStroke(engine::Color3B(0, 0, 0), 2.f, false);
    decorated->enableShadow(Size(3, -3), 1.f, 0.f, false);
    decorated->setFontFillColor(engine::Color3B(255, 0, 0), true);
    // The stroke of 2 adds to both sides, so 4 each way. The shadow adds the size of its offset, 3
    // each way, whatever its sign.
    EXPECT_EQ(decorated->getContentSize(), Size(base.width + 4 + 3, base.height + 4 + 3));
    // The text size leaves the decoration out and so equals that of the plain label.
    EXPECT_EQ(decorated->getTextSize(), base);
    // Red glyphs over a black outline: both are in the texture.
    engine::Texture2D* t = decorated->getTexture();
    bool red = false, black = false;
    for (int y = 0; y < t->getPixelsHigh(); ++y) {
        for (int x = 0; x < t->getPixelsWide(); ++x) {
            const engine::Color4B p = t->getPixel(x, y);
            // Only fully opaque pixels count. With premultiplied alpha a half-transparent red edge
            // has darker colour values and could be mistaken for something else.
            red = red || (p.a == 255 && p.r > 200 && p.g < 30);
            black = black || (p.a == 255 && p.r < 30 && p.g < 30 && p.b < 30);
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(black);
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    // Decoration setters draw once when asked to.
    const unsigned renders = decorated->getRenderCount();
    decorated->setString("Win");
    decorated->enableStroke(engine::Color3B(0, 0, 0), 2.f, true);
    EXPECT_EQ(decorated->getRenderCount(), renders);
}

TEST_F(LabelTest, ForcePaddingLeavesRoomAroundTheTextureOfADefinition) {
    engine::FontDefinition def;
    def.fontName = "Helvetica-Bold";
    def.fontSize = 24.f;
    engine::Texture2D* plain = LabelTTF::createTextTexture("Gate", def);
    ASSERT_NE(plain, nullptr);
    // The padding belongs to the renderer, not to the definition, so it affects every text drawn
    // until it is set back.
    FontRenderer::setForcePadding(Size(4, 6));
    engine::Texture2D* padded = LabelTTF::createTextTexture("Gate", def);
    // Set back before the assertion below, which would leave the test at once if it failed.
    FontRenderer::setForcePadding(Size());
    ASSERT_NE(padded, nullptr);
    // The whole padding is added once: 4 columns and 6 rows, not that much on each side.
    EXPECT_EQ(padded->getPixelsWide(), plain->getPixelsWide() + 4);
    EXPECT_EQ(padded->getPixelsHigh(), plain->getPixelsHigh() + 6);
    // Split between the sides: the first two columns and three rows stay empty.
    for (int y = 0; y < padded->getPixelsHigh(); ++y) {
        EXPECT_EQ(padded->getPixel(0, y).a, 0);
        EXPECT_EQ(padded->getPixel(1, y).a, 0);
    }
    EXPECT_EQ(LabelTTF::createTextTexture("", def), nullptr);
    // Rendered at the content scale factor, measured in points.
    director()->setContentScaleFactor(2.f);
    LabelTTF* sharp = LabelTTF::createWithFontDefinition("Gate", def);
    // At factor 2 the texture has about twice the pixels while the content size stays in points.
    // The tolerances allow for glyphs that are rounded differently at the larger size.
    EXPECT_NEAR(sharp->getTexture()->getPixelsWide(), plain->getPixelsWide() * 2, 4);
    EXPECT_NEAR(sharp->getContentSize().width, static_cast<float>(plain->getPixelsWide()), 2.f);
}

// A size measured without drawing is the size the drawing then takes, for
// wrapped, boxed, decorated, padded, empty, cut and scaled requests.
TEST_F(LabelTest, ASizeMeasuredWithoutDrawingIsTheDrawnOnes) {
    // With no width to wrap at, 400 wide letters make one very long line, for the case in which
    // the drawing is cut.
    const std::string longWord(400, 'W');
    const struct {
        const char* name;
        // A stroke of 0 or a shadow width of 0 leaves that decoration off for the case; a
        // dimension of 0 leaves that side of the box open.
        std::string text;
        Size dimensions;
        float stroke;
        Size shadow;
        Size padding;
        float scale;
    } cases[] = {
        {"one line", "Castle gate", Size(), 0.f, Size(), Size(), 1.f},
        {"wrapped", "A long line of the evening that wraps at the width", Size(120, 0), 0.f, Size(), Size(), 1.f},
        {"broken line", "First\nSecond line\n", Size(200, 0), 0.f, Size(), Size(), 1.f},
        {"boxed", "Boxed", Size(90, 70), 0.f, Size(), Size(), 1.f},
        {"stroked and shadowed", "Win", Size(60, 0), 2.5f, Size(3, -4), Size(), 1.f},
        {"padded", "Gate", Size(), 0.f, Size(), Size(5, 7), 1.f},
        {"empty in a width", "", Size(100, 0), 0.f, Size(), Size(), 1.f},
        {"empty in a box", "", Size(100, 30), 0.f, Size(), Size(), 1.f},
        {"cut", longWord, Size(), 0.f, Size(), Size(), 1.f},
        {"scaled", "A line drawn twice as sharp", Size(80, 0), 1.f, Size(), Size(), 2.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scale and padding come first, because both the measuring and the drawing have to see the
        // same values.
        director()->setContentScaleFactor(c.scale);
        FontRenderer::setForcePadding(c.padding);
        // Starts with another text and no box, so a measurement that looked at the label's present
        // text or dimensions would come out wrong.
        LabelTTF* label = LabelTTF::create("Before", "Helvetica", 22.f);
        if (c.stroke > 0.f) label->enableStroke(engine::Color3B(0, 0, 0), c.stroke, false);
        if (c.shadow.width != 0.f) label->enableShadow(c.shadow, 1.f, 1.f, false);
        // Has to come before the two setters below, which give the label the very request being
        // measured. Font, stroke and shadow are taken from the label, text and dimensions from the
        // arguments.
        const Size measured = engine::labelSizeFor(*label, c.text, c.dimensions);
        label->setDimensions(c.dimensions);
        label->setString(c.text);
        // Compared exactly: a layout planned with the measured size must not shift once the label
        // is drawn.
        EXPECT_EQ(measured, label->getContentSize());
        FontRenderer::setForcePadding(Size());
    }
    // The factor is set anew in each round, so one reset after the loop is enough.
    director()->setContentScaleFactor(1.f);
}

TEST_F(LabelTest, UnknownAndMissingFontsFallBackAndLogOnce) {
    uitest::LogCapture log;
    const float regular = width("Castle");
    EXPECT_FLOAT_EQ(width("Castle", "Comic Sans"), regular);
    // A new text, so the width cannot come from the earlier measurement and the unknown name has
    // to be resolved again. The message must still appear only once.
    EXPECT_FLOAT_EQ(width("Castle!", "Comic Sans"), width("Castle!"));
    EXPECT_EQ(log.count("unknown font 'Comic Sans'"), 1u);
    for (const char* name : {"Helvetica", "Arial", "Thonburi", ""}) EXPECT_FLOAT_EQ(width("Castle", name), regular);
    // Still the single message for the unknown name, so none of the names in the loop was
    // reported.
    EXPECT_EQ(log.count("unknown font"), 1u);
    EXPECT_FLOAT_EQ(width("Castle", "Arial-BoldMT"), width("Castle", "Helvetica-Bold"));

    // From here a known name points to a file that cannot be opened. The width stays that of the
    // regular face, and the failure is logged once although two different texts ask for it.
    engine::FontTable::getInstance()->setFontFile("Helvetica", "/no/such/font.ttf");
    EXPECT_FLOAT_EQ(width("Castle"), regular);
    EXPECT_FLOAT_EQ(width("Castles"), width("Castles", "Arial"));
    EXPECT_EQ(log.count("/no/such/font.ttf"), 1u);
}

TEST_F(LabelTest, LabelWidgetsTakeTheirTextsSize) {
    engine::ui::Label* label = engine::ui::Label::create("Ready", "Helvetica-Bold", 26.f);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isIgnoreContentAdaptWithSize());
    // While the widget ignores a set size, it takes the size of its renderer and follows each
    // change of text.
    EXPECT_EQ(label->getSize(), label->getLabelRenderer()->getContentSize());
    const float before = label->getSize().width;
    label->setText("Ready to fight");
    EXPECT_GT(label->getSize().width, before);
    EXPECT_EQ(label->getStringLength(), 14u);
    label->setText("出撃");
    // Characters are counted, not bytes: these two take six bytes in UTF-8.
    EXPECT_EQ(label->getStringLength(), 2u);
    // Given a size, the renderer is stretched to it.
    label->ignoreContentAdaptWithSize(false);
    label->setSize(Size(200, 60));
    const Size text = label->getLabelRenderer()->getContentSize();
    // The content size of the renderer stays that of the text, and only its scale changes. A text
    // 50 points wide would get a horizontal scale of 4.
    EXPECT_FLOAT_EQ(label->getLabelRenderer()->getScaleX(), 200.f / text.width);
    EXPECT_FLOAT_EQ(label->getLabelRenderer()->getScaleY(), 60.f / text.height);
    // The high-resolution flag follows the window at creation.
    EXPECT_FALSE(label->isHighResolution());
    director()->setDesignResolutionSize(2048, 1536, engine::ResolutionPolicy::SHOW_ALL);
    // Only labels created after the change of the window pick up the flag; the existing one keeps
    // its own.
    EXPECT_TRUE(engine::ui::Label::create()->isHighResolution());
    EXPECT_FALSE(label->isHighResolution());
}

TEST_F(LabelTest, RichTextWrapsItsRunsIntoLines) {
    auto* rich = engine::ui::RichText::create();
    using engine::ui::RichElementText;
    rich->pushBackElement(RichElementText::create(1, engine::Color3B::white(), 255, "Victory gives ", "Helvetica", 20));
    rich->pushBackElement(RichElementText::create(2, engine::Color3B(255, 200, 0), 255, "500 gold", "Helvetica", 20));
    rich->pushBackElement(
        RichElementText::create(3, engine::Color3B::white(), 255, " and a banner for the castle.", "Helvetica", 20));
    // The layout is made here, so it has to run before the line count and the size are read, and
    // again after the width or the spacing changes.
    rich->formatText();
    EXPECT_EQ(rich->getLineCount(), 1u);
    const float lineHeight = FontRenderer::getInstance()->lineHeight("Helvetica", 20.f);
    EXPECT_FLOAT_EQ(rich->getSize().height, lineHeight);
    // The width of the unbroken text, halved below so that wrapping is certain whatever the font
    // measures.
    const float oneLine = rich->getSize().width;

    rich->ignoreContentAdaptWithSize(false);
    rich->setVerticalSpace(4.f);
    rich->setSize(Size(oneLine / 2.f, 100));
    rich->formatText();
    // No exact count: whole words move down, so the lines are not filled evenly and two may not be
    // enough.
    EXPECT_GE(rich->getLineCount(), 2u);
    // The widget keeps the size it was given; the space the lines really take is reported
    // separately below.
    EXPECT_EQ(rich->getSize(), Size(oneLine / 2.f, 100));
    const Size laidOut = rich->getVirtualRendererSize();
    EXPECT_LE(laidOut.width, oneLine / 2.f);
    // The vertical space lies only between lines, so three lines would add 2 * 4 = 8 points to
    // their heights.
    EXPECT_FLOAT_EQ(laidOut.height, lineHeight * static_cast<float>(rich->getLineCount()) +
                                        4.f * static_cast<float>(rich->getLineCount() - 1));
    // Each run keeps its colour.
    bool gold = false;
    // A run broken across lines becomes several pieces, so the search takes any piece with the
    // colour instead of one at a fixed index.
    for (engine::Node* piece : rich->getVirtualRenderer()->getChildren()) {
        gold = gold || piece->getColor() == engine::Color3B(255, 200, 0);
    }
    EXPECT_TRUE(gold);
}

// Glyphs and sizes are kept between renders: a text drawn again, after
// others in other fonts and sizes, comes out as a fresh renderer draws it.
TEST_F(LabelTest, ATextDrawnAgainAmongOthersComesOutAsAFreshRendererDrawsIt) {
    struct Case {
        const char* text;
        const char* font;
        float size;
        bool stroke;
    };
    // Texts, fonts, sizes and strokes overlap on purpose: the same text comes in two sizes, and
    // Chinese glyphs in more than one font. A glyph kept under too loose a key would show up in
    // the wrong drawing.
    const Case cases[] = {
        {"Hello, town!", "Helvetica", 24.f, false}, {"城堡受到攻击", "Helvetica-Bold", 17.f, true},
        {"Lv.12 / 3", "Helvetica-Bold", 34.2f, false}, {"Hello, town!", "Helvetica", 11.5f, true},
        {"ALDER 城堡", "Thonburi", 24.f, false},
    };
    auto draw = [](const Case& c) {
        engine::FontDefinition def;
        def.fontName = c.font;
        def.fontSize = c.size;
        def.stroke.strokeEnabled = c.stroke;
        def.stroke.strokeSize = 2.f;
        engine::TextBitmap bitmap;
        EXPECT_TRUE(FontRenderer::getInstance()->renderText(c.text, def, bitmap));
        return bitmap.pixels;
    };
    std::vector<std::vector<uint8_t>> fresh;
    for (const Case& c : cases) {
        // Reset before each drawing, so every reference comes from a renderer that holds nothing
        // from the other cases.
        FontRenderer::getInstance()->reset();
        fresh.push_back(draw(c));
    }
    FontRenderer::getInstance()->reset();
    // No reset between the rounds. The first round fills the renderer in order, and the second
    // goes backwards, so the cases meet different neighbours before they are drawn again.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const std::size_t k = round == 0 ? i : std::size(cases) - 1 - i;
            SCOPED_TRACE(testing::Message() << "round " << round << " case " << k);
            EXPECT_EQ(draw(cases[k]), fresh[k]);
        }
    }
}

// Each request differs from the base or from a neighbouring request in as little as one field. If
// the renderer left that field out when looking up a kept drawing, one of them would get the
// pixels of another.
TEST_F(LabelTest, AKeptDrawingAnswersOnlyTheVerySameRequest) {
    engine::FontDefinition base;
    base.fontName = "Helvetica";
    base.fontSize = 20.f;
    struct Case {
        const char* what;
        // Edits a copy of the base request, either its definition or its text.
        void (*change)(engine::FontDefinition&, std::string&);
    };
    const Case cases[] = {
        {"text", [](engine::FontDefinition&, std::string& t) { t = "Lv.13"; }},
        {"font", [](engine::FontDefinition& d, std::string&) { d.fontName = "Helvetica-Bold"; }},
        {"size", [](engine::FontDefinition& d, std::string&) { d.fontSize = 20.5f; }},
        {"alignment", [](engine::FontDefinition& d, std::string&) {
             // The box gives the text room to move; in a box that fits the text exactly, alignment
             // would change nothing. The dimensions case uses the same box with the default
             // alignment, so the two must not share a drawing.
             d.dimensions = Size(120, 40);
             d.alignment = TextHAlignment::RIGHT;
         }},
        {"vertical alignment", [](engine::FontDefinition& d, std::string&) {
             d.dimensions = Size(120, 40);
             d.vertAlignment = TextVAlignment::BOTTOM;
         }},
        {"dimensions", [](engine::FontDefinition& d, std::string&) { d.dimensions = Size(120, 40); }},
        {"fill", [](engine::FontDefinition& d, std::string&) { d.fontFillColor = engine::Color3B(10, 200, 30); }},
        {"shadow", [](engine::FontDefinition& d, std::string&) {
             d.shadow.shadowEnabled = true;
             d.shadow.shadowOffset = Size(2, -2);
             d.shadow.shadowOpacity = 0.5f;
         }},
        {"shadow blur", [](engine::FontDefinition& d, std::string&) {
             // Repeats the plain shadow case with only the blur added, so the blur alone has to
             // tell them apart.
             d.shadow.shadowEnabled = true;
             d.shadow.shadowOffset = Size(2, -2);
             d.shadow.shadowOpacity = 0.5f;
             d.shadow.shadowBlur = 2.f;
         }},
        {"shadow opacity", [](engine::FontDefinition& d, std::string&) {
             d.shadow.shadowEnabled = true;
             d.shadow.shadowOffset = Size(2, -2);
             d.shadow.shadowOpacity = 0.9f;
         }},
        {"stroke", [](engine::FontDefinition& d, std::string&) {
             d.stroke.strokeEnabled = true;
             d.stroke.strokeSize = 2.f;
         }},
        {"stroke colour", [](engine::FontDefinition& d, std::string&) {
             d.stroke.strokeEnabled = true;
             d.stroke.strokeSize = 2.f;
             d.stroke.strokeColor = engine::Color3B(0, 0, 255);
         }},
        {"stroke size", [](engine::FontDefinition& d, std::string&) {
             d.stroke.strokeEnabled = true;
             d.stroke.strokeSize = 3.f;
         }},
    };
    // Padding is set only around the one drawing. It is not part of the definition, so the
    // renderer has to take it into account by itself.
    auto draw = [](const std::string& text, const engine::FontDefinition& d, bool padded) {
        FontRenderer::setForcePadding(padded ? Size(4, 6) : Size());
        engine::TextBitmap bitmap;
        EXPECT_TRUE(FontRenderer::getInstance()->renderText(text, d, bitmap));
        FontRenderer::setForcePadding(Size());
        return bitmap;
    };
    // The unchanged base comes first, which puts case i at index i + 1.
    std::vector<std::pair<std::string, engine::FontDefinition>> requests{{"Lv.12", base}};
    for (const Case& c : cases) {
        std::string text = "Lv.12";
        engine::FontDefinition d = base;
        c.change(d, text);
        requests.emplace_back(text, d);
    }
    // Indexed by padding, 0 without and 1 with, then by request.
    std::vector<engine::TextBitmap> fresh[2];
    for (int padded = 0; padded < 2; ++padded) {
        for (const auto& [text, d] : requests) {
            FontRenderer::getInstance()->reset();
            fresh[padded].push_back(draw(text, d, padded));
        }
    }
    // All of them kept, then the faces closed as between two runs that keep memos.
    FontRenderer::getInstance()->reset();
    for (int padded = 0; padded < 2; ++padded) {
        // Fills the renderer with all requests, plain and padded. The bitmaps are dropped, since
        // only what the renderer keeps matters here.
        for (const auto& [text, d] : requests) draw(text, d, padded);
    }
    // Runs the reset registered under this name, not the full reset() used above, so the drawings
    // made just before may still answer.
    engine::runStateReset("engine.fontRenderer");
    for (int padded = 0; padded < 2; ++padded) {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            SCOPED_TRACE(testing::Message() << (i ? cases[i - 1].what : "base") << (padded ? ", padded" : ""));
            const engine::TextBitmap kept = draw(requests[i].first, requests[i].second, padded);
            // The pixels alone would not show swapped sides: 10 x 20 and 20 x 10 give equally long
            // data.
            EXPECT_EQ(kept.width, fresh[padded][i].width);
            EXPECT_EQ(kept.height, fresh[padded][i].height);
            EXPECT_EQ(kept.pixels, fresh[padded][i].pixels);
            // Proves that the change is visible at all. If it drew the same as the base, a wrongly
            // shared drawing would go unnoticed.
            if (i > 0) EXPECT_NE(fresh[padded][i].pixels, fresh[padded][0].pixels);
        }
        // The same for padding: the base with and without it must differ, or mixing up the two
        // would not show.
        EXPECT_NE(fresh[padded][0].pixels, fresh[1 - padded][0].pixels);
    }
}
