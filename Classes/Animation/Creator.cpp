/*
 * Collects model objects from JSON lists, turns them into records, and combines a record with a
 * request to bake a node. Data goes from a file through the parsed-list memo into json_, then
 * setUpCrMdlModels() builds models_, on which nearly all lookups and bakes rest. A bake by request
 * applies the matching replacement rules, relates the atlas swaps of its team and takes a cached
 * anm map; a bake by name uses no rules and the team 0 swaps alone. The cached maps are keyed by
 * record address, so they are emptied whenever records are replaced.
 */
#include "Animation/Creator.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "Animation/AnmNode.h"
#include "Animation/ErrorLog.h"
#include "Animation/ParticleBatchNode.h"
#include "Util/JsonValue.h"
#include "Util/Resource.h"
#include "engine/base/ContentMemo.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/SpriteFrameCache.h"

namespace AEAnm {

using Util::JsonValue;

namespace {
// Created on first use and deleted by a state reset; a pointer kept from sharedCreator() ends
// there, and the next call returns an empty registry that has to be filled again.
Creator* gCreator = nullptr;

// Model lists parsed lately: every town or battle start reads the same
// lists again after the creator was reset.
using ParsedModelLists = engine::ContentMemo<std::shared_ptr<const Json::Value>>;

ParsedModelLists& parsedModelLists() {
    // The memo lives apart from the Creator, so init() and the deletion of the registry leave the
    // parsed lists alone.
    static ParsedModelLists& parsed = ParsedModelLists::registered("AEAnm.parsedModelLists", 16, 2u << 20);
    return parsed;
}
}  // namespace

Creator* Creator::sharedCreator() {
    if (!gCreator) {
        gCreator = new Creator();
        engine::registerStateReset("AEAnm::Creator", [] {
            delete gCreator;
            gCreator = nullptr;
        });
    }
    return gCreator;
}

void Creator::init() {
    json_.clear();
    useAnmMaps_.clear();
    models_.clear();
}

bool Creator::appendByJson(const std::string& fileName) {
    Util::Resource resource;
    if (!resource.load(fileName)) return false;
    const char* bytes = resource.getBytes();
    const std::string_view content = bytes ? std::string_view(bytes, resource.getSize()) : std::string_view();
    // The file's bytes are the key, not its name: a changed file is parsed anew, and an unchanged
    // one still has to be read but not parsed.
    if (const auto* kept = parsedModelLists().find(content)) {
        // Held here: a keep during the append could drop the entry.
        const std::shared_ptr<const Json::Value> root = *kept;
        return appendModels(root);
    }
    auto root = std::make_shared<Json::Value>();
    JsonValue::parse(bytes, bytes + resource.getSize(), *root);
    parsedModelLists().keep(content, root);
    return appendModels(root);
}

bool Creator::appendByJsonValue(const Json::Value& root) {
    // The copy gives the stored models a list of their own to point into, independent of how long
    // the caller keeps its value.
    return appendModels(std::make_shared<const Json::Value>(root));
}

bool Creator::appendModels(const std::shared_ptr<const Json::Value>& root) {
    for (const Json::Value& model : JsonValue::getArray(*root, "ModelArray")) {
        // A model without a name could never be asked for.
        const std::string name = JsonValue::getString(model, "ChrType");
        if (!model.isObject() || name.empty()) continue;
        // Shares ownership of the whole list while pointing at one element, so the list lives at
        // least as long as one of its models is stored. The address stays right only while nobody
        // changes the list.
        json_[name] = std::shared_ptr<const Json::Value>(root, &model);
    }
    // Tells about the store as a whole: a list that adds nothing still gives true if an earlier
    // one stored a model.
    return !json_.empty();
}

void Creator::setUpCrMdlModels() {
    // Must come along with the new records: assigning to models_ frees the old record, whose
    // address is part of the map key.
    useAnmMaps_.clear();
    for (const auto& entry : json_) {
        auto model = std::make_unique<CrMdlModel>();
        model->initByJson(*entry.second);
        models_[entry.first] = std::move(model);
    }
}

int Creator::getChrNames(std::vector<std::string>& out, int group) const {
    int count = 0;
    for (const auto& entry : models_) {
        if (entry.second->group != group) continue;
        out.push_back(entry.first);
        ++count;
    }
    return count;
}

const CrMdlModel* Creator::getModel(const std::string& name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : it->second.get();
}

std::string Creator::getAnmJsonFileName(const std::string& name) const {
    const CrMdlModel* model = getModel(name);
    return model ? model->anmFile : std::string();
}

const Json::Value& Creator::getPataAnmArrayValue(const std::string& name) const {
    // Reads the stored JSON instead of the record, so it works before setUpCrMdlModels(); the
    // reference is good only while the model's list is held.
    auto it = json_.find(name);
    if (it == json_.end()) return JsonValue::null();
    return JsonValue::member(*it->second, "PataLoopAnm");
}

int Creator::getReplaceArrayCount(const std::string& name) const {
    const CrMdlModel* model = getModel(name);
    return model ? static_cast<int>(model->replaceArray.size()) : 0;
}

bool Creator::getCreateInfoFromReplaceArray(CreateInfo& request, const std::string& name, int n) const {
    // Cleared before the checks, so a failed call leaves an empty request rather than the previous
    // one.
    request.clear();
    const CrMdlModel* model = getModel(name);
    if (!model || n < 0 || n >= static_cast<int>(model->replaceArray.size())) return false;
    const CrMdlReplace& rule = model->replaceArray[static_cast<std::size_t>(n)];
    request.setModelName(name);
    // The reverse of the matching in makeReplaceInfo(): a rule with parts "Body", idx 3, team 2
    // and sex 0 gives a request with Body 3, team 2 and sex unset, which that rule then matches.
    if (!rule.parts.empty()) request.addEquipItem(rule.parts, rule.idx);
    if (rule.team != 0) request.setTeam(rule.team);
    if (rule.sex == 1 || rule.sex == 2) request.setSex(rule.sex);
    return true;
}

void Creator::makeReplaceInfo(ReplaceTexInfo& info, const CrMdlReplaceArray& rules, const CreateInfo& request) {
    info.clear();
    float ox = 0.f, oy = 0.f;
    // Every matching rule applies, not just the first. Offsets add up: two matches with offsetX 3
    // and -1 shift the model by 2.
    for (const CrMdlReplace& rule : rules) {
        if (!rule.parts.empty() && !request.isMatch(rule.parts, rule.idx)) continue;
        if (rule.team != 0 && rule.team != request.getTeam()) continue;
        if (rule.sex == 1 && request.getSex() != 1) continue;
        if (rule.sex == 2 && request.getSex() != 2) continue;
        ox += static_cast<float>(rule.offsetX);
        oy += static_cast<float>(rule.offsetY);
        info.addWithMap(rule.mapAtlas);
        info.addLayerOffset(rule.mapLayerOffset);
    }
    info.setModelOffset(engine::Point(ox, oy));
    info.setTeam(request.getTeam());
}

void Creator::appendJointSyncAnm(ReplaceTexInfo& info, const CrMdlJSyncAnmArray& swaps, int team) {
    for (const CrMdlJSyncAnm& swap : swaps) {
        // The address of the list element is handed over, so the model's jsyncArray has to stay in
        // place while the info uses it.
        if (swap.getTeam() == 0 || swap.getTeam() == team) info.relateJointSync(&swap);
    }
}

namespace {
// The first table the request's parts match; the model's table count for none.
std::size_t pickAnmTable(const CrMdlModel& model, const CreateInfo& request) {
    // Order in the list decides between several matches. Tables without parts or without anms are
    // passed over, so they cannot hide a later one.
    for (std::size_t i = 0; i < model.anmTables.size(); ++i) {
        const CrMdlAnmTable& t = model.anmTables[i];
        if (!t.anms.empty() && !t.parts.empty() && request.isMatch(t.parts, t.index)) return i;
    }
    return model.anmTables.size();
}

void fillUseAnmMap(UseAnmMap& map, const CrMdlModel& model, std::size_t tableIndex) {
    map.clear();
    const CrMdlAnmTable* table = tableIndex < model.anmTables.size() ? &model.anmTables[tableIndex] : nullptr;
    // Table entries pair with registered names by position. Names wait, walk, hit, die with the
    // table "=", "", "hit2" give wait to wait, no entry for walk, hit to hit2 and die to "error",
    // as the table ends before it.
    for (std::size_t i = 0; i < model.registeredAnms.size(); ++i) {
        const std::string& name = model.registeredAnms[i];
        if (!table) {
            map.add(name, name);
        } else if (i >= table->anms.size()) {
            map.add(name, "error");
        } else if (table->anms[i].empty()) {
            continue;
        } else if (table->anms[i] == "=") {
            map.add(name, name);
        } else {
            map.add(name, table->anms[i]);
        }
    }
}
}  // namespace

void Creator::makeUseAnmMap(UseAnmMap& map, const CrMdlModel& model, const CreateInfo& request) {
    map.clear();
    if (model.registeredAnms.empty()) return;
    fillUseAnmMap(map, model, pickAnmTable(model, request));
}

const UseAnmMap& Creator::useAnmMapFor(const CrMdlModel& model, const CreateInfo& request) const {
    // Without registered anms each table would give the same empty map, so one key serves them
    // all.
    const std::size_t tableIndex = model.registeredAnms.empty() ? model.anmTables.size() : pickAnmTable(model, request);
    auto found = useAnmMaps_.try_emplace({&model, tableIndex});
    // Filled only when the key is new. References into a std::map survive later insertions, so the
    // result stays good until the maps are cleared.
    if (found.second) fillUseAnmMap(found.first->second, model, tableIndex);
    return found.first->second;
}

// --- initialising nodes ------------------------------------------------------------------

bool Creator::initBasicUnit(AnmNode* node, const std::string& modelName, const CrMdlModel& model,
                            const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap, bool frameSwap) {
    if (!node) return false;
    if (!model.plistFile.empty()) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(model.plistFile);
    return node->initWithTexAndAepJson(modelName, model.texFile, model.anmFile, model.scaleSet, replaceInfo,
                                       useAnmMap, frameSwap);
}

bool Creator::initUnit(AnmNode* node, const std::string& modelName, const UseAnmMap& useAnmMap) const {
    if (!node || modelName.empty()) return false;
    const CrMdlModel* model = getModel(modelName);
    if (!model) {
        ErrorLog::sharedErrorLog()->pushLogf("initUnit: モデル '%s' が無い", modelName.c_str());
        return false;
    }
    ReplaceTexInfo info;
    appendJointSyncAnm(info, model->jsyncArray, 0);
    if (!initBasicUnit(node, modelName, *model, info, useAnmMap, true)) {
        std::printf("**** Failure to init, %s\n", modelName.c_str());
        return false;
    }
    // Map order is by name, so the alphabetically first anm starts, not the first one added.
    if (!useAnmMap.empty()) node->tryAnm(useAnmMap.begin()->first);
    return true;
}

bool Creator::initUnit(AnmNode* node, const std::string& modelName, const std::string& anmName) const {
    UseAnmMap map;
    // An empty name leaves the map empty, which bakes every composition and starts none.
    if (!anmName.empty()) map.add(anmName, anmName);
    return initUnit(node, modelName, map);
}

bool Creator::initUnit(AnmNode* node, const std::string& modelName) const {
    return initUnit(node, modelName, std::string());
}

bool Creator::initUnit(AnmNode* node, const CreateInfo& request, const std::vector<std::string>& confineList) const {
    if (!node) return false;
    const std::string& name = request.getModelName();
    const CrMdlModel* model = getModel(name);
    if (!model) {
        std::printf("**** Unfind ModelName in Info, %s\n", name.c_str());
        return false;
    }
    ReplaceTexInfo info;
    makeReplaceInfo(info, model->replaceArray, request);
    appendJointSyncAnm(info, model->jsyncArray, request.getTeam());
    const UseAnmMap& shared = useAnmMapFor(*model, request);
    UseAnmMap confined;
    if (!confineList.empty()) {
        // The shared map serves other requests too, so confining works on a copy.
        confined = shared;
        confined.confine(confineList);
    }
    const UseAnmMap& map = confineList.empty() ? shared : confined;
    if (!initBasicUnit(node, name, *model, info, map, request.isPataAnmEnabled())) {
        std::printf("**** Failure to init, %s\n", name.c_str());
        return false;
    }
    if (!model->shadowTex.empty()) {
        node->setMove1QuadTex(model->shadowTex.c_str());
        node->setMove1QuadPosOffset(0.f, 0.f);
    }
    return true;
}

bool Creator::initUnit(AnmNode* node, const CreateInfo& request) const {
    return initUnit(node, request, std::vector<std::string>());
}

bool Creator::initUnit_for_ChrViewer(AnmNode* node, const CreateInfo& request, bool useAnmMap) const {
    if (!node) return false;
    const std::string& name = request.getModelName();
    const CrMdlModel* model = getModel(name);
    if (!model) {
        // The viewer lists the error log: say why nothing shows.
        ErrorLog::sharedErrorLog()->pushLogf("initUnit: モデル '%s' が無い", name.c_str());
        return false;
    }
    if (useAnmMap) return initUnit(node, request);
    ReplaceTexInfo info;
    makeReplaceInfo(info, model->replaceArray, request);
    appendJointSyncAnm(info, model->jsyncArray, request.getTeam());
    return initBasicUnit(node, name, *model, info, UseAnmMap(), request.isPataAnmEnabled());
}

bool Creator::initParticle(ParticleBatchNode* node, const std::string& modelName, const std::string& anmNames,
                           const ParticleEmitterParam& param) const {
    if (!node || modelName.empty() || anmNames.empty()) return false;
    const CrMdlModel* model = getModel(modelName);
    if (!model) {
        ErrorLog::sharedErrorLog()->pushLogf("initParticle: モデル '%s' が無い", modelName.c_str());
        return false;
    }
    ReplaceTexInfo replaceInfo;
    // A particle system has no request and so no team, which leaves the swaps valid for all teams.
    appendJointSyncAnm(replaceInfo, model->jsyncArray, 0);
    if (!model->plistFile.empty()) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(model->plistFile);
    return node->initWithTexAndAepJson(modelName, anmNames, param, model->texFile, model->anmFile, model->scaleSet,
                                       replaceInfo);
}

}  // namespace AEAnm
