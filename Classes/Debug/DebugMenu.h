#pragma once
// The builder of the development screens' column menus: rows of labels laid
// out top down from (0, 0), a gap row lowering the next entry, "<LF>"
// starting the next column 450 points to the right.

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace DebugMenu {

struct DebugMenuItem {
    // Null or empty: a gap; "<LF>": the next column; else an entry.
    const char* label;
    // A row with a label but no handler makes nothing, not even a gap.
    engine::SEL_MenuHandler handler;
    int tag;
};

constexpr const char* kNextColumn = "<LF>";
constexpr float kColumnWidth = 450.f;

// A menu of the `count` rows whose items call `target`, anchored at
// (anchorX, 0.5); the default font of text items is what it was before.
engine::Menu* CreateDebugMenu(const DebugMenuItem* items, int count, engine::Ref* target, float anchorX);
void SetDebugMenuFont(const char* name, float size);
void SetDebugMenuSeparatorHeight(float height);

}  // namespace DebugMenu
