/*
 * Runs the frame that holds one town window at a time, with a background behind it and a title
 * line carrying the back and close buttons. Opening takes an input layer, quiets the town and
 * suspends its skits; closing gives these back and drops the content. A button release or the back
 * key does not close the frame: update turns it into a pushed flag and a sound. The background is
 * the frame's sibling, not its child, so the frame keeps its own reference and moves it in and out
 * as it enters and leaves the scene. The static methods pair the frame with the town's HUD and do
 * without either if it is absent.
 */
#include "CastleTown/CslTownBasisWindow.h"

#include <algorithm>
#include <cstring>

#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ShopCtrl.h"
#include "GUI/BasisIcon.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIStFont.h"
#include "Skit/SkitManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace {

// Gives null while no tutorial is enabled, so callers have a single pointer to test.
TutorialManager* runningTutorial() {
    return TutorialManager::isTutorialManagerEnabled() ? TutorialManager::mpInstance : nullptr;
}

bool basisLocked() {
    TutorialManager* tutorial = runningTutorial();
    return tutorial && tutorial->isBasisLocked();
}

// The title line: its buttons' releases reach the frame's update through the
// input manager under "CsltBWin.", and the device's back key is the frame's.
class TitleLine : public GUIBase {
public:
    TitleLine(CslTownBasisWindow* frame, const char* layout)
        : GUIBase(CslTownBasisWindow::kScreenName, layout, engine::Point(0.f, 0.f), 100,
                  CslTownBasisWindow::kTouchPriority),
          frame_(frame) {}
    void keyBackClicked() override { frame_->keyBackClicked(); }
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override {
        // While the frame is closed, hidden or not taking touches, the touch is declined before
        // the base class sees it, so no button of the line can react.
        return frame_->isOpen() && frame_->isVisible() && frame_->isFrameTouchEnabled() &&
               GUIBase::ccTouchBegan(touch, event);
    }

private:
    CslTownBasisWindow* frame_;  // the parent
};

// Keeps a widget laid out for the 960-unit layout at the same distance from
// its own end of a wider (or narrower) window.
void keepToEnd(engine::ui::Widget* widget, float extra) {
    if (widget) widget->setPositionX(widget->getPositionX() + extra);
}

}  // namespace

CslTownBasisBack* CslTownBasisBack::create() {
    // Without its layout (the reader says why) it is still the layer the
    // frame's screens are put in.
    for (const char* layout : {kLayoutFile, ""}) {
        auto* back = new CslTownBasisBack(layout);
        if (back->init()) {
            // The reference from new is handed to the pool here, so a caller that keeps the layer
            // has to retain it, as buildBackLayer does.
            back->autorelease();
            return back;
        }
        back->release();
    }
    return nullptr;
}

CslTownBasisWindow* CslTownBasisWindow::create() {
    auto* frame = new CslTownBasisWindow();
    if (!frame->init()) {
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    frame->buildBackLayer();
    frame->buildTitleLine();
    frame->setVisible(false);
    frame->scheduleUpdate();
    // Brings flags, buttons and touches into the closed state, which is why the background and
    // title line are built first.
    frame->close(true);
    return frame;
}

void CslTownBasisWindow::buildBackLayer() {
    CslTownBasisBack* back = CslTownBasisBack::create();
    if (!back) return;
    back->setVisible(false);
    back->setTouchEnabled(false);
    // The background hangs beside the frame in the parent and is at times in no parent at all.
    // This reference keeps it alive then; the destructor gives it back.
    back->retain();
    mpBackground = back;
    // The panel covers the window whatever its shape.
    engine::ui::Widget* panel = GUIBase::getChildByNameRec(back->getRootWidget(), "window_panel");
    const float widgetScale = getWidgetScaleOnScreen();
    // The widget scale is a divisor below, and so are the panel's sides, hence the two checks.
    if (!panel || widgetScale <= 0.f) return;
    const engine::Size size = panel->getSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The larger ratio fills both directions and lets the other side overhang. A 960 by 640 panel
    // in a 1136 by 640 window gives 1 and about 1.18, so 1.18 is used. Dividing by the widget
    // scale cancels the scaling the panel already gets from its layer.
    panel->setScale(std::max(win.height / size.height, win.width / size.width) / widgetScale);
    const engine::Size fitted = back->getFittedSize();
    panel->setPosition(engine::Point(fitted.width / 2.f, fitted.height / 2.f));
}

void CslTownBasisWindow::buildTitleLine() {
    auto* line = new TitleLine(this, kLayoutFile);
    if (!line->init()) {
        line->release();
        return;
    }
    line->autorelease();
    addChild(line, 1);
    mpTitleLine = line;
    // The layout's own title is made transparent and serves as the parent of the title font, icon
    // or picture added later.
    if (engine::ui::Widget* title = titlePlace()) title->setOpacity(0);
    engine::ui::Widget* root = line->getRootWidget();
    // The layout is 960 units wide: the bar spans the window, the buttons
    // keep to its ends.
    const float extra = line->getFittedSize().width - 960.f;
    if (engine::ui::Widget* bar = GUIBase::getChildByNameRec(root, kTitleLineName)) {
        keepToEnd(bar, extra / 2.f);
        bar->setSize(engine::Size(bar->getSize().width + extra, bar->getSize().height));
    }
    keepToEnd(GUIBase::getChildByNameRec(root, "window_close"), extra);
    // Lets the line receive the device's back key, which it passes on to the frame.
    line->setKeypadEnabled(true);
}

engine::ui::Widget* CslTownBasisWindow::titlePlace() const {
    return mpTitleLine ? GUIBase::getChildByNameRec(mpTitleLine->getRootWidget(), kTitleName) : nullptr;
}

void CslTownBasisWindow::addTo(engine::Node* node, int z) {
    // A frame that already has a parent stays there, with the z it has.
    if (node && !getParent()) node->addChild(this, z);
}

CslTownBasisWindow::~CslTownBasisWindow() {
    // The instance pointer is tested first, so a frame destroyed when no input manager is there
    // skips the release.
    if (mLayerID != 0 && InputManager::mpInstance) InputManager::mpInstance->releaseLayerID(kTouchPriority, mLayerID);
    // Left to a parent that still holds it, it is that parent's.
    if (mpBackground) mpBackground->release();
}

int CslTownBasisWindow::getBGZ() const {
    if (!mpBackground) return 0;
    // Once raised, the frame's own z lies kFrameOverBG above the place it was given, so the
    // remembered value is returned. Before that its own z is the place.
    return mbRaised ? mBGZ : getLocalZOrder();
}

// The lobby's screens go just above the background and its dialogs on the
// frame: the background takes the frame's place, the frame rises above them.
void CslTownBasisWindow::onEnter() {
    engine::Node* parent = getParent();
    // A frame added at z 10 puts the background at 10 and itself at 10 + kFrameOverBG. When it
    // enters again its z still equals that sum, so mBGZ stays 10; without the comparison the pair
    // would climb with each entry.
    if (mpBackground && parent) {
        // A frame moved to a new place since it was raised starts from there.
        if (!mbRaised || getLocalZOrder() != mBGZ + kFrameOverBG) mBGZ = getLocalZOrder();
        mbRaised = true;
        if (mpBackground->getParent() != parent) {
            // Removed without cleanup, so the background's running actions and schedules survive
            // the move.
            mpBackground->removeFromParentAndCleanup(false);
            parent->addChild(mpBackground, mBGZ);
        }
        parent->reorderChild(this, mBGZ + kFrameOverBG);
    }
    engine::Node::onEnter();
}

// The background leaves with the frame (what it holds stays in it).
void CslTownBasisWindow::onExit() {
    engine::Node::onExit();
    // The parent's hold ends here, and the reference taken in buildBackLayer keeps the background
    // for the next onEnter.
    if (mpBackground) mpBackground->removeFromParentAndCleanup(false);
}

void CslTownBasisWindow::open(bool, bool showBack, bool pauseField) {
    CslTown::MainController* controller = CslTown::MainController::mpInstance;
    if (controller) controller->setEnvSEEnabled(false);
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->stopEnvSE();
    // The town's skits wait behind the window.
    if (controller) controller->getSkitManager().allSkitsSuspend();
    // A frame opened again by a screen inside it keeps one layer, the newest.
    InputManager* input = InputManager::getInstance();
    if (mLayerID != 0) input->releaseLayerID(kTouchPriority, mLayerID);
    mLayerID = input->getLayerID(kTouchPriority);
    setVisible(true);
    // The buttons take the frame's names from the input manager the first
    // time the frame opens (the manager is there by then).
    if (engine::ui::Widget* root = mpTitleLine ? mpTitleLine->getRootWidget() : nullptr;
        root && !GUIBase::getChildByNameRec(root, kBackButtonName) && !GUIBase::getChildByNameRec(root, kCloseButtonName))
        input->setupTouchEvent(root, kScreenName);
    if (mpTitleLine) mpTitleLine->setTouchEnabled(true);
    setBackCloseEnabled(true, true);
    if (mpBackground) {
        mpBackground->setVisible(showBack);
        mpBackground->setTouchEnabled(showBack);
    }
    // Pushes left from an earlier showing are forgotten, so the newly opened window does not start
    // with a back or close already pending.
    clearPushed();
    mbKeyBackPressed = false;
    mbOpen = true;
    updateParameters();
    // Pausing is the caller's choice, while close lets the field run again whenever the frame was
    // open.
    if (CastleTownMain* town = CastleTownMain::mpInstance; town && pauseField) town->PauseField(true);
    if (controller) controller->requestFieldBadgeCount(false);
}

void CslTownBasisWindow::close(bool) {
    if (mLayerID != 0) {
        InputManager::getInstance()->releaseLayerID(kTouchPriority, mLayerID);
        // Zero stands for no layer held: a second close then releases nothing, and keyBackClicked
        // ignores the key.
        mLayerID = 0;
    }
    // Taken before the flag is reset below. Closing a frame that was not open, as create does,
    // must not resume skits or a field that something else has halted.
    const bool wasOpen = mbOpen;
    CslTown::MainController* controller = CslTown::MainController::mpInstance;
    if (controller && wasOpen) {
        controller->getSkitManager().allSkitsResume();
        controller->setEnvSEEnabled(true);
    }
    // This removes the content from the frame and with it the frame's hold on it. A caller that
    // still needs the window must have its own reference, as closeWithContent takes.
    setContent(nullptr);
    setBackCloseEnabled(false, false);
    mbKeyBackPressed = false;
    mbOpen = false;
    setVisible(false);
    if (mpTitleLine) mpTitleLine->setTouchEnabled(false);
    if (mpBackground) {
        mpBackground->setVisible(false);
        mpBackground->setTouchEnabled(false);
    }
    // The field paused behind the frame runs again.
    if (CastleTownMain* town = CastleTownMain::mpInstance; town && wasOpen) town->PauseField(false);
}

bool CslTownBasisWindow::isBackButtonName(const char* name) {
    // Just the beginning is compared, so a longer name that starts with the button's name matches
    // as well. Null matches nothing.
    return name && std::strncmp(name, kBackButtonName, std::strlen(kBackButtonName)) == 0;
}

bool CslTownBasisWindow::isCloseButtonName(const char* name) {
    return name && std::strncmp(name, kCloseButtonName, std::strlen(kCloseButtonName)) == 0;
}

void CslTownBasisWindow::keyBackClicked() {
    if (!mbOpen || mLayerID == 0 || !mbKeyBackEnabled) return;
    // The key counts while the input manager allows it for this frame's layer.
    if (!InputManager::getInstance()->isAllowedBackButton(kTouchPriority, mLayerID)) return;
    if (TutorialManager* tutorial = runningTutorial();
        tutorial && (tutorial->isBasisLocked() || tutorial->isLockedButton(kBackButtonName)))
        return;
    // The key is just noted here. The next update handles it through back(), so key and button
    // share the same checks, flag and sound.
    mbKeyBackPressed = true;
}

void CslTownBasisWindow::update(float dt) {
    engine::Node::update(dt);
    if (!mbOpen || !isVisible()) return;
    // The key goes before any button, and at most one of the two is handled in a frame.
    if (mbKeyBackPressed) {
        mbKeyBackPressed = false;
        back();
        return;
    }
    InputManager* input = InputManager::getInstance();
    const char* name = input->getLastReleasedName(false);
    if (!name) return;
    // Names other than these two are not cleared here, so they are left for the window inside the
    // frame.
    if (isBackButtonName(name)) {
        back();
    } else if (isCloseButtonName(name)) {
        // Cleared before the lock is checked, so a press on a locked frame is dropped instead of
        // taking effect once the lock ends.
        input->clearLastReleased();
        if (basisLocked()) return;
        mbClosePushed = mbCloseEnabled;
        if (mbClosePushed) Sound::SoundManager::playSE4UI_Close();
    }
}

// A locked frame still lets the back through at the shop's confirmation, so
// a tutorial purchase can be turned down.
void CslTownBasisWindow::back() {
    // Cleared first for every outcome, otherwise a refused press would be found again in the next
    // update.
    InputManager::getInstance()->clearLastReleased();
    const CslTown::ShopCtrl* shop = CslTown::ShopCtrl::mpInstance;
    const bool shopConfirming = shop && shop->getStep() == CslTown::ShopCtrl::STEP_CONFIRM;
    if (basisLocked() && !shopConfirming) return;
    // The flag takes the enabled state, so a press while back is disabled sets it to false and
    // makes no sound.
    mbBackPushed = mbBackEnabled;
    if (mbBackPushed) Sound::SoundManager::playSE4UI_Cancel();
}

void CslTownBasisWindow::setBackCloseEnabled(bool back, bool close) {
    mbBackEnabled = back;
    mbCloseEnabled = close;
    refreshButtons();
}

// The buttons show and take touches as the frame takes them.
void CslTownBasisWindow::refreshButtons() {
    // Without a title line the enabled flags still hold, since back() and update test them and not
    // the widgets.
    if (!mpTitleLine) return;
    engine::ui::Widget* root = mpTitleLine->getRootWidget();
    GUIBase::setEnabledAndVisibility(root, kBackButtonName, mbBackEnabled, mbBackEnabled);
    GUIBase::setEnabledAndVisibility(root, kCloseButtonName, mbCloseEnabled, mbCloseEnabled);
}

void CslTownBasisWindow::setTitleVisible(bool on) {
    if (mpTitleLine) GUIBase::setVisibility(mpTitleLine->getRootWidget(), kTitleLineName, on);
}

void CslTownBasisWindow::setBGTouch(bool on) {
    if (!mpBackground) return;
    mpBackground->setTouchEnabled(on);
    if (engine::ui::Widget* root = mpBackground->getRootWidget()) root->setTouchEnabled(on);
}

void CslTownBasisWindow::showWindow(engine::Node* window, bool closeGauges) {
    if (!window) return;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->close();
        // The gauges stay on screen unless the caller asks otherwise; closeWindow opens both HUD
        // parts in either case.
        if (closeGauges) hud->closeGauges();
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->open(true, true, true);
        frame->setContent(window);
    } else if (CslTown::MainController* town = CslTown::MainController::mpInstance) {
        // With no frame the window goes straight into the GUI layer, and nothing here pauses the
        // field then.
        town->addNodeToGUILayer(window);
    }
}

void CslTownBasisWindow::closeWindow() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->open();
        hud->openGauges();
    }
}

void CslTownBasisWindow::setContent(engine::Node* window) {
    // Setting the same window again must do nothing: removing it first could destroy it before it
    // is added back.
    if (window == mpContent) return;
    if (mpContent) mpContent->removeFromParent();
    // The pointer holds no reference of its own; the window lives through being the frame's child.
    mpContent = window;
    if (window) addChild(window);
}

void CslTownBasisWindow::openWithContent(engine::Node* window) {
    if (!window) return;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->close();
        hud->closeGauges();
    }
    // Paused here as well as in open, so the field also stops when there is no frame and the
    // window goes into the GUI layer.
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->PauseField(true);
    if (CslTownBasisWindow* frame = mpInstance) {
        frame->open(true, true, true);
        frame->setContent(window);
    } else if (CslTown::MainController* controller = CslTown::MainController::mpInstance) {
        controller->addNodeToGUILayer(window);
    }
}

void CslTownBasisWindow::closeWithContent(engine::Node* window) {
    if (!window) return;
    window->retain();  // leaving the frame may drop the last hold on it
    CslTownBasisWindow* frame = mpInstance;
    // The frame's content has to leave through setContent, which also resets the stored pointer.
    // Removing it directly would leave that pointer behind on a window that may be gone.
    if (frame && frame->getContent() == window) frame->setContent(nullptr);
    else if (window->getParent()) window->removeFromParent();
    // Resumed here because without a frame there is no close to do it.
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->PauseField(false);
    if (frame) frame->close(true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->open();
        hud->openGauges();
    }
    // Balances the retain above but lets go later, when the pool is drained, so a window that
    // closes itself through this call still exists when the call returns.
    window->autorelease();
}

void CslTownBasisWindow::setTitle(int icon, const char* textID, const char* subTextID) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* title = textID ? texts->getText(textID) : "";
    const char* sub = subTextID ? texts->getText(subTextID) : "";
    // A text that is not found may come back as null, and a std::string cannot be built from null,
    // so it becomes empty.
    setTitleDirect(icon, title ? title : "", sub ? sub : "");
}

void CslTownBasisWindow::removeTitlePictures() {
    for (engine::Node** picture : {&mpTitleIcon, &mpTitlePicture}) {
        // The parent holds the picture, so removing it may destroy it. The pointer is therefore
        // nulled in the same step.
        if (*picture) (*picture)->removeFromParent();
        *picture = nullptr;
    }
    mTitleIcon = 0;
}

void CslTownBasisWindow::setLead(const std::string& text) {
    if (mpTitleLine) GUIBase::setLabelText(mpTitleLine->getRootWidget(), kLeadName, text, true, engine::Color3B(0, 0, 0), 1.f);
}

void CslTownBasisWindow::setTitleDirect(int icon, const std::string& title, const std::string& subTitle) {
    engine::ui::Widget* place = titlePlace();
    if (!place) return;
    // The icon stays while it is the same one; another is made anew.
    if (mbPictureTitle || icon != mTitleIcon || !mpTitleIcon) {
        removeTitlePictures();
        const char* texture = icon != 0 ? getIconTextureName(icon) : nullptr;
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        if (texture && *texture && frames->hasSpriteFrame(texture)) {
            mpTitleIcon = engine::Sprite::createWithSpriteFrameName(texture);
            // The number is stored just when a sprite was made. If the texture is missing, the
            // next call with the same icon tries again.
            if (mpTitleIcon) mTitleIcon = icon;
        }
    }
    // Icon and title are centred as a pair. A 40-unit icon shifts the title 20 to the right, and
    // the icon's middle then lies half the shown title plus 20 to the left of the title's middle,
    // so both outer edges are equally far from the centre.
    const float iconWidth = mpTitleIcon ? mpTitleIcon->getContentSize().width : 0.f;
    const engine::Point at(iconWidth / 2.f, -2.f);
    if (mpTitleFont) {
        // An existing font is given a space for an empty title; getTitleText turns that space back
        // into an empty string.
        mpTitleFont->setText(title.empty() ? std::string(" ") : title);
        mpTitleFont->setPosition(at);
    } else if (!title.empty()) {
        mpTitleFont = GUIBase::createStFont(place, title.c_str(), kTitleFontSize, engine::Color3B(255, 255, 255), true,
                                            engine::Color3B(0, 0, 0), 0.f);
        if (mpTitleFont) mpTitleFont->setPosition(mpTitleFont->getPosition() + at);
    }
    if (mpTitleFont) {
        // Squeezed, never wrapped, so icon and title fit in their width.
        const float width = mpTitleFont->getVirtualRendererSize().width;
        const float room = kTitleWidth - iconWidth;
        // A title 400 wide with room for 300 is scaled to 0.75. One that fits is set back to 1,
        // since the font is reused and may still carry an earlier squeeze.
        mpTitleFont->setScaleX(width > room && width > 0.f ? room / width : 1.f);
    }
    if (mpTitleIcon && mpTitleFont) {
        const float shown = mpTitleFont->getVirtualRendererSize().width * mpTitleFont->getScaleX();
        mpTitleIcon->setPosition(
            engine::Point(mpTitleFont->getPositionX() - shown / 2.f - iconWidth / 2.f, mpTitleFont->getPositionY()));
        // An icon kept from the last call already has its parent and is just moved.
        if (!mpTitleIcon->getParent()) place->addChild(mpTitleIcon, 1);
    }
    setLead(subTitle);
    mbPictureTitle = false;
}

void CslTownBasisWindow::setTitleWithSprite(const char* picture, const char* subTextID) {
    engine::ui::Widget* place = titlePlace();
    if (!place) return;
    // The font is blanked and kept, so the next text title can use it again.
    if (mpTitleFont) mpTitleFont->setText(" ");
    // Makes the next setTitleDirect remove the picture and build its icon anew, whatever icon
    // number it is given.
    mbPictureTitle = true;
    removeTitlePictures();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (picture && frames->hasSpriteFrame(picture)) {
        mpTitlePicture = engine::Sprite::createWithSpriteFrameName(picture);
        if (mpTitlePicture) place->addChild(mpTitlePicture, 1);
    }
    // Without a text ID the earlier lead stays, whereas setTitle would empty it.
    if (subTextID) {
        const char* lead = Util::TextManager::getInstance()->getText(subTextID);
        setLead(lead ? lead : "");
    }
}

// Gives 1 before any title font was made, the same as for a title that fits.
float CslTownBasisWindow::getTitleScaleX() const { return mpTitleFont ? mpTitleFont->getScaleX() : 1.f; }

std::string CslTownBasisWindow::getTitleText() const {
    const char* text = mpTitleFont ? mpTitleFont->getStringValue() : nullptr;
    return text && std::strcmp(text, " ") != 0 ? text : std::string();
}
