#pragma once
// Exported 2D compositions in memory: a file holds compositions ("anms"),
// a composition holds layers, a layer holds per frame a fixed set of
// transform channels (0/1 anchor x/y as fractions of the sprite frame's
// size, 2/3 position, 4/5 scale, 6 rotation in degrees clockwise, 7 opacity
// when the file has exactly 8 channels). Named reference points (data
// nodes) are computed per frame once at load time.
//
// Files come from outside; the readers accept anything and drop what they
// cannot use: a layer without frame data, a composition without layers, a
// file without compositions. Sizes are bounded (kMaxFrameCount,
// kMaxChannelCount, kMaxFloatsPerFile) so a small hostile file cannot ask
// for gigabytes.

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace AEAnm {

class AepComposition;
class AepLayer;

// Frame-swap source attached to a composition file (see PataAnm.h).
struct PataAnmSourceString {
    std::string layer;
    std::string frames;
    int conditionIndex = 0;
    int conditionValue = 0;
};

struct t_DataNodeInfo {
    std::string name;
    std::string parentName;
    float x = 0.f;
    float y = 0.f;

    // Missing keys read as empty texts and 0.
    void readJson(const Json::Value& value);
};

// Node name -> points per frame (one point for a fixed node).
class DataNodeArrays {
public:
    struct t_FrameArray {
        std::vector<engine::Point> points;
    };

    // False when the name is taken.
    bool addDataNodeOfOnePoint(const std::string& name, float x, float y);
    // The node's point in every frame of the composition, carried through
    // the chain of layers it is attached to; `size` scales the anchor
    // channels. False when the name is taken, a layer of the chain is
    // missing or the chain is cyclic (logged).
    bool addDataNodeOfAllFrame(const t_DataNodeInfo& node, const AepComposition& composition,
                               const engine::Size& size);
    // Clamped: a frame below 1 gives the first point, at or past the end the
    // last. Null for a name not in the table.
    const engine::Point* getFrame(const std::string& name, int frame) const;
    const t_FrameArray* getFrameArray(const std::string& name) const;
    void mulScale(float s);
    void releaseAll() { nodes_.clear(); }
    bool empty() const { return nodes_.empty(); }
    std::size_t size() const { return nodes_.size(); }
    const std::map<std::string, t_FrameArray>& getNodes() const { return nodes_; }

private:
    std::map<std::string, t_FrameArray> nodes_;
};

// Shared bound on the floats one file may allocate for its frame data.
struct AepReadBudget {
    std::size_t floatsLeft = 0;
};

class AepLayer {
public:
    // False (the layer is dropped) without frame data.
    bool readJson(const Json::Value& value, int frameCount, int channelCount, AepReadBudget* budget = nullptr);

    const std::string& getName() const { return name_; }
    const std::string& getParentName() const { return parentName_; }
    int getFrameCount() const { return frameCount_; }
    int getChannelCount() const { return channelCount_; }
    // The channel values of one frame; null outside 0..F-1.
    const float* getFrameDataArray(int frame) const;

private:
    std::string name_;
    std::string parentName_;
    int frameCount_ = 0;
    int channelCount_ = 0;
    std::vector<float> data_;
};

class AepComposition {
public:
    // Above this the composition is dropped (over five minutes at 30 fps).
    static constexpr int kMaxFrameCount = 18000;
    // The baker's limit on the ancestors of one layer.
    static constexpr int kMaxParentDepth = 31;

    explicit AepComposition(int channelCount) : channelCount_(channelCount) {}

    // False (dropped) when no layer was kept. `size` scales anchors of the
    // composition's own attached data nodes.
    bool readJson(const Json::Value& value, const engine::Size& size, AepReadBudget* budget = nullptr);

    const std::string& getName() const { return name_; }
    int getFrameCount() const { return frameCount_; }
    int getChannelCount() const { return channelCount_; }
    const engine::Point& getRootPoint() const { return root_; }
    const engine::Rect& getDefRect() const { return defRect_; }
    void setDefRect(const engine::Rect& rect) { defRect_ = rect; }

    int getLayerCount() const { return static_cast<int>(layers_.size()); }
    const AepLayer* getLayerAt(int index) const;
    // The first layer of that name.
    const AepLayer* getLayer(const std::string& name) const;
    int getLayerIndex(const std::string& name) const;
    bool getLayerName(std::string& out, int index) const;
    const float* getFrameDataArray(const std::string& layerName, int frame) const;
    // Sum over the layers of 1 + the ancestors reached while the named
    // parent exists (at most kMaxParentDepth each, so a cyclic chain ends).
    int getNeedLayerCountForMakerClass() const;
    // Ancestors of `layer` (nearest first) while the named parent exists, at
    // most `cap`; *cyclic tells whether the walk met a layer twice.
    std::vector<const AepLayer*> getAncestors(const AepLayer* layer, int cap, bool* cyclic = nullptr) const;

    DataNodeArrays& getDataNodeArrays() { return dataNodes_; }
    const DataNodeArrays& getDataNodeArrays() const { return dataNodes_; }

private:
    // A file read from the memo logs its cycles again.
    friend class AepData;
    void checkCycles() const;

    std::string name_;
    int frameCount_ = 0;
    int channelCount_ = 7;
    engine::Point root_;
    engine::Rect defRect_;
    std::vector<std::unique_ptr<AepLayer>> layers_;
    // Name -> index of the first layer of that name.
    std::map<std::string, int> layerIndex_;
    DataNodeArrays dataNodes_;
};

class AepData {
public:
    static constexpr int kDefaultChannelCount = 7;
    static constexpr int kMaxChannelCount = 64;
    static constexpr std::size_t kMaxFloatsPerFile = 16u * 1024u * 1024u;

    // Replaces the compositions with the file's (read through Util::Resource);
    // true when at least one composition was kept.
    bool readJson(const std::string& fileName);
    bool readJsonData(const char* bytes, std::size_t size);
    bool readJsonValue(const Json::Value& root);

    int getCompositionCount() const { return static_cast<int>(compositions_.size()); }
    const AepComposition* getComposition(int index) const;
    const AepComposition* getComposition(const std::string& name) const;
    int getMaxLayerCount() const;

    const DataNodeArrays& getModelDataNodeArrays() const { return modelNodes_; }

    void addPataAnm(const std::string& layer, const std::string& frames, int conditionIndex, int conditionValue);
    const std::vector<PataAnmSourceString>& getPataAnmSources() const { return pataSources_; }

private:
    // Read-only once read, so files of the same bytes share them.
    std::vector<std::shared_ptr<const AepComposition>> compositions_;
    DataNodeArrays modelNodes_;
    std::vector<PataAnmSourceString> pataSources_;
};

// Every loaded composition file by name, for the life of the process.
class AepDataCache {
public:
    static AepDataCache* sharedAepDataCache();

    // Loads on first request; null when the file cannot be read or holds no
    // usable composition (a failure is not cached).
    AepData* getAepData(const std::string& fileName);
    bool isCached(const std::string& fileName) const { return files_.count(fileName) != 0; }
    void releaseAll() { files_.clear(); }
    std::size_t getCachedCount() const { return files_.size(); }
    // Attaches a model's "PataLoopAnm" entries to a cached file; true when
    // at least one entry was added.
    bool addPataAnmJsonValueArray(const std::string& fileName, const Json::Value& array);

private:
    AepDataCache() = default;
    std::map<std::string, std::unique_ptr<AepData>> files_;
};

}  // namespace AEAnm
