#include "CastleTown/ActCmdBase.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"

namespace CslTown {

ActCmdBase::ActCmdBase() {
    mCreateTime.setPastMsec(Util::DateTime::millisecNow());
    mVServerTime = HTTPDataMediator::getVirtualServerTime();
}

const char* ActCmdBase::getCmdString() const { return ActCmdMgr::ActIDToActString(getCmdID()); }

}  // namespace CslTown
