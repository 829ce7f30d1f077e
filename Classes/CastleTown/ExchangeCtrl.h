#pragma once
// The badge exchange's navigation: one exchange screen at a time (the top,
// the badge holder, the badge detail) inside the town's window frame,
// switched by mode over a fixed table that gives each screen its back and
// close targets. It holds the badge list that "exchange/info" fills and
// answers the frame's back and close buttons; leaving gives the town back
// (frame, bar menu, music) or hands over to the stadium entry. The one live
// instance of its class.

#include <vector>

#include "CastleTown/FrameScreenCtrl.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Util/Singleton.h"

namespace CslTown {

struct CharaBadgeDispInfo;
class CharaBadgeDispInfoList;

enum EExchangeMode : int {
    EXCHANGE_MODE_NONE = 0,
    EXCHANGE_MODE_BACK = 1,
    EXCHANGE_MODE_END = 2,
    EXCHANGE_MODE_STADIUM = 3,
    EXCHANGE_MODE_TOP = 4,
    EXCHANGE_MODE_HOLDER = 5,
    EXCHANGE_MODE_DETAIL = 6,
};

class ExchangeCtrl : public FrameScreenCtrl, public Singleton<ExchangeCtrl> {
public:
    struct ModeRow {
        int mode;
        int back;
        int close;
    };
    static constexpr int kModeRows = 4;
    static const ModeRow kModeTable[kModeRows];
    // The mode the exchange opens on (the bar's and the stadium's return).
    static constexpr int kModeStadium = EXCHANGE_MODE_TOP;
    static constexpr int kStadiumEntryMode = 117;
    static constexpr size_t kListRoom = 200;

    // The exchange was opened from the bar building.
    static bool sbBarTouchCtrl;
    // The exchange opened the stadium entry: back from there returns to it.
    static bool sbJumpToStadium;

    // Auto-released, on the town's interface layer; null without the town's
    // window frame. A live one leaves first.
    static ExchangeCtrl* create(int mode, bool closeWindow);

    bool init(int mode, bool closeWindow);
    void setMode(int mode, int param) override;
    // Ends the exchange as its back button would.
    void close() { setMode(EXCHANGE_MODE_END, 0); }

    // Marks the badge owned and counts it in its grade (1 to 3); false when
    // the list has no such badge.
    bool addCharaBadge(int badgeID);
    // The badge the holder shows for a unit: its best owned grade, else its
    // lowest unowned one (null when it has none). `nextObtainable` (may be
    // null) tells whether the next grade can be exchanged now.
    const CharaBadgeInfo* getCurrentCharaBadgeInfoWithUnitID(int unitID, bool* nextObtainable) const;
    // The info of a badge ID; null when the list has none.
    const CharaBadgeInfo* findCharaBadgeInfo(int badgeID) const;
    // The units in the order they first appear in the badge list.
    std::vector<int> getUnitIDList() const;
    // Replaces the displayed order with the badge IDs of the list.
    void createCharaBadgeIDLIst(const CharaBadgeDispInfoList& list);
    const std::vector<int>& getCharaBadgeIDList() const { return mCharaBadgeIDList; }

    const ModeRow* getModeRow() const { return mpModeRow; }
    static const ModeRow* findRow(int mode);

    // The badges of "exchange/info" (filled by the friend request
    // controller) and the owned counts by grade.
    std::vector<CharaBadgeInfo> mCharaBadgeList;
    int mHaveBadgeByRank[3] = {};

private:
    ExchangeCtrl();
    bool frameTargets(int& back, int& close) const override;
    void leave();
    void jumpToStadium();
    void forgetLive();

    const ModeRow* mpModeRow = nullptr;
    bool mbCloseWindow = true;
    std::vector<int> mCharaBadgeIDList;
};

}  // namespace CslTown
