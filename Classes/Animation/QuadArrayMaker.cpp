/*
 * Bakes a composition by posing real sprites and reading back the quads the engine computes.
 * Initialisation builds one record per drawable layer, with the layer's own sprite nested under
 * sprites for its ancestors. For every frame the atlas swaps are applied first, then all sprites
 * are placed from the channel data, transforms are updated and the own sprites' quads are appended
 * to the result. Records point into the composition, which must outlive them, and the name maps
 * must stay in step with the records when a sprite is replaced.
 */
#include "Animation/QuadArrayMaker.h"

#include <cstdint>

#include "Animation/AepData.h"
#include "Animation/ErrorLog.h"
#include "CastleTown/HTTPDataMediator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace AEAnm {

namespace {

bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

engine::SpriteFrame* findFrame(const std::string& name) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    return cache->hasSpriteFrame(name) ? cache->spriteFrameByName(name) : nullptr;
}

// The opacity channel as an unsigned integer; values out of range wrap the
// way an integer conversion would instead of being undefined.
uint32_t opacityBits(float v) {
    // Clamping to 2^62 keeps the cast to a signed 64-bit integer in range, and the narrowing to 32
    // bits then wraps: -1 becomes 0xFFFFFFFF, whose low byte is 255, while 256 has low byte 0.
    double d = v;
    constexpr double kLimit = 4611686018427387904.0;  // 2^62
    if (d > kLimit) d = kLimit;
    if (d < -kLimit) d = -kLimit;
    return static_cast<uint32_t>(static_cast<int64_t>(d));
}

}  // namespace

QuadArrayMaker* QuadArrayMaker::create() {
    auto* maker = new QuadArrayMaker();
    if (maker->init()) {
        maker->autorelease();
        return maker;
    }
    maker->release();
    return nullptr;
}

// Null means the sprite is not in the tree, so callers must not store it or nest anything under
// it.
engine::Sprite* QuadArrayMaker::addSprite(engine::Node* parent, engine::SpriteFrame* frame, int zOrder, int tag) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!sprite) return nullptr;
    parent->addChild(sprite, zOrder, tag);
    // The batch refuses a frame of another texture.
    return sprite->getParent() == parent ? sprite : nullptr;
}

bool QuadArrayMaker::initWithFileAndAepComposition(const std::string& textureFile, const AepComposition& composition,
                                                   const ReplaceTexInfo& replaceInfo) {
    releaseAll();
    // The batch is asked for room for at least one quad, even when the composition needs none.
    const int capacity = composition.getNeedLayerCountForMakerClass();
    if (!initWithFile(textureFile, static_cast<unsigned int>(capacity > 0 ? capacity : 1))) return false;
    ErrorLog* log = ErrorLog::sharedErrorLog();
    const char* context = log->getContext().c_str();
    const std::string& compName = composition.getName();
    const int count = composition.getLayerCount();
    // Walks from the last layer to the first, which makes records_ run back to front. With 3
    // layers, layer 2 gets z 1 and layer 0 gets z 3, so the first layer ends up in front.
    for (int n = count - 1; n >= 0; --n) {
        const AepLayer* layer = composition.getLayerAt(n);
        const std::string& name = layer->getName();
        std::string atlas = name;
        const bool replaced = replaceInfo.getAtlasName(atlas, name);
        engine::SpriteFrame* frame = findFrame(atlas);
        if (!frame) {
            const std::string missing = atlas;
            atlas = name;
            // A missing replacement atlas falls back to the frame named like the layer. The layer
            // is skipped if that is missing too, silently when its name starts with "scaling".
            frame = replaced ? findFrame(name) : nullptr;
            if (!frame) {
                if (!startsWith(name, "scaling")) {
                    log->pushLogf("QAM: レイヤー不明 %s(Comp=%s, layer=%s)", context, compName.c_str(), name.c_str());
                }
                continue;
            }
            log->pushLogf("QAM: アトラス不明 %s(Comp=%s, Atlas=%s)", context, compName.c_str(), missing.c_str());
        }

        const int z = count - n;
        LayerSprites record;
        record.layer = layer;
        engine::Node* parent = this;
        const AepLayer* current = layer;
        bool refused = false;
        while (!current->getParentName().empty()) {
            // A parent name of no layer is no parent.
            const AepLayer* up = composition.getLayer(current->getParentName());
            if (!up) break;
            // The limit also ends the walk when parent names form a loop. The layer is still
            // baked, with the ancestors gathered so far.
            if (static_cast<int>(record.chain.size()) == kMaxParentDepth) {
                log->pushLogf("QAM: 親子関係が深すぎる %s(Comp=%s, Layer=%s)", context, compName.c_str(), name.c_str());
                break;
            }
            // Ancestor sprites borrow the layer's own frame, since they serve only to pass on a
            // transform and their quads are never read back.
            engine::Sprite* link = addSprite(parent, frame, z, n);
            if (!link) {
                refused = true;
                break;
            }
            record.chain.push_back(link);
            // Links are created from the batch inwards while ancestors are found from the layer
            // outwards, hence the insert at the front. For A with parent B and grandparent C, the
            // chain is s0, s1 and chainLayers ends as C, B, so s0 takes C's channels and s1 takes
            // B's.
            record.chainLayers.insert(record.chainLayers.begin(), up);
            parent = link;
            current = up;
        }
        if (!refused) record.own = addSprite(parent, frame, z, n);
        if (!record.own) {
            // Remove what was built for a layer whose sprites the batch refused.
            if (!record.chain.empty()) record.chain.front()->removeFromParentAndCleanup(true);
            continue;
        }
        // The chain layers were collected nearest first; they pair with the
        // chain sprites outermost first.
        if (!spriteInfos_.count(name)) {
            spriteInfos_[name] = SpriteInfo{record.own, static_cast<int>(record.chain.size()), atlas, atlas};
            // The record is pushed further down, so the current size is already its index.
            recordOfName_[name] = records_.size();
        }
        // Ends up as the atlas of the rearmost layer that was given a sprite.
        if (dmyAtlasName_.empty()) dmyAtlasName_ = atlas;
        records_.push_back(std::move(record));
    }
    // Also true when no layer got a sprite; the frames baked afterwards then hold zero quads.
    return true;
}

bool QuadArrayMaker::changeSprite(const std::string& layer, const std::string& atlas) {
    auto it = spriteInfos_.find(layer);
    if (it == spriteInfos_.end()) return false;
    SpriteInfo& info = it->second;
    // An atlas already showing counts as success, so true does not prove that a sprite was
    // exchanged.
    if (info.nowAtlas == atlas) return true;
    engine::SpriteFrame* frame = findFrame(atlas);
    if (!frame) {
        ErrorLog::sharedErrorLog()->pushLogf("QAM: 置換アトラスが不明 %s(Atlas=%s)",
                                             ErrorLog::sharedErrorLog()->getContext().c_str(), atlas.c_str());
        return false;
    }
    engine::Sprite* old = info.sprite;
    engine::Node* parent = old->getParent();
    // The new sprite is added before the old one goes, so a refusal leaves the layer showing what
    // it did. An own sprite has no children, since every layer builds its own chain, and nothing
    // else is lost with the old one.
    engine::Sprite* replacement = addSprite(parent, frame, old->getLocalZOrder(), old->getTag());
    if (!replacement) return false;
    old->removeFromParentAndCleanup(true);
    info.sprite = replacement;
    info.nowAtlas = atlas;
    // The frame loop reads its sprites from the records, so this pointer has to follow the swap or
    // it would refer to the removed sprite.
    records_[recordOfName_[layer]].own = replacement;
    return true;
}

void QuadArrayMaker::SetLocationToCCSprite(engine::Sprite* sprite, const float* ch, int channelCount, bool isTop,
                                           float a, float c, const LayerOffset* layerOffset) {
    // Without channel data the sprite keeps the pose of the frame before.
    if (!sprite || !ch) return;
    sprite->setAnchorPoint(engine::Point(ch[0], ch[1]));
    engine::Point position(c * ch[2], c * ch[3]);
    if (layerOffset) {
        position.x += a * c * layerOffset->x;
        position.y += a * c * layerOffset->y;
    }
    float sx = ch[4];
    float sy = ch[4] != ch[5] ? ch[5] : ch[4];
    if (isTop) {
        // Only the outermost sprite takes the model scale, as nested sprites inherit it. Dividing
        // by c cancels the texture scale in the position: with a 2, c 0.5 and channel x 10, the
        // position is first 5, k is 4 and the result is 20, that is a times 10. A c of 0 skips the
        // division.
        const float k = (c == 1.f || c == 0.f) ? a : a / c;
        position.x *= k;
        position.y *= k;
        sx *= k;
        sy *= k;
    }
    sprite->setPosition(position);
    sprite->setScale(sx, sy);
    sprite->setRotation(ch[6]);
    // With any other channel count there is no opacity value, and the sprite's colour and opacity
    // are left alone.
    if (channelCount == 8) {
        const uint32_t o = opacityBits(ch[7]);
        const auto low = static_cast<uint8_t>(o & 0xFFu);
        if (g_isUseSDResource) sprite->setColor(engine::Color3B(low, low, low));
        sprite->setOpacity(low);
    }
}

void QuadArrayMaker::appendQuadVerticesOfOneFrame(QuadTexCoordsArray& texCoords, QuadArray& quadArray,
                                                  const AepComposition& composition, int frame,
                                                  const ScaleSet& scaleSet, const MapLayerOffset& layerOffsets) {
    const int channels = composition.getChannelCount();
    for (LayerSprites& record : records_) {
        // Own sprite first, then up the chain to the outermost.
        engine::Sprite* sprite = record.own;
        const AepLayer* layer = record.layer;
        // Counts down through the chain: with two links the order is own, chain[1], chain[0]. A
        // layer without ancestors is itself the outermost and takes the model scale directly.
        std::size_t up = record.chain.size();
        while (true) {
            const bool isTop = up == 0;
            SetLocationToCCSprite(sprite, layer->getFrameDataArray(frame), channels, isTop,
                                  isTop ? scaleSet.mdlScale : 1.f, scaleSet.texScale,
                                  layerOffsets.getLayerOffsetPtr(layer->getName()));
            if (isTop) break;
            --up;
            sprite = record.chain[up];
            layer = record.chainLayers[up];
        }
    }
    // Has to wait until every sprite is placed and must precede the read-back, because getQuad
    // would otherwise return corners from before this frame's placement.
    for (engine::Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->updateTransform();
    }
    std::vector<engine::V3F_C4B_T2F_Quad> quads;
    quads.reserve(records_.size());
    // Record order is already back to front and a swap keeps its record's slot, so each frame has
    // the same number of quads in the same layer order.
    for (const LayerSprites& record : records_) quads.push_back(record.own->getQuad());
    quadArray.appendQuadVertices(texCoords, quads);
}

// Records and name entries hold plain pointers to the child sprites, so they are emptied together
// with the children.
void QuadArrayMaker::releaseAll() {
    removeAllChildrenWithCleanup(true);
    spriteInfos_.clear();
    recordOfName_.clear();
    records_.clear();
    dmyAtlasName_.clear();
}

bool QuadArrayMaker::MakeQuadArray(QuadTexCoordsArray& texCoords, QuadArray& quadArray,
                                   const std::string& textureFile, const AepComposition& composition,
                                   const ScaleSet& scaleSet, const ReplaceTexInfo& replaceInfo) {
    // Old frames go first, so a failed bake leaves the array without frames, though its names
    // remain.
    quadArray.clearFrames();
    auto* maker = new QuadArrayMaker();
    bool baked = false;
    if (maker->initWithFileAndAepComposition(textureFile, composition, replaceInfo)) {
        ReplaceTexInfo::AtlasMap swaps;
        for (int f = 0; f < composition.getFrameCount(); ++f) {
            replaceInfo.getMapLayerAtlas(swaps, composition.getName(), f);
            bool changed = false;
            // changeSprite stands left of the || so that it runs for every entry, even after one
            // has reported a change. Swaps last into later frames, as the same sprites are posed
            // again.
            for (const auto& entry : swaps) changed = maker->changeSprite(entry.first, entry.second) || changed;
            if (changed) {
                // Replacement sprites were appended to their parents, so the children are sorted
                // again before the quads are computed.
                maker->reorderBatch(true);
                maker->sortAllChildren();
            }
            maker->appendQuadVerticesOfOneFrame(texCoords, quadArray, composition, f, scaleSet,
                                                replaceInfo.getMapLayerOffset());
            if (f == 0) {
                quadArray.setTextureFileName(textureFile);
                quadArray.setDmyAtlasName(maker->getDmyAtlasName());
            }
            baked = true;
        }
        maker->releaseAll();
    }
    // Gives up the reference from new; the maker was never autoreleased.
    maker->release();
    return baked;
}

}  // namespace AEAnm
