#include "CastleTown/UIFriendBase.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "engine/ui/Widget.h"

namespace CslTown {

UIFriendBase::UIFriendBase(const char* name, const char* layout)
    : GUIBase(name ? name : "", layout ? layout : "", engine::Point(0.f, 0.f), 0, kTouchPriorityWindow) {}

UIFriendBase* UIFriendBase::create() { return create("UIFriendBase", ""); }

UIFriendBase* UIFriendBase::create(const char* name, const char* layout) {
    auto* screen = new UIFriendBase(name, layout);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool UIFriendBase::init() {
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        setLocalZOrder(getLayoutZOrder() + frame->getBGZ() + 1);
        setTouchPriority(frame->getTouchPriority());
    }
    if (getRootWidget()) {
        setupTouchEvent();
        setTouchEnabled(true);
    }
    if (MainController* town = MainController::mpInstance) town->addNodeToGUILayer(this);
    return true;
}

// Touch-begins reach the layout's widgets.
bool UIFriendBase::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

bool UIFriendBase::setFriendUnitIcon(engine::ui::Widget* view, const char* widgetName, int unitID,
                                     const char* leaderUnitName) {
    return setUnitIconToImageView(view, widgetName, unitID, leaderUnitName ? leaderUnitName : "", false);
}

}  // namespace CslTown
