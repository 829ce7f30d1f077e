#pragma once
// The laboratory's crafts: BuguMakeCtrl makes equipment, BuguKibiMakeCtrl
// kibidango, one piece at a time on the laboratory's single work slot (lab
// state 3, the kibidango flag telling the two apart; each watches only its
// own). Both run the same cycle (LabCraftCtrl): a start checks the piece
// against the laboratory, the unit and what the player holds, queues the
// purchases of what is missing when paying, then "lab/buguCreate", and takes
// the costs at once; the laboratory's gauge counts down with a looping
// crafting sound; a tap on the finished laboratory (or a finish-now) gives
// the piece to the player, sends its receipt and opens the completion
// dialog, from which a new piece of equipment may be put on at once.

#include <string>

#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/NotificationCtrl.h"

class UIDialogBase;

namespace CslTown {

// A crafted piece as the cycle reads it from its table; `found` false for an
// ID the table lacks (every value 0).
struct LabCraftItem {
    bool found = false;
    int id = 0;
    int unitID = 0;
    int accessory = 0;
    int bguLv = 0;
    int labLv = 0;
    int type1 = 0;
    int cost1 = 0;
    int type2 = 0;
    int cost2 = 0;
    int minutes = 0;
    bool speedUp = false;
    std::string nameKey;
};

class LabCraftCtrl : public LabJobCtrl {
public:
    // Not one of the base's kinds: paying, the rubies do not cover the shortage.
    static constexpr int kErrLessRuby = 9;
    static constexpr int kErrUnknown = -1;

    ~LabCraftCtrl() override;
    using engine::Node::init;
    bool init() override;
    bool isTouchable() const override { return true; }
    bool touched() override;
    void refresh(int64_t now) override;
    void update(float dt) override;
    std::string getEndImmDialogMsg() const override;
    std::string getErrStr(EGrowErr err) const override;
    // Completes the craft (`immediately`: finished for rubies, the receipt
    // being the laboratory's finish-now request, whose answer goes to
    // `callback`); false when none runs.
    bool endGrowth(bool immediately, engine::Ref* target = nullptr, SEL_ActCmdCallback callback = nullptr) override;

    int getInfoID() const { return getRecord()->getID(); }
    // The refusal kind of a start, 0 when it may start.
    int checkErr(int id, bool pay) const;
    bool startMake(int id, bool pay);
    // The warning of a refusal on the town's warning line.
    void displayErr(int kind, int id) const override;
    // The warning's text (empty for 0), numbers filled in.
    std::string errText(int kind, int id) const;
    void closeCompleteDialog();
    // The completion dialog while it is open and still the live one.
    UIDialogBase* getCompleteDialog() const;
    LabCraftItem craftItem() const { return itemOf(getRecord()->mBuguID); }
    virtual LabCraftItem itemOf(int id) const = 0;

protected:
    using LabJobCtrl::LabJobCtrl;
    int tryMake(int id, bool pay);
    virtual ENotificationID notificationID() const = 0;
    virtual void queueStart(int id, bool pay) const = 0;
    // The player now owns the piece.
    virtual void applyReceipt(const LabCraftItem& item) const = 0;
    virtual UIDialogBase* openCompleteDialog(const LabCraftItem& item) = 0;
    virtual bool isLive(const UIDialogBase* dialog) const = 0;
    // The dialog's answer, before it closes.
    virtual void dialogAnswered(UIDialogBase* dialog, int button) {
        (void)dialog;
        (void)button;
    }
    virtual void completed(const LabCraftItem& item) const { (void)item; }
    virtual bool takesDragonMedalExchange() const { return false; }

    Util::DateTime& endTime() const override { return getRecord()->mBuguEndTime; }
    const char* endImmTextID() const override { return "MSG_END_IMM_BUGU"; }

private:
    void unlockBugu(bool immediately, engine::Ref* target, SEL_ActCmdCallback callback);
    void updateCraft();
    void pollCompleteDialog();
    void stopCraftSound();
    std::string itemName(int id) const;

    int mCraftSound = -1;
    UIDialogBase* mpCompleteDialog = nullptr;  // retained while open
};

class BuguMakeCtrl : public LabCraftCtrl {
public:
    static constexpr int kIronArmorBuguID = 10000202;

    static BuguMakeCtrl* create(LabInfo* lab, MainController& controller) {
        return make<BuguMakeCtrl>(lab, controller);
    }
    bool isMaking() const override { return getRecord()->isBuguCreate(); }
    // 0 when the craft started, else the refusal kind.
    int tryMakeBugu(int buguID, bool payWithRubies) { return tryMake(buguID, payWithRubies); }
    LabCraftItem itemOf(int id) const override;
    // The trainee's character at the training ground dressed anew, when it is this unit.
    void changeTrnUnitAvatar(int unitID) const;

private:
    friend class TouchNode;
    using LabCraftCtrl::LabCraftCtrl;
    void markStarted(int id) const override;
    ENotificationID notificationID() const override { return NOTIFICATION_ID_ARMS_LVUP; }
    void queueStart(int id, bool pay) const override;
    void applyReceipt(const LabCraftItem& item) const override;
    UIDialogBase* openCompleteDialog(const LabCraftItem& item) override;
    bool isLive(const UIDialogBase* dialog) const override;
    void dialogAnswered(UIDialogBase* dialog, int button) override;
    void completed(const LabCraftItem& item) const override;
    bool takesDragonMedalExchange() const override { return true; }
};

class BuguKibiMakeCtrl : public LabCraftCtrl {
public:
    static BuguKibiMakeCtrl* create(LabInfo* lab, MainController& controller) {
        return make<BuguKibiMakeCtrl>(lab, controller);
    }
    bool isMaking() const override { return getRecord()->isBuguKibidangoCreate(); }
    // Never paid for with rubies: 0 when the craft started, else the refusal kind.
    int tryMakeBuguKibidango(int id) { return tryMake(id, false); }
    LabCraftItem itemOf(int id) const override;

private:
    friend class TouchNode;
    using LabCraftCtrl::LabCraftCtrl;
    void markStarted(int id) const override;
    ENotificationID notificationID() const override { return NOTIFICATION_ID_BUGU_KIBI_END; }
    void queueStart(int id, bool pay) const override;
    void applyReceipt(const LabCraftItem& item) const override;
    UIDialogBase* openCompleteDialog(const LabCraftItem& item) override;
    bool isLive(const UIDialogBase* dialog) const override;
};

}  // namespace CslTown
