#pragma once
// The base of every request to the game server: a small value that names
// its action by ID, writes its own members into a JSON object and carries
// the member callback that receives the action's "response". Senders build
// one on the stack, set the callback and hand it to a request queue, which
// copies what it needs.

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "CastleTown/HTTPDataMediator.h"
#include "Util/DateTime.h"
#include "Util/JsonValue.h"
#include "engine/base/Ref.h"

namespace CslTown {

using SEL_ActCmdCallback = void (engine::Ref::*)(const Json::Value& response);
#define actcmd_selector(_SEL) static_cast<::CslTown::SEL_ActCmdCallback>(&_SEL)

// A request's members written straight into the compact text of its batch
// action, without a tree: one call per member, in the library's order of
// member names (JsonValue::nameOrder). The running fields of the queue ("id",
// "pastSec", "vsvrTime") go in at their places and take the place of members
// of the same names. A member out of that order, or written twice, spoils the
// text (as does a name of more than 47 bytes), and the queue takes the
// request's tree instead.
class ActCmdText {
public:
    void member(const char* name, int value);
    void member(const char* name, bool value);
    void member(const char* name, const char* text);
    void member(const char* name, const std::string& text);
    // Any value, as the compact writer writes it.
    void member(const char* name, const Json::Value& value);
    // An array of numbers.
    void member(const char* name, const int* values, std::size_t count);

private:
    friend class ActCmdBase;
    ActCmdText(std::string& out, int id, const std::string& vsvrTime);
    // Whether the text may be sent; where the value of "pastSec" goes.
    bool finish(std::size_t& pastSecAt);
    // Writes the running fields before `name`; false when one of them takes its place.
    bool before(const char* name);
    void runningField(int index);
    // The separator (or the opening brace) and the member's name.
    void name(const char* name);

    std::string& out_;
    Util::JsonValue::Writer text_;
    int id_;
    const std::string& vsvrTime_;
    // The last member's name; a longer one is sent by the tree.
    char last_[48] = {};
    std::size_t lastSize_ = 0;
    int running_ = 0;   // the running fields written
    std::size_t pastSecAt_ = 0;
    bool first_ = true;
    bool spoiled_ = false;
};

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
    // Writes "act". Its name and text are the program's own constants: kept
    // in the tree without a copy (as are the members' literal names).
    void writeAct(Json::Value& out) const;

    // What a queue keeps of a request until its batch goes out.
    struct Queued {
        // The compact text of the action but for the value of "pastSec",
        // which goes at `pastSecAt`; or, when it is empty, the request's tree.
        std::string text;
        std::size_t pastSecAt = 0;
        Json::Value members;
        std::string vsvrTime;  // as the envelope writes it
        int64_t createMsec = 0;
        bool acceptEncoding = false;  // takes a gzip answer

        HTTPDataMediator::BatchAction batchAction(int id, int pastSec) const;
    };
    // Fills `out` for the action of running id `id`.
    void queue(int id, Queued& out) const;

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
    // The members of toJson written straight, for the requests sent often;
    // false (the default) sends the tree of toJson.
    virtual bool writeMembers(ActCmdText& out) const {
        (void)out;
        return false;
    }

    Util::DateTime mCreateTime;
    Util::DateTime mVServerTime;
    engine::Ref* mpTarget = nullptr;
    SEL_ActCmdCallback mCallback = nullptr;
    bool mbAcceptEncoding = false;
};

}  // namespace CslTown
