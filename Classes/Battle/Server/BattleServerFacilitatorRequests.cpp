// Client request execution of the room.
#include "Battle/Server/BattleServerFacilitator.h"

#include "Battle/Protocol/BattleReqCmd.h"

namespace BtlServer {

// STUB(requests): least forms so the room links; the request owner replaces
// them. Requests are queued and dropped unexecuted.
void BattleServerFacilitator::pushClientReqCmd(BattleClientReqCmd::ReqCmdBase* request) {
    if (request) requestQueue.push_back(request);
}

void BattleServerFacilitator::forcedPushClientReqCmdForced(BattleClientReqCmd::ReqCmdBase* request) {
    pushClientReqCmd(request);
}

void BattleServerFacilitator::connectedUser(unsigned) {}
void BattleServerFacilitator::disconnectedUser(unsigned) {}

void BattleServerFacilitator::execClientReqCmd(BattleData&) {
    for (int n = 0; n < 100 && !requestQueue.empty(); ++n) {
        delete requestQueue.front();
        requestQueue.pop_front();
    }
}

void BattleServerFacilitator::updateFrameOfAllClient() {}

}  // namespace BtlServer
