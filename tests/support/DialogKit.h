#pragma once
// Dialogs in tests: the packaged layouts on the search path, dialog records
// from JSON text, and what a dialog shows.

#include <functional>
#include <string>

#include "CastleTown/MasterData/MasterData.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Label.h"

namespace testkit {

// The packaged layouts (dialog_text.ExportJson and the rest) are found after
// the test's own folders.
inline void usePackagedLayouts() { engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false); }

// Dialog records, each {"dlgTID": ..., "b1btn": ...} and so on.
inline bool useDialogRecords(const std::string& records) {
    return DataBase::MasterData::sharedMasterData()->mMasterDialogArray.initWithJsonText(
        "{\"ParamArray\":[" + records + "]}");
}

// The id of the error dialog last in the running scene's tree; "" for none.
inline std::string lastDialogID() {
    std::string found;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* d = dynamic_cast<ErrorDialog*>(node)) found = d->getDialogID();
        for (engine::Node* c : node->getChildren()) walk(c);
    };
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) walk(scene);
    return found;
}

// The text of a label of the screen; "<none>" without that label.
inline std::string labelText(GUIBase* screen, const char* name) {
    engine::ui::Label* label = screen ? screen->getUILabel(name) : nullptr;
    return label ? label->getStringValue() : std::string("<none>");
}

}  // namespace testkit
