#include "CastleTown/CslTownBasisWindow.h"

#include <cstring>

#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ShopCtrl.h"
#include "GUI/BasisIcon.h"
#include "GUI/InputManager.h"
#include "Skit/SkitManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

const engine::Color4B kDimColour(0, 0, 0, 128);
const engine::Color4B kBarColour(60, 44, 30, 255);
constexpr float kBarHeight = 64.f;
constexpr float kButtonWidth = 180.f;
constexpr float kButtonFontSize = 30.f;
constexpr float kLeadFontSize = 20.f;
constexpr float kLeadGap = 8.f;

TutorialManager* runningTutorial() {
    return TutorialManager::isTutorialManagerEnabled() ? TutorialManager::mpInstance : nullptr;
}

bool basisLocked() {
    TutorialManager* tutorial = runningTutorial();
    return tutorial && tutorial->isBasisLocked();
}

// The frame's least drawing: a title bar over the window's top with its back
// and close buttons (a tap on one pushes it), and the device's back key as
// the back button, so the frame can always be left.
class FrameButtons : public engine::Layer {
public:
    explicit FrameButtons(CslTownBasisWindow* frame) : frame_(frame) {}
    bool init() override {
        if (!engine::Layer::init()) return false;
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        if (engine::LayerColor* bar = engine::LayerColor::create(kBarColour, win.width, kBarHeight)) {
            bar->setPosition(engine::Point(0.f, win.height - kBarHeight));
            addChild(bar);
        }
        back_ = button("Back", kButtonWidth / 2.f, win);
        close_ = button("Close", win.width - kButtonWidth / 2.f, win);
        setTouchMode(engine::TouchMode::ONE_BY_ONE);
        // Asked before the screens in the frame.
        setTouchPriority(frame_->getTouchPriority() - 1);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override { frame_->keyBackClicked(); }
    // Only the taps on a shown button are the frame's.
    bool ccTouchBegan(engine::Touch* touch, engine::Event*) override {
        return frame_->isOpen() && frame_->isVisible() && frame_->isFrameTouchEnabled() && hit(touch) != nullptr;
    }
    // A release on a button is reported like a layout button's, for the
    // frame's update (and the tutorial's locks).
    void ccTouchEnded(engine::Touch* touch, engine::Event*) override {
        engine::Node* pushed = hit(touch);
        const char* name = pushed == back_    ? CslTownBasisWindow::kBackButtonName
                           : pushed == close_ ? CslTownBasisWindow::kCloseButtonName
                                              : nullptr;
        if (name) InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
    }
    // The buttons show what the frame takes.
    void refresh() {
        if (back_) back_->setVisible(frame_->isBackEnabled());
        if (close_) close_->setVisible(frame_->isCloseEnabled());
    }

private:
    engine::LabelTTF* button(const char* text, float x, const engine::Size& win) {
        engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica-Bold", kButtonFontSize);
        if (!label) return nullptr;
        label->setPosition(engine::Point(x, win.height - kBarHeight / 2.f));
        addChild(label);
        return label;
    }
    engine::Node* hit(engine::Touch* touch) const {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const engine::Point at = touch->getLocation();
        if (at.y < win.height - kBarHeight) return nullptr;
        if (at.x <= kButtonWidth && back_ && back_->isVisible()) return back_;
        if (at.x >= win.width - kButtonWidth && close_ && close_->isVisible()) return close_;
        return nullptr;
    }

    CslTownBasisWindow* frame_;  // the parent
    engine::LabelTTF* back_ = nullptr;   // a child
    engine::LabelTTF* close_ = nullptr;  // a child
};

}  // namespace

CslTownBasisWindow* CslTownBasisWindow::create() {
    auto* frame = new CslTownBasisWindow();
    if (!frame->init()) {
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    if (engine::LayerColor* dim = engine::LayerColor::create(kDimColour)) {
        dim->setVisible(false);
        dim->retain();
        frame->mpBackground = dim;
    }
    auto* buttons = new FrameButtons(frame);
    if (buttons->init()) {
        buttons->autorelease();
        frame->addChild(buttons, 1);
        frame->mpButtons = buttons;
    } else {
        buttons->release();
    }
    frame->setVisible(false);
    frame->scheduleUpdate();
    return frame;
}

void CslTownBasisWindow::addTo(engine::Node* node, int z) {
    if (node && !getParent()) node->addChild(this, z);
}

CslTownBasisWindow::~CslTownBasisWindow() {
    if (mLayerID != 0 && InputManager::mpInstance) InputManager::mpInstance->releaseLayerID(kTouchPriority, mLayerID);
    // Left to a parent that still holds it, it is that parent's.
    if (mpBackground) mpBackground->release();
}

int CslTownBasisWindow::getBGZ() const {
    if (!mpBackground) return 0;
    return mbRaised ? mBGZ : getLocalZOrder();
}

// The lobby's screens go just above the background and its dialogs on the
// frame: the background takes the frame's place, the frame rises above them.
void CslTownBasisWindow::onEnter() {
    engine::Node* parent = getParent();
    if (mpBackground && parent) {
        // A frame moved to a new place since it was raised starts from there.
        if (!mbRaised || getLocalZOrder() != mBGZ + kFrameOverBG) mBGZ = getLocalZOrder();
        mbRaised = true;
        if (mpBackground->getParent() != parent) {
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
    setBackCloseEnabled(true, true);
    if (mpBackground) mpBackground->setVisible(showBack);
    clearPushed();
    mbKeyBackPressed = false;
    mbOpen = true;
    if (CastleTownMain* town = CastleTownMain::mpInstance; town && pauseField) town->PauseField(true);
    if (controller) controller->requestFieldBadgeCount(false);
}

void CslTownBasisWindow::close(bool) {
    if (mLayerID != 0) {
        InputManager::getInstance()->releaseLayerID(kTouchPriority, mLayerID);
        mLayerID = 0;
    }
    const bool wasOpen = mbOpen;
    CslTown::MainController* controller = CslTown::MainController::mpInstance;
    if (controller && wasOpen) {
        controller->getSkitManager().allSkitsResume();
        controller->setEnvSEEnabled(true);
    }
    setContent(nullptr);
    setBackCloseEnabled(false, false);
    mbKeyBackPressed = false;
    mbOpen = false;
    setVisible(false);
    if (mpBackground) mpBackground->setVisible(false);
    // The field paused behind the frame runs again.
    if (CastleTownMain* town = CastleTownMain::mpInstance; town && wasOpen) town->PauseField(false);
}

bool CslTownBasisWindow::isBackButtonName(const char* name) {
    return name && std::strncmp(name, kBackButtonName, std::strlen(kBackButtonName)) == 0;
}

bool CslTownBasisWindow::isCloseButtonName(const char* name) {
    return name && std::strncmp(name, kCloseButtonName, std::strlen(kCloseButtonName)) == 0;
}

void CslTownBasisWindow::keyBackClicked() {
    if (!mbOpen || mLayerID == 0 || !mbKeyBackEnabled) return;
    if (!InputManager::getInstance()->isAllowedBackButton(kTouchPriority, mLayerID)) return;
    if (TutorialManager* tutorial = runningTutorial();
        tutorial && (tutorial->isBasisLocked() || tutorial->isLockedButton(kBackButtonName)))
        return;
    mbKeyBackPressed = true;
}

void CslTownBasisWindow::update(float dt) {
    engine::Node::update(dt);
    if (!mbOpen || !isVisible()) return;
    if (mbKeyBackPressed) {
        mbKeyBackPressed = false;
        back();
        return;
    }
    InputManager* input = InputManager::getInstance();
    const char* name = input->getLastReleasedName(false);
    if (!name) return;
    if (isBackButtonName(name)) {
        back();
    } else if (isCloseButtonName(name)) {
        input->clearLastReleased();
        if (basisLocked()) return;
        mbClosePushed = mbCloseEnabled;
        if (mbClosePushed) Sound::SoundManager::playSE4UI_Close();
    }
}

// A locked frame still lets the back through at the shop's confirmation, so
// a tutorial purchase can be turned down.
void CslTownBasisWindow::back() {
    InputManager::getInstance()->clearLastReleased();
    const CslTown::ShopCtrl* shop = CslTown::ShopCtrl::mpInstance;
    const bool shopConfirming = shop && shop->getStep() == CslTown::ShopCtrl::STEP_CONFIRM;
    if (basisLocked() && !shopConfirming) return;
    mbBackPushed = mbBackEnabled;
    if (mbBackPushed) Sound::SoundManager::playSE4UI_Cancel();
}

void CslTownBasisWindow::setBackCloseEnabled(bool back, bool close) {
    mbBackEnabled = back;
    mbCloseEnabled = close;
    if (mpButtons) static_cast<FrameButtons*>(mpButtons)->refresh();
}

void CslTownBasisWindow::showWindow(engine::Node* window, bool closeGauges) {
    if (!window) return;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->close();
        if (closeGauges) hud->closeGauges();
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->open(true, true, true);
        frame->setContent(window);
    } else if (CslTown::MainController* town = CslTown::MainController::mpInstance) {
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
    if (window == mpContent) return;
    if (mpContent) mpContent->removeFromParent();
    mpContent = window;
    if (window) addChild(window);
}

void CslTownBasisWindow::openWithContent(engine::Node* window) {
    if (!window) return;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->close();
        hud->closeGauges();
    }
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
    if (frame && frame->getContent() == window) frame->setContent(nullptr);
    else if (window->getParent()) window->removeFromParent();
    if (CastleTownMain* town = CastleTownMain::mpInstance) town->PauseField(false);
    if (frame) frame->close(true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->open();
        hud->openGauges();
    }
    window->autorelease();
}

void CslTownBasisWindow::setTitle(int icon, const char* textID, const char* subTextID) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* title = textID ? texts->getText(textID) : "";
    const char* sub = subTextID ? texts->getText(subTextID) : "";
    setTitleDirect(icon, title ? title : "", sub ? sub : "");
}

void CslTownBasisWindow::setTitleDirect(int icon, const std::string& title, const std::string& subTitle) {
    const std::string& shown = title;
    // The icon stays while it is the same one; another is made anew.
    if (icon != mTitleIcon || !mpTitleIcon) {
        if (mpTitleIcon) mpTitleIcon->removeFromParent();
        mpTitleIcon = nullptr;
        mTitleIcon = 0;
        const char* texture = icon != 0 ? getIconTextureName(icon) : nullptr;
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        if (texture && *texture && frames->hasSpriteFrame(texture)) {
            mpTitleIcon = engine::Sprite::createWithSpriteFrameName(texture);
            if (mpTitleIcon) {
                addChild(mpTitleIcon, 1);
                mTitleIcon = icon;
            }
        }
    }
    const float iconWidth = mpTitleIcon ? mpTitleIcon->getContentSize().width : 0.f;
    if (!mpTitleLabel) {
        mpTitleLabel = engine::LabelTTF::create(shown, "Helvetica-Bold", 28.f);
        if (!mpTitleLabel) return;
        addChild(mpTitleLabel, 1);
    }
    mpTitleLabel->setString(shown);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Point centre(visible.width / 2.f, visible.height - 26.f);
    mpTitleLabel->setPosition(centre + engine::Point(iconWidth / 2.f, 0.f));
    // Squeezed, never wrapped, so icon and title fit in their width.
    const float width = mpTitleLabel->getContentSize().width;
    const float room = kTitleWidth - iconWidth;
    mpTitleLabel->setScaleX(width > room && width > 0.f ? room / width : 1.f);
    if (mpTitleIcon) {
        const float textX = mpTitleLabel->getPositionX();
        mpTitleIcon->setPosition(
            engine::Point(textX - width * mpTitleLabel->getScaleX() / 2.f - iconWidth / 2.f, centre.y));
    }
    // The lead has its own place in the bar, right of the title's room up to
    // the close button, so it never squeezes the title; a long one is squeezed there.
    if (!mpLeadLabel) {
        mpLeadLabel = engine::LabelTTF::create("", "Helvetica-Bold", kLeadFontSize);
        if (!mpLeadLabel) return;
        mpLeadLabel->setName(kLeadName);
        mpLeadLabel->setAnchorPoint(engine::Point(0.f, 0.5f));
        addChild(mpLeadLabel, 1);
    }
    mpLeadLabel->setString(subTitle);
    const float leadX = centre.x + kTitleWidth / 2.f + kLeadGap;
    mpLeadLabel->setPosition(engine::Point(leadX, centre.y));
    const float leadRoom = visible.width - kButtonWidth - leadX;
    const float leadWidth = mpLeadLabel->getContentSize().width;
    mpLeadLabel->setScaleX(leadWidth > leadRoom && leadWidth > 0.f && leadRoom > 0.f ? leadRoom / leadWidth : 1.f);
}

float CslTownBasisWindow::getTitleScaleX() const { return mpTitleLabel ? mpTitleLabel->getScaleX() : 1.f; }

std::string CslTownBasisWindow::getTitleText() const { return mpTitleLabel ? mpTitleLabel->getString() : std::string(); }
