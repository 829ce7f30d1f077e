// Feeds arbitrary text as the collaboration's mission lists: the receive
// list and the send map of the collaboration list, and the send, login and
// receive parts of the event windows, read twice as a window reads a second
// answer over the first.
#include <cstddef>
#include <cstdint>

#include "CastleTown/CollaboRecords.h"
#include "Util/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace CslTown::CollaboRecords;
    Json::Value value;
    Util::JsonValue::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, value);
    const std::vector<ReceiveList> received = readReceiveList(Util::JsonValue::member(value, "receiveList"));
    for (const ReceiveList& mission : received) (void)mission.itemList.size();
    const SendMap sent = readSendMap(Util::JsonValue::member(value, "sendList"));
    for (const auto& group : sent) (void)group.second.size();
    EventAnswer answer;
    readEventAnswer(value, answer);
    readEventAnswer(value, answer);
    return 0;
}
