#include "BattleEntry/AuiTrophy.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {

int AuiTrophy::sTrophyID = -1;
int AuiTrophyDetail::sDisplayTrophyID = -1;

namespace {
const bool kResetRegistered = (engine::registerStateReset("CslTown::AuiTrophy",
                                                          [] {
                                                              AuiTrophy::sTrophyID = -1;
                                                              AuiTrophyDetail::sDisplayTrophyID = -1;
                                                          }),
                               true);
}  // namespace

}  // namespace CslTown
