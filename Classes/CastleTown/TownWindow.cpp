/*
 * Builds, shows and closes the base window that the town's windows derive from. init makes the
 * dimming and the caption as children, and a finished touch or the back key leads to close. close
 * first clears the live instance through the hook that make installed, then calls the virtual
 * leave, which is where a derived window adds its own undoing.
 */
#include "CastleTown/TownWindow.h"

#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/MainController.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace CslTown {

namespace {
const engine::Color4B kDimColour(0, 0, 0, 128);
constexpr float kCaptionFontSize = 32.f;
}

TownWindow::TownWindow(const char* screenName, bool hiddenUntilOpened)
    : GUIBase(screenName, "", engine::Point(0.f, 0.f), 0, kTouchPriorityWindow),
      mbHiddenUntilOpened(hiddenUntilOpened) {
    setLocalZOrder(kZOrder);
}

TownWindow::~TownWindow() { engine::safeRelease(mpOpenerMenu); }

bool TownWindow::init() {
    if (!GUIBase::init()) return false;
    setTouchPriority(kTouchPriorityWindow);
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Depth -1 keeps the dimming behind the caption and other children at the default depth.
    if (engine::LayerColor* dim = engine::LayerColor::create(kDimColour)) {
        addChild(dim, -1);
        mpDim = dim;
    }
    // caption is virtual, so it is called here and not in the constructor, where a derived
    // override would not yet be reached.
    mpCaption = engine::LabelTTF::create(caption(), kDefaultFontName, kCaptionFontSize);
    if (mpCaption) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        mpCaption->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
        addChild(mpCaption);
    }
    if (mbHiddenUntilOpened) setVisible(false);
    return true;
}

// Refusing the touch while the window or an ancestor is hidden lets it go on to whatever lies
// below, although swallowing is on.
bool TownWindow::ccTouchBegan(engine::Touch*, engine::Event*) { return isVisibleThroughAncestors(); }

void TownWindow::ccTouchEnded(engine::Touch*, engine::Event*) { close(); }

void TownWindow::close() {
    // Closed from its own touch or key handler: not deleted under it.
    retain();
    autorelease();
    // Empty unless the window came from make.
    if (mForgetLive) mForgetLive();
    leave();
}

void TownWindow::leave() {
    if (getParent()) removeFromParent();
}

void TownWindow::setOpener(BldgTouchBase* menu, bool flag) {
    engine::safeAssign(mpOpenerMenu, menu);
    mbOpenerFlag = flag;
}

void TownWindow::refreshCaption() {
    if (mpCaption) mpCaption->setString(caption());
}

void TownWindow::showPlaceholder(bool on) {
    if (mpDim) mpDim->setVisible(on);
    if (mpCaption) mpCaption->setVisible(on);
}

void TownWindow::openOn(engine::Node* layer) {
    if (layer && !getParent()) layer->addChild(this);
}

void TownWindow::addToTown(TownWindow* window) {
    // With neither an interface layer nor a running scene the window gets no parent.
    if (MainController* controller = MainController::mpInstance; controller && controller->getGUILayer()) {
        controller->addNodeToGUILayer(window);
    } else if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        scene->addChild(window);
    }
}

}  // namespace CslTown
