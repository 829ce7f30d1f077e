#pragma once
// The shop's current line-up ("shop/itemList"), one process-wide list in the
// server's order. Not part of the player record and never saved; only the
// seen marks of egg items live in save record 6.

#include <json/json.h>

#include <string>
#include <vector>

#include "Util/DateTime.h"
#include "Util/Point.h"

namespace CslTown {

class ShopItem {
public:
    struct shopBonusItems {
        int id = 0;
        int shopID = 0;
        int kind = 0;
        int itemID = 0;
        int value = 0;
        std::string title;
        std::string message;
    };
    struct specialEggItem {
        int itemID = 0;
        int value = 0;
        int kind = 0;
        int fixedFlg = 0;
        int count = 0;  // times the item ID occurred in the answer
        std::string itemTitleTid;
        std::string itemTitleShortTid;
        std::string itemMessageTid;
    };

    void initWithJson(const Json::Value& json);
    // An egg sold for rubies ahead of its release.
    bool isPrecedeItem() const;

    int id = 0;
    int cat1 = 0;
    int cat2 = 0;
    int cstLv = 0;
    std::string detailTid;
    Util::DateTime endDate;
    int itemKind = 0;
    int itemNum = 0;
    std::string nameTid;
    int prime = 0;
    int prime2 = 0;
    int skey1 = 0;
    Util::DateTime startDate;
    int special = 0;
    int unitType = 0;
    int unitType2 = 0;
    int week = 0;
    int effTime = 0;
    int effScale = 0;
    Util::DateTime nextBuyTime;
    Util::DateTime boostEndTime;
    bool newMark = false;
    bool paidRubyOnly = false;     // "paidRubyOnlyFlg" 1
    bool paidRubyOnlyEgg = false;  // "paidRubyOnlyFlg" 2
    std::vector<shopBonusItems> shopBonus;
    std::vector<specialEggItem> specialItemList;
    bool frameOn = false;
    bool rubyFlg = false;
    int groupID = 0;
    std::string boardMdl;
    std::string boardAnm;
    std::string blnMdl;
    std::string blnAnm;
    std::string mdl;
    std::string anm;
    Util::Point dispOffset;
    float dispScale = 1.0f;
    int specialEgg = 0;
    int eggType = 0;
    int eggExchange = 0;
    std::string iconMark;
    std::string iconItem;
    int percent = 0;
    int saleFlg = 0;
    int buyRemainCount = 0;
    int newIconFlg = 0;
    int appFlag = 0;
    int memberCardEffectTime = 0;  // minutes a club card lasts ("memberCardInfo")
};

extern std::vector<ShopItem> gShopItemList;

void InitShopItemListWithJson(const Json::Value& answer);
// Marks the category-2 items not yet recorded as seen in save record 6.
void InitShopItemListWithSaveData();
// Records the marked items of the category (0: all) as seen; does not save.
void SaveShopItemNewMarkFlag(int category);
// Items that count for the shop button: not category 3, no ruby cost.
int GetShopItemListCount(int category);
std::vector<ShopItem>& GetShopItemList();
ShopItem* GetWorkerShopItemPtr(int workerType);
void GetEggNewList(std::vector<int>& out);
// The town HUD's shop badge: listed workers, then workers that can be bought
// or levelled up; ids in `exclude` are not counted.
int GetShopBadgeCount(const std::vector<int>* exclude = nullptr);
bool RemoveShopItem(int itemID);
void RemoveShopItemKindFull();

}  // namespace CslTown
