#pragma once
// Everything baked for one model look, and the process-wide cache of such
// sets keyed by a text that describes the look. Nodes hold a handle and
// look the set up at each use, so a set the cache dropped stops drawing.
//
// A set lives while it is referenced, locked or protected; releaseAll()
// drops every unprotected set whatever its count or lock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Animation/AepData.h"
#include "Animation/CreateInfo.h"
#include "Animation/PataAnm.h"
#include "Animation/QuadArray.h"
#include "Animation/ReplaceTexInfo.h"
#include "engine/base/Geometry.h"

namespace AEAnm {

class QuadSet {
public:
    // Key of the model-level fixed node points.
    static constexpr const char* kModelNodeKey = "-";

    bool initQuadArray(const std::string& textureFile, const std::string& anmFile, const ScaleSet& scaleSet,
                       const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap);
    bool initQuadArray(const std::string& textureFile, const std::string& anmFile, const ScaleSet& scaleSet,
                       const ReplaceTexInfo& replaceInfo);
    bool initQuadArray(const std::string& textureFile, const std::string& anmFile, const ScaleSet& scaleSet);

    void makeAllQuadArray(const AepData& aepData, const std::string& textureFile, const ScaleSet& scaleSet,
                          const ReplaceTexInfo& replaceInfo);
    void makeAllQuadArrayWithUseAnmMap(const AepData& aepData, const std::string& textureFile,
                                       const ScaleSet& scaleSet, const ReplaceTexInfo& replaceInfo,
                                       const UseAnmMap& useAnmMap);
    void appendMapAnmNodeData(const DataNodeArrays& nodes, float scale, const std::string& key);
    bool addPataAnmData(const std::string& layer, const std::string& frames, int conditionIndex, int conditionValue);

    const QuadArray* getQuadArray(const std::string& anm) const;
    std::string getAnmNameOfQuadArray(const QuadArray* array) const;
    int getAnmNames(std::vector<std::string>& out) const;
    int getMaxLayerCount() const;
    bool getNodePoint(engine::Point& out, const std::string& anm, const std::string& node, int frame) const;
    bool getNodePoint(engine::Point& out, const std::string& node) const;

    void releaseQAMap() { quadArrays_.clear(); }
    void releaseNodeData() { nodeData_.clear(); }
    void releaseAll() {
        releaseQAMap();
        releaseNodeData();
    }

    float getModelScale() const { return mdlScale_; }
    const std::string& getDmyAtlasName() const { return dmyAtlasName_; }
    const engine::Rect& getDefRect() const { return defRect_; }
    const QuadTexCoordsArray& getTexCoordsArray() const { return texCoords_; }
    const PataAnmData& getPataAnmData() const { return pataAnmData_; }
    const DataNodeArrays* getNodeData(const std::string& key) const;

private:
    bool bakeComposition(const AepComposition& composition, const std::string& fileName,
                         const std::string& textureFile, const ScaleSet& scaleSet, const ReplaceTexInfo& replaceInfo);

    float mdlScale_ = 1.f;
    std::string dmyAtlasName_;
    engine::Rect defRect_;
    QuadTexCoordsArray texCoords_;
    PataAnmData pataAnmData_;
    std::map<std::string, std::unique_ptr<QuadArray>> quadArrays_;
    std::map<std::string, std::unique_ptr<DataNodeArrays>> nodeData_;
};

using HQuadSetValue = unsigned int;

class QuadSetCache {
public:
    static constexpr HQuadSetValue kFirstHandle = 10000;
    // The key's first part (files, scale, team) must fit this buffer.
    static constexpr int kKeyHeadBufferSize = 512;

    struct t_QSInfo {
        std::string key;
        // Shared so that a node can keep showing a set the cache has dropped.
        std::shared_ptr<QuadSet> quadSet;
        int refCount = 0;
        bool locked = false;
        bool protect = false;
        bool isEnableErase() const { return refCount == 0 && !locked && !protect; }
    };

    static QuadSetCache* sharedCache();
    ~QuadSetCache();

    // The handle of the set for this look (a reference taken), baking it on
    // first request; 0 when it cannot be baked.
    HQuadSetValue appendQuadSet(const std::string& modelName, const std::string& textureFile,
                                const std::string& anmFile, const ScaleSet& scaleSet,
                                const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap);
    HQuadSetValue appendQuadSet(const std::string& modelName, const std::string& textureFile,
                                const std::string& anmFile, const ScaleSet& scaleSet,
                                const ReplaceTexInfo& replaceInfo);
    HQuadSetValue appendQuadSet(const std::string& modelName, const std::string& textureFile,
                                const std::string& anmFile, const ScaleSet& scaleSet);
    // The key text; empty when the file names do not fit the key buffer.
    static std::string makeKey(const std::string& modelName, const std::string& textureFile,
                               const std::string& anmFile, const ScaleSet& scaleSet,
                               const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap);

    void hqsRetain(HQuadSetValue handle);
    void hqsRelease(HQuadSetValue handle);
    void hqsLock(HQuadSetValue handle, bool on);
    void hqsProtect(HQuadSetValue handle, bool on);
    QuadSet* hqsGetQuadSet(HQuadSetValue handle) const;
    // A shared owner of the set (null for an absent handle).
    std::shared_ptr<QuadSet> hqsShareQuadSet(HQuadSetValue handle) const;
    const t_QSInfo* getInfo(HQuadSetValue handle) const;
    bool eraseIfEnable(HQuadSetValue handle);
    int getQuadSetCount() const { return static_cast<int>(sets_.size()); }
    HQuadSetValue getNeoKey();
    void lockOffAll();
    void releaseAll();
    void debugDisp() const;

private:
    QuadSetCache() = default;
    t_QSInfo* find(HQuadSetValue handle);

    std::map<HQuadSetValue, std::unique_ptr<t_QSInfo>> sets_;
    HQuadSetValue next_ = kFirstHandle;
};

// A handle of a cached set; 0 means none. Every operation forwards to the
// cache and does nothing for a handle it no longer holds.
class HQuadSet {
public:
    HQuadSet() = default;
    explicit HQuadSet(HQuadSetValue value) : value_(value) {}

    void create(HQuadSetValue value) { value_ = value; }
    HQuadSetValue getValue() const { return value_; }
    bool isEffective() const;
    void retain() const;
    void release() const;
    void lockQuadSet(bool on) const;
    void protectQuadSet(bool on) const;
    QuadSet* getQuadSet() const;
    std::shared_ptr<QuadSet> shareQuadSet() const;

private:
    HQuadSetValue value_ = 0;
};

}  // namespace AEAnm
