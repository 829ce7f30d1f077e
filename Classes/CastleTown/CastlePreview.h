#pragma once
// The castle picture of the castle screens (dress-up, level-up, remodel):
// the battle field with the castle in the given pieces, a model and a
// signboard for each of the gate, the two side walls and the cannon, seen
// at a fixed zoom that the player cannot drag or pinch. While a castle
// screen lives the town behind it is paused and takes no touch.

#include "CastleTown/DeployUnit.h"
#include "engine/base/Geometry.h"

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

class GUIBase;
class UILackDialog;
class UIDialogBase;

namespace CslTown {

class CastlePreview {
public:
    // Which models play: the dress-up and remodel screens show the "B" looks.
    enum Variant { VARIANT_CHOICE = 0, VARIANT_EQUIPPED = 1, VARIANT_EDIT = 2 };

    struct Pieces {
        int centre = 0;  // castle equipment of type 1, the gate
        int side = 0;    // type 2, the side walls
        int cannon = 0;  // type 3
    };

    static constexpr int kModelZOrder = 100000;
    static constexpr float kZoomScale = 0.75f;
    static const engine::Point kAnchor;  // where cell (0, 0, 0) sits in the window

    // The pieces the player wears (0 for a type without one).
    static Pieces equipped();
    // A piece below 1 becomes its part level's default; a default below 1
    // leaves it as it was.
    static Pieces resolve(const Pieces& pieces);
    // (1 + (s - 1) x 0.5) x 0.75.
    static float zoomFor(float widgetScale);

    // A new field with the castle, the three wall models and the cannon, its
    // view fixed; null when the field cannot be made. A missing record only
    // leaves its part out.
    static DeployUnit::FieldLayer* create(const Pieces& pieces, Variant variant);

    // The town waits behind a castle screen: paused, no touch, no scrolling.
    static void holdTown();
    // Undoes holdTown and opens the town's HUD again.
    static void releaseTown();

    // The label `name` under `root` shows `text` in `colour` (a placeholder
    // widget, on a label of this name inside it); false without it.
    static constexpr const char* kPlaceholderLabel = "castle_text";
    static bool setLabel(engine::ui::Widget* root, const char* name, const std::string& text,
                         const engine::Color3B& colour);
    // The sprite frame `frame` fills the widget `name` under `root`, kept in proportion.
    static void setImage(engine::ui::Widget* root, const char* name, const std::string& frame);

    // --- the window frame of the castle screens
    // The town's window frame opened for `screen` with its title, the HUD
    // closed, the screens' sheet loaded, the screen just over the frame's
    // background; a new content node in the frame (retained for the caller),
    // or null without a frame.
    static engine::Node* openFrame(GUIBase* screen, int titleIcon, const char* titleID);
    // The screen's second screen from the layout, its touches hooked and on,
    // over the preview; retained for the caller, or null without the layout.
    static GUIBase* createMenu(const char* name, const char* layoutFile);
    // How much of the item type the player holds (keen 1, food 2, dragon medals 11, else items).
    static int held(int itemType);
    // A cost the player cannot pay, or a part at its top.
    static constexpr engine::Color3B kShortColour{255, 115, 163};
    // The preview and the menu released, the frame closed and the town as before.
    static void closeFrame(DeployUnit::FieldLayer*& preview, GUIBase*& menu);

    // --- the dialogs of the castle screens
    template <class D>
    static void drop(D*& dialog) {
        if (!dialog) return;
        dialog->removeFromParent();
        engine::safeRelease(dialog);
    }
    // Closed by its close button, or gone.
    static bool isCancelled(const UIDialogBase* dialog);
    enum ELackPoll { LACK_WAIT = 0, LACK_CANCELLED = 1, LACK_PAY = 2, LACK_NOTICE = 3 };
    // One frame of an open lack dialog: closed (dropped), the ruby button with
    // enough rubies (dropped: pay), or with too few (replaced by the missing
    // rubies notice `notice`, opened with `textID` on `layer`).
    static ELackPoll pollLack(UILackDialog*& lack, UILackDialog*& notice, const char* textID, int rubyPrice,
                              engine::Node* layer);

private:
    static void addWallPart(DeployUnit::FieldLayer* field, int index, int pieceID, Variant variant);
    static void addCannon(DeployUnit::FieldLayer* field, int pieceID, Variant variant);
};

}  // namespace CslTown
