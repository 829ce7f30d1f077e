// The battle report list answers as the game server sends them: any text,
// read as JSON and merged as every kind's answer. Each answer adds at most
// its cap of entries of its own kind, and the merged list sorts newest first.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CastleTown/BtlReportInfo.h"
#include "Util/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value answer;
    const char* text = reinterpret_cast<const char*>(data);
    if (!Util::JsonValue::parse(text, text + size, answer)) answer = Json::Value();
    CslTown::CommonInfoArr list;
    for (int kind = 0; kind < CslTown::PHP_API_COUNT; ++kind) {
        const size_t before = list.size();
        const int added = list.appendAnswer(answer, static_cast<CslTown::EPhpApiID>(kind));
        if (added < 0 || added > CslTown::CommonInfoArr::kMaxPerAnswer) __builtin_trap();
        if (list.size() != before + static_cast<size_t>(added)) __builtin_trap();
        for (size_t i = before; i < list.size(); ++i) {
            if (list[i].mKind != kind) __builtin_trap();
            if (list[i].mDefense.mCannonMembers.size() > CslTown::DefenseInfo::kMaxCannonMembers) __builtin_trap();
        }
    }
    list.sortByCreateDate();
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i - 1].mDate < list[i].mDate) __builtin_trap();
    return 0;
}
