#pragma once
// What steers one bake: atlas replacements by layer, frame-synchronised
// atlas swaps (records of the model registry, which must outlive the bake),
// the team, per-layer offsets and the model offset.

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace AEAnm {

class CrMdlJSyncAnm;

struct ScaleSet {
    float mdlScale = 1.f;  // model scale
    float texScale = 1.f;  // texture scale
};

struct LayerOffset {
    float x = 0.f;
    float y = 0.f;
};

class MapLayerOffset : public std::map<std::string, LayerOffset> {
public:
    const LayerOffset* getLayerOffsetPtr(const std::string& layer) const;
};

class ReplaceTexInfo {
public:
    using AtlasMap = std::map<std::string, std::string>;

    // Replacements, related swaps and layer offsets (team and model offset stay).
    void clear();
    void add(const std::string& layer, const std::string& atlas) { atlas_[layer] = atlas; }
    // Entries with an empty layer name are skipped; later entries win.
    void addWithMap(const AtlasMap& table);
    // A layer offset given twice cancels to (0, 0).
    void addLayerOffset(const MapLayerOffset& offsets);
    void relateJointSync(const CrMdlJSyncAnm* swap);

    // True and `out` = the replacement when the layer has one; else `out` stays.
    bool getAtlasName(std::string& out, const std::string& layer) const { return changeForMap(out, atlas_, layer); }
    static bool changeForMap(std::string& out, const AtlasMap& table, const std::string& layer);
    // Layer -> atlas of the related swaps at a frame of a composition; true
    // when the table is not empty.
    bool getMapLayerAtlas(AtlasMap& table, const std::string& composition, int frame) const;
    // "layer=atlas" of the replacements in layer order, joined by ",".
    std::string getInitialCode() const;

    const AtlasMap& getAtlasMap() const { return atlas_; }
    const std::vector<const CrMdlJSyncAnm*>& getRelatedJointSyncs() const { return related_; }
    const MapLayerOffset& getMapLayerOffset() const { return offsets_; }
    void setTeam(int team) { team_ = team; }
    int getTeam() const { return team_; }
    void setModelOffset(const engine::Point& offset) { modelOffset_ = offset; }
    const engine::Point& getModelOffset() const { return modelOffset_; }

private:
    AtlasMap atlas_;
    std::vector<const CrMdlJSyncAnm*> related_;
    int team_ = 0;
    MapLayerOffset offsets_;
    engine::Point modelOffset_;
};

}  // namespace AEAnm
