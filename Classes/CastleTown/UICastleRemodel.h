#pragma once
// The castle remodel screen: the castle equipment pieces the player does not
// own yet, as recipes in a row per part (gate, side walls, cannon), each with
// its castle-level requirement and costs, beside the castle preview. A row's
// purchase button confirms its chosen recipe; missing keen or food is offered
// for rubies (rare coupons never are); the vault's controller starts the
// making. One live instance, inside the town's window frame.

#include <string>
#include <vector>

#include <json/json.h>

#include "CastleTown/ui/UIRampartDialog.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

class UILackDialog;
namespace DeployUnit {
class FieldLayer;
}

namespace CslTown {

class UITextDialog;

class UICastleRemodel : public GUIBase, public Singleton<UICastleRemodel> {
public:
    static constexpr const char* kScreenName = "UICastleRemodel";
    static constexpr const char* kMenuName = "CastleRemodel";
    static constexpr const char* kLayoutFile = "cv_remodel.ExportJson";
    static constexpr const char* kTextID = "DLT_MSG_confirm_castle_remodel";
    static constexpr int kTitleIcon = 32;
    static constexpr int kRowCount = 3;
    static constexpr int kRareCoupon = 20;
    enum EStep { STEP_SHOW = 0, STEP_CHOOSE = 1, STEP_CONFIRM = 7, STEP_LACK = 8, STEP_RUBY_NOTICE = 9 };

    struct CastleRemodelMaterialParam {
        int ID = 0;
        int costType1 = 0;
        int costType2 = 0;
        int cost1 = 0;
        int cost2 = 0;
        std::string name;
        std::string buttonName;
        std::string icon;
        int castleLv = 0;
        engine::ui::Widget* button = nullptr;
        engine::ui::Widget* check = nullptr;
        engine::ui::Widget* lock = nullptr;
        bool locked = false;
        bool selected = false;
        bool affordable1 = false;
        bool affordable2 = false;
        int held1 = 0;
        int held2 = 0;
    };

    static UICastleRemodel* create();
    ~UICastleRemodel() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return false; }

    // The recipes of types 1 to 3 in master order, without owned and hidden pieces.
    void recCmd_CastleMaterialCallBack(const Json::Value& unused);
    // The rubies a recipe's missing costs take: coupons are never bought.
    static int rubyPriceOf(const CastleRemodelMaterialParam& recipe);
    // The piece's making through the vault's controller.
    static bool startMaking(int pieceID, bool useRuby);

    const std::vector<CastleRemodelMaterialParam>& getRecipes(int row) const { return mRecipes[row]; }
    const CastleRemodelMaterialParam* getSelected(int row) const;
    int getStep() const { return mStep; }
    int getRubyPrice() const { return mRubyPrice; }
    GUIBase* getMenu() const { return mpMenu; }
    DeployUnit::FieldLayer* getPreview() const { return mpPreview; }
    UIRemodelConfirmDialog* getConfirm() const { return mpConfirm; }
    UILackDialog* getLackDialog() const { return mpLack ? mpLack : mpRubyNotice; }
    void close();

private:
    UICastleRemodel() : Singleton<UICastleRemodel>(this) {}
    using GUIBase::init;
    void setUpUI();
    void select(int row, int index);
    void setResource(CastleRemodelMaterialParam& recipe, int row);
    void checkRampart();
    void updateChoose();
    engine::Node* dialogLayer() const;

    engine::ui::Widget* mRows[kRowCount] = {nullptr, nullptr, nullptr};
    int mStep = STEP_SHOW;
    DeployUnit::FieldLayer* mpPreview = nullptr;  // retained
    GUIBase* mpMenu = nullptr;                    // retained
    engine::Node* mpContent = nullptr;            // retained: the frame's content
    std::vector<CastleRemodelMaterialParam> mRecipes[kRowCount];
    UIRemodelConfirmDialog* mpConfirm = nullptr;  // retained
    UILackDialog* mpLack = nullptr;               // retained
    UILackDialog* mpRubyNotice = nullptr;         // retained
    UITextDialog* mpCouponNotice = nullptr;       // retained
    CastleRemodelMaterialParam mChosen;
    int mRubyPrice = 0;
    bool mbClosed = false;
};

}  // namespace CslTown
