#pragma once
// A pointing cursor of the tutorial: the "CRS" model playing "tch" (tap),
// "arw" (arrow) or "swipe". It stands `distance` away from its target point
// in the direction of `angle` and is turned by -angle, so that it points at
// the target. The scene graph owns it; the manager keeps a pointer in its
// active list, which the destructor leaves.

#include "GUI/Widgets/GUIAEAnm.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class TutorialCursor : public GUIAEAnm {
public:
    enum ECursorType { CURSOR_TAP = 0, CURSOR_ARROW = 1, CURSOR_SWIPE = 2 };
    static constexpr const char* kModel = "CRS";
    static constexpr int kModelZOrder = 10000;

    // The animation of a kind ("tch" for anything unknown).
    static const char* anmName(int kind);
    // Where a cursor `distance` away from `point` along `angle` degrees stands.
    static engine::Point placement(int distance, int angle, const engine::Point& point);

    // Auto-released; null when the model cannot be made.
    static TutorialCursor* create(int kind, int distance, int angle, const engine::Point& point, float scale);
    // The same, added to `parent` at z-order `z` (null without a parent).
    static TutorialCursor* create(int kind, int distance, int angle, const engine::Point& point, float scale,
                                  engine::Node* parent, int z);
    ~TutorialCursor() override;

    int getKind() const { return mKind; }

protected:
    TutorialCursor(const AEAnm::CreateInfo& info, int kind);
    bool setup(int distance, int angle, const engine::Point& point, float scale);

private:
    int mKind;
};
