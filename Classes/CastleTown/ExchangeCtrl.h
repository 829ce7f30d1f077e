#pragma once
// The badge exchange window, as the town and the lobby open it: the least
// town window (TownWindow) until its screen is built. It places itself on the
// town's interface layer and names its mode in its caption.

#include <string>
#include <vector>

#include "CastleTown/TownWindow.h"
#include "Chat/FriendActCmdCtrl.h"

namespace CslTown {

class ExchangeCtrl : public TownWindow, public Singleton<ExchangeCtrl> {
public:
    static constexpr const char* kScreenName = "ExchangeCtrl";
    // The exchange's stadium page.
    static constexpr int kModeStadium = 4;

    // The exchange opened the stadium entry: back from there returns to it.
    static bool sbJumpToStadium;

    // Auto-released; null when it cannot be made. A live one closes first.
    static ExchangeCtrl* create(int mode, bool) {
        return placeOnTown(make<ExchangeCtrl>([mode] { return new ExchangeCtrl(mode); }));
    }
    int getMode() const { return mMode; }

    // The badges of "exchange/info" (filled by the friend request
    // controller) and the owned counts by rank.
    std::vector<CharaBadgeInfo> mCharaBadgeList;
    int mHaveBadgeByRank[3] = {};
    // Marks the badge owned and counts it in its grade (1 to 3); false when
    // the list has no such badge.
    bool addCharaBadge(int badgeID);

protected:
    // The bar that opened it hears that it closed.
    void leave() override;
    std::string caption() const override { return std::string(kScreenName) + " " + std::to_string(mMode); }

private:
    explicit ExchangeCtrl(int mode) : TownWindow(kScreenName), Singleton<ExchangeCtrl>(this), mMode(mode) {}

    int mMode;
};

}  // namespace CslTown
