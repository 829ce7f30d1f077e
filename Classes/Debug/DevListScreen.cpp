/*
 * Gives development list screens their common parts: a coloured background, a back button and a
 * scrolling list of text entries. A screen calls initScreen first, since the later placement uses
 * the window size it stores, and loads the sprite sheet before asking for the back button.
 * setListMenu swaps the list by building a new one through createStringMenu and placeStringMenu.
 * The back button leaves for a newly made debug menu.
 */
#include "Debug/DevListScreen.h"

#include "Debug/DebugLayer.h"
#include "SceneUtil.h"
#include "Util/MenuMyAdvanced.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"

bool DevListScreen::initScreen(const engine::Color4B& color) {
    if (!engine::LayerColor::initWithColor(color)) return false;
    mWinSize = engine::Director::getInstance()->getWinSize();
    return true;
}

// The back button looks up its picture by frame name, so the sheet has to be in the cache before
// initBackButton runs.
void DevListScreen::initTestScale9Sprite() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet); }

void DevListScreen::initBackButton(int z) {
    // Calling again replaces the button instead of stacking a second one.
    if (mpBackMenu) {
        mpBackMenu->removeFromParent();
        mpBackMenu = nullptr;
    }
    engine::Menu* menu = engine::Menu::create();
    if (!menu) return;
    menu->setAnchorPoint(engine::Point(0.f, 0.f));
    menu->setPosition(engine::Point(0.f, 0.f));
    menu->setTouchPriority(kBackMenuPriority);
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(kBackFrame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(kBackFrame);
    // Without both sprites the menu is still added, only empty.
    if (normal && selected) {
        normal->setScale(0.5f);
        selected->setScale(0.5f);
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(normal, selected, this, menu_selector(DevListScreen::menuBackButton));
        if (item) {
            const float width = normal->getContentSize().width;
            item->setPosition(engine::Point(mWinSize.width - width / 3.f, mWinSize.height));
            menu->addChild(item);
        }
    }
    addChild(menu, z, 0);
    mpBackMenu = menu;
}

Util::MenuMyAdvanced* DevListScreen::createStringMenu(const std::vector<std::string>& labels, engine::Ref* target,
                                                      engine::SEL_MenuHandler handler, const engine::Rect& rect) {
    Util::MenuMyAdvanced* menu = Util::MenuMyAdvanced::create();
    if (!menu) return nullptr;
    // The pen starts 10 points in from the left and below zero; entries run downwards with
    // negative y until placeStringMenu lifts them.
    engine::Point point(10.f, -10.f);
    std::vector<engine::MenuItem*> items;
    int tag = 0;
    for (const std::string& label : labels) {
        engine::MenuItemFont* item = engine::MenuItemFont::create(label, target, handler);
        if (!item) continue;
        item->setAnchorPoint(engine::Point(0.f, 1.f));
        item->setPosition(point);
        // Tags count up from 0 in the order the items are made, which lets one handler tell the
        // entries apart.
        item->setTag(tag++);
        menu->addChild(item);
        items.push_back(item);
        point.y -= item->getContentSize().height;
    }
    // The depth adds a 10 point margin at the bottom: two items 40 high leave the pen at -90, so
    // the depth is 100, and their tops move from -10 and -50 to 90 and 50.
    placeStringMenu(menu, items, -point.y + 10.f, rect);
    return menu;
}

void DevListScreen::placeStringMenu(Util::MenuMyAdvanced* menu, const std::vector<engine::MenuItem*>& items,
                                    float depth, const engine::Rect& rect) {
    for (engine::MenuItem* item : items) item->setPosition(item->getPosition() + engine::Point(0.f, depth));
    menu->setContentSize(engine::Size(rect.size.width, depth));
    menu->setBoundaryRect(engine::Rect(0.f, 0.f, rect.size.width, rect.size.height));
    menu->setPosition(rect.origin);
    // Comes last, once the content size and the boundary are known.
    menu->setScrollPosUpper();
}

void DevListScreen::appearMenu_Main() {
    // Either menu may be missing. The casts give both pointers one type for the list.
    for (engine::Node* node : {static_cast<engine::Node*>(mpBackMenu), static_cast<engine::Node*>(mpListMenu)}) {
        if (!node) continue;
        if (auto* scrolling = dynamic_cast<Util::MenuMyAdvanced*>(node)) {
            const engine::Rect& boundary = scrolling->getBoundaryRect();
            // Aligns the visible part with the right edge: a boundary 400 wide in a 960 wide
            // window starts at x = 560.
            scrolling->setPosition(engine::Point(mWinSize.width - boundary.size.width, boundary.origin.y));
            scrolling->setScrollPosUpper();
        } else {
            node->setPosition(engine::Point(mWinSize.width - node->getContentSize().width, node->getPositionY()));
        }
    }
}

// There is one saved font, not a stack: a second push before popItemFont would overwrite the
// first.
void DevListScreen::pushAndSetItemFont(const char* name, float size) {
    mSavedFontName = engine::MenuItemFont::fontName();
    mSavedFontSize = engine::MenuItemFont::fontSize();
    engine::MenuItemFont::setFontName(name);
    engine::MenuItemFont::setFontSize(size);
}

void DevListScreen::popItemFont() {
    engine::MenuItemFont::setFontName(mSavedFontName);
    engine::MenuItemFont::setFontSize(mSavedFontSize);
}

void DevListScreen::setListMenu(const std::vector<std::string>& labels, engine::SEL_MenuHandler handler,
                                const engine::Rect& rect) {
    // The old list goes before the new one is made, so if that fails the screen has no list and a
    // null pointer.
    if (mpListMenu) {
        mpListMenu->removeFromParent();
        mpListMenu = nullptr;
    }
    mLabels = labels;
    mpListMenu = createStringMenu(labels, this, handler, rect);
    if (mpListMenu) addChild(mpListMenu);
}

void DevListScreen::menuBackButton(engine::Ref*) {
    // If the debug menu cannot be made, this screen stays.
    if (engine::Scene* scene = DebugLayer::scene()) {
        engine::Director::getInstance()->replaceScene(scene);
        AddChildSystemLayer(scene);
    }
}
