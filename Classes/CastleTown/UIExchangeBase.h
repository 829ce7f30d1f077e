#pragma once
// The badge exchange's screens share this base: a layout screen placed just
// above the town's window frame at its touch priority, its buttons
// registered under its screen name, on the town's interface layer. It also
// holds what every exchange screen shows and reads: the player's exchange
// coins, one badge as a screen shows it, and the record of badges already
// seen.

#include <string>
#include <vector>

#include "GUI/GUIBase.h"

namespace DataBase {
class MasterBadge;
class MasterBadgeDispData;
}  // namespace DataBase

class GUICharaBadgeIcon;
class GUIFont;

namespace CslTown {

struct CharaBadgeInfo;
class ExchangeCtrl;

// One badge as a screen shows it.
struct CharaBadgeDispInfo {
    CharaBadgeDispInfo() { clean(); }
    void clean();

    int mSortKey;
    int mBadgeID;
    const CharaBadgeInfo* mpInfo;  // may be null
    const DataBase::MasterBadge* mpBadge;
    const DataBase::MasterBadgeDispData* mpDispData;
    GUICharaBadgeIcon* mpIcon;  // the screen's widget, not owned
    bool mbNew;
    bool mbHave;
    bool mbNextObtainable;
    int mGrade;
};

class CharaBadgeDispInfoList : public std::vector<CharaBadgeDispInfo> {
public:
    // By sort key, ascending.
    void sortByKey();
};

class UIExchangeBase : public GUIBase {
public:
    // The exchange coin: item 100 of the player's exchange items.
    static constexpr int kCoinItemID = 100;
    // Saved records: the badges already seen, and the first visit.
    static constexpr int kNewCharaBadgeRecord = 25;
    static constexpr const char* kNewCharaBadgeKey = "NEW_CHARA_BADGE";
    static constexpr int kVisitedRecord = 27;
    static constexpr const char* kVisitedKey = "VISITED";

    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The player's exchange coins (0 without a player or without any).
    static int getCoinCount();
    // The text of the id; empty when the table has none.
    static const char* text(const char* id);
    static ExchangeCtrl* exchange();
    // "possess_text" and the coin count in "NR_coin" (white) under `root`.
    void setupCoinLabel(engine::ui::Widget* root, int coins);

    // The badge each unit shows, in the order the units first appear in the
    // badge list, sorted by key (no new marks yet).
    static CharaBadgeDispInfoList makeUnitBadgeList(const ExchangeCtrl& ctrl);
    // The IDs the saved record lists; `exists` false without the record.
    static std::vector<int> readSeenBadgeIDs(bool* exists);
    // The record rewritten as 0 followed by every ID above 0, and saved.
    static void writeSeenBadgeIDs(const std::vector<int>& ids);

protected:
    UIExchangeBase(const char* name, const char* layout);

    GUIFont* mpCoinLabel = nullptr;  // in "NR_coin"
};

}  // namespace CslTown
