#pragma once
// The laboratory's touch controller: its menu of equipment crafting,
// hatching and research (the laboratory's level-up), or, while any of its
// jobs runs, only the finish-now button for it. It opens the crafting and
// the hatching windows, polls the open one for its result and starts what
// the result asks for; the crafting button's badge counts what could be
// started now.

#include "CastleTown/BldgTouchBase.h"

namespace CslTown {

class BuguKibiMakeCtrl;
class BuguMakeCtrl;
class EggHatchCtrl;
class LabInfo;
class LabJobCtrl;
class LeaderSkillLvUpCtrl;
class MakeBuguSkill;
class SkillLvUpCtrl;
class UICtrlBase;
class UIHatchCtrl;

class LabTouchCtrl : public BldgTouchBase {
public:
    static constexpr const char* kUIKey = "CsltLab";
    static constexpr int kTitleIcon = 47;
    static constexpr int kIronArmorBuguID = 10000202;

    static LabTouchCtrl* create(MainController& controller, LabInfo* lab) {
        return make<LabTouchCtrl>(controller, lab);
    }
    using engine::Node::init;
    bool init() override { return mpLabInfo != nullptr && BldgTouchBase::init(); }
    ~LabTouchCtrl() override;
    void update(float dt) override;

    bool touched() override;
    void stopFlash() override;
    ConfirmBldgLvUp* createAndOpenConfirmLvUp() override;
    const char* getUIKey() const override { return kUIKey; }
    bool buttonPushed(const char* name) override;
    void endImmediatelyGrowth() override;
    // The answer to a finish-now: the rubies on success, else the error.
    virtual void recEndImmCallBack(const Json::Value& answer);
    void openConfirmEndImmDialog() override;
    using BldgTouchBase::openConfirmEndImmDialog;
    bool canEndImmediately() override;
    void openBldgUI() override;
    void setupBadgeInfo(ButtonInfo& row) override;
    virtual void setupButtonInfoList(ButtonInfoList& rows);

    void setBuguMakeCtrl(BuguMakeCtrl* ctrl);
    void setBuguKibiMakeCtrl(BuguKibiMakeCtrl* ctrl);
    void setEggHatchCtrl(EggHatchCtrl* ctrl);
    void setSkillLvUpCtrl(SkillLvUpCtrl* ctrl);
    void setLeaderSkillLvUpCtrl(LeaderSkillLvUpCtrl* ctrl);
    BuguMakeCtrl* getBuguMakeCtrl() const;
    BuguKibiMakeCtrl* getBuguKibiMakeCtrl() const;
    EggHatchCtrl* getEggHatchCtrl() const;
    SkillLvUpCtrl* getSkillLvUpCtrl() const;
    LeaderSkillLvUpCtrl* getLeaderSkillLvUpCtrl() const;
    LabInfo* getLabInfo() const { return mpLabInfo; }

    void closeMakeMainUI();
    void closeHatchEggUI();
    void closeCurrentUI();
    int calcEggHatchBadgeCount() const;
    int calcBuguMakeBadgeCount() const;
    void refreshBadge() {}
    void updateUICtrl(float dt);
    UICtrlBase* getCurrentWindow() const { return mpCurrentWindow; }
    MakeBuguSkill* getMakeWindow() const { return mpMakeWindow; }
    UIHatchCtrl* getHatchWindow() const { return mpHatchWindow; }

    // The requests the menu waits for before it opens.
    static std::vector<int> waitList();

private:
    friend class TouchNode;
    LabTouchCtrl(MainController& controller, LabInfo* lab);
    void link(int& tag, engine::Node* ctrl) { tag = ctrl ? ctrl->getTag() : 0; }
    // The job finish-now applies to: the level-up, equipment, egg, skill,
    // leader skill, kibidango, the first that runs; its kind in `kind`.
    GrowCtrlBase* runningJob(int* kind) const;
    void openWindow(UICtrlBase* window);
    void tellTutorialOpened();

    LabInfo* mpLabInfo;
    int mBuguTag = 0, mKibiTag = 0, mEggTag = 0, mSkillTag = 0, mLeaderTag = 0;
    int mEndImmPrice = 0;  // the running finish-now's rubies, taken when the server accepts it
    MakeBuguSkill* mpMakeWindow = nullptr;     // retained while open
    UIHatchCtrl* mpHatchWindow = nullptr;      // retained while open
    UICtrlBase* mpCurrentWindow = nullptr;
};

}  // namespace CslTown
