/*
 * Sets up the laboratory's crafting and hatching windows on top of the common result window, which
 * turns the list of codes given to it into buttons. Before running the base init, each picks the
 * first fitting entries from the player's units or eggs, and its caption shows those IDs after the
 * laboratory's level.
 */
#include "CastleTown/TownMenuWindows.h"

#include <vector>

#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitDiagram.h"

namespace CslTown {

MakeBuguSkill::MakeBuguSkill(LabInfo* lab)
    : TownResultWindow(kScreenName,
                       {LAB_RESULT_BUGU, LAB_RESULT_BUGU_RUBY, LAB_RESULT_SKILL, LAB_RESULT_SKILL_RUBY,
                        LAB_RESULT_KIBIDANGO, LAB_RESULT_LEADER_SKILL, LAB_RESULT_LEADER_SKILL_RUBY,
                        LAB_RESULT_RUBY_SHOP, LAB_RESULT_BACK, LAB_RESULT_CLOSE},
                       LAB_RESULT_BACK),
      Singleton<MakeBuguSkill>(this),
      mpLab(lab) {}

// The picks are made independently, each from the first unit that offers one, so the equipment may
// belong to a later unit than mUnitID. An ID of 0 means not picked yet, and without a player the
// picks are left alone.
bool MakeBuguSkill::init() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return TownResultWindow::init();
    const DataBase::MasterBuguKibidangoArray& kibidangos =
        DataBase::MasterData::sharedMasterData()->mMasterBuguKibidangoArray;
    for (const UnitInfo* unit : player->mDeck.mUnits) {
        if (!unit) continue;
        if (mUnitID == 0) mUnitID = unit->mUnitID;
        if (mBuguID == 0) {
            std::vector<int> notHave;
            getNotHaveBuguIDList(unit->mUnitID, 0, notHave);
            if (!notHave.empty()) mBuguID = notHave.front();
        }
        // The list is null for a unit without kibidango, so it is tested before the loop.
        if (const std::vector<int>* ids = kibidangos.getBuguIDArrByUnitID(unit->mUnitID, false); ids && !mKibidangoID)
            for (int id : *ids)
                if (!player->mBuguKibidangos.findByID(id)) {
                    mKibidangoID = id;
                    break;
                }
    }
    return TownResultWindow::init();
}

// With a laboratory at 3, equipment 12, unit 5 and no kibidango, the screen name is followed by "3
// / 12 / 5 / 0". A null laboratory shows as level 0.
std::string MakeBuguSkill::caption() const {
    return std::string(kScreenName) + " " + std::to_string(mpLab ? mpLab->mLv : 0) + " / " + std::to_string(mBuguID) +
           " / " + std::to_string(mUnitID) + " / " + std::to_string(mKibidangoID);
}

UIHatchCtrl::UIHatchCtrl(LabInfo* lab)
    : TownResultWindow(kScreenName,
                       {LAB_RESULT_HATCH, LAB_RESULT_HATCH_RUBY, LAB_RESULT_RUBY_SHOP, LAB_RESULT_BACK,
                        LAB_RESULT_CLOSE},
                       LAB_RESULT_BACK),
      Singleton<UIHatchCtrl>(this),
      mpLab(lab) {}

// Empty entries are skipped; with no egg at all mEggID keeps its value.
bool UIHatchCtrl::init() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (player)
        for (const UnitInfo* egg : player->mDeck.mEggs)
            if (egg) {
                mEggID = egg->mUnitID;
                break;
            }
    return TownResultWindow::init();
}

std::string UIHatchCtrl::caption() const {
    return std::string(kScreenName) + " " + std::to_string(mpLab ? mpLab->mLv : 0) + " / " + std::to_string(mEggID);
}

}  // namespace CslTown
