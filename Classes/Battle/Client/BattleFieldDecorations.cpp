/*
 * Moves the scenery of the field picture by per-frame updates and by chains of timed actions whose
 * last callback starts the next random cycle. Factories create an object, run its init, and either
 * return it autoreleased or delete it and return null. The flat shapes fill their own vertex and
 * colour arrays ahead of drawing and submit them with one shared program. The darkening filter
 * merges overlapping timed requests into a single strength for its rectangle. Decorations hang one
 * animated model under a node placed at the base point, so the model moves relative to that point.
 */
#include "Battle/Client/BattleFieldDecorations.h"

#include <algorithm>
#include <cmath>

#include "Animation/AnmNode.h"
#include "Util/Rand.h"
#include "Util/StringUtil.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

// Every random choice of the picture is the presentation's: how much of the
// field is drawn (light graphics, low definition) never changes a battle.
namespace BattleFieldLayerComponent {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// The lookup object is built on the first call and shared by the nodes that ask later; the program
// is fetched from it on each call instead of being kept here.
engine::ShaderProgram* positionColourProgram() {
    static engine::ShaderLookup program(engine::kShaderPositionColor);
    return program.get();
}

// Clamping comes first because converting a float outside the byte range to uint8_t is undefined.
// The result is truncated, not rounded: 0.5 gives 127.5 and so 127.
engine::Color4B toBytes(const engine::Color4F& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f); };
    return engine::Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

engine::Color4F toFloats(const engine::Color4B& c) {
    return engine::Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
}

// Fades in, holds and fades out one after the other, then `last`.
engine::Sequence* fadeCycle(float in, float stay, float out, float wait, engine::FiniteTimeAction* last) {
    // The steps run in sequence, so the times add up. A fall with t = 10 passes 1, 8, 1 and 0.05
    // and fades in for 1 s, holds 8 s, fades out for 1 s and stays hidden 0.05 s before `last`
    // runs.
    return engine::Sequence::create(engine::FadeIn::create(in), engine::DelayTime::create(stay),
                                    engine::FadeOut::create(out), engine::DelayTime::create(wait), last);
}

}  // namespace

// --- SpriteObject ------------------------------------------------------------------------------

SpriteObject* SpriteObject::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new SpriteObject();
    if (!sprite->initWithSpriteFrameName(frameName)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

SpriteObject::~SpriteObject() = default;

// Set the sprite's position, and for kind 1 a non-zero scale, before calling this: the position
// becomes the base that each later cycle starts from, and kind 1 divides by the scale.
void SpriteObject::startMove(int kind) {
    moveType = kind;
    if (kind == 0) return;
    if (kind < 1 || kind > 6) return;
    basePos = getPosition();
    resetMove();
    // Kinds 1 and 2 live on actions alone. The falling kinds take only their fades from actions
    // and need update() for their movement.
    if (kind >= 3) scheduleUpdate();
}

// Draws fresh random values for one cycle and queues itself as the last action. Positions are
// taken from basePos, not from where the last cycle ended, so the sprite does not wander off over
// time.
void SpriteObject::resetMove() {
    auto* next = engine::CallFunc::create([this] { resetMove(); });
    auto jitter = [this] { return basePos + engine::Point(Util::PresentationRandf(100.f) - 50.f, Util::PresentationRandf(100.f) - 50.f); };
    // Hide the sprite before it jumps to its new start; the fade in shows it again. This also runs
    // for kind 0, so a sprite switched to 0 in mid-cycle ends transparent and queues nothing more.
    setOpacity(0);
    switch (moveType) {
    case 1: {
        const float d = 500.f + Util::PresentationRandf(2000.f);
        // Larger sprites cross faster. With d = 1000, scale 1 and a random factor of 1, t is 100 s
        // for a path of 2000 points, about 20 points a second.
        const float t = d / (getScale() * (0.8f + Util::PresentationRandf(0.4f)) * 10.f);
        setPosition(basePos + engine::Point(d, 0.f));
        // The fades add up to t, so the extra 0.1 s of movement lets the sprite be fully
        // transparent before the next cycle moves it back.
        auto* move = engine::MoveTo::create(t + 0.1f, basePos - engine::Point(d, 0.f));
        auto* fades = engine::Sequence::create(engine::FadeIn::create(t * 0.15f), engine::DelayTime::create(t * 0.7f),
                                               engine::FadeOut::create(t * 0.15f));
        runAction(engine::Sequence::create(engine::Spawn::create(move, fades), next));
        break;
    }
    case 2: {
        setPosition(basePos + engine::Point(Util::PresentationRandf(300.f) - 150.f, Util::PresentationRandf(100.f) - 50.f));
        setScale(0.5f + Util::PresentationRandf(0.5f));
        const float u = 8.f + Util::PresentationRandf(10.f);
        // The shares add up to 1.1 u, not u: for u = 10 the cycle lasts 2 + 7 + 2 = 11 s.
        runAction(engine::Sequence::create(engine::FadeIn::create(u * 0.2f), engine::DelayTime::create(u * 0.7f),
                                           engine::FadeOut::create(u * 0.2f), next));
        break;
    }
    case 3: {
        setPosition(jitter());
        const float m = 0.3f + Util::PresentationRandf(0.3f);
        setScale(m);
        // Smaller sprites take longer, which makes them look further away: for a draw of 7 + 1 =
        // 8, m = 0.3 gives about 8 s and m = 0.6 about 4 s.
        const float t = (7.f + Util::PresentationRandf(3.f)) / (m * 3.33f);
        // Dividing the distance by t makes the sprite fall 400 to 900 points in one visible cycle,
        // whatever its duration.
        velocity = engine::Point(0.f, -(400.f + Util::PresentationRandf(500.f)) / t);
        swayAngle = Util::PresentationRandf(kTwoPi);
        swayWidth = 1.f + Util::PresentationRandf(1.f);
        runAction(fadeCycle(t * 0.1f, t * 0.8f, t * 0.1f, 0.05f, next));
        break;
    }
    case 4:
    case 5:
    case 6: {
        setPosition(jitter());
        float m = 0.f;
        float t = 0.f;
        if (moveType == 6) {
            const float w = Util::PresentationRandf(0.4f);
            m = 1.f + w;
            t = (5.f + Util::PresentationRandf(10.f)) / (m * 3.33f);
        } else {
            m = moveType == 4 ? 0.4f + Util::PresentationRandf(0.4f) : 0.8f + Util::PresentationRandf(0.4f);
            // At m = 0.5 and a draw of 35 this gives about 21 s; kind 6 uses a much smaller
            // numerator above and so has shorter cycles.
            t = (35.f + Util::PresentationRandf(3.f)) / (m * 3.33f);
        }
        setScale(m);
        velocity = engine::Point(0.f, -(400.f + Util::PresentationRandf(500.f)) / t);
        swayAngle = Util::PresentationRandf(kTwoPi);
        swayWidth = 3.f + Util::PresentationRandf(2.f);
        rotation = Util::PresentationRandf(kTwoPi);
        const float magnitude = moveType == 6 ? 8.f + Util::PresentationRandf(18.f) : 8.f + Util::PresentationRandf(5.f);
        // The sign is drawn apart from the size, so sprites turn either way and never stand still.
        spin = Util::PresentationRand(2) == 1 ? -magnitude : magnitude;
        runAction(fadeCycle(t * 0.1f, t * 0.8f, t * 0.1f, 0.05f, next));
        break;
    }
    default:
        break;
    }
}

// Adds the fall, scaled by dt, and a cosine sway to the current position. Kinds outside 3 to 6
// leave at once, which also covers a sprite whose kind was changed after update was scheduled.
void SpriteObject::update(float dt) {
    if (moveType < 3 || moveType > 6) return;
    engine::Point p = getPosition() + velocity * dt;
    if (moveType == 3) {
        p.x += std::cos(swayAngle) * swayWidth;
        // A fixed step per call: one full swing takes about 63 updates (6.283 / 0.1).
        swayAngle += 0.1f;
        setPosition(p);
        return;
    }
    // The constant 0.5 pushes kinds 4 and 5 slowly to the right on top of the sway; kind 6 only
    // sways.
    p.x += std::cos(swayAngle) * swayWidth + (moveType == 6 ? 0.f : 0.5f);
    swayAngle += 0.03f + Util::PresentationRandf(0.02f);
    rotation += spin;
    setPosition(p);
    setRotation(rotation);
}

// --- SkyQuadPolygon ----------------------------------------------------------------------------

SkyQuadPolygon* SkyQuadPolygon::create() {
    auto* node = new SkyQuadPolygon();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Appends six vertices and keeps the earlier ones, so several calls build up several rectangles,
// while `rect` remembers just the last. Call it once per rectangle, not once per frame.
void SkyQuadPolygon::drawSquare(const engine::Rect& r, const engine::Color4F colours[4]) {
    rect = r;
    const engine::Point corners[4] = {{r.getMinX(), r.getMinY()},
                                      {r.getMinX(), r.getMaxY()},
                                      {r.getMaxX(), r.getMaxY()},
                                      {r.getMaxX(), r.getMinY()}};
    // Two triangles sharing the diagonal from bottom-left to top-right. The indices depend on the
    // corner order above, and the colours must come in that same order.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        engine::V3F_C4B_T2F v;
        v.vertices = engine::Vertex3F{corners[i].x, corners[i].y, 0.f};
        v.colors = toBytes(colours[i]);
        vertices.push_back(v);
    }
}

void SkyQuadPolygon::draw() {
    if (vertices.empty()) return;
    engine::DrawState state = engine::DrawState::forNode(this);
    state.program = positionColourProgram();
    state.blend = engine::BlendFunc::alphaNonPremultiplied();
    engine::DrawRecorder::getInstance().drawTriangles(state, vertices.data(), vertices.size());
}

// --- PolygonMoon -------------------------------------------------------------------------------

void PolygonMoon::DrawSet::init(int drawMode, int vertexCount) {
    mode = drawMode;
    // A negative count becomes 0, which keeps the size_t casts below from turning into huge sizes.
    // Both arrays always get `count` entries, and draw() relies on that.
    count = std::max(0, vertexCount);
    vertices.assign(static_cast<size_t>(count), engine::Point());
    colours.assign(static_cast<size_t>(count), engine::Color4F());
}

void PolygonMoon::DrawSet::set(int index, const engine::Point& vertex, const engine::Color4F& colour) {
    // Indexes outside the set are ignored, so a call before init, when count is 0, writes nothing.
    if (index < 0 || index >= count) return;
    vertices[static_cast<size_t>(index)] = vertex;
    colours[static_cast<size_t>(index)] = colour;
}

void PolygonMoon::DrawSet::set(int index, const engine::Point& vertex, const engine::Color4B& colour) {
    set(index, vertex, toFloats(colour));
}

// Polar form: the angle is in radians, counted from the positive x axis round the node's origin.
void PolygonMoon::DrawSet::set(int index, float radius, float angle, const engine::Color4B& colour) {
    set(index, engine::Point(std::cos(angle) * radius, std::sin(angle) * radius), colour);
}

PolygonMoon* PolygonMoon::create(const std::vector<CircleParam>& circles, int segments) {
    auto* moon = new PolygonMoon();
    if (!moon->init(circles, segments)) {
        delete moon;
        return nullptr;
    }
    moon->autorelease();
    return moon;
}

PolygonMoon::~PolygonMoon() { releaseDrawSetPtrArray(); }

// Takes the circles in pairs, inner then outer, and makes one mesh per pair, blending from the
// inner colour to the outer. Four circles give two meshes. Calling it again replaces the meshes
// and resets the blend function, so set a custom blend after creation.
bool PolygonMoon::init(const std::vector<CircleParam>& circles, int segments) {
    if (!engine::Node::init() || segments <= 0) return false;
    blendFunc = engine::BlendFunc::alphaNonPremultiplied();
    releaseDrawSetPtrArray();
    const float step = kTwoPi / static_cast<float>(segments);
    float largest = 0.f;
    // Writing i + 1 < size() copes with an empty list without unsigned underflow. A last circle
    // without a partner gets no mesh.
    for (size_t i = 0; i + 1 < circles.size(); i += 2) {
        const CircleParam& inner = circles[i];
        const CircleParam& outer = circles[i + 1];
        auto set = std::make_unique<DrawSet>();
        // Only the first pair may become a filled disc; a zero inner radius in a later pair still
        // yields a strip.
        if (i == 0 && inner.radius == 0.f) {
            // One centre plus segments + 1 rim points: 32 segments need 34 vertices. The last rim
            // point repeats the first angle to close the circle, which is why the loop runs to j
            // <= segments.
            set->init(kTriangleFan, segments + 2);
            set->set(0, engine::Point(0.f, 0.f), inner.colour);
            for (int j = 0; j <= segments; ++j) set->set(j + 1, outer.radius, j * step, outer.colour);
        } else {
            // Inner and outer points alternate, two for each of the segments + 1 angles: 32
            // segments need 66 vertices.
            set->init(kTriangleStrip, (segments + 1) * 2);
            for (int j = 0; j <= segments; ++j) {
                set->set(2 * j, inner.radius, j * step, inner.colour);
                set->set(2 * j + 1, outer.radius, j * step, outer.colour);
            }
        }
        drawSets.push_back(std::move(set));
    }
    // Runs over all circles, the unpaired one included. The size is the largest diameter; an empty
    // list gives size zero and still succeeds.
    for (const CircleParam& c : circles) largest = std::max(largest, c.radius);
    setContentSize(engine::Size(2.f * largest, 2.f * largest));
    setShaderProgram(positionColourProgram());
    return true;
}

void PolygonMoon::releaseDrawSetPtrArray() { drawSets.clear(); }

// Owner and blend function are shared drawing state, so both are put back at the end; otherwise
// this node's settings would carry over to the next primitives drawn. Meshes are drawn in pair
// order, later ones on top.
void PolygonMoon::draw() {
    engine::DrawPrimitives::setOwner(this);
    engine::DrawPrimitives::setBlendFunc(blendFunc);
    for (const auto& set : drawSets) {
        if (set->count <= 0) continue;
        const auto n = static_cast<unsigned>(set->count);
        if (set->mode == kTriangleFan) engine::DrawPrimitives::drawTriangleFan(set->vertices.data(), set->colours.data(), n);
        else engine::DrawPrimitives::drawTriangleStrip(set->vertices.data(), set->colours.data(), n);
    }
    engine::DrawPrimitives::setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    engine::DrawPrimitives::setOwner(nullptr);
}

// --- ZeusEffectFilter --------------------------------------------------------------------------

void ZeusEffectFilter::EffectTask::start(float delay, float fadeIn, float hold, float fadeOut) {
    // Turns four durations into points on one clock that starts at 0. Delay 0.5, fade in 0.2, hold
    // 1 and fade out 0.3 give 0.5, 0.7, 1.7 and 2.0.
    time = 0.f;
    delayEnd = delay;
    fadeInEnd = delay + fadeIn;
    holdEnd = fadeInEnd + hold;
    end = holdEnd + fadeOut;
    // The rates replace a division per frame. A zero duration gets rate 0, which getRatio() never
    // uses, because an empty phase is skipped by its comparisons.
    fadeInRate = fadeIn > 0.f ? 1.f / fadeIn : 0.f;
    fadeOutRate = fadeOut > 0.f ? 1.f / fadeOut : 0.f;
}

void ZeusEffectFilter::EffectTask::update(float dt) {
    if (time < 0.f) return;
    time += dt;
    // A negative time marks the slot as free again for effectDark().
    if (time >= end) time = -1.f;
}

// Tests run from the latest phase back to the earliest, so each needs just one bound. With the
// times 0.5, 0.7, 1.7 and 2.0, the ratio is 0.5 at 0.6 s, 1 at 1 s and 0.5 again at 1.85 s.
float ZeusEffectFilter::EffectTask::getRatio() const {
    if (time < 0.f || time >= end) return 0.f;
    if (time > holdEnd) return 1.f - (time - holdEnd) * fadeOutRate;
    if (time >= fadeInEnd) return 1.f;
    if (time > delayEnd) return (time - delayEnd) * fadeInRate;
    return 0.f;
}

ZeusEffectFilter* ZeusEffectFilter::create(const engine::Rect& r, const engine::Color4B& colour) {
    auto* filter = new ZeusEffectFilter();
    if (!filter->init(r, colour)) {
        delete filter;
        return nullptr;
    }
    filter->autorelease();
    return filter;
}

ZeusEffectFilter::~ZeusEffectFilter() = default;

bool ZeusEffectFilter::init(const engine::Rect& r, const engine::Color4B& colour) {
    if (!engine::Node::init()) return false;
    rect = r;
    // Triangle strip order: bottom-left, top-left, bottom-right, top-right. Walking round the
    // rectangle instead would leave part of it uncovered.
    vertices[0] = engine::Point(r.getMinX(), r.getMinY());
    vertices[1] = engine::Point(r.getMinX(), r.getMaxY());
    vertices[2] = engine::Point(r.getMaxX(), r.getMinY());
    vertices[3] = engine::Point(r.getMaxX(), r.getMaxY());
    baseColour = toFloats(colour);
    for (engine::Color4F& c : colours) c = engine::Color4F(0.f, 0.f, 0.f, 0.f);
    intensity = 0.f;
    // Starts hidden; update() must keep running meanwhile, since it is what shows the node again.
    setVisible(false);
    blendFunc = engine::BlendFunc::alphaNonPremultiplied();
    setShaderProgram(positionColourProgram());
    scheduleUpdate();
    return true;
}

// Takes the first free slot, so a new request runs beside the current ones and does not restart or
// shorten them. A slot counts as taken during its delay too.
void ZeusEffectFilter::effectDark(float delay, float fadeIn, float hold, float fadeOut) {
    for (EffectTask& task : tasks) {
        if (task.isActive()) continue;
        task.start(delay, fadeIn, hold, fadeOut);
        return;
    }
}

void ZeusEffectFilter::update(float dt) {
    float next = 0.f;
    for (EffectTask& task : tasks) {
        task.update(dt);
        // The strongest request wins; they are not added. Ratios of 0.4 and 0.7 give 0.7, so
        // overlapping effects never go darker than the base colour.
        if (task.isActive()) next = std::max(next, task.getRatio());
    }
    // Idle gives exactly 0 and holding exactly 1, so the float comparison is reliable there and
    // spares recolouring in frames without change.
    if (next == intensity) return;
    intensity = next;
    if (intensity <= 0.f) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const float k = std::min(intensity, 1.f);
    // All four channels are scaled: at 0.5 a base of (0.2, 0.2, 0.4, 0.8) becomes (0.1, 0.1, 0.2,
    // 0.4).
    const engine::Color4F c = intensity >= 1.f
                                  ? baseColour
                                  : engine::Color4F(baseColour.r * k, baseColour.g * k, baseColour.b * k, baseColour.a * k);
    for (engine::Color4F& v : colours) v = c;
}

void ZeusEffectFilter::draw() {
    engine::DrawPrimitives::setOwner(this);
    engine::DrawPrimitives::setBlendFunc(blendFunc);
    engine::DrawPrimitives::drawTriangleStrip(vertices, colours, 4);
    engine::DrawPrimitives::setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    engine::DrawPrimitives::setOwner(nullptr);
}

// --- RandomAnmNode -----------------------------------------------------------------------------

RandomAnmNode* RandomAnmNode::create() {
    auto* node = new RandomAnmNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

RandomAnmNode* RandomAnmNode::create(const std::string& model, const std::string& anms) {
    RandomAnmNode* node = create();
    if (node != nullptr) node->addAnmNodes(model, anms);
    return node;
}

RandomAnmNode::~RandomAnmNode() = default;

bool RandomAnmNode::init() {
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

// `anms` is a comma-separated list. A name for which no node can be made is skipped, so the list
// may end up shorter than the text suggests.
void RandomAnmNode::addAnmNodes(const std::string& model, const std::string& anms) {
    for (const std::string& name : Util::StringUtil::split(anms, ",")) {
        if (AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(model, name)) addAnmNode(node);
    }
}

// Nodes stay hidden until chosen. They are appended, so adding one while another plays keeps
// `current` pointing at the right entry.
void RandomAnmNode::addAnmNode(AEAnm::AnmNode* node) {
    if (node == nullptr) return;
    node->setVisible(false);
    addChild(node);
    anmNodes.push_back(node);
}

void RandomAnmNode::selectAnmNode() {
    if (anmNodes.empty()) return;
    // A single node is chosen without drawing a random number. With more, the same one may come up
    // twice running.
    current = anmNodes.size() == 1 ? 0 : Util::PresentationRand(static_cast<int>(anmNodes.size()));
    for (size_t i = 0; i < anmNodes.size(); ++i) {
        AEAnm::AnmNode* node = anmNodes[i];
        if (static_cast<int>(i) != current) {
            node->setVisible(false);
            continue;
        }
        node->setVisible(true);
        // Looping must be off, or the animation would never report its end and update() would
        // never move on. Rewinding lets a node chosen earlier play again from the start.
        node->setAnmLoopEnabled(false);
        node->setCurrentFrame(0);
    }
}

void RandomAnmNode::update(float) {
    if (anmNodes.empty()) return;
    // `current` is -1 until the first choice, so the first update after a node is added starts
    // playback.
    if (current >= 0 && !anmNodes[static_cast<size_t>(current)]->isAnmEndStop()) return;
    selectAnmNode();
}

// --- Model decorations -------------------------------------------------------------------------

bool ModelDecoration::initModel(const engine::Point& base, const std::string& modelName, const std::string& anm) {
    if (!engine::Node::init()) return false;
    model = AEAnm::AnmNode::createUnit(modelName, anm);
    if (model == nullptr) return false;
    // The base point goes to this node and the model sits at its local origin, so later moves of
    // the model are offsets from the base.
    setPosition(base);
    model->setPosition(engine::Point(0.f, 0.f));
    addChild(model);
    return true;
}

namespace {
// Takes over a freshly made node and deletes it if its init fails. The `new` stays in each class's
// own factory because the constructors are protected.
template <class T>
T* finishDecoration(T* node, const engine::Point& point) {
    if (!node->initWithBasePos(point)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Flips the sign and keeps the size. Call it after setScale, which would overwrite the flip.
void mirror(AEAnm::AnmNode* model) { model->setScaleX(-model->getScaleX()); }
}  // namespace

RuinClockBackGhost* RuinClockBackGhost::createWithBasePos(const engine::Point& point) {
    return finishDecoration(new RuinClockBackGhost(), point);
}

RuinClockBackGhost::~RuinClockBackGhost() = default;

bool RuinClockBackGhost::initWithBasePos(const engine::Point& point) {
    if (!initModel(point, "MAP_RUIN", "gst02")) return false;
    model->setOpacity(0);
    model->setRandomFrame();
    model->setDirection(Util::PresentationRand(2) == 1 ? -1 : 1);
    resetMove();
    return true;
}

// Starts one crossing from a random side, or removes the ghost if endMove() was called. Nothing
// may touch the object after the removal, as it may be gone.
void RuinClockBackGhost::resetMove() {
    if (model == nullptr) return;
    if (ended) {
        removeFromParent();
        return;
    }
    const int side = Util::PresentationRand(2);
    const float c = 0.6f + Util::PresentationRandf(0.5f);
    const float d = Util::PresentationRandf(600.f);
    const float e = Util::PresentationRandf(600.f);
    // Dividing by the scale lets small ghosts float higher: a draw of 90 gives 150 at scale 0.6
    // and about 82 at 1.1.
    const float y = static_cast<float>(Util::PresentationRand(100)) / c;
    const float g = Util::PresentationRandf(2.f);
    // Includes the initial delay g, because the movement below starts at once and is already under
    // way while the ghost is still invisible.
    remainTime = 3.f + g + Util::PresentationRandf(4.f);
    const float m = side ? -1.f : 1.f;
    model->stopAllActions();
    // Start and end lie on opposite sides of the base, each at least 250 points away. With side 1,
    // d = 100 and e = 200 the ghost goes from 350 to -450.
    model->setPosition(engine::Point((d + 250.f) * (side ? 1.f : -1.f), y));
    model->setScaleX(c * m);
    model->setScaleY(c);
    model->setOpacity(0);
    model->runAction(engine::Sequence::create(engine::DelayTime::create(g), engine::FadeTo::create(0.3f, 140)));
    model->runAction(engine::MoveTo::create(remainTime, engine::Point((e + 250.f) * m, y)));
    repeatCallback(g);
}

void RuinClockBackGhost::repeatCallback(float extraDelay) {
    // With 6 s left, a draw of 0.8 and a delay of 1, the first check comes after 1.8 s and 4.2 s
    // remain. The min() keeps later checks from overshooting the end of the crossing.
    const float t = std::min(remainTime, 0.5f + Util::PresentationRandf(1.f)) + extraDelay;
    runAction(engine::Sequence::create(engine::DelayTime::create(t),
                                       engine::CallFunc::create([this] { callbackCheckDisappear(); })));
    remainTime -= t;
}

// Looking in at short intervals lets endMove() take effect in mid-crossing. When time is up or the
// end was asked for, the ghost fades and resetMove() decides between a new crossing and removal.
void RuinClockBackGhost::callbackCheckDisappear() {
    if (remainTime > 0.00001f && !ended) {
        repeatCallback(0.f);
        return;
    }
    model->runAction(engine::FadeTo::create(0.3f, 0));
    // The wait runs on this node, not on the model, and is longer than the 0.3 s fade, so the
    // ghost is invisible before it is moved or removed.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                       engine::CallFunc::create([this] { resetMove(); })));
}

// Only sets the flag; the next check starts the fade and the ghost then removes itself.
void RuinClockBackGhost::endMove() { ended = true; }

BeachDecorateMerman* BeachDecorateMerman::createWithBasePos(const engine::Point& point) {
    return finishDecoration(new BeachDecorateMerman(), point);
}

BeachDecorateMerman::~BeachDecorateMerman() = default;

bool BeachDecorateMerman::initWithBasePos(const engine::Point& point) {
    if (!initModel(point, "MAP_BEACH", "chara01")) return false;
    model->setAnmLoopEnabled(true);
    model->setScale(1.f);
    model->setOpacity(255);
    // A random start frame keeps several of them from moving in step.
    model->setRandomFrame();
    model->setDirection(1);
    if (Util::PresentationRand(2) == 0) mirror(model);
    return true;
}

void BeachDecorateMerman::flipModelRand() {
    if (model == nullptr) return;
    if (Util::PresentationRand(2) == 0 && model->getScaleX() != 0.f) mirror(model);
}

BeachDecorateReflectedLight* BeachDecorateReflectedLight::createWithBasePos(const engine::Point& point) {
    return finishDecoration(new BeachDecorateReflectedLight(), point);
}

BeachDecorateReflectedLight::~BeachDecorateReflectedLight() = default;

bool BeachDecorateReflectedLight::initWithBasePos(const engine::Point& point) {
    if (!initModel(point, "MAP_BEACH", "sea_eff")) return false;
    model->setAnmLoopEnabled(true);
    model->setScale(1.f);
    model->setOpacity(0);
    model->setRandomFrame();
    model->setDirection(1);
    resetMove();
    return true;
}

namespace {
// Waits once, then blinks forever.
void blinkForever(AEAnm::AnmNode* model, float wait, float stay) {
    // `wait` serves as both the first delay and the pause between blinks. With wait 8 and stay 0.2
    // one round lasts 0.1 + 0.2 + 0.1 + 8 = 8.4 s.
    auto* blink = engine::Sequence::create(engine::FadeTo::create(0.1f, 255), engine::DelayTime::create(stay),
                                           engine::FadeTo::create(0.1f, 0), engine::DelayTime::create(wait));
    model->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::RepeatForever::create(blink)));
}
}  // namespace

// The pause is drawn once and kept for all later blinks, so each light has its own rhythm. A blink
// already running is not stopped here.
void BeachDecorateReflectedLight::resetMove() {
    if (model == nullptr) return;
    blinkForever(model, 5.f + Util::PresentationRandf(10.f), 0.2f);
}

BeachDecorateShell* BeachDecorateShell::createWithBasePos(const engine::Point& point) {
    return finishDecoration(new BeachDecorateShell(), point);
}

BeachDecorateShell::~BeachDecorateShell() = default;

bool BeachDecorateShell::initWithBasePos(const engine::Point& point) {
    // The random bound below must equal the number of names in this table.
    static const char* const kShells[] = {"shell01", "shell02", "shell03"};
    if (!initModel(point, "MAP_BEACH", kShells[Util::PresentationRand(3)])) return false;
    model->setAnmLoopEnabled(true);
    model->setScale(1.f);
    model->setOpacity(255);
    if (Util::PresentationRand(2) == 0) mirror(model);
    return true;
}

StadiumCheerEffect* StadiumCheerEffect::createWithBasePos(const engine::Point& point) {
    return finishDecoration(new StadiumCheerEffect(), point);
}

StadiumCheerEffect::~StadiumCheerEffect() = default;

bool StadiumCheerEffect::initWithBasePos(const engine::Point& point) {
    if (!initModel(point, "MAP_STADIUM", "shout01")) return false;
    model->setAnmLoopEnabled(true);
    model->setScale(1.f);
    model->setRandomFrame();
    resetMove();
    return true;
}

void StadiumCheerEffect::resetMove() {
    if (model == nullptr) return;
    blinkForever(model, 1.f + Util::PresentationRandf(3.f), 0.5f);
}

void StadiumCheerEffect::dispOnAndStay() {
    if (model == nullptr) return;
    // Must come before the opacity is set, or the running blink would change it again.
    model->stopAllActions();
    model->setOpacity(255);
    // Drops the timer of an earlier call, so repeated calls restart the 3 s and do not stack
    // several blinks.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(3.f),
                                       engine::CallFunc::create([this] { resetMove(); })));
}

}  // namespace BattleFieldLayerComponent
