#pragma once
// What the marks, badges and icons share: quiet frame lookups (a missing
// frame leaves a picture out and is never logged), display texts, master
// values and the low-definition factors.

#include <string>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

class MonochromaticSprite;

namespace GUIIcon {

// The end of a two-phase creation: the object auto-released when its init
// succeeded, else released and null.
template <class T>
T* autoreleased(T* object, bool ok) {
    if (ok) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

// Longest frame name a record may give; longer names are never looked up.
constexpr std::size_t kMaxFrameNameLength = 255;

// Null for a name that is empty, too long or not in the frame cache.
engine::SpriteFrame* findFrame(const std::string& name);
// A tint sprite of the frame, or null.
MonochromaticSprite* createSprite(const std::string& name);
// A plain sprite of the frame, or null.
engine::Sprite* createPlainSprite(const std::string& name);
// Adds a sheet to the frame cache once (nothing for an empty name or a
// file that is not there).
void addSheet(const std::string& plist);
// The text table's text of `id` (empty for an empty id).
std::string displayText(const std::string& id);
// A master value by ID (0 when missing).
int masterValue(int valueID);
// Master value / 100 when low-definition resources are in use and the value
// is above 0; else 1.
float sdFactor(int valueID);
// "%d".
std::string decimal(int n);
// A record's large picture when it names one of 1 to 254 characters, else
// "ui_item_icon_" + id (also without record).
std::string largeItemFrame(const std::string* recordFrame, int id);

}  // namespace GUIIcon
