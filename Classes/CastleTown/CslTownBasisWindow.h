#pragma once
// The town's window frame, as far as the screens opened over the town use it:
// open and close, the back and close buttons with their pushed reports, its
// visibility, its dimming background node (which also holds the battle
// entry's special background) and a content slot that takes one child
// window. Until its own layout comes with the town's HUD it draws a title
// bar with its two buttons; the device's back key is its back button. One
// live instance while the town has it.
//
// In its parent the frame takes two places: its dimming background at the
// place it was given there, and the frame itself (title, buttons, content
// and the dialogs opened on it) a few steps higher, so the screens put just
// above the background (`getBGZ() + 1`) lie between the two and the frame's
// dialogs show over them.

#include <string>

#include "Util/Singleton.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
class Layer;
}

class CslTownBasisWindow : public engine::Node, public Singleton<CslTownBasisWindow> {
public:
    // Auto-released; it becomes the live frame.
    static CslTownBasisWindow* create();
    ~CslTownBasisWindow() override;

    // Shows the frame with its background node; with `pauseField` the town's
    // field pauses behind it.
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

    // The frame's title: the texts of the ids (a null sub-title id for
    // none) with the icon of the screen that set it, drawn across its top.
    void setTitle(int icon, const char* textID, const char* subTextID);
    void setTitleDirect(int icon, const std::string& title, const std::string& subTitle);
    // What the title shows, empty before the first title.
    std::string getTitleText() const;

    // The one child window: a new one replaces the old (null empties it).
    void setContent(engine::Node* window);
    engine::Node* getContent() const { return mpContent; }
    // The dimming background behind the frame's windows (beside the frame in
    // its parent while the frame is there, shown while it is open); null when
    // it could not be made.
    engine::Node* getBackgroundNode() const { return mpBackground; }
    // The z order of the dimming background in the interface layer (the place
    // the frame was given there); 0 while the frame has none.
    int getBGZ() const;
    // How far above its background the frame itself lies.
    static constexpr int kFrameOverBG = 10;

    void onEnter() override;
    void onExit() override;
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
    engine::Node* mpBackground = nullptr;  // retained; a child of the frame's parent while entered
    int mBGZ = 0;                          // the background's place once the frame was raised
    bool mbRaised = false;
    engine::Layer* mpButtons = nullptr;    // a child
    int mTouchPriority = 0;
    engine::LabelTTF* mpTitleLabel = nullptr;  // a child
};
