#pragma once
// The laboratory's skill level-up dialogs, UISkillLvUpDialog for a unit's
// skill ("CstDlgSkl") and UILeaderSkillLvUpDialog for its leader skill
// ("CstDlgLdrSkl"). Each opens as the confirmation before a level-up (the
// skill, its next level, the costs and the time; the purchase button gives
// 3) or as the finish once the level is raised (the skill at its new level
// and the unit's model; its OK button gives 3 and takes the dialog off the
// screen). Nothing is filled for a unit the player lacks or a skill record
// that is not there.

#include <string>

#include "GUI/UIDialogBase.h"

namespace CslTown {

// What the twins share: the unit, the two openings and the button values.
class UISkillDialogBase : public UIDialogBase {
public:
    bool init() override;
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;
    void update(float dt) override;

    virtual bool open(int unitID, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback);
    bool open(const std::string&, const std::string&, const std::string&, engine::Node*, engine::Ref*,
              SEL_DialogButton) override {
        return false;
    }
    bool open(const std::string&, engine::Node*, engine::Ref*, SEL_DialogButton) override { return false; }
    bool openFinish(int unitID, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback);
    int getUnitID() const { return mUnitID; }
    bool isFinish() const { return mbFinish; }
    // What the player owns of an item type (1 keen, 2 food, 11 dragon medals; others 0).
    static int ownedAmount(int itemType);

    static const engine::Color3B kWhite;
    static const engine::Color3B kRaise;  // the next level and the name when confirming
    static const engine::Color3B kShort;

protected:
    UISkillDialogBase(const char* screenName, const char* layoutFile, const engine::Point& point, int zOrder,
                      int touchPriority)
        : UIDialogBase(screenName, layoutFile, point, zOrder, touchPriority) {}
    virtual const char* confirmKey() const = 0;
    virtual const char* finishKey() const = 0;
    // The confirmation's panel, hidden at the finish.
    virtual const char* confirmPanelName() const = 0;
    // The head (title, message) and, when the unit and its record allow, the rest.
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;
    // The record shown is there: false leaves the whole dialog unfilled.
    virtual bool hasShownRecord() const = 0;
    virtual void setupFinish(engine::ui::Widget* panel) = 0;
    virtual void setupConfirm() = 0;
    void setupModel();
    // A label's text in a colour.
    static void setText(engine::ui::Widget* parent, const char* name, const std::string& text,
                        const engine::Color3B& colour);
    // A cost under the purchase button, pink when the player owns less.
    void setCost(engine::ui::Widget* purchase, const char* name, int type, int amount);
    engine::ui::Widget* purchaseButton() const;
    engine::ui::Widget* confirmBody() const;

    int mUnitID = 0;
    bool mbFinish = false;

private:
    bool openWithKey(int unitID, bool finish, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback);
    bool mbRemoveAfterUpdate = false;
};

class UISkillLvUpDialog : public UISkillDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgSkl";
    static constexpr const char* kLayoutFile = "dialog_skill.ExportJson";
    static constexpr const char* kConfirmKey = "DLT_MSG_cnfm_skillLvUp";
    static constexpr const char* kFinishKey = "DLT_MSG_cnfm_skill_finish";
    static UISkillLvUpDialog* create(const engine::Point& point, int zOrder, int touchPriority);

protected:
    UISkillLvUpDialog(const engine::Point& point, int zOrder, int touchPriority)
        : UISkillDialogBase(kScreenName, kLayoutFile, point, zOrder, touchPriority) {}
    const char* confirmKey() const override { return kConfirmKey; }
    const char* finishKey() const override { return kFinishKey; }
    const char* confirmPanelName() const override { return "skill"; }
    bool hasShownRecord() const override;
    void setupFinish(engine::ui::Widget* panel) override;
    void setupConfirm() override;
};

class UILeaderSkillLvUpDialog : public UISkillDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgLdrSkl";
    static constexpr const char* kLayoutFile = "dialog_ldskill.ExportJson";
    static constexpr const char* kConfirmKey = "DLT_MSG_cnfm_ldrskillLvUp";
    static constexpr const char* kFinishKey = "DLT_MSG_cnfm_dlrskill_finish";
    static UILeaderSkillLvUpDialog* create(const engine::Point& point, int zOrder, int touchPriority);
    // The text id a "refType" puts under the detail; null for others.
    static const char* refTypeTextID(int refType);

protected:
    UILeaderSkillLvUpDialog(const engine::Point& point, int zOrder, int touchPriority)
        : UISkillDialogBase(kScreenName, kLayoutFile, point, zOrder, touchPriority) {}
    const char* confirmKey() const override { return kConfirmKey; }
    const char* finishKey() const override { return kFinishKey; }
    const char* confirmPanelName() const override { return "ldskill"; }
    bool hasShownRecord() const override;
    void setupFinish(engine::ui::Widget* panel) override;
    void setupConfirm() override;
    // The level shown: the next when confirming, the reached one at the finish.
    int shownLevel() const;
};

}  // namespace CslTown
