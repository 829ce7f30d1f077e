/*
 * Turns exported composition JSON into per-frame float rows for layers and ready-made points for
 * data nodes. A request goes through the cache by file name, then through a memo keyed by the
 * file's bytes, and only then to the parser. Within a composition the layers are read first, then
 * parent cycles are logged, then the attached nodes are computed, because that last step walks the
 * finished layer table. One float budget is passed down through all compositions of a file, so
 * their frame data is bounded together. Once stored, compositions are const and shared between the
 * memo and the AepData objects that hold them.
 */
#include "Animation/AepData.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "Animation/ErrorLog.h"
#include "Util/JsonValue.h"
#include "Util/Resource.h"
#include "Util/StringUtil.h"
#include "engine/base/ContentMemo.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace AEAnm {

using Util::JsonValue;

namespace {

// Every frame array holds at least the eight channels the baker reads;
// channels the file does not have keep these values.
constexpr int kStoredChannels = 8;
// Neutral values for the channels a file lacks: scale 1 leaves sizes alone and 255 is full
// opacity. With the usual seven channels only the last entry is used, so channel 7 reads 255.
constexpr float kChannelDefaults[kStoredChannels] = {0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 0.f, 255.f};

// A decimal number as strtod reads it; values a float cannot hold are
// clamped and NaN reads as 0, so later integer conversions stay defined.
float parseChannelValue(const std::string& piece) {
    // Text that does not start with a number gives 0, and trailing text is ignored, so "12abc"
    // gives 12. "1e50" and infinity end at the largest float, since casting a double outside
    // float's range is undefined.
    const double d = std::strtod(piece.c_str(), nullptr);
    if (std::isnan(d)) return 0.f;
    constexpr double kMax = std::numeric_limits<float>::max();
    if (d > kMax) return static_cast<float>(kMax);
    if (d < -kMax) return static_cast<float>(-kMax);
    return static_cast<float>(d);
}

void logCycle(const std::string& composition, const std::string& layer) {
    engine::log("AepComposition: cyclic parent chain in '%s' at layer '%s'; the walk is capped",
                composition.c_str(), layer.c_str());
    ErrorLog::sharedErrorLog()->pushLogf("AepComposition: cyclic parent chain (Comp=%s, Layer=%s)",
                                         composition.c_str(), layer.c_str());
}

}  // namespace

// --- data nodes -------------------------------------------------------------------------------

void t_DataNodeInfo::readJson(const Json::Value& value) {
    name = JsonValue::getString(value, "name");
    parentName = JsonValue::getString(value, "parentName");
    x = JsonValue::getFloat(value, "x");
    y = JsonValue::getFloat(value, "y");
}

bool DataNodeArrays::addDataNodeOfOnePoint(const std::string& name, float x, float y) {
    // The first node of a name wins, here and in addDataNodeOfAllFrame; a later one never
    // overwrites its points.
    if (nodes_.count(name)) return false;
    nodes_[name].points.emplace_back(x, y);
    return true;
}

bool DataNodeArrays::addDataNodeOfAllFrame(const t_DataNodeInfo& node, const AepComposition& composition,
                                           const engine::Size& size) {
    if (nodes_.count(node.name)) return false;
    // Chain from the node's own parent up to the root-most layer.
    std::vector<const AepLayer*> chain;
    std::string parent = node.parentName;
    const int limit = composition.getLayerCount();
    while (!parent.empty()) {
        const AepLayer* layer = composition.getLayer(parent);
        if (!layer) return false;
        // A chain without repeats holds each layer at most once. With 3 layers, a fourth existing
        // parent must therefore be one already visited, and without this stop a cycle would grow
        // the vector forever.
        if (static_cast<int>(chain.size()) >= limit) {
            logCycle(composition.getName(), node.parentName);
            return false;
        }
        chain.push_back(layer);
        parent = layer->getParentName();
    }
    const int frames = composition.getFrameCount();
    t_FrameArray array;
    array.points.reserve(static_cast<std::size_t>(frames > 0 ? frames : 0));
    for (int f = 0; f < frames; ++f) {
        // Running transform of the chain for this frame: rotation in radians, scale, translation,
        // and the anchor offset of the layer handled last. It starts as the identity for each
        // frame.
        float r = 0.f, sx = 1.f, sy = 1.f, tx = 0.f, ty = 0.f, ax = 0.f, ay = 0.f;
        // The chain was collected from the nearest parent upwards, so it is walked backwards to
        // apply the root-most layer first.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const float* ch = (*it)->getFrameDataArray(f);
            if (!ch) continue;
            // The layer's position is placed with what its ancestors have accumulated so far. Its
            // own scale, rotation and anchor are folded in only afterwards, as they must affect
            // its children and not its own position.
            const float c = std::cos(r) * sx;
            const float s = std::sin(-r) * sy;
            const float dx = ch[2] - ax;
            const float dy = ch[3] - ay;
            tx += dx * c - dy * s;
            ty += dy * c + dx * s;
            sx *= ch[4];
            sy *= ch[5];
            // Degrees to radians: 90 becomes about 1.5708.
            r += ch[6] * 0.017453289f;
            ax = ch[0] * size.width;
            ay = ch[1] * size.height;
        }
        const float c = std::cos(r) * sx;
        const float s = std::sin(-r) * sy;
        // The node's offset goes through the whole chain. One layer at (10, 20) with scale 2, no
        // rotation and zero anchors carries a node at (3, 4) to (3 * 2 + 10, 4 * 2 + 20) = (16,
        // 28).
        array.points.emplace_back(node.x * c - node.y * s + tx, node.y * c + node.x * s + ty);
    }
    nodes_[node.name] = std::move(array);
    return true;
}

const DataNodeArrays::t_FrameArray* DataNodeArrays::getFrameArray(const std::string& name) const {
    auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : &it->second;
}

const engine::Point* DataNodeArrays::getFrame(const std::string& name, int frame) const {
    const t_FrameArray* array = getFrameArray(name);
    // An array without points counts as missing, so front() and back() below always have an
    // element.
    if (!array || array->points.empty()) return nullptr;
    const int n = static_cast<int>(array->points.size());
    if (frame < 1) return &array->points.front();
    // A fixed node has n = 1, so whatever frame is asked for, the caller gets its single point.
    if (frame >= n) return &array->points.back();
    return &array->points[static_cast<std::size_t>(frame)];
}

// Scales the stored points in place, so calls add up: 2 and then 3 leaves them six times as large.
void DataNodeArrays::mulScale(float s) {
    for (auto& entry : nodes_) {
        for (engine::Point& p : entry.second.points) {
            p.x *= s;
            p.y *= s;
        }
    }
}

// --- layers -------------------------------------------------------------------------------------

bool AepLayer::readJson(const Json::Value& value, int frameCount, int channelCount, AepReadBudget* budget) {
    name_ = JsonValue::getString(value, "name");
    parentName_ = JsonValue::getString(value, "parent");
    // Stays 0 until the data is complete. A layer refused below therefore gives null for every
    // frame instead of exposing a half-filled row.
    frameCount_ = 0;
    channelCount_ = channelCount < 0 ? 0 : channelCount;
    data_.clear();
    const Json::Value& arrData = JsonValue::member(value, "arrData");
    if (!arrData.isArray() || frameCount <= 0) return false;

    // Floats per frame row: 7 channels still take 8, while 12 take 12. getFrameDataArray and the
    // size sum in AepData::readJson repeat this rule and must change together with it.
    const int stride = channelCount_ > kStoredChannels ? channelCount_ : kStoredChannels;
    const std::size_t floats = static_cast<std::size_t>(frameCount) * static_cast<std::size_t>(stride);
    if (budget) {
        // Checked and charged before the resize, so a refused layer allocates nothing. It also
        // leaves the budget as it was, and a smaller layer later in the file can still fit.
        if (floats > budget->floatsLeft) {
            engine::log("AepLayer: '%s' exceeds the frame data budget of its file; dropped", name_.c_str());
            return false;
        }
        budget->floatsLeft -= floats;
    }
    data_.resize(floats);
    for (int f = 0; f < frameCount; ++f) {
        float* frame = &data_[static_cast<std::size_t>(f) * stride];
        for (int j = channelCount_; j < stride; ++j) frame[j] = j < kStoredChannels ? kChannelDefaults[j] : 0.f;
    }

    // One carried value for the whole layer: an empty piece (or a frame past
    // the end of a short text) repeats the last value read, even from the
    // channel before.
    float carried = 0.f;
    std::vector<std::string> pieces;
    for (int j = 0; j < channelCount_; ++j) {
        const std::string text = JsonValue::toString(JsonValue::at(arrData, static_cast<Json::ArrayIndex>(j)));
        Util::StringUtil::split(pieces, text, ",");
        const int n = static_cast<int>(pieces.size());
        // Example for three frames: channel 0 with "5,,7" stores 5, 5, 7, and an empty text for
        // channel 1 then stores 7, 7, 7, not the channel's default. Pieces beyond frameCount are
        // ignored.
        for (int k = 0; k < frameCount; ++k) {
            if (k < n && !pieces[static_cast<std::size_t>(k)].empty()) {
                carried = parseChannelValue(pieces[static_cast<std::size_t>(k)]);
            }
            // The file lists values channel by channel but storage goes frame by frame, so one
            // frame's channels lie next to each other and can be handed out as a plain pointer.
            data_[static_cast<std::size_t>(k) * stride + static_cast<std::size_t>(j)] = carried;
        }
    }
    frameCount_ = frameCount;
    return true;
}

const float* AepLayer::getFrameDataArray(int frame) const {
    // A non-null result points at no fewer than eight floats inside data_ and stays valid until
    // the layer is read again or destroyed.
    if (frame < 0 || frame >= frameCount_) return nullptr;
    const int stride = channelCount_ > kStoredChannels ? channelCount_ : kStoredChannels;
    return &data_[static_cast<std::size_t>(frame) * stride];
}

// --- compositions -----------------------------------------------------------------------------

bool AepComposition::readJson(const Json::Value& value, const engine::Size& size, AepReadBudget* budget) {
    name_ = JsonValue::getString(value, "name");
    frameCount_ = JsonValue::getInt(value, "numFrames");
    root_ = engine::Point(JsonValue::getFloat(value, "rootX"), JsonValue::getFloat(value, "rootY"));
    layers_.clear();
    layerIndex_.clear();
    dataNodes_.releaseAll();
    // Tested before any layer is read, so an overlong composition costs no frame memory. A count
    // of 0 or less passes here, but then each layer refuses itself and the composition is dropped
    // for having none.
    if (frameCount_ > kMaxFrameCount) {
        engine::log("AepComposition: '%s' has %d frames (at most %d); dropped", name_.c_str(), frameCount_,
                    kMaxFrameCount);
        return false;
    }
    for (const Json::Value& entry : JsonValue::getArray(value, "arrLayer")) {
        auto layer = std::make_unique<AepLayer>();
        if (!layer->readJson(entry, frameCount_, channelCount_, budget)) continue;
        // Must run before the push, while size() is still the index the layer will get. emplace
        // ignores a name already present, so of two layers with one name, lookups by name find the
        // earlier; the later is reachable only by index. Dropped layers take no index.
        layerIndex_.emplace(layer->getName(), static_cast<int>(layers_.size()));
        layers_.push_back(std::move(layer));
    }
    if (layers_.empty()) return false;
    // Waits until all layers are in, as a layer may name a parent that comes later in the file. A
    // cycle is only logged; the composition stays usable because its chain walks are capped.
    checkCycles();
    for (const Json::Value& entry : JsonValue::getArray(value, "dataNode")) {
        t_DataNodeInfo node;
        node.readJson(entry);
        if (!node.parentName.empty()) {
            // The result is ignored on purpose of leniency: a node with a taken name, a missing
            // layer or a cyclic chain is left out, and the composition is still kept.
            dataNodes_.addDataNodeOfAllFrame(node, *this, size);
        } else {
            dataNodes_.addDataNodeOfOnePoint(node.name, node.x, node.y);
        }
    }
    return true;
}

void AepComposition::checkCycles() const {
    // Colour walk over the parent links: 0 unseen, 1 on the current path, 2 done.
    const std::size_t n = layers_.size();
    std::vector<int> parent(n, -1);
    // A parent name that is not in the index becomes -1, which ends a walk like a root does.
    for (std::size_t i = 0; i < n; ++i) parent[i] = getLayerIndex(layers_[i]->getParentName());
    std::vector<char> state(n, 0);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < n; ++start) {
        path.clear();
        std::size_t i = start;
        while (state[i] == 0) {
            state[i] = 1;
            path.push_back(i);
            if (parent[i] < 0) break;
            i = static_cast<std::size_t>(parent[i]);
        }
        // State 1 here means the walk came back to its own path, or stopped at a root; the parent
        // test tells the two apart. For A -> B -> C -> B the walk from A marks all three, returns
        // to B and logs B.
        if (state[i] == 1 && parent[i] >= 0) logCycle(name_, layers_[i]->getName());
        // Marking the path done makes later walks stop at it silently, so each cycle is logged
        // once and each layer is visited once.
        for (std::size_t p : path) state[p] = 2;
    }
}

const AepLayer* AepComposition::getLayerAt(int index) const {
    if (index < 0 || index >= getLayerCount()) return nullptr;
    return layers_[static_cast<std::size_t>(index)].get();
}

const AepLayer* AepComposition::getLayer(const std::string& name) const { return getLayerAt(getLayerIndex(name)); }

int AepComposition::getLayerIndex(const std::string& name) const {
    auto it = layerIndex_.find(name);
    return it == layerIndex_.end() ? -1 : it->second;
}

bool AepComposition::getLayerName(std::string& out, int index) const {
    const AepLayer* layer = getLayerAt(index);
    // The out text is overwritten on failure too, so no name from an earlier call survives a bad
    // index.
    out = layer ? layer->getName() : std::string();
    return layer != nullptr;
}

const float* AepComposition::getFrameDataArray(const std::string& layerName, int frame) const {
    const AepLayer* layer = getLayer(layerName);
    return layer ? layer->getFrameDataArray(frame) : nullptr;
}

std::vector<const AepLayer*> AepComposition::getAncestors(const AepLayer* layer, int cap, bool* cyclic) const {
    std::vector<const AepLayer*> out;
    if (cyclic) *cyclic = false;
    if (!layer) return out;
    const AepLayer* current = layer;
    while (static_cast<int>(out.size()) < cap && !current->getParentName().empty()) {
        const AepLayer* parent = getLayer(current->getParentName());
        if (!parent) break;
        // Finding a repeat only sets the flag; the walk goes on until `cap`. A layer that is its
        // own parent thus comes back `cap` times, and callers must not take the result for a list
        // of distinct layers.
        if (cyclic && !*cyclic) {
            for (const AepLayer* seen : out) *cyclic = *cyclic || seen == parent;
            *cyclic = *cyclic || parent == layer;
        }
        out.push_back(parent);
        current = parent;
    }
    return out;
}

int AepComposition::getNeedLayerCountForMakerClass() const {
    int total = 0;
    for (const auto& layer : layers_) {
        // A root and its one child give 1 + 2 = 3: a shared ancestor is counted again for each
        // layer below it.
        total += 1 + static_cast<int>(getAncestors(layer.get(), kMaxParentDepth).size());
    }
    return total;
}

// --- files -----------------------------------------------------------------------------------

namespace {
// What files read lately held: a scene change drops the cache of files, and
// the next scene mostly reads the same ones again.
struct ParsedAep {
    std::vector<std::shared_ptr<const AepComposition>> compositions;
    DataNodeArrays modelNodes;
};
using ParsedAeps = engine::ContentMemo<ParsedAep>;

ParsedAeps& parsedAeps() {
    static ParsedAeps& parsed = ParsedAeps::registered("AEAnm.parsedAeps", 64, 4u << 20);
    return parsed;
}
}  // namespace

bool AepData::readJson(const std::string& fileName) {
    Util::Resource resource;
    if (!resource.load(fileName)) {
        // A failed load also empties the object, so compositions of an earlier file are not
        // mistaken for this one's.
        compositions_.clear();
        modelNodes_.releaseAll();
        return false;
    }
    // Only a view into the resource's buffer: `resource` has to outlive the lookup and the keep
    // call below.
    const std::string_view bytes =
        resource.getBytes() ? std::string_view(resource.getBytes(), resource.getSize()) : std::string_view();
    // The key is the content and not the name, so two files with equal bytes share one set of
    // compositions. The model nodes are copied.
    if (const ParsedAep* kept = parsedAeps().find(bytes)) {
        compositions_ = kept->compositions;
        modelNodes_ = kept->modelNodes;
        for (const auto& composition : compositions_) composition->checkCycles();
        // A file that parsed to nothing can be in the memo as well, and then fails again here
        // without a second parse.
        return !compositions_.empty();
    }
    const bool read = readJsonData(resource.getBytes(), resource.getSize());
    // Short texts can ask for many frames: only what stays near the text's
    // size is kept, so the memo's bound on bytes bounds what it holds.
    std::size_t floats = 0;
    for (const auto& composition : compositions_) {
        for (int i = 0; i < composition->getLayerCount(); ++i) {
            const AepLayer* layer = composition->getLayerAt(i);
            const int stride = layer->getChannelCount() > kStoredChannels ? layer->getChannelCount() : kStoredChannels;
            floats += static_cast<std::size_t>(layer->getFrameCount()) * static_cast<std::size_t>(stride);
        }
    }
    // With 4-byte floats, a text of 1000 bytes is kept only if its layers hold at most 1000
    // floats, which is 125 frames of one eight-channel layer. Larger results still serve this
    // object but are parsed again next time.
    if (floats * sizeof(float) <= 4 * bytes.size()) parsedAeps().keep(bytes, ParsedAep{compositions_, modelNodes_});
    return read;
}

bool AepData::readJsonData(const char* bytes, std::size_t size) {
    Json::Value root;
    // Without bytes, root stays a null value, and readJsonValue still clears what was held before.
    if (bytes && size > 0) JsonValue::parse(bytes, bytes + size, root);
    return readJsonValue(root);
}

bool AepData::readJsonValue(const Json::Value& root) {
    // Cleared ahead of the checks, so an early return leaves no old compositions behind.
    compositions_.clear();
    modelNodes_.releaseAll();

    const Json::Value& form = JsonValue::member(root, "layerForm");
    // Only the length of "layerForm" matters here; its entries are not looked at.
    const int channels = form.isArray() ? static_cast<int>(form.size()) : kDefaultChannelCount;
    if (channels > kMaxChannelCount) {
        engine::log("AepData: %d channels per layer (at most %d); nothing read", channels, kMaxChannelCount);
        return false;
    }
    engine::Rect defRect;
    const Json::Value& rect = JsonValue::member(root, "defRect");
    if (rect.isArray()) {
        defRect = engine::Rect(JsonValue::toFloat(JsonValue::at(rect, 0)), JsonValue::toFloat(JsonValue::at(rect, 1)),
                               JsonValue::toFloat(JsonValue::at(rect, 2)), JsonValue::toFloat(JsonValue::at(rect, 3)));
    }

    std::vector<t_DataNodeInfo> modelNodes;
    engine::Size size(100.f, 100.f);
    if (JsonValue::has(root, "modelDataNode") && JsonValue::has(root, "texW") && JsonValue::has(root, "texH")) {
        for (const Json::Value& entry : JsonValue::getArray(root, "modelDataNode")) {
            modelNodes.emplace_back();
            modelNodes.back().readJson(entry);
        }
        size = engine::Size(JsonValue::getFloat(root, "texW"), JsonValue::getFloat(root, "texH"));
    }

    // Declared outside the loop so that all compositions draw on the same allowance.
    AepReadBudget budget{kMaxFloatsPerFile};
    for (const Json::Value& entry : JsonValue::getArray(root, "arrComp")) {
        auto composition = std::make_unique<AepComposition>(channels);
        if (!composition->readJson(entry, size, &budget)) continue;
        composition->setDefRect(defRect);
        // Attached model nodes depend on a composition's layers, so they are computed for each
        // one. They come after the composition's own nodes, which therefore win when names clash.
        for (const t_DataNodeInfo& node : modelNodes) {
            if (!node.parentName.empty()) composition->getDataNodeArrays().addDataNodeOfAllFrame(node, *composition, size);
        }
        // From here on the composition is const, so the rectangle and nodes have to be set before
        // this line.
        compositions_.push_back(std::move(composition));
    }
    for (const t_DataNodeInfo& node : modelNodes) {
        if (node.parentName.empty()) modelNodes_.addDataNodeOfOnePoint(node.name, node.x, node.y);
    }
    return !compositions_.empty();
}

const AepComposition* AepData::getComposition(int index) const {
    if (index < 0 || index >= getCompositionCount()) return nullptr;
    return compositions_[static_cast<std::size_t>(index)].get();
}

const AepComposition* AepData::getComposition(const std::string& name) const {
    // Linear search in file order; with duplicate names the first composition is returned.
    for (const auto& c : compositions_) {
        if (c->getName() == name) return c.get();
    }
    return nullptr;
}

int AepData::getMaxLayerCount() const {
    int most = 0;
    for (const auto& c : compositions_) most = c->getLayerCount() > most ? c->getLayerCount() : most;
    return most;
}

void AepData::addPataAnm(const std::string& layer, const std::string& frames, int conditionIndex,
                         int conditionValue) {
    // Appends without looking for duplicates, so attaching the same entries twice stores them
    // twice.
    pataSources_.push_back({layer, frames, conditionIndex, conditionValue});
}

// --- cache -----------------------------------------------------------------------------------

namespace {
AepDataCache* gAepDataCache = nullptr;
}

AepDataCache* AepDataCache::sharedAepDataCache() {
    if (!gAepDataCache) {
        gAepDataCache = new AepDataCache();
        // The hook deletes the cache and clears the pointer, so the next call builds a new one.
        // AepData pointers obtained earlier are dead after that.
        engine::registerStateReset("AEAnm::AepDataCache", [] {
            delete gAepDataCache;
            gAepDataCache = nullptr;
        });
    }
    return gAepDataCache;
}

// The cache owns the result. Loading more files does not move it, but releaseAll or a state reset
// destroys it.
AepData* AepDataCache::getAepData(const std::string& fileName) {
    auto it = files_.find(fileName);
    if (it != files_.end()) return it->second.get();
    auto data = std::make_unique<AepData>();
    if (!data->readJson(fileName)) return nullptr;
    AepData* result = data.get();
    files_.emplace(fileName, std::move(data));
    return result;
}

bool AepDataCache::addPataAnmJsonValueArray(const std::string& fileName, const Json::Value& array) {
    auto it = files_.find(fileName);
    // Sources attach only to a file already loaded, so getAepData has to succeed first, as
    // AepDataPreLoader::loadModel arranges.
    if (it == files_.end()) return false;
    bool added = false;
    for (const Json::Value& entry : array.isArray() ? array : JsonValue::null()) {
        if (!JsonValue::has(entry, "Layer") || !JsonValue::has(entry, "Frames")) continue;
        int index = 0, value = 0;
        // A condition needs both keys; with just one of them the entry is added with index 0 and
        // value 0.
        if (JsonValue::has(entry, "PCIdx") && JsonValue::has(entry, "PCVal")) {
            index = JsonValue::getInt(entry, "PCIdx");
            value = JsonValue::getInt(entry, "PCVal");
        }
        it->second->addPataAnm(JsonValue::getString(entry, "Layer"), JsonValue::getString(entry, "Frames"), index,
                               value);
        added = true;
    }
    return added;
}

}  // namespace AEAnm
