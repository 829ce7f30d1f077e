/*
 * Spreads the loading of a model group's composition files over frame updates. Initialisation
 * lists the models whose file is not cached yet, and each update loads up to the per-frame count
 * and records failures as texts. The work goes through the shared AepDataCache, so the results
 * outlive the node.
 */
#include "Animation/AepDataPreLoader.h"

#include "Animation/AepData.h"
#include "Animation/Creator.h"

namespace AEAnm {

AepDataPreLoader* AepDataPreLoader::create(int group) {
    auto* node = new AepDataPreLoader();
    if (node->initWithGroup(group)) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

bool AepDataPreLoader::initWithGroup(int group) {
    if (!Node::init()) return false;
    names_.clear();
    errors_.clear();
    index_ = 0;
    std::vector<std::string> all;
    Creator* creator = Creator::sharedCreator();
    creator->getChrNames(all, group);
    for (const std::string& name : all) {
        if (!AepDataCache::sharedAepDataCache()->isCached(creator->getAnmJsonFileName(name))) names_.push_back(name);
    }
    // An empty list makes create return null, so callers must expect null when everything is
    // already loaded.
    if (names_.empty()) return false;
    scheduleUpdate();
    return true;
}

bool AepDataPreLoader::loadModel(const std::string& modelName) {
    Creator* creator = Creator::sharedCreator();
    const std::string file = creator->getAnmJsonFileName(modelName);
    AepDataCache* cache = AepDataCache::sharedAepDataCache();
    if (!cache->getAepData(file)) return false;
    cache->addPataAnmJsonValueArray(file, creator->getPataAnmArrayValue(modelName));
    return true;
}

void AepDataPreLoader::update(float) {
    for (int n = 0; n < perFrame_ && !isEnd(); ++n) {
        const std::string& name = names_[static_cast<std::size_t>(index_)];
        if (!loadModel(name)) errors_.push_back("**** " + Creator::sharedCreator()->getAnmJsonFileName(name) + " NG");
        // Advances after a failure too, so a bad file is reported once and cannot stall the list.
        ++index_;
    }
}

}  // namespace AEAnm
