/*
 * Gathers the atlas replacements for a bake and looks them up per layer. Fixed replacements and
 * frame-dependent swaps are held apart: the initial code is built from the former alone, the layer
 * table from the latter alone. The swaps are borrowed pointers that clearing drops without
 * deleting.
 */
#include "Animation/ReplaceTexInfo.h"

#include "Animation/CrMdl.h"

namespace AEAnm {

const LayerOffset* MapLayerOffset::getLayerOffsetPtr(const std::string& layer) const {
    auto it = find(layer);
    return it == end() ? nullptr : &it->second;
}

void ReplaceTexInfo::clear() {
    atlas_.clear();
    related_.clear();
    offsets_.clear();
}

void ReplaceTexInfo::addWithMap(const AtlasMap& table) {
    for (const auto& entry : table) {
        if (!entry.first.empty()) atlas_[entry.first] = entry.second;
    }
}

void ReplaceTexInfo::addLayerOffset(const MapLayerOffset& offsets) {
    for (const auto& entry : offsets) {
        auto it = offsets_.find(entry.first);
        if (it == offsets_.end()) {
            offsets_.emplace(entry.first, entry.second);
        } else {
            // An offset already present is zeroed, not summed: (3, 0) followed by (5, 0) gives (0,
            // 0), and a third one leaves it there.
            it->second = LayerOffset{};
        }
    }
}

void ReplaceTexInfo::relateJointSync(const CrMdlJSyncAnm* swap) {
    if (swap) related_.push_back(swap);
}

bool ReplaceTexInfo::changeForMap(std::string& out, const AtlasMap& table, const std::string& layer) {
    auto it = table.find(layer);
    if (it == table.end()) return false;
    out = it->second;
    return true;
}

bool ReplaceTexInfo::getMapLayerAtlas(AtlasMap& table, const std::string& composition, int frame) const {
    table.clear();
    for (const CrMdlJSyncAnm* swap : related_) {
        if (swap->getAtlasAndFrames().empty()) continue;
        auto it = swap->getAnmStartFrames().find(composition);
        if (it == swap->getAnmStartFrames().end()) continue;
        // Frames count from the swap's own start in this composition: frame 12 with a start of 10
        // asks for frame 2. When two swaps name one layer, the one related later wins.
        table[swap->getLayerName()] = swap->getAtlasAndFrames().getAtlasNameByFrame(frame - it->second);
    }
    return !table.empty();
}

std::string ReplaceTexInfo::getInitialCode() const {
    std::string code;
    for (const auto& entry : atlas_) {
        if (!code.empty()) code += ",";
        code += entry.first + "=" + entry.second;
    }
    return code;
}

}  // namespace AEAnm
