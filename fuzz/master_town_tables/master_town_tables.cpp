// One master file loaded into every town, shop, event, castle, league, raid,
// badge, help and tutorial table, then the lookups that walk what it held.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterFaq.h"
#include "CastleTown/MasterData/MasterTownStgBoxPos.h"
#include "CastleTown/MasterData/MasterTownTips.h"
#include "CastleTown/MasterData/MasterTutorial.h"
#include "Util/DateTime.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

int anyValue(const std::string& key) { return static_cast<int>(key.size() & 1); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kEmpty[1] = {0};
    const char* begin = data ? reinterpret_cast<const char*>(data) : kEmpty;
    const char* end = data ? begin + size : kEmpty;
    using namespace DataBase;
    MasterData* m = MasterData::sharedMasterData();

    m->mMasterFarmArray.initWithJsonText(begin, end);
    for (const auto& e : m->mMasterFarmArray.getRecordMap()) static_cast<const MasterFarm&>(*e.second).getCrop();
    m->mMasterFoodAnmArray.initWithJsonText(begin, end);
    std::vector<const MasterFoodAnm*> anims;
    m->mMasterFoodAnmArray.getRecordsByFoodType(0, anims);
    m->mMasterLabArray.initWithJsonText(begin, end);
    check(m->mMasterLabArray.getRecordBySkillLevel(3, true) != nullptr);
    MasterTownTipsArray tips;
    tips.initWithJsonText(begin, end);
    for (const auto& e : tips.getRecordMap()) static_cast<const MasterTownTips&>(*e.second).isThankyouTips();
    MasterTownStgBoxPosArray boxes;
    boxes.initWithJsonText(begin, end);
    boxes.getBoxCount(1);
    boxes.getAreaCount();

    m->mMasterItemArray.initWithJsonText(begin, end);
    std::string tid;
    m->mMasterItemArray.getItemNameTid(1, tid);
    m->mMasterShopArray.initWithJsonText(begin, end);
    check(m->mMasterShopArray.getWorkerRecord(3, true) != nullptr);
    std::vector<const MasterShop*> shop;
    m->mMasterShopArray.getRecordList(0, shop);
    check(shop.size() == m->mMasterShopArray.size());
    m->mMasterBuguSetArray.initWithJsonText(begin, end);
    m->mMasterMembersCardArray.initWithJsonText(begin, end);
    size_t cards = 0;
    for (auto* c = m->mMasterMembersCardArray.get1stElement(); c; c = m->mMasterMembersCardArray.getNextElement(c))
        ++cards;
    check(cards == m->mMasterMembersCardArray.size());
    m->mMasterBuguKibidangoArray.initWithJsonText(begin, end);
    check(m->mMasterBuguKibidangoArray.getBuguIDArrByUnitID(1, true) != nullptr);

    Util::DateTime now;
    now.parse("2020-06-01 00:00:00");
    m->mMasterEventArray.initWithJsonText(begin, end);
    m->mMasterEventArray.getRecordByEventTypeAndDate(9, now);
    m->mMasterEventArray.getHarvestScale(1, now, &anyValue);
    m->mMasterEventEffectArray.initWithJsonText(begin, end);
    m->mMasterEventEffectArray.getRecordByGroupIDAndCastleLevel(1, 1);

    m->mMasterCastleArray.initWithJsonText(begin, end);
    check(m->mMasterCastleArray.getRecordByExp(100, true) != nullptr);
    m->mMasterBuguCastleArray.initWithJsonText(begin, end);
    for (int id = 0; id < 8; ++id) m->mMasterBuguCastleArray.getNextMasterBuguCastleByID(id, true);

    m->mMasterLeagueArray.initWithJsonText(begin, end);
    check(m->mMasterLeagueArray.getClassCount() < static_cast<int>(m->mMasterLeagueArray.size()) + 1);
    int low = 0, high = 0;
    m->mMasterLeagueArray.getLeaguePointRange(1, 100, low, high);
    m->mMasterSubdueStageArray.initWithJsonText(begin, end);
    std::vector<int> stages;
    m->mMasterSubdueStageArray.enumerateStageIDWithSubdueID(1, stages);

    m->mMasterBadgeArray.initWithJsonText(begin, end);
    m->mMasterBadgeDispDataArray.initWithJsonText(begin, end);
    check(m->mMasterBadgeDispDataArray.getRecordWithUnitIDAndRank(1, 1) != nullptr);
    MasterFaqArray faq;
    faq.initWithJsonText(begin, end);
    faq.getRecord();
    MasterTutorialArray steps;
    steps.initWithJsonText(begin, end);
    size_t walked = 0;
    for (auto* s = steps.getFirst(); s; s = steps.getNextRecord(s->id)) ++walked;
    check(walked == steps.size());

    // The tables are all an input set.
    engine::runStateReset("DataBase::MasterData");
    return 0;
}
