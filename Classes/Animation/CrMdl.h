#pragma once
// Records of the model lists: one model (texture, sprite sheet, composition
// file, scales, load group), its anm tables by equipment, its replacement
// rules and its frame-synchronised atlas swaps. Every key is optional;
// malformed sub-records are dropped.

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "Animation/ReplaceTexInfo.h"

namespace AEAnm {

class CrMdlInitByJsonBase {
public:
    virtual ~CrMdlInitByJsonBase() = default;
    virtual bool initByJson(const Json::Value& json) = 0;

    // Each gives the default when the key is absent (or of no usable type).
    static std::string getString(const Json::Value& json, const char* key, const std::string& def = std::string());
    static int getInt(const Json::Value& json, const char* key, int def = 0);
    static float getFloat(const Json::Value& json, const char* key, float def = 0.f);
    // The key's text split at the separator; an absent key clears the list.
    static void getSplitSting(std::vector<std::string>& out, const Json::Value& json, const char* key,
                              const char* separator);
};

class CrMdlAnmTable : public CrMdlInitByJsonBase {
public:
    bool initByJson(const Json::Value& json) override;

    std::string parts;               // equipment location
    int index = 0;
    std::vector<std::string> anms;   // "=": the registered name itself; empty: no mapping
};

class CrMdlReplace : public CrMdlInitByJsonBase {
public:
    bool initByJson(const Json::Value& json) override;

    std::string parts;  // empty: any location
    int idx = 0;
    int team = 0;       // 0: any
    int sex = 0;        // 1 or 2 restrict
    int offsetX = 0;
    int offsetY = 0;
    ReplaceTexInfo::AtlasMap mapAtlas;  // layer -> atlas
    MapLayerOffset mapLayerOffset;
};

struct CrMdlAtlasAndFrame {
    std::string atlas;
    int frames = 0;  // how long the atlas shows
    int second = 0;  // the "m" of "n-m" (n when absent); not used
};

class CrMdlAtlasAndFrameArray : public std::vector<CrMdlAtlasAndFrame> {
public:
    // The first entry whose running frame sum exceeds f; the last when none
    // does; empty for no entries.
    std::string getAtlasNameByFrame(int f) const;
};

using CrMdlAnmAndStartFrameMap = std::map<std::string, int>;

class CrMdlJSyncAnm : public CrMdlInitByJsonBase {
public:
    // False unless "Anm", "Layer" and "Frames" are all present.
    bool initByJson(const Json::Value& json) override;

    const CrMdlAnmAndStartFrameMap& getAnmStartFrames() const { return anmStartFrames_; }
    const std::string& getLayerName() const { return layer_; }
    int getTeam() const { return team_; }
    const CrMdlAtlasAndFrameArray& getAtlasAndFrames() const { return atlasFrames_; }

private:
    CrMdlAnmAndStartFrameMap anmStartFrames_;
    std::string layer_;
    int team_ = 0;
    CrMdlAtlasAndFrameArray atlasFrames_;
};

using CrMdlReplaceArray = std::vector<CrMdlReplace>;
using CrMdlJSyncAnmArray = std::vector<CrMdlJSyncAnm>;

class CrMdlModel : public CrMdlInitByJsonBase {
public:
    // Always succeeds. The texture keys follow g_isUseSDResource at the time
    // of the call.
    bool initByJson(const Json::Value& json) override;
    // Each clears its list first and ignores a null or non-array value.
    void initRegisterdAnm(const Json::Value& names);
    void initAnmTable(const Json::Value& tables);
    void initReplaceArray(const Json::Value& rules);
    void initJSyncAnm(const Json::Value& swaps);

    std::string name;
    std::string texFile;
    std::string plistFile;
    std::string anmFile;
    std::string shadowTex;
    ScaleSet scaleSet;
    int group = 0;
    std::vector<std::string> registeredAnms;
    std::vector<CrMdlAnmTable> anmTables;
    CrMdlReplaceArray replaceArray;
    CrMdlJSyncAnmArray jsyncArray;
};

}  // namespace AEAnm
