#pragma once
// The touch controllers of the training ground, the farm and the food
// storage: each offers its worker's level-up (the building's), bought first
// and then raised for money, and its finish-now while it runs. The training
// ground also chooses the unit in training, the units put on hold and the
// sub-leaders in three selection screens it polls, and opens the feeding
// shop, whose end it waits for.

#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UISelectUnit2.h"

namespace CslTown {

class ShopCtrl;

class TrainingInfo;

// What the three buildings share: a level-up row and its worker.
class WorkerBldgTouchCtrl : public BldgTouchBase {
public:
    struct MenuKind {
        EBuildingType kind;
        const char* uiKey;
        const char* nodeName;
        int titleIcon;
        const char* titleTextID;
        const char* infoButton;
        BldgUI::EButtonTable table;
        int lvUpRowID;
        int workerType;
        const char* workerModel;
        const char* workerAnm;
        const char* workerTextID;
        const char* lvUpButton;
        const char* lockButton;
        const char* finishButton;
        const char* maxLevelWarning;
        int endImmKind;
        bool okSoundOnLock;
        std::vector<int> waitList;
    };

    bool touched() override;
    void stopFlash() override;
    ConfirmBldgLvUp* createAndOpenConfirmLvUp() override;
    const char* getUIKey() const override { return mMenuKind.uiKey; }
    bool buttonPushed(const char* name) override;
    void openBldgUI() override;
    void setupBadgeInfo(ButtonInfo& row) override;
    void setupButtonInfoList(ButtonInfoList& rows);
    const MenuKind& getMenuKind() const { return mMenuKind; }

protected:
    WorkerBldgTouchCtrl(MainController& controller, const MenuKind& menuKind);
    // The level the menu's head shows.
    virtual int getLevel() const = 0;
    // The building's own rows besides the level-up (none for the farm and the storage).
    virtual void addRows(ButtonInfoList& rows) { addRow(rows, mMenuKind.lvUpRowID); }
    void addRow(ButtonInfoList& rows, int id);
    // The level-up row's price at the building's level ("money"); 0 none.
    virtual int levelPrice() const = 0;

private:
    MenuKind mMenuKind;
};

class TrnTouchCtrl : public WorkerBldgTouchCtrl {
public:
    static TrnTouchCtrl* create(MainController& controller, TrainingInfo* training) {
        return make<TrnTouchCtrl>(controller, training);
    }
    using engine::Node::init;
    bool init() override { return mpTraining != nullptr && WorkerBldgTouchCtrl::init(); }
    ~TrnTouchCtrl() override;
    void update(float dt) override;
    bool buttonPushed(const char* name) override;
    void setupBadgeInfo(ButtonInfo& row) override;
    bool openBasis() override;

    bool isOpenMenu() const { return mpUnitSelect != nullptr; }
    void closeSelectMenu();
    bool isOpenHoldSelectMenu() const { return mpOnHoldSelect != nullptr; }
    void closeHoldSelectMenu();
    bool isOpenSubLeaderSelectMenu() const { return mpSubLeaderSelect != nullptr; }
    void closeSubLeaderSelectMenu();
    int calcUncheckCountAtTraining() const;
    int calcAbleOnHoldCount() const;
    int calcAbleSubLeaderCount() const;
    int getSubLeaderUnitIconID() const;
    // The training table's row (of its first five) whose widget name begins the given name.
    static const ButtonInfo* getButtonInfo(const char* name);
    void refreshBadge();
    void openSelectMenu();
    void openOnHoldSelectMenu();
    void openSubLeaderSelectMenu();

    TrainingInfo* getTrainingInfo() const { return mpTraining; }
    bool isFeedShopOpen() const { return mbFeedShopOpen; }

protected:
    int getLevel() const override;
    void addRows(ButtonInfoList& rows) override;
    int levelPrice() const override;

private:
    friend class TouchNode;
    TrnTouchCtrl(MainController& controller, TrainingInfo* training);
    template <class Screen>
    void openSelector(Screen*& held, Screen* screen, const UISelectUnitElement::UnitParamList& list,
                      const UISelectUnit2::Config& config);

    TrainingInfo* mpTraining;
    UISelectUnit* mpUnitSelect = nullptr;            // retained while open
    UISelectUnit2* mpOnHoldSelect = nullptr;         // retained while open
    UISelectSubLeader* mpSubLeaderSelect = nullptr;  // retained while open
    bool mbFeedShopOpen = false;
    ShopCtrl* mpFeedShop = nullptr;  // retained while its result is awaited
};

class FarmTouchCtrl : public WorkerBldgTouchCtrl {
public:
    static FarmTouchCtrl* create(MainController& controller) { return make<FarmTouchCtrl>(controller); }
    bool buttonPushed(const char* name) override;

protected:
    int getLevel() const override;
    int levelPrice() const override;

private:
    friend class TouchNode;
    explicit FarmTouchCtrl(MainController& controller);
};

class StrgTouchCtrl : public WorkerBldgTouchCtrl {
public:
    static StrgTouchCtrl* create(MainController& controller) { return make<StrgTouchCtrl>(controller); }

protected:
    int getLevel() const override;
    int levelPrice() const override;

private:
    friend class TouchNode;
    explicit StrgTouchCtrl(MainController& controller);
};

}  // namespace CslTown
