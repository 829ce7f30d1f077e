#pragma once
// The town's window frame ("CsltBWin"), the one frame every full-screen town
// window is shown in: its title line, its back and close buttons above
// everything and its dimming background under the window's content. Opening
// it silences the town's environment sounds, suspends the skits, takes a
// back-key layer and can pause the field; closing undoes it all. Screens get
// no callbacks: they poll `isBackPushed` and `isClosePushed`, which only the
// next `open` clears. The buttons report their release through the input
// manager ("CsltBWin.window_back", "CsltBWin.window_close"), so the tutorial's
// locks hold for them; the device's back key is the back button while the
// frame holds the newest back-key layer. One live instance while the town
// has it.
//
// In its parent the frame takes two places: its dimming background at the
// place it was given there (the town's interface layer gives 10), and the
// frame itself (title, buttons, content and the dialogs opened on it) 100
// higher, so the HUD (100) and the screens put just above the background
// (`getBGZ() + 1`) lie between the two and the frame's dialogs show over them.
// The title line is the layout "window_high.ExportJson", the background the
// layout "window_low.ExportJson" (`CslTownBasisBack`); without them the frame
// still opens, closes and reports its buttons' names, with no title.

#include <string>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"
#include "engine/scene/Node.h"

class GUIStFont;

// The frame's back layer ("CsltBWinBack"): its "window_panel" covers the
// window; the frame's screens may be put in it.
class CslTownBasisBack : public GUIBase {
public:
    static constexpr const char* kScreenName = "CsltBWinBack";
    static constexpr const char* kLayoutFile = "window_low.ExportJson";
    static constexpr int kTouchPriority = 25;
    // Auto-released; without its layout it is an empty layer.
    static CslTownBasisBack* create();

private:
    explicit CslTownBasisBack(const char* layout) : GUIBase(kScreenName, layout, engine::Point(0.f, 0.f), 0, kTouchPriority) {}
};

class CslTownBasisWindow : public engine::Node, public Singleton<CslTownBasisWindow> {
public:
    static constexpr const char* kScreenName = "CsltBWin";
    static constexpr const char* kBackButtonName = "CsltBWin.window_back";
    static constexpr const char* kCloseButtonName = "CsltBWin.window_close";
    static constexpr int kTouchPriority = 20;
    static constexpr int kBackTouchPriority = 25;
    // Icon and title together fit in this width; a wider title is squeezed.
    static constexpr float kTitleWidth = 340.f;
    // The label of the title's lead text, on its own line.
    static constexpr const char* kLeadName = "lead_text";
    static constexpr const char* kLayoutFile = "window_high.ExportJson";
    static constexpr const char* kTitleName = "center_title";
    static constexpr const char* kTitleLineName = "window_title";
    static constexpr int kTitleFontSize = 30;

    // Auto-released; it becomes the live frame.
    static CslTownBasisWindow* create();
    ~CslTownBasisWindow() override;

    // The background at z and the frame 100 above it.
    void addTo(engine::Node* node, int z);
    // Shows the frame with its back and close buttons, and its background
    // when `showBack`; with `pauseField` the town's field pauses behind it.
    // The pushed reports are cleared. The first flag is not used.
    void open(bool, bool showBack, bool pauseField);
    // Empties the content slot and hides the frame, gives the back-key layer
    // back and lets the field, the skits and the environment sounds go on.
    // The pushed reports stay for the screen to read.
    void close(bool withEffect);
    bool isOpen() const { return mbOpen; }
    // Released names and the back key become the pushed reports.
    void update(float dt) override;
    // The device's back key: a back press while the frame holds the newest
    // back-key layer and the tutorial does not lock it.
    void keyBackClicked();
    // Whether a released widget name is the frame's back or close button
    // (the names' first 20 and 21 characters).
    static bool isBackButtonName(const char* name);
    static bool isCloseButtonName(const char* name);
    int getLayerID() const { return mLayerID; }

    void setBackCloseEnabled(bool back, bool close);
    // Whether the frame's buttons take touches and the device's back key
    // reaches the frame (both on until switched off); a window shown over
    // the frame's screen switches them off while it is there.
    void setFrameTouchEnabled(bool on) { mbTouchEnabled = on; }
    bool isFrameTouchEnabled() const { return mbTouchEnabled; }
    void setKeyBackEnabled(bool on) { mbKeyBackEnabled = on; }
    bool isKeyBackEnabled() const { return mbKeyBackEnabled; }
    bool isBackEnabled() const { return mbBackEnabled; }
    bool isCloseEnabled() const { return mbCloseEnabled; }
    // The buttons' reports, set when an enabled button is pushed.
    bool isBackPushed() const { return mbBackPushed; }
    bool isClosePushed() const { return mbClosePushed; }
    void pushBack() { mbBackPushed = mbBackEnabled; }
    void pushClose() { mbClosePushed = mbCloseEnabled; }
    void clearPushed() { mbBackPushed = mbClosePushed = false; }

    // The frame's title: the texts of the ids (a null lead id for none)
    // with the icon of the screen that set it, drawn across its top; icon
    // and title fit in 340 units, a wider title squeezed, never wrapped. The
    // lead goes into "lead_text".
    void setTitle(int icon, const char* textID, const char* subTextID);
    void setTitleDirect(int icon, const std::string& title, const std::string& subTitle);
    // A picture in place of the icon and title text, with the lead of the id
    // (none for a null id).
    void setTitleWithSprite(const char* picture, const char* subTextID);
    // Shows or hides the title line.
    void setTitleVisible(bool on);
    // Whether the back layer takes touches (it then holds every touch the
    // frame's screens leave).
    void setBGTouch(bool on);
    // Called by `open`; the frame itself has nothing to refresh.
    virtual void updateParameters() {}
    // What the title shows, empty before the first title.
    std::string getTitleText() const;
    // The title's horizontal squeeze (1 when it fits) and its icon (null for none).
    float getTitleScaleX() const;
    engine::Node* getTitleIcon() const { return mpTitleIcon; }
    engine::Node* getTitlePicture() const { return mpTitlePicture; }
    // The title line's layout (null when it could not be read).
    GUIBase* getTitleLine() const { return mpTitleLine; }

    // A town window shown in the live frame (opened with its back and close
    // buttons over the paused field), or on the town's interface layer when
    // there is no frame; the HUD closes first, its gauges too when asked.
    static void showWindow(engine::Node* window, bool closeGauges);
    // What a town window's leaving gives back: the frame closes and the HUD
    // opens with its gauges.
    static void closeWindow();

    // The one child window: a new one replaces the old (null empties it).
    void setContent(engine::Node* window);
    // A full-screen town window: the HUD and its gauges close, the field
    // pauses and the live frame opens with the window as its content (onto
    // the town's interface layer when there is no frame).
    static void openWithContent(engine::Node* window);
    // The window leaves the frame (or its parent), the field runs again, the
    // frame closes and the HUD and its gauges show. The window lives to the
    // end of the frame.
    static void closeWithContent(engine::Node* window);
    engine::Node* getContent() const { return mpContent; }
    // The dimming background behind the frame's windows (beside the frame in
    // its parent while the frame is there, shown while it is open); null when
    // it could not be made.
    engine::Node* getBackgroundNode() const { return mpBackground; }
    // The z order of the dimming background in the interface layer (the place
    // the frame was given there); 0 while the frame has none.
    int getBGZ() const;
    // How far above its background the frame itself lies.
    static constexpr int kFrameOverBG = 100;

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
    bool mbKeyBackPressed = false;
    bool mbTouchEnabled = true;
    bool mbKeyBackEnabled = true;
    int mLayerID = 0;
    engine::Node* mpContent = nullptr;  // a child
    CslTownBasisBack* mpBackground = nullptr;  // retained; a child of the frame's parent while entered
    int mBGZ = 0;                          // the background's place once the frame was raised
    bool mbRaised = false;
    GUIBase* mpTitleLine = nullptr;        // a child
    int mTouchPriority = 0;
    GUIStFont* mpTitleFont = nullptr;      // in "center_title"
    engine::Node* mpTitleIcon = nullptr;   // in "center_title"
    engine::Node* mpTitlePicture = nullptr;  // in "center_title"
    int mTitleIcon = 0;
    bool mbPictureTitle = false;

    void back();
    engine::ui::Widget* titlePlace() const;
    void setLead(const std::string& text);
    void removeTitlePictures();
    void buildTitleLine();
    void buildBackLayer();
    void refreshButtons();
};
