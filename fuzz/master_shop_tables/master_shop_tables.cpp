// One master file loaded into the item, shop, equipment set, members card and
// kibidango tables, then the lookups that walk what it held (the other town
// tables: master_town_tables).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kEmpty[1] = {0};
    const char* begin = data ? reinterpret_cast<const char*>(data) : kEmpty;
    const char* end = data ? begin + size : kEmpty;
    using namespace DataBase;
    MasterData* m = MasterData::sharedMasterData();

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

    // The tables are all an input set.
    engine::runStateReset("DataBase::MasterData");
    return 0;
}
