#pragma once
// The badge exchange's top (exchange mode 4): the player's coins, the way
// into the badge holder with the count of badges not seen yet, the jump to
// the stadium (greyed during battle maintenance) and the exchange's guide,
// which opens by itself on the first visit. It loads the badge list first;
// a failed load ends the exchange.

#include "CastleTown/UIExchangeBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class UIExchangeTutorialDialog;

class UIExchangeTop : public UIExchangeBase, public Singleton<UIExchangeTop> {
public:
    static constexpr const char* kScreenName = "ExchangeTop";
    static constexpr const char* kLayoutFile = "cex_menu.ExportJson";
    static constexpr int kTitleIcon = 114;
    static constexpr const char* kHolderButton = "ExchangeTop.frame1_button";
    static constexpr const char* kStadiumButton = "ExchangeTop.bt_stadium";
    static constexpr const char* kInfoButton = "ExchangeTop.ibtn_trl";

    // A menu button's setting: its kind (1 takes no setting), widget, title
    // and detail text.
    struct ButtonSetupParam {
        int type;
        const char* widgetName;
        const char* titleID;
        const char* detailID;
    };
    static const ButtonSetupParam kHolderButtonParam;
    // What a button's mark shows: the new mark, else a count from 1 on.
    struct ButtonMark {
        bool newFlag = false;
        int count = 0;
    };

    static UIExchangeTop* create();
    ~UIExchangeTop() override;
    bool init() override;
    void update(float dt) override;

    // Text, touch and mark of a menu button; nothing for a missing setting,
    // kind 1, an empty widget name or detail text, or a widget that is not a
    // button.
    void setupButton(const ButtonSetupParam* param, const ButtonMark* mark, bool touchable);
    // How many units show a badge the saved record does not list (every
    // unit with a badge without the record).
    static int getCharaBadgeNewFlagCount();
    // The guide, when none is open; false when it cannot open.
    bool openInfoDialog();

    int getStep() const { return mStep; }
    UIExchangeTutorialDialog* getTutorialDialog() const { return mpTutorialDialog; }

private:
    UIExchangeTop();
    void updateInput();
    void removeTutorialDialog();

    int mStep = 0;
    UIExchangeTutorialDialog* mpTutorialDialog = nullptr;  // retained while open
};

}  // namespace CslTown
