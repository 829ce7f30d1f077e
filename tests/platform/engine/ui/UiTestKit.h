#pragma once
// The ui tests' fixture: a running scene, the layout fixtures on the search
// path, touches given in design coordinates, and a log capture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
#include "support/EngineTest.h"

namespace uitest {

inline std::string fixtureDir() { return std::string(TEST_SOURCE_DIR) + "/fixtures/ui/"; }

// Collects engine log lines while alive.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        engine::setLogSink([](const char* line) { lines().push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::size_t count(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : lines()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    bool contains(const std::string& text) const { return count(text) > 0; }
    std::size_t size() const { return lines().size(); }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }
};

class UiTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(fixtureDir(), true);
        scene = startScene();
    }

    // A layout fixture, or a failed assertion.
    engine::ui::Widget* load(const std::string& file) {
        engine::ui::Widget* w = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(file);
        EXPECT_NE(w, nullptr) << file << ": " << engine::ui::LayoutReader::getInstance()->getLastError();
        return w;
    }

    // A touch group at `priority` hosting `root`, in the running scene.
    engine::ui::TouchGroup* host(engine::ui::Widget* root, int priority = 0, int z = 0) {
        engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
        group->setTouchPriority(priority);
        if (root) group->addWidget(root);
        scene->addChild(group, z);
        return group;
    }

    // Touches in design coordinates (y up), as the widgets see them.
    engine::TouchDispatcher* touches() const { return director()->getTouchDispatcher(); }
    engine::Point view(const engine::Point& gl) const { return director()->convertToUI(gl); }
    void down(const engine::Point& p, int id = 0) {
        const engine::Point v = view(p);
        touches()->handleTouchBegin(id, v.x, v.y);
    }
    void move(const engine::Point& p, int id = 0) {
        const engine::Point v = view(p);
        touches()->handleTouchMove(id, v.x, v.y);
    }
    void up(const engine::Point& p, int id = 0) {
        const engine::Point v = view(p);
        touches()->handleTouchEnd(id, v.x, v.y);
    }
    void cancel(const engine::Point& p, int id = 0) {
        const engine::Point v = view(p);
        touches()->handleTouchCancel(id, v.x, v.y);
    }
    void tap(const engine::Point& p, int id = 0) {
        down(p, id);
        up(p, id);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace uitest
