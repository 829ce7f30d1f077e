/*
 * Holds what the exchange screens share: placing the layout on the town frame, the coin count and
 * its label, the list of one badge per unit, and the saved list of badges already seen. The badge
 * list is drawn from ExchangeCtrl and sorted by display key. The seen list goes through SaveData,
 * with reader and writer using the same record and key.
 */
#include "CastleTown/UIExchangeBase.h"

#include <algorithm>

#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/MasterData/MasterBadgeDispData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIFriendBase.h"
#include "Util/JsonValue.h"
#include "GUI/Text/GUIFont.h"
#include "Util/SaveData.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {
const engine::Color3B kWhite(255, 255, 255);
constexpr int kFontType = 1;
}  // namespace

// Only forgets the pointers and deletes nothing, as the entry does not own what they point to.
void CharaBadgeDispInfo::clean() {
    mSortKey = 0;
    mBadgeID = 0;
    mpInfo = nullptr;
    mpBadge = nullptr;
    mpDispData = nullptr;
    mpIcon = nullptr;
    mbNew = mbHave = mbNextObtainable = false;
    mGrade = 0;
}

// The sort is stable, so entries with equal keys keep the order in which they were added.
void CharaBadgeDispInfoList::sortByKey() {
    std::stable_sort(begin(), end(), [](const CharaBadgeDispInfo& a, const CharaBadgeDispInfo& b) {
        return a.mSortKey < b.mSortKey;
    });
}

UIExchangeBase::UIExchangeBase(const char* name, const char* layout)
    : GUIBase(name, layout, engine::Point(0.f, 0.f), 0, 0) {}

bool UIExchangeBase::init() {
    if (!GUIBase::init()) return false;
    UIFriendBase::placeOnTownFrame(*this);
    return true;
}

// Touch-begins reach the layout's widgets.
bool UIExchangeBase::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

// Gives 0 both without a player and when the player has no entry for the coin item.
int UIExchangeBase::getCoinCount() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    const auto found = player->mExchangeItemCounts.find(kCoinItemID);
    return found != player->mExchangeItemCounts.end() ? found->second : 0;
}

const char* UIExchangeBase::text(const char* id) { return UIFriendBase::text(id); }

ExchangeCtrl* UIExchangeBase::exchange() { return ExchangeCtrl::mpInstance; }

void UIExchangeBase::setupCoinLabel(engine::ui::Widget* root, int coins) {
    setLabelText(root, "possess_text", text("EXCHANGE_BADGE_COIN_HAVE"), true, engine::Color3B(0, 0, 0), 0.f);
    // The previous label goes first, so a repeated call replaces the number instead of drawing
    // over it.
    if (mpCoinLabel && mpCoinLabel->getParent()) mpCoinLabel->removeFromParent();
    mpCoinLabel = createGUIFontForNumberWithParent(root, "NR_coin", "coinCount", coins, kFontType, 0, kWhite);
}

// Units without badge info are left out. The entries point to the controller's own records, so
// they must not be used after those records are gone.
CharaBadgeDispInfoList UIExchangeBase::makeUnitBadgeList(const ExchangeCtrl& ctrl) {
    CharaBadgeDispInfoList list;
    for (const int unit : ctrl.getUnitIDList()) {
        bool next = false;
        const CharaBadgeInfo* info = ctrl.getCurrentCharaBadgeInfoWithUnitID(unit, &next);
        if (!info) continue;
        CharaBadgeDispInfo entry;
        // Without display data the key is 0, which sorts ahead of every positive key.
        entry.mSortKey = info->mpDispData ? info->mpDispData->sortKey : 0;
        entry.mBadgeID = info->mBadgeID;
        entry.mpInfo = info;
        entry.mpBadge = info->mpBadge;
        entry.mpDispData = info->mpDispData;
        entry.mGrade = info->mpBadge ? info->mpBadge->bdgRank : 0;
        entry.mbHave = info->mbHave;
        entry.mbNextObtainable = next;
        list.push_back(entry);
    }
    list.sortByKey();
    return list;
}

// exists may be null; it tells a missing record from a list that is merely empty. The leading 0
// from writeSeenBadgeIDs is returned too.
std::vector<int> UIExchangeBase::readSeenBadgeIDs(bool* exists) {
    std::vector<int> ids;
    const Json::Value* record = Util::SaveData::get(kNewCharaBadgeRecord);
    const bool found = record && Util::JsonValue::isArray(*record, kNewCharaBadgeKey);
    if (exists) *exists = found;
    if (!found) return ids;
    for (const Json::Value& id : Util::JsonValue::getArray(*record, kNewCharaBadgeKey))
        ids.push_back(Util::JsonValue::toInt(id));
    return ids;
}

void UIExchangeBase::writeSeenBadgeIDs(const std::vector<int>& ids) {
    Json::Value list(Json::arrayValue);
    // The 0 keeps the stored array from being empty, even when no badge is listed. {120, 0, 340}
    // is stored as [0, 120, 340], since IDs below 1 are dropped.
    list.append(0);
    for (const int id : ids)
        if (id > 0) list.append(id);
    Util::SaveData::setJson(kNewCharaBadgeRecord, kNewCharaBadgeKey, list);
    Util::SaveData::save();
}

}  // namespace CslTown
