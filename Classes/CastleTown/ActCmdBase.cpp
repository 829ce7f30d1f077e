/*
 * Turns a request into what a queue keeps until its batch goes out. queue() first offers
 * writeMembers an ActCmdText, which merges the request's members with the queue's running fields
 * in one pass and notes where the value of "pastSec" belongs. If the request declines or the text
 * is spoiled, queue() empties the text and builds the tree with toJson, and batchAction reads that
 * emptiness to choose the form.
 */
#include "CastleTown/ActCmdBase.h"

#include <cstring>
#include <string_view>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/KeyStr.h"

namespace CslTown {

namespace {

// The running fields in name order.
const char* const kRunningFields[] = {KeyStr::KEY_ID, KeyStr::KEY_PAST_SEC, KeyStr::KEY_VSVR_TIME};
constexpr int kRunningFieldCount = 3;
constexpr int kPastSecField = 1;

// Room for the text of a usual action, so it is not grown piece by piece.
constexpr std::size_t kActionTextRoom = 256;

}  // namespace

ActCmdText::ActCmdText(std::string& out, int id, const std::string& vsvrTime)
    : out_(out), text_(out, Util::JsonValue::TextForm::kPlain), id_(id), vsvrTime_(vsvrTime) {
    // name() takes an empty buffer as the sign to write the opening brace, so leftover text would
    // start the object with a comma.
    out_.clear();
}

void ActCmdText::name(const char* name) {
    if (out_.empty()) {
        out_.reserve(kActionTextRoom);
        out_ += '{';
    } else {
        out_ += ',';
    }
    text_.quoted(name);
    out_ += ':';
}

void ActCmdText::runningField(int index) {
    this->name(kRunningFields[index]);
    switch (index) {
    case 0: text_.integer(id_); break;
    // Records the offset just after the colon and writes no value: after {"id":7,"pastSec": it is
    // 18.
    case kPastSecField: pastSecAt_ = out_.size(); break;
    default: text_.quoted(vsvrTime_.data(), vsvrTime_.size()); break;
    }
}

bool ActCmdText::before(const char* name) {
    if (!name) {
        spoiled_ = true;
        return false;
    }
    const std::string_view current(name);
    if (current.size() >= sizeof last_) {
        spoiled_ = true;
        return false;
    }
    // A repeated name compares as 0 and spoils the text too. Writing goes on regardless, because
    // finish() reports the result at the end.
    if (!first_ && Util::JsonValue::nameOrder(std::string_view(last_, lastSize_), current) >= 0) spoiled_ = true;
    first_ = false;
    std::memcpy(last_, current.data(), current.size());
    lastSize_ = current.size();
    // Merges two sorted lists. For "mode" after "act", "id" sorts lower and is written, "pastSec"
    // sorts higher and stops the loop, then "mode" follows. On an equal name the running field
    // stands and the caller skips its own value.
    while (running_ < kRunningFieldCount) {
        const int order = Util::JsonValue::nameOrder(kRunningFields[running_], name);
        if (order > 0) break;
        runningField(running_++);
        if (order == 0) return false;
    }
    this->name(name);
    return true;
}

void ActCmdText::member(const char* name, int value) {
    if (before(name)) text_.integer(value);
}

void ActCmdText::member(const char* name, bool value) {
    if (before(name)) text_.text(value ? "true" : "false");
}

void ActCmdText::member(const char* name, const char* text) {
    if (!text) {
        spoiled_ = true;
        return;
    }
    if (before(name)) text_.quoted(text);
}

void ActCmdText::member(const char* name, const std::string& text) {
    if (before(name)) text_.quoted(text.data(), text.size());
}

void ActCmdText::member(const char* name, const Json::Value& value) {
    if (before(name)) text_.value(value);
}

void ActCmdText::member(const char* name, const int* values, std::size_t count) {
    if (!before(name)) return;
    out_ += '[';
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out_ += ',';
        text_.integer(values[i]);
    }
    out_ += ']';
}

bool ActCmdText::finish(std::size_t& pastSecAt) {
    while (running_ < kRunningFieldCount) runningField(running_++);
    out_ += '}';
    pastSecAt = pastSecAt_;
    return !spoiled_;
}

ActCmdBase::ActCmdBase() {
    mCreateTime.setPastMsec(Util::DateTime::millisecNow());
    mVServerTime = HTTPDataMediator::getVirtualServerTime();
}

const char* ActCmdBase::getCmdString() const { return ActCmdMgr::ActIDToActString(getCmdID()); }

void ActCmdBase::writeAct(Json::Value& out) const {
    // The tree keeps this pointer without a copy, so an override of getCmdString has to return
    // text that outlives it.
    out[Json::StaticString(KeyStr::KEY_ACT)] = Json::StaticString(getCmdString());
}

void ActCmdBase::queue(int id, Queued& out) const {
    out.createMsec = mCreateTime.getPastMsec();
    mVServerTime.toString(out.vsvrTime, 0);
    out.acceptEncoding = mbAcceptEncoding;
    out.members = Json::Value();
    ActCmdText text(out.text, id, out.vsvrTime);
    if (writeMembers(text) && text.finish(out.pastSecAt)) return;
    out.text.clear();
    out.pastSecAt = 0;
    out.members = Json::Value(Json::objectValue);
    toJson(out.members);
}

HTTPDataMediator::BatchAction ActCmdBase::Queued::batchAction(int id, int pastSec) const {
    // The action points into this Queued, which must stay alive and unchanged while the action is
    // in use.
    HTTPDataMediator::BatchAction action{&members, id, pastSec, vsvrTime.c_str()};
    if (!text.empty()) {
        action.text = &text;
        action.pastSecAt = pastSecAt;
    }
    return action;
}

}  // namespace CslTown
