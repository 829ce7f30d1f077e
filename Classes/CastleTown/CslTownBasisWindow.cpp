#include "CastleTown/CslTownBasisWindow.h"

#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MainController.h"
#include "Skit/SkitManager.h"
#include "Util/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

const engine::Color4B kDimColour(0, 0, 0, 128);
const engine::Color4B kBarColour(60, 44, 30, 255);
constexpr float kBarHeight = 64.f;
constexpr float kButtonWidth = 180.f;
constexpr float kButtonFontSize = 30.f;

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
    void keyBackClicked() override {
        if (frame_->isOpen()) frame_->pushBack();
    }
    // Only the taps on a shown button are the frame's.
    bool ccTouchBegan(engine::Touch* touch, engine::Event*) override {
        return frame_->isOpen() && frame_->isVisible() && hit(touch) != nullptr;
    }
    void ccTouchEnded(engine::Touch* touch, engine::Event*) override {
        engine::Node* pushed = hit(touch);
        if (pushed == back_) frame_->pushBack();
        else if (pushed == close_) frame_->pushClose();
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
    return frame;
}

CslTownBasisWindow::~CslTownBasisWindow() {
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

void CslTownBasisWindow::open(bool withBack, bool withClose, bool pauseField) {
    mbOpen = true;
    setVisible(true);
    if (mpBackground) mpBackground->setVisible(true);
    if (CastleTownMain* town = CastleTownMain::mpInstance; town && pauseField) town->PauseField(true);
    setBackCloseEnabled(withBack, withClose);
    clearPushed();
    // The town's skits wait behind the window.
    if (CslTown::MainController* controller = CslTown::MainController::mpInstance)
        controller->getSkitManager().allSkitsSuspend();
}

void CslTownBasisWindow::close(bool) {
    setContent(nullptr);
    setBackCloseEnabled(false, false);
    clearPushed();
    const bool wasOpen = mbOpen;
    mbOpen = false;
    setVisible(false);
    if (mpBackground) mpBackground->setVisible(false);
    // The field paused behind the frame runs again.
    if (CastleTownMain* town = CastleTownMain::mpInstance; town && wasOpen) town->PauseField(false);
    if (CslTown::MainController* controller = CslTown::MainController::mpInstance; controller && wasOpen)
        controller->getSkitManager().allSkitsResume();
}

void CslTownBasisWindow::setBackCloseEnabled(bool back, bool close) {
    mbBackEnabled = back;
    mbCloseEnabled = close;
    if (mpButtons) static_cast<FrameButtons*>(mpButtons)->refresh();
}

void CslTownBasisWindow::setContent(engine::Node* window) {
    if (window == mpContent) return;
    if (mpContent) mpContent->removeFromParent();
    mpContent = window;
    if (window) addChild(window);
}

void CslTownBasisWindow::setTitle(int icon, const char* textID, const char* subTextID) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* title = textID ? texts->getText(textID) : "";
    const char* sub = subTextID ? texts->getText(subTextID) : "";
    setTitleDirect(icon, title ? title : "", sub ? sub : "");
}

void CslTownBasisWindow::setTitleDirect(int icon, const std::string& title, const std::string& subTitle) {
    (void)icon;  // the frame's icons come with the town's HUD pictures
    const std::string shown = subTitle.empty() || subTitle == " " ? title : title + "  " + subTitle;
    if (!mpTitleLabel) {
        mpTitleLabel = engine::LabelTTF::create(shown, "Helvetica-Bold", 28.f);
        if (!mpTitleLabel) return;
        addChild(mpTitleLabel, 1);
    }
    mpTitleLabel->setString(shown);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    mpTitleLabel->setPosition(engine::Point(visible.width / 2.f, visible.height - 26.f));
}

std::string CslTownBasisWindow::getTitleText() const { return mpTitleLabel ? mpTitleLabel->getString() : std::string(); }
