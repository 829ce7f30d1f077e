#pragma once
// The set-up of the targets that answer the start-up layers (the entry, the
// name entry). A layer is made once (its labels took most of an input): each
// input gets it without the dialogs the last one opened, and fresh player
// data, records and store. Pictures are drawn a few pixels large, and the
// dialogs' layout is read without its pictures (every widget of it is there):
// what is drawn is not what is fuzzed here.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <json/json.h>

#include "FuzzScratch.h"
#include "FuzzZone.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace startupfuzz {

// What an answer may change beyond the layers themselves.
inline const char* const kAnswerState[] = {"CslTown::PlayerInfo", "CslTown::CurrentUser", "gBattleClientInfo",
                                           "Util::SaveData",      "engine.UserDefault",   "BtlClient::RestartData",
                                           "TolqSdkHelper",       "ErrorDialog"};

// The dialogs' layout file with its widget tree whole and its pictures left
// out, in a folder of its own searched before the packaged files.
inline constexpr const char* kDialogLayout = "dialog_text.ExportJson";
inline const char* const kPictureKeys[] = {"texture", "normal", "pressed", "disabled", "backgroundImage", "scale9"};

inline void dropPictures(Json::Value& widget) {
    if (!widget.isObject()) return;
    for (const char* key : kPictureKeys) widget.removeMember(key);
    Json::Value& children = widget["children"];
    if (children.isNull()) {
        widget.removeMember("children");
        return;
    }
    for (Json::Value& child : children) dropPictures(child);
}

inline void searchDialogLayoutWithoutPictures() {
    static char folder[] = "/tmp/vornhall-fuzz-layout-XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    engine::FileUtils* files = engine::FileUtils::getInstance();
    Json::Value layout;
    if (!Util::JsonValue::parse(files->getStringFromFile(files->fullPathForFilename(kDialogLayout)), layout)) {
        std::abort();
    }
    dropPictures(layout["root"]);
    const std::string path = std::string(folder) + "/" + kDialogLayout;
    if (!files->writeStringToFile(Json::writeString(Json::StreamWriterBuilder(), layout), path)) std::abort();
    files->addSearchPath(folder, true);
}

// Fresh answer state and an empty scratch folder for the next input.
inline void resetAnswerState() {
    for (const char* name : kAnswerState) engine::runStateReset(name);
    useFuzzScratchFolder();
}

// A layer made once, and its own children, kept between inputs.
template <class T>
struct Kept {
    T* layer = nullptr;
    std::vector<engine::Node*> children;

    void keep(T* made) {
        if (!made) std::abort();
        layer = made;
        layer->retain();
        children.assign(layer->getChildren().begin(), layer->getChildren().end());
    }
    // Closes what the input opened over the layer (dialogs), as leaving would.
    void dropAddedChildren() {
        const std::vector<engine::Node*> now(layer->getChildren().begin(), layer->getChildren().end());
        for (engine::Node* child : now) {
            if (std::find(children.begin(), children.end(), child) == children.end()) {
                child->removeFromParentAndCleanup(true);
            }
        }
    }
};

// The layer T::create() makes, once per process, over a clean engine. The
// targets make it in LLVMFuzzerInitialize: its making is no input's, and
// libFuzzer kept what it covered as the rarest features of all, weighed
// against every feature of every input.
template <class T>
Kept<T>& keptLayer() {
    static Kept<T> kept = [] {
        engine::resetAllState();
        readLocalZoneOnce();
        // A line to standard error for every dialog an input opens.
        engine::setLogSink([](const char*) {});
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        useFuzzScratchFolder();
        searchDialogLayoutWithoutPictures();
        // Drawing the dialogs' texts at full size took most of an input.
        engine::Director::getInstance()->setContentScaleFactor(1.f / 64.f);
        engine::AutoreleasePool pool;
        Kept<T> k;
        k.keep(T::create());
        resetAnswerState();
        return k;
    }();
    return kept;
}

// The end of an input, after its dialogs were closed and its pool drained.
inline void endInput() {
    // A tick lets the scheduler forget the dialogs gone; without one its
    // list kept every dialog of every input.
    engine::Director::getInstance()->getScheduler()->update(0.f);
    // Reset after the input rather than before the next: what an input made
    // and a reset frees is then freed within the input, and libFuzzer does
    // not take it for a leak and run the input again.
    resetAnswerState();
}

// The answer's JSON; a text that does not parse arrives as a JSON string.
inline Json::Value answerOf(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value answer;
    if (!Util::JsonValue::parse(text, answer)) answer = Json::Value(text);
    return answer;
}

}  // namespace startupfuzz
