#pragma once
// From markup items to widgets. MirUIParser keeps named parsers (the first
// parser registered under a name stays); a block of items names its parser
// with "/type" (default "label"). MirLabelParser builds the engine's rich
// text from a block: its first item gives the size ("/w" 100, "/h" 0) and
// "/verticalspace"; text items become text elements ("/c", "/fontsize",
// "/fontname", "/opacity", "/tag"), line breaks blank elements as wide as
// the widget. A block whose content begins with line breaks is a vertical
// spacer 20 high per line break on top of "/h" (none when that is not
// above 0). MirRichTextMgr::parseRichText is what screens call.

#include <map>
#include <string>

#include "Util/MirStrParser.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
namespace ui {
class ListView;
class RichElement;
class RichText;
class Widget;
}  // namespace ui
}  // namespace engine

class MirUIParser;

class MirParser : public engine::Ref {
public:
    virtual bool init() = 0;
    virtual const char* getName() const = 0;
    // A widget (auto-released) or null.
    virtual engine::ui::Widget* parse(MirStrParser* itemParser, MirUIParser* registry) = 0;
};

class MirLabelParser : public MirParser {
public:
    static const char* const name;

    static MirLabelParser* create();
    ~MirLabelParser() override;
    bool init() override { return true; }
    const char* getName() const override { return name; }
    // The block at the item parser's current item; the item parser is left
    // on the block's last item.
    engine::ui::Widget* parse(MirStrParser* itemParser, MirUIParser* registry) override;

    virtual engine::ui::RichElement* parseRichElementText(MirStrFormatItem* item);
    virtual engine::ui::RichElement* parseElementBlankNode(MirStrFormatItem* item, float width);

protected:
    MirLabelParser();

private:
    MirStrParser* mParser;
};

class MirUIParser : public engine::Ref {
public:
    static MirUIParser* getInstance();
    ~MirUIParser() override;

    // Keeps the first parser of a name; the parser is retained.
    void registerParser(const std::string& name, MirParser* parser);
    void registerMirUiParser(MirParser* parser) {
        if (parser) registerParser(parser->getName(), parser);
    }
    void removeParser(const std::string& name);
    void removeAllParser();
    MirParser* getParser(const std::string& name) const;

    engine::ui::Widget* parseFromMirStr(MirStrParser* itemParser);
    engine::ui::Widget* parseFromMirStr(MirStrParser* itemParser, const char* defaultName);
    engine::ui::Widget* parseFromMirStr(const char* text);
    engine::ui::Widget* parseFromMirStr(const char* text, const char* defaultName);
    // The whole file through the engine's file utilities (a UTF-8 byte-order mark skipped).
    engine::ui::Widget* parseFromMirStrFile(const char* fileName);

    engine::ui::RichText* getParseRichText(MirStrParser* itemParser);
    // One widget per block, appended to the list view at its width.
    void LabelAddToListView(MirStrParser* itemParser, engine::ui::ListView* listView, int tag);

private:
    MirUIParser() = default;
    std::map<std::string, MirParser*> mParsers;
};

class MirRichTextMgr {
public:
    static MirRichTextMgr* getInstance();
    void init();
    // Null for a text without items. A size above 0 replaces the default 22.
    engine::ui::RichText* parseRichText(const char* text, int defaultFontSize);

private:
    MirRichTextMgr() = default;
};

class MirParserMgr : public engine::Ref {
public:
    MirParserMgr() = default;
    ~MirParserMgr() override = default;
};
