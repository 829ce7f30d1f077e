#pragma once
// The level-up confirmation dialogs of the buildings: the building's
// picture, what its next level brings, how long the level-up takes and one
// price button (keen, or food for the vault). The dialog only shows and
// reports: its owner polls getLastButton() (5 the keen price, 6 the food
// price, 27 otherwise) and the closed-by-close-button flag. A price above
// what the player holds shows in the shortage colour and still takes the
// press; the confirmation decides.

#include <string>

#include "GUI/UIDialogBase.h"

class UILvUpConfirmDialogBase : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_lvup";
    static constexpr const char* kLayoutFile = "dialog_lvup.ExportJson";
    static constexpr int kZOrder = -50;
    static constexpr int kTouchPriority = 5;
    enum { RES_KEEN = 1, RES_FOOD = 2 };

    // The clocks stay clocks: no timer icons replace them.
    bool init() override;
    void update(float dt) override { UIDialogBase::update(dt); }
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;

    // Prepares the layout (every panel, the picture and both price buttons
    // hidden) and opens the dialog on the layer.
    bool openUI(const char* dialogId, engine::Node* parent);
    // The building's model over "unit".
    void setChar(const char* model, const char* anim, float scale);
    // The price button of the resource with `need`, pink when `held` is short.
    void setCostButton(int held, int need, bool food);
    void setTime(int minutes);

    int getBuildingIndex() const { return mBuildingIndex; }
    void setBuildingIndex(int index) { mBuildingIndex = index; }
    // 1 keen or 2 food, as the price button shows it; 0 before.
    int getResourceKind() const { return mResourceKind; }
    // The player's maximum of that resource when the price was shown.
    int getResourceMax() const { return mResourceMax; }

protected:
    UILvUpConfirmDialogBase();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;
    // The base's filling with the message: the record's message, the next
    // level and the suffix (`suffixFirst`: the suffix before the number).
    bool openWithLevel(const std::string& id, const std::string& title, const std::string& message, int nextLevel,
                       const char* suffixID, bool suffixFirst);
    // Shows the panel and writes its "text"; null when it is missing.
    engine::ui::Widget* showPanel(const char* panelName, const std::string& text);
    // A mark's "text" in the panel; false when the mark is missing.
    bool setMarkText(engine::ui::Widget* panel, const char* markName, const char* textID);
    // The numbers now and after the level-up at "NL_now_number<n>" and "NL_up_number<n>".
    void setNumbers(engine::ui::Widget* panel, int n, int now, int up);

private:
    int mBuildingIndex = 0;
    int mResourceKind = 0;
    int mResourceMax = 0;
};

#define CSLT_LVUP_CONFIRM_CLASS(Name)                                                          \
    class Name : public UILvUpConfirmDialogBase {                                              \
    public:                                                                                    \
        static Name* create() { return initialised(new Name()); }                              \
                                                                                               \
    protected:                                                                                 \
        bool openSub(const std::string& id, const std::string& title, const std::string& message) override; \
    };

CSLT_LVUP_CONFIRM_CLASS(CsltUILvUpConfirmLabo)
CSLT_LVUP_CONFIRM_CLASS(CsltUILvUpConfirmTraining)
CSLT_LVUP_CONFIRM_CLASS(CsltUILvUpConfirmStrage)
CSLT_LVUP_CONFIRM_CLASS(CsltUILvUpConfirmVault)
CSLT_LVUP_CONFIRM_CLASS(CsltUILvUpConfirmFarm)

#undef CSLT_LVUP_CONFIRM_CLASS

class CsltUILvUpConfirmDialogCtrl {
public:
    // The building's dialog by its exact id, opened on the layer; null (and
    // nothing opened) for any other id.
    static UILvUpConfirmDialogBase* create(const char* dialogId, engine::Node* parent);
};
