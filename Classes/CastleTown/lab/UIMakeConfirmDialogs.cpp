/*
 * Fills the skill and leader-skill confirmations from the master data and the player's unit, then
 * passes name and costs to the shared openWith(). Both return false, with no dialog opened, when
 * the record they need is not found.
 */
#include "CastleTown/lab/UIMakeConfirmDialogs.h"

#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"

namespace CslTown {

namespace {

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

// A cost of zero or less adds no line, so an offer with one resource shows one; type 3 with amount
// 50 gives a line break, the text of ITEM_NAME_3 and 50.
std::string costText(int type, int amount) {
    if (amount <= 0) return "";
    return "\n" + UIUtil::textOf(("ITEM_NAME_" + std::to_string(type)).c_str()) + " " + std::to_string(amount);
}

}  // namespace

bool UIMakeConfirmDialog::init() { return UITextDialog::init(); }

// Joins the layer only if the dialog has no parent yet, and writes the message once the base
// open() has succeeded; the name replaces %s in the record's text.
bool UIMakeConfirmDialog::openWith(const char* dialogID, const std::string& name, int type1, int cost1, int type2,
                                   int cost2, engine::Node* layer, engine::Ref* target, SEL_DialogButton callback) {
    if (!layer) return false;
    if (!getParent()) layer->addChild(this);
    if (!UIDialogBase::open(dialogID, layer, target, callback)) return false;
    std::string message;
    UIUtil::replaceString(UIUtil::textOf(dialogID), "%s", name, message);
    setMsgStr(message + costText(type1, cost1) + costText(type2, cost2));
    return true;
}

bool UISkillLvUpDialog::open(int unitID, engine::Node* layer, engine::Ref* target, SEL_DialogButton callback) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
    // The price of the next level is in the current level's record; a unit the player does not own
    // is priced as level 1.
    const DataBase::MasterSkill* skill = GetUnitSkillParameter(unitID, unit ? unit->mSkillLevel : 1);
    if (!skill) return false;
    return openWith(kDialogID, GetUnitName(unitID), skill->unitType, skill->nskillLvUpKeen, skill->unitType2,
                    skill->nskillLvUpKeen2, layer, target, callback);
}

bool UILeaderSkillLvUpDialog::open(int unitID, engine::Node* layer, engine::Ref* target,
                                   SEL_DialogButton callback) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* unit = player ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
    // Unlike the skill, the price is in the next level's record: a leader skill at 2 is priced by
    // record 3.
    const DataBase::MasterLeaderSkill* next =
        unit ? GetLeaderSkillMasterData(unitID, unit->mLeaderSkillLevel + 1) : nullptr;
    if (!next) return false;
    return openWith(kDialogID, GetUnitName(unitID), next->unitType, next->leaderSkillLvUpKeen, next->unitType2,
                    next->leaderSkillLvUpKeen2, layer, target, callback);
}

}  // namespace CslTown
