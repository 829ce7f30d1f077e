// Model list bytes through the registry: records, replacement rules, anm
// tables and atlas swaps, and the request rules over every stored model.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Animation/CreateInfo.h"
#include "Animation/Creator.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

// Feeds one input through the shared creator in a fixed order: init, append the parsed list, then
// set up the models, whose names drive the remaining calls. For each name and replacement index, a
// request is built and turned into replace info, which the joint-sync entries then extend before
// the lookups use it. The engine state is reset at the end, so the next input does not build on
// this one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    Json::Value root;
    const char* text = reinterpret_cast<const char*>(data);
    // The result is not checked, so text that fails to parse still takes the whole path with
    // whatever root holds.
    Util::JsonValue::parse(text, text + size, root);
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    creator->appendByJsonValue(root);
    creator->setUpCrMdlModels();
    std::vector<std::string> names;
    for (int group = -1; group <= 2; ++group) creator->getChrNames(names, group);
    for (const std::string& name : names) {
        const AEAnm::CrMdlModel* model = creator->getModel(name);
        for (int n = 0; n < creator->getReplaceArrayCount(name); ++n) {
            AEAnm::CreateInfo request;
            creator->getCreateInfoFromReplaceArray(request, name, n);
            AEAnm::ReplaceTexInfo info;
            AEAnm::Creator::makeReplaceInfo(info, model->replaceArray, request);
            AEAnm::Creator::appendJointSyncAnm(info, model->jsyncArray, request.getTeam());
            // One table serves every lookup of this request, so later lookups receive what earlier
            // ones left in it.
            AEAnm::ReplaceTexInfo::AtlasMap table;
            for (const auto& swap : model->jsyncArray) {
                for (const auto& start : swap.getAnmStartFrames()) {
                    info.getMapLayerAtlas(table, start.first, -1);
                    info.getMapLayerAtlas(table, start.first, 1000);
                }
            }
            AEAnm::UseAnmMap map;
            AEAnm::Creator::makeUseAnmMap(map, *model, request);
            map.getInitialCode();
            info.getInitialCode();
        }
        creator->getPataAnmArrayValue(name);
    }
    // Runs while the silent sink is still set, so anything logged during the reset is discarded
    // too.
    engine::resetAllState();
    engine::setLogSink(nullptr);
    return 0;
}
