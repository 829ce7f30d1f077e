#pragma once
// The collaboration list: the missions rewarded in this game and the
// missions to play in the partner apps (Skarrow, Ostelle), in the town's
// window frame. For each partner app its buttons open the app through the
// mission's URL scheme when it is installed, its store page otherwise. The
// schemes the game was launched with are reported before the lists are
// asked for. Buttons are named once, at the first answer ("...Login",
// "...Inst", "...Mission_n"); later answers refresh the achievement marks.
// One live instance: a new list replaces the old.

#include <json/json.h>

#include <string>

#include "CastleTown/CollaboRecords.h"
#include "CastleTown/CollaboWindow.h"
#include "Util/Singleton.h"

namespace CslTown {

class UICollabo : public CollaboWindow::Base, public Singleton<UICollabo> {
public:
    static constexpr const char* kScreenName = "Collabo";
    static constexpr const char* kLayoutFile = "CC_Main.ExportJson";
    static constexpr int kAppCount = 2;
    // The partner apps' buttons (0 Skarrow, 1 Ostelle); the third is only hidden.
    static constexpr const char* kAppButtons[3] = {"Collabo.button_Skarrow", "Collabo.button_Ostelle_a",
                                                   "Collabo.button_Ostelle_x"};
    static constexpr const char* kInstallCheckIDs[kAppCount] = {"INSTALL_CHECK_Skarrow_DEV",
                                                                "INSTALL_CHECK_Ostelle_DEV"};
    static constexpr const char* kStoreIDs[kAppCount] = {"STORE_URL_Skarrow", "STORE_URL_Ostelle"};

    using ITEM_LIST = CollaboRecords::ItemList;
    using RECEIVE_LIST = CollaboRecords::ReceiveList;
    using SEND_LIST = CollaboRecords::SendList;

    // Auto-released, in the frame over the paused field; null when the
    // layout cannot be read.
    static UICollabo* create();
    ~UICollabo() override;
    bool init() override;
    void update(float dt) override;

    void sendCmd_CollaboInfo();
    void recCmd_CollaboSetUrlScheme(const Json::Value& response);
    void recCmd_CollaboInfoCallBack(const Json::Value& response);
    void setUp();
    // name + ".Login" (0), ".Inst" (-1) or ".Mission_" + n.
    static std::string getButtonName(const std::string& name, int n);
    // The three app buttons under `widget` that still carry their plain
    // names: hidden, disabled and their captions hidden.
    static void offButton(engine::ui::Widget* widget);
    // The window leaves the frame and the town comes back.
    void remove();

    bool isInstalled(int app) const { return app >= 0 && app < kAppCount && mbInstalled[app]; }
    const std::vector<RECEIVE_LIST>& getReceiveList() const { return mReceiveList; }
    const CollaboRecords::SendMap& getSendMap() const { return mSendMap; }

protected:
    UICollabo();

private:
    // Opens entry `app` of send ID `sendID` when it exists (and, with
    // `completeOnly`, is complete).
    void openScheme(int sendID, int app, bool completeOnly);
    void setUpAppButton(engine::ui::Widget* parent, int app, int sendID);
    void handleReleased(const std::string& name);

    bool mbInstalled[kAppCount] = {false, false};
    std::string mInstallCheck[kAppCount];
    std::vector<RECEIVE_LIST> mReceiveList;
    CollaboRecords::SendMap mSendMap;
    bool mbFirstSetUp = true;
    bool mbFailed = false;
};

}  // namespace CslTown
