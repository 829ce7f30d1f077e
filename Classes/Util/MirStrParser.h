#pragma once
// The markup reader of display texts. A text is read left to right into
// items (MirStrFormatItem):
//   - a run of characters up to "<", ">", a backslash, a newline or the end
//     is a text item (kind 1), taken literally; a ">" alone is one too;
//   - a newline is a line break (kind 2), and so is a backslash, which also
//     takes a following "n" with it (texts store backslash-n);
//   - "<" starts a tag running to the next ">" (or the end): TEXT, then
//     commands "/key=value" (the first value of a key is kept; a key without
//     "=" or with an empty value stays part of TEXT) or "/@..." (everything to
//     the ">", under the key "/@"). A newline, "<" or backslash in the tag
//     (outside a value's own angle-bracket group) makes it invalid. An invalid
//     tag, or one without commands, leaves its "<" as a one-character text
//     item; otherwise it is one item (kind 3) with TEXT and its commands.
// Reading never goes past the end of the text; any text gives items or none.
//
// Classification (formatItemList) turns kind 3 into 5 "/image", 4 "/e",
// 6 "/item", 7 "/equip", 8 "/defc" or "/defs" (defaults of the whole text,
// the last one winning), keeps 3 for "/@" and makes the rest 1.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

class MirStrFormatItem : public engine::Ref {
public:
    enum Kind {
        kText = 1,
        kLineBreak = 2,
        kTag = 3,
        kEmoji = 4,
        kImage = 5,
        kItem = 6,
        kEquip = 7,
        kDefaults = 8,
    };

    static MirStrFormatItem* create(int kind);
    ~MirStrFormatItem() override;

    int getKind() const { return mKind; }
    void setKind(int kind) { mKind = kind; }
    bool hasText() const { return mText != nullptr; }
    // Empty without a text.
    const std::string& getString() const;
    void setString(const std::string* text);
    int getIdent() const { return mIdent; }
    void setIdent(int ident) { mIdent = ident; }

    bool hasCmds() const { return mCmds && !mCmds->empty(); }
    // Null when absent.
    const std::string* getCmdValue(const std::string& key) const;
    std::string getCmdValueDef(const std::string& key, const std::string& def) const;
    // Decimal integer (leading digits), 0 when absent.
    int getCmdIntValue(const std::string& key) const { return getCmdIntValueDef(key, 0); }
    int getCmdIntValueDef(const std::string& key, int def) const;
    float getCmdFloatValueDef(const std::string& key, float def) const;
    // Keeps an existing value (the first wins).
    void addCmd(const std::string& key, const std::string& value);
    void clearCmd();
    const std::map<std::string, std::string>* getCmds() const { return mCmds.get(); }

    // A new item (not auto-released) with copies of kind, text and commands.
    MirStrFormatItem* copy() const;
    // Classifies a tag by its commands.
    void formateType();
    // The item written back as markup.
    std::string getFullString() const;

private:
    friend class MirStrParser;
    explicit MirStrFormatItem(int kind) : mKind(kind) {}

    int mKind;
    std::unique_ptr<std::string> mText;
    int mIdent = 0;
    std::unique_ptr<std::map<std::string, std::string>> mCmds;
};

class MirStrParser : public engine::Ref {
public:
    using ItemList = std::vector<MirStrFormatItem*>;

    static MirStrParser* create();
    MirStrParser();
    ~MirStrParser() override;
    virtual bool init() { return true; }

    // Replaces the items; a null or empty text leaves none.
    void parse(const char* text);
    void parse(const std::string& text) { parse(text.c_str()); }

    // Null when there are no items.
    const ItemList* getItemList() const { return mItems ? &mItems->items : nullptr; }
    int getItemCount() const { return mItems ? static_cast<int>(mItems->items.size()) : 0; }
    MirStrFormatItem* first();
    MirStrFormatItem* next();
    MirStrFormatItem* current() const;
    void prior();

    void formatItemList();
    bool getIsContainIdent() const { return mContainsIdent; }
    void clearItemCmdExceptEmoj();
    std::string getFullString() const;
    void clearItemList();

    // Takes the other's defaults, items (shared) and position.
    void copyStateFrom(const MirStrParser& other);
    // Takes only the other's position (over the same items).
    void copyPositionFrom(const MirStrParser& other);

    const engine::Color3B& getDefaultColor() const { return mDefaultColor; }
    void setDefaultColor(const engine::Color3B& color) { mDefaultColor = color; }
    int getDefaultFontSize() const { return mDefaultFontSize; }
    void setDefaultFontSize(int size) { mDefaultFontSize = size; }

private:
    struct OwnedItems {
        ItemList items;
        ~OwnedItems();
    };

    // The tag starting at text[start] == '<'; true with the end position
    // (after '>') when it stands as one item.
    bool readTag(const char* text, std::size_t length, std::size_t start, std::size_t& end);
    // Takes the reference of a new item.
    void push(MirStrFormatItem* item);
    // A new item of the kind with the text (none when null).
    void push(int kind, const std::string* text);

    engine::Color3B mDefaultColor{255, 255, 255};
    int mDefaultFontSize = 22;
    bool mContainsIdent = false;
    // Shared with the parsers that copied this one's state.
    std::shared_ptr<OwnedItems> mItems;
    std::size_t mCursor = 0;
    std::map<std::string, std::string> mCmds;
    std::size_t mCurrent = 0;
    bool mIterating = false;
    int mTextEnd = -1;
};

namespace MirGlobalFunction {

// "<" "&lt;", ">" "&gt;", "/" "&fs;", backslash "&bs;", in this order.
std::string encodeRichChars(const std::string& text);
std::string decodeRichChars(const std::string& text);
// "#RRGGBB", "#AARRGGBB" (alpha skipped) or a colour name; else the default.
engine::Color3B parseColor3B(const char* text, const engine::Color3B& def);
// As above; alpha from "#AARRGGBB", 255 for "#RRGGBB".
engine::Color4B parseColor4B(const char* text, const engine::Color4B& def);

}  // namespace MirGlobalFunction
