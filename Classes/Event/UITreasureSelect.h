#pragma once
// The treasure hunt's selection window, as the town opens it: the least town
// window (TownWindow) until its screen is built. It places itself on the
// town's interface layer; the town gives it the building menu that opened it.
// Opened from the vault's menu, a tap picks the vault's first map and opens
// its field dialog (CsltUITreasureDialog). Its payment button with enough
// held asks the server to start the hunt ("treasureHunt/start"); short of
// keen it offers the keen for rubies, short of tickets it says so. Once the
// server has accepted, the vault's record starts the hunt, the vault's menu
// restarts its timer and the window closes. A refusal shows the hunt's
// error and closes it. Closing the field dialog waits for another pick; the
// back key (and a tap when it was opened from elsewhere) closes the window
// without a hunt.

#include <json/json.h>

#include "CastleTown/TownWindow.h"

class CsltUITreasureDialog;
class UIDialogBase;

namespace CslTown {

class UITreasureSelect : public TownWindow, public Singleton<UITreasureSelect> {
public:
    static constexpr const char* kScreenName = "UITreasureSelect";
    static constexpr int kStartCmdID = 204;  // "treasureHunt/start"

    // Auto-released; null when it cannot be made. A live one closes first.
    static UITreasureSelect* create() {
        return placeOnTown(make<UITreasureSelect>([] { return new UITreasureSelect(); }));
    }
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The start's answer.
    void startCallback(const Json::Value& answer);
    // Reads the field dialog and the shortage notice once they have answered.
    void update(float dt) override;
    ~UITreasureSelect() override;
    CsltUITreasureDialog* getFieldDialog() const { return mpFieldDialog; }

protected:
    // Closed while the start is unanswered (the queue may have dropped it):
    // the busy mark goes and a later tap may ask again.
    void leave() override;

private:
    UITreasureSelect() : TownWindow(kScreenName), Singleton<UITreasureSelect>(this) {}
    void stopWaiting();
    void sendStart();
    void dropDialogs();

    bool mbStarting = false;
    CsltUITreasureDialog* mpFieldDialog = nullptr;  // retained while open
    UIDialogBase* mpShortage = nullptr;             // retained while open
};

}  // namespace CslTown
