/*
 * Turns the line-up answer into the shared item list and derives lookups, counts and badges from
 * it. InitShopItemListWithJson rebuilds the list, parsing each entry with initWithJson and filling
 * gaps from the shop master data. InitShopItemListWithSaveData sets new marks from the save
 * record, so it has to run after a rebuild; SaveShopItemNewMarkFlag records those marks as seen.
 * Lookups return pointers or references into the list itself, so a rebuild or removal makes
 * earlier item pointers stale.
 */
#include "CastleTown/ShopItem.h"

#include <algorithm>
#include <cstdio>

#include "CastleTown/JsonInfoBase.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

std::vector<ShopItem> gShopItemList;

namespace {

using Util::JsonValue;

constexpr int kNewMarkRecord = 6;

// The list is process-wide; the test kit empties it between tests.
void registerListReset() {
    // Both the rebuild and the list getter come through here, so the flag keeps the reset from
    // being registered twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerStateReset("CslTown::gShopItemList", [] { gShopItemList.clear(); });
}

// Without master data the shared empty record stands in, so callers still have an object to read
// fields from.
const DataBase::MasterShop* masterShop(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    if (!m) return &DataBase::MasterShop::empty();
    return m->mMasterShopArray.getRecord(id, true);
}

// Any positive number counts as true, so 2 gives true and 0 or -1 gives false. When the read
// fails, out keeps its earlier value.
bool readFlag(const Json::Value& json, const char* key, bool& out) {
    int v = 0;
    if (!JsonValue::readInt(json, key, v)) return false;
    out = v > 0;
    return true;
}

// Cost types 5 and 6 are rubies; the unsigned difference excludes exactly those.
bool isRubyCost(int type) { return static_cast<unsigned>(type) - 5u < 2u; }

bool hasRubyCost(const ShopItem& item) { return isRubyCost(item.unitType) || isRubyCost(item.unitType2); }

// Save-data keys are text, so the ID is written in decimal; 16 bytes hold even the longest 32-bit
// int, 11 characters plus the terminator.
std::string idKey(int id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", id);
    return buf;
}

}  // namespace

void ShopItem::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "id", id);
    JsonValue::readInt(json, "cat1", cat1);
    JsonValue::readInt(json, "cat2", cat2);
    JsonValue::readInt(json, "cstLv", cstLv);
    JsonValue::readString(json, "detailTid", detailTid);
    endDate = Util::DateTime();
    DataBase::JsonInfoBase::readDate(json, "endDate", endDate);
    JsonValue::readInt(json, "itemKind", itemKind);
    JsonValue::readInt(json, "itemNum", itemNum);
    JsonValue::readString(json, "nameTid", nameTid);
    JsonValue::readInt(json, "prime", prime);
    JsonValue::readInt(json, "prime2", prime2);
    JsonValue::readInt(json, "skey1", skey1);
    startDate = Util::DateTime();
    DataBase::JsonInfoBase::readDate(json, "startDate", startDate);
    JsonValue::readInt(json, "special", special);
    JsonValue::readInt(json, "unitType", unitType);
    JsonValue::readInt(json, "unitType2", unitType2);
    JsonValue::readInt(json, "week", week);
    JsonValue::readInt(json, "effTime", effTime);
    JsonValue::readInt(json, "effScale", effScale);
    memberCardEffectTime = 0;
    JsonValue::readInt(JsonValue::getObject(json, "memberCardInfo"), "membersCardEffectTime", memberCardEffectTime);
    DataBase::JsonInfoBase::readDate(json, "nextBuyTime", nextBuyTime);
    DataBase::JsonInfoBase::readDate(json, "boostEndTime", boostEndTime);
    readFlag(json, "newMark", newMark);
    int paid = 0;
    if (JsonValue::readInt(json, "paidRubyOnlyFlg", paid)) {
        // One number drives both flags, so they can't both be true: 1 sets the first, 2 the
        // second, and any other value clears both. Without the key both stay as they were.
        paidRubyOnly = paid == 1;
        paidRubyOnlyEgg = paid == 2;
    }

    // Emptied first so that parsing into the same item again replaces the bonuses instead of
    // appending to them.
    shopBonus.clear();
    const Json::Value& bonus = JsonValue::getArray(json, "shopBonus");
    for (const Json::Value& e : bonus) {
        shopBonusItems b;
        b.id = JsonValue::getInt(e, "id");
        b.shopID = JsonValue::getInt(e, "shopID");
        b.kind = JsonValue::getInt(e, "kind");
        b.itemID = JsonValue::getInt(e, "itemID");
        b.value = JsonValue::getInt(e, "value");
        b.title = JsonValue::getString(e, "title");
        b.message = JsonValue::getString(e, "message");
        shopBonus.push_back(b);
    }

    readFlag(json, "frameOn", frameOn);
    readFlag(json, "rubyFlg", rubyFlg);
    JsonValue::readInt(json, "groupID", groupID);
    JsonValue::readString(json, "boardMdl", boardMdl);
    JsonValue::readString(json, "boardAnm", boardAnm);
    JsonValue::readString(json, "blnMdl", blnMdl);
    JsonValue::readString(json, "blnAnm", blnAnm);
    JsonValue::readString(json, "mdl", mdl);
    JsonValue::readString(json, "anm", anm);

    // Cleared before reading so that keys absent from this answer end up as 0 or empty, not as
    // leftovers of an earlier parse.
    specialEgg = eggType = eggExchange = percent = saleFlg = newIconFlg = buyRemainCount = 0;
    iconMark.clear();
    iconItem.clear();
    JsonValue::readInt(json, "specialEgg", specialEgg);
    JsonValue::readInt(json, "eggType", eggType);
    JsonValue::readInt(json, "eggExchange", eggExchange);
    JsonValue::readString(json, "iconMark", iconMark);
    JsonValue::readString(json, "iconItem", iconItem);
    JsonValue::readInt(json, "percent", percent);
    JsonValue::readInt(json, "saleFlg", saleFlg);
    JsonValue::readInt(json, "buyRemainCount", buyRemainCount);
    JsonValue::readInt(json, "newIconFlg", newIconFlg);
    // The master record supplies the default and the answer's own value, read next, overrides it.
    // This needs id, which is read at the top.
    appFlag = masterShop(id)->appFlag;
    JsonValue::readInt(json, "appFlag", appFlag);

    specialItemList.clear();
    // Depends on specialEgg having been read above; for 0 the list stays empty even if the answer
    // carries one.
    if (specialEgg != 0) {
        for (const Json::Value& e : JsonValue::getArray(json, "specialItemList")) {
            const int itemID = JsonValue::getInt(e, "itemID");
            auto same = std::find_if(specialItemList.begin(), specialItemList.end(),
                                     [itemID](const specialEggItem& s) { return s.itemID == itemID; });
            // Repeats are folded into the first entry, whose value, kind and texts are kept. Item
            // IDs 7, 9, 7 give two entries: 7 with count 2 and 9 with count 1.
            if (same != specialItemList.end()) {
                ++same->count;
                continue;
            }
            specialEggItem s;
            s.itemID = itemID;
            s.value = JsonValue::getInt(e, "value");
            s.kind = JsonValue::getInt(e, "kind");
            s.fixedFlg = JsonValue::getInt(e, "fixedFlg");
            s.count = 1;
            s.itemTitleTid = JsonValue::getString(e, "itemTitleTid");
            s.itemTitleShortTid = JsonValue::getString(e, "itemTitleShortTid");
            s.itemMessageTid = JsonValue::getString(e, "itemMessageTid");
            specialItemList.push_back(s);
        }
    }
}

bool ShopItem::isPrecedeItem() const {
    return cat1 == 2 && itemKind == 5 && (unitType == 5 || unitType == 6) && special != 0;
}

void InitShopItemListWithJson(const Json::Value& answer) {
    registerListReset();
    gShopItemList.clear();
    // The old list is already gone here, so an answer that isn't an array leaves the shop empty.
    if (!answer.isArray()) return;
    for (const Json::Value& e : answer) {
        ShopItem item;
        item.initWithJson(e);
        // Only a positive ID is looked up for missing model and animation names; an entry without
        // one is still added to the list.
        if (item.id > 0) {
            const DataBase::MasterShop* rec = masterShop(item.id);
            if (item.mdl.empty()) item.mdl = rec->mdl;
            if (item.anm.empty()) item.anm = rec->anm;
        }
        gShopItemList.push_back(std::move(item));
    }
}

void InitShopItemListWithSaveData() {
    for (ShopItem& item : gShopItemList) {
        if (item.cat1 != 2 || item.newMark) continue;
        // An ID with no record reads as 0 and so counts as unseen; SaveShopItemNewMarkFlag stores
        // 1, which stops the mark after the next rebuild.
        if (Util::SaveData::getInt(kNewMarkRecord, idKey(item.id).c_str(), 0) < 1) item.newMark = true;
    }
}

void SaveShopItemNewMarkFlag(int category) {
    for (const ShopItem& item : gShopItemList) {
        // Only the save record changes; newMark in the list stays set, so the mark remains visible
        // for the current line-up.
        if ((category == 0 || item.cat1 == category) && item.newMark)
            Util::SaveData::setInt(kNewMarkRecord, idKey(item.id).c_str(), 1);
    }
}

int GetShopItemListCount(int category) {
    int n = 0;
    for (const ShopItem& item : gShopItemList) {
        if (category != 0 && item.cat1 != category) continue;
        // Either of the two prices being in rubies is enough to leave the item out.
        if (item.cat1 == 3 || hasRubyCost(item)) continue;
        ++n;
    }
    return n;
}

std::vector<ShopItem>& GetShopItemList() {
    registerListReset();
    return gShopItemList;
}

// For category 1, itemNum holds the worker type. The first match wins, and null means that worker
// is not listed.
ShopItem* GetWorkerShopItemPtr(int workerType) {
    for (ShopItem& item : gShopItemList)
        if (item.cat1 == 1 && item.itemNum == workerType) return &item;
    return nullptr;
}

void GetEggNewList(std::vector<int>& out) {
    out.clear();
    for (const ShopItem& item : gShopItemList)
        if ((item.itemKind == 5 || item.itemKind == 11) && item.newIconFlg == 1) out.push_back(item.id);
}

// Counts listed offers first, then the workers left over. If types 1 and 2 are listed without ruby
// costs, the count starts at 2 and only 3, 4, 5 and 8 go on to the player checks.
int GetShopBadgeCount(const std::vector<int>* exclude) {
    std::vector<int> workers = {1, 2, 3, 4, 5, 8};
    int count = 0;
    for (const ShopItem& item : gShopItemList) {
        if (item.cat1 != 1 || item.itemKind != 8) continue;
        if (exclude && std::find(exclude->begin(), exclude->end(), item.id) != exclude->end()) continue;
        // Skipped before its type is struck off, so a worker offered for rubies, like an excluded
        // one, can still count through the player checks below.
        if (hasRubyCost(item)) continue;
        ++count;
        auto it = std::find(workers.begin(), workers.end(), item.itemNum);
        if (it != workers.end()) workers.erase(it);
    }
    PlayerInfo* p = GetCurrentPlayerInfo();
    for (int type : workers) {
        // Worker flags are indexed from zero: types 1 to 5 use 0 to 4, and type 8 uses 7.
        const int index = type == 8 ? 7 : type - 1;
        if (!p->mCastleInfo.getWorkerFlag(index) && p->canBuyWorker(type, false)) ++count;
    }
    for (int type : workers)
        if (p->canLevelUpWorker(type, 1, false)) ++count;
    return count;
}

// Removes the first item with this ID and returns false if there is none; later items move up,
// keeping their order.
bool RemoveShopItem(int itemID) {
    auto it = std::find_if(gShopItemList.begin(), gShopItemList.end(),
                           [itemID](const ShopItem& item) { return item.id == itemID; });
    if (it == gShopItemList.end()) return false;
    gShopItemList.erase(it);
    return true;
}

// Drops every category 5 item in one pass, leaving the rest in order.
void RemoveShopItemKindFull() {
    gShopItemList.erase(std::remove_if(gShopItemList.begin(), gShopItemList.end(),
                                       [](const ShopItem& item) { return item.cat1 == 5; }),
                        gShopItemList.end());
}

}  // namespace CslTown
