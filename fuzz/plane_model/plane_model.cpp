// Plane model text through the OBJ reader and, when it yields quads, the
// model build (atlas mapping, bounds, 16-bit indices) and one draw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Animation/PlaneModel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    {
        engine::AutoreleasePool pool;
        static const uint8_t pixels[16 * 16 * 4] = {};
        engine::Texture2D* texture = engine::Texture2D::create();
        texture->initWithData(pixels, 16, 16, true);
        auto* frames = engine::SpriteFrameCache::getInstance();
        // Materials "a_1" and "b_2" find a frame (one of them rotated); others map the whole texture.
        frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), "a_1");
        frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(8, 0, 8, 4), true,
                                                                      engine::Point(), engine::Size(4, 8)),
                               "b_2");

        const std::string text(reinterpret_cast<const char*>(data), size);
        std::vector<PlaneModel::_quadData> quads;
        std::vector<PlaneModel::NodePos> nodes;
        if (PlaneModel::AnalysisOBJ(quads, nodes, text, {{"a_", "b_"}, {"x", ""}})) {
            PlaneModel* model = PlaneModel::create();
            if (model->initWithQDAAndTex(quads, texture, nodes)) {
                std::vector<PlaneModel::NodePos> found;
                model->getNodePosWithNodeHeader(found, "#");
                model->visit();
            }
        }
        frames->removeSpriteFrames();
    }
    engine::setLogSink(nullptr);
    return 0;
}
