/*
 * Writes the JSON bodies of the requests that carry one field beside the action entry from
 * writeAct.
 */
#include "CastleTown/ActCmdNews.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

template <int ID>
void ActCmdNewsU64<ID>::toJson(Json::Value& out) const {
    writeAct(out);
    // The cast settles which Json::Value constructor is meant, whatever built-in type uint64_t
    // stands for on the platform.
    out[mKey] = Json::Value(static_cast<Json::UInt64>(mValue));
}

void ActCmdNewsGetUserData::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("userID")] = mUserID;
}

template class ActCmdNewsList<179>;
template class ActCmdNewsList<180>;
template class ActCmdNewsList<181>;
template class ActCmdNewsList<182>;
template class ActCmdNewsList<183>;
template class ActCmdNewsList<184>;
template class ActCmdNewsList<185>;
template class ActCmdNewsList<186>;
template class ActCmdNewsList<230>;
template class ActCmdNewsList<234>;
// toJson is defined only in this file, so an ID without a line here compiles but fails to link.
template class ActCmdNewsU64<96>;
template class ActCmdNewsU64<145>;
template class ActCmdNewsU64<218>;

}  // namespace CslTown
