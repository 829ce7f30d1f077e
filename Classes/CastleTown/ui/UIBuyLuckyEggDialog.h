#pragma once
// A text dialog with a model picture and a price: a keen pack, a special egg
// or a challenge letter. Its owner reads ruby 7, castle points 9, money 5,
// ok and yes 3, close and no 2.

#include <string>

#include "GUI/UITextDialog.h"

class UIBuyLuckyEggDialog : public CslTown::UITextDialog {
public:
    static constexpr const char* kScreenName = "CstDlgTxt";
    static constexpr const char* kLayoutFile = "dialog_lucky.ExportJson";

    // Initialised, not opened; null when the layout cannot be loaded.
    static UIBuyLuckyEggDialog* create();
    // Opened on `parent` by the dialog record of `id` when a parent is given.
    static UIBuyLuckyEggDialog* createAndOpen(const char* id, engine::Node* parent, engine::Ref* target,
                                              SEL_DialogButton callback);

    EDialogButton btnNameToType(const std::string& name) override;

    void setItem(const std::string& model, const std::string& animation);
    void setEggID(int eggID);
    void setItemID(int itemID);
    // The rookie discount balloon up to castle level `level`; ignored
    // without the balloon in the layout.
    void setRookieRubyDiscountBalloon(int level);

protected:
    UIBuyLuckyEggDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    // The picture in the pivot, which itself stays transparent.
    bool addPicture(const char* pivot, const std::string& model, const std::string& anim, int mainEquip, float scale);
};
