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

#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/MasterData/MasterDialog.h"
#include "CastleTown/MasterData/MasterGroupChatLeague.h"
#include "CastleTown/MasterData/MasterKeyOnlyArray.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterQstEnemy.h"
#include "CastleTown/MasterData/MasterRuby.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterStadiumUnit.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/MasterData/MasterUnitLevel.h"
#include "CastleTown/MasterData/MasterUnitParameterArray.h"
#include "CastleTown/MasterData/MasterValue.h"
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

    virtual ~MasterData();
    MasterData(const MasterData&) = delete;
    MasterData& operator=(const MasterData&) = delete;

    // Loads every step, each whatever the results before it; true only when
    // all 54 loaded. Loading again releases the records handed out before.
    bool initMasterData();
    bool isLoaded() const { return mLoaded; }

    // The live text table and notice managers; the owner makes them the
    // process's instances, and text lookups everywhere read them.
    Util::TextManager* getTextManager() const;
    Util::InfoManager* getInfoManager() const;
    Util::UpdateInfoManager* getUpdateInfoManager() const;
    Util::CampaignInfoManager* getCampaignInfoManager() const;

    // In declaration (and construction) order. The tables whose records are
    // not read yet are MasterKeyOnlyArray: they load their files, answer the
    // failure rule and keep only the keys.
private:
    bool mLoaded = false;

public:
    MasterUnitParameterArray mMasterUnitParameterArray;
    MasterSkillArray mMasterSkillArray;
    MasterLeaderSkillArray mMasterLeaderSkillArray;
    MasterUnitLevelArray mMasterUnitLevelArray;
    MasterBulletArray mMasterBulletArray;
    MasterUnitBuguArray mMasterUnitBuguArray;
    MasterQstEnemyArray mMasterQstEnemyArray;
    MasterKeyOnlyArray mMasterCastleArray{"lv"};  // MasterCastle.json
    MasterKeyOnlyArray mMasterCannonArray{"lv"};  // MasterCannon.json
    MasterKeyOnlyArray mMasterWallArray{"id"};    // MasterWall.json
    MasterBtlFieldArray mMasterBtlFieldArray;
    MasterKeyOnlyArray mMasterSummonsBallArray{"id"};  // MasterSummonsBall.json
    MasterKeyOnlyArray mMasterLeagueArray{"id"};       // MasterLeague.json
    MasterBuguKibidangoArray mMasterBuguKibidangoArray;
    MasterValueArray mMasterValueArray;
    MasterBattleValueArray mMasterBattleValueArray;
    MasterKeyOnlyArray mMasterBadgeArray{"bdgID"};  // MasterBadge.json
    MasterStadiumUnitArray mMasterStadiumUnitArray;
    Util::TextManager* mpTextManager = new Util::TextManager();
    MasterKeyOnlyArray mMasterFarmArray{"lv"};      // MasterFarm.json
    MasterKeyOnlyArray mMasterFoodArray{"id"};      // MasterFood.json
    MasterKeyOnlyArray mMasterFoodAnmArray{"id"};   // MasterFoodAnm.json
    MasterKeyOnlyArray mMasterStorageArray{"lv"};   // MasterStorage.json
    MasterKeyOnlyArray mMasterTrainingArray{"lv"};  // MasterTraining.json
    MasterKeyOnlyArray mMasterVaultArray{"lv"};     // MasterVault.json
    MasterKeyOnlyArray mMasterLabArray{"lv"};       // MasterLab.json
    MasterDialogArray mMasterDialogArray;
    MasterKeyOnlyArray mMasterShopArray{"id"};  // MasterShop.json
    MasterRubyArray mMasterRubyArray;
    MasterKeyOnlyArray mMasterItemArray{"id"};           // MasterItem.json
    MasterKeyOnlyArray mMasterAssistPointArray{"id"};    // MasterAssistPoint.json
    MasterKeyOnlyArray mMasterBoostArray{"id"};          // MasterBoost.json
    MasterKeyOnlyArray mMasterCoolTimeResetArray{"id"};  // MasterCoolTimeReset.json
    MasterKeyOnlyArray mMasterEventArray{"id"};          // MasterEvent.json
    MasterKeyOnlyArray mMasterEventEffectArray{"id"};    // MasterEventEffect.json
    MasterKeyOnlyArray mMasterTrophyIconArray{"id"};     // MasterTrophyIcon.json
    Util::InfoManager* mpInfoManager = new Util::InfoManager();
    Util::UpdateInfoManager* mpUpdateInfoManager = new Util::UpdateInfoManager();
    Util::CampaignInfoManager* mpCampaignInfoManager = new Util::CampaignInfoManager();
    MasterKeyOnlyArray mMasterBattleEventBoardArray{"id"};         // MasterBattleEventBoard.json
    MasterKeyOnlyArray mMasterSubdueArray{"id", false};            // MasterSubdue.json
    MasterKeyOnlyArray mMasterSubdueStageArray{"stageID", false};  // MasterSubdueStage.json
    MasterKeyOnlyArray mMasterBuguSetArray{"id"};                  // MasterBuguSet.json
    MasterKeyOnlyArray mMasterChallengeTicketArray{"id"};          // MasterChallengeTicket.json
    MasterGroupChatLeagueArray mMasterGroupChatLeagueArray;
    MasterKeyOnlyArray mMasterDailyLeaderIconArray{"id"};        // MasterDailyLeaderIcon.json
    MasterKeyOnlyArray mMasterLoginBaseDialogArray{"id"};        // MasterLoginBaseDialog.json
    MasterKeyOnlyArray mMasterLoginCampaignDialogArray{"id"};    // MasterLoginCampaignDialog.json
    MasterKeyOnlyArray mMasterTreasureHuntIconArray{"id"};       // MasterTreasureHuntIcon.json
    MasterKeyOnlyArray mMasterBuguCastleArray{"id"};             // MasterBuguCastle.json
    MasterKeyOnlyArray mMasterFestivalEventResArray{"eventID"};  // MasterFestivalEventRes.json
    MasterKeyOnlyArray mMasterMembersCardArray{"id"};            // MasterMembersCard.json
    MasterKeyOnlyArray mMasterCollaboEventArray{"id"};           // MasterCollaboEvent.json
    MasterKeyOnlyArray mMasterBadgeDispDataArray{"id"};          // MasterBadgeDispData.json
    MasterKeyOnlyArray mMasterItemExchangeArray{"id"};           // MasterItemExchange.json
    MasterKeyOnlyArray mMasterGainCondArray{"id"};               // MasterGainCond.json

private:
    MasterData();
};

}  // namespace DataBase
