#pragma once
// The container of a castle's parts (walls, gates, cannon, decorations), so
// that one call tints the whole castle: the colour goes to every tintable
// child and leaves the others alone.

#include "GUI/Shader/MonochromaticProtocol.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace BtlClient {

class CastleModel : public engine::Node, public MonochromaticProtocol {
public:
    static CastleModel* create();
    ~CastleModel() override;
    bool init() override;

    // Stores the colour, then passes it to every tintable child.
    void setMonoColor(const engine::Color4B& colour) override;
    // The parts keep their own programs.
    void setMonochromaticShader() override {}
    void setShaderProgram(engine::ShaderProgram*) override {}
    bool hasETC1Alpha() const override { return false; }

    const engine::Rect& getRect() const { return rect; }
    void setRect(const engine::Rect& r) { rect = r; }

protected:
    CastleModel() = default;

    engine::Rect rect;
};

}  // namespace BtlClient
