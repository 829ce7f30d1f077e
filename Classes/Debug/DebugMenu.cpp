/*
 * Turns a table of rows into a menu by moving a pen down the column, with gaps and column breaks
 * moving the pen without making an item. Font and gap height come from settings shared by all
 * callers, which return to their defaults on a state reset. The text items' global font is
 * borrowed during the build and put back at the end.
 */
#include "Debug/DebugMenu.h"

#include <string>
#include <vector>

#include "engine/base/ResetRegistry.h"

namespace DebugMenu {

namespace {

struct Settings {
    std::string fontName = "Helvetica-Bold";
    float fontSize = 40.f;
    float separatorHeight = 20.f;
};

Settings& settings() {
    static bool registered = false;
    static Settings value;
    if (!registered) {
        registered = true;
        // Registered once, on first use. The lambda needs no capture because `value` is static.
        engine::registerStateReset("DebugMenu", [] { value = Settings(); });
    }
    return value;
}

}  // namespace

void SetDebugMenuFont(const char* name, float size) {
    settings().fontName = name ? name : "";
    settings().fontSize = size;
}

void SetDebugMenuSeparatorHeight(float height) { settings().separatorHeight = height; }

engine::Menu* CreateDebugMenu(const DebugMenuItem* items, int count, engine::Ref* target, float anchorX) {
    const std::string savedName = engine::MenuItemFont::fontName();
    const float savedSize = engine::MenuItemFont::fontSize();
    const Settings& s = settings();
    engine::MenuItemFont::setFontName(s.fontName);
    engine::MenuItemFont::setFontSize(s.fontSize);

    std::vector<engine::MenuItem*> list;
    engine::Point point(0.f, 0.f);
    for (int i = 0; items && i < count; ++i) {
        const DebugMenuItem& row = items[i];
        if (!row.label || !row.label[0]) {
            point.y -= s.separatorHeight;
            continue;
        }
        if (std::string(row.label) == kNextColumn) {
            point = engine::Point(point.x + kColumnWidth, 0.f);
            continue;
        }
        // Skipped before the pen moves, so such a row takes no space.
        if (!row.handler) continue;
        engine::MenuItemFont* item = engine::MenuItemFont::create(row.label, target, row.handler);
        if (!item) continue;
        item->setAnchorPoint(engine::Point(anchorX, 0.5f));
        const float half = item->getContentSize().height * 0.5f;
        // Items are anchored at mid-height, so the pen moves half before and half after: a first
        // item 40 high sits at y = -20 and leaves the pen at -40.
        point.y -= half;
        item->setPosition(point);
        point.y -= half;
        item->setTag(row.tag);
        list.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(list);
    engine::MenuItemFont::setFontName(savedName);
    engine::MenuItemFont::setFontSize(savedSize);
    return menu;
}

}  // namespace DebugMenu
