#pragma once
// The baker: a sprite batch whose child sprites stand for the layers of one
// composition. Each layer gets its own sprite below a chain of sprites that
// carry its ancestors' transforms (at most 31); per frame the sprites take
// the layers' channels, the engine computes the quads in the batch's space,
// and the layers' own quads are read back into a QuadArray.

#include <map>
#include <string>
#include <vector>

#include "Animation/QuadArray.h"
#include "Animation/ReplaceTexInfo.h"
#include "engine/render/SpriteBatchNode.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace AEAnm {

class AepComposition;
class AepLayer;

class QuadArrayMaker : public engine::SpriteBatchNode {
public:
    static constexpr int kMaxParentDepth = 31;

    struct SpriteInfo {
        engine::Sprite* sprite = nullptr;  // the layer's own sprite
        int depth = 0;                     // ancestor sprites above it
        std::string startAtlas;
        std::string nowAtlas;
    };

    static QuadArrayMaker* create();

    bool initWithFileAndAepComposition(const std::string& textureFile, const AepComposition& composition,
                                       const ReplaceTexInfo& replaceInfo);
    // Shows another atlas on a layer's own sprite; false when the layer has
    // no sprite or the frame is missing (logged).
    bool changeSprite(const std::string& layer, const std::string& atlas);
    void appendQuadVerticesOfOneFrame(QuadTexCoordsArray& texCoords, QuadArray& quadArray,
                                      const AepComposition& composition, int frame, const ScaleSet& scaleSet,
                                      const MapLayerOffset& layerOffsets);
    // Places one sprite from a layer's channels of one frame: `a` is the
    // model scale for the outermost sprite of a chain (1 for the others),
    // `c` the texture scale.
    static void SetLocationToCCSprite(engine::Sprite* sprite, const float* channels, int channelCount, bool isTop,
                                      float a, float c, const LayerOffset* layerOffset);
    void releaseAll();

    const std::string& getDmyAtlasName() const { return dmyAtlasName_; }
    const std::map<std::string, SpriteInfo>& getSpriteInfos() const { return spriteInfos_; }

    // The whole bake of one composition; true when at least one frame was baked.
    static bool MakeQuadArray(QuadTexCoordsArray& texCoords, QuadArray& quadArray, const std::string& textureFile,
                              const AepComposition& composition, const ScaleSet& scaleSet,
                              const ReplaceTexInfo& replaceInfo);

private:
    QuadArrayMaker() = default;

    // One baked layer: its own sprite and, outermost first, the chain
    // sprites with the layers whose channels they take.
    struct LayerSprites {
        const AepLayer* layer = nullptr;
        engine::Sprite* own = nullptr;
        std::vector<engine::Sprite*> chain;
        std::vector<const AepLayer*> chainLayers;
    };

    engine::Sprite* addSprite(engine::Node* parent, engine::SpriteFrame* frame, int zOrder, int tag);

    std::map<std::string, SpriteInfo> spriteInfos_;
    std::map<std::string, std::size_t> recordOfName_;
    std::vector<LayerSprites> records_;  // from the last layer to the first
    std::string dmyAtlasName_;
};

}  // namespace AEAnm
