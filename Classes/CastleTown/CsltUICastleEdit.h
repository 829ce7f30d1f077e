#pragma once
// The castle's wall and cannon level-up screen: the gate, the side walls and
// the cannon with their level, strength and the cost of the next level,
// beside the castle preview. A purchase button confirms; missing resources
// are offered for rubies; the vault's controller starts the level-up. Back
// reopens the vault's menu. One live instance, inside the town's window frame.

#include "CastleTown/ui/UIRampartDialog.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

class UILackDialog;
namespace DeployUnit {
class FieldLayer;
}
namespace CslTown {
class MainController;
class UITextDialog;
}

class CsltUICastleEdit : public GUIBase, public Singleton<CsltUICastleEdit> {
public:
    static constexpr const char* kScreenName = "CsltUICastleEdit";
    static constexpr const char* kMenuName = "CsltCastleEdit";
    static constexpr const char* kLayoutFile = "cvr_main.ExportJson";
    static constexpr int kTitleIcon = 31;
    enum EStep { STEP_MAIN = 0, STEP_LACK_COST = 1, STEP_LACK_RUBY = 2, STEP_LACK_MEDAL = 3 };
    enum EPart { PART_GATE = 0, PART_SIDE = 1, PART_CANNON = 2 };

    static CsltUICastleEdit* create(CslTown::MainController* controller);
    ~CsltUICastleEdit() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return false; }

    // The part's level-up through the vault's controller.
    static bool startPartLvUp(int part, bool useRuby);
    // The part's level and its record's two costs.
    static CslTown::UIRampartDialog::RAMPART_PARAM requestOf(int part);

    int getStep() const { return mStep; }
    int getRubyPrice() const { return mRubyPrice; }
    GUIBase* getMenu() const { return mpMenu; }
    DeployUnit::FieldLayer* getPreview() const { return mpPreview; }
    CslTown::UIRampartDialog* getConfirm() const { return mpConfirm; }
    UILackDialog* getLackDialog() const { return mpLack ? mpLack : mpRubyNotice; }
    CslTown::UITextDialog* getMedalDialog() const { return mpMedal; }
    void close();

private:
    explicit CsltUICastleEdit(CslTown::MainController* controller)
        : Singleton<CsltUICastleEdit>(this), mpController(controller) {}
    using GUIBase::init;
    void setUpParameter();
    void confirmed();
    void updateMain();
    void updateLackCost();
    void updateLackRuby();
    void updateLackMedal();
    engine::Node* dialogLayer() const;

    CslTown::MainController* mpController;
    GUIBase* mpMenu = nullptr;                     // retained
    DeployUnit::FieldLayer* mpPreview = nullptr;   // retained
    engine::Node* mpContent = nullptr;             // retained: the frame's content
    CslTown::UIRampartDialog* mpConfirm = nullptr;  // retained
    UILackDialog* mpLack = nullptr;                // retained
    UILackDialog* mpRubyNotice = nullptr;          // retained
    CslTown::UITextDialog* mpMedal = nullptr;               // retained
    CslTown::UIRampartDialog::RAMPART_PARAM mRequest;
    int mStep = STEP_MAIN;
    int mRubyPrice = 0;
    bool mbBack = false;
    bool mbClosed = false;
};
