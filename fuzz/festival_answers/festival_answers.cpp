// Feeds arbitrary text as the five festival answers: the qualifying info,
// the single ranking, the tag or trio ranking (read twice, as a window reads
// a tab again), the entries' "isUpdate" and the entry page's "url".
#include <cstddef>
#include <cstdint>
#include <string>

#include "CastleTown/UIFesQualifyElement.h"
#include "Util/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace CslTown::UIFesQualifyElement;
    Json::Value value;
    Util::JsonValue::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, value);
    FesQualifyInfo info;
    info.initWithJson(value);
    RankingSingleInfo single;
    single.initWithJson(value);
    for (const RankingElemSingle& row : single.mJoinList.mList) (void)row.isMine();
    RankingMultiInfo multi;
    multi.initWithJson(value);
    multi.initWithJson(Util::JsonValue::member(value, "tag"));
    for (const RankingElemMulti& team : multi.mMyTeams.mList) (void)team.isIncludeMyData();
    const Json::Value& update = Util::JsonValue::member(value, "isUpdate");
    (void)(update.isInt() && update.asInt() != 0);
    std::string url;
    Util::JsonValue::readString(value, "url", url);
    return 0;
}
