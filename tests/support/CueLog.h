#pragma once
// The cues the audio stand-in started since the last look, in order.

#include <algorithm>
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

}  // namespace testkit
