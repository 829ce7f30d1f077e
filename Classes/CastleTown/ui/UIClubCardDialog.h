#pragma once
// The club card ("CstDlgClubCard" on "dialog_club.ExportJson") in one of two
// views: the purchase view (0) with the card's name, effect period, effects
// and the ruby button with the price, which the worker purchase confirmation
// polls for 7; and the detail view (1) of the card the player holds, with its
// remaining validity, effects and an ok button (3). Tall content scrolls. The
// purchase view's opener removes it; the detail view leaves once closed.

#include <string>
#include <vector>

#include "GUI/UIDialogBase.h"

namespace CslTown {
class ShopItem;
}

class UIClubCardDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgClubCard";
    static constexpr const char* kLayoutFile = "dialog_club.ExportJson";
    enum EView { VIEW_PURCHASE = 0, VIEW_DETAIL = 1 };

    // Auto-released, or null when the layout cannot be loaded.
    static UIClubCardDialog* create();

    bool init() override;
    // Fills the view for the shop item and opens it on the town's GUI layer.
    void openUI(const CslTown::ShopItem& shopItem, int view);
    // The detail view of the card the player holds: nothing without an active
    // card or without its club card shop record.
    void openUI(int view);
    EDialogButton btnNameToType(const std::string& name) override;
    // A closed detail view leaves its parent; the purchase view waits for its opener.
    void update(float dt) override;

    int getView() const { return mView; }
    // The effect texts listed by the last openUI.
    const std::vector<std::string>& getEffectTextIDs() const { return mEffects; }

protected:
    UIClubCardDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    // The effect lines, the note and the scroll height of the shown panel.
    void layoutContent(engine::ui::Widget* panel, float contentHeight);
    void addCardPicture(engine::ui::Widget* panel, const CslTown::ShopItem& shopItem);

    int mView = VIEW_PURCHASE;
    std::vector<std::string> mEffects;
};
