#pragma once
// The festival's requests: the qualifying league's info, the entries, the
// three rankings (one template by action ID) and the entry page's address.

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

// "festival/info"
class ActCmdFestivalQualifyInfo : public ActCmdBase {
public:
    static constexpr int kCmdID = 236;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// "festival/setOption": the single entry (0, 1) and the multi entry (0 none,
// 1 tag, 2 trio).
class ActCmdFestivalSetOption : public ActCmdBase {
public:
    static constexpr int kCmdID = 237;
    ActCmdFestivalSetOption(int single, int multi) : mFesJoinSingle(single), mFesJoinMulti(multi) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mFesJoinSingle;
    int mFesJoinMulti;
};

// The rankings: "act" only, the path by the action ID.
template <int N>
class ActCmdFestivalQualifyRanking : public ActCmdBase {
public:
    static constexpr int kCmdID = N;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return N; }
};

class ActCmdFestivalQualifyRankingSingle : public ActCmdFestivalQualifyRanking<238> {};
class ActCmdFestivalQualifyRankingTag : public ActCmdFestivalQualifyRanking<239> {};
class ActCmdFestivalQualifyRankingTrio : public ActCmdFestivalQualifyRanking<240> {};

// "battle/festivalEntryPage": the address of the entry page's button.
class ActCmdFesEntry : public ActCmdBase {
public:
    static constexpr int kCmdID = 198;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

}  // namespace CslTown
