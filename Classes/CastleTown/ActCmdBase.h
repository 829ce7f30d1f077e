#pragma once
// The base of every request to the game server: a small value that names
// its action by ID, writes its own members into a JSON object and carries
// the member callback that receives the action's "response". Senders build
// one on the stack, set the callback and hand it to a request queue, which
// copies what it needs.

#include <json/json.h>

#include "Util/DateTime.h"
#include "engine/base/Ref.h"

namespace CslTown {

using SEL_ActCmdCallback = void (engine::Ref::*)(const Json::Value& response);
#define actcmd_selector(_SEL) static_cast<::CslTown::SEL_ActCmdCallback>(&_SEL)

class ActCmdBase {
public:
    // Stamps the device's local time and the virtual server time of now.
    ActCmdBase();
    ActCmdBase(const ActCmdBase&) = default;
    ActCmdBase& operator=(const ActCmdBase&) = default;
    virtual ~ActCmdBase() = default;

    // Writes "act" (getCmdString) and the request's own members.
    virtual void toJson(Json::Value& out) const = 0;
    // An index into cpActCmdTable.
    virtual int getCmdID() const = 0;
    virtual const char* getCmdString() const;

    // The target is not retained here; the queue that takes the request
    // keeps it alive until the answer has been handed over.
    void setCallback(engine::Ref* target, SEL_ActCmdCallback callback) {
        mpTarget = target;
        mCallback = callback;
    }
    engine::Ref* getTarget() const { return mpTarget; }
    SEL_ActCmdCallback getCallback() const { return mCallback; }
    const Util::DateTime& getCreateTime() const { return mCreateTime; }
    const Util::DateTime& getVServerTime() const { return mVServerTime; }
    // The batch that carries this request asks for a gzip-encoded answer.
    void setAcceptEncoding(bool accept) { mbAcceptEncoding = accept; }
    bool isAcceptEncoding() const { return mbAcceptEncoding; }

protected:
    Util::DateTime mCreateTime;
    Util::DateTime mVServerTime;
    engine::Ref* mpTarget = nullptr;
    SEL_ActCmdCallback mCallback = nullptr;
    bool mbAcceptEncoding = false;
};

}  // namespace CslTown
