/*
 * Runs the navigator window's fades, taps and child nodes. init builds the mask and starts the
 * per-frame update, which moves the mask's alpha and counts down the window cursor's delay. The
 * mask and cursor requests only store targets and flags, so their effect shows in later updates.
 * ccTouchBegan and ccTouchEnded turn a touch into a latched tap that stays set until clearTap.
 * Character and cursor are made on demand and their pointers are nulled on removal, so null means
 * there is none.
 */
#include "Tutorial/TutorialUI.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Tutorial/TutorialCursor.h"
#include "Util/Sound/SoundManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace {
constexpr int kMaskZOrderBelow = 1;
}

TutorialUI::TutorialUI()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority), Singleton<TutorialUI>(this) {}

TutorialUI::~TutorialUI() = default;

TutorialUI* TutorialUI::create() {
    auto* ui = new TutorialUI();
    if (!ui->init()) {
        delete ui;
        return nullptr;
    }
    ui->autorelease();
    return ui;
}

bool TutorialUI::init() {
    if (!GUIBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    for (const char* name : {"navigator", "frame_navigator_3"}) {
        if (engine::ui::Widget* w = getChildByNameRec(root, name)) w->setOpacity(0);
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Starts fully transparent, in step with mMaskAlpha at 0; update then owns its opacity.
    mpMask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    if (mpMask) addChild(mpMask, mZOrder - kMaskZOrderBelow);
    setTouchEnabledCustom(false);
    setUIPosition(mPosition);
    scheduleUpdate();
    return true;
}

// On a 1000 x 800 screen BATTLE gives (550, 600), DOWN (550, 200), HIGH (550, 680) and UP, through
// the default, (550, 700).
engine::Point TutorialUI::positionOf(int position, const engine::Size& screen) {
    const float x = 0.55f * screen.width;
    switch (position) {
        case NAVI_POS_BATTLE:
            return engine::Point(x, screen.height - 200.f);
        case NAVI_POS_DOWN:
            return engine::Point(x, 200.f);
        case NAVI_POS_HIGH:
            return engine::Point(x, screen.height - 120.f);
        default:
            return engine::Point(x, screen.height - 100.f);
    }
}

void TutorialUI::setUIPosition(int position) {
    if (position < NAVI_POS_BATTLE || position > NAVI_POS_HIGH) return;
    mPosition = position;
    if (engine::ui::Widget* serif = getChildByNameRec(getRootWidget(), "naviserif"))
        serif->setPosition(positionOf(position, getFittedSize()));
}

void TutorialUI::update(float dt) {
    GUIBase::update(dt);
    // Each frame one step towards the target, stopping at it.
    if (mMaskAlpha < mMaskTarget) {
        // The step is per frame, not per second: fading in to 0.5 by 0.05 takes about ten updates,
        // fading out by 0.1 about five.
        mMaskAlpha = std::min(mMaskTarget, mMaskAlpha + mMaskStep);
    } else if (mMaskAlpha > mMaskTarget) {
        mMaskAlpha = std::max(mMaskTarget, mMaskAlpha - mMaskStep);
    }
    // The added 0.5 rounds to nearest: alpha 0.5 gives 128.
    if (mpMask) mpMask->setOpacity(static_cast<uint8_t>(mMaskAlpha * 255.f + 0.5f));
    if (mbCursorArmed) {
        mCursorDelay -= dt;
        if (mCursorDelay <= 0.f) {
            mCursorDelay = 0.f;
            mbCursorArmed = false;
            // A cursor still standing from an earlier request is kept, so re-arming never makes a
            // second one.
            if (!mpWindowCursor) {
                if (engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "frame_navigator_1"))
                    mpWindowCursor = TutorialCursor::create(TutorialCursor::CURSOR_TAP, 0, 0,
                                                            engine::Point(kWindowCursorX, kWindowCursorY),
                                                            kWindowCursorScale, holder, kWindowCursorZOrder);
            }
        }
    }
}

bool TutorialUI::ccTouchBegan(engine::Touch*, engine::Event*) { return mbTouchEnabled; }

void TutorialUI::ccTouchEnded(engine::Touch*, engine::Event*) {
    // While the delay is still running the touch is swallowed but leaves no tap.
    if (mbTouchEnabled && !mbCursorArmed) mbTapped = true;
}

void TutorialUI::setText(const char* text) {
    setLabelText("blowoff_text", text ? text : "", true);
}

void TutorialUI::setTextEnabled(bool on) {
    if (engine::ui::Widget* w = getChildByNameRec(getRootWidget(), "blowoff")) {
        w->setEnabled(on);
        w->setVisible(on);
    }
}

void TutorialUI::setNavi(const char* anm) {
    const std::string name = anm ? anm : "";
    // An existing character is reused: only its animation changes, and the sound plays only if it
    // was hidden.
    if (mpCharacter) {
        if (!mpCharacter->isVisible()) {
            Sound::SoundManager::safePlay2dSE(kAttentionSE);
            mpCharacter->setVisible(true);
        }
        if (AEAnm::AnmNode* node = mpCharacter->getAnmNode()) node->tryAnm(name);
        return;
    }
    engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "navigator");
    if (!holder) return;
    GUIAEAnm* character = GUIAEAnm::createWithoutInfo(kNaviModel, name.c_str(), 0);
    if (!character) return;
    character->setVisible(true);
    if (AEAnm::AnmNode* node = character->getAnmNode()) {
        // The navigator floats in the window: its shadow quad goes out of sight.
        node->setMove1QuadPosOffset(0.f, 99999.f);
        node->protectOfCache(true);
    }
    holder->addChild(character);
    mpCharacter = character;
    Sound::SoundManager::safePlay2dSE(kAttentionSE);
}

void TutorialUI::clearNavi() {
    if (mpCharacter) {
        // Undoes the cache protection setNavi put on the node, which must happen while the node is
        // still reachable.
        if (AEAnm::AnmNode* node = mpCharacter->getAnmNode()) node->protectOfCache(false);
        mpCharacter->removeFromParent();
        mpCharacter = nullptr;
    }
    clearMask();
}

void TutorialUI::setTouchEnabledCustom(bool on) {
    mbTouchEnabled = on;
    setTouchEnabled(on);
}

void TutorialUI::createWindowCursor(float delay) {
    // Taps stop counting from here until update has run the delay down, even if a cursor is
    // already shown.
    mbCursorArmed = true;
    mCursorDelay = delay;
}

void TutorialUI::releaseWindowCursor() {
    // Disarming also lifts the block on taps, so a touch that ends now counts if touch is on.
    mbCursorArmed = false;
    mCursorDelay = 0.f;
    if (mpWindowCursor) {
        mpWindowCursor->removeFromParent();
        mpWindowCursor = nullptr;
    }
}
