#pragma once
// The cues the audio stand-in started since the last look, in order.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "audio/AtomKitStandIn.h"

namespace testkit {

class CueLog {
public:
    std::vector<std::string> started() {
        std::vector<std::string> cues;
        const auto all = audio::StandIn::playbacks();
        for (const auto& p : all)
            if (p.id > seen_) cues.push_back(p.cueName);
        for (const auto& p : all) seen_ = std::max(seen_, p.id);
        return cues;
    }

private:
    CriAtomExPlaybackId seen_ = 0;
};

// Writes a stage bank `dir`/`fileName` holding `cues` (ids from 9000, long
// enough to stay playing), for a sound manager to load by that name.
inline void writeCueBank(const std::string& dir, const std::string& fileName,
                         std::initializer_list<const char*> cues) {
    std::string list;
    int id = 9000;
    for (const char* cue : cues) {
        list += std::string(list.empty() ? "" : ",") + "{\"id\":" + std::to_string(id++) + ",\"name\":\"" + cue +
                "\",\"length\":100000}";
    }
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/" + fileName) << "{\"format\":\"acb\",\"version\":1,\"cues\":[" << list << "]}";
}

}  // namespace testkit
