/*
 * Runs a small state machine, advanced by update each frame, over the address list copied by init:
 * connect, wait, send the close request, disconnect, then take the next address or remove the
 * node. setStep zeroes the frame counter that the steps share, so each delay counts from the start
 * of its own step. The connection's state is read from the JSON-RPC status, while
 * BattleServerInstance opens and ends the connection. A new connection begins only once that
 * status is stopped, which keeps two servers from overlapping.
 */
#include "BattleEntry/CslTownBtlCloseBattleRoom.h"

#include <cstdarg>
#include <cstdio>

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/net/JsonRPC.h"
#include "engine/render/LabelTTF.h"

namespace {

const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kRed(255, 0, 0);
constexpr const char* kFont = "Helvetica-Bold";
constexpr float kFontSize = 30.f;

enum EStep { STEP_START = 0, STEP_CONNECT, STEP_WAIT_CONNECT, STEP_CLOSE, STEP_DISCONNECT, STEP_NEXT, STEP_END };

int status() { return Util::JsonRPC::getStatus(); }

// vsnprintf cuts the text at 511 characters, leaving room for the terminator.
std::string format(const char* fmt, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, args);
    return text;
}

}  // namespace

int CslTownBtlCloseBattleRoom::msiRunningInstanceCount = 0;

CslTownBtlCloseBattleRoom* CslTownBtlCloseBattleRoom::create(const std::vector<IpAddrPort>& addresses) {
#ifdef NDEBUG
    (void)addresses;
    return nullptr;
#else
    // update indexes the list without a check, so the empty list has to be turned away here.
    if (IsRunning() || addresses.empty() || status() != Util::JsonRPC::kStatusStopped) return nullptr;
    auto* node = new CslTownBtlCloseBattleRoom();
    // The destructor gives this count back, so IsRunning is true for the node's whole life, even
    // before it is added to a scene.
    ++msiRunningInstanceCount;
    node->init(addresses);
    node->autorelease();
    return node;
#endif
}

CslTownBtlCloseBattleRoom::~CslTownBtlCloseBattleRoom() { --msiRunningInstanceCount; }

bool CslTownBtlCloseBattleRoom::init(const std::vector<IpAddrPort>& addresses) {
    engine::Node::init();
    mAddresses = addresses;
    mStep = STEP_START;
    mIndex = 0;
    mFrames = 0;
    mErrorPos = engine::Point(0.f, 0.f);
    // The battle host runs its channel only while it is in a running scene.
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    if (getChildrenCount() == 0 && host) {
        // The extra reference keeps the host alive between leaving its old parent and becoming a
        // child here.
        host->retain();
        host->removeFromParent();
        addChild(host);
        host->release();
        host->scheduleUpdate();
    }
    scheduleUpdate();
    return true;
}

void CslTownBtlCloseBattleRoom::log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    if (!mpLogLabel) {
        mpLogLabel = engine::LabelTTF::create(text, kFont, kFontSize);
        if (!mpLogLabel) return;
        mpLogLabel->setColor(kGreen);
        addChild(mpLogLabel);
        return;
    }
    mpLogLabel->setString(text);
}

void CslTownBtlCloseBattleRoom::errorLog(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, kFontSize);
    if (!label) return;
    label->setColor(kRed);
    // Errors stack downwards: the first label sits at y -30, the second at -60.
    mErrorPos.y -= kLineHeight;
    label->setPosition(mErrorPos);
    addChild(label);
}

void CslTownBtlCloseBattleRoom::setStep(int step) {
    mStep = step;
    mFrames = 0;
}

void CslTownBtlCloseBattleRoom::update(float) {
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    const IpAddrPort& server = mAddresses[static_cast<std::size_t>(mIndex)];
    switch (mStep) {
        case STEP_START: setStep(STEP_CONNECT); break;
        case STEP_CONNECT:
            if (status() != Util::JsonRPC::kStatusStopped) break;
            log("Connect %s %d", server.address.c_str(), server.port);
            if (host) host->preBattleInitForOnline(server.address.c_str(), server.port, 0, 0, 0);
            setStep(STEP_WAIT_CONNECT);
            break;
        case STEP_WAIT_CONNECT:
            if (status() == Util::JsonRPC::kStatusConnected) {
                setStep(STEP_CLOSE);
                break;
            }
            // A connection not up by the 100th update of this step counts as failed. It still
            // passes through STEP_DISCONNECT, so the host ends the attempt before the next address
            // is tried.
            if (++mFrames >= kConnectFrames) {
                errorLog("Error %s %d", server.address.c_str(), server.port);
                setStep(STEP_DISCONNECT);
            }
            break;
        case STEP_CLOSE: {
            if (++mFrames < kCloseFrames) break;
            log("Close Room");
            BattleClientReqCmd::ReqCmdSystem request;
            // Before sign-in there is no user: the request still needs one.
            request.userID = CslTown::GetCurrentUserID() != 0 ? CslTown::GetCurrentUserID() : 1;
            request.cmdIdx = kCloseRoomCommand;
            request.prm0 = 0;
            request.sendCmd();
            setStep(STEP_DISCONNECT);
            break;
        }
        case STEP_DISCONNECT:
            if (++mFrames < kDisconnectFrames) break;
            log("Disconnect");
            if (host) host->endOnlineBattle();
            setStep(STEP_NEXT);
            break;
        case STEP_NEXT:
            if (++mFrames < kNextFrames || status() != Util::JsonRPC::kStatusStopped) break;
            // With three addresses the index runs 0, 1, 2; at 2 the test 3 < 3 fails and the run
            // ends, so the index stays valid for the lookup at the top of update.
            if (mIndex + 1 < static_cast<int>(mAddresses.size())) {
                ++mIndex;
                setStep(STEP_CONNECT);
            } else {
                setStep(STEP_END);
            }
            break;
        case STEP_END:
            // This may drop the last reference to the node, so no member is touched afterwards.
            removeFromParent();
            break;
        default: break;
    }
}
