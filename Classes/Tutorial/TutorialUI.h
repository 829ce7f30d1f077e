#pragma once
// The tutorial's navigator window: a character over a speech frame, a text,
// and a dark mask over the whole window that fades towards its target a step
// a frame. While its touch is on it takes every touch (priority -150); a
// touch that ends on it counts as a tap once the window cursor's delay has
// run out, and the manager reads and clears that tap.

#include <string>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
class LayerColor;
}
class GUIAEAnm;
class TutorialCursor;

class TutorialUI : public GUIBase, public Singleton<TutorialUI> {
public:
    static constexpr const char* kScreenName = "Tutorial01";
    static constexpr const char* kLayoutFile = "tutorial_castle.ExportJson";
    static constexpr int kTouchPriority = -150;
    static constexpr const char* kNaviModel = "CYQ";
    static constexpr const char* kAttentionSE = "SE_ATTENTION";
    enum ENaviPos { NAVI_POS_BATTLE = 0, NAVI_POS_UP = 1, NAVI_POS_DOWN = 2, NAVI_POS_HIGH = 3 };
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr float kMaskInStep = 0.05f;
    static constexpr float kMaskOutStep = 0.1f;
    static constexpr float kWindowCursorX = 240.f;
    static constexpr float kWindowCursorY = -40.f;
    static constexpr float kWindowCursorScale = 0.25f;
    static constexpr int kWindowCursorZOrder = 10001;

    // Auto-released; null when the layout cannot be read.
    static TutorialUI* create();
    ~TutorialUI() override;

    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void setText(const char* text);
    void setTextEnabled(bool on);
    // Shows the character playing `anm` (made on first use).
    void setNavi(const char* anm);
    void clearNavi();
    void setMask() { mMaskTarget = kMaskAlpha, mMaskStep = kMaskInStep; }
    void clearMask() { mMaskTarget = 0.f, mMaskStep = kMaskOutStep; }
    // Moves the speech frame to one of the ENaviPos places (others ignored).
    void setUIPosition(int position);
    void setTouchEnabledCustom(bool on);
    // The window cursor appears once `delay` seconds have run out; taps count only then.
    void createWindowCursor(float delay);
    void releaseWindowCursor();

    bool isTapped() const { return mbTapped; }
    void clearTap() { mbTapped = false; }
    bool isTouchEnabledCustom() const { return mbTouchEnabled; }
    float getMaskAlpha() const { return mMaskAlpha; }
    float getMaskTarget() const { return mMaskTarget; }
    int getUIPosition() const { return mPosition; }
    GUIAEAnm* getCharacter() const { return mpCharacter; }
    TutorialCursor* getWindowCursor() const { return mpWindowCursor; }
    engine::LayerColor* getMask() const { return mpMask; }
    // Where the speech frame of a position stands on a screen of that size.
    static engine::Point positionOf(int position, const engine::Size& screen);

protected:
    TutorialUI();

private:
    GUIAEAnm* mpCharacter = nullptr;  // a child of "navigator"
    engine::LayerColor* mpMask = nullptr;
    TutorialCursor* mpWindowCursor = nullptr;  // a child of "frame_navigator_1"
    float mMaskAlpha = 0.f;
    float mMaskTarget = 0.f;
    float mMaskStep = kMaskOutStep;
    bool mbTapped = false;
    bool mbTouchEnabled = false;
    bool mbCursorArmed = false;
    float mCursorDelay = 0.f;
    int mPosition = NAVI_POS_UP;
};
