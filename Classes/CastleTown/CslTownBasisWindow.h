#pragma once
// The town's window frame, as far as the screens opened over the town use it:
// open and close, the back and close buttons with their pushed reports, its
// visibility and a content slot that takes one child window. The frame's own
// drawing and its buttons' widgets come with the town's HUD. One live
// instance while the town has it.

#include "Util/Singleton.h"
#include "engine/scene/Node.h"

class CslTownBasisWindow : public engine::Node, public Singleton<CslTownBasisWindow> {
public:
    // Auto-released; it becomes the live frame.
    static CslTownBasisWindow* create();
    ~CslTownBasisWindow() override;

    // Shows the frame; with `pauseField` the town's field pauses behind it.
    void open(bool withBack, bool withClose, bool pauseField);
    // Empties the content slot and hides the frame; closing an open frame
    // lets the town's field run again.
    void close(bool withEffect);
    bool isOpen() const { return mbOpen; }

    void setBackCloseEnabled(bool back, bool close);
    bool isBackEnabled() const { return mbBackEnabled; }
    bool isCloseEnabled() const { return mbCloseEnabled; }
    // The buttons' reports, set when an enabled button is pushed.
    bool isBackPushed() const { return mbBackPushed; }
    bool isClosePushed() const { return mbClosePushed; }
    void pushBack() { mbBackPushed = mbBackEnabled; }
    void pushClose() { mbClosePushed = mbCloseEnabled; }
    void clearPushed() { mbBackPushed = mbClosePushed = false; }

    // The one child window: a new one replaces the old (null empties it).
    void setContent(engine::Node* window);
    engine::Node* getContent() const { return mpContent; }
    // The z order of the dimming background behind the frame; 0 while the
    // frame has none.
    int getBGZ() const { return mBGZ; }
    // The touch priority of the frame's buttons; 0 while it has none.
    int getTouchPriority() const { return mTouchPriority; }

protected:
    CslTownBasisWindow() : Singleton<CslTownBasisWindow>(this) {}

private:
    bool mbOpen = false;
    bool mbBackEnabled = false;
    bool mbCloseEnabled = false;
    bool mbBackPushed = false;
    bool mbClosePushed = false;
    engine::Node* mpContent = nullptr;  // a child
    int mBGZ = 0;
    int mTouchPriority = 0;
};
