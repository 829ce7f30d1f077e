// Answers the start-up and the name entry read: the first byte picks the
// reader (the player data and options, the tournament re-entry, the rename),
// the rest is the answer's JSON (a text that does not parse arrives as a
// JSON string). Nothing may crash; the rename keeps the old name unless the
// answer's first result is an accepted one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CastleTown/PlayerInfo.h"
#include "Entry.h"
#include "InputNameLayer.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::resetAllState();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Json::Value answer;
    if (!Util::JsonValue::parse(text, answer)) answer = Json::Value(text);
    {
        engine::AutoreleasePool pool;
        switch (data[0] % 3) {
            case 0: {
                Entry* entry = Entry::create();
                if (!entry) std::abort();
                entry->getDataCallback_All(&answer, 1, nullptr, nullptr);
                while (entry->isSchemeDialogOpen()) entry->schemeDialogCallback(UIDialogBase::DLG_BTN_OK);
                // As the end of its scene would: open dialogs let go of the layer.
                entry->removeAllChildrenWithCleanup(true);
                break;
            }
            case 1: {
                Entry* entry = Entry::create();
                if (!entry) std::abort();
                entry->callback_tournamentReEntry(&answer, 1, nullptr, nullptr);
                if (entry->getReEntryAnswer() != 1 && entry->getReEntryAnswer() != 2) std::abort();
                entry->removeAllChildrenWithCleanup(true);
                break;
            }
            default: {
                CslTown::SetCurrentUserName("OLD");
                InputNameLayer* layer = InputNameLayer::create();
                if (!layer) std::abort();
                layer->actCmdRenameCallback(&answer, 1, nullptr, nullptr);
                if (!layer->isNameAccepted() && CslTown::GetCurrentUserName() != "OLD") std::abort();
                if (layer->getStep() != InputNameLayer::kStepError && layer->getStep() != InputNameLayer::kStepDone) {
                    std::abort();
                }
                layer->removeAllChildrenWithCleanup(true);
                break;
            }
        }
    }
    engine::resetAllState();
    return 0;
}
