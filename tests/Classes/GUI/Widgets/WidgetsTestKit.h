#pragma once
// The widget tests' fixture: the ui fixture (running scene, touches in
// design coordinates) with the packaged resources on the search path and
// the widget sprite sheet and the two letter-font sheets loaded (as the
// start-up scene loads them).

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "platform/engine/ui/UiTestKit.h"

namespace widgetstest {

class WidgetsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(std::string(PROJECT_RESOURCES_DIR) + "/", true);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gui_widgets.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("FNT01.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn.plist");
    }

    // A world point's position in `node`'s space.
    static engine::Point worldOf(const engine::Node* node, const engine::Point& local) {
        return node->convertToWorldSpace(local);
    }
};

}  // namespace widgetstest
