#pragma once
// Readers of our sound files (docs/sound-banks.md): a bank (".acb") is a JSON
// list of cues, the project file (".acf") names the AISAC controls. Both are
// strict: anything that does not match the format is refused with a reason,
// never half-read.

#include <cstddef>
#include <string>
#include <vector>

namespace audio {

struct CueDefinition {
    int id = 0;
    std::string name;
    int lengthMs = 1000;
    bool loop = false;
};

struct SoundBank {
    // In file order: the cue index order of the bank.
    std::vector<CueDefinition> cues;

    const CueDefinition* findByName(const std::string& name) const;
    const CueDefinition* findById(int id) const;
};

struct AisacControl {
    int id = 0;
    std::string name;
};

struct SoundProject {
    std::vector<AisacControl> aisacControls;
};

// The limits of the readers.
constexpr std::size_t kMaxSoundFileBytes = 4u << 20;
constexpr std::size_t kMaxCuesPerBank = 65535;
constexpr std::size_t kMaxCueNameBytes = 255;

// On failure `out` is left alone and `error`, when given, says why.
bool parseSoundBank(const char* data, std::size_t size, SoundBank* out, std::string* error);
bool parseSoundProject(const char* data, std::size_t size, SoundProject* out, std::string* error);

}  // namespace audio
