#pragma once
// The base of every battle-entry screen: a screen drawn just above the town's
// window frame, taking the frame's touch priority, living in the town's
// interface layer and always passing touch-begins to its widgets. It answers
// the controller's two questions about each new screen, and holds at most one
// confirmation that offers to pay rubies for what an entry lacks.

#include <string>

#include "GUI/GUIBase.h"
#include "GUI/UIDialogBase.h"

namespace CslTown {

class ConfirmBase;

class BuiBase : public GUIBase {
public:
    // Null (and destroyed) when the layout cannot be loaded.
    static BuiBase* create(const std::string& name, const std::string& layoutFile);
    static BuiBase* create();

    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The screen shows the controller's special background picture.
    virtual bool hasSpecialBG() const { return false; }
    // The screen plays its own music (else the lobby's music plays).
    virtual bool hasSpecialSoundBGM() const { return false; }

    // --- the confirmation: each replaces an earlier one at once, without a
    // result; none is made when its dialog cannot be.
    // Rubies for `count` missing food.
    void setupConfirmCtrl(int count);
    // Rubies for a ticket of `kind`; a purchase limit of 1 to 99 is shown.
    void setupConfirmCtrlBuyTicket(int kind, int limit);
    // Rubies for a group-chat tournament ticket at `price`; limit as above.
    void setupConfirmCtrlBuyTicketGCT(int price, int limit);
    void setupConfirmCtrlSubduePass(int count);
    // The trophy entry: normal or bonus (whose reward is `bonus`); a limit
    // outside 1 to 99 hides the limit frame.
    void setupConfirmCtrlBuyTicketForTrophyBattle(bool single, int limit, int bonus);
    // 0 while there is no confirmation or it has no result yet; else the
    // result (3 paid, 4 paid the second price, 13 cancelled), given
    // once: the confirmation goes with it.
    int updateConfirmCtrl();
    void removeConfirmCtrl();
    ConfirmBase* getConfirmCtrl() const { return mpConfirm; }

    // What the tutorial and the chat ask of the screens that have them
    // (the multi entry and the room selection); nothing here.
    virtual int tutorialCameraMove(int step, float x);
    virtual void setScrollInertiaEnabled(bool enabled);
    virtual void onChatRoomNameChanged(const std::string& name);

protected:
    BuiBase() = default;
    BuiBase(const std::string& name, const std::string& layoutFile, EGUIOpenEffect effect = GUI_OPEN_EFFECT_NONE);

private:
    // Made, opened by `open`, then kept as the screen's child.
    template <class T, class Open>
    T* setupConfirm(Open open);
    // The confirmation's open dialog and a widget of it (null without).
    UIDialogBase* confirmDialog() const;
    engine::ui::Widget* confirmWidget(const char* name) const;
    // The limit number in the frame's placeholder "NC_limit", white, for 1 to 99.
    void showLimit(engine::ui::Widget* frame, int limit);

    ConfirmBase* mpConfirm = nullptr;  // a child
};

}  // namespace CslTown
