#pragma once
// One dialog in two forms: the next defence cost for keen (only the money
// button answers, 5) and the next assist-point level for rubies (only the
// ruby button answers, 7). It shows and reports; the opener reads
// getLastButton() and pays. A touch on it never reaches the screen below.

#include <string>

#include "GUI/UIDialogBase.h"

class GUIFont;

namespace CslTown {

class UIBuyDefenseCostDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgBall";
    static constexpr const char* kLayoutFile = "dialog_summons.ExportJson";
    static constexpr const char* kDialogID = "DLT_MSG_buy_defense_cost";
    enum EForm { FORM_DEFENSE = 0, FORM_ASSIST = 1 };

    // The defence form for the player's summons-ball record and the keen
    // price of the next step; null at the last step or without the layout.
    static UIBuyDefenseCostDialog* create(int summonsBallID, int price);
    // The assist-point form for the player's level; null without the layout.
    static UIBuyDefenseCostDialog* createAssistPt(int unused);

    bool open(engine::Node* layer);
    using UIDialogBase::open;
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    bool onButtonPushed(const std::string& name) override { return acceptShownButton(name); }
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    static const char* getAssistDialogID() { return "DLT_MSG_assist_pt_buy_detail"; }
    static int getAssistLv();

    int getForm() const { return mForm; }
    int getPrice() const { return mPrice; }
    GUIFont* getPriceLabel() const { return mpPriceLabel; }

protected:
    UIBuyDefenseCostDialog();
    bool init(int summonsBallID, int price);
    bool initAssistPt();
    using UIDialogBase::init;
    // The forms set their texts themselves.
    bool openSub(const std::string&, const std::string&, const std::string&) override { return true; }

private:
    std::string buttonName(const char* name) const { return std::string(kScreenName) + "." + name; }

    int mSummonsBallID = 0;
    int mPrice = 0;
    int mForm = -1;
    GUIFont* mpPriceLabel = nullptr;  // in the layout
    engine::ui::Widget* mpMoneyIcon = nullptr;
    engine::Point mIconPosition;
};

}  // namespace CslTown
