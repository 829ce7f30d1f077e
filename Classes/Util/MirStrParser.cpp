/*
 * Marked-up text is turned into a flat list of items: runs of text, line breaks, and tags that
 * carry a map of commands. parse walks the string and offers each opening bracket to readTag,
 * which adds an item or declines, in which case the bracket becomes text. formatItemList is a
 * second pass that gives tags their final kind and collects the default colour and size. The list
 * is then read through a cursor or written back as a string, and several parsers can share one
 * list while each keeps its own position. The free functions at the end escape markup characters
 * and read colours.
 */
#include "Util/MirStrParser.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

// --- MirStrFormatItem ---------------------------------------------------------------------------

MirStrFormatItem* MirStrFormatItem::create(int kind) {
    auto* item = new MirStrFormatItem(kind);
    item->autorelease();
    return item;
}

MirStrFormatItem::~MirStrFormatItem() = default;

const std::string& MirStrFormatItem::getString() const {
    // Lets a reference be returned when there is no text; a caller cannot tell no text from empty
    // text here.
    static const std::string kNone;
    return mText ? *mText : kNone;
}

void MirStrFormatItem::setString(const std::string* text) {
    if (text) {
        mText = std::make_unique<std::string>(*text);
    } else {
        mText.reset();
    }
}

// Keys include their slash, as in "/image". The pointer leads into the map, so it must not be kept
// past clearCmd or the item's end.
const std::string* MirStrFormatItem::getCmdValue(const std::string& key) const {
    if (!mCmds) return nullptr;
    auto it = mCmds->find(key);
    return it == mCmds->end() ? nullptr : &it->second;
}

std::string MirStrFormatItem::getCmdValueDef(const std::string& key, const std::string& def) const {
    const std::string* value = getCmdValue(key);
    return value ? *value : def;
}

int MirStrFormatItem::getCmdIntValueDef(const std::string& key, int def) const {
    const std::string* value = getCmdValue(key);
    if (!value) return def;
    errno = 0;
    // Reading stops at the first character that is no digit: "12px" gives 12, and "abc" gives 0
    // rather than the default, which is for a missing key only. The limits below matter where long
    // is wider than int: 3000000000 becomes INT_MAX.
    const long n = std::strtol(value->c_str(), nullptr, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

float MirStrFormatItem::getCmdFloatValueDef(const std::string& key, float def) const {
    const std::string* value = getCmdValue(key);
    return value ? std::strtof(value->c_str(), nullptr) : def;
}

void MirStrFormatItem::addCmd(const std::string& key, const std::string& value) {
    if (!mCmds) mCmds = std::make_unique<std::map<std::string, std::string>>();
    // An existing key is left alone, so of two equal commands in a tag the first one counts.
    mCmds->emplace(key, value);
}

void MirStrFormatItem::clearCmd() { mCmds.reset(); }

MirStrFormatItem* MirStrFormatItem::copy() const {
    // Not autoreleased, unlike create: the caller owns the reference and must release it.
    auto* item = new MirStrFormatItem(mKind);
    item->setString(mText.get());
    if (mCmds) item->mCmds = std::make_unique<std::map<std::string, std::string>>(*mCmds);
    return item;
}

void MirStrFormatItem::formateType() {
    if (mKind != kTag) return;
    // Such a tag keeps the kind kTag, whatever other commands it has.
    if (getCmdValue("/@")) return;
    // The order decides when a tag has several commands: with both "/image" and "/defc" it is an
    // image and sets no default colour.
    if (getCmdValue("/image")) {
        mKind = kImage;
    } else if (getCmdValue("/e")) {
        mKind = kEmoji;
    } else if (getCmdValue("/item")) {
        mKind = kItem;
    } else if (getCmdValue("/equip")) {
        mKind = kEquip;
    } else if (getCmdValue("/defc") || getCmdValue("/defs")) {
        mKind = kDefaults;
    } else {
        mKind = kText;
    }
}

std::string MirStrFormatItem::getFullString() const {
    // A line break has no text of its own: it is written as the newline it was read from.
    if (mKind == kLineBreak) return "\n";
    std::string text = getString();
    for (char& c : text) {
        // A slash in the text could be read as the start of a command when the result is parsed
        // again. It is replaced in plain text as well, so "a/b" comes out as "a*b".
        if (c == '/') c = '*';
    }
    if (!hasCmds()) return text;
    std::string out = "<" + text;
    // The map is sorted by key, so commands may come out in another order than they were read.
    for (const auto& cmd : *mCmds) {
        if (cmd.first == "/@") continue;
        out += cmd.first + "=" + cmd.second;
    }
    // Written last because readTag takes everything after it as its value. The stored value starts
    // with "@", which is cut off to avoid doubling it: "@go" gives "/@go".
    if (const std::string* at = getCmdValue("/@")) {
        out += "/@" + (at->empty() ? std::string() : at->substr(1));
    }
    return out + ">";
}

// --- MirStrParser -------------------------------------------------------------------------------

MirStrParser::OwnedItems::~OwnedItems() {
    // Runs when the last parser sharing the list lets go of it; each item gives up the one
    // reference the list holds.
    for (MirStrFormatItem* item : items) item->release();
}

MirStrParser* MirStrParser::create() {
    auto* parser = new MirStrParser();
    parser->init();
    parser->autorelease();
    return parser;
}

MirStrParser::MirStrParser() = default;
MirStrParser::~MirStrParser() = default;

void MirStrParser::clearItemList() {
    // Drops this parser's share only. Others that took the list through copyStateFrom keep it, and
    // a new parse fills a fresh one.
    mItems.reset();
    mCurrent = 0;
    mIterating = false;
}

void MirStrParser::push(MirStrFormatItem* item) {
    // Made with the first item, so after empty input the pointer is null and users of the list
    // have to test it.
    if (!mItems) mItems = std::make_shared<OwnedItems>();
    mItems->items.push_back(item);
}

void MirStrParser::push(int kind, const std::string* text) {
    auto* item = new MirStrFormatItem(kind);
    item->setString(text);
    push(item);
}

namespace {

bool isRunEnd(char c) { return c == '<' || c == '>' || c == '\\' || c == '\n'; }

}  // namespace

void MirStrParser::parse(const char* text) {
    clearItemList();
    if (!text || !*text) return;
    const std::size_t length = std::strlen(text);
    mCursor = 0;
    while (mCursor < length) {
        const char c = text[mCursor];
        if (c == '\n' || c == '\\') {
            push(MirStrFormatItem::kLineBreak, nullptr);
            // A backslash followed by the letter n is one break of two characters; a backslash
            // before anything else is a break by itself, and the next character is read as usual.
            mCursor += (c == '\\' && mCursor + 1 < length && text[mCursor + 1] == 'n') ? 2 : 1;
            continue;
        }
        if (c == '<') {
            std::size_t end = 0;
            // When declined, the cursor has not moved and the bracket becomes a text item of its
            // own: "<b>", which has no command, gives the three items "<", "b" and ">".
            if (readTag(text, length, mCursor, end)) {
                mCursor = end;
                continue;
            }
        }
        if (c == '<' || c == '>') {
            const std::string one(1, c);
            push(MirStrFormatItem::kText, &one);
            // These characters also end a run, so without this step the run below would be empty
            // and the loop would not advance.
            ++mCursor;
            continue;
        }
        std::size_t end = mCursor;
        while (end < length && !isRunEnd(text[end])) ++end;
        const std::string run(text + mCursor, end - mCursor);
        push(MirStrFormatItem::kText, &run);
        mCursor = end;
    }
}

// Collects text and commands first and builds the item only at the end, so returning false leaves
// the list untouched. A line break or a second opening bracket outside a value declines the tag.
bool MirStrParser::readTag(const char* text, std::size_t length, std::size_t start, std::size_t& end) {
    mCmds.clear();
    mTextEnd = -1;
    std::string tagText;
    std::size_t i = start + 1;
    bool closed = false;
    while (i < length) {
        const char c = text[i];
        if (c == '>') {
            closed = true;
            ++i;
            break;
        }
        if (c == '\n' || c == '<' || c == '\\') return false;
        if (c != '/') {
            tagText += c;
            ++i;
            continue;
        }
        if (mTextEnd < 0) mTextEnd = static_cast<int>(tagText.size());
        if (i + 1 < length && text[i + 1] == '@') {
            // "/@...": everything to the tag's end, the "@" included.
            std::size_t j = i + 1;
            while (j < length && text[j] != '>' && text[j] != '\\' && text[j] != '\n') ++j;
            // A slash does not end this value: "/@go/a=1" is stored as the single value "@go/a=1".
            mCmds.emplace("/@", std::string(text + i + 1, j - (i + 1)));
            i = j;
            continue;
        }
        std::size_t j = i + 1;
        while (j < length && text[j] != '=' && text[j] != '/' && !isRunEnd(text[j])) ++j;
        const std::string key(text + i, j - i);
        if (j < length && text[j] == '=') {
            std::size_t v = j + 1;
            while (v < length && text[v] != '/' && text[v] != '>' && text[v] != '\\' && text[v] != '\n') {
                if (text[v] == '<') {
                    // A nested group in angle brackets belongs to the value.
                    int depth = 0;
                    // Slashes and closing brackets within the group do not end the value:
                    // "/k=<a/b>c" stores "<a/b>c". The depth returns to 0 at the bracket matching
                    // the first one.
                    while (v < length) {
                        if (text[v] == '\n' || text[v] == '\\') return false;
                        if (text[v] == '<') ++depth;
                        if (text[v] == '>' && --depth == 0) break;
                        ++v;
                    }
                    if (v < length) ++v;
                    continue;
                }
                ++v;
            }
            if (v > j + 1) {
                mCmds.emplace(key, std::string(text + j + 1, v - (j + 1)));
                i = v;
                continue;
            }
            // An empty value stores nothing; its characters stay text.
            tagText.append(text + i, j + 1 - i);
            i = j + 1;
            continue;
        }
        // A name without "=" is no command and goes back to the text, slash included: "<a/b/e=1>"
        // has the text "a/b" and the command "/e".
        tagText += key;
        i = j;
    }
    (void)closed;
    // Brackets without any command are not a tag; the caller then treats them as text.
    if (mCmds.empty()) return false;
    auto* item = new MirStrFormatItem(MirStrFormatItem::kTag);
    if (!tagText.empty()) item->setString(&tagText);
    for (const auto& cmd : mCmds) item->addCmd(cmd.first, cmd.second);
    push(item);
    mCmds.clear();
    end = i;
    return true;
}

MirStrFormatItem* MirStrParser::first() {
    mIterating = true;
    mCurrent = 0;
    return current();
}

MirStrFormatItem* MirStrParser::next() {
    if (!mItems) return nullptr;
    // Lets a loop of next calls alone visit the whole list, beginning with the first item.
    if (!mIterating) return first();
    // Stops one past the last item, where current gives null; prior then leads back to the last
    // item.
    if (mCurrent < mItems->items.size()) ++mCurrent;
    return current();
}

MirStrFormatItem* MirStrParser::current() const {
    if (!mItems || !mIterating || mCurrent >= mItems->items.size()) return nullptr;
    return mItems->items[mCurrent];
}

void MirStrParser::prior() {
    if (mIterating && mCurrent > 0) --mCurrent;
}

void MirStrParser::formatItemList() {
    // Cleared first, so that the flag describes the present list and not an earlier one.
    mContainsIdent = false;
    if (!mItems) return;
    for (MirStrFormatItem* item : mItems->items) {
        item->formateType();
        if (item->getKind() == MirStrFormatItem::kDefaults) {
            if (const std::string* colour = item->getCmdValue("/defc")) {
                // A colour that cannot be read leaves the default as it is. Items are taken in
                // order, so the last readable one wins.
                mDefaultColor = MirGlobalFunction::parseColor3B(colour->c_str(), mDefaultColor);
            }
            if (item->getCmdValue("/defs")) mDefaultFontSize = item->getCmdIntValueDef("/defs", mDefaultFontSize);
        }
        if (item->getIdent()) mContainsIdent = true;
    }
}

void MirStrParser::clearItemCmdExceptEmoj() {
    if (!mItems) return;
    for (MirStrFormatItem* item : mItems->items) {
        // Kinds must have been set by formatItemList before: parse yields no emoji items, so
        // without that pass the emoji tags would lose their commands too. Parsers sharing the list
        // see the change.
        if (item->getKind() != MirStrFormatItem::kEmoji) item->clearCmd();
    }
}

std::string MirStrParser::getFullString() const {
    std::string out;
    if (!mItems) return out;
    for (const MirStrFormatItem* item : mItems->items) out += item->getFullString();
    return out;
}

void MirStrParser::copyStateFrom(const MirStrParser& other) {
    mDefaultColor = other.mDefaultColor;
    mDefaultFontSize = other.mDefaultFontSize;
    mContainsIdent = other.mContainsIdent;
    // Shares the items instead of copying them; only the position becomes independent.
    mItems = other.mItems;
    copyPositionFrom(other);
}

void MirStrParser::copyPositionFrom(const MirStrParser& other) {
    mCurrent = other.mCurrent;
    mIterating = other.mIterating;
}

// --- MirGlobalFunction --------------------------------------------------------------------------

namespace MirGlobalFunction {

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Steps over the inserted text so that it is not searched again. The searched string must
        // not be empty, since it would match at every position and the loop would not end.
        at += to.size();
    }
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte of two hex digits at text[at], or -1.
int hexByte(const char* text, std::size_t at) {
    // Two characters must exist at this position, which readColour ensures by its length test.
    // "7F" gives 7 * 16 + 15 = 127.
    const int high = hexValue(text[at]);
    const int low = hexValue(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

struct NamedColour {
    const char* name;
    engine::Color3B colour;
};

const NamedColour kNamedColours[] = {
    {"red", {255, 0, 0}},     {"white", {255, 255, 255}}, {"yellow", {255, 255, 0}},
    {"green", {0, 255, 0}},   {"blue", {0, 0, 255}},      {"magenta", {255, 0, 255}},
    {"black", {0, 0, 0}},     {"orange", {255, 127, 0}},  {"gray", {166, 166, 166}},
};

// Reads "#RRGGBB" / "#AARRGGBB" / a name into colour and alpha; false otherwise.
bool readColour(const char* text, engine::Color3B& colour, int& alpha) {
    if (!text) return false;
    const std::size_t length = std::strlen(text);
    if (length <= 1) return false;
    if (text[0] == '#' && (length == 7 || length == 9)) {
        // With nine characters the alpha comes first: "#80FF0000" is alpha 128 and pure red.
        const std::size_t rgb = length == 9 ? 3 : 1;
        const int a = length == 9 ? hexByte(text, 1) : 255;
        const int r = hexByte(text, rgb);
        const int g = hexByte(text, rgb + 2);
        const int b = hexByte(text, rgb + 4);
        // One bad digit rejects the whole colour before the outputs are touched.
        if (a < 0 || r < 0 || g < 0 || b < 0) return false;
        colour = engine::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
        alpha = a;
        return true;
    }
    for (const NamedColour& named : kNamedColours) {
        // Names must match exactly, in lower case.
        if (std::strcmp(text, named.name) == 0) {
            colour = named.colour;
            alpha = 255;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string encodeRichChars(const std::string& text) {
    // No replacement contains a character that a later pass looks for, so the passes do not
    // disturb each other. The encoded text goes through parse as plain text: "a<b" becomes
    // "a&lt;b", a single run.
    std::string out = replaceAll(text, "<", "&lt;");
    out = replaceAll(out, ">", "&gt;");
    out = replaceAll(out, "/", "&fs;");
    return replaceAll(out, "\\", "&bs;");
}

std::string decodeRichChars(const std::string& text) {
    // Meant for text already taken out of the parsed items; decoded earlier, the brackets would be
    // read as markup.
    std::string out = replaceAll(text, "&lt;", "<");
    out = replaceAll(out, "&gt;", ">");
    out = replaceAll(out, "&fs;", "/");
    return replaceAll(out, "&bs;", "\\");
}

engine::Color3B parseColor3B(const char* text, const engine::Color3B& def) {
    engine::Color3B colour;
    int alpha = 255;
    // An alpha given in the text is read and dropped here; parseColor4B keeps it, with 255 for
    // names and six-digit colours.
    return readColour(text, colour, alpha) ? colour : def;
}

engine::Color4B parseColor4B(const char* text, const engine::Color4B& def) {
    engine::Color3B colour;
    int alpha = 255;
    if (!readColour(text, colour, alpha)) return def;
    return engine::Color4B(colour.r, colour.g, colour.b, static_cast<uint8_t>(alpha));
}

}  // namespace MirGlobalFunction
