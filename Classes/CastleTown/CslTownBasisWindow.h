#pragma once
// The town's window frame, as far as the screens opened over the town use it:
// open and close, the back and close buttons with their pushed reports, its
// visibility, its dimming background node (which also holds the battle
// entry's special background) and a content slot that takes one child
// window. Until its own layout comes with the town's HUD it draws a title
// bar with its two buttons; the device's back key is its back button. One
// live instance while the town has it.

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
    // The dimming background behind the frame's windows (a child of the
    // frame, hidden with it); null when it could not be made.
    engine::Node* getBackgroundNode() const { return mpBackground; }
    // The z order of the dimming background in the interface layer (the
    // frame's own place there); 0 while the frame has none.
    int getBGZ() const { return mpBackground ? getLocalZOrder() : 0; }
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
    engine::Node* mpBackground = nullptr;  // a child
    engine::Layer* mpButtons = nullptr;    // a child
    int mTouchPriority = 0;
    engine::LabelTTF* mpTitleLabel = nullptr;  // a child
};
