// Answers the start-up reads: the first byte picks the reader (the player
// data and options, the tournament re-entry), the rest is the answer's JSON
// (a text that does not parse arrives as a JSON string). Nothing may crash;
// the re-entry always ends in an answer. The name entry's answers are
// fuzz/name_answers: the two layers share no code past their dialogs, and
// apart each target's inputs cover what its own reader does.
#include <cstdint>
#include <cstdlib>

#include "../StartUpFuzz.h"
#include "Entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startupfuzz::keptLayer<Entry>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    startupfuzz::Kept<Entry>& kept = startupfuzz::keptLayer<Entry>();
    Entry* entry = kept.layer;
    Json::Value answer = startupfuzz::answerOf(data + 1, size - 1);
    {
        engine::AutoreleasePool pool;
        if (data[0] % 2 == 0) {
            entry->getDataCallback_All(&answer, 1, nullptr, nullptr);
            while (entry->isSchemeDialogOpen()) entry->schemeDialogCallback(UIDialogBase::DLG_BTN_OK);
        } else {
            entry->callback_tournamentReEntry(&answer, 1, nullptr, nullptr);
            if (entry->getReEntryAnswer() != 1 && entry->getReEntryAnswer() != 2) std::abort();
        }
        kept.dropAddedChildren();
    }
    startupfuzz::endInput();
    return 0;
}
