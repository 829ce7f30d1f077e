/*
 * Each request writes its action into the JSON and reports its own command number; deleting a
 * single mail also sends the ID given at construction.
 */
#pragma once
// The mail box's requests: "mailBox/info", "mailBox/deleteAll" and
// "mailBox/delete" {"mailboxID"}.

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/KeyStr.h"

namespace CslTown {

// A request of its action alone.
template <int ID>
class ActCmdMailPlain : public ActCmdBase {
public:
    static constexpr int kCmdID = ID;
    void toJson(Json::Value& out) const override { writeAct(out); }
    int getCmdID() const override { return kCmdID; }
};

using ActCmdMailList = ActCmdMailPlain<151>;
using ActCmdMailAllDelete = ActCmdMailPlain<152>;

class ActCmdMailDelete : public ActCmdBase {
public:
    static constexpr int kCmdID = 153;
    explicit ActCmdMailDelete(unsigned int mailboxID) : mMailboxID(mailboxID) {}
    void toJson(Json::Value& out) const override {
        writeAct(out);
        // Written as an unsigned number, so an ID above 2147483647 does not turn negative in the
        // JSON.
        out[Json::StaticString("mailboxID")] = Json::Value(static_cast<Json::UInt>(mMailboxID));
    }
    int getCmdID() const override { return kCmdID; }

private:
    unsigned int mMailboxID;
};

}  // namespace CslTown
