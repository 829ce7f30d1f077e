/*
 * Bakes the compositions of one animation file into quad arrays, and keeps the finished sets in a
 * process-wide cache where equal requests share one set. A request becomes a key text. A set
 * already stored under that key gains a reference, otherwise a new QuadSet is baked and stored
 * under a fresh number. Baking runs in a fixed order: scale, node points, compositions, then
 * texture patterns, because later steps read what earlier ones left. Handles carry just the number
 * and go through the cache at each use, so a dropped set yields null. A small table of recent
 * lookups sits in front of the map and must be cleared whenever a set is erased.
 */
#include "Animation/QuadSet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "Animation/ErrorLog.h"
#include "Animation/QuadArrayMaker.h"
#include "Util/StringUtil.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace AEAnm {

// --- quad sets -------------------------------------------------------------------------------

bool QuadSet::initQuadArray(const std::string& textureFile, const std::string& anmFile, const ScaleSet& scaleSet,
                            const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap) {
    AepData* data = AepDataCache::sharedAepDataCache()->getAepData(anmFile);
    if (!data) {
        ErrorLog::sharedErrorLog()->pushLogf("QuadSet: AEのjsonファイルが見つからない (%s)", anmFile.c_str());
        return false;
    }
    // Only the quad arrays are dropped here. Node points, texture coordinates and pattern data
    // from an earlier call stay in place.
    releaseQAMap();
    // Must be set before either make function runs, since both scale the node points by mdlScale_.
    mdlScale_ = scaleSet.mdlScale;
    if (!useAnmMap.empty()) {
        makeAllQuadArrayWithUseAnmMap(*data, textureFile, scaleSet, replaceInfo, useAnmMap);
    } else {
        makeAllQuadArray(*data, textureFile, scaleSet, replaceInfo);
    }
    // Patterns come after baking because addPataAnmData() looks its base layer up in texCoords_,
    // the table handed to the quad maker, and gives up when the layer is not there. A pattern that
    // fails does not fail the set.
    for (const PataAnmSourceString& source : data->getPataAnmSources()) {
        addPataAnmData(source.layer, source.frames, source.conditionIndex, source.conditionValue);
    }
    // The rectangle stays in unscaled composition units while baking, and is scaled once here.
    // With a scale of 0.5, an origin x of 20 becomes 10.
    const float s = mdlScale_;
    const engine::Point& offset = replaceInfo.getModelOffset();
    defRect_ = engine::Rect(defRect_.origin.x * s, defRect_.origin.y * s, (defRect_.size.width + offset.x) * s,
                            (defRect_.size.height + offset.y) * s);
    // One baked composition is enough for success; those that failed are simply absent from the
    // map.
    return !quadArrays_.empty();
}

bool QuadSet::initQuadArray(const std::string& textureFile, const std::string& anmFile, const ScaleSet& scaleSet,
                            const ReplaceTexInfo& replaceInfo) {
    return initQuadArray(textureFile, anmFile, scaleSet, replaceInfo, UseAnmMap());
}

bool QuadSet::initQuadArray(const std::string& textureFile, const std::string& anmFile, const ScaleSet& scaleSet) {
    return initQuadArray(textureFile, anmFile, scaleSet, ReplaceTexInfo(), UseAnmMap());
}

// Bakes one composition and files both its quads and its node points under fileName, so that one
// name finds both. The first composition to take a name keeps it; a second one returns false and
// changes nothing.
bool QuadSet::bakeComposition(const AepComposition& composition, const std::string& fileName,
                              const std::string& textureFile, const ScaleSet& scaleSet,
                              const ReplaceTexInfo& replaceInfo) {
    if (quadArrays_.count(fileName)) return false;
    // Held locally until the maker succeeds, so quadArrays_ never receives a half-built or null
    // array.
    auto array = std::make_unique<QuadArray>();
    if (!QuadArrayMaker::MakeQuadArray(texCoords_, *array, textureFile, composition, scaleSet, replaceInfo)) {
        return false;
    }
    // The set has one placeholder atlas name and one default rectangle. The first baked
    // composition with a non-empty name, and the first with a non-zero width, supply them; later
    // ones leave them alone.
    if (dmyAtlasName_.empty()) dmyAtlasName_ = array->getDmyAtlasName();
    if (defRect_.size.width == 0.f) defRect_ = composition.getDefRect();
    quadArrays_[fileName] = std::move(array);
    appendMapAnmNodeData(composition.getDataNodeArrays(), mdlScale_, fileName);
    return true;
}

void QuadSet::makeAllQuadArray(const AepData& aepData, const std::string& textureFile, const ScaleSet& scaleSet,
                               const ReplaceTexInfo& replaceInfo) {
    // Cleared so that the first array baked in this pass supplies the name, not one from an
    // earlier pass.
    dmyAtlasName_.clear();
    appendMapAnmNodeData(aepData.getModelDataNodeArrays(), mdlScale_, kModelNodeKey);
    for (int i = 0; i < aepData.getCompositionCount(); ++i) {
        const AepComposition* composition = aepData.getComposition(i);
        bakeComposition(*composition, composition->getName(), textureFile, scaleSet, replaceInfo);
    }
}

// Bakes just the compositions the map asks for. Each is stored under the map's key, not under its
// own name, so callers look it up by that key. An entry whose composition is not found is skipped
// without a log line.
void QuadSet::makeAllQuadArrayWithUseAnmMap(const AepData& aepData, const std::string& textureFile,
                                            const ScaleSet& scaleSet, const ReplaceTexInfo& replaceInfo,
                                            const UseAnmMap& useAnmMap) {
    dmyAtlasName_.clear();
    appendMapAnmNodeData(aepData.getModelDataNodeArrays(), mdlScale_, kModelNodeKey);
    for (const auto& entry : useAnmMap) {
        const AepComposition* composition = aepData.getComposition(entry.second);
        if (composition) bakeComposition(*composition, entry.first, textureFile, scaleSet, replaceInfo);
    }
}

// Scales a private copy, because the source belongs to the shared animation data and scaling it in
// place would add up over every set baked from it. An empty source stores nothing, so
// getNodeData() then gives null unless an earlier entry has that key. A non-empty one replaces the
// earlier entry.
void QuadSet::appendMapAnmNodeData(const DataNodeArrays& nodes, float scale, const std::string& key) {
    if (nodes.empty()) return;
    auto copy = std::make_unique<DataNodeArrays>(nodes);
    copy->mulScale(scale);
    nodeData_[key] = std::move(copy);
}

// Adds one texture pattern to a layer. The text is a comma-separated list of name=value blocks:
// "a=x,b=y" gives two blocks, with sprite frames a and b and the values x and y passed on as text.
// Returns true when at least one block was added.
bool QuadSet::addPataAnmData(const std::string& layer, const std::string& frames, int conditionIndex,
                             int conditionValue) {
    QuadTexCoords coords;
    if (!QuadTexCoords::GetWithSpriteFrameName(coords, layer)) return false;
    // A lookup only: a layer whose coordinates are not in the table has no quad to animate, so the
    // pattern is refused.
    const int base = texCoords_.getIndex(coords);
    if (base < 0) return false;
    std::vector<std::string> blocks;
    Util::StringUtil::split(blocks, frames, ",");
    // The pattern is registered before its blocks, with the count of all comma-separated pieces,
    // including any the loop below skips.
    if (!pataAnmData_.appendPataAnmWithCondition(base, static_cast<int>(blocks.size()), conditionIndex,
                                                 conditionValue)) {
        return false;
    }
    bool added = false;
    std::vector<std::string> parts;
    for (const std::string& block : blocks) {
        Util::StringUtil::split(parts, block, "=");
        // A piece without exactly one name and one value, such as "a" or "a=x=y", is passed over
        // and the rest still count.
        if (parts.size() != 2) continue;
        QuadTexCoords blockCoords;
        if (!QuadTexCoords::GetWithSpriteFrameName(blockCoords, parts[0])) {
            ErrorLog::sharedErrorLog()->pushLogf("QuadSet: PataAnmのテクスチャが見つからない (%s)", parts[0].c_str());
            continue;
        }
        const int index = texCoords_.setQuadTexCoords(blockCoords);
        // The call stands left of the || on purpose: the other way round, the first success would
        // short-circuit and the remaining blocks would never be appended.
        added = pataAnmData_.appendBlockOfPataAnmWithConditionValue(base, index, parts[1], conditionValue) || added;
    }
    return added;
}

// The set keeps ownership; the pointer is good until releaseQAMap() or the end of the set.
const QuadArray* QuadSet::getQuadArray(const std::string& anm) const {
    auto it = quadArrays_.find(anm);
    return it == quadArrays_.end() ? nullptr : it->second.get();
}

// Searches by address, not by content, so only a pointer obtained from this same set is found.
// Null or a foreign array gives an empty string.
std::string QuadSet::getAnmNameOfQuadArray(const QuadArray* array) const {
    for (const auto& entry : quadArrays_) {
        if (entry.second.get() == array) return entry.first;
    }
    return {};
}

// Replaces the contents of out. The names come in the map's sorted order, not in the order of
// baking.
int QuadSet::getAnmNames(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& entry : quadArrays_) out.push_back(entry.first);
    return static_cast<int>(out.size());
}

// The largest quad count over all arrays, or 0 for a set without any.
int QuadSet::getMaxLayerCount() const {
    int most = 0;
    for (const auto& entry : quadArrays_) most = std::max(most, entry.second->getMaxQuadCount());
    return most;
}

const DataNodeArrays* QuadSet::getNodeData(const std::string& key) const {
    auto it = nodeData_.find(key);
    return it == nodeData_.end() ? nullptr : it->second.get();
}

// Writes out only on success, so a caller may preset a fallback value before the call.
bool QuadSet::getNodePoint(engine::Point& out, const std::string& anm, const std::string& node, int frame) const {
    const DataNodeArrays* nodes = getNodeData(anm);
    const engine::Point* p = nodes ? nodes->getFrame(node, frame) : nullptr;
    if (!p) return false;
    out = *p;
    return true;
}

// Model-level points are fixed, so frame 0 of the "-" entry is the one read.
bool QuadSet::getNodePoint(engine::Point& out, const std::string& node) const {
    return getNodePoint(out, kModelNodeKey, node, 0);
}

// --- cache -----------------------------------------------------------------------------------

namespace {
QuadSetCache* gQuadSetCache = nullptr;
}

namespace {
// Every drawn model asks for its set several times a frame: the last entry
// found for each handle slot answers without walking the map. There is one
// cache; whatever adds or drops a set forgets them all.
struct RecentSet {
    HQuadSetValue handle = 0;
    // Borrowed from the cache's map. The map holds each info by unique_ptr, so the address stays
    // put while other sets come and go, until the entry itself is erased.
    QuadSetCache::t_QSInfo* info = nullptr;
};
// The slot is the handle modulo 64: 10000 and 10064 both land in slot 16 and push each other out,
// which costs a map search but never gives a wrong set, as the full handle is compared.
constexpr HQuadSetValue kRecentSets = 64;
RecentSet gRecentSets[kRecentSets];

void forgetRecentSets() {
    for (RecentSet& r : gRecentSets) r = RecentSet();
}
}  // namespace

// Created on first use. The reset callback deletes the cache and clears the pointer, so the next
// call builds a new one whose numbers start again at kFirstHandle. Handles therefore do not carry
// over a reset.
QuadSetCache* QuadSetCache::sharedCache() {
    if (!gQuadSetCache) {
        gQuadSetCache = new QuadSetCache();
        engine::registerStateReset("AEAnm::QuadSetCache", [] {
            delete gQuadSetCache;
            gQuadSetCache = nullptr;
        });
    }
    return gQuadSetCache;
}

QuadSetCache::~QuadSetCache() {
    // releaseAll() skips protected sets, so the protection is lifted first. Going through it also
    // clears the recent-lookup table, which outlives the cache; a leftover slot for 10000 would
    // otherwise answer for the next cache's first set with a dead pointer.
    for (auto& entry : sets_) entry.second->protect = false;
    releaseAll();
}

namespace {
// The scale as "%.3f" writes it. Every unit, ring and shot asks for a key and
// the models share a few scales: the last one is kept.
std::string_view scaleText(float scale) {
    static float lastScale = 0.f;
    static char lastText[48] = "0.000";
    static int lastLength = 5;
    // Compares bits, not values: 0 and -0 compare equal as floats but print differently, and a NaN
    // never equals itself.
    if (std::memcmp(&scale, &lastScale, sizeof scale) != 0) {
        const int n = std::snprintf(lastText, sizeof lastText, "%.3f", static_cast<double>(scale));
        // snprintf returns the length it wanted to write, so it is held to what the buffer can
        // contain.
        lastLength = n < 0 ? 0 : std::min(n, static_cast<int>(sizeof lastText) - 1);
        lastScale = scale;
    }
    return std::string_view(lastText, static_cast<std::size_t>(lastLength));
}
}  // namespace

// Two requests share a set exactly when their keys match, so whatever alters the baked result has
// to show in this text. The result is empty only on refusal, since an accepted key has at least
// its slashes.
std::string QuadSetCache::makeKey(const std::string& modelName, const std::string& textureFile,
                                  const std::string& anmFile, const ScaleSet& scaleSet,
                                  const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap) {
    // "texture/anm/scale/team", the names up to a NUL as %s reads them.
    const std::string_view texture(textureFile.c_str());
    const std::string_view anm(anmFile.c_str());
    const std::string_view scale = scaleText(scaleSet.mdlScale);
    char team[16];
    const auto written = std::to_chars(team, team + sizeof team, replaceInfo.getTeam());
    // to_chars writes no terminating NUL, so the length comes from the end pointer.
    const std::string_view teamText(team, static_cast<std::size_t>(written.ptr - team));
    // The 3 counts the slashes between the four parts: "a.png/b.json/0.500/1" is 5 + 6 + 5 + 1 + 3
    // = 20. A length of 511 still passes and 512 is refused, which leaves room for a terminator.
    const std::size_t headLength = texture.size() + anm.size() + scale.size() + teamText.size() + 3;
    if (headLength >= static_cast<std::size_t>(kKeyHeadBufferSize)) return {};
    const std::string replaceCode = replaceInfo.getInitialCode();
    const std::string anmCode = useAnmMap.getInitialCode();
    std::string key;
    key.reserve(modelName.size() + 1 + headLength + 2 + replaceCode.size() + anmCode.size());
    key.append(texture).append(1, '/').append(anm).append(1, '/').append(scale).append(1, '/').append(teamText);
    key.append(1, '/').append(replaceCode).append(1, '/').append(anmCode);
    if (!modelName.empty()) {
        // The name is replaced before it is put in front; in the other order the prefix itself
        // would turn into "$". For the model "m01", a leading "m01.png" becomes "m01:$.png".
        Util::StringUtil::replace(key, modelName, "$");
        key.insert(0, 1, ':');
        key.insert(0, modelName);
    }
    return key;
}

// Each successful call takes one reference, for a found set as well as for a new one, and the
// caller gives it back through hqsRelease().
HQuadSetValue QuadSetCache::appendQuadSet(const std::string& modelName, const std::string& textureFile,
                                          const std::string& anmFile, const ScaleSet& scaleSet,
                                          const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap) {
    const std::string key = makeKey(modelName, textureFile, anmFile, scaleSet, replaceInfo, useAnmMap);
    if (key.empty()) {
        engine::log("QuadSetCache: file names too long for a key (%s); refused", anmFile.substr(0, 64).c_str());
        return 0;
    }
    // The map is ordered by handle, so a key is found by walking all entries.
    for (auto& entry : sets_) {
        if (entry.second->key == key) {
            ++entry.second->refCount;
            return entry.first;
        }
    }
    auto set = std::make_unique<QuadSet>();
    // A failed bake is not remembered: it uses up no handle, and the next request for the same
    // look tries again.
    if (!set->initQuadArray(textureFile, anmFile, scaleSet, replaceInfo, useAnmMap)) return 0;
    const HQuadSetValue handle = getNeoKey();
    auto info = std::make_unique<t_QSInfo>();
    info->key = key;
    info->quadSet = std::move(set);
    info->refCount = 1;
    forgetRecentSets();
    sets_[handle] = std::move(info);
    return handle;
}

HQuadSetValue QuadSetCache::appendQuadSet(const std::string& modelName, const std::string& textureFile,
                                          const std::string& anmFile, const ScaleSet& scaleSet,
                                          const ReplaceTexInfo& replaceInfo) {
    return appendQuadSet(modelName, textureFile, anmFile, scaleSet, replaceInfo, UseAnmMap());
}

HQuadSetValue QuadSetCache::appendQuadSet(const std::string& modelName, const std::string& textureFile,
                                          const std::string& anmFile, const ScaleSet& scaleSet) {
    return appendQuadSet(modelName, textureFile, anmFile, scaleSet, ReplaceTexInfo(), UseAnmMap());
}


// Only hits are remembered, so an absent handle is searched anew each time. Handle 0 has to be
// turned away first, because an empty slot also holds 0 and would match it.
QuadSetCache::t_QSInfo* QuadSetCache::find(HQuadSetValue handle) {
    if (handle == 0) return nullptr;
    RecentSet& recent = gRecentSets[handle % kRecentSets];
    if (recent.handle == handle) return recent.info;
    auto it = sets_.find(handle);
    if (it == sets_.end()) return nullptr;
    recent.handle = handle;
    recent.info = it->second.get();
    return recent.info;
}

const QuadSetCache::t_QSInfo* QuadSetCache::getInfo(HQuadSetValue handle) const {
    // The cast is there because find() is not const; it changes the recent-lookup table but no
    // member of the cache.
    return const_cast<QuadSetCache*>(this)->find(handle);
}

void QuadSetCache::hqsRetain(HQuadSetValue handle) {
    if (t_QSInfo* info = find(handle)) ++info->refCount;
}

void QuadSetCache::hqsRelease(HQuadSetValue handle) {
    t_QSInfo* info = find(handle);
    if (!info) return;
    // Stops at 0. A set kept by a lock may be released once more, and a negative count would never
    // satisfy isEnableErase() again.
    if (info->refCount > 0) --info->refCount;
    eraseIfEnable(handle);
}

// The lock is a flag, not a count: one unlock undoes any number of locks. Unlocking a set with no
// references or protection left erases it at once.
void QuadSetCache::hqsLock(HQuadSetValue handle, bool on) {
    t_QSInfo* info = find(handle);
    if (!info) return;
    info->locked = on;
    if (!on) eraseIfEnable(handle);
}

void QuadSetCache::hqsProtect(HQuadSetValue handle, bool on) {
    t_QSInfo* info = find(handle);
    if (!info) return;
    info->protect = on;
    if (!on) eraseIfEnable(handle);
}

// A plain pointer for immediate use. To hold on to the set across a possible erase, take
// hqsShareQuadSet() instead.
QuadSet* QuadSetCache::hqsGetQuadSet(HQuadSetValue handle) const {
    const t_QSInfo* info = getInfo(handle);
    return info ? info->quadSet.get() : nullptr;
}

std::shared_ptr<QuadSet> QuadSetCache::hqsShareQuadSet(HQuadSetValue handle) const {
    const t_QSInfo* info = getInfo(handle);
    return info ? info->quadSet : nullptr;
}

bool QuadSetCache::eraseIfEnable(HQuadSetValue handle) {
    t_QSInfo* info = find(handle);
    if (!info || !info->isEnableErase()) return false;
    // The find() above has just put this very entry in the table, so it must be cleared or the
    // next lookup would return freed memory.
    forgetRecentSets();
    sets_.erase(handle);
    return true;
}

HQuadSetValue QuadSetCache::getNeoKey() {
    const HQuadSetValue handle = next_;
    ++next_;
    // 0 means no set, so the number after the largest one is 1.
    if (next_ == 0) next_ = 1;
    return handle;
}

void QuadSetCache::lockOffAll() {
    // The handles are gathered first, because eraseIfEnable() removes entries from sets_ and would
    // invalidate the iterator of a loop running over it.
    std::vector<HQuadSetValue> handles;
    for (auto& entry : sets_) {
        entry.second->locked = false;
        handles.push_back(entry.first);
    }
    for (HQuadSetValue h : handles) eraseIfEnable(h);
}

// References and locks do not hold a set here, only protection does. Holders of a dropped handle
// get null from then on, while shared owners keep their set alive.
void QuadSetCache::releaseAll() {
    forgetRecentSets();
    for (auto it = sets_.begin(); it != sets_.end();) {
        if (it->second->protect) {
            ++it;
        } else {
            it = sets_.erase(it);
        }
    }
}

void QuadSetCache::debugDisp() const {
    const std::string dashes(48, '-');
    std::printf("%s\n", dashes.c_str());
    std::printf("AEAnm::QuadSetCache::debugDisp : SetCount=%d\n", getQuadSetCount());
    for (const auto& entry : sets_) {
        std::printf("#  Key=%u RefCnt=%d%s\n", entry.first, entry.second->refCount,
                    entry.second->locked ? "(Locked)" : "");
        std::printf("   IniCode='%s' (Length=%zu)\n", entry.second->key.c_str(), entry.second->key.size());
    }
    std::printf("AEAnm::QuadSetCache::debugDisp : SetCount=%d\n", getQuadSetCount());
    std::printf("%s\n", dashes.c_str());
}

// --- handles ---------------------------------------------------------------------------------

bool HQuadSet::isEffective() const { return value_ != 0 && QuadSetCache::sharedCache()->getInfo(value_); }
// Copying or destroying an HQuadSet does not touch the count, so whoever holds one must pair these
// two calls. They are const because they change the cache and not the handle.
void HQuadSet::retain() const { QuadSetCache::sharedCache()->hqsRetain(value_); }
void HQuadSet::release() const { QuadSetCache::sharedCache()->hqsRelease(value_); }
void HQuadSet::lockQuadSet(bool on) const { QuadSetCache::sharedCache()->hqsLock(value_, on); }
void HQuadSet::protectQuadSet(bool on) const { QuadSetCache::sharedCache()->hqsProtect(value_, on); }
QuadSet* HQuadSet::getQuadSet() const { return QuadSetCache::sharedCache()->hqsGetQuadSet(value_); }
std::shared_ptr<QuadSet> HQuadSet::shareQuadSet() const { return QuadSetCache::sharedCache()->hqsShareQuadSet(value_); }

}  // namespace AEAnm
