// Answers the start-up and the name entry read: the first byte picks the
// reader (the player data and options, the tournament re-entry, the rename),
// the rest is the answer's JSON (a text that does not parse arrives as a
// JSON string). Nothing may crash; the rename keeps the old name unless the
// answer's first result is an accepted one.
//
// The start-up and name entry layers are made once (their labels took most
// of an input): each input gets them without the dialogs the last one
// opened, and fresh player data, records and store. Pictures are drawn a
// few pixels large, and the dialogs' layout is read without its pictures
// (every widget of it is there): what is drawn is not what is fuzzed here.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <json/json.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "../FuzzScratch.h"
#include "CastleTown/PlayerInfo.h"
#include "Entry.h"
#include "InputNameLayer.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

// What an answer may change beyond the layers themselves.
const char* const kAnswerState[] = {"CslTown::PlayerInfo", "CslTown::CurrentUser", "gBattleClientInfo",
                                    "Util::SaveData",      "engine.UserDefault",   "BtlClient::RestartData",
                                    "TolqSdkHelper",       "ErrorDialog"};

// The dialogs' layout file with its widget tree whole and its pictures left
// out, in a folder of its own searched before the packaged files.
constexpr const char* kDialogLayout = "dialog_text.ExportJson";
const char* const kPictureKeys[] = {"texture", "normal", "pressed", "disabled", "backgroundImage", "scale9"};

void dropPictures(Json::Value& widget) {
    if (!widget.isObject()) return;
    for (const char* key : kPictureKeys) widget.removeMember(key);
    Json::Value& children = widget["children"];
    if (children.isNull()) {
        widget.removeMember("children");
        return;
    }
    for (Json::Value& child : children) dropPictures(child);
}

void searchDialogLayoutWithoutPictures() {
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
void resetAnswerState() {
    for (const char* name : kAnswerState) engine::runStateReset(name);
    useFuzzScratchFolder();
}

// A layer made once, and its own children, kept between inputs.
struct Kept {
    engine::Node* layer = nullptr;
    std::vector<engine::Node*> children;

    void keep(engine::Node* made) {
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

struct StartUp {
    Entry* entry = nullptr;
    InputNameLayer* names = nullptr;
    Kept keptEntry;
    Kept keptNames;
};

StartUp& startUp() {
    static StartUp made = [] {
        engine::resetAllState();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        useFuzzScratchFolder();
        searchDialogLayoutWithoutPictures();
        // Drawing the dialogs' texts at full size took most of an input.
        engine::Director::getInstance()->setContentScaleFactor(1.f / 64.f);
        engine::AutoreleasePool pool;
        StartUp s;
        s.entry = Entry::create();
        s.keptEntry.keep(s.entry);
        s.names = InputNameLayer::create();
        s.keptNames.keep(s.names);
        resetAnswerState();
        return s;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    StartUp& s = startUp();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Json::Value answer;
    if (!Util::JsonValue::parse(text, answer)) answer = Json::Value(text);
    {
        engine::AutoreleasePool pool;
        switch (data[0] % 3) {
            case 0: {
                s.entry->getDataCallback_All(&answer, 1, nullptr, nullptr);
                while (s.entry->isSchemeDialogOpen()) s.entry->schemeDialogCallback(UIDialogBase::DLG_BTN_OK);
                s.keptEntry.dropAddedChildren();
                break;
            }
            case 1: {
                s.entry->callback_tournamentReEntry(&answer, 1, nullptr, nullptr);
                if (s.entry->getReEntryAnswer() != 1 && s.entry->getReEntryAnswer() != 2) std::abort();
                s.keptEntry.dropAddedChildren();
                break;
            }
            default: {
                CslTown::SetCurrentUserName("OLD");
                InputNameLayer* layer = s.names;
                layer->actCmdRenameCallback(&answer, 1, nullptr, nullptr);
                // Every answer ends in an error or a taken name; only a taken one renames.
                if (layer->getStep() != InputNameLayer::kStepError && layer->getStep() != InputNameLayer::kStepDone) {
                    std::abort();
                }
                if (CslTown::GetCurrentUserName() != "OLD" && layer->getStep() != InputNameLayer::kStepDone) std::abort();
                s.keptNames.dropAddedChildren();
                break;
            }
        }
    }
    // A tick lets the scheduler forget the dialogs gone; without one its
    // list kept every dialog of every input.
    engine::Director::getInstance()->getScheduler()->update(0.f);
    // Reset after the input rather than before the next: what an input made
    // and a reset frees is then freed within the input, and libFuzzer does
    // not take it for a leak and run the input again.
    resetAnswerState();
    return 0;
}
