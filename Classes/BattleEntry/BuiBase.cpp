#include "BattleEntry/BuiBase.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"

namespace CslTown {

BuiBase::BuiBase(const std::string& name, const std::string& layoutFile, EGUIOpenEffect effect)
    : GUIBase(name, layoutFile, engine::Point(0.f, 0.f), 0, 0, effect) {}

BuiBase* BuiBase::create(const std::string& name, const std::string& layoutFile) {
    auto* screen = new BuiBase(name, layoutFile);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

BuiBase* BuiBase::create() {
    auto* screen = new BuiBase();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool BuiBase::init() {
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        // Just above the frame's dimming background.
        setLocalZOrder(getLocalZOrder() + frame->getBGZ() + 1);
        setTouchPriority(frame->getTouchPriority());
    }
    if (getRootWidget()) {
        setupTouchEvent();
        setTouchEnabled(true);
    }
    if (MainController* town = MainController::mpInstance) town->addNodeToGUILayer(this);
    return true;
}

// Touch-begins reach the widgets even while the layer's touches are off.
bool BuiBase::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

}  // namespace CslTown
