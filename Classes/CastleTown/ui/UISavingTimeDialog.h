#pragma once
// The dialog that spends a currency on saving time: finishing a running
// process of the town now for rubies (mode 1), or confirming a worker's
// purchase (mode 0). It shows the process or worker with a picture and a
// description and one price button; it has no callback, its owner polls the
// last button (7 ruby, 5 money, 11 dragon medal). One lives at a time.

#include <string>

#include "GUI/LiveDialog.h"
#include "GUI/UIDialogBase.h"

class UISavingTimeDialog : public UIDialogBase, public LiveDialog<UISavingTimeDialog> {
public:
    static constexpr const char* kScreenName = "dialog_saving_time";
    static constexpr const char* kLayoutFile = "dialog_saving_time.ExportJson";
    static constexpr int kTouchPriority = 5;
    enum { MODE_WORKER = 0, MODE_END_IMM = 1 };
    enum { CURRENCY_KEEN = 1, CURRENCY_RUBY = 6, CURRENCY_DRAGON_MEDAL = 11 };

    struct SAVEING_DIALOG_PARAM {
        int mode = MODE_END_IMM;
        int kind = 0;
        int price = 0;
        int currency = CURRENCY_RUBY;
        // Kept for the worker's confirmation (its shop item's values); not read here.
        int extra[4] = {0, 0, 0, 0};
    };

    static UISavingTimeDialog* create();
    // Opens on `parent` with the id of the mode and kind; false (nothing
    // opens) for a mode or kind without one.
    bool openUI(const SAVEING_DIALOG_PARAM& param, engine::Node* parent);
    // The dialog id of a mode and kind; null when there is none.
    static const char* dialogIdOf(int mode, int kind);

    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;
    void setVisibleButton(const char* name, bool on);
    // A town object's model in the picture place, `xOffset` to the right.
    void setChar(const char* model, const char* anim, float xOffset, float scale);

    const SAVEING_DIALOG_PARAM& getParam() const { return mParam; }
    // The description the last opening built (empty for a detail text).
    const std::string& getBuiltText() const { return mBuiltText; }

protected:
    UISavingTimeDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    // The text of `textID` with its first "%d" or "%s" replaced by `value`,
    // and a second "%s" by `second` when given.
    void buildText(const char* textID, const std::string& value, const std::string* second = nullptr);
    void setupEndImm();
    void setupWorker();
    void setupPrice();
    // The model of the player's unit in the picture place.
    void setUnitPicture(int unitID, const std::vector<std::pair<std::string, int>>& parts);
    void setEggPicture(int unitID);

    SAVEING_DIALOG_PARAM mParam;
    std::string mBuiltText;
    const char* mDetailTextID = nullptr;
};
