#pragma once
// The battle-entry request controller, as far as the player state asks it:
// whether the player takes part as staff in the running real-time event.

#include "Util/DateTime.h"
#include "Util/Singleton.h"
#include "engine/base/Ref.h"

namespace CslTown {

class AuiActCmdCtrl : public engine::Ref, public Singleton<AuiActCmdCtrl> {
public:
    struct RealEventStaff {
        bool invalid = true;
        Util::DateTime start;
        Util::DateTime end;
        bool staff = false;
    };

    static AuiActCmdCtrl* create();
    bool init() { return true; }
    // Within the staff record's window (both ends included) with the staff flag set.
    bool isMyRealEvent() const;

    // The leader of the last battle, handed over when a battle scene leaves for the town.
    void setLeaderUnitID(int unitID) { mLeaderUnitID = unitID; }
    int getLeaderUnitID() const { return mLeaderUnitID; }

    RealEventStaff mRealEventStaff;

protected:
    AuiActCmdCtrl() : Singleton<AuiActCmdCtrl>(this) {}

private:
    int mLeaderUnitID = 0;
};

}  // namespace CslTown
