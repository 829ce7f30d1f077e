#pragma once
// The model registry: the model lists' JSON objects and the records built
// from them, by model name, and the rules that turn a request into a bake
// (replacement description, related atlas swaps, anm map).
//
// Filling: init(), appendByJson() per list ("AnmSL.json", "AnmETC.json",
// "AnmM01.json", "AnmM02.json" in that order; a later name replaces an
// earlier one), then setUpCrMdlModels().

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Animation/CreateInfo.h"
#include "Animation/CrMdl.h"
#include "Animation/ReplaceTexInfo.h"

namespace AEAnm {

class AnmNode;
class ParticleBatchNode;
struct ParticleEmitterParam;

class Creator {
public:
    static Creator* sharedCreator();

    // Forgets every stored object and record.
    void init();
    // Stores every element of the file's "ModelArray" under its "ChrType";
    // true when the file was read and the store is not empty afterwards.
    bool appendByJson(const std::string& fileName);
    bool appendByJsonValue(const Json::Value& root);
    // A record for every stored object (replacing older records).
    void setUpCrMdlModels();

    // Appends (without clearing) the names of the group's models in name
    // order; returns how many it appended.
    int getChrNames(std::vector<std::string>& out, int group) const;
    const CrMdlModel* getModel(const std::string& name) const;
    bool isExistModel(const std::string& name) const { return getModel(name) != nullptr; }
    // Empty for a name not registered.
    std::string getAnmJsonFileName(const std::string& name) const;
    // The stored "PataLoopAnm" value, or a shared null value.
    const Json::Value& getPataAnmArrayValue(const std::string& name) const;
    int getReplaceArrayCount(const std::string& name) const;
    // A request made from replacement rule n of the model.
    bool getCreateInfoFromReplaceArray(CreateInfo& request, const std::string& name, int n) const;

    // Bakes the model into the node; by name, an anm map with entries starts
    // its first anm. False (with a message) for a missing node or model.
    bool initUnit(AnmNode* node, const std::string& modelName, const UseAnmMap& useAnmMap) const;
    bool initUnit(AnmNode* node, const std::string& modelName, const std::string& anmName) const;
    bool initUnit(AnmNode* node, const std::string& modelName) const;
    // By request no anm starts; the model's shadow frame becomes the node's shadow quad.
    bool initUnit(AnmNode* node, const CreateInfo& request, const std::vector<std::string>& confineList) const;
    bool initUnit(AnmNode* node, const CreateInfo& request) const;
    // The character viewer's bake: with the anm map the model's anm names,
    // without it every composition of the file under its own name.
    bool initUnit_for_ChrViewer(AnmNode* node, const CreateInfo& request, bool useAnmMap) const;
    // Adds the model's sprite sheet to the sprite-frame cache and bakes.
    static bool initBasicUnit(AnmNode* node, const std::string& modelName, const CrMdlModel& model,
                              const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap, bool frameSwap);

    // Bakes the model's anms for a particle system (the swaps of team 0, no
    // replacements); false (with a message) for a model not registered.
    bool initParticle(ParticleBatchNode* node, const std::string& modelName, const std::string& anmNames,
                      const ParticleEmitterParam& param) const;

    static void makeReplaceInfo(ReplaceTexInfo& info, const CrMdlReplaceArray& rules, const CreateInfo& request);
    // Relates the swaps of team 0 and of `team` (kept by pointer).
    static void appendJointSyncAnm(ReplaceTexInfo& info, const CrMdlJSyncAnmArray& swaps, int team);
    static void makeUseAnmMap(UseAnmMap& map, const CrMdlModel& model, const CreateInfo& request);

private:
    Creator() = default;

    // Stores the models of a list that stays as it is while it is held.
    bool appendModels(const std::shared_ptr<const Json::Value>& root);

    // Each model points into its list and holds it: the lists are the parsed
    // files' own, and copying every model out of them (and freeing the copies
    // at each reset) was a good share of a town's start.
    std::map<std::string, std::shared_ptr<const Json::Value>> json_;
    std::map<std::string, std::unique_ptr<CrMdlModel>> models_;
    // The anm map of each model and the table a request picks (the model's
    // table count for none): every summon and shot builds the same few maps.
    // Emptied with the models.
    mutable std::map<std::pair<const CrMdlModel*, std::size_t>, UseAnmMap> useAnmMaps_;

    const UseAnmMap& useAnmMapFor(const CrMdlModel& model, const CreateInfo& request) const;
};

}  // namespace AEAnm
