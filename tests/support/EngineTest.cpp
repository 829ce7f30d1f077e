/*
 * Gives each test a reset engine and a temporary folder, and takes both away again. SetUp() resets
 * first, then points the engine at the new folder and sets the sizes; startScene() is for use
 * after that.
 */
#include "support/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

namespace testkit {

namespace {
void removeFolder(std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    folder.clear();
}
}  // namespace

void EngineTest::SetUp() {
    engine::resetAllState();
    // A test that starts again without a teardown would leave the old folder behind.
    removeFolder(writableFolder_);
    std::string pattern = (std::filesystem::temp_directory_path() / "vornhall-test-XXXXXX").string();
    // mkdtemp replaces the X's in pattern itself, so pattern then holds the folder's real path.
    if (mkdtemp(pattern.data())) {
        writableFolder_ = pattern + "/";
        engine::FileUtils::getInstance()->setWritablePath(writableFolder_);
    } else {
        ADD_FAILURE() << "cannot create a writable folder for the test";
    }
    engine::Director* d = director();
    d->setFrameSize(kFrameWidth, kFrameHeight);
    d->setDesignResolutionSize(kFrameWidth, kFrameHeight, engine::ResolutionPolicy::SHOW_ALL);
    d->setAnimationInterval(1.0 / 30);
}

void EngineTest::TearDown() {
    // The reset runs code of the scene's nodes, which may still use the folder, so the folder goes
    // after it.
    engine::resetAllState();
    removeFolder(writableFolder_);
}

engine::Scene* EngineTest::startScene(engine::Scene* scene) {
    if (!scene) scene = engine::Scene::create();
    director()->runWithScene(scene);
    pump.step();
    return scene;
}

}  // namespace testkit
