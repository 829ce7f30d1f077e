// The markup reader of display texts and the rich text it builds.

#include <gtest/gtest.h>

#include <string>

#include "Util/MirStrParser.h"
#include "Util/MirUIParser.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "support/EngineTest.h"

namespace {

using engine::Color3B;
using engine::ui::RichElement;
using engine::ui::RichElementText;
using engine::ui::RichText;

// "kind:text{key=value,...}" per item, joined by "|"; "-" for no text.
std::string itemsOf(const char* markup, bool classify = false) {
    // Reference counted, so it is given back with release() once the items have been turned into
    // text. With classify set, formatItemList() first replaces the general kind of a group by one
    // chosen from its commands.
    auto* parser = new MirStrParser();
    parser->parse(markup);
    if (classify) parser->formatItemList();
    std::string out;
    // The list may be null, as after parsing a null text; the result is then empty.
    if (const MirStrParser::ItemList* items = parser->getItemList()) {
        for (const MirStrFormatItem* item : *items) {
            if (!out.empty()) out += "|";
            out += std::to_string(item->getKind());
            if (item->getKind() == MirStrFormatItem::kLineBreak) continue;
            out += ":" + (item->hasText() ? item->getString() : std::string("-"));
            if (const auto* cmds = item->getCmds()) {
                std::string list;
                // Commands come out in the container's order, not the order of the markup:
                // "<t/image=<a/b>/c=red>" prints /c before /image.
                for (const auto& cmd : *cmds) list += (list.empty() ? "" : ",") + cmd.first + "=" + cmd.second;
                out += "{" + list + "}";
            }
        }
    }
    parser->release();
    return out;
}

class RichTextMarkupTest : public testkit::EngineTest {
protected:
    static RichText* rich(const char* markup, int size = -1) {
        // With size -1 the text gets the default font size of 22; another value such as 18 takes
        // its place.
        return MirRichTextMgr::getInstance()->parseRichText(markup, size);
    }
    static const RichElementText* textAt(RichText* text, std::size_t i) {
        // Gives null for a null widget, an index past the end or an element that is not text, so a
        // test can assert on the result before using it.
        if (!text || i >= text->getElements().size()) return nullptr;
        return dynamic_cast<const RichElementText*>(text->getElements()[i]);
    }
};

TEST_F(RichTextMarkupTest, TextsReadIntoItems) {
    // Kind 1 is plain text, 2 a line break and 3 a group with commands. A group needs a command
    // with a value: "<abc>" and "<a/b/c=>" have none and fall apart into a literal "<", the text
    // and a literal ">". A part without "=" goes back to the text, so "<t/c=red/k>" has the text
    // "t/k". A line break inside a group breaks it up in the same way as a missing command.
    struct Case {
        const char* markup;
        const char* items;
    } cases[] = {
        {"a<b", "1:a|1:<|1:b"},
        {"<abc>", "1:<|1:abc|1:>"},
        {"</c=red>", "3:-{/c=red}"},
        {"<x/c=red\ny>", "1:<|1:x/c=red|2|1:y|1:>"},
        {"a\\nb", "1:a|2|1:b"},
        {"a\\qb", "1:a|2|1:qb"},
        {"a\nb\\", "1:a|2|1:b|2"},
        {"x>y", "1:x|1:>|1:y"},
        {"<hi/c=red/c=blue/fontsize=30>!", "3:hi{/c=red,/fontsize=30}|1:!"},
        {"<a/b/c=>", "1:<|1:a/b/c=|1:>"},
        {"<t/c=red/k>", "3:t/k{/c=red}"},
        {"<x/@go/to/page>z", "3:x{/@=@go/to/page}|1:z"},
        {"<t/image=<a/b>/c=red>", "3:t{/c=red,/image=<a/b>}"},
        {"<t/c=red", "3:t{/c=red}"},
        {"<t\\/c=red>", "1:<|1:t|2|1:/c=red|1:>"},
        {"<t/c=<red", "3:t{/c=<red}"},  // an open group runs to the end
        {"", ""},
    };
    // A backslash is a line break by itself and swallows only a following "n": a\nb gives a,
    // break, b, but a\qb gives a, break, qb. When a command is repeated the first one wins, so
    // "/c=red/c=blue" stays red. "/@" takes the rest of its group, slashes included, so
    // "/@go/to/page" is one command with the value "@go/to/page". Angle brackets nested in a
    // value, as in "/image=<a/b>", belong to that value.
    for (const Case& c : cases) EXPECT_EQ(itemsOf(c.markup), c.items) << c.markup;
    auto* parser = new MirStrParser();
    parser->parse(nullptr);
    EXPECT_EQ(parser->getItemList(), nullptr);
    EXPECT_EQ(parser->first(), nullptr);
    parser->release();
}

TEST_F(RichTextMarkupTest, TagsAreClassifiedByTheirCommands) {
    struct Case {
        // In the rows with two commands the expected kind belongs to the first: image goes before
        // e, e before item, item before equip, and equip before defc. A group with just a colour
        // is ordinary text.
        const char* markup;
        int kind;
    } cases[] = {
        {"<x/@a/image=1>", MirStrFormatItem::kTag}, {"</image=a/e=1>", MirStrFormatItem::kImage},
        {"</e=1/item=2>", MirStrFormatItem::kEmoji}, {"</item=1/equip=2>", MirStrFormatItem::kItem},
        {"</equip=1/defc=red>", MirStrFormatItem::kEquip}, {"</defc=red>", MirStrFormatItem::kDefaults},
        {"</defs=30>", MirStrFormatItem::kDefaults}, {"<a/c=red>", MirStrFormatItem::kText},
    };
    for (const Case& c : cases) {
        // Compares only the first character, which works while kinds are single digits and the
        // group is the first item.
        EXPECT_EQ(itemsOf(c.markup, true).substr(0, 1), std::to_string(c.kind)) << c.markup;
    }
}

TEST_F(RichTextMarkupTest, ColoursEscapesAndTheWrittenBackForm) {
    const Color3B def(1, 2, 3);
    // Six hex digits are red, green, blue with alpha 255. Eight digits put alpha first:
    // "#80112233" is alpha 0x80 and colour 11 22 33. Text that can't be read, such as "#F00", "r"
    // or "purple", returns the default, whose alpha of 9 tells it from a parsed opaque colour.
    struct Case {
        const char* text;
        Color3B colour;
        uint8_t alpha;
    } cases[] = {
        {"#FF0000", {255, 0, 0}, 255},      {"#FFFF0000", {255, 0, 0}, 255}, {"#80112233", {0x11, 0x22, 0x33}, 0x80},
        {"#F00", def, 9},                   {"#GG0000", def, 9},             {"r", def, 9},
        {"red", {255, 0, 0}, 255},          {"white", {255, 255, 255}, 255}, {"yellow", {255, 255, 0}, 255},
        {"green", {0, 255, 0}, 255},        {"blue", {0, 0, 255}, 255},      {"magenta", {255, 0, 255}, 255},
        {"black", {0, 0, 0}, 255},          {"orange", {255, 127, 0}, 255},  {"gray", {166, 166, 166}, 255},
        {"purple", def, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MirGlobalFunction::parseColor3B(c.text, def), c.colour) << c.text;
        EXPECT_EQ(MirGlobalFunction::parseColor4B(c.text, engine::Color4B(1, 2, 3, 9)),
                  engine::Color4B(c.colour.r, c.colour.g, c.colour.b, c.alpha))
            << c.text;
    }
    EXPECT_EQ(MirGlobalFunction::parseColor3B(nullptr, def), def);

    // The four characters encoded here are those the markup reader acts on, so encoded text passes
    // through it as plain text and is decoded later.
    EXPECT_EQ(MirGlobalFunction::encodeRichChars("a<b>/\\"), "a&lt;b&gt;&fs;&bs;");
    EXPECT_EQ(MirGlobalFunction::decodeRichChars("a&lt;b&gt;&fs;&bs;"), "a<b>/\\");
    // The first "&" stays, "&lt;" becomes "<", and reading goes on at "lt;", which is left alone.
    EXPECT_EQ(MirGlobalFunction::decodeRichChars("&&lt;lt;"), "&<lt;") << "each replacement goes on after itself";

    auto* parser = new MirStrParser();
    parser->parse("a/b<x/c=red/@p/q>\n");
    // The written form is not the input: a slash in plain text comes back as "*", while slashes
    // that begin or belong to commands stay.
    EXPECT_EQ(parser->getFullString(), "a*b<x/c=red/@p/q>\n");
    // Dropping the commands also drops the brackets, so "<x/c=red/@p/q>" leaves just "x"; the line
    // break stays.
    parser->clearItemCmdExceptEmoj();
    EXPECT_EQ(parser->getFullString(), "a*bx\n");
    parser->release();
}

TEST_F(RichTextMarkupTest, TextElementsTakeTheirCommandsAndTheDefaults) {
    // "&lt;" is decoded after the markup has been split, so it can't open a group. The opacity of
    // 300 is limited to 255.
    RichText* text = rich("<Hi&lt;/c=red/fontsize=30/tag=5/opacity=300/fontname=Arial>plain");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->getElements().size(), 2u);
    const RichElementText* hi = textAt(text, 0);
    ASSERT_NE(hi, nullptr);
    EXPECT_EQ(hi->getText(), "Hi<");
    EXPECT_EQ(hi->getColor(), Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(hi->getFontSize(), 30.f);
    EXPECT_EQ(hi->getTag(), 5);
    EXPECT_EQ(hi->getOpacity(), 255);
    EXPECT_EQ(hi->getFontName(), "Arial");
    const RichElementText* plain = textAt(text, 1);
    EXPECT_EQ(plain->getColor(), Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(plain->getFontSize(), 22.f);
    EXPECT_EQ(plain->getFontName(), "Helvetica-Bold");
    EXPECT_FLOAT_EQ(textAt(rich("x", 18), 0)->getFontSize(), 18.f);
    // Without "/w" and "/h" the widget is 100 wide and 0 high.
    EXPECT_EQ(text->getSize(), engine::Size(100, 0));

    // "/defc" twice: the last one colours the whole text, also what came before.
    RichText* defaults = rich("abc</defc=red>def</defc=#0000FF/defs=40>");
    // The two texts are the only elements; the groups that set defaults add none. The size of 40
    // likewise reaches "abc", which stands before it.
    ASSERT_EQ(defaults->getElements().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(textAt(defaults, i)->getColor(), Color3B(0, 0, 255)) << i;
        EXPECT_FLOAT_EQ(textAt(defaults, i)->getFontSize(), 40.f) << i;
    }
    // A formatted item without text adds nothing; no markup gives no widget.
    RichText* empty = rich("</c=red>");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getElements().empty());
    EXPECT_EQ(rich(""), nullptr);
    EXPECT_EQ(rich(nullptr), nullptr);
}

TEST_F(RichTextMarkupTest, BlocksLineBreaksAndSpacers) {
    // The block's first item gives its size: a header when the block is read
    // from it, else the first content item (parseRichText steps over a header).
    MirRichTextMgr::getInstance();
    // The manager's instance is fetched for its effect, so that the "label" parser is there when
    // the registry is used directly.
    MirUIParser* registry = MirUIParser::getInstance();
    EXPECT_EQ(rich("</type=label/w=300>one")->getSize(), engine::Size(100, 0));
    // Here the size stands on the content item after the header, so parseRichText sees it; in the
    // line above it stood on the header and was passed over.
    EXPECT_EQ(rich("</type=label><one/w=300/h=50>")->getSize(), engine::Size(300, 50));
    auto* block = dynamic_cast<RichText*>(registry->parseFromMirStr("</type=label/w=300/h=50/verticalspace=4>one\ntwo"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getSize(), engine::Size(300, 50));
    EXPECT_FLOAT_EQ(block->getVerticalSpace(), 4.f);
    ASSERT_EQ(block->getElements().size(), 3u);
    auto* blank = dynamic_cast<engine::ui::RichElementCustomNode*>(block->getElements()[1]);
    ASSERT_NE(blank, nullptr) << "a line break is a blank node as wide as the widget";
    EXPECT_EQ(blank->getCustomNode()->getContentSize(), engine::Size(300, 1));

    // Content that begins with line breaks: a spacer 20 high per break on top of "/h".
    struct Case {
        const char* markup;
        float height;  // 0: none
    } cases[] = {{"\n\nx", 40.f}, {"</type=label/h=5>\\n", 25.f}, {"</type=label/h=-30>\n", 0.f},
                 {"</type=label/h=7>", 7.f}, {"</type=label>", 0.f}};
    EXPECT_EQ(rich("</type=label/h=7>"), nullptr) << "parseRichText: a header with nothing after it";
    // Height is 20 per leading break plus "/h": two breaks give 40, one break with h=5 gives 25,
    // and h=7 without a break gives 7. One break with h=-30 gives -10, and a result that isn't
    // positive makes no widget.
    for (const Case& c : cases) {
        // The second argument names the parser for markup that has no type of its own, such as the
        // first row.
        auto* spacer = dynamic_cast<RichText*>(registry->parseFromMirStr(c.markup, "label"));
        if (c.height == 0.f) {
            EXPECT_EQ(spacer, nullptr) << c.markup;
            continue;
        }
        ASSERT_NE(spacer, nullptr) << c.markup;
        EXPECT_FLOAT_EQ(spacer->getSize().height, c.height) << c.markup;
        // The spacer stands for the breaks alone: even the "x" after them in the first row is not
        // added to it.
        EXPECT_TRUE(spacer->getElements().empty()) << c.markup;
    }

    // One widget per block in a list view, at the list's width.
    engine::ui::ListView* listView = engine::ui::ListView::create();
    listView->setSize(engine::Size(250, 400));
    auto* parser = new MirStrParser();
    // Each "/type" header starts a new block, so this text has three.
    parser->parse("</type=label>one</type=label>two\n\n</type=label/h=30>three");
    registry->LabelAddToListView(parser, listView, 7);
    // Released before the widgets are checked, so they must not depend on the parser's items.
    parser->release();
    const auto& items = listView->getItems();
    ASSERT_EQ(items.size(), 3u);
    // "one" and "three" are one element each; "two" with its two line breaks makes three, since a
    // break after text is a blank element and not a spacer.
    const std::size_t elements[] = {1, 3, 1};
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* text = dynamic_cast<RichText*>(items[i]);
        ASSERT_NE(text, nullptr) << i;
        // The blocks give no "/w", so the width comes from the list view.
        EXPECT_FLOAT_EQ(text->getSize().width, 250.f) << i;
        EXPECT_EQ(text->getTag(), 7);
        EXPECT_TRUE(text->isTouchEnabled());
        EXPECT_EQ(text->getElements().size(), elements[i]) << i;
    }
    EXPECT_FLOAT_EQ(items[2]->getSize().height, 30.f);
}

TEST_F(RichTextMarkupTest, TheRegistryKeepsTheFirstParserOfAName) {
    MirRichTextMgr::getInstance();
    MirUIParser* registry = MirUIParser::getInstance();
    MirParser* first = registry->getParser("label");
    ASSERT_NE(first, nullptr);
    MirLabelParser* second = MirLabelParser::create();
    // The name is taken, so this changes nothing: the first parser stays and the second gains no
    // reference. To replace a parser, remove its name first.
    registry->registerParser("label", second);
    EXPECT_EQ(registry->getParser("label"), first);
    EXPECT_EQ(second->getReferenceCount(), 1u) << "not kept";
    registry->registerParser("other", second);
    EXPECT_EQ(registry->getParser("other"), second);
    registry->removeParser("other");
    EXPECT_EQ(registry->getParser("other"), nullptr);
    // A block naming a parser nobody registered gives nothing.
    EXPECT_EQ(registry->parseFromMirStr("</type=none>x"), nullptr);
    EXPECT_EQ(registry->parseFromMirStr("x"), nullptr) << "no type and no default name";
    EXPECT_NE(registry->parseFromMirStr("x", "label"), nullptr);
}

}  // namespace
