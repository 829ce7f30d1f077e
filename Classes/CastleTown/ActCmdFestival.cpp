#include "CastleTown/ActCmdFestival.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdFestivalQualifyInfo::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdFestivalSetOption::toJson(Json::Value& out) const {
    out["fesJoinSingle"] = mFesJoinSingle;
    out["fesJoinMulti"] = mFesJoinMulti;
    out[KeyStr::KEY_ACT] = getCmdString();
}

template <int N>
void ActCmdFestivalQualifyRanking<N>::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
}

template class ActCmdFestivalQualifyRanking<238>;
template class ActCmdFestivalQualifyRanking<239>;
template class ActCmdFestivalQualifyRanking<240>;

void ActCmdFesEntry::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

}  // namespace CslTown
