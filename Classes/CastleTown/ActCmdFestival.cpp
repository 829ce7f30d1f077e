/*
 * Writes the festival requests' bodies; only the option request adds members of its own.
 */
#include "CastleTown/ActCmdFestival.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdFestivalQualifyInfo::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdFestivalSetOption::toJson(Json::Value& out) const {
    out[Json::StaticString("fesJoinSingle")] = mFesJoinSingle;
    out[Json::StaticString("fesJoinMulti")] = mFesJoinMulti;
    writeAct(out);
}

template <int N>
void ActCmdFestivalQualifyRanking<N>::toJson(Json::Value& out) const {
    writeAct(out);
}

// The template's toJson is defined in this source file, so a ranking with another ID needs its own
// instantiation here to link.
template class ActCmdFestivalQualifyRanking<238>;
template class ActCmdFestivalQualifyRanking<239>;
template class ActCmdFestivalQualifyRanking<240>;

void ActCmdFesEntry::toJson(Json::Value& out) const { writeAct(out); }

}  // namespace CslTown
