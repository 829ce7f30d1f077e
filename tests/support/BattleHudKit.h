#pragma once
// The battle HUD as tests read it: whether a user's leader icon plays the
// leader-skill effect over its face.

#include <string>

#include "Animation/AnmNode.h"
#include "Battle/Scene/BattleWidget.h"
#include "GUI/Widgets/UnitIcon.h"
#include "engine/ui/Widget.h"

namespace testkit {

inline bool leaderSkillEffectShown(const BattleWidget* hud, unsigned userID) {
    const auto mark = hud->getLeaderMarks().find(userID);
    if (mark == hud->getLeaderMarks().end()) return false;
    auto* icon = dynamic_cast<GUIUnitIcon*>(mark->second->getChildByTag(BattleWidget::kTagLeaderIcon));
    if (icon == nullptr || icon->getIconPtr() == nullptr) return false;
    for (engine::Node* child : icon->getIconPtr()->getChildren()) {
        auto* anm = dynamic_cast<AEAnm::AnmNode*>(child);
        if (anm != nullptr && anm->getCurrentAnmName() == std::string("UP_leader_skill")) return true;
    }
    return false;
}

}  // namespace testkit
