// What the chat targets share: an answer parsed and fed to a chat connection
// in a town of its own, as the whole answer and as each member of an object,
// through a list of the connection's callbacks with and without an error
// code, then as a bare message list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzReset.h"
#include "FuzzScratch.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "Chat/ChatConnectCtrl.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace fuzzchat {

inline void check(bool condition) {
    if (!condition) std::abort();
}

using Callback = void (CslTown::ChatConnectCtrl::*)(const Json::Value&);

template <std::size_t N, class Records>
void feed(CslTown::ChatConnectCtrl& c, const Json::Value& value, const Callback (&callbacks)[N], Records records) {
    auto one = [&](const Json::Value& v) {
        records(v);
        for (int err : {0, 10250}) {
            CslTown::ActCmdMgr::msLastErr = err;
            for (Callback callback : callbacks) (c.*callback)(v);
        }
        CslTown::ActCmdMgr::msLastErr = 0;
        c.decodeMsgList(v);
    };
    one(value);
    for (const auto& name : Util::JsonValue::memberNames(value)) one(value[name]);
}

// `body(scene, town, answer)` builds what takes the answer; the scene's
// children go after it. The reset at the end gives every later input a
// clean start; one at every start as well only doubled the cost.
template <class Body>
int runInput(const uint8_t* data, size_t size, Body body) {
    static bool first = true;
    if (first) resetAllStateKeepingPackagedTextures();
    first = false;
    useFuzzScratchFolder();
    engine::setLogSink([](const char*) {});
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    // Drawing every bubble's text at full size took most of an input: the
    // texts are laid out as ever, drawn a few pixels large.
    engine::Director::getInstance()->setContentScaleFactor(1.f / 64.f);
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);
    {
        engine::AutoreleasePool pool;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        CslTown::MainController* town = CslTown::MainController::create();
        check(town != nullptr);
        scene->addChild(town);
        body(*scene, *town, value);
        scene->removeAllChildrenWithCleanup(true);
    }
    resetAllStateKeepingPackagedTextures();
    return 0;
}

}  // namespace fuzzchat
