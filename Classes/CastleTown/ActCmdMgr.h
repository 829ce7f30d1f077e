#pragma once
// The batching queue of server requests. Each request gets a running id and
// waits until 0.3 s have passed since the last one was added (or until a
// forced send); then everything queued travels as one envelope through the
// API client, with at most one envelope of this queue in flight. Every
// "actResult" of the answer goes to the callback of the request with the same
// id and action, the answer's "playerinfo" to the player's state first.
// A batch asks for a gzip-encoded answer when one of its requests does.
// Session-ending error codes open the shared error dialog.
//
// A node: it runs from the scene it was added to. Callback targets are
// retained while their request waits for its answer; when the queue is
// cleaned up (its scene ends) it drops every waiting entry and the answer
// to its envelope, so nothing reaches a screen that has gone.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "engine/scene/Node.h"

namespace CslTown {

class ActCmdMgr : public engine::Node {
public:
    static constexpr float kBatchDelay = 0.3f;
    static constexpr int kMaxCmdID = 0x3fffffff;
    // The crop sound of the food counter's effect after an answer.
    static constexpr int kCropSEKind = 5;

    struct ReqCmd {
        int id = 0;
        int actionID = -1;
        engine::Ref* target = nullptr;  // retained by the queue while waiting
        SEL_ActCmdCallback callback = nullptr;
    };

    static ActCmdMgr* create();
    bool init() override;
    ~ActCmdMgr() override;

    // Queues a copy of the request; its id, or 0 when the queue is disabled.
    int add(const ActCmdBase& cmd);
    int getCmdCount() const { return static_cast<int>(mActions.size()); }
    // Sends at the next update (once the batch in flight is answered);
    // returns the number queued.
    int sendImmediately();
    void setEnable(bool enable) { mbEnable = enable; }
    bool isEnable() const { return mbEnable; }
    bool isInFlight() const { return mbInFlight; }
    bool isIncludeActCmd(int actionID) const;
    bool isIncludeActCmd(const std::vector<int>& actionIDs) const;
    // Drops the waiting entries of that target: no answer reaches it.
    void removeByTarget(engine::Ref* target);
    void clearReqCmdArr();
    // After the retries ran out: lets the queue send again.
    void clearStatusForError() { mbInFlight = false; }
    const std::vector<ReqCmd>& getReqCmdArr() const { return mReqCmdArr; }
    // The next request id: 1, 2, ... 0x3fffffff, then 1 again.
    int getCmdID();
    // Where the numbering goes on (1..0x3fffffff; anything else starts at 1).
    void setNextCmdID(int id) { mNextID = id >= 1 && id <= kMaxCmdID ? id : 1; }

    void update(float dt) override;
    void cleanup() override;

    // The answer to this queue's envelope: the unwrapped Json::Value or null.
    void onHttp(void* answer, int length, const char* tag, void* userData);

    static const char* ActIDToActString(int id);
    static int ActStringToActID(const char* path);

    // The error code and action ID of the action result being handled, set
    // before its callback runs.
    static int msLastErr;
    static int msLastCmdID;
    // The answer being handled brought the player's ruby count: a finish-now
    // paid on the server leaves its price to that count.
    static bool msbLastAnswerHadRubies;

protected:
    ActCmdMgr() = default;

    void send();
    void decodeActResponse(ReqCmd& entry, int err, const Json::Value& response);
    void handleErr(int err);

private:
    static void registerReset();
    void releaseEntries(std::vector<ReqCmd>& entries);
    // Drops the waiting entries of the batch in flight.
    void releaseSentEntries();
    // The HUD's counter effects for the counts the answer carried.
    static void kickCounterEffects(const Json::Value& playerInfo);

    // The requests waiting to be sent, by running id.
    std::map<int, ActCmdBase::Queued> mActions;
    std::vector<ReqCmd> mReqCmdArr;
    std::vector<int> mSentIDs;  // the request ids of the batch in flight
    int mNextID = 1;
    bool mbInFlight = false;
    float mBatchTimer = 0.f;
    bool mbForced = false;
    bool mbEnable = true;
};

}  // namespace CslTown
