// What the chat targets share: an answer parsed and fed to a chat connection
// in a town of its own, as the whole answer and as each member of an object,
// through a list of the connection's callbacks with and without an error
// code, then as a bare message list.
//
// chat_answers makes its scene and town for every input. chat_room_screen
// keeps its scene and screen, made once per process before the first input,
// over a clean engine: remaking the screen, with the full reset,
// took most of an input. Each of its inputs still gets its own town and
// connection; what it added to the scene goes at its end, the state an
// answer may change is reset, and the kept nodes must then read as made.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzReset.h"
#include "FuzzScratch.h"
#include "FuzzZone.h"
#include "StartUpFuzz.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "Chat/ChatConnectCtrl.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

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

// Drawing every bubble's text at full size took most of an input: the texts
// are laid out as ever, drawn a few pixels large.
inline constexpr float kContentScale = 1.f / 64.f;

// What an input may change beyond the nodes it adds to the scene (the town
// and its request queue, the connection, dialogs, the waiting mark): the
// player's records, the request statics, the HTTP side the town's queue may
// have reached, stores, clocks, random source, sounds, drawn pictures and
// the input manager.
inline const char* const kInputState[] = {
    "CslTown::ActCmdMgr",   "HTTPDataMediator",      "Util::HttpManager",    "engine.HttpClient",
    "engine.MainThreadQueue", "CslTown::PlayerInfo", "CslTown::CurrentUser", "gBattleClientInfo",
    "ErrorDialog",          "Util::SaveData",        "engine.UserDefault",   "Util::DateTime::now",
    "Util::Rand",           "engine.render.drawRecorder", "engine.notificationCenter",
    "liblabelttfdecoration.drawnPictures", "Sound::SoundManager statics", "audio kit stand-in",
    // The dialogs' back-key layers with the rest: the kept screens' buttons
    // reach whichever manager is live.
    "InputManager"};

// After an input rather than before the next: what a reset frees is freed
// within the input, and libFuzzer takes none of it for a leak.
inline void resetInputState() {
    // A tick lets the scheduler forget the nodes gone.
    engine::Director::getInstance()->getScheduler()->update(0.f);
    // The director gives up the scene, as the full reset did: an input runs
    // it from its frame only (with no running scene before it, no dialog
    // opens), and the next input hands it over anew.
    engine::runStateReset("engine.director");
    engine::Director::getInstance()->setContentScaleFactor(kContentScale);
    for (const char* name : kInputState) engine::runStateReset(name);
    useFuzzScratchFolder();
}

// A node tree as text: what a kept node must read as again after an input.
inline void describe(engine::Node* node, std::string& out) {
    char line[192];
    std::snprintf(line, sizeof line, "%s|%g,%g|%g,%g|%g,%g|%d%d|%d|%d|%zu\n", node->getName().c_str(),
                  static_cast<double>(node->getPositionX()), static_cast<double>(node->getPositionY()),
                  static_cast<double>(node->getContentSize().width), static_cast<double>(node->getContentSize().height),
                  static_cast<double>(node->getScaleX()), static_cast<double>(node->getScaleY()), node->isVisible(),
                  node->isRunning(), node->getOpacity(), node->getLocalZOrder(), node->getChildren().size());
    out += line;
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        std::snprintf(line, sizeof line, "w%g,%g|%d%d%d\n", static_cast<double>(widget->getSize().width),
                      static_cast<double>(widget->getSize().height), widget->isTouchEnabled(), widget->isBright(),
                      widget->isEnabled());
        out += line;
    }
    if (auto* label = dynamic_cast<engine::ui::Label*>(node)) out += label->getStringValue() + "\n";
    for (engine::Node* child : node->getChildren()) describe(child, out);
}

// What describe() prints of a node tree, as the raw values: a tree that reads
// the same byte for byte describes the same, without the text made of it.
inline void readTree(engine::Node* node, std::string& out) {
    auto put = [&out](const auto& value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); };
    auto putText = [&](const std::string& text) {
        put(text.size());
        out += text;
    };
    putText(node->getName());
    put(node->getPositionX());
    put(node->getPositionY());
    put(node->getContentSize().width);
    put(node->getContentSize().height);
    put(node->getScaleX());
    put(node->getScaleY());
    put(node->isVisible());
    put(node->isRunning());
    put(node->getOpacity());
    put(node->getLocalZOrder());
    put(node->getChildren().size());
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        put(widget->getSize().width);
        put(widget->getSize().height);
        put(widget->isTouchEnabled());
        put(widget->isBright());
        put(widget->isEnabled());
    }
    if (auto* label = dynamic_cast<engine::ui::Label*>(node)) putText(label->getStringValue());
    for (engine::Node* child : node->getChildren()) readTree(child, out);
}

// The scene made once, with what `keep(scene)` adds to it.
struct KeptScene {
    engine::Scene* scene = nullptr;
    std::vector<engine::Node*> children;  // the scene's own, kept
    std::string picture;                  // the kept children described
    std::string reading;                  // and read

    std::string describeKept() const {
        std::string out;
        for (engine::Node* child : children) describe(child, out);
        return out;
    }
    std::string readKept() const {
        std::string out;
        out.reserve(reading.size());
        for (engine::Node* child : children) readTree(child, out);
        return out;
    }
    // The kept nodes describe as made; only a tree whose values moved is
    // described again (bit-equal values print the same).
    bool asMade() const { return readKept() == reading || describeKept() == picture; }
};

inline void setUpEngine() {
    readLocalZoneOnce();
    useFuzzScratchFolder();
    engine::setLogSink([](const char*) {});
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    engine::Director::getInstance()->setContentScaleFactor(kContentScale);
}

// `body(scene, town)` in a scene and town of their own, which the full reset
// then ends. The reset at the end gives what follows a clean start; one at
// every start as well only doubled the cost.
template <class Body>
void inFreshScene(Body body) {
    static bool first = true;
    if (first) resetAllStateKeepingPackagedTextures();
    first = false;
    setUpEngine();
    {
        engine::AutoreleasePool pool;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        CslTown::MainController* town = CslTown::MainController::create();
        check(town != nullptr);
        scene->addChild(town);
        body(*scene, *town);
        scene->removeAllChildrenWithCleanup(true);
    }
    resetAllStateKeepingPackagedTextures();
}

// `body(scene, town, answer)` builds what takes the answer, all of it made
// for the input: for a target whose making is a small part of an input.
template <class Body>
int runInput(const uint8_t* data, size_t size, Body body) {
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);
    inFreshScene([&](engine::Scene& scene, CslTown::MainController& town) { body(scene, town, value); });
    return 0;
}

// After `warmUp(scene, town)` takes an empty answer in a fresh scene (what
// the answer's state registers is there to be reset from the first input
// on), the scene is made, with what
// `keep(scene)` adds to it. The error dialogs, opened by the hundred, are
// read without their pictures (see StartUpFuzz.h); the screens' own are
// drawn.
template <class WarmUp, class Keep>
KeptScene makeKeptScene(WarmUp warmUp, Keep keep) {
    inFreshScene(warmUp);
    setUpEngine();
    startupfuzz::searchDialogLayoutWithoutPictures();
    KeptScene kept;
    {
        engine::AutoreleasePool pool;
        kept.scene = engine::Scene::create();
        kept.scene->retain();
        engine::Director::getInstance()->runWithScene(kept.scene);
        keep(*kept.scene);
        kept.children.assign(kept.scene->getChildren().begin(), kept.scene->getChildren().end());
    }
    resetInputState();
    kept.picture = kept.describeKept();
    kept.reading = kept.readKept();
    return kept;
}

// The kept scene, made by the first call. The target makes it in
// LLVMFuzzerInitialize: its making is then no input's (libFuzzer kept what it
// covered among the rarest features of all, and weighed every feature of
// every later input against them).
template <class WarmUp, class Keep>
const KeptScene& keptScene(WarmUp warmUp, Keep keep) {
    static const KeptScene kept = makeKeptScene(warmUp, keep);
    return kept;
}

// `body(scene, town, answer)` builds what takes the answer over the kept
// scene; `restore()` puts the kept nodes back as they were made. The town
// and everything else the input added to the scene go after it.
template <class WarmUp, class Keep, class Body, class Restore>
int runInput(const uint8_t* data, size_t size, WarmUp warmUp, Keep keep, Body body, Restore restore) {
    const KeptScene& kept = keptScene(warmUp, keep);
    engine::Director::getInstance()->runWithScene(kept.scene);
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);
    {
        engine::AutoreleasePool pool;
        CslTown::MainController* town = CslTown::MainController::create();
        check(town != nullptr);
        kept.scene->addChild(town);
        body(*kept.scene, *town, value);
        restore();
        const std::vector<engine::Node*> now(kept.scene->getChildren().begin(), kept.scene->getChildren().end());
        for (engine::Node* child : now) {
            if (std::find(kept.children.begin(), kept.children.end(), child) == kept.children.end())
                child->removeFromParentAndCleanup(true);
        }
    }
    resetInputState();
    check(kept.scene->getChildren().size() == kept.children.size());
    check(kept.asMade());
    return 0;
}

}  // namespace fuzzchat
