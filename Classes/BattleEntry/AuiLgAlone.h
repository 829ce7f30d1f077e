#pragma once
// The single-league entry: the player's standing (class, rank, points,
// strength), the league period with its count-down, the league tickets and
// the way in: a ticket, or a paid entry while the period still sells one.

#include "BattleEntry/BuiBase.h"
#include "CastleTown/ui/CsltTimer.h"
#include "Util/Singleton.h"

class GUILeagueIcon;

namespace CslTown {

class AuiLgAlone : public BuiBase, public Singleton<AuiLgAlone> {
public:
    static constexpr const char* kScreenName = "AuiLgAlone";
    static constexpr const char* kLayoutFile = "cbz_league_1vs1.ExportJson";
    static constexpr int kTitleIcon = 9;
    static constexpr int kBoardKind = 2;
    // From this class on the strength points always show.
    static constexpr int kValueStrengthClass = 455;
    static constexpr int kRubyPurchaseItem = 24;

    static AuiLgAlone* create();
    ~AuiLgAlone() override;
    bool init() override;
    void update(float dt) override;

    // The standing and period panels, open or closed.
    void setUpInfo();
    // The period count-down towards the target chosen by setUpInfo.
    void setUpTime(unsigned unused);
    void setUpOpenLeague();
    void setUpCloseLeague();

    int getStep() const { return mStep; }
    bool isOpen() const { return mbOpen; }
    bool isRefreshing() const { return mbRefresh; }
    const Util::DateTime& getTarget() const { return mTarget; }

protected:
    AuiLgAlone();

private:
    void releaseIcons();

    int mStep = 0;
    Util::DateTime mTarget;
    bool mbOpen = false;
    bool mbRefresh = true;
    CsltTimer mTimer;
    GUILeagueIcon* mpIcons[2] = {nullptr, nullptr};  // retained
};

}  // namespace CslTown
