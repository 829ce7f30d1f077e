/*
 * Turns a JSON layout into a tree of widgets. A read gets the file's text, parses it or takes a
 * kept parse of the same text, loads the sprite sheets it lists, then builds the "root" widget and
 * its children by recursion. The sheets go first because a bare picture name is looked up among
 * the loaded sprite frames before it is taken as a file. Wrong property values are logged, counted
 * and replaced by defaults, while structural errors stop the read and give a null widget. The
 * reader object keeps the error text and warning count of the latest build, and each read has its
 * own working state in a LayoutBuild.
 */
#include "engine/ui/LayoutReader.h"

#include <json/json.h>

#include <climits>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/base/ContentMemo.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/JsonDocument.h"

namespace engine {
namespace ui {

namespace {

// Layout texts parsed lately: dialogs open the same few files again and
// again, and parsing one took about as long as building its widgets. Shared,
// so a read that loads another layout may drop the entry safely.
using ParsedLayouts = ContentMemo<std::shared_ptr<const Json::Value>>;

// Binds on the first call and reuses the same registered memo afterwards, so both a read and a
// read-ahead see the same kept layouts.
ParsedLayouts& parsedLayouts() {
    static ParsedLayouts& parsed = ParsedLayouts::registered("engine.ui.parsedLayouts", 24, 1u << 20);
    return parsed;
}

}  // namespace

// Creates the reader on the first call and hands out that same object from then on. Nothing here
// deletes it.
LayoutReader* LayoutReader::getInstance() {
    static LayoutReader* reader = nullptr;
    if (!reader) {
        reader = new LayoutReader();
        // The reset empties the error and the count but keeps the object, so pointers handed out
        // earlier stay usable. The reader is already assigned when this is registered, so the
        // callback's own getInstance() call just returns it.
        registerStateReset("engine.layoutReader", [] {
            LayoutReader* r = LayoutReader::getInstance();
            r->lastError_.clear();
            r->warnings_ = 0;
        });
    }
    return reader;
}

namespace {

// Keeps the trailing slash so a name can be appended directly: "ui/shop/main.json" gives
// "ui/shop/", and "main.json" gives an empty folder.
std::string dirOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The type says whether the name is a sprite frame (PLIST) or a file (LOCAL). The other fields
// mean something only when present is true; callers skip the load otherwise and leave the widget's
// picture alone.
struct Picture {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    bool present = false;
};

// A widget's place in the file as log lines name it ("root.children[2]"),
// spelled out only for a line: building the text for every widget was a
// few heap blocks each.
struct Where {
    const char* start = nullptr;  // the whole text at the top ("root", "file")
    // Points at the caller's own Where, usually on the stack of the enclosing build() call. A
    // Where must therefore not be kept after the call it was passed to has returned.
    const Where* parent = nullptr;
    const char* step = nullptr;  // ".children[" or ".elements["
    unsigned index = 0;

    // The result refers to its parent instead of copying it, so nesting costs no allocation until
    // text() is called.
    static Where child(const Where& parent, unsigned index) { return Where{nullptr, &parent, ".children[", index}; }
    static Where element(const Where& parent, unsigned index) {
        return Where{nullptr, &parent, ".elements[", index};
    }

    // Walks up to the top first and adds each step on the way back: the third child of the root's
    // first child reads "root.children[0].children[2]".
    std::string text() const {
        if (!parent) return start;
        // Only ".children[" steps are shortened, told apart by the letter after the dot. A
        // 127-character path above becomes "..." and its last 100 characters, 103 in all, before
        // this step is added.
        std::string above = parent->text();
        // Deep paths keep their tail only, so log lines stay short.
        if (step[1] == 'c' && above.size() > 120) above = "..." + above.substr(above.size() - 100);
        return above + step + std::to_string(index) + "]";
    }
};

// A property name with its length, known where it is written.
struct Key {
    // The array size counts the closing zero, so "type" has N = 5 and length 4. The constructor is
    // implicit to let callers pass plain literals. Only the pointer is stored, which is fine for
    // literals because they last as long as the program.
    template <std::size_t N>
    constexpr Key(const char (&literal)[N]) : name(literal), length(N - 1) {}
    const char* name;
    std::size_t length;
};

// The widget types of the file; what the type names mean is looked up once a widget.
enum class Kind { Widget, Panel, ScrollView, ListView, Button, ImageView, Label, LoadingBar, Slider, CheckBox,
                  TextField, RichText, Unknown };

// Compares length before letters and returns Unknown both for a value that is not a string and for
// a name not in the table. build() turns Unknown into an error.
Kind kindOf(const Json::Value& type) {
    struct Named {
        Key name;
        Kind kind;
    };
    // Two kinds have two spellings: "Layout" is a Panel and "Text" is a Label. A new kind needs a
    // row here and a branch in create(), or build() stops with an error.
    static constexpr Named kKinds[] = {
        {"Widget", Kind::Widget},         {"Panel", Kind::Panel},         {"Layout", Kind::Panel},
        {"ScrollView", Kind::ScrollView}, {"ListView", Kind::ListView},   {"Button", Kind::Button},
        {"ImageView", Kind::ImageView},   {"Label", Kind::Label},         {"Text", Kind::Label},
        {"LoadingBar", Kind::LoadingBar}, {"Slider", Kind::Slider},       {"CheckBox", Kind::CheckBox},
        {"TextField", Kind::TextField},   {"RichText", Kind::RichText},
    };
    const char* begin = nullptr;
    const char* end = nullptr;
    // Borrows the characters from the JSON value instead of copying them, so begin and end are
    // valid only while that value lives.
    if (!type.getString(&begin, &end)) return Kind::Unknown;
    const std::size_t length = static_cast<std::size_t>(end - begin);
    for (const Named& k : kKinds) {
        if (k.name.length == length && std::char_traits<char>::compare(k.name.name, begin, length) == 0) return k.kind;
    }
    return Kind::Unknown;
}

// Containers lay their children out from the bottom left.
bool isContainerKind(Kind kind) {
    return kind == Kind::Panel || kind == Kind::ScrollView || kind == Kind::ListView;
}

// Kinds that take their picture's or text's size when the file gives none.
bool isAdaptingKind(Kind kind) { return kind != Kind::Widget && !isContainerKind(kind); }

// build() casts widgets of these kinds to ScrollView without a check, so a kind belongs here only
// if create() makes a ScrollView or something derived from it for it.
bool isScrollKind(Kind kind) { return kind == Kind::ScrollView || kind == Kind::ListView; }

}  // namespace

// One read: the file's name and folder, the counts and the first error.
struct LayoutBuild {
    // The first five fields up to error are filled by position where a build is set up, so their
    // order matters there.
    LayoutReader* reader;
    std::string fileName;
    // Must be empty or end in a slash, since resolveFile() joins it to names with nothing in
    // between.
    std::string baseDir;
    // Counts over the whole tree, not per parent, so the limit holds for wide and deep layouts
    // alike.
    int widgets = 0;
    std::string error;
    // Reading ahead: the build that follows warns.
    bool quiet = false;

    bool failed() const { return !error.empty(); }

    // Keeps the first error only. The return type converts to any pointer, which lets build()
    // record the reason and return null in one statement.
    std::nullptr_t fail(const Where& where, const std::string& what) {
        if (error.empty()) error = where.text() + ": " + what;
        return nullptr;
    }

    // Reports a wrong value without stopping the read; the caller then goes on with its default.
    void warn(const Where& where, const Key& key, const char* expected) {
        if (quiet) return;
        // Counting goes on past the logging limit, so warnings_ holds the full number even when
        // the later lines are not written.
        ++reader->warnings_;
        if (reader->warnings_ <= LayoutReader::kMaxWarnings) {
            log("LayoutReader: %s: %s.%s should be %s; ignored", fileName.c_str(), where.text().c_str(), key.name,
                expected);
        }
    }

    // --- lenient property readers --------------------------------------------
    // A widget's properties are looked up some thirty times, most of them
    // absent: the members of the last objects read are listed once and
    // searched by length first instead of through the object's map.
    struct MemberName {
        // Points into the object's own key, so listing members copies no text. The list is valid
        // only while the JSON document is alive and unchanged.
        const char* name;
        std::size_t length;
        const Json::Value* value;
    };
    // One listed object, recognised by its address. The build must not outlive the document, or
    // another object at the same address would be taken for this one.
    struct MemberIndex {
        const Json::Value* object = nullptr;
        std::vector<MemberName> members;
    };
    // Two slots let a widget and an object nested in it stay listed together: reading {"frame":
    // ...} for a picture does not push out the widget whose next property follows. Mutable because
    // lookups are const.
    mutable MemberIndex indexes[2] = {};
    mutable unsigned newestIndex = 0;

    // Gives the member list of an object, making it only when neither slot holds it. The reference
    // is for immediate use, since a later call for other objects may refill the slot.
    const MemberIndex& indexOf(const Json::Value& obj) const {
        if (indexes[newestIndex].object == &obj) return indexes[newestIndex];
        // Flips between 0 and 1, so the slot used less recently is checked next and, if it holds
        // some other object, overwritten. With A then B listed, a request for C replaces A.
        newestIndex ^= 1u;
        MemberIndex& index = indexes[newestIndex];
        if (index.object == &obj) return index;
        index.object = &obj;
        // Clearing keeps the vector's storage, so listing the next object seldom has to allocate.
        index.members.clear();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const char* end = nullptr;
            const char* name = it.memberName(&end);
            index.members.push_back(MemberName{name, static_cast<std::size_t>(end - name), &*it});
        }
        return index;
    }

    // All the property readers go through here, as do the checks for optional parts. Returns null
    // for a missing member; the pointer otherwise belongs to the document.
    const Json::Value* member(const Json::Value& obj, const Key& key) const {
        const std::size_t length = key.length;
        const Json::Value* v = nullptr;
        if (obj.isObject()) {
            // The first letter before the rest: most names of the same length differ there.
            for (const MemberName& m : indexOf(obj).members) {
                if (m.length == length && m.name[0] == key.name[0] &&
                    std::char_traits<char>::compare(m.name, key.name, length) == 0) {
                    v = m.value;
                    break;
                }
            }
        } else {
            v = obj.find(key.name, key.name + length);
        }
        // An explicit null in the file counts as absent, so "tag": null gives the default and no
        // warning.
        return v && !v->isNull() ? v : nullptr;
    }

    // Use out only when this returns true. The finite check also matters for the range tests that
    // follow it, since a NaN compares false with everything.
    static bool finiteNumber(const Json::Value& v, double& out) {
        if (!v.isNumeric()) return false;
        out = v.asDouble();
        return std::isfinite(out);
    }

    // Absent gives the default silently, while a value of the wrong kind gives the default and a
    // warning. The other single-value readers follow the same rule.
    bool getBool(const Json::Value& obj, const Key& key, bool def, const Where& where) {
        const Json::Value* v = member(obj, key);
        if (!v) return def;
        if (v->isBool()) return v->asBool();
        double d = 0.0;
        // Files may write 0 and 1 for false and true; 2 or "true" in quotes gets a warning.
        if (finiteNumber(*v, d) && (d == 0.0 || d == 1.0)) return d != 0.0;
        warn(where, key, "true or false");
        return def;
    }

    // Bounds are inclusive and nothing is clamped: with 0 to 255, a value of 300 gives the
    // default, not 255.
    int getInt(const Json::Value& obj, const Key& key, int def, const Where& where, int lo = INT_MIN,
               int hi = INT_MAX) {
        const Json::Value* v = member(obj, key);
        if (!v) return def;
        double d = 0.0;
        // The range is tested before the cast because converting a double outside int's range is
        // undefined. 3.0 is taken as 3, and 3.5 fails the floor test.
        if (finiteNumber(*v, d) && d == std::floor(d) && d >= lo && d <= hi) return static_cast<int>(d);
        warn(where, key, "a whole number in range");
        return def;
    }

    float getFloat(const Json::Value& obj, const Key& key, float def, const Where& where) {
        const Json::Value* v = member(obj, key);
        if (!v) return def;
        double d = 0.0;
        // The limit is exclusive and applies to both signs, so 1e9 itself is refused.
        if (finiteNumber(*v, d) && std::fabs(d) < 1e9) return static_cast<float>(d);
        warn(where, key, "a number");
        return def;
    }

    std::string getString(const Json::Value& obj, const Key& key, const std::string& def, const Where& where) {
        const Json::Value* v = member(obj, key);
        if (!v) return def;
        if (v->isString()) return v->asString();
        warn(where, key, "a string");
        return def;
    }

    // An array of `n` finite numbers.
    bool getNumbers(const Json::Value& obj, const Key& key, float* out, unsigned n, const Where& where,
                    const char* expected) {
        // Returns false both when the member is missing and when it is wrong; only the second case
        // warns.
        const Json::Value* v = member(obj, key);
        if (!v) return false;
        if (v->isArray() && v->size() == n) {
            // Holds at most four numbers, so n must not be greater than 4.
            float tmp[4] = {0, 0, 0, 0};
            bool ok = true;
            for (unsigned i = 0; i < n && ok; ++i) {
                double d = 0.0;
                ok = finiteNumber((*v)[i], d) && std::fabs(d) < 1e9;
                tmp[i] = static_cast<float>(d);
            }
            if (ok) {
                // Copied only after every entry has passed, so [10, "a"] leaves the caller's
                // values as they were instead of half changed.
                for (unsigned i = 0; i < n; ++i) out[i] = tmp[i];
                return true;
            }
        }
        warn(where, key, expected);
        return false;
    }

    // On false the point passed in is untouched, which lets callers set their default in it
    // beforehand.
    bool getPoint(const Json::Value& obj, const Key& key, Point& out, const Where& where) {
        float v[2];
        if (!getNumbers(obj, key, v, 2, where, "[x, y]")) return false;
        out = Point(v[0], v[1]);
        return true;
    }

    bool getSize(const Json::Value& obj, const Key& key, Size& out, const Where& where) {
        float v[2];
        if (!getNumbers(obj, key, v, 2, where, "[width, height]")) return false;
        // Checked here and not in getNumbers(), since points may be negative. Zero is allowed for
        // either side.
        if (v[0] < 0.f || v[1] < 0.f) {
            warn(where, key, "a size that is not negative");
            return false;
        }
        out = Size(v[0], v[1]);
        return true;
    }

    // Unlike getSize(), this takes a negative width or height as it comes.
    bool getRect(const Json::Value& obj, const Key& key, Rect& out, const Where& where) {
        float v[4];
        if (!getNumbers(obj, key, v, 4, where, "[x, y, width, height]")) return false;
        out = Rect(v[0], v[1], v[2], v[3]);
        return true;
    }

    // Needs exactly three whole numbers from 0 to 255. A fourth entry, 127.5 or 256 refuses the
    // whole colour and leaves out unchanged.
    bool getColor(const Json::Value& obj, const Key& key, Color3B& out, const Where& where) {
        const Json::Value* v = member(obj, key);
        if (!v) return false;
        if (v->isArray() && v->size() == 3) {
            int c[3];
            bool ok = true;
            for (unsigned i = 0; i < 3 && ok; ++i) {
                double d = 0.0;
                ok = finiteNumber((*v)[i], d) && d >= 0.0 && d <= 255.0 && d == std::floor(d);
                if (ok) c[i] = static_cast<int>(d);  // out of range, the cast itself is undefined
            }
            if (ok) {
                out = Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
                return true;
            }
        }
        warn(where, key, "[r, g, b] with values 0 to 255");
        return false;
    }

    // Names ("left") or numbers (0) from `names`.
    // The names are a literal list: no vector and no copy of the value per call.
    int getChoice(const Json::Value& obj, const Key& key, int def, std::initializer_list<const char*> names,
                  const Where& where) {
        // The result is the position in names, which callers cast straight to an engine enum. The
        // order of the names therefore has to match the enum's values; with "left", "center",
        // "right" both "center" and 1 give 1.
        const Json::Value* v = member(obj, key);
        if (!v) return def;
        const char* begin = nullptr;
        const char* end = nullptr;
        if (v->isString() && v->getString(&begin, &end)) {
            const std::size_t length = static_cast<std::size_t>(end - begin);
            int i = 0;
            for (const char* name : names) {
                // Lengths are compared first, so a value that merely begins with one of the names
                // does not match, and compare() never reads past the shorter text.
                if (std::char_traits<char>::length(name) == length &&
                    std::char_traits<char>::compare(begin, name, length) == 0) {
                    return i;
                }
                ++i;
            }
        } else if (!v->isString()) {
            double d = 0.0;
            // The upper bound is exclusive: three names accept 0, 1 and 2. A fraction or a
            // negative number falls through to the warning.
            if (finiteNumber(*v, d) && d == std::floor(d) && d >= 0 && d < static_cast<double>(names.size())) {
                return static_cast<int>(d);
            }
        }
        // Lists the accepted names in the message, for example: one of "left" "center" "right".
        std::string expected = "one of";
        for (const char* n : names) expected += std::string(" \"") + n + "\"";
        warn(where, key, expected.c_str());
        return def;
    }

    // A picture: a string (a sprite frame when the cache has one of that
    // name, else a file) or {"frame": name} / {"file": path}.
    Picture getPicture(const Json::Value& obj, const Key& key, const Where& where) {
        // Starts out as not present, and this is what a missing, empty or malformed picture
        // returns.
        Picture p;
        const Json::Value* v = member(obj, key);
        if (!v) return p;
        if (v->isString()) {
            p.name = v->asString();
            if (p.name.empty()) return p;
            p.present = true;
            // The cache decides what a plain string means, so a sprite frame wins over a file of
            // the same name. This is why sheets have to be loaded before any widget is built.
            if (SpriteFrameCache::getInstance()->hasSpriteFrame(p.name)) {
                p.type = TextureResType::PLIST;
            } else {
                p.name = resolveFile(p.name);
            }
            return p;
        }
        if (v->isObject()) {
            const Json::Value* frame = member(*v, "frame");
            const Json::Value* file = member(*v, "file");
            // Exactly one of the two members may be given. With both, neither branch is taken and
            // the picture is refused with a warning. The frame name is not checked against the
            // cache here.
            if (frame && frame->isString() && !file) {
                p.name = frame->asString();
                p.type = TextureResType::PLIST;
                p.present = !p.name.empty();
                return p;
            }
            if (file && file->isString() && !frame) {
                p.name = resolveFile(file->asString());
                p.present = !p.name.empty();
                return p;
            }
        }
        warn(where, key, "a picture name, {\"frame\": name} or {\"file\": path}");
        return p;
    }

    // The file's sprite sheets into the cache; false when its version is not ours.
    bool loadSheets(const Json::Value& root) {
        // A missing version is accepted. A wrong one returns before any sheet is loaded, so a
        // refused file leaves the sprite cache as it was.
        const Json::Value* version = member(root, "version");
        double v = 0.0;
        if (version && !(finiteNumber(*version, v) && v == 1.0)) return false;
        const Json::Value* sheets = member(root, "textures");
        if (!sheets) return true;
        // Sheets belong to the file and not to a widget, so their warnings name "file" as the
        // place.
        const Where file{"file"};
        if (!sheets->isArray()) {
            warn(file, "textures", "a list of sprite sheet names");
            return true;
        }
        for (Json::ArrayIndex i = 0; i < sheets->size(); ++i) {
            const Json::Value& sheet = (*sheets)[i];
            // A bad entry is warned about and skipped; the sheets after it are still loaded.
            if (sheet.isString() && !sheet.asString().empty()) {
                SpriteFrameCache::getInstance()->addSpriteFramesWithFile(resolveFile(sheet.asString()));
            } else {
                warn(file, "textures", "a list of sprite sheet names");
            }
        }
        return true;
    }

    // Looks beside the layout first: with folder "ui/shop/" and name "bg.png" it tries
    // "ui/shop/bg.png". If that does not exist the name is returned unchanged. Absolute paths and
    // empty names are never joined to the folder.
    std::string resolveFile(const std::string& name) const {
        if (name.empty() || FileUtils::isAbsolutePath(name) || baseDir.empty()) return name;
        const std::string local = baseDir + name;
        return FileUtils::getInstance()->isFileExist(local) ? local : name;
    }

    // --- widgets ------------------------------------------------------------------
    Widget* build(const Json::Value& json, const Where& where, int depth);
    Widget* create(Kind kind, const Json::Value& json, const Where& where);
    void applyLayout(Layout* layout, const Json::Value& json, const Where& where);
    void applyScrollView(ScrollView* view, const Json::Value& json, const Where& where);
};

// Sets what panels, scroll views and list views have in common: background, cap insets and
// clipping.
void LayoutBuild::applyLayout(Layout* layout, const Json::Value& json, const Where& where) {
    Color3B color;
    if (getColor(json, "backgroundColor", color, where)) {
        Color3B end;
        // The end colour is read only when a valid start colour exists, and the vector only for a
        // gradient. An end colour on its own has no effect and gives no warning.
        if (getColor(json, "backgroundColorEnd", end, where)) {
            layout->setBackGroundColorType(LayoutBackGroundColorType::GRADIENT);
            layout->setBackGroundColor(color, end);
            Point vector;
            if (getPoint(json, "backgroundColorVector", vector, where)) layout->setBackGroundColorVector(vector);
        } else {
            layout->setBackGroundColorType(LayoutBackGroundColorType::SOLID);
            layout->setBackGroundColor(color);
        }
    }
    // Set even when the file gives no colour, with 255 as the default. The 0 to 255 bounds keep
    // the cast to uint8_t from wrapping.
    layout->setBackGroundColorOpacity(static_cast<uint8_t>(getInt(json, "backgroundOpacity", 255, where, 0, 255)));
    Rect insets;
    if (getRect(json, "capInsets", insets, where)) layout->setBackGroundImageCapInsets(insets);
    layout->setBackGroundImageScale9Enabled(getBool(json, "backgroundScale9", false, where));
    const Picture image = getPicture(json, "backgroundImage", where);
    if (image.present) layout->setBackGroundImage(image.name, image.type);
    // The widget's present setting is the default, so a file that says nothing does not change how
    // the kind clips.
    layout->setClippingEnabled(getBool(json, "clipping", layout->isClippingEnabled(), where));
}

void LayoutBuild::applyScrollView(ScrollView* view, const Json::Value& json, const Where& where) {
    // The names stand in the order of ScrollViewDirection's values, as the index is cast back to
    // it. The default is the view's own direction, which may differ between a scroll view and a
    // list view.
    const int direction = getChoice(json, "direction", static_cast<int>(view->getDirection()),
                                    {"none", "vertical", "horizontal", "both"}, where);
    view->setDirection(static_cast<ScrollViewDirection>(direction));
    view->setInertiaScrollEnabled(getBool(json, "inertia", true, where));
}

// Makes the widget and sets what only its kind has; build() does the rest. Bad property values
// only warn, so null comes from a factory that returned null or a kind with no branch here.
Widget* LayoutBuild::create(Kind kind, const Json::Value& json, const Where& where) {
    if (kind == Kind::Widget) return Widget::create();
    if (kind == Kind::Panel) {
        Layout* layout = Layout::create();
        if (layout) applyLayout(layout, json, where);
        return layout;
    }
    if (isScrollKind(kind)) {
        ScrollView* view = nullptr;
        if (kind == Kind::ListView) {
            ListView* list = ListView::create();
            if (list) {
                list->setItemsMargin(getFloat(json, "itemsMargin", 0.f, where));
                // "gravity" depends on the order of this list matching ListViewGravity, because
                // the position found is cast to the enum.
                list->setGravity(static_cast<ListViewGravity>(
                    getChoice(json, "gravity", static_cast<int>(ListViewGravity::CENTER_HORIZONTAL),
                              {"left", "right", "center", "top", "bottom", "centerVertical"}, where)));
            }
            view = list;
        } else {
            view = ScrollView::create();
        }
        if (view) {
            // List views take this path too, so they accept all panel and scroll view properties
            // besides their own two.
            applyLayout(view, json, where);
            applyScrollView(view, json, where);
        }
        return view;
    }
    if (kind == Kind::Button) {
        Button* button = Button::create();
        if (!button) return nullptr;
        button->setScale9Enabled(getBool(json, "scale9", false, where));
        Rect insets;
        if (getRect(json, "capInsets", insets, where)) button->setCapInsets(insets);
        const Picture normal = getPicture(json, "normal", where);
        const Picture pressed = getPicture(json, "pressed", where);
        const Picture disabled = getPicture(json, "disabled", where);
        // Pictures that are missing from the file are not loaded at all, so the button keeps
        // whatever create() gave it for that state.
        if (normal.present) button->loadTextureNormal(normal.name, normal.type);
        if (pressed.present) button->loadTexturePressed(pressed.name, pressed.type);
        if (disabled.present) button->loadTextureDisabled(disabled.name, disabled.type);
        return button;
    }
    if (kind == Kind::ImageView) {
        ImageView* view = ImageView::create();
        if (!view) return nullptr;
        Rect insets;
        if (getRect(json, "capInsets", insets, where)) view->setCapInsets(insets);
        view->setScale9Enabled(getBool(json, "scale9", false, where));
        const Picture texture = getPicture(json, "texture", where);
        if (texture.present) view->loadTexture(texture.name, texture.type);
        return view;
    }
    if (kind == Kind::Label) {
        Label* label = Label::create();
        if (!label) return nullptr;
        label->setFontName(getString(json, "fontName", label->getFontName(), where));
        label->setFontSize(getFloat(json, "fontSize", label->getFontSize(), where));
        Size area;
        if (getSize(json, "area", area, where)) label->setTextAreaSize(area);
        label->setTextHorizontalAlignment(static_cast<TextHAlignment>(
            getChoice(json, "hAlign", 0, {"left", "center", "right"}, where)));
        label->setTextVerticalAlignment(static_cast<TextVAlignment>(
            getChoice(json, "vAlign", 0, {"top", "center", "bottom"}, where)));
        label->setText(getString(json, "text", "", where));
        label->setTouchScaleChangeEnabled(getBool(json, "touchScale", false, where));
        return label;
    }
    if (kind == Kind::LoadingBar) {
        LoadingBar* bar = LoadingBar::create();
        if (!bar) return nullptr;
        Rect insets;
        if (getRect(json, "capInsets", insets, where)) bar->setCapInsets(insets);
        bar->setScale9Enabled(getBool(json, "scale9", false, where));
        const Picture texture = getPicture(json, "texture", where);
        if (texture.present) bar->loadTexture(texture.name, texture.type);
        bar->setDirection(static_cast<LoadingBarType>(getChoice(json, "direction", 0, {"left", "right"}, where)));
        // A percent outside the range is not clamped: 150 warns and gives the default of 100. The
        // slider below does the same with a default of 0.
        bar->setPercent(getInt(json, "percent", 100, where, 0, 100));
        return bar;
    }
    if (kind == Kind::Slider) {
        Slider* slider = Slider::create();
        if (!slider) return nullptr;
        Rect insets;
        if (getRect(json, "capInsets", insets, where)) slider->setCapInsets(insets);
        slider->setScale9Enabled(getBool(json, "scale9", false, where));
        const Picture bar = getPicture(json, "bar", where);
        const Picture progress = getPicture(json, "progressBar", where);
        const Picture ball = getPicture(json, "ball", where);
        const Picture ballPressed = getPicture(json, "ballPressed", where);
        const Picture ballDisabled = getPicture(json, "ballDisabled", where);
        if (bar.present) slider->loadBarTexture(bar.name, bar.type);
        if (progress.present) slider->loadProgressBarTexture(progress.name, progress.type);
        if (ball.present) slider->loadSlidBallTextureNormal(ball.name, ball.type);
        if (ballPressed.present) slider->loadSlidBallTexturePressed(ballPressed.name, ballPressed.type);
        if (ballDisabled.present) slider->loadSlidBallTextureDisabled(ballDisabled.name, ballDisabled.type);
        slider->setPercent(getInt(json, "percent", 0, where, 0, 100));
        return slider;
    }
    if (kind == Kind::CheckBox) {
        CheckBox* box = CheckBox::create();
        if (!box) return nullptr;
        // The order ties each key to its index in p, so p[2] is the cross. Moving a key means
        // changing the load calls below as well.
        const Key keys[] = {"background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled"};
        Picture p[5];
        for (int i = 0; i < 5; ++i) p[i] = getPicture(json, keys[i], where);
        if (p[0].present) box->loadTextureBackGround(p[0].name, p[0].type);
        if (p[1].present) box->loadTextureBackGroundSelected(p[1].name, p[1].type);
        if (p[2].present) box->loadTextureFrontCross(p[2].name, p[2].type);
        if (p[3].present) box->loadTextureBackGroundDisabled(p[3].name, p[3].type);
        if (p[4].present) box->loadTextureFrontCrossDisabled(p[4].name, p[4].type);
        box->setSelectedState(getBool(json, "selected", false, where));
        return box;
    }
    if (kind == Kind::TextField) {
        TextField* field = TextField::create();
        if (!field) return nullptr;
        field->setFontName(getString(json, "fontName", field->getFontName(), where));
        field->setFontSize(getFloat(json, "fontSize", field->getFontSize(), where));
        field->setPlaceHolder(getString(json, "placeholder", "", where));
        const int maxLength = getInt(json, "maxLength", 0, where, 0, 1 << 20);
        // Zero or no maxLength leaves the field's own limit setting alone. The limit is switched
        // on before its value is set.
        if (maxLength > 0) {
            field->setMaxLengthEnabled(true);
            field->setMaxLength(maxLength);
        }
        field->setPasswordEnabled(getBool(json, "password", false, where));
        const std::string style = getString(json, "passwordStyle", "", where);
        if (!style.empty()) field->setPasswordStyleText(style);
        field->setText(getString(json, "text", "", where));
        return field;
    }
    if (kind == Kind::RichText) {
        RichText* text = RichText::create();
        if (!text) return nullptr;
        text->setVerticalSpace(getFloat(json, "verticalSpace", 0.f, where));
        const Json::Value* elements = member(json, "elements");
        if (elements && !elements->isArray()) {
            warn(where, "elements", "a list");
        } else if (elements) {
            // A bad element is warned about and skipped, and the others still go in. Children are
            // stricter: one bad child fails the whole read.
            for (Json::ArrayIndex i = 0; i < elements->size(); ++i) {
                const Json::Value& e = (*elements)[i];
                const Where at = Where::element(where, i);
                if (!e.isObject()) {
                    warn(at, "", "an object");
                    continue;
                }
                Color3B color;
                // The result is ignored on purpose of the default: without a valid "color", the
                // element uses a default-constructed Color3B.
                getColor(e, "color", color, at);
                const uint8_t opacity = static_cast<uint8_t>(getInt(e, "opacity", 255, at, 0, 255));
                const int tag = getInt(e, "tag", 0, at);
                // When an element has both members, "text" wins and "image" is not looked at.
                if (member(e, "text")) {
                    text->pushBackElement(RichElementText::create(tag, color, opacity, getString(e, "text", "", at),
                                                                  getString(e, "fontName", "", at),
                                                                  getFloat(e, "fontSize", 20.f, at)));
                } else if (member(e, "image")) {
                    const Picture image = getPicture(e, "image", at);
                    if (image.present) text->pushBackElement(RichElementImage::create(tag, color, opacity, image.name));
                } else {
                    warn(at, "", "a \"text\" or an \"image\" element");
                }
            }
        }
        return text;
    }
    return nullptr;
}

Widget* LayoutBuild::build(const Json::Value& json, const Where& where, int depth) {
    // The root is at depth 0 and each level adds one, so a widget at exactly the limit is still
    // built. The check bounds the recursion for deeply nested input.
    if (depth > LayoutReader::kMaxDepth) return fail(where, "widgets nested deeper than 64");
    if (!json.isObject()) return fail(where, "a widget must be an object");
    if (++widgets > LayoutReader::kMaxWidgets) return fail(where, "more than 10000 widgets");
    // The type and the children list are checked before create(), so a malformed entry costs no
    // widget and leaves nothing to release.
    const Json::Value* typeValue = member(json, "type");
    if (!typeValue || !typeValue->isString()) return fail(where, "a widget needs a \"type\" string");
    const Kind kind = kindOf(*typeValue);
    const Json::Value* children = member(json, "children");
    if (children && !children->isArray()) return fail(where, "\"children\" must be a list");
    if (kind == Kind::Unknown) return fail(where, "unknown widget type '" + typeValue->asString() + "'");

    Widget* widget = create(kind, json, where);
    if (!widget) return failed() ? nullptr : fail(where, "the widget could not be created");

    widget->setName(getString(json, "name", "", where));
    widget->setTag(getInt(json, "tag", Node::kInvalidTag, where));
    // Unlike the tag, which falls back to Node::kInvalidTag, a missing action tag becomes 0.
    widget->setActionTag(getInt(json, "actionTag", 0, where));

    Size size;
    const bool hasSize = getSize(json, "size", size, where);
    // A button without "size" follows its picture; with "size": [120, 40] the default turns false
    // and the given size holds. A malformed size counts as none. An explicit "ignoreSize"
    // overrides either case.
    const bool ignoreDefault = isAdaptingKind(kind) && !hasSize;
    const bool ignore = getBool(json, "ignoreSize", ignoreDefault, where);
    if (hasSize) widget->setSize(size);
    widget->ignoreContentAdaptWithSize(ignore);

    // Containers anchor at their bottom left corner and other kinds at their centre. getPoint()
    // changes the value only when the file has a valid anchor.
    Point anchor = isContainerKind(kind) ? Point(0.f, 0.f) : Point(0.5f, 0.5f);
    getPoint(json, "anchor", anchor, where);
    widget->setAnchorPoint(anchor);
    Point position;
    getPoint(json, "position", position, where);
    widget->setPosition(position);

    if (const Json::Value* scale = member(json, "scale")) {
        double d = 0.0;
        Point s;
        // Takes one number for both axes or an [x, y] pair. Anything else, including a number of
        // 1e6 or more, reaches getPoint(), which issues the warning, and the scale is left unset.
        if (finiteNumber(*scale, d) && std::fabs(d) < 1e6) {
            widget->setScale(static_cast<float>(d));
        } else if (getPoint(json, "scale", s, where)) {
            widget->setScale(s.x, s.y);
        }
    }
    widget->setRotation(getFloat(json, "rotation", 0.f, where));
    widget->setLocalZOrder(getInt(json, "z", 0, where));
    widget->setVisible(getBool(json, "visible", true, where));
    widget->setEnabled(getBool(json, "enabled", true, where));
    // Defaults to what the widget already has, since kinds may differ in whether they take touches
    // from the start.
    widget->setTouchEnabled(getBool(json, "touchable", widget->isTouchEnabled(), where));
    widget->setBright(getBool(json, "bright", true, where));
    widget->setOpacity(static_cast<uint8_t>(getInt(json, "opacity", 255, where, 0, 255)));
    Color3B color;
    if (getColor(json, "color", color, where)) widget->setColor(color);

    // What create() made is of the kind named: no cast needs to look.
    if (isScrollKind(kind)) {
        // Only for scroll kinds, and done before the children go in and before the jump to the top
        // further down.
        auto* view = static_cast<ScrollView*>(widget);
        Size inner;
        if (getSize(json, "innerSize", inner, where)) view->setInnerContainerSize(inner);
    }

    // Held until the children are in: a failure below releases everything.
    widget->retain();
    if (children) {
        auto* list = kind == Kind::ListView ? static_cast<ListView*>(widget) : nullptr;
        for (Json::ArrayIndex i = 0; i < children->size(); ++i) {
            // The child's Where is a temporary that lives until this call returns, long enough for
            // every path text made inside it.
            Widget* child = build((*children)[i], Where::child(where, i), depth + 1);
            if (!child) {
                // Gives up the hold taken above. The child has already recorded the error, so each
                // level only releases its own widget and passes null upwards.
                widget->release();
                return nullptr;
            }
            if (list) {
                // List views take children as items, not through addChild(), and so the child's
                // "z" is not passed along here.
                list->pushBackCustomItem(child);
            } else {
                widget->addChild(child, child->getLocalZOrder());
            }
        }
    }
    // Comes after the inner size and the children are set, and applies to plain scroll views only;
    // a list view is left where it is.
    if (kind == Kind::ScrollView) static_cast<ScrollView*>(widget)->jumpToTop();
    // A button's title goes to its "text" label: the layout's own, or a new one.
    auto* button = kind == Kind::Button ? static_cast<Button*>(widget) : nullptr;
    // The font first: the title text is then drawn once, not once per setting.
    if (button && member(json, "text")) {
        // Font settings are applied only when the file has them, so the button's own font
        // otherwise stays. All of this follows the children because the title may go into a label
        // among them. Without "text", the font and colour members are not read.
        if (member(json, "fontName")) button->setTitleFontName(getString(json, "fontName", "", where));
        if (member(json, "fontSize")) button->setTitleFontSize(getFloat(json, "fontSize", 14.f, where));
        button->setTitleText(getString(json, "text", "", where));
        Color3B textColor;
        if (getColor(json, "textColor", textColor, where)) button->setTitleColor(textColor);
    }
    // Pairs with the retain above. The caller gets no reference of its own from this, so it must
    // add the widget to a parent or retain it to keep it.
    widget->release();
    return widget;
}

// --- reader ------------------------------------------------------------------------------

namespace {

// The file's text through FileUtils, and its folder; false when it cannot be read.
bool readLayoutText(const std::string& fileName, std::string& text, std::string& dir) {
    FileUtils* files = FileUtils::getInstance();
    // The search may find the file somewhere other than the name suggests. The folder is therefore
    // taken from this full path, so that pictures are looked for beside the file really read.
    const std::string full = files->fullPathForFilename(fileName);
    std::optional<std::vector<unsigned char>> data;
    if (!full.empty()) data = files->getDataFromFile(full);
    if (!data) return false;
    text.assign(reinterpret_cast<const char*>(data->data()), data->size());
    dir = dirOf(full);
    return true;
}

// The parsed text, from the kept ones or parsed now (and kept when it is an object).
std::shared_ptr<const Json::Value> parsedLayout(const std::string& text, bool& parsed, std::string& errors) {
    // The key is the whole text, not the file name: a file whose content changed is parsed again,
    // and two files with equal text share one entry. On a hit, errors is not touched.
    if (const auto* held = parsedLayouts().find(text)) {
        parsed = true;
        return *held;
    }
    auto fresh = std::make_shared<Json::Value>();
    parsed = parseJsonDocument(text, *fresh, errors);
    // Only objects are worth keeping: anything else fails when it is built.
    if (parsed && fresh->isObject()) parsedLayouts().keep(text, fresh);
    // Never null, even when parsing failed, so callers may dereference it but must look at parsed
    // first.
    return fresh;
}

}  // namespace

// Reads the file and leaves the rest to widgetFromJsonString(), passing the folder for pictures
// and the name as given for log lines.
Widget* LayoutReader::widgetFromJsonFile(const std::string& fileName) {
    std::string text, dir;
    if (!readLayoutText(fileName, text, dir)) {
        // This path never reaches the string version, which resets both fields, so they are set
        // here. Otherwise the count of an earlier read would remain.
        lastError_ = "cannot read the file";
        warnings_ = 0;
        log("LayoutReader: %s: cannot read the file", fileName.c_str());
        return nullptr;
    }
    return widgetFromJsonString(text, dir, fileName);
}

// Fills the parsed-layout memo and the sprite cache so a later read of the same file has less to
// do. No widgets are made, and lastError_ and warnings_ keep their values. False means unreadable,
// not a JSON object or a wrong version.
bool LayoutReader::readAhead(const std::string& fileName) {
    std::string text, dir, errors;
    if (!readLayoutText(fileName, text, dir)) return false;
    bool parsed = false;
    const std::shared_ptr<const Json::Value> root = parsedLayout(text, parsed, errors);
    if (!parsed || !root->isObject()) return false;
    LayoutBuild build{this, fileName, dir, 0, std::string()};
    build.quiet = true;
    return build.loadSheets(*root);
}

// Resets the error and the count, parses, loads the sheets and builds. On success lastError_ stays
// empty, though warnings_ may be above zero.
Widget* LayoutReader::widgetFromJsonString(const std::string& text, const std::string& baseDir,
                                           const std::string& nameForLog) {
    lastError_.clear();
    warnings_ = 0;
    LayoutBuild build{this, nameForLog, baseDir, 0, std::string()};
    // Callers may give the folder with or without the slash: "ui/shop" becomes "ui/shop/". An
    // empty folder stays empty, so names are then used as they are.
    if (!build.baseDir.empty() && build.baseDir.back() != '/') build.baseDir += '/';

    std::string errors;
    bool parsed = false;
    // This pointer must live until the build is done: the tree walk and the member lists hold
    // plain pointers into the document, and the memo may drop its own share meanwhile.
    const std::shared_ptr<const Json::Value> held = parsedLayout(text, parsed, errors);
    const Json::Value& root = *held;
    Widget* widget = nullptr;
    if (!parsed) {
        // jsoncpp says "* Line 1, Column 5\n  Syntax error: ..."; keep the first error on one line.
        std::string first;
        std::istringstream lines(errors);
        for (std::string line; std::getline(lines, line) && first.size() < 200;) {
            const std::size_t start = line.find_first_not_of("* ");
            if (start == std::string::npos) continue;
            if (!first.empty()) first += ": ";
            first += line.substr(start);
            if (line.find("See Line") != std::string::npos || first.find(": ") != std::string::npos) break;
        }
        build.error = "not JSON (" + first + ")";
    } else if (!root.isObject()) {
        build.error = "the file must hold one object";
    } else {
        if (!build.loadSheets(root)) {
            build.error = "version must be 1";
        } else {
            const Json::Value* rootWidget = build.member(root, "root");
            if (!rootWidget) {
                build.error = "no \"root\" widget";
            } else {
                // The only call at depth 0. Every path in the error and warning lines of the
                // widgets starts from this "root".
                widget = build.build(*rootWidget, Where{"root"}, 0);
            }
        }
    }
    if (!widget) {
        // Each failure ends up here, so there is one log line per failed read, with the same text
        // that lastError_ keeps for the caller.
        lastError_ = build.error.empty() ? "no widget" : build.error;
        log("LayoutReader: %s: %s", nameForLog.c_str(), lastError_.c_str());
    }
    return widget;
}

}  // namespace ui
}  // namespace engine
