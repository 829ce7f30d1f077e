/*
 * Turns markup items into widgets by handing each block to the parser registered under its "/type"
 * or, without one, under a default name. Control runs from MirRichTextMgr or a parseFromMirStr
 * overload through the registry to MirLabelParser::parse, which walks the items on its own cursor
 * and writes the end position back to the caller's item parser. That position is what lets a list
 * be built block by block. The item parser must stand on an item before a block is parsed, and the
 * label parser is registered when MirRichTextMgr is first obtained.
 */
#include "Util/MirUIParser.h"

#include <algorithm>

#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"

namespace {

MirUIParser* s_shareUIParser = nullptr;
MirRichTextMgr* s_shareMgr = nullptr;

constexpr const char* kDefaultFontName = "Helvetica-Bold";
constexpr float kSpacerLineHeight = 20.f;

}  // namespace

// --- MirLabelParser -----------------------------------------------------------------------------

const char* const MirLabelParser::name = "label";

MirLabelParser* MirLabelParser::create() {
    auto* parser = new MirLabelParser();
    parser->init();
    parser->autorelease();
    return parser;
}

MirLabelParser::MirLabelParser() : mParser(new MirStrParser()) {}

MirLabelParser::~MirLabelParser() { mParser->release(); }

// The walk uses mParser, which shares the caller's items but moves on its own, and which holds on
// to them until the next parse replaces them. With no current item the caller's position is not
// touched.
engine::ui::Widget* MirLabelParser::parse(MirStrParser* itemParser, MirUIParser*) {
    if (!itemParser) return nullptr;
    mParser->copyStateFrom(*itemParser);
    MirStrFormatItem* start = mParser->current();
    if (!start) return nullptr;

    engine::ui::RichText* text = engine::ui::RichText::create();
    text->ignoreContentAdaptWithSize(false);
    text->setVerticalSpace(start->getCmdFloatValueDef("/verticalspace", 0.f));
    const float width = start->getCmdFloatValueDef("/w", 100.f);
    float height = start->getCmdFloatValueDef("/h", 0.f);
    text->setSize(engine::Size(width, height));

    // An item with "/type" is only a header: it supplies size and spacing, and its TEXT is not
    // shown. Without a header the first item is both settings and content.
    MirStrFormatItem* item = start->getCmdValue("/type") ? mParser->next() : start;
    engine::ui::Widget* result = nullptr;
    if (item && item->getKind() != MirStrFormatItem::kLineBreak) {
        // The next "/type" item belongs to another block and ends this one. Kinds other than text
        // and line break, a tag not yet classified among them, add no element.
        for (; item && !item->getCmdValue("/type"); item = mParser->next()) {
            engine::ui::RichElement* element = nullptr;
            if (item->getKind() == MirStrFormatItem::kText) {
                element = parseRichElementText(item);
            } else if (item->getKind() == MirStrFormatItem::kLineBreak) {
                element = parseElementBlankNode(item, width);
            }
            if (element) text->pushBackElement(element);
        }
        // Left on the block's last item: the next block starts after it.
        mParser->prior();
        result = text;
    } else {
        // Also reached when the header is the last item: "/h=30" then gives an empty widget 30
        // high. With "/h=10" and two line breaks the height is 10 + 20 + 20 = 50.
        for (; item && item->getKind() == MirStrFormatItem::kLineBreak; item = mParser->next()) {
            height += kSpacerLineHeight;
        }
        if (height > 0.f) {
            mParser->prior();
            text->setSize(engine::Size(width, height));
            result = text;
        }
    }
    // Done for a null result too, so the caller's next step starts from where the reading stopped.
    itemParser->copyPositionFrom(*mParser);
    return result;
}

engine::ui::RichElement* MirLabelParser::parseRichElementText(MirStrFormatItem* item) {
    if (!item || item->getString().empty()) return nullptr;
    const int tag = item->getCmdIntValueDef("/tag", 0);
    const std::string* colourText = item->getCmdValue("/c");
    const engine::Color3B colour = colourText
                                       ? MirGlobalFunction::parseColor3B(colourText->c_str(), mParser->getDefaultColor())
                                       : mParser->getDefaultColor();
    // Clamped before the cast to uint8_t below, which would otherwise wrap 300 to 44.
    const int opacity = std::min(255, std::max(0, item->getCmdIntValueDef("/opacity", 255)));
    const std::string fontName = item->getCmdValueDef("/fontname", kDefaultFontName);
    const float fontSize =
        static_cast<float>(item->getCmdIntValueDef("/fontsize", mParser->getDefaultFontSize()));
    // Decoded only here, after the tags have been read, so "&lt;" shows as "<" without starting a
    // tag.
    return engine::ui::RichElementText::create(tag, colour, static_cast<uint8_t>(opacity),
                                               MirGlobalFunction::decodeRichChars(item->getString()), fontName,
                                               fontSize);
}

// The element takes the block's full width and is 1 high, so it fills a line and later text goes
// below it.
engine::ui::RichElement* MirLabelParser::parseElementBlankNode(MirStrFormatItem*, float width) {
    engine::ui::Layout* blank = engine::ui::Layout::create();
    if (!blank) return nullptr;
    blank->setSize(engine::Size(width, 1.f));
    return engine::ui::RichElementCustomNode::create(0, engine::Color3B::white(), 255, blank);
}

// --- MirUIParser --------------------------------------------------------------------------------

MirUIParser* MirUIParser::getInstance() {
    if (!s_shareUIParser) {
        s_shareUIParser = new MirUIParser();
        // One reset drops both singletons. A manager kept alone would not run init() again, and
        // the next registry would have no label parser. Releasing the registry also releases its
        // parsers, through the destructor.
        engine::registerStateReset("MirUIParser", [] {
            if (s_shareUIParser) s_shareUIParser->release();
            s_shareUIParser = nullptr;
            delete s_shareMgr;
            s_shareMgr = nullptr;
        });
    }
    return s_shareUIParser;
}

MirUIParser::~MirUIParser() { removeAllParser(); }

// A second parser under a taken name is ignored and not retained; replacing one needs removeParser
// first.
void MirUIParser::registerParser(const std::string& parserName, MirParser* parser) {
    if (!parser || mParsers.count(parserName)) return;
    parser->retain();
    mParsers[parserName] = parser;
}

void MirUIParser::removeParser(const std::string& parserName) {
    auto it = mParsers.find(parserName);
    if (it == mParsers.end()) return;
    it->second->release();
    mParsers.erase(it);
}

void MirUIParser::removeAllParser() {
    for (auto& entry : mParsers) entry.second->release();
    mParsers.clear();
}

MirParser* MirUIParser::getParser(const std::string& parserName) const {
    auto it = mParsers.find(parserName);
    return it == mParsers.end() ? nullptr : it->second;
}

engine::ui::Widget* MirUIParser::parseFromMirStr(MirStrParser* itemParser) {
    return parseFromMirStr(itemParser, nullptr);
}

// A "/type" wins over defaultName even when no parser has that name: the result is then null, with
// no second lookup.
engine::ui::Widget* MirUIParser::parseFromMirStr(MirStrParser* itemParser, const char* defaultName) {
    MirStrFormatItem* item = itemParser ? itemParser->current() : nullptr;
    if (!item) return nullptr;
    const std::string* type = item->getCmdValue("/type");
    if (!type && !defaultName) return nullptr;
    MirParser* parser = getParser(type ? *type : std::string(defaultName));
    return parser ? parser->parse(itemParser, this) : nullptr;
}

engine::ui::Widget* MirUIParser::parseFromMirStr(const char* text) { return parseFromMirStr(text, nullptr); }

engine::ui::Widget* MirUIParser::parseFromMirStr(const char* text, const char* defaultName) {
    auto* items = new MirStrParser();
    items->parse(text);
    items->first();
    engine::ui::Widget* widget = parseFromMirStr(items, defaultName);
    items->release();
    return widget;
}

engine::ui::Widget* MirUIParser::parseFromMirStrFile(const char* fileName) {
    if (!fileName) return nullptr;
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    // Left in place, the three bytes would form a text item ahead of the first tag. The current
    // item would then have no "/type", and as no default name is passed here the result would be
    // null.
    if (text.size() >= 4 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
        text.erase(0, 3);
    }
    return parseFromMirStr(text.c_str());
}

// Steps over a leading "/type" item, so its size and parser name do not apply and the next item
// supplies the settings. Null when nothing follows that item or when the block yields another kind
// of widget.
engine::ui::RichText* MirUIParser::getParseRichText(MirStrParser* itemParser) {
    MirStrFormatItem* item = itemParser ? itemParser->current() : nullptr;
    if (item && item->getCmdValue("/type") && !itemParser->next()) return nullptr;
    return dynamic_cast<engine::ui::RichText*>(parseFromMirStr(itemParser, MirLabelParser::name));
}

void MirUIParser::LabelAddToListView(MirStrParser* itemParser, engine::ui::ListView* listView, int tag) {
    if (!itemParser || !listView) return;
    MirStrFormatItem* item = itemParser->first();
    if (item && item->getCmdValue("/type")) itemParser->next();
    itemParser->formatItemList();
    while (itemParser->current()) {
        engine::ui::Widget* widget = parseFromMirStr(itemParser, MirLabelParser::name);
        if (widget) {
            widget->setSize(engine::Size(listView->getSize().width, widget->getSize().height));
            if (dynamic_cast<engine::ui::RichText*>(widget)) widget->setTouchEnabled(true);
            widget->setTag(tag);
            listView->pushBackCustomItem(widget);
        }
        // A parsed block ends on its last item, so one step reaches the next block. The step is
        // also taken without a widget, which keeps the loop moving past an unknown "/type".
        itemParser->next();
    }
}

// --- MirRichTextMgr -----------------------------------------------------------------------------

MirRichTextMgr* MirRichTextMgr::getInstance() {
    MirUIParser::getInstance();  // owns the reset of both
    if (!s_shareMgr) {
        s_shareMgr = new MirRichTextMgr();
        s_shareMgr->init();
    }
    return s_shareMgr;
}

// The new parser is auto-released; the registry's retain keeps it alive.
void MirRichTextMgr::init() { MirUIParser::getInstance()->registerMirUiParser(MirLabelParser::create()); }

engine::ui::RichText* MirRichTextMgr::parseRichText(const char* text, int defaultFontSize) {
    auto* items = new MirStrParser();
    if (defaultFontSize > 0) items->setDefaultFontSize(defaultFontSize);
    items->parse(text);
    engine::ui::RichText* result = nullptr;
    if (items->getItemCount() > 0) {
        items->first();
        // Must come before parsing: it turns tags such as "/c" into text items, which the label
        // parser can show, and applies the whole text's "/defc" and "/defs" defaults.
        items->formatItemList();
        result = MirUIParser::getInstance()->getParseRichText(items);
    }
    items->release();
    return result;
}
