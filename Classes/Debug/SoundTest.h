#pragma once
// The development sound test: plays every interface sound (stepping its
// variant first), sets the music's pitch, loads and releases the stage
// sound banks and lists every cue of the loaded banks, each played by a tap.

#include <string>
#include <vector>

#include "Debug/DevListScreen.h"

namespace engine {
class Scene;
}

class SoundTest : public DevListScreen {
public:
    static constexpr int kControlRows = 15;
    static constexpr int kStageBankCount = 9;
    // Cue rows are tagged from here on.
    static constexpr int kCueTagBase = 1000;
    static const char* const kStageBanks[kStageBankCount];

    static engine::Scene* scene();
    static SoundTest* create();
    bool init() override;

    void initMainMenu();
    // The list builder, rows from `count` on tagged kCueTagBase + row.
    static Util::MenuMyAdvanced* createStringMenu(const std::vector<std::string>& labels, int count,
                                                  engine::Ref* target, engine::SEL_MenuHandler handler,
                                                  const engine::Rect& rect);
    void menuMainMenu(engine::Ref* sender);

    // The 24 control labels: the fixed controls, then one load row per stage bank.
    static std::vector<std::string> MakeControlLabels();

protected:
    SoundTest() = default;
};
