#pragma once
// The base of the building touch controllers: a touch node of the field
// layer over a tappable building, one per building, registered with the town
// controller by building kind and index. A tap opens the building's menu
// (BldgUI, on the town's interface layer), at once or, while a request the
// building waits for is queued or in flight, under the busy mark on the first
// idle frame. Every frame it runs what the menus share: the level-up and
// finish-now confirmations, the worker purchase, the information dialogs
// ("...INF_x" opens "DLT_INF_x"), the back key and the close button; the
// building's own buttons go to `buttonPushed`. A paused field leaves it
// running. It knows the building's level-up controller and its other growth
// controllers by tag, so a controller that has gone is found as none.

#include <json/json.h>

#include <string>
#include <vector>

#include "CastleTown/BldgUI.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/MasterData/MasterShop.h"
#include "CastleTown/TouchNode.h"

class UIDialogBase;

namespace CslTown {

class BldgLvUpCtrl;
class ConfirmBldgLvUp;
class ConfirmBuyWorker;
class ConfirmBase;
class GrowCtrlBase;
class MainController;

class BldgTouchBase : public TouchNode {
public:
    using ButtonInfo = BldgUI::ButtonInfo;
    using ButtonInfoList = BldgUI::ButtonInfoList;
    static constexpr int kBaseBuildingType = 14;
    static constexpr float kWarningSeconds = 2.f;
    // The menu's head icon that shows no icon, and the level that shows none.
    static constexpr int kNoLevel = -1;

    ~BldgTouchBase() override;
    using engine::Node::init;
    // Forms the close names from the key and schedules the per-frame update.
    bool init() override;
    void update(float dt) override;
    bool isTouchable() const override { return true; }

    // --- the operations the buildings override, in this order
    virtual void setBldgIndex(int index) { mBldgIndex = index; }
    virtual int getBldgIndex() const { return mBldgIndex; }
    virtual void setBldgLvUpCtrl(BldgLvUpCtrl* ctrl) { setLvUpCtrl(ctrl); }
    // Stops the building's flashing.
    virtual void stopFlash() {}
    virtual bool isMenuOpen() const { return mpMenu != nullptr || mbMenuOpen; }
    // Removes an open menu and reopens the town HUD; always stops the flash.
    virtual void closeMenu();
    // The level-up of `lvUpCtrl` (the shortage in rubies with `useRuby`).
    virtual void startLvUp(bool useRuby);
    // The building's own level-up confirmation; none in the base.
    virtual ConfirmBldgLvUp* createAndOpenConfirmLvUp() { return nullptr; }
    // Per-frame work of the building while its menu is open.
    virtual void autoUpdate(float) {}
    // The menu's widget prefix, such as "CsltLab".
    virtual const char* getUIKey() const { return ""; }
    // A released name the building handles; true when it did.
    virtual bool buttonPushed(const char*) { return false; }
    virtual bool isBackPush(const char* name) const;
    virtual void endImmediatelyGrowth();
    virtual void openConfirmEndImmDialog();
    virtual void openConfirmEndImmDialog(int remainSec, const char* msg);
    // The finish-now confirmation of the menu's kind at `price` rubies.
    void openConfirmEndImmWithPrice(int price, const char* msg);
    virtual void closeConfirmEndImmDialog();
    virtual bool canEndImmediately();
    // Makes and fills the building's menu; the base opens none.
    virtual void openBldgUI() {}
    // The menu with that key (the "open" sound, the HUD closed); null when
    // it cannot be made.
    virtual BldgUI* createUITemplate(const char* key);
    // Fills a copied row's badges, locks and texts.
    virtual void setupBadgeInfo(ButtonInfo&) {}
    virtual void openWorkerDialog(DataBase::MasterShop::WorkerType type);
    virtual void closeWorkerDialog();
    // True while a worker confirmation exists (its result handled here).
    virtual bool updateWorkerDialog(float dt);
    // The answer of the worker purchase.
    virtual void buyCallback(const Json::Value& answer);
    // 0 nothing to buy, 1 possible but short, 2 affordable now.
    virtual int getExclamationTypeForBuyWorker(DataBase::MasterShop::WorkerType type);
    // Empty when the worker can be bought now.
    virtual void getWarningTextForWorkerBuy(std::string& text, DataBase::MasterShop::WorkerType type);
    virtual void getWarningTextForOpenMenuLv(std::string& text, int level);
    // A window opened from the menu is showing.
    virtual bool openBasis() { return mbSubScreenOpen; }

    // --- shared by the buildings
    // The open menu's head and rows (nothing while it is closed).
    void setTitle(int icon, const char* nameTextID, const char* infoButtonName, int level);
    void setupButtonList(const ButtonInfoList& rows);
    // `name` begins with `button` (over the button name's length).
    static bool checkBtn(const char* name, const char* button);
    // True while a confirmation exists (its result handled here).
    bool updateCnfmDialog(float dt);
    ConfirmBldgLvUp* createAndOpenConfirmLvUp(EBuildingType kind, bool payWithKeen, int have, int need, int minutes);
    void openConfirmLvUpDialog(EBuildingType kind, bool payWithKeen, int have, int need, int minutes);
    // The "finish" group instead of "normal" when `finished`, and the listed
    // animations placed into named widgets of the group shown.
    struct ButtonAnm {
        const char* widgetName;
        const char* model;
        const char* anm;
        int unitID;
    };
    void setButtonAEAnm(BldgUI* menu, bool finished, const ButtonAnm* table, int count);

    // The common shape of a tap: false when not touchable; the menu at once,
    // or under the busy mark once no request of `waitActIDs` is queued or in
    // flight; the building of `flashKind` flashes (none below 0).
    bool openWithWaitList(const std::vector<int>& waitActIDs, int flashKind);
    // The press on a row's lock widget: the worker's purchase, or its warning.
    void pushWorkerLock(DataBase::MasterShop::WorkerType type);
    // A red warning for 2 s with the refusal sound.
    void showWarning(const std::string& text);
    // Flashes or stops the building node of that kind (and this index).
    void flashBuilding(int kind);
    void stopFlashBuilding(int kind);

    // The open menu (null while closed), the open dialogs and the state the
    // per-frame update carries.
    BldgUI* getMenu() const { return mpMenu; }
    ConfirmBase* getConfirm() const { return mpConfirm; }
    int getBuildingType() const { return mBuildingType; }
    int getEndImmKind() const { return mEndImmKind; }
    void setEndImmKind(int kind) { mEndImmKind = kind; }
    bool isSubScreenOpen() const { return mbSubScreenOpen; }
    void setSubScreenOpen(bool open) { mbSubScreenOpen = open; }

    // A menu-less building marks itself open while its window shows.
    void setMenuOpen(bool open) { mbMenuOpen = open; }

    void setLvUpCtrl(BldgLvUpCtrl* ctrl);
    BldgLvUpCtrl* getLvUpCtrl() const;
    // The building's other growth controllers, in the order linked.
    void addGrowCtrl(GrowCtrlBase* ctrl);
    std::vector<GrowCtrlBase*> getGrowCtrls() const;

protected:
    // A finish-now's answer: on success the player pays `price` rubies once
    // (none when the answer's player record brought the ruby count, which
    // holds), otherwise the request's error shows; `price` is reset either way.
    static void takeEndImmRubiesOnAnswer(int& price);
    BldgTouchBase() = default;
    explicit BldgTouchBase(MainController& controller) : mpController(&controller) {}
    // The field-layer node of that tag; null without a controller or for tag 0.
    engine::Node* findLinked(int tag) const;
    // The controller given, else the live town controller.
    MainController* controller() const;
    // Keeps the menu made by createUITemplate (null forgets it).
    void setMenu(BldgUI* menu);
    void setBuildingType(int kind) { mBuildingType = kind; }
    ConfirmBuyWorker* getWorkerConfirm() const { return mpWorkerConfirm; }
    UIDialogBase* getInfoDialog() const { return mpInfoDialog; }
    bool isReopenPending() const { return mbReopenPending; }
    const std::string& getCloseName() const { return mCloseName; }

    MainController* mpController = nullptr;

private:
    void closeConfirm();
    // Opens the information dialog of a released "INF_" name.
    void openInfoDialog(const std::string& name);

    BldgUI* mpMenu = nullptr;                     // retained while open
    ConfirmBase* mpConfirm = nullptr;             // a child, retained
    ConfirmBuyWorker* mpWorkerConfirm = nullptr;  // a child, retained
    UIDialogBase* mpInfoDialog = nullptr;         // retained
    std::string mCloseName;
    std::string mCloseName2;
    int mBuildingType = kBaseBuildingType;
    int mEndImmKind = 0;
    int mBldgIndex = 0;
    bool mbReopenPending = false;
    bool mbSubScreenOpen = false;
    bool mbMenuOpen = false;
    int mLvUpCtrlTag = 0;
    std::vector<int> mGrowCtrlTags;
};

}  // namespace CslTown
