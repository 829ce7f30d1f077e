#pragma once
// The badge exchange's two dialogs. The exchange confirmation shows the
// badge aimed at with its gain conditions and effects and offers the coin
// button only when the badge can be exchanged now (coins enough and every
// condition met); its opener polls it: 3 from the coin button of an
// exchangeable badge, 27 for another press then (the close button included,
// read through the closed-by-close flag), 1 for every press otherwise. It
// never sends a request. The guide shows three fixed texts and the guide
// figure; its ok and close buttons both answer 2.

#include <string>

#include "GUI/UIDialogBase.h"

namespace CslTown {
struct CharaBadgeDispInfo;
}

class UIExchangeBadgeDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_exchange_badge";
    static constexpr const char* kLayoutFile = "dialog_badge_gradeup.ExportJson";
    static constexpr const char* kCoinButton = "dialog_exchange_badge.bt_coin";
    static constexpr const char* kOkButton = "dialog_exchange_badge.bt_ok";
    static constexpr const char* kDialogID = "DLT_MSG_confirm_exchange_badge";
    static constexpr int kTouchPriority = 5;
    static const engine::Color3B kShortColour;

    static UIExchangeBadgeDialog* create();
    // Works out the flags and opens; false without a target.
    bool openUI(const CslTown::CharaBadgeDispInfo* current, const CslTown::CharaBadgeDispInfo* target,
                engine::Node* layer);
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;
    void update(float dt) override { UIDialogBase::update(dt); }

    bool isExchangeable() const { return mbExchangeable; }
    bool isConditionsMet() const { return mbConditionsMet; }
    bool isCoinsEnough() const { return mbCoinsEnough; }

protected:
    UIExchangeBadgeDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    void setupList();

    const CslTown::CharaBadgeDispInfo* mpCurrent = nullptr;  // the opener's records
    const CslTown::CharaBadgeDispInfo* mpTarget = nullptr;
    bool mbExchangeable = false;
    bool mbConditionsMet = false;
    bool mbCoinsEnough = false;
};

namespace CslTown {

class UIExchangeTutorialDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CsltDlgExchangeTutorial";
    static constexpr const char* kLayoutFile = "dialog_cex_tutorial.ExportJson";
    static constexpr const char* kOkButton = "CsltDlgExchangeTutorial.dialog_ok";
    static constexpr const char* kDialogID = "DLT_MSG_exchange_1";
    static constexpr int kTouchPriority = 5;
    static constexpr float kFigureScale = 1.25f;

    static UIExchangeTutorialDialog* create();
    virtual bool open(engine::Node* parent);
    using UIDialogBase::open;
    EDialogButton btnNameToType(const std::string& name) override;

protected:
    UIExchangeTutorialDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;
};

}  // namespace CslTown
