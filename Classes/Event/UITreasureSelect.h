#pragma once
// The treasure hunt's field selection in the town's window frame: the
// fields the server offers ("treasureHunt/getMapInfo") as a row of cards,
// each with its picture, hunter, texts and price, locked below its castle
// level. A card opens the field dialog; its price button starts the hunt
// ("treasureHunt/start") when the player holds enough, else offers the
// missing keen for rubies and, short of rubies too, the ruby shop. Once the
// server has accepted, the vault's record starts the hunt and the vault's
// menu its treasure process; a refusal shows the hunt's error. Either way
// the window closes. The frame's close button closes the building's menu
// with it; its back button returns to the menu.

#include <json/json.h>

#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/ui/CsltUITreasureDialog.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

class UILackDialog;

namespace engine {
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class BldgTouchBase;

// "treasureHunt/getMapInfo": the fields the player may hunt on.
class ActCmdTreasureHuntList : public ActCmdBase {
public:
    static constexpr int kCmdID = 203;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// "treasureHunt/start": a hunt on the chosen map from the player's vault.
class ActCmdTreasureHuntStart : public ActCmdBase {
public:
    static constexpr int kCmdID = 204;
    ActCmdTreasureHuntStart(int mapID, int rareFlg, int vaultID) : mMapID(mapID), mRareFlg(rareFlg), mVaultID(vaultID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mMapID;
    int mRareFlg;
    int mVaultID;
};

class UITreasureSelect : public GUIBase, public Singleton<UITreasureSelect> {
public:
    static constexpr const char* kScreenName = "TreasureSelect";
    static constexpr const char* kLayoutFile = "ctk_main.ExportJson";
    static constexpr const char* kButtonPrefix = "selec_button_";
    static constexpr int kTitleIcon = 52;
    static constexpr int kTicketItem = 47;

    enum EStep {
        STEP_WAIT_LIST = 0,
        STEP_LISTED = 1,
        STEP_CHOOSE = 2,
        STEP_FIELD_DIALOG = 3,
        STEP_SHORTAGE = 4,
        STEP_SHOP_OFFER = 5,
        STEP_WAIT_START = 6,
    };

    // In the window frame with the HUD closed; null when the layout cannot
    // be read. A live window goes first.
    static UITreasureSelect* create();
    ~UITreasureSelect() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override { return GUIBase::ccTouchBegan(touch, event); }

    // The building's touch controller that opened the window (retained).
    void setTouchCtrl(BldgTouchBase* ctrl);
    BldgTouchBase* getTouchCtrl() const { return mpTouchCtrl; }

    void send_treasureList();
    void send_treasureStart();
    void recCmd_send_treasureListCallBack(const Json::Value& response);
    void recCmd_send_treasureStartCallBack(const Json::Value& response);
    // The entries of a list answer in order; none when it is no array.
    static std::vector<CsltUITreasureDialog::TreasureParam> readList(const Json::Value& response);
    static std::string getButtonName(int index);

    // Leaves the frame and puts the town's HUD back as the way out asks.
    void close();
    int getStep() const { return mStep; }
    const std::vector<CsltUITreasureDialog::TreasureParam>& getList() const { return mList; }
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }
    // The card of an entry, null when there is none.
    engine::ui::Widget* getCard(int index) const;
    const CsltUITreasureDialog::TreasureParam& getChosen() const { return mChosen; }
    CsltUITreasureDialog* getFieldDialog() const { return mpFieldDialog; }
    UILackDialog* getLackDialog() const { return mpLackDialog; }

protected:
    UITreasureSelect();

private:
    using GUIBase::init;
    void setUp();
    void stepChoose(const std::string& released);
    bool stepFieldDialog();
    bool stepShortage();
    bool stepShopOffer();
    void dropFieldDialog();
    void dropLackDialog();
    void restoreTown();
    static engine::ui::Widget* loadField(int fieldID, bool locked);
    static engine::ui::Widget* loadChar(int fieldID, bool locked);

    int mStep = STEP_WAIT_LIST;
    std::vector<CsltUITreasureDialog::TreasureParam> mList;
    engine::ui::Widget* mpCardTemplate = nullptr;  // hidden in the scroll view
    float mInnerWidth = 0.f;
    float mInnerHeight = 0.f;
    engine::ui::ScrollView* mpScrollView = nullptr;
    CsltUITreasureDialog::TreasureParam mChosen;
    CsltUITreasureDialog* mpFieldDialog = nullptr;  // retained while open
    UILackDialog* mpLackDialog = nullptr;           // retained while open
    int mLackRubies = 0;
    bool mbToShop = false;
    bool mbClosedByBack = false;
    bool mbLeft = false;
    BldgTouchBase* mpTouchCtrl = nullptr;  // retained
};

}  // namespace CslTown
