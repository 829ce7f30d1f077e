#pragma once
// The team-league entry: 2 vs 2 and 3 vs 3 for a team-league ticket, or a
// paid entry while the period sells one.

#include "BattleEntry/BuiBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class AuiLgMulti : public BuiBase, public Singleton<AuiLgMulti> {
public:
    static constexpr const char* kScreenName = "AuiLgMulti";
    static constexpr const char* kLayoutFile = "cbz_league_team.ExportJson";
    static constexpr int kTitleIcon = 9;
    static constexpr int kRubyPurchaseItem = 25;

    static AuiLgMulti* create();
    ~AuiLgMulti() override;
    bool init() override;
    void update(float dt) override;

    int getStep() const { return mStep; }
    int getBoughtMode() const { return mBoughtMode; }

protected:
    AuiLgMulti();

private:
    int mStep = 0;
    int mBoughtMode = 35;
};

}  // namespace CslTown
