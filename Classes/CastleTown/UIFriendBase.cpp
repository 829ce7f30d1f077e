#include "CastleTown/UIFriendBase.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "Util/TextManager.h"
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
    placeOnTownFrame(*this);
    return true;
}

void UIFriendBase::placeOnTownFrame(GUIBase& screen) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        screen.setLocalZOrder(screen.getLocalZOrder() + frame->getBGZ() + 1);
        screen.setTouchPriority(frame->getTouchPriority());
    }
    if (screen.getRootWidget()) {
        screen.setupTouchEvent();
        screen.setTouchEnabled(true);
    }
    if (MainController* town = MainController::mpInstance) town->addNodeToGUILayer(&screen);
}

const char* UIFriendBase::text(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* t = texts ? texts->getText(id) : nullptr;
    return t ? t : "";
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
