#pragma once
// Raises the player's assist-point level by one for rubies: the buy dialog,
// then the missing-rubies notice or a yes/no confirmation, or only the
// top-level notice. Yes pays, levels up locally and sends
// "user/buyAssistPoint" with the level before. Taps on the town field are
// ignored while it is open. The town adds it to its GUI layer.

#include "engine/scene/Layer.h"
#include "Util/Singleton.h"

class UILackDialog;
namespace CslTown {
class UIBuyDefenseCostDialog;
class UITextDialog;
}

class CsltAssistPointBuyCtrl : public engine::Layer, public Singleton<CsltAssistPointBuyCtrl> {
public:
    // Opened at once; a live one closes first. Null when it cannot be made.
    static CsltAssistPointBuyCtrl* create();
    ~CsltAssistPointBuyCtrl() override;

    bool init() override;
    void open();
    void close();
    void update(float dt) override;

    CslTown::UIBuyDefenseCostDialog* getBuyDialog() const { return mpBuyDialog; }
    UILackDialog* getLackDialog() const { return mpLackDialog; }
    CslTown::UITextDialog* getNoticeDialog() const { return mpNoticeDialog; }
    CslTown::UITextDialog* getConfirmDialog() const { return mpConfirmDialog; }

private:
    CsltAssistPointBuyCtrl() : Singleton<CsltAssistPointBuyCtrl>(this) {}
    void onBuyPressed();
    void buy();

    // Held while open; null otherwise.
    CslTown::UIBuyDefenseCostDialog* mpBuyDialog = nullptr;
    UILackDialog* mpLackDialog = nullptr;
    CslTown::UITextDialog* mpNoticeDialog = nullptr;
    CslTown::UITextDialog* mpConfirmDialog = nullptr;
};
