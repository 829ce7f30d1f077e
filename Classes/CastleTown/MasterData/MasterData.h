#pragma once
// The owner of every master table, of the text table and of the three notice
// managers: one instance per process, reached through sharedMasterData(),
// loaded by initMasterData in one fixed order. Tables are public members,
// named after their classes; they are read-only once loaded.
//
// Not loaded here: the quest enemies (never filled); "MasterTownStgBoxPos.json",
// "MasterTownTips.json", "MasterTutorial2.json", "MasterFaq.json",
// "MasterActivityBase.json", "MasterActivityList.json" and
// "MasterFriendInvite.json", which their screens load themselves.

#include <cstdint>
#include <vector>

#include "CastleTown/MasterData/MasterAssistPoint.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/MasterData/MasterBadgeDispData.h"
#include "CastleTown/MasterData/MasterBattleEventBoard.h"
#include "CastleTown/MasterData/MasterBoost.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterBuguSet.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/MasterData/MasterCannon.h"
#include "CastleTown/MasterData/MasterCastle.h"
#include "CastleTown/MasterData/MasterChallengeTicket.h"
#include "CastleTown/MasterData/MasterCollaboEvent.h"
#include "CastleTown/MasterData/MasterCoolTimeReset.h"
#include "CastleTown/MasterData/MasterDailyLeaderIcon.h"
#include "CastleTown/MasterData/MasterDialog.h"
#include "CastleTown/MasterData/MasterEvent.h"
#include "CastleTown/MasterData/MasterEventEffect.h"
#include "CastleTown/MasterData/MasterFarm.h"
#include "CastleTown/MasterData/MasterFestivalEventRes.h"
#include "CastleTown/MasterData/MasterFood.h"
#include "CastleTown/MasterData/MasterFoodAnm.h"
#include "CastleTown/MasterData/MasterGainCond.h"
#include "CastleTown/MasterData/MasterGroupChatLeague.h"
#include "CastleTown/MasterData/MasterItem.h"
#include "CastleTown/MasterData/MasterItemExchange.h"
#include "CastleTown/MasterData/MasterLab.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterLeague.h"
#include "CastleTown/MasterData/MasterLoginBaseDialog.h"
#include "CastleTown/MasterData/MasterLoginCampaignDialog.h"
#include "CastleTown/MasterData/MasterMembersCard.h"
#include "CastleTown/MasterData/MasterQstEnemy.h"
#include "CastleTown/MasterData/MasterRuby.h"
#include "CastleTown/MasterData/MasterShop.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterStadiumUnit.h"
#include "CastleTown/MasterData/MasterStorage.h"
#include "CastleTown/MasterData/MasterSubdue.h"
#include "CastleTown/MasterData/MasterSubdueStage.h"
#include "CastleTown/MasterData/MasterSummonsBall.h"
#include "CastleTown/MasterData/MasterTraining.h"
#include "CastleTown/MasterData/MasterTreasureHuntIcon.h"
#include "CastleTown/MasterData/MasterTrophyIcon.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/MasterData/MasterUnitLevel.h"
#include "CastleTown/MasterData/MasterUnitParameterArray.h"
#include "CastleTown/MasterData/MasterValue.h"
#include "CastleTown/MasterData/MasterVault.h"
#include "CastleTown/MasterData/MasterWall.h"
#include "Util/InfoManager.h"
#include "Util/TextManager.h"

namespace DataBase {

class MasterData {
public:
    // One file of the start-up load and the table it goes to.
    struct LoadStep {
        const char* fileName;
        bool (*load)(MasterData& owner, const char* fileName);
    };
    // The 54 steps (51 master files, 3 text files) in their order: the unit
    // kinds first, the texts after the stadium units.
    static const LoadStep kLoadSteps[];
    static const int kLoadStepCount;

    // The one instance, made on the first call: every table empty, the load
    // flag false. Main thread only.
    static MasterData* sharedMasterData();
    // The instance when one exists, else null; creates nothing (creating the
    // owner replaces the live text table).
    static MasterData* existingMasterData();
    // A master value by ID or key: the empty record's 0 when it is missing
    // or no master data exists (none is made for the question).
    static int valueOf(int id);
    static int valueOf(const char* key);

    virtual ~MasterData();
    MasterData(const MasterData&) = delete;
    MasterData& operator=(const MasterData&) = delete;

    // Loads every step, each whatever the results before it; true only when
    // all 54 loaded. Loading again releases the records handed out before.
    bool initMasterData();
    // The next step of the load, read ahead of initMasterData (the title's
    // frames that wait read them a few a frame); false once none is left.
    // The next initMasterData keeps the steps read ahead when all loaded and
    // their files are still the same, and reads every step again otherwise.
    // With `keepUnchanged`, a step whose file is the one the last
    // initMasterData loaded, after steps that all were, is not read again:
    // its table already holds what that file gives.
    bool readAhead(bool keepUnchanged = false);
    bool isLoaded() const { return mLoaded; }

    // The live text table and notice managers; the owner makes them the
    // process's instances, and text lookups everywhere read them.
    Util::TextManager* getTextManager() const;
    Util::InfoManager* getInfoManager() const;
    Util::UpdateInfoManager* getUpdateInfoManager() const;
    Util::CampaignInfoManager* getCampaignInfoManager() const;

    // In declaration (and construction) order.
private:
    bool mLoaded = false;
    // The steps read ahead of the next initMasterData, with their files'
    // prints (0: the step failed).
    std::vector<std::uint64_t> mReadAhead;
    // The prints of the files the last initMasterData loaded, one a step (0:
    // the step failed), and how many steps read ahead since were kept so.
    std::vector<std::uint64_t> mLoadedPrints;
    int mKeptAhead = 0;

public:
    MasterUnitParameterArray mMasterUnitParameterArray;
    MasterSkillArray mMasterSkillArray;
    MasterLeaderSkillArray mMasterLeaderSkillArray;
    MasterUnitLevelArray mMasterUnitLevelArray;
    MasterBulletArray mMasterBulletArray;
    MasterUnitBuguArray mMasterUnitBuguArray;
    MasterQstEnemyArray mMasterQstEnemyArray;
    MasterCastleArray mMasterCastleArray;
    MasterCannonArray mMasterCannonArray;
    MasterWallArray mMasterWallArray;
    MasterBtlFieldArray mMasterBtlFieldArray;
    MasterSummonsBallArray mMasterSummonsBallArray;
    MasterLeagueArray mMasterLeagueArray;
    MasterBuguKibidangoArray mMasterBuguKibidangoArray;
    MasterValueArray mMasterValueArray;
    MasterBattleValueArray mMasterBattleValueArray;
    MasterBadgeArray mMasterBadgeArray;
    MasterStadiumUnitArray mMasterStadiumUnitArray;
    Util::TextManager* mpTextManager = new Util::TextManager();
    MasterFarmArray mMasterFarmArray;
    MasterFoodArray mMasterFoodArray;
    MasterFoodAnmArray mMasterFoodAnmArray;
    MasterStorageArray mMasterStorageArray;
    MasterTrainingArray mMasterTrainingArray;
    MasterVaultArray mMasterVaultArray;
    MasterLabArray mMasterLabArray;
    MasterDialogArray mMasterDialogArray;
    MasterShopArray mMasterShopArray;
    MasterRubyArray mMasterRubyArray;
    MasterItemArray mMasterItemArray;
    MasterAssistPointArray mMasterAssistPointArray;
    MasterBoostArray mMasterBoostArray;
    MasterCoolTimeResetArray mMasterCoolTimeResetArray;
    MasterEventArray mMasterEventArray;
    MasterEventEffectArray mMasterEventEffectArray;
    MasterTrophyIconArray mMasterTrophyIconArray;
    Util::InfoManager* mpInfoManager = new Util::InfoManager();
    Util::UpdateInfoManager* mpUpdateInfoManager = new Util::UpdateInfoManager();
    Util::CampaignInfoManager* mpCampaignInfoManager = new Util::CampaignInfoManager();
    MasterBattleEventBoardArray mMasterBattleEventBoardArray;
    MasterSubdueArray mMasterSubdueArray;
    MasterSubdueStageArray mMasterSubdueStageArray;
    MasterBuguSetArray mMasterBuguSetArray;
    MasterChallengeTicketArray mMasterChallengeTicketArray;
    MasterGroupChatLeagueArray mMasterGroupChatLeagueArray;
    MasterDailyLeaderIconArray mMasterDailyLeaderIconArray;
    MasterLoginBaseDialogArray mMasterLoginBaseDialogArray;
    MasterLoginCampaignDialogArray mMasterLoginCampaignDialogArray;
    MasterTreasureHuntIconArray mMasterTreasureHuntIconArray;
    MasterBuguCastleArray mMasterBuguCastleArray;
    MasterFestivalEventResArray mMasterFestivalEventResArray;
    MasterMembersCardArray mMasterMembersCardArray;
    MasterCollaboEventArray mMasterCollaboEventArray;
    MasterBadgeDispDataArray mMasterBadgeDispDataArray;
    MasterItemExchangeArray mMasterItemExchangeArray;
    MasterGainCondArray mMasterGainCondArray;

private:
    MasterData();
};

}  // namespace DataBase
