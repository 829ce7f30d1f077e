#pragma once
// The shortage dialogs: what the player lacks (keen, food, castle points, a
// ticket, two kinds of items, or rubies) and what it costs in rubies. They
// only show and report; the opener polls getLastButton() (7 the ruby
// button, 18 the trophy dialog's second price, 27 for everything else, the
// close button too) and the closed-by-close-button flag, and pays itself.
// Opened by dialog id: the dialog record gives the title and its icon.

#include <string>
#include <vector>

#include "GUI/UIDialogBase.h"

class UILackDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_Lack";
    static constexpr const char* kLayoutFile = "dialog_lack.ExportJson";
    static constexpr int kRubyTitleIcon = 93;
    static constexpr int kRubyItemType = 6;

    struct COST_DATA {
        int count = 0;
        int itemType = 0;  // 0: no cost
    };

    // Initialised, not open; null when the layout cannot be loaded.
    static UILackDialog* create();

    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    // A button the opening hid (the missing-rubies notice's ruby button)
    // takes no press.
    bool onButtonPushed(const std::string& name) override;
    void playOKSE() override;
    // While closing or closed, the press that closed it is kept from the
    // screen below.
    void update(float dt) override;

    // The first case that applies: keen and food, keen, food, castle points,
    // the missing rubies (a notice only its close button ends), or none.
    bool customOpen(const char* dialogId, const char* title, int keen, int food, int castlePoints, int rubies,
                    engine::Node* layer, bool withAgreement, bool paidOnly);
    bool keenOpen(const char* dialogId, const char* title, int keen, int rubies, engine::Node* layer);
    bool foodOpen(const char* dialogId, const char* title, int food, int rubies, engine::Node* layer);
    bool cpOpen(const char* dialogId, const char* title, int points, int rubies, engine::Node* layer,
                bool withAgreement);
    bool shopOpen(const char* dialogId, const char* title, int missingRubies, engine::Node* layer, bool paidOnly);
    // The missing-rubies notice with its shop button (8) shown, for an opener that goes to the shop.
    void showShopButton();
    // Kinds 0, 1, 3 to 6 name their ticket; any other is the free ticket (item 9).
    bool ticketOpen(const char* dialogId, const char* title, int ticketKind, int count, int rubies,
                    engine::Node* layer);
    bool item2KindsOpen(const char* dialogId, const char* title, COST_DATA a, COST_DATA b, int rubies,
                        int medalsHeld, engine::Node* layer, bool withAgreement, bool unused);

    static std::string getUpperMsgTid(int itemType);
    // The ticket's item type of a kind (9 for any kind not listed).
    static int ticketItemType(int ticketKind);
    // The beginner discount balloon with its level.
    void setRookieRubyDiscountBalloon(int level);

    int getTitleIcon() const { return mTitleIcon; }

protected:
    UILackDialog(const char* screenName, const char* layoutFile);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

    // Opens by the dialog id on the layer with the stored title.
    bool openWithTitle(const char* dialogId, const char* title, engine::Node* layer);
    // "NC_number1", "NC_number2", ... get the amounts above 0 in the shortage
    // colour; a lone row moves down by half its height.
    void writeRows(const std::vector<COST_DATA>& rows);
    // The ruby price in white in `root`'s "NC_ruby", its "icon_ruby" hidden.
    void writeRubyPrice(engine::ui::Widget* root, int rubies);
    void hideButton(const char* name);
    // The lower text and, when asked, the agreement line under it.
    static std::string lowerText(const std::string& text, bool withAgreement);

    std::string mTitle;
    bool mbHasTitle = false;
    int mTitleIcon = 0;
};

// A missing trophy-battle ticket, with two prices.
class UITrophyTicketLackDialog : public UILackDialog {
public:
    static constexpr const char* kScreenName = "dlg_trp_tk_lack";
    static constexpr const char* kLayoutFile = "dialog_lack2.ExportJson";

    static UITrophyTicketLackDialog* create();
    EDialogButton btnNameToType(const std::string& name) override;
    bool ticketOpen(const char* dialogId, const char* title, int count, int rubiesFirst, int rubiesSecond,
                    int bonusPoints, bool single, engine::Node* layer);

protected:
    UITrophyTicketLackDialog() : UILackDialog(kScreenName, kLayoutFile) {}
};
