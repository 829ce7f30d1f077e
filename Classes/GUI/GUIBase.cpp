/*
 * Turns a layout file into a screen fitted to the window and runs its opening growth, button
 * sounds, layout action and number fonts. init loads the root widget, scales it, prepares the
 * widget tree and then swaps the timer icons. Each later scale change goes through applyRootScale,
 * which resizes the root against the scale so that it keeps filling the window. During the
 * opening, update feeds the tween into that scale and switches touch on at the end. The screen
 * holds its own references to the number fonts and the layout action, and the destructor gives
 * them back.
 */
#include "GUI/GUIBase.h"

#include <cstring>

#include "CastleTown/ui/CsltTimerIcon.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

bool startsWith(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return text.size() >= n && text.compare(0, n, prefix) == 0;
}

// Screens poll the last released name, so a handled one must be cleared or the next poll would
// handle it again. The instance pointer is read directly and may be null.
void clearLastReleased() {
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
}

}  // namespace

// The smaller ratio wins, so the whole layout fits. A 1334x750 window is wider than 3:2 and gives
// 750 / 640 = 1.17; a 2048x1536 one is narrower and gives 2048 / 960 = 2.13.
float getWidgetScaleOnScreen() {
    const engine::Size win = windowSize();
    const float w = win.width;
    const float h = win.height;
    if (w == 960.f || h == 640.f) return 1.f;
    if (w <= 0.f || h <= 0.f) return 1.f;
    const float s = w / h > 1.5f ? h / 640.f : w / 960.f;
    // applyRootScale divides by the scale, so a value near zero is replaced by 1.
    return s <= 0.01f ? 1.f : s;
}

// For a 2048x1536 window the scale of 2.13 becomes 1.5.
float getTabletWidgetScaleOnScreen() {
    const float s = getWidgetScaleOnScreen();
    return s > 1.5f ? 1.5f : s;
}

// Takes the other axis than getWidgetScaleOnScreen, so the larger ratio wins and no border stays
// bare. A 1334x750 window gives 1334 / 960 = 1.39, at which the 640 high image is 889 high and
// overlaps the window's edges.
float getBgScaleOnScreen() {
    const engine::Size win = windowSize();
    const float w = win.width;
    const float h = win.height;
    if (w <= 0.f || h <= 0.f) return 1.f;
    const float s = w / h > 1.5f ? w / 960.f : h / 640.f;
    return s <= 0.01f ? 1.f : s;
}

float getSplashScale() { return getWidgetScaleOnScreen(); }

// --- construction ----------------------------------------------------------

GUIBase::GUIBase() { resetProperties(); }

GUIBase::GUIBase(const std::string& name, const std::string& layoutFile, const engine::Point& position, int zOrder,
                 int touchPriority, EGUIOpenEffect effect) {
    // Must come before the assignments and guiOpen, since it zeroes the position, z-order and
    // touch priority and sets the tween back to 1.
    resetProperties();
    mName = name;
    mLayoutFile = layoutFile;
    mPosition = position;
    mZOrder = zOrder;
    mTouchPriority = touchPriority;
    mbTimerIconSwap = true;
    // Started here so that the first scaled frame already begins at 0.85.
    if (effect == GUI_OPEN_EFFECT_SCALE) guiOpen();
}

// Gives back the references taken by addNumberFont and runLayoutAction. mpRootWidget was not
// retained by this class, so it is not released.
GUIBase::~GUIBase() {
    for (engine::ui::Widget* font : mNumberFonts) font->release();
    engine::safeRelease(mpAction);
}

// From the constructors the font list is empty and mpAction null, so the releases do nothing
// there. On a screen already in use they drop the references it holds before the list is emptied.
void GUIBase::resetProperties() {
    mpRootWidget = nullptr;
    for (engine::ui::Widget* font : mNumberFonts) font->release();
    mNumberFonts.clear();
    mNumberFonts.reserve(8);
    mPosition = engine::Point(0.f, 0.f);
    mZOrder = 0;
    mTouchPriority = 0;
    engine::safeRelease(mpAction);
    mOpenEffectState = OPEN_EFFECT_IDLE;
    mScaleTween.setValue(1.f);
}

GUIBase* GUIBase::create(const std::string& name, const std::string& layoutFile, const engine::Point& position,
                         int zOrder, int touchPriority) {
    auto* screen = new GUIBase(name, layoutFile, position, zOrder, touchPriority);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool GUIBase::init() {
    // The touch group itself: its touch comes on when it enters the scene.
    if (!engine::ui::TouchGroup::init()) return false;
    // A screen without a layout is valid. Its mpRootWidget stays null, which code using the root
    // must allow for.
    if (mLayoutFile.empty()) return true;
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(mLayoutFile);
    if (!root) return false;
    mpRootWidget = root;
    addWidget(root);
    root->setPosition(mPosition);
    setTouchPriority(mTouchPriority);
    mFittedSize = windowSize();
    root->setSize(mFittedSize);
    // The tween's value is part of the first scale, so a screen with the open effect starts small
    // instead of showing one frame at full size.
    applyRootScale(getWidgetScaleOnScreen() * mScaleTween.mValue);
    root->setLocalZOrder(mZOrder);
    setupWidgetTree(root);
    // Runs after the setup walk, so the clocks made here do not pass through it. The screen is
    // fully constructed by now, so a subclass's createCsltTimerIcon is the one called.
    replaceTimerIcon(root);
    return true;
}

// Size times scale equals the window on both axes. At scale 1.171875 a 1334x750 window gives a
// root of about 1138x640, so the extra width goes to the layout instead of stretching it. The
// scale must not be zero.
void GUIBase::applyRootScale(float scale) {
    if (!mpRootWidget) return;
    mpRootWidget->setScale(scale);
    const engine::Size win = windowSize();
    mFittedSize = engine::Size(win.width / scale, win.height / scale);
    mpRootWidget->setSize(mFittedSize);
}

// Expects a widget that is not null. A label takes the font through its own setter; another widget
// drawn by a text renderer has it set on the renderer. Children that are not widgets are skipped
// with all that lies below them.
void GUIBase::setupWidgetTree(engine::ui::Widget* widget) {
    if (auto* renderer = dynamic_cast<engine::LabelTTF*>(widget->getVirtualRenderer())) {
        if (auto* label = dynamic_cast<engine::ui::Label*>(widget)) {
            label->setFontName(kDefaultFontName);
        } else {
            renderer->setFontName(kDefaultFontName);
        }
    }
    clearRectOpacity(widget);
    // Read by place, not copied: setting a font or an opacity adds or removes no child.
    const std::vector<engine::Node*>& children = widget->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (engine::ui::Widget* childWidget = children[i]->asWidget()) setupWidgetTree(childWidget);
    }
}

// --- per frame and touch -----------------------------------------------------

void GUIBase::update(float dt) {
    GuiLayer::update(dt);
    // Once the opening has ended the tween no longer touches the scale, so a scale set by
    // updateScale stays in place.
    if (mOpenEffectState == OPEN_EFFECT_IDLE) return;
    if (mScaleTween.update(dt)) applyRootScale(getWidgetScaleOnScreen() * mScaleTween.mValue);
    if (mScaleTween.isEnd()) {
        mOpenEffectState = OPEN_EFFECT_IDLE;
        // Touch is switched on when the growth ends, in the same step that returns the state to
        // idle.
        setTouchEnabled(true);
    }
}

bool GUIBase::ccTouchBegan(engine::Touch* touch, engine::Event* event) { return GuiLayer::ccTouchBegan(touch, event); }

void GUIBase::restoreTouchPrio() { setTouchPriority(mTouchPriority); }

engine::ui::Widget* GUIBase::createCsltTimerIcon(engine::ui::Widget* imageView) {
    return CsltTimerIcon::create(imageView);
}

bool GUIBase::setupTouchEvent() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    if (!input) return false;
    input->setupTouchEvent(mpRootWidget, mName.c_str());
    return true;
}

// --- open and close ------------------------------------------------------------

void GUIBase::guiOpen() {
    mOpenEffectState = OPEN_EFFECT_OPENING;
    mScaleTween.setValue(kOpenEffectStartScale);
    mScaleTween.lerp(1.f, kOpenEffectSeconds, TweakValue::TWEAK_LINEAR);
}

void GUIBase::guiClose() { removeFromParent(); }

void GUIBase::accept(bool decide) {
    if (decide) {
        Sound::SoundManager::playSE4UI_Decide();
    } else {
        Sound::SoundManager::playSE4UI_Ok();
    }
    clearLastReleased();
}

void GUIBase::acceptCloseVoice2() {
    Sound::SoundManager::playSE4UI_Close2();
    clearLastReleased();
}

void GUIBase::cancel() {
    Sound::SoundManager::playSE4UI_Cancel();
    clearLastReleased();
}

void GUIBase::refuse() {
    Sound::SoundManager::playSE4UI_Ng();
    clearLastReleased();
}

bool GUIBase::playAction(const char*) { return true; }

bool GUIBase::runLayoutAction(engine::Action* action) {
    if (!action) return false;
    stopAction();
    // The kept reference lets stopAction ask the action for its state even after it has finished
    // and the node has let go of it.
    engine::safeAssign(mpAction, action);
    runAction(action);
    return true;
}

bool GUIBase::stopAction() {
    if (!mpAction) return false;
    // A finished action or one without a target is no longer running on the node, so it is only
    // released. The answer is worked out first because the pointer is gone after the release.
    const bool playing = !mpAction->isDone() && mpAction->getTarget() != nullptr;
    if (playing) engine::Node::stopAction(mpAction);
    engine::safeRelease(mpAction);
    return playing;
}

// --- scale and place -------------------------------------------------------------

void GUIBase::updateScale() {
    // setExtraScaleFactor only stores its value; this call brings it to the screen.
    applyRootScale(getWidgetScaleOnScreen() * mScaleTween.mValue * mExtraScaleFactor);
}

// In a 2272x1280 window both factors are 2, so a widget at (100, 50) in a parent at (200, 100)
// gives (200, 100) + (400, 200) = (600, 300). Only positions are summed; the scale and anchor of
// the parents do not enter.
engine::Point GUIBase::getScreenPos(engine::ui::Widget* widget) {
    if (!widget) return engine::Point(0.f, 0.f);
    const engine::Size win = windowSize();
    const engine::Point& p = widget->getPosition();
    engine::Point result(p.x * win.width / 1136.f, p.y * win.height / 640.f);
    if (engine::ui::Widget* parent = widget->getWidgetParent()) {
        const engine::Point above = getScreenPos(parent);
        result = engine::Point(result.x + above.x, result.y + above.y);
    }
    return result;
}

engine::Point GUIBase::getScreenPosNullReturn(engine::ui::Widget* widget) {
    // "null" anywhere in the name ends the climb. In the example of getScreenPos, a parent named
    // "null_1" would add nothing and leave (200, 100).
    if (!widget || widget->getName().find("null") != std::string::npos) return engine::Point(0.f, 0.f);
    const engine::Size win = windowSize();
    const engine::Point& p = widget->getPosition();
    engine::Point result(p.x * win.width / 1136.f, p.y * win.height / 640.f);
    if (engine::ui::Widget* parent = widget->getWidgetParent()) {
        const engine::Point above = getScreenPosNullReturn(parent);
        result = engine::Point(result.x + above.x, result.y + above.y);
    }
    return result;
}

// --- timer icons ---------------------------------------------------------------------

void GUIBase::replaceTimerIcon(engine::ui::Widget* widget) {
    if (!mbTimerIconSwap || !widget) return;
    if (CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender != 0) return;
    // Copied, unlike in setupWidgetTree, because making a clock may change the child list during
    // the loop.
    const std::vector<engine::Node*> children = widget->getChildren();
    for (engine::Node* child : children) {
        engine::ui::Widget* childWidget = child->asWidget();
        if (!childWidget) continue;
        // The child's own subtree is searched before the child is swapped, so a clock just made is
        // not searched as well.
        replaceTimerIcon(childWidget);
        auto* image = dynamic_cast<engine::ui::ImageView*>(childWidget);
        if (image && image->getTextureName().find(kTimerIconTexture) != std::string::npos) createCsltTimerIcon(image);
    }
}

// --- placeholders ----------------------------------------------------------------------

bool GUIBase::isPlaceholderName(const std::string& name) {
    // Matched at the start of the name and with letter case: "NL_price" is a placeholder,
    // "nl_price" and "price_NL_" are not.
    static const char* const kPrefixes[] = {"NL_", "NR_", "NC_", "SL_", "SR_", "SC_", "null", "bg_null"};
    for (const char* prefix : kPrefixes) {
        if (startsWith(name, prefix)) return true;
    }
    return false;
}

bool GUIBase::clearRectOpacity(engine::ui::Widget* widget) {
    if (!widget || !isPlaceholderName(widget->getName())) return false;
    // Opacity is used instead of visibility because hiding the widget would also hide what is
    // placed inside it, such as number fonts.
    widget->setOpacity(0);
    return true;
}

// --- number fonts ----------------------------------------------------------------------------

int GUIBase::addNumberFont(engine::ui::Widget* font) {
    if (!font) return -1;
    font->retain();
    mNumberFonts.push_back(font);
    return static_cast<int>(mNumberFonts.size()) - 1;
}

engine::ui::Widget* GUIBase::getNumberFont(int index) const {
    // Compared as int, so the -1 of a failed add gives null instead of turning into a huge
    // unsigned index.
    if (index < 0 || index >= static_cast<int>(mNumberFonts.size())) return nullptr;
    return mNumberFonts[static_cast<std::size_t>(index)];
}
