#pragma once
// The town interface's small helpers that the screen base and the dialogs
// use: text replacement, an amount beside its item icon, a tab's icon and
// text side by side, and hiding a screen from touches.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

class GUIBase;
namespace liblabelttfdecoration {
class LabelTTFDecorationCache;
}

namespace CslTown {

class UIUtil {
public:
    static constexpr const char* kAmountName = "UIUtisLASAI_LblAS";
    static constexpr const char* kIconName = "UIUtisLASAI_Icon";
    static constexpr int kHiddenTouchPriority = 1000;

    // out = text with the first `from` replaced by `to`; 0 (and out = text)
    // when `from` does not occur, else 1.
    static int replaceString(const std::string& text, const std::string& from, const std::string& to,
                             std::string& out);
    // The longest prefix of whole UTF-8 characters shorter than 3 x n bytes.
    static std::string splitString(const std::string& text, int n);
    // UTF-8 characters (continuation bytes are not counted).
    static int stringLength(const std::string& text);
    // The amount as sprite-letter digits and the item type's icon inside the
    // widget, replacing the ones an earlier call put there. Item types: 1
    // money, 5 and 6 ruby, 7 CP; an icon whose picture is not loaded is left out.
    static bool setupLabelASAndIcon(GUIBase* screen, engine::ui::Widget* widget, int itemType, int amount,
                                    const engine::Color3B& colour);
    // The frame name of an item type's small icon; null for other types.
    static const char* itemTypeIconFrame(int itemType);
    // Icon left, text right, the pair centred on `centre`.
    static void locateTabTextAndIconHorizontal(const engine::Point& centre, engine::Node* icon,
                                               const engine::Size& iconSize, engine::Node* label,
                                               const engine::Size& labelSize);
    static void unhideUI(GUIBase* screen);
    static void hideUI(GUIBase* screen);

    // Save record 18 remembers the leader chosen for a battle kind, when the
    // master data switches that on (value 522 is 1).
    static constexpr int kSelectLeaderRecord = 18;
    static void saveSelectLeader(int unitID, int mode);
    // The remembered leader of the kind; 0 without one.
    static int loadSelectLeader(int mode);

    // The town field's decorated text: white with a dark outline, centred.
    static liblabelttfdecoration::LabelTTFDecorationCache* createLabelDecorationCache(const char* text, float size);
};

}  // namespace CslTown
