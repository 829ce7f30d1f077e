#pragma once
// The laboratory's skill confirmations: raise the skill or the leader skill
// of this unit (the crafting ones are ui/UIMakeBuguDialog.h). Each is the
// message dialog of its dialog record with the offer's name and its costs in
// the message; OK is 3, and the opener
// polls the last button and the closed-by-close-button flag.

#include <string>

#include "GUI/UITextDialog.h"

namespace CslTown {

class UIMakeConfirmDialog : public UITextDialog {
public:
    bool init() override;

protected:
    UIMakeConfirmDialog(const engine::Point& position, int zOrder, int touchPriority)
        : UITextDialog(kScreenName, kLayoutFile, position, zOrder, touchPriority) {}
    // Opens the record `dialogID` on the layer with "<name>" and the two costs as its message.
    bool openWith(const char* dialogID, const std::string& name, int type1, int cost1, int type2, int cost2,
                  engine::Node* layer, engine::Ref* target, SEL_DialogButton callback);
    template <class D>
    static D* make(const engine::Point& position, int zOrder, int touchPriority) {
        return initialised(new D(position, zOrder, touchPriority));
    }
};

class UISkillLvUpDialog : public UIMakeConfirmDialog {
public:
    static constexpr const char* kDialogID = "DLT_MSG_cnfm_skillLvUp";
    static UISkillLvUpDialog* create(const engine::Point& position, int zOrder, int touchPriority) {
        return make<UISkillLvUpDialog>(position, zOrder, touchPriority);
    }
    bool open(int unitID, engine::Node* layer, engine::Ref* target, SEL_DialogButton callback);
    using UIMakeConfirmDialog::open;

private:
    friend class UIMakeConfirmDialog;
    using UIMakeConfirmDialog::UIMakeConfirmDialog;
};

class UILeaderSkillLvUpDialog : public UIMakeConfirmDialog {
public:
    static constexpr const char* kDialogID = "DLT_MSG_cnfm_leader_skillLvUp";
    static UILeaderSkillLvUpDialog* create(const engine::Point& position, int zOrder, int touchPriority) {
        return make<UILeaderSkillLvUpDialog>(position, zOrder, touchPriority);
    }
    bool open(int unitID, engine::Node* layer, engine::Ref* target, SEL_DialogButton callback);
    using UIMakeConfirmDialog::open;

private:
    friend class UIMakeConfirmDialog;
    using UIMakeConfirmDialog::UIMakeConfirmDialog;
};

}  // namespace CslTown
