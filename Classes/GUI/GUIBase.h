#pragma once
// The screen base: every screen, window, bar and dialog is a GUIBase built
// from one layout file. init loads the layout, fits it to the window (a
// 960x640 design scaled by getWidgetScaleOnScreen), clears the drawing of
// placeholder widgets, gives every label the default bold font and swaps
// static timer icons for the town's animated one. The optional open effect
// grows the screen from 0.85 to 1.0 of its size in 0.2 s.
//
// Screens take no button callbacks: after GUIBase::init a screen calls
// setupTouchEvent, which registers its layout with the InputManager under
// the screen name (buttons become "<screen name>.<button name>"), and polls
// the last released name from its update.
//
// Conventions (z-order, touch priority, open effect): town windows 0/10/1,
// lists 0/10/0, battle pieces 0/0/1, bars over the field 0/1000/0, tips
// panel 0/30/0, dialogs -50/5/1, a text dialog opened at once 0/-200/1,
// the error dialog -1000/-200/1. An open dialog's layer sits at z 51000.
//
// The widget lookup and text members (second section below) are defined in
// GUIBaseLookup.cpp.

#include <string>
#include <vector>

#include "GUI/GuiLayer.h"
#include "GUI/TweakValue.h"
#include "Util/Singleton.h"
#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/FontRenderer.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace engine

namespace engine {
class EditBox;
}

namespace Util {
class LabelASFont;
}

namespace liblabelttfdecoration {
class LabelTTFDecorationTextDefinition;
}

namespace CslTown {
enum EBasisIcon : int;
}

class EditBoxMultiline;
class GUIFont;
class GUINode;
class GUIStFont;
class GUIStFont2Cache;
class GUIBadge;
class GUIExclamation;

enum EGUIOpenEffect {
    GUI_OPEN_EFFECT_NONE = 0,
    GUI_OPEN_EFFECT_SCALE = 1,  // 0.85 -> 1.0 in 0.2 s
};

// Scale of a 960x640 layout in the window: 1.0 when the window is 960 wide
// or 640 high; else height / 640 for windows wider than 3:2, width / 960
// otherwise (the layout fits inside the window).
float getWidgetScaleOnScreen();
// getWidgetScaleOnScreen capped at 1.5.
float getTabletWidgetScaleOnScreen();
// Scale at which a 960x640 background covers the window.
float getBgScaleOnScreen();
float getSplashScale();

class GUIBase : public GuiLayer {
public:
    static constexpr const char* kDefaultFontName = "Helvetica-Bold";
    static constexpr float kOpenEffectStartScale = 0.85f;
    static constexpr float kOpenEffectSeconds = 0.2f;
    static constexpr const char* kTimerIconTexture = "ui_common_icon_time.png";

    enum EOpenEffectState { OPEN_EFFECT_IDLE = 0, OPEN_EFFECT_OPENING = 1 };

    // Touch priorities (smaller is asked first) and z-orders screens are made with.
    static constexpr int kTouchPriorityWindow = 10;       // town windows, options, lists
    static constexpr int kTouchPriorityBattlePiece = 0;   // the deck shuffle and the like
    static constexpr int kTouchPriorityFieldBar = 1000;   // bars and gauges over the field
    static constexpr int kTouchPriorityTips = 30;
    static constexpr int kTouchPriorityDialog = 5;
    static constexpr int kTouchPriorityTopDialog = -200;  // error and text dialogs
    static constexpr int kTouchPriorityHidden = 1000;     // a hidden town screen
    static constexpr int kZOrderDialog = -50;
    static constexpr int kZOrderErrorDialog = -1000;
    static constexpr int kZOrderOpenDialog = 51000;       // an open dialog's layer

    // A screen without open effect; null when the layout cannot be loaded.
    static GUIBase* create(const std::string& name, const std::string& layoutFile, const engine::Point& position,
                           int zOrder, int touchPriority);

    ~GUIBase() override;

    // Loads, fits and prepares the layout (nothing to load for an empty file
    // name). False only when the layer fails or the layout cannot be read.
    bool init() override;
    // The open effect's step after the node's update.
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Touch priority back to the value given at construction.
    virtual void restoreTouchPrio();
    // The town's animated clock on this image view, auto-released (null when
    // it cannot be made).
    virtual engine::ui::Widget* createCsltTimerIcon(engine::ui::Widget* imageView);

    // Registers the layout with the input manager under the screen name;
    // false when there is no input manager.
    bool setupTouchEvent();

    // --- open and close ---------------------------------------------------
    void guiOpen();
    // Removes the screen from its parent at once.
    void guiClose();
    int getOpenEffectState() const { return mOpenEffectState; }
    const TweakValue& getScaleTween() const { return mScaleTween; }

    // --- a handled button: a sound, then the last released name cleared ----
    void accept(bool decide);
    void acceptCloseVoice2();
    void cancel();
    void refuse();

    // --- layout actions ---------------------------------------------------
    bool playAction(const char* name);
    // Runs `action` on this screen as its layout action (a running one is
    // stopped first) and keeps it; false for null.
    bool runLayoutAction(engine::Action* action);
    // Stops the kept layout action while it plays and forgets it; whether it
    // was playing. The engine node's stopAction(action) stays reachable.
    bool stopAction();
    using GuiLayer::stopAction;

    // --- scale and place --------------------------------------------------
    // Window scale x scale tween x extra scale factor, at once.
    void updateScale();
    void setExtraScaleFactor(float factor) { mExtraScaleFactor = factor; }
    float getExtraScaleFactor() const { return mExtraScaleFactor; }
    // The widget's position with x scaled by window width / 1136 and y by
    // window height / 640, summed up its widget parents.
    static engine::Point getScreenPos(engine::ui::Widget* widget);
    // The same, but a widget whose name contains "null" and everything above
    // it count (0, 0).
    static engine::Point getScreenPosNullReturn(engine::ui::Widget* widget);

    // --- timer icons ------------------------------------------------------
    // Every image view below `widget` that shows the static clock becomes the
    // town's animated one (only while the swap is on and the player's
    // "graphicRender" option is 0). `widget` itself is only searched.
    void replaceTimerIcon(engine::ui::Widget* widget);
    void setTimerIconSwapEnabled(bool on) { mbTimerIconSwap = on; }
    bool isTimerIconSwapEnabled() const { return mbTimerIconSwap; }

    // --- placeholders -----------------------------------------------------
    // A name beginning "NL_", "NR_", "NC_", "SL_", "SR_", "SC_", "null" or
    // "bg_null".
    static bool isPlaceholderName(const std::string& name);
    // A placeholder widget's own drawing is cleared (opacity 0); true when it
    // was one.
    static bool clearRectOpacity(engine::ui::Widget* widget);

    // --- fields -------------------------------------------------------------
    engine::ui::Widget* getRootWidget() const { return mpRootWidget; }
    const std::string& getScreenName() const { return mName; }
    const std::string& getLayoutFile() const { return mLayoutFile; }
    const engine::Point& getLayoutPosition() const { return mPosition; }
    int getLayoutZOrder() const { return mZOrder; }
    int getStoredTouchPriority() const { return mTouchPriority; }
    const engine::Size& getFittedSize() const { return mFittedSize; }

    // ======================================================================
    // Widget lookup and text utilities (GUIBaseLookup.cpp). Unless said
    // otherwise a member looks its widget up in the root widget, and does
    // nothing and reports false (or null) when a widget or a required kind is
    // missing.
    // ======================================================================

    // The widget itself when its name matches, else its direct children,
    // else depth first; null for a null widget or name.
    static engine::ui::Widget* getChildByNameRec(engine::ui::Widget* widget, const char* name);
    static engine::ui::Widget* getChildByNameRec(engine::ui::Widget* widget, const std::string& name) {
        return getChildByNameRec(widget, name.c_str());
    }
    // "a.b.c": each piece among the direct children of the previous one.
    static engine::ui::Widget* getChildByNameHierarchy(engine::ui::Widget* widget, const char* path);

    // Visible and touch enabled together.
    static bool enableButton(engine::ui::Widget* widget, bool on);
    static bool enableButton(engine::ui::Widget* widget, const char* name, bool on);
    bool setEnabled(const char* name, bool on);
    bool setVisibility(const char* name, bool on);
    static bool setVisibility(engine::ui::Widget* widget, const char* name, bool on);
    // The widget and its descendants: enabled, then visible unless
    // keepPlaceholders and the widget is a placeholder (whose opacity is
    // cleared). The list form skips null names.
    bool setEnabledAndVisibility(const char* name, bool enabled, bool visible, bool keepPlaceholders = false);
    bool setEnabledAndVisibility(const char* const* names, int count, bool enabled, bool visible,
                                 bool keepPlaceholders = false);
    static bool setEnabledAndVisibility(engine::ui::Widget* widget, const char* name, bool enabled, bool visible,
                                        bool keepPlaceholders = false);
    static bool setEnabledAndVisibility(engine::ui::Widget* widget, bool enabled, bool visible,
                                        bool keepPlaceholders = false);
    // Tints the widget and its descendants (a label only when its colour is
    // not black).
    static bool setColorAll(engine::ui::Widget* widget, const engine::Color3B& colour);
    bool setColorAll(const char* name, const engine::Color3B& colour);

    // Default font, text, a (1, -1) drop shadow and a stroke when
    // strokeWidth > 0.
    static bool updateLabelText(engine::ui::Label* label, const char* text, bool updateNow,
                                const engine::Color3B& strokeColour, float strokeWidth);
    bool setLabelText(const char* name, const char* text, const engine::Color3B& strokeColour, float strokeWidth,
                      bool updateNow);
    bool setLabelText(const char* name, const std::string& text, const engine::Color3B& strokeColour,
                      float strokeWidth, bool updateNow);
    static bool setLabelText(engine::ui::Widget* widget, const char* name, const char* text, bool updateNow,
                             const engine::Color3B& strokeColour, float strokeWidth);
    static bool setLabelText(engine::ui::Widget* widget, const char* name, const std::string& text, bool updateNow,
                             const engine::Color3B& strokeColour, float strokeWidth);
    // `childName` under `name`.
    bool setLabelText(const char* name, const char* childName, const char* text, bool updateNow,
                      const engine::Color3B& strokeColour, float strokeWidth);
    // No stroke.
    bool setLabelText(const char* name, const char* text, bool updateNow);
    bool setLabelText(const char* name, const std::string& text, bool updateNow);
    // A black stroke of width 1 when `stroke`.
    static bool setLabelTextWithWidget(engine::ui::Widget* widget, const char* name, const char* text, bool updateNow,
                                       bool stroke);
    static bool setLabelTextWithWidget(engine::ui::Widget* widget, const char* name, const char* text,
                                       const engine::Color3B& strokeColour, float strokeWidth);
    static bool setLabelTextByNameHierarchy(engine::ui::Widget* widget, const char* path, const char* text,
                                            bool updateNow, bool stroke);
    // {label name or path, text id}: the label gets the text table's text.
    struct LabelTextEntry {
        const char* name;
        const char* textId;
    };
    void _setupLabelText(const LabelTextEntry* table, int count);
    static void _setupLabelTextHierarchy(engine::ui::Widget* widget, const LabelTextEntry* table, int count);
    engine::ui::Label* getUILabel(const char* name);
    bool setLabelColor(const char* name, const engine::Color3B& colour);
    bool setLabelShadow(const char* name, const engine::Size& offset, float opacity, float blur, bool updateNow);
    // Moves a centred label left by fraction x its text width when the text
    // is short enough; the label's horizontal alignment (0 when not applied).
    static int alignLabel(engine::ui::Widget* widget, const char* name, float fraction);
    static engine::ui::Widget* renameLabelWidget(engine::ui::Widget* widget, const char* name, const char* newName);
    // The text in a new system-font label inside the named label, shrunk to
    // fit its box; the wrapping node or null.
    static GUINode* setLabelTextWithStretch(engine::ui::Widget* widget, const char* name, const char* text,
                                            bool fitWidth, bool fitHeight, bool shadow, bool stroke,
                                            bool useLabelColour);

    // Sprite-letter fonts inside a placeholder, aligned by its name prefix.
    static GUIFont* createGUIFontWithParentSub(engine::ui::Widget* widget, const char* name, const char* newName,
                                               int fontType, int z, const engine::Color3B& colour);
    static GUIFont* createGUIFontWithParent(engine::ui::Widget* widget, const char* name, const char* newName,
                                            const char* text, int fontType, int z, const engine::Color3B& colour);
    static GUIFont* createGUIFontWithParentAndStretchH(engine::ui::Widget* widget, const char* name,
                                                       const char* newName, const char* text, int fontType, int z,
                                                       const engine::Color3B& colour);
    static GUIFont* createGUIFontForNumberWithParent(engine::ui::Widget* widget, const char* name,
                                                     const char* newName, int number, int fontType, int z,
                                                     const engine::Color3B& colour);
    // Colour from the placeholder; only the left and right prefixes align.
    static GUIFont* createGUIFontWithParent(engine::ui::Widget* widget, const char* name, const char* newName,
                                            const char* text, int fontType, int z);

    // Number fonts kept in the screen's list: the index, or -1.
    int addLabelASWithWidget(engine::ui::Widget* widget, const char* name, const char* text, int fontType, int z);
    int addLabelASWithWidget(engine::ui::Widget* widget, const char* name, const char* text, int fontType, int z,
                             const engine::Color3B& colour);
    int addLabelAS(const char* name, const char* text, int fontType, int z);
    int addLabelAS(const char* name, const char* text, int fontType, int z, const engine::Color3B& colour);
    int addLabelASWithWidgetAndStretchH(engine::ui::Widget* widget, const char* name, const char* text, int fontType,
                                        int z, const engine::Color3B& colour);
    int addLabelASForNumberWithWidget(engine::ui::Widget* widget, const char* name, int number, int fontType, int z,
                                      const engine::Color3B& colour);
    // Directly on the layer at `position` (renderer anchor (1, 0)).
    int addLabelAS(const engine::Point& position, const char* text, int fontType, float letterSize, int z,
                   const engine::Color3B& colour);
    // The same through the list, answering the new entry's renderer.
    Util::LabelASFont* createLabelAS(const char* name, const char* text, int fontType, int z,
                                     const engine::Color3B& colour);
    Util::LabelASFont* createLabelASWithWidget(engine::ui::Widget* widget, const char* name, const char* text,
                                               int fontType, int z, const engine::Color3B& colour);
    Util::LabelASFont* createLabelASForNumber(const char* name, int number, int fontType, int z,
                                              const engine::Color3B& colour);
    Util::LabelASFont* createLabelASForNumberWithWidget(engine::ui::Widget* widget, const char* name, int number,
                                                        int fontType, int z, const engine::Color3B& colour);
    // The same, answering the new widget, which is given `widgetName`.
    GUIFont* createLabelAS(const char* widgetName, engine::ui::Widget* widget, const char* name, const char* text,
                           int fontType, int z, const engine::Color3B& colour);
    GUIFont* createLabelASForNumber(const char* widgetName, engine::ui::Widget* widget, const char* name, int number,
                                    int fontType, int z, const engine::Color3B& colour);
    // The list entry's renderer; null outside 0 .. size - 1.
    Util::LabelASFont* getLabelAS(int index);
    bool setLabelValue(int index, int n);
    bool setLabelString(int index, const char* text);
    bool setLabelVisible(int index, bool on);
    bool setLabelColor(int index, const engine::Color3B& colour);
    // On a named GUIFont: colour first, then text or number.
    bool setFontASText(const char* name, const char* text);
    bool setFontASTextAndColor(const char* name, const char* text, const engine::Color3B& colour);
    bool setFontASNumber(const char* name, int n);
    bool setFontASNumberAndColor(const char* name, int n, const engine::Color3B& colour);
    static bool setFontASNumberAndColor(engine::ui::Widget* widget, const char* name, int n,
                                        const engine::Color3B& colour);
    bool setFontASColor(const char* name, const engine::Color3B& colour);

    // The number-font list (entries are GUIFont widgets, retained by the list).
    int addNumberFont(engine::ui::Widget* font);
    engine::ui::Widget* getNumberFont(int index) const;
    int getNumberFontCount() const { return static_cast<int>(mNumberFonts.size()); }

    // ======================================================================
    // Decorated text, marks and edit boxes (GUIBaseDecorated.cpp), with the
    // same lookup rules.
    // ======================================================================

    // A GUIStFont with its text in the named root widget; only the "NR_" and
    // "NL_" prefixes align it.
    GUIStFont* createStFont(const char* name, const char* text, int size, const engine::Color3B& colour, bool shadow,
                            const engine::Color3B& colour2, float value);
    static GUIStFont* createStFont(engine::ui::Widget* widget, const char* text, int size,
                                   const engine::Color3B& colour, bool shadow, const engine::Color3B& colour2,
                                   float value);
    // A decorated-text definition from a label (auto-released; null without
    // a label): its colour, 0.95 x its font size in the default font, its
    // alignments and text area, a black stroke of 1 and a 4 x 4 padding.
    static liblabelttfdecoration::LabelTTFDecorationTextDefinition* createTextDefinition(engine::ui::Widget* label,
                                                                                         const char* text);
    static constexpr const char* kStFont2Name = "StFont2";
    static constexpr float kForcePadding = 4.f;
    // The decorated text named "StFont2" in the widget, halved on a
    // high-resolution label.
    static GUIStFont2Cache* createGUIStFont2Cache(engine::ui::Widget* widget,
                                                  liblabelttfdecoration::LabelTTFDecorationTextDefinition* definition);
    static GUIStFont2Cache* createGUIStFont2Cache(engine::ui::Widget* label, const char* text);
    // Natural size along the fitted axes, shrunk into the label when larger.
    static GUIStFont2Cache* createGUIStFont2CacheWithStretch(engine::ui::Widget* label, const char* text,
                                                             bool fitWidth, bool fitHeight);
    static bool setStFont2TextCache(engine::ui::Widget* widget, const char* text);
    bool setStFont2TextCache(const char* name, const char* text);
    // Alignments: 0 left, 1 centre, 2 right.
    static GUIStFont* createIconPlusText(engine::ui::Widget* widget, const char* iconFrame, const char* text,
                                         int alignment, bool shadow, const engine::Color3B& colour,
                                         float strokeWidth);
    static GUIStFont* createIconPlusText(engine::ui::Widget* widget, CslTown::EBasisIcon icon, const char* text,
                                         int alignment, bool shadow, const engine::Color3B& colour,
                                         float strokeWidth);
    static constexpr const char* kRedMarkFrame = "ui_icon_txtMark_red_25px";
    static engine::ui::Label* createRedVortexText(engine::ui::Widget* widget, const char* text, int alignment,
                                                  bool rightMark, bool shadow, const engine::Color3B& colour,
                                                  float strokeWidth);
    engine::ui::Label* createRedVortexText(const char* name, const char* text, int alignment, bool rightMark,
                                           bool shadow, const engine::Color3B& colour, float strokeWidth);
    bool setTitleIconAndText(const char* name, CslTown::EBasisIcon icon, const char* textId);
    bool setupTabButton(engine::ui::Widget* tab, const char* textId, CslTown::EBasisIcon icon, int badgeCount,
                        float factor);

    static GUIBadge* createBadge(engine::ui::Widget* widget, int badgeType, int count);
    // The badge named `name` under the widget, reused or made; placed at the
    // offset (plus half the widget's size for alignment 0).
    static bool tryBadge(engine::ui::Widget* widget, const char* name, int count, int badgeType, int align,
                         const engine::Point& offset, float scale);
    bool tryBadge(const char* parentName, const char* name, int count, int badgeType, int align,
                  const engine::Point& offset, float scale);
    bool tryBadge(const char* parentName, const char* name, int count, int badgeType, int align, float scale);
    static GUIExclamation* createExclamation(engine::ui::Widget* widget, int type);
    static engine::ui::Widget* createInfoAEAnm(engine::ui::Widget* widget);
    engine::ui::Widget* createInfoAEAnm(const char* name);
    static constexpr const char* kAddedUnitIconSuffix = "addedUnitIcon";
    static bool setUnitIconToImageViewWithDir(engine::ui::Widget* widget, const char* name, int unitId,
                                              const char* text, bool facingRight, bool fitToView);
    static bool setUnitIconToImageView(engine::ui::Widget* widget, const char* name, int unitId, const char* text,
                                       bool fitToView);
    static bool setEnemyUnitIconToImageView(engine::ui::Widget* widget, const char* name, int unitId,
                                            const char* text, bool fitToView);

    // A single-line edit box over an image view whose texture is a sprite
    // frame (null otherwise), in the view.
    static engine::EditBox* createEditBox(engine::ui::Widget* imageView, engine::ui::Widget* label,
                                          const char* placeholder);
    // The same on the screen layer, sized and moved for windows wider than
    // 1.6 x 1136.
    static engine::EditBox* createEditBox(GUIBase* screen, engine::ui::Widget* imageView, engine::ui::Widget* label,
                                          const char* placeholder);
    static engine::EditBox* createEditBoxIrregular(GUIBase* screen, engine::ui::Widget* imageView,
                                                   engine::ui::Widget* label, const char* placeholder,
                                                   int layoutType);
    static EditBoxMultiline* createEditBoxMultiline(engine::Node* parent, engine::ui::Widget* widget,
                                                    const char* placeholder);
    static constexpr float kLargeWindowRatio = 1.6f;

protected:
    // A screen of a class with one live instance (Singleton<Live>, by
    // default its own class), made by `make`, initialised and auto-released;
    // null when init fails. A live one leaves its parent and is no longer
    // registered first: constructing the new one would otherwise delete a
    // node its parent still owns.
    template <class T, class Live = T, class Make>
    static T* createTakingOver(Make make) {
        if (Live* live = Singleton<Live>::mpInstance) {
            Singleton<Live>::mpInstance = nullptr;
            if (live->getParent()) live->removeFromParent();
        }
        T* screen = make();
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    GUIBase();
    GUIBase(const std::string& name, const std::string& layoutFile, const engine::Point& position, int zOrder,
            int touchPriority, EGUIOpenEffect effect = GUI_OPEN_EFFECT_NONE);

    void resetProperties();
    // Default font and placeholder rule over the tree, parents first.
    void setupWidgetTree(engine::ui::Widget* widget);
    // Root scale s and fitted size = window size / s.
    void applyRootScale(float scale);

    float mExtraScaleFactor = 1.f;
    engine::Size mFittedSize;
    engine::ui::Widget* mpRootWidget = nullptr;
    std::string mName;
    std::string mLayoutFile;
    engine::Point mPosition;
    int mZOrder = 0;
    int mTouchPriority = 0;
    engine::Action* mpAction = nullptr;  // retained
    std::vector<engine::ui::Widget*> mNumberFonts;
    int mOpenEffectState = OPEN_EFFECT_IDLE;
    TweakValue mScaleTween;
    bool mbTimerIconSwap = true;
};
