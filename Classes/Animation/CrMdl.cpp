/*
 * Loads model descriptions from JSON: files, scales, animation tables, atlas replacement rules and
 * frame-synchronised atlas swaps. CrMdlModel reads its own fields, then lets each array element
 * parse itself and keeps those that succeed. Lists inside a field are packed into separated
 * strings, which the base class splits. Loading an object again replaces its earlier lists, and
 * malformed entries are skipped without failing the whole model.
 */
#include "Animation/CrMdl.h"

#include <cstdlib>

#include "CastleTown/HTTPDataMediator.h"
#include "Util/JsonValue.h"
#include "Util/StringUtil.h"

namespace AEAnm {

using Util::JsonValue;

namespace {

// Frame numbers of the swap tables stay far from int overflow.
constexpr long kFrameLimit = 1000000;

// Text without a leading number gives 0, and "12a" gives 12. strtol saturates on huge input, so
// the clamp also holds for numbers too long for a long.
int parseFrameNumber(const std::string& text) {
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > kFrameLimit) v = kFrameLimit;
    if (v < -kFrameLimit) v = -kFrameLimit;
    return static_cast<int>(v);
}

}  // namespace

// --- base ------------------------------------------------------------------------------------

std::string CrMdlInitByJsonBase::getString(const Json::Value& json, const char* key, const std::string& def) {
    return JsonValue::getString(json, key, def);
}

int CrMdlInitByJsonBase::getInt(const Json::Value& json, const char* key, int def) {
    return JsonValue::getInt(json, key, def);
}

float CrMdlInitByJsonBase::getFloat(const Json::Value& json, const char* key, float def) {
    return JsonValue::getFloat(json, key, def);
}

void CrMdlInitByJsonBase::getSplitSting(std::vector<std::string>& out, const Json::Value& json, const char* key,
                                        const char* separator) {
    // Cleared before the key test, so a missing key gives an empty list and callers can reuse one
    // vector for several fields.
    out.clear();
    if (!JsonValue::has(json, key)) return;
    Util::StringUtil::split(out, getString(json, key), separator);
}

// --- anm tables ------------------------------------------------------------------------------

bool CrMdlAnmTable::initByJson(const Json::Value& json) {
    // A rejected element leaves the table's fields untouched.
    if (!json.isObject()) return false;
    parts = getString(json, "Parts");
    index = getInt(json, "Index");
    getSplitSting(anms, json, "Anms", ",");
    return true;
}

// --- replacement rules -----------------------------------------------------------------------

bool CrMdlReplace::initByJson(const Json::Value& json) {
    if (!json.isObject()) return false;
    parts = getString(json, "Parts");
    idx = getInt(json, "Idx");
    team = getInt(json, "Team");
    sex = getInt(json, "Sex");
    offsetX = getInt(json, "OffsetX");
    offsetY = getInt(json, "OffsetY");

    mapAtlas.clear();
    std::vector<std::string> pairs, parts2;
    getSplitSting(pairs, json, "Rep", ",");
    for (const std::string& pair : pairs) {
        Util::StringUtil::split(parts2, pair, "=");
        // Drops pairs without exactly two sides and pairs that map a name to itself. "a=b,c=c"
        // leaves only a -> b, and a name given twice keeps its last replacement.
        if (parts2.size() != 2 || parts2[0] == parts2[1]) continue;
        mapAtlas[parts2[0]] = parts2[1];
    }

    mapLayerOffset.clear();
    std::vector<std::string> values;
    getSplitSting(values, json, "LayerOffset", ",");
    // Values come in threes: layer, x, y. "arm,2,3,leg,1" stores arm at (2, 3) and ignores the
    // incomplete rest; the i + 2 test keeps both offset reads inside the vector.
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
        if (values[i].empty()) continue;
        LayerOffset offset;
        offset.x = static_cast<float>(std::atof(values[i + 1].c_str()));
        offset.y = static_cast<float>(std::atof(values[i + 2].c_str()));
        mapLayerOffset[values[i]] = offset;
    }
    return true;
}

// --- frame-synchronised swaps ------------------------------------------------------------------

std::string CrMdlAtlasAndFrameArray::getAtlasNameByFrame(int f) const {
    // A swap can load with no usable "Frames" entry, so the empty case must be caught before
    // front() and back().
    if (empty()) return {};
    if (f < 0) return front().atlas;
    long long sum = 0;
    // Each entry covers the frames up to the running sum. With counts 5, 3, 4, frame 4 gives the
    // first atlas, 5 to 7 the second, and 8 onward the last. The last entry's count is never read,
    // so its atlas holds for every later frame.
    for (std::size_t i = 0; i + 1 < size(); ++i) {
        sum += (*this)[i].frames;
        if (sum > f) return (*this)[i].atlas;
    }
    return back().atlas;
}

bool CrMdlJSyncAnm::initByJson(const Json::Value& json) {
    // All three keys are required and tested before anything is changed, so a failed call keeps
    // the earlier contents.
    if (!JsonValue::has(json, "Anm") || !JsonValue::has(json, "Layer") || !JsonValue::has(json, "Frames")) {
        return false;
    }
    anmStartFrames_.clear();
    std::vector<std::string> entries, parts;
    getSplitSting(entries, json, "Anm", ",");
    for (const std::string& entry : entries) {
        Util::StringUtil::split(parts, entry, "=");
        if (parts.empty() || parts.size() > 2 || parts[0].empty()) continue;
        // The start frame is optional: "walk=4,run" stores 4 for walk and 0 for run.
        anmStartFrames_[parts[0]] = parts.size() == 2 ? parseFrameNumber(parts[1]) : 0;
    }
    layer_ = getString(json, "Layer");
    team_ = getInt(json, "Team");
    atlasFrames_.clear();
    getSplitSting(entries, json, "Frames", ",");
    for (const std::string& entry : entries) {
        Util::StringUtil::split(parts, entry, "=");
        if (parts.size() != 2) continue;
        CrMdlAtlasAndFrame item;
        item.atlas = parts[0];
        std::vector<std::string> counts;
        Util::StringUtil::split(counts, parts[1], "-");
        item.frames = counts.empty() ? 0 : parseFrameNumber(counts[0]);
        // "a=3-5" gives frames 3 and second 5; with "a=3" both are 3.
        item.second = counts.size() >= 2 ? parseFrameNumber(counts[1]) : item.frames;
        atlasFrames_.push_back(item);
    }
    return true;
}

// --- models ----------------------------------------------------------------------------------

bool CrMdlModel::initByJson(const Json::Value& json) {
    name = getString(json, "ChrType");
    plistFile = getString(json, "PlistFile");
    anmFile = getString(json, "AnmFile");
    shadowTex = getString(json, "ShadowTex");
    scaleSet.mdlScale = getFloat(json, "DefScale", 1.f);
    texFile = getString(json, g_isUseSDResource ? "TexFileASD" : "TexFileAHD");
    // The resource-specific key wins; the common one is read only when that is missing or empty.
    if (texFile.empty()) texFile = getString(json, "TexFile");
    scaleSet.texScale = getFloat(json, g_isUseSDResource ? "AndTexScl" : "IosTexScl", 1.f);
    // The default of 1 does not replace a 0 written in the JSON, so this step does; texScale is
    // never 0 after it.
    if (scaleSet.texScale == 0.f) scaleSet.texScale = 1.f;
    group = getInt(json, "group");
    const Json::Value& joint = JsonValue::member(json, "JointAnmTable");
    initRegisterdAnm(JsonValue::member(joint, "RegisteredAnm"));
    initAnmTable(JsonValue::member(joint, "AnmTable"));
    initReplaceArray(JsonValue::member(json, "ReplaceArray"));
    initJSyncAnm(JsonValue::member(json, "JSyncAnm"));
    return true;
}

void CrMdlModel::initRegisterdAnm(const Json::Value& names) {
    // The list is emptied before the type check, as in the three loaders below, so a missing or
    // non-array member clears what an earlier load left.
    registeredAnms.clear();
    if (!names.isArray()) return;
    for (const Json::Value& v : names) registeredAnms.push_back(JsonValue::toString(v));
}

void CrMdlModel::initAnmTable(const Json::Value& tables) {
    anmTables.clear();
    if (!tables.isArray()) return;
    for (const Json::Value& v : tables) {
        CrMdlAnmTable table;
        // Rejected elements leave no gap, so a position in anmTables can differ from the position
        // in the JSON array.
        if (table.initByJson(v)) anmTables.push_back(std::move(table));
    }
}

void CrMdlModel::initReplaceArray(const Json::Value& rules) {
    replaceArray.clear();
    if (!rules.isArray()) return;
    for (const Json::Value& v : rules) {
        CrMdlReplace rule;
        if (rule.initByJson(v)) replaceArray.push_back(std::move(rule));
    }
}

void CrMdlModel::initJSyncAnm(const Json::Value& swaps) {
    jsyncArray.clear();
    if (!swaps.isArray()) return;
    for (const Json::Value& v : swaps) {
        CrMdlJSyncAnm swap;
        // Accepted swaps keep their JSON order.
        if (swap.initByJson(v)) jsyncArray.push_back(std::move(swap));
    }
}

}  // namespace AEAnm
