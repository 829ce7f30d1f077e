// One master file loaded into the item, shop, equipment set, members card and
// kibidango tables, then the lookups that walk what it held (the other town
// tables: master_town_tables).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MasterText.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

using fuzzmaster::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzmaster::loadInput(data, size, [](DataBase::MasterData* m, const char* begin, const char* end) {
        using namespace DataBase;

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
    });
}
