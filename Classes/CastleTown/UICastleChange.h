#pragma once
// The castle dress-up screen: the owned castle equipment pieces in a row per
// part (gate, side walls, cannon) beside the castle preview, which fades to
// the chosen pieces at once. Leaving sends the choice ("BuguCastle/dressUp")
// when it differs from what the castle wears, and the town is entered again
// to draw it; back reopens the castle's menu. One live instance, inside the
// town's window frame.

#include <string>
#include <vector>

#include <json/json.h>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
class LayerColor;
}
namespace DeployUnit {
class FieldLayer;
}

namespace CslTown {

class UICastleChange : public GUIBase, public Singleton<UICastleChange> {
public:
    static constexpr const char* kScreenName = "UICastleChange";
    static constexpr const char* kMenuName = "CastleChange";
    static constexpr const char* kLayoutFile = "ch_deco.ExportJson";
    static constexpr int kTitleIcon = 32;
    static constexpr int kFadeStep = 51;
    static constexpr int kTypeCount = 3;
    enum EStep { STEP_SHOW = 0, STEP_CHOOSE = 1, STEP_FADE_OUT = 2, STEP_RELEASE = 3, STEP_REBUILD = 4,
                 STEP_SETTLE = 5, STEP_FADE_IN = 6, STEP_LEAVING = 7 };

    struct MaterialParamData {
        int ID = 0;
        bool chosen = false;
        engine::ui::Widget* mark = nullptr;  // the button's "frame_equip"
        std::string nameTID;
        std::string text2;
        std::string icon;
        std::string buttonName;
        bool isNew = false;
    };

    // Opened; null when the frame or the layout is missing.
    static UICastleChange* create();
    ~UICastleChange() override;
    bool init() override;
    void update(float dt) override;
    // The screen itself takes no touch: its menu does.
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return false; }

    // Type 1 gate, 2 side walls, 3 cannon.
    const std::vector<MaterialParamData>& getPieces(int type) const { return mPieces[index(type)]; }
    int getNewCount(int type) const { return mNewCounts[index(type)]; }
    int getChosen(int type) const { return mChosen[index(type)]; }
    int getStep() const { return mStep; }
    bool isReentry() const { return mbReentry; }
    DeployUnit::FieldLayer* getPreview() const { return mpPreview; }
    GUIBase* getMenu() const { return mpMenu; }
    engine::LayerColor* getFadeNode() const { return mpFade; }

    // A worn type whose chosen piece differs and is owned.
    bool isChange() const;
    void sendCmd_CastleChange();
    void recCmd_CastleChangeCallBack(const Json::Value& answer);
    void close();

private:
    UICastleChange() : Singleton<UICastleChange>(this) {}
    using GUIBase::init;
    static int index(int type) { return type >= 1 && type <= kTypeCount ? type - 1 : 0; }
    void setUpUI();
    void setUpField();
    void releaseField();
    bool chooseReleased(const std::string& released);
    void applyChoice();

    int mStep = STEP_SHOW;
    DeployUnit::FieldLayer* mpPreview = nullptr;  // retained
    GUIBase* mpMenu = nullptr;                    // retained
    engine::Node* mpContent = nullptr;            // retained: the frame's content
    engine::Node* mpFadeHolder = nullptr;         // in the content
    engine::LayerColor* mpFade = nullptr;  // in the content
    std::vector<MaterialParamData> mPieces[kTypeCount];
    int mNewCounts[kTypeCount] = {0, 0, 0};
    int mChosen[kTypeCount] = {0, 0, 0};
    bool mbReentry = false;
    bool mbBack = false;
    bool mbClosed = false;
};

}  // namespace CslTown
