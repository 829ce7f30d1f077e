// Feeds arbitrary JSON to the town's record readers that take server answers
// outside the player record, then runs their queries over what was read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CastleTown/BattleEventSchedule.h"
#include "CastleTown/EventInfo.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/LogInBonusInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ShopItem.h"
#include "../FuzzScratch.h"
#include "Util/JsonValue.h"

// One parsed value goes to every reader in turn, so each also meets shapes meant for the others.
// The parse result is not looked at: text that fails to parse still runs all the readers. No
// result is checked either.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    useFuzzScratchFolder();  // some readers store what they read
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);

    CslTown::InitShopItemListWithJson(value);
    CslTown::GetShopItemListCount(0);
    std::vector<int> eggs;
    CslTown::GetEggNewList(eggs);
    CslTown::GetWorkerShopItemPtr(1);
    CslTown::RemoveShopItemKindFull();
    // The shop list is not a local of this call, so it is emptied here or its items would still be
    // there for the next input.
    CslTown::GetShopItemList().clear();

    CslTown::FriendInfo f;
    f.initWithJson(value);
    CslTown::AssistFriendInfo assist;
    assist.initWithJson(value);
    CslTown::GroupChatInfoArr rooms;
    rooms.initArray(value, "joinChatRoom", "chatRoomID");
    rooms.getTotalApplyCount();
    CslTown::ThankyouTipsInfo tips;
    tips.initWithJson(value);
    CslTown::BarMobChrInfoArr bar;
    bar.initWithJson(value, "buguInfo");
    CslTown::WakeupMsgInfo msg;
    msg.initWithJson(value);
    CslTown::FriendInfoSortedArr sorted;
    // The friends go into the current player's own record, because the sorted list below is asked
    // of that player.
    CslTown::GetCurrentPlayerInfo()->mFriends.initArray(value, "friendList", "userID");
    CslTown::GetCurrentPlayerInfo()->getFriendSortedArr(sorted);

    // A reference into the current player, so that getStVersusStartEndDate, called on the player,
    // comes after this read. It must not be used once the player is cleared at the end.
    CslTown::BattleEventSchedule& schedule = CslTown::GetCurrentPlayerInfo()->mBattleEventSchedule;
    schedule.initWithJson(value);
    std::vector<int> ids;
    schedule.getOpenEventMasterID(ids);
    schedule.getSubLeaderCountEvent();
    schedule.isOpenedStVersus();
    Util::DateTime start, end;
    CslTown::GetCurrentPlayerInfo()->getStVersusStartEndDate(start, end);

    CslTown::CollaboEventInfo collabo;
    collabo.initWithJson(value);
    CslTown::LeaguePeriodInfo league;
    league.initWithJson(value);
    CslTown::StadiumSchedule stadium;
    stadium.initWithJson(value);
    // Asks about the start date that the player's schedule was queried for above, so the time
    // tested can vary with the input.
    stadium.isOpen(start);
    CslTown::StadiumInfo standing;
    standing.initWithJson(value);
    CslTown::DailyLeaderBattle daily;
    daily.initWithJson(value);
    CslTown::FestivalInfoCastle festival;
    festival.initWithJson(value);
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.initWithJson(value);
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.getParamAll();
    CslTown::LogInBonusInfo bonus;
    bonus.initWithJson(value);
    CslTown::LeagueUseItem leagueItems;
    leagueItems.initWithJson(value);
    leagueItems.getUseItem(1);
    // Drops the friends, schedule and options read into the shared player, which would otherwise
    // carry over to the next input.
    CslTown::ClearCurrentPlayerInfo();
    return 0;
}
