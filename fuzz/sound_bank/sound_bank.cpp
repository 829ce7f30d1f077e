// Reads arbitrary bytes as a sound bank and as a sound project. A bank that
// is accepted must keep the format's promises: unique ids and names, names of
// 1 to 255 bytes without NUL, lengths of 0 or more, and lookups that find
// each cue by its id and name.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "audio/SoundBank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);

    audio::SoundBank bank;
    std::string error;
    if (audio::parseSoundBank(text, size, &bank, &error)) {
        if (!error.empty() || bank.cues.size() > audio::kMaxCuesPerBank) std::abort();
        std::set<int> ids;
        std::set<std::string> names;
        for (const audio::CueDefinition& cue : bank.cues) {
            if (cue.id < 0 || cue.lengthMs < 0) std::abort();
            if (cue.name.empty() || cue.name.size() > audio::kMaxCueNameBytes) std::abort();
            if (cue.name.find('\0') != std::string::npos) std::abort();
            if (!ids.insert(cue.id).second || !names.insert(cue.name).second) std::abort();
            if (bank.findById(cue.id) != &cue || bank.findByName(cue.name) != &cue) std::abort();
        }
    } else if (error.empty() || !bank.cues.empty()) {
        std::abort();
    }

    audio::SoundProject project;
    error.clear();
    if (audio::parseSoundProject(text, size, &project, &error)) {
        std::set<int> ids;
        for (const audio::AisacControl& control : project.aisacControls) {
            if (control.id < 0 || control.name.empty() || !ids.insert(control.id).second) std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
