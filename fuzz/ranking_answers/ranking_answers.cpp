// Feeds an arbitrary answer to each of the ranking window's eight readers,
// as the whole answer and as each member of an object, at a time inside
// and outside the periods it names.
#include <cstddef>
#include <cstdint>

#include "CastleTown/CslRanking4Records.h"
#include "Util/JsonValue.h"

namespace {

void feed(CslTown::CslRanking4Records& r, const Json::Value& v, const Util::DateTime& now) {
    r.readSingle(v, now);
    r.readFriend(v);
    r.readTsuyop(v);
    r.readTag(2, v, now);
    r.readTag(3, v, now);
    (void)r.readChat(v, now);
    (void)r.readDefense(v, now);
    r.readChara(v, 0);
    r.readChara(v, 2);
    for (int rank : {0, 1, 100}) {
        (void)CslTown::CslRanking4Records::findBand(r.mChatInfo.rewards, rank);
        (void)CslTown::CslRanking4Records::findBand(r.mCharaRewards, rank);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);
    for (const char* at : {"2026-12-29 08:00:00", "2040-01-01 00:00:00"}) {
        Util::DateTime now;
        now.parse(at);
        CslTown::CslRanking4Records records;
        feed(records, value, now);
        if (value.isObject()) {
            for (const std::string& key : value.getMemberNames()) feed(records, value[key], now);
        }
    }
    return 0;
}
