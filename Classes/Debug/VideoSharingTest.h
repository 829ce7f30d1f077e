#pragma once
// The development video sharing test: the title music, a running clock and
// a spinning mark give a recording something to show, and a list (where the
// device has the service) runs the video share controller's operations.

#include <string>
#include <vector>

#include "Debug/DevListScreen.h"

namespace engine {
class LabelTTF;
class Scene;
}  // namespace engine

class VideoSharingTest : public DevListScreen {
public:
    static constexpr const char* kNotSupported = "Device Not Support [Everyplay] !!";
    static constexpr int kRowCount = 12;
    static const char* const kLabels[kRowCount];

    static engine::Scene* scene();
    static VideoSharingTest* create();
    bool init() override;

    void initMainMenu();
    void menuMainMenu(engine::Ref* sender);
    void update(float dt) override;
    void onExit() override;

    // "%04d-%02d-%02d %02d:%02d:%02d" of now.
    static std::string NowText();

    engine::LabelTTF* getClockLabel() const { return mpClockLabel; }
    engine::LabelTTF* getNoticeLabel() const { return mpNoticeLabel; }
    engine::LabelTTF* getMarkLabel() const { return mpMarkLabel; }

protected:
    VideoSharingTest() = default;

private:
    engine::LabelTTF* mpClockLabel = nullptr;   // a child
    engine::LabelTTF* mpCornerLabel = nullptr;  // a child, empty
    engine::LabelTTF* mpNoticeLabel = nullptr;  // a child, only without the service
    engine::LabelTTF* mpMarkLabel = nullptr;    // a child
};
