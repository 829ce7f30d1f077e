/*
 * Checks the text widgets and the sprite-letter label through their public calls, without looking
 * at drawn pixels. GUIFont wraps a LabelASFont of sprite letters, GUIStFont wraps one or two
 * system font labels, and GUIStFont2Cache wraps a cache that renders decorated text into a sprite.
 * What the tests follow is how a call on the widget (text, colour, anchor, size, focus) travels to
 * the node it wraps, and how that node's natural size comes back as the widget's size or as a
 * scale. Widths are compared with a freshly made label of the same text, so the expectations hold
 * whatever the letters measure.
 */
#include <gtest/gtest.h>

#include <string>

#include "GUI/Text/GUIFont.h"
#include "GUI/Text/GUIStFont.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "Util/LabelASFont.h"
#include "engine/io/FileUtils.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "support/EngineTest.h"

using liblabelttfdecoration::LabelTTFDecorationCache;
using liblabelttfdecoration::LabelTTFDecorationTextDefinition;

namespace {

// Gives every test a running engine with the letter frames loaded, plus two helpers that agree on
// font and size.
class TextWidgetsTest : public testkit::EngineTest {
protected:
    // The order matters: the base class sets up first, then the resource folder joins the search
    // paths, and only then can the plist be found, since it is named without a folder.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(std::string(PROJECT_RESOURCES_DIR) + "/", true);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("FNT01.plist");
    }
    // The 1 and the size 25 have to match widthOf, or the width comparisons stop meaning anything.
    // The 2 comes back as the letters' z-order and the colour as the letters' colour in
    // FontWidgetBuildsItsLetters.
    static GUIFont* font(const char* text) { return GUIFont::create(text, 1, 25.f, 2, engine::Color3B(1, 2, 3)); }
    // The letters' natural width for a text of the sample font at size 25.
    static float widthOf(const char* text) {
        // The label is made from a text, so the result has no group gaps. A caller that compares
        // it with a grouped number adds them, 10 x the letter scale for each gap.
        return Util::LabelASFont::create(text, 1, 25.f)->getContentSize().width;
    }
};

// The same label is taken through a number, a text and null, because grouping depends on what was
// set last.
TEST_F(TextWidgetsTest, LetterLabelLaysOutDigitGroups) {
    Util::LabelASFont* label = Util::LabelASFont::create(1234567, 1, 10.f);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1234567");
    EXPECT_EQ(label->getNumber(), 1234567);
    const float plain = label->getContentSize().width;
    EXPECT_GT(plain, 0.f);
    label->setIndentOfNumberLetters(3);  // 1 234 567: two group gaps of 10 x the letter scale
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain + 2 * 10.f * label->getLetterScale());
    EXPECT_GT(label->getContentSize().height, 0.f);
    label->setString("12345");  // a text has no groups
    // The width in plain was taken before the grouping, so this compares five ungrouped digits
    // with seven.
    EXPECT_LT(label->getContentSize().width, plain);
    // Null counts as an empty text: the string reads back as "" and the height drops to zero with
    // it.
    label->setString(nullptr);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getContentSize().height, 0.f);
    // A negative size is refused with null, while size zero still gives a label, only one without
    // width. Callers need the null check for the first case alone.
    EXPECT_EQ(Util::LabelASFont::create("x", 1, -1.f), nullptr);
    Util::LabelASFont* flat = Util::LabelASFont::create("x", 1, 0.f);  // an empty placeholder's height
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->getContentSize().width, 0.f);
}

TEST_F(TextWidgetsTest, FontWidgetBuildsItsLetters) {
    GUIFont* widget = font("120");
    ASSERT_NE(widget, nullptr);
    Util::LabelASFont* letters = widget->getLabelASFont();
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->getParent(), widget);
    EXPECT_EQ(letters->getLocalZOrder(), 2);
    EXPECT_EQ(letters->getTag(), -1);
    // Made with (1, 0), then the widget's init gives it the widget's anchor.
    EXPECT_EQ(letters->getAnchorPoint(), widget->getAnchorPoint());
    EXPECT_EQ(letters->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(letters->getIndentOfNumberLetters(), 3);
    // The letters are the widget's renderer, which is why the widget's content size below equals
    // the width of the letters.
    EXPECT_EQ(widget->getVirtualRenderer(), letters);
    EXPECT_EQ(widget->getDescription(), "GUIFont");
    EXPECT_FLOAT_EQ(widget->getContentSize().width, widthOf("120"));

    // Colour and anchor are set on the widget but read from the letters, so both setters have to
    // pass the value on.
    widget->setColor(engine::Color3B(9, 8, 7));
    EXPECT_EQ(letters->getColor(), engine::Color3B(9, 8, 7));
    widget->setAnchorPoint(engine::Point(0.5f, 0.5f));
    EXPECT_EQ(letters->getAnchorPoint(), engine::Point(0.5f, 0.5f));
}

// The two text setters treat an empty string differently: setText ignores it and keeps the old
// text, setString really clears.
TEST_F(TextWidgetsTest, FontWidgetTextsAndNumbers) {
    GUIFont* widget = font("abc");
    widget->setText("");
    EXPECT_STREQ(widget->getStringValue(), "abc");
    widget->setText("de");
    EXPECT_STREQ(widget->getStringValue(), "de");
    EXPECT_EQ(widget->getStringLength(), 2);
    widget->setNumber(5000);
    // The grouping of a number is only spacing between letters; the string holds the bare digits,
    // with no separator in 5000.
    EXPECT_STREQ(widget->getStringValue(), "5000");
    widget->setString("");
    EXPECT_STREQ(widget->getStringValue(), "");
}

// Covers both size modes: in the first the widget takes the size of its letters, in the second the
// letters are scaled to the size given to the widget.
TEST_F(TextWidgetsTest, FontWidgetFitsItsLettersToItsSize) {
    GUIFont* widget = font("1234");
    Util::LabelASFont* letters = widget->getLabelASFont();
    widget->ignoreContentAdaptWithSize(true);
    EXPECT_FLOAT_EQ(widget->getSize().width, widthOf("1234"));
    EXPECT_FLOAT_EQ(widget->getSize().height, letters->getContentSize().height);
    EXPECT_EQ(letters->getScaleX(), 1.f);
    // 123456 splits into 123 and 456, hence one gap. The text "1234" before it had none, although
    // the widget groups by three.
    widget->setNumber(123456);  // grows with its text (with one group gap)
    EXPECT_FLOAT_EQ(widget->getSize().width, widthOf("123456") + 10.f * letters->getLetterScale());

    widget->ignoreContentAdaptWithSize(false);
    // The natural size is copied before setSize, because the expected scales are the new size
    // divided by it: half the width gives 0.5, twice the height gives 2.
    const engine::Size natural = letters->getContentSize();
    widget->setSize(engine::Size(natural.width * 0.5f, natural.height * 2.f));
    EXPECT_FLOAT_EQ(letters->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(letters->getScaleY(), 2.f);
    // An empty text has no natural width to divide by, so the scale falls back to 1 instead of
    // being computed.
    widget->setString("");  // no letters: scale 1
    EXPECT_EQ(widget->getLabelASFont()->getScaleX(), 1.f);
}

// The first letters of the parent's name choose the side: NR the right edge, SL the left, NC and
// SC the centre. With a width of 100 the edges lie at x = 50 and x = -50. A text that is too wide
// moves the widget itself to that edge and keeps both y values. A text that fits puts the widget
// at 0, 0 and moves the letters instead, to y = -20, half the height of 40.
TEST_F(TextWidgetsTest, StretchedPlaceholderShrinksWideTextByItsPrefix) {
    struct Case {
        const char* parent;
        const char* text;  // ten digits are wider than the 100-point placeholder, four are not
        bool shrunk;
        engine::Point anchor;
        engine::Point position;
        engine::Point letters;
    } cases[] = {
        {"NR_price", "0123456789", true, {1, 0}, {50, 7}, {0, 3}},
        {"SL_price", "0123456789", true, {0, 0}, {-50, 7}, {0, 3}},
        {"NC_price", "0123456789", true, {0.5f, 0}, {0, 7}, {0, 3}},
        {"NR_price", "0123", false, {1, 0}, {0, 0}, {50, -20}},
        {"SL_price", "0123", false, {0, 0}, {0, 0}, {-50, -20}},
        {"SC_price", "0123", false, {0.5f, 0}, {0, 0}, {0, -20}},
    };
    for (const Case& c : cases) {
        engine::ui::Widget* placeholder = engine::ui::Widget::create();
        placeholder->setName(c.parent);
        placeholder->setSize(engine::Size(100, 40));
        GUIFont* widget = font(c.text);
        placeholder->addChild(widget);
        // Widget and letters start at uneven positions, so the results show which coordinates were
        // kept (y 7 and y 3 when shrunk) and which were overwritten.
        widget->setPosition(engine::Point(9, 7));
        widget->getLabelASFont()->setPosition(engine::Point(4, 3));
        widget->setPosAndScaleForStretchH();
        const std::string what = std::string(c.parent) + " " + c.text;
        // Guards the table itself: if the letters of the font changed width, a case could land on
        // the wrong side of 100 and the checks below would be about something else.
        ASSERT_EQ(widthOf(c.text) > 100.f, c.shrunk) << what;
        // The scale is the placeholder's width over the text's width, so a text 250 wide would be
        // shown at 0.4. A text that fits is never enlarged.
        EXPECT_FLOAT_EQ(widget->getScaleX(), c.shrunk ? 100.f / widthOf(c.text) : 1.f) << what;
        EXPECT_EQ(widget->getAnchorPoint(), c.anchor) << what;
        EXPECT_EQ(widget->getPosition(), c.position) << what;
        EXPECT_EQ(widget->getLabelASFont()->getPosition(), c.letters) << what;
    }

    // No layout parent, or a name that is no prefix: only the scale is touched.
    GUIFont* loose = font("0123456789");
    loose->setPosAndScaleForStretchH();
    EXPECT_EQ(loose->getScaleX(), 1.f);
    engine::ui::Widget* plain = engine::ui::Widget::create();
    // Just "NR", without the rest of a prefix, gives no side: the text is still shrunk to 100
    // points but stays at 9, 7.
    plain->setName("NR");
    plain->setSize(engine::Size(100, 40));
    GUIFont* unnamed = font("0123456789");
    plain->addChild(unnamed);
    unnamed->setPosition(engine::Point(9, 7));
    unnamed->setPosAndScaleForStretchH();
    EXPECT_FLOAT_EQ(unnamed->getScaleX(), 100.f / widthOf("0123456789"));
    EXPECT_EQ(unnamed->getPosition(), engine::Point(9, 7));
}

TEST_F(TextWidgetsTest, PressGrowsByHalfAndReleaseRestoresTheScaleOfThePress) {
    GUIFont* letters = font("1");
    GUIStFont* system = GUIStFont::create("OK", 10, engine::Color3B::white(), false, engine::Color3B::white(), 0.f);
    // One generic lambda serves both widget classes. It gets the same object twice, once as the
    // base widget that takes the focus and once with its own type for the press setting.
    auto run = [](engine::ui::Widget* widget, auto* typed) {
        typed->setScale(1.2f);
        typed->setTouchScaleChangeEnabled(true);
        typed->setScaleX(0.8f);  // the scale at the moment of the press counts
        widget->setFocused(true);
        // The press adds 0.5 to each axis rather than multiplying: 0.8 becomes 1.3 and 1.2 becomes
        // 1.7. A factor would give other numbers for the two axes.
        EXPECT_FLOAT_EQ(widget->getScaleX(), 1.3f) << widget->getDescription();
        EXPECT_FLOAT_EQ(widget->getScaleY(), 1.7f) << widget->getDescription();
        widget->setFocused(false);
        EXPECT_FLOAT_EQ(widget->getScaleX(), 0.8f) << widget->getDescription();
        EXPECT_FLOAT_EQ(widget->getScaleY(), 1.2f) << widget->getDescription();
        // Switched off: a press changes nothing.
        typed->setTouchScaleChangeEnabled(false);
        widget->setFocused(true);
        EXPECT_FLOAT_EQ(widget->getScaleX(), 0.8f) << widget->getDescription();
    };
    run(letters, letters);
    run(system, system);
}

// The label is created with twice the font size and scaled by half, so size 20 becomes 40 at scale
// 0.5. Sizes read from the label are therefore double what the widget shows.
TEST_F(TextWidgetsTest, SystemFontRendersAtTwiceItsSizeShownAtHalf) {
    GUIStFont* widget = GUIStFont::create("Attack", 20, engine::Color3B(255, 0, 0), false, engine::Color3B(0, 255, 0), 2.5f);
    ASSERT_NE(widget, nullptr);
    engine::LabelTTF* label = widget->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(widget->getShadowLabel(), nullptr);
    EXPECT_EQ(widget->getChildrenCount(), 1u);
    EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
    EXPECT_EQ(label->getFontSize(), 40.f);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(label->getLocalZOrder(), 1);
    EXPECT_EQ(widget->getDescription(), "GUIStFont");
    EXPECT_EQ(widget->getColour2(), engine::Color3B(0, 255, 0));
    EXPECT_EQ(widget->getValue(), 2.5f);

    widget->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(label->getScaleX(), 0.5f);
    EXPECT_EQ(label->getDimensions().width, 0.f);
    EXPECT_FLOAT_EQ(widget->getSize().width, label->getContentSize().width / 2.f);
    EXPECT_FLOAT_EQ(widget->getSize().height, label->getContentSize().height / 2.f);
    // Unlike getSize, the content size is the label's own and is not halved; the two must not be
    // used in place of each other.
    EXPECT_EQ(widget->getContentSize().width, label->getContentSize().width);

    // Stretched: both labels lay out in twice the widget's size and fit it.
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(engine::Size(150, 30));
    EXPECT_EQ(label->getDimensions().width, 300.f);
    EXPECT_EQ(label->getDimensions().height, 60.f);
    // The scale comes from the size the label really reached, not from the requested 300 x 60. It
    // is 0.5 only when the two agree.
    EXPECT_FLOAT_EQ(label->getScaleX(), 150.f / label->getContentSize().width);
    EXPECT_FLOAT_EQ(label->getScaleY(), 30.f / label->getContentSize().height);

    widget->setText("");
    EXPECT_STREQ(widget->getStringValue(), "Attack");
    widget->setText("Defend");
    EXPECT_STREQ(widget->getStringValue(), "Defend");
    EXPECT_EQ(widget->getStringLength(), 6);
}

// With the shadow flag set there is a second label under the first. Text, alignment and anchor
// reach both labels, while a new colour reaches only the front one.
TEST_F(TextWidgetsTest, SystemFontShadowIsABlackCopyBehindTheText) {
    GUIStFont* widget = GUIStFont::create("Win", 12, engine::Color3B(255, 255, 0), true, engine::Color3B(), 0.f);
    engine::LabelTTF* shadow = widget->getShadowLabel();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(widget->getChildrenCount(), 2u);
    EXPECT_EQ(shadow->getColor(), engine::Color3B::black());
    EXPECT_EQ(shadow->getPosition(), engine::Point(2, -2));
    EXPECT_LT(shadow->getLocalZOrder(), widget->getLabel()->getLocalZOrder());
    EXPECT_EQ(shadow->getFontSize(), 24.f);
    widget->setColor(engine::Color3B(0, 0, 255));
    EXPECT_EQ(shadow->getColor(), engine::Color3B::black());

    widget->setText("Lose");
    EXPECT_EQ(shadow->getString(), "Lose");
    widget->setTextHorizontalAlignment(engine::TextHAlignment::LEFT);
    EXPECT_EQ(shadow->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    widget->setAnchorPoint(engine::Point(0, 0.5f));
    EXPECT_EQ(shadow->getAnchorPoint(), engine::Point(0, 0.5f));

    // The clone must carry the current text, not the one passed to create, and build a shadow
    // label of its own.
    auto* copy = static_cast<GUIStFont*>(widget->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getStringValue(), "Lose");
    EXPECT_NE(copy->getShadowLabel(), nullptr);
}

TEST_F(TextWidgetsTest, DecoratedTextWidgetHoldsItsDefinitionAndKeepsTheCacheAtScaleOne) {
    startScene();
    LabelTTFDecorationTextDefinition* def = LabelTTFDecorationTextDefinition::create();
    def->m_text = "Victory";
    def->m_fontName = "Helvetica-Bold";
    def->m_strokeEnabled = true;
    // Counts are compared with this starting value, since only the difference made by the widget
    // and its clone matters.
    const unsigned int held = def->getReferenceCount();
    GUIStFont2Cache* widget = GUIStFont2Cache::create(def);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(def->getReferenceCount(), held + 1);
    LabelTTFDecorationCache* cache = widget->getLabelTTFDecoration();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(widget->getVirtualRenderer(), cache);
    EXPECT_EQ(cache->getParent(), widget);
    EXPECT_EQ(cache->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_EQ(widget->getDescription(), "GUIStFont2Templ");
    EXPECT_STREQ(cache->getString(), "Victory");
    ASSERT_NE(cache->getSprite(), nullptr);
    EXPECT_EQ(cache->getSprite()->getTexture()->getFilter(), engine::GL_LINEAR);

    // The cache reports no size of its own.
    widget->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(widget->getSize().width, 0.f);
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(engine::Size(200, 40));
    EXPECT_EQ(cache->getScaleX(), 1.f);
    EXPECT_EQ(widget->getContentSize().width, 0.f);

    // Each render is counted, which shows that an ignored empty text costs no rendering and a new
    // text costs exactly one.
    const unsigned int renders = cache->getRenderCount();
    widget->setText("");
    EXPECT_EQ(cache->getRenderCount(), renders);
    widget->setText("Defeat");
    EXPECT_EQ(cache->getRenderCount(), renders + 1);
    EXPECT_STREQ(widget->getStringValue(), "Defeat");
    // Checked again after the text change, because the new rendering must end up with linear
    // filtering as well.
    EXPECT_EQ(cache->getSprite()->getTexture()->getFilter(), engine::GL_LINEAR);

    widget->setColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(cache->getSprite()->getColor(), engine::Color3B(10, 20, 30));
    widget->setCounterScale(2.f, false);
    EXPECT_EQ(cache->getCounterScale(), 2.f);

    auto* copy = static_cast<GUIStFont2Cache*>(widget->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getStringValue(), "Defeat");
    // The clone holds the same definition object instead of a copy of it, so the count rises by
    // one more.
    EXPECT_EQ(def->getReferenceCount(), held + 2);

    // A widget without a definition has no cache and changes nothing.
    GUIStFont2Cache* empty = GUIStFont2Cache::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getLabelTTFDecoration(), nullptr);
    empty->setText("x");
    empty->setColor(engine::Color3B());
    empty->setCounterScale(2.f, true);
    // The value is an empty string rather than null, even though there is no cache to ask.
    EXPECT_STREQ(empty->getStringValue(), "");
}

// The text is changed after creation so that a clone made from the creation arguments would show
// 77 and fail.
TEST_F(TextWidgetsTest, FontWidgetCloneCopiesTextAndPressFlag) {
    GUIFont* widget = font("77");
    widget->setTouchScaleChangeEnabled(true);
    widget->setText("88");
    auto* copy = static_cast<GUIFont*>(widget->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getStringValue(), "88");
    EXPECT_TRUE(copy->isTouchScaleChangeEnabled());
    EXPECT_EQ(copy->getDescription(), "GUIFont");
}

}  // namespace
