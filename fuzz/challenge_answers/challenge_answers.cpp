// Feeds arbitrary text as the "challengeItem/Info" answer of the challenge
// letter window and as a released row name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "CastleTown/ui/UIChallengeTicketDialog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // A failed parse may leave a partly filled value; it is replaced by null, so readAnswer gets
    // either a whole document or null.
    if (!reader->parse(text, text + size, &value, &errors)) value = Json::Value();
    const UIChallengeTicketDialog::Answer answer = UIChallengeTicketDialog::readAnswer(value);
    if (answer.rewards.size() > UIChallengeTicketDialog::kMaxRewards) std::abort();
    // A reward listed with number 0 must not come through the reader.
    for (const UIChallengeTicketDialog::Reward& r : answer.rewards)
        if (r.itemID < 1 || r.number < 1) std::abort();
    // The raw bytes serve as the row name whether or not they parsed; 0 passes, a negative ID
    // aborts.
    if (UIChallengeTicketDialog::itemIDOfRow(std::string(text, size)) < 0) std::abort();
    return 0;
}
