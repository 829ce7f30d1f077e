#pragma once
// The castle's and the vault's touch controllers. The castle's menu leads to
// the equipment window (its own, polled for its result), the rankings, the
// defence editor, the options and the castle dress-up. The vault's menu
// raises the vault (the advance team), leads to the castle editor with the
// walls and the cannon, the treasure hunt and the castle-skin crafting, and
// finishes what the vault runs for rubies; out on a treasure hunt it offers
// only the hunt's finish-now. Each is the one live instance of its class.

#include <json/json.h>

#include <vector>

#include "CastleTown/BldgTouchBase.h"
#include "Util/Singleton.h"

namespace engine {
class LabelTTF;
}

namespace CslTown {

class BuguCastleMakeCtrl;
class CannonLvUpCtrl;
class ChgEquipCtrl;
class TreasureCtrl;
class VaultLvUpCtrl;
class WallLvUpCtrlBase;

class HQTouchCtrl : public BldgTouchBase, public Singleton<HQTouchCtrl> {
public:
    static constexpr const char* kUIKey = "CsltHQ";
    static constexpr int kTitleIcon = 49;

    // Auto-released; a live castle controller leaves its parent first.
    static HQTouchCtrl* create(MainController& controller);
    ~HQTouchCtrl() override;
    void update(float dt) override;

    bool touched() override;
    void stopFlash() override;
    const char* getUIKey() const override { return kUIKey; }
    bool buttonPushed(const char* name) override;
    void openBldgUI() override;
    void setupBadgeInfo(ButtonInfo& row) override;
    bool openBasis() override;

    virtual void openRanking();
    // The menu again (the defence editor left with its back button).
    virtual void openUI() { openBldgUI(); }
    virtual void setupButtonInfoList(ButtonInfoList& rows);

    void closeChgEquipUI();
    // A running tutorial keeps the defence locked.
    static bool isDefenseLock();
    static int calcEquipBadgeCount();
    void refreshBadge();
    // The requests the menu waits for before it opens.
    static std::vector<int> waitList();

private:
    friend class TouchNode;
    explicit HQTouchCtrl(MainController& controller);

    ChgEquipCtrl* mpEquipCtrl = nullptr;  // retained while open
};

class VaultTouchCtrl : public BldgTouchBase, public Singleton<VaultTouchCtrl> {
public:
    static constexpr const char* kUIKey = "CsltVault";
    static constexpr int kTitleIcon = 50;
    static constexpr int kResetItem = 46;

    static VaultTouchCtrl* create(MainController& controller);
    ~VaultTouchCtrl() override;

    bool touched() override;
    void stopFlash() override;
    void startLvUp(bool useRuby) override;
    ConfirmBldgLvUp* createAndOpenConfirmLvUp() override;
    void autoUpdate(float dt) override;
    // The cool-down label goes with the menu's button.
    void closeMenu() override;
    const char* getUIKey() const override { return kUIKey; }
    bool buttonPushed(const char* name) override;
    void endImmediatelyGrowth() override;
    void openConfirmEndImmDialog() override;
    using BldgTouchBase::openConfirmEndImmDialog;
    bool canEndImmediately() override;
    void openBldgUI() override;
    void setupBadgeInfo(ButtonInfo& row) override;

    // After the links: the first building one of the vault, the walls and the
    // cannon becomes the active level-up.
    virtual void setup();
    virtual bool tryStartCenterWallLvUp(bool useRuby);
    virtual bool tryStartSideWallLvUp(bool useRuby);
    virtual bool tryStartCannonLvUp(bool useRuby);
    // The hunt the server accepted: its timer restarts now.
    virtual bool tryStartTreasure();
    virtual bool tryStartBuguCastleMake(int itemID, bool useRuby);
    virtual void setVaultLvUpCtrl(VaultLvUpCtrl* ctrl);
    virtual void setCenterWallLvUpCtrl(WallLvUpCtrlBase* ctrl);
    virtual void setSideWallLvUpCtrl(WallLvUpCtrlBase* ctrl);
    virtual void setCannonLvUpCtrl(CannonLvUpCtrl* ctrl);
    virtual void setTreasureCtrl(TreasureCtrl* ctrl);
    virtual void setBuguCastleMakeCtrl(BuguCastleMakeCtrl* ctrl);
    virtual void setupButtonInfoList(ButtonInfoList& rows);
    virtual void openTresureEndImmDialog();
    virtual void openConfirmEndImmTreasureDialog(int remainSec, const char* msg);
    // Asks the server to end the hunt now; the rubies are taken and the
    // result opened only once it has accepted.
    virtual void send_treaureEndImmedaitely();
    virtual void recTreaureEndImmedaitelyCallBack(const Json::Value& answer);
    // The answer to the castle skin's finish-now: the rubies on success, else the error.
    virtual void recEndImmCallBack(const Json::Value& answer);
    // Sets the finish-now kind of what runs.
    void checkActType();

    // Out on a treasure hunt.
    static bool isTreasureHunting();
    static std::vector<int> waitList();
    // The linked processes; null when unlinked or gone.
    VaultLvUpCtrl* getVaultLvUpCtrl() const;
    WallLvUpCtrlBase* getCenterWallLvUpCtrl() const;
    WallLvUpCtrlBase* getSideWallLvUpCtrl() const;
    CannonLvUpCtrl* getCannonLvUpCtrl() const;
    TreasureCtrl* getTreasureCtrl() const;
    BuguCastleMakeCtrl* getBuguCastleMakeCtrl() const;

private:
    friend class TouchNode;
    explicit VaultTouchCtrl(MainController& controller);
    enum ELink { LINK_VAULT, LINK_CENTER_WALL, LINK_SIDE_WALL, LINK_CANNON, LINK_TREASURE, LINK_BUGU_CASTLE,
                 LINK_COUNT };
    void link(ELink which, engine::Node* ctrl);
    engine::Node* linked(ELink which) const;
    // The treasure button's cool-down label and reset icon, as the menu opens.
    void setupTreasureExtras();

    int mLinkTags[LINK_COUNT] = {};
    engine::LabelTTF* mpTreasureLabel = nullptr;  // in the open menu
    bool mbCoolDisplayOn = false;
    // The rubies the hunt's finish-now costs, taken when the server accepts it.
    int mTreasureSavingPrice = 0;
    bool mbTreasureSaving = false;  // its request is unanswered
    // The same for the castle skin's finish-now.
    int mEndImmPrice = 0;
};

}  // namespace CslTown
