/*
 * Declares scene nodes that are made through static factories, which return null on failure, and
 * that then run by themselves. Sprites, the darkening filter and the random player advance in
 * update(), while the model decorations run on actions. The sky and the moon are still meshes,
 * built once and redrawn from stored vertices. Child nodes are held as plain pointers next to the
 * scene tree, so a child must not be removed while its parent still uses it.
 */
#pragma once
// The nodes that fill the field picture's planes (moving sprites, the sky
// gradient, the moon mesh, the Zeus darkening filter, animated nodes playing
// random animations) and the animated decorations of three fields: the ghosts
// behind the ruin clock, the beach's merman, lights and shells, and the
// stadium's cheering crowds. Randomness comes from the game-wide source.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
}

namespace BattleFieldLayerComponent {

// Repeats one kind of movement endlessly once startMove() has been called; until then it is an
// ordinary sprite.
class SpriteObject : public engine::Sprite {
public:
    static SpriteObject* createWithSpriteFrameName(const std::string& frameName);
    ~SpriteObject() override;

    // 1 drift, 2 twinkle, 3 sway down, 4 and 5 fall and spin, 6 flutter;
    // 0 and other kinds start nothing.
    void startMove(int kind);
    // One cycle; its last step starts the next.
    void resetMove();
    void update(float dt) override;

    int getMoveType() const { return moveType; }
    const engine::Point& getBasePos() const { return basePos; }
    const engine::Point& getVelocity() const { return velocity; }

protected:
    SpriteObject() = default;

    // Position at the time of startMove(); moving the sprite later does not change it.
    engine::Point basePos;
    int moveType = 0;
    // Points per second, scaled by dt in update(). Used by kinds 3 to 6 only, like the sway fields
    // below.
    engine::Point velocity;
    float swayAngle = 0.f;
    // Largest sideways shift per update, not per second.
    float swayWidth = 0.f;
    float rotation = 0.f;
    // Added to `rotation` on each update by kinds 4 to 6; the sign gives the direction.
    float spin = 0.f;
};

// A rectangle with a colour per corner, as two triangles.
class SkyQuadPolygon : public engine::Node {
public:
    static SkyQuadPolygon* create();
    // Colours bottom-left, top-left, top-right, bottom-right.
    void drawSquare(const engine::Rect& rect, const engine::Color4F colours[4]);
    void draw() override;
    const engine::Rect& getRect() const { return rect; }
    const std::vector<engine::V3F_C4B_T2F>& getVertices() const { return vertices; }

protected:
    SkyQuadPolygon() = default;
    engine::Rect rect;
    // Six entries per drawSquare() call; nothing here clears them.
    std::vector<engine::V3F_C4B_T2F> vertices;
};

// A disc or a set of rings with colours blended between circles, centred on the node's origin.
class PolygonMoon : public engine::Node {
public:
    struct CircleParam {
        float radius = 0.f;
        engine::Color4B colour;
    };
    struct DrawSet {
        // 5 triangle strip, 6 triangle fan.
        int mode = 0;
        // Equals the length of both arrays after init(); set() checks indexes against it.
        int count = 0;
        std::vector<engine::Point> vertices;
        std::vector<engine::Color4F> colours;
        void init(int drawMode, int vertexCount);
        void set(int index, const engine::Point& vertex, const engine::Color4F& colour);
        void set(int index, const engine::Point& vertex, const engine::Color4B& colour);
        void set(int index, float radius, float angle, const engine::Color4B& colour);
    };
    // Draw modes for DrawSet; draw() treats any mode other than the fan as a strip.
    static constexpr int kTriangleStrip = 5;
    static constexpr int kTriangleFan = 6;

    static PolygonMoon* create(const std::vector<CircleParam>& circles, int segments);
    ~PolygonMoon() override;
    virtual bool init(const std::vector<CircleParam>& circles, int segments);
    void releaseDrawSetPtrArray();
    void draw() override;
    const engine::BlendFunc& getBlendFunc() const { return blendFunc; }
    // Call after create(), since init() sets the default again.
    void setBlendFunc(const engine::BlendFunc& blend) { blendFunc = blend; }
    const std::vector<std::unique_ptr<DrawSet>>& getDrawSets() const { return drawSets; }

protected:
    PolygonMoon() = default;
    std::vector<std::unique_ptr<DrawSet>> drawSets;
    engine::BlendFunc blendFunc = engine::BlendFunc::alphaNonPremultiplied();
};

// Darkens a rectangle for a while. Up to kTaskCount timed requests run side by side, the strongest
// sets the colour, and the node hides itself when none has any effect.
class ZeusEffectFilter : public engine::Node {
public:
    static constexpr int kTaskCount = 6;
    struct EffectTask {
        // Seconds since start(); negative means the slot is free.
        float time = -1.f;
        // This and the next three are moments on the task's clock, not durations, and rise in this
        // order for non-negative inputs.
        float delayEnd = 0.f;
        float fadeInEnd = 0.f;
        float holdEnd = 0.f;
        float end = 0.f;
        float fadeInRate = 0.f;
        float fadeOutRate = 0.f;
        void start(float delay, float fadeIn, float hold, float fadeOut);
        void update(float dt);
        float getRatio() const;
        bool isActive() const { return time >= 0.f; }
    };

    static ZeusEffectFilter* create(const engine::Rect& rect, const engine::Color4B& colour);
    ~ZeusEffectFilter() override;
    virtual bool init(const engine::Rect& rect, const engine::Color4B& colour);
    // Dropped while all six slots run.
    void effectDark(float delay, float fadeIn, float hold, float fadeOut);
    void update(float dt) override;
    void draw() override;

    const engine::Rect& getRect() const { return rect; }
    float getIntensity() const { return intensity; }
    const engine::Color4F& getVertexColour(int i) const { return colours[i]; }

protected:
    ZeusEffectFilter() = default;
    engine::Rect rect;
    engine::Point vertices[4];
    engine::Color4F colours[4];
    engine::BlendFunc blendFunc = engine::BlendFunc::alphaNonPremultiplied();
    // Colour at full strength; `colours` holds the version scaled by the current intensity.
    engine::Color4F baseColour;
    // Highest ratio among the running tasks at the last update, from 0 to 1.
    float intensity = 0.f;
    EffectTask tasks[kTaskCount];
};

// Plays one randomly chosen animation after another, each once to its end.
class RandomAnmNode : public engine::Node {
public:
    static RandomAnmNode* create();
    static RandomAnmNode* create(const std::string& model, const std::string& anms);
    ~RandomAnmNode() override;
    bool init() override;
    void addAnmNodes(const std::string& model, const std::string& anms);
    void addAnmNode(AEAnm::AnmNode* node);
    void selectAnmNode();
    void update(float dt) override;

    const std::vector<AEAnm::AnmNode*>& getAnmNodes() const { return anmNodes; }
    int getCurrent() const { return current; }

protected:
    RandomAnmNode() = default;
    // Also children of this node, which is what keeps them alive.
    std::vector<AEAnm::AnmNode*> anmNodes;
    // Index into anmNodes, or -1 before the first choice.
    int current = -1;
};

// The base of the field decorations that show one animated model.
class ModelDecoration : public engine::Node {
public:
    AEAnm::AnmNode* getModel() const { return model; }

protected:
    ModelDecoration() = default;
    // False when the model cannot be made.
    bool initModel(const engine::Point& base, const std::string& modelName, const std::string& anm);
    // Null until initModel() succeeds; a child of this node afterwards.
    AEAnm::AnmNode* model = nullptr;
};

// Crosses from one side of its base point to the other in repeated random passes until endMove(),
// then fades and removes itself from its parent.
class RuinClockBackGhost : public ModelDecoration {
public:
    static RuinClockBackGhost* createWithBasePos(const engine::Point& point);
    ~RuinClockBackGhost() override;
    virtual bool initWithBasePos(const engine::Point& point);
    void resetMove();
    void repeatCallback(float extraDelay);
    void callbackCheckDisappear();
    void endMove();
    bool isEnded() const { return ended; }

protected:
    RuinClockBackGhost() = default;
    bool ended = false;
    // Seconds of the current crossing not yet covered by a scheduled check.
    float remainTime = 0.f;
};

class BeachDecorateMerman : public ModelDecoration {
public:
    static BeachDecorateMerman* createWithBasePos(const engine::Point& point);
    ~BeachDecorateMerman() override;
    virtual bool initWithBasePos(const engine::Point& point);
    void flipModelRand();

protected:
    BeachDecorateMerman() = default;
};

// Invisible except for short flashes, each light with its own random pause.
class BeachDecorateReflectedLight : public ModelDecoration {
public:
    static BeachDecorateReflectedLight* createWithBasePos(const engine::Point& point);
    ~BeachDecorateReflectedLight() override;
    virtual bool initWithBasePos(const engine::Point& point);
    void resetMove();

protected:
    BeachDecorateReflectedLight() = default;
};

// One of three random pictures, mirrored half the time; it has no timed behaviour of its own.
class BeachDecorateShell : public ModelDecoration {
public:
    static BeachDecorateShell* createWithBasePos(const engine::Point& point);
    ~BeachDecorateShell() override;
    virtual bool initWithBasePos(const engine::Point& point);

protected:
    BeachDecorateShell() = default;
};

// Blinks by itself; dispOnAndStay() interrupts this with a steady display and then lets the
// blinking resume.
class StadiumCheerEffect : public ModelDecoration {
public:
    static StadiumCheerEffect* createWithBasePos(const engine::Point& point);
    ~StadiumCheerEffect() override;
    virtual bool initWithBasePos(const engine::Point& point);
    void resetMove();
    void dispOnAndStay();

protected:
    StadiumCheerEffect() = default;
};

}  // namespace BattleFieldLayerComponent
