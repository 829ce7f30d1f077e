/*
 * Emits short-lived copies of baked compositions and draws them together through one texture
 * atlas. Initialisation fixes the emission rate, the particle pool and the quad budget from the
 * same figures; update() then ages the live particles and emits new ones, and draw() writes their
 * quads over those of placeholder sprites. Live particles are pool slots linked into a ring around
 * head_, and a frame of -1 marks a free slot. Ages, speeds and the emitter's life count updates,
 * not seconds, and quadsChanged_ tells draw() when the quads must be rebuilt.
 */
#include "Animation/ParticleBatchNode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ErrorLog.h"
#include "Animation/QuadArray.h"
#include "CastleTown/HTTPDataMediator.h"
#include "Util/Rand.h"
#include "Util/StringUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureAtlas.h"

namespace AEAnm {

namespace {

// The emission rate treats one update as a thirtieth of a second.
constexpr float kFrameSec = 0.033333335f;
constexpr float kHalfPi = 1.570796f;
constexpr float kDegToRad = 0.017453289f;
constexpr float kTwoPi = 6.283184f;
constexpr long kMaxAnmWeight = 1000000;

// A draw in [0, x) for a positive extent, 0 (without a draw) otherwise.
float randomExtent(float x) { return x > 0.f ? Util::PresentationRandf(x) : 0.f; }

// A speed range of exactly zero stands for particles that do not move; no speed is drawn for them.
bool isZeroRange(const Util::Rangef& r) { return r.min == 0.f && r.max == 0.f; }

}  // namespace

// --- emitter parameters ------------------------------------------------------------------------

void ParticleEmitterParam::clear() {
    life = 0;
    density = 1.f;
    areaType = 0;
    areaWidth = 1.f;
    areaHeight = 1.f;
    spreadDegree = 0;
    speed = Util::Rangef(0.f, 0.f);
    particleScale = Util::Rangef(1.f, 1.f);
    reverse = false;
    normalAndAdditive = false;
    colorTable.clear();
}

// Type 1 places the point from an angle, but x and y draw their radii separately, so it shares the
// angle's quadrant and not its exact direction. Other types centre the area on the emitter: a
// width of 200 gives -100 up to 100.
float ParticleEmitterParam::getRandomPosX(float angle) const {
    if (areaType == 1) return std::cos(angle) * randomExtent(areaWidth * 0.5f);
    return areaWidth > 0.f ? Util::PresentationRandf(areaWidth) - areaWidth * 0.5f : 0.f;
}

float ParticleEmitterParam::getRandomPosY(float angle) const {
    if (areaType == 1) return std::sin(angle) * randomExtent(areaHeight * 0.5f);
    return areaHeight > 0.f ? Util::PresentationRandf(areaHeight) - areaHeight * 0.5f : 0.f;
}

// Scales the upper bound and swaps the bounds if it falls below the lower one, so min stays at or
// below max. A range of 1 to 2 becomes 1 to 3 with ratio 1.5, and 0.5 to 1 with ratio 0.25.
void ParticleEmitterParam::setParticleScaleMaxRatio(float ratio) {
    const float b = ratio * particleScale.max;
    if (particleScale.min < b) {
        particleScale.max = b;
    } else {
        particleScale.max = particleScale.min;
        particleScale.min = b;
    }
}

// --- ring links --------------------------------------------------------------------------------

void ParticleBatchNode::PrevNext::cut() {
    prev->next = next;
    next->prev = prev;
    // The link becomes a ring of its own, so cutting it a second time changes nothing.
    prev = next = this;
}

void ParticleBatchNode::PrevNext::connect(PrevNext* link) {
    // Cutting first lets a link change rings. It then sits directly behind the given link, so
    // connecting to head_ puts the newest particle first.
    cut();
    prev = link;
    next = link->next;
    link->next->prev = this;
    link->next = this;
}

// --- creation ----------------------------------------------------------------------------------

ParticleBatchNode* ParticleBatchNode::create(const std::string& modelName, const std::string& anmNames,
                                             const ParticleEmitterParam& param) {
    auto* node = new ParticleBatchNode();
    // A node that fails here has not been autoreleased yet and is deleted directly.
    if (!Creator::sharedCreator()->initParticle(node, modelName, anmNames, param)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    // Emission and ageing happen in update(), so an unscheduled node would stay empty.
    node->scheduleUpdate();
    return node;
}

ParticleBatchNode* ParticleBatchNode::createSimple(const std::string& particleName) {
    const EffectWithParticleCache::ZunoticleInfo* info =
        EffectWithParticleCache::sharedCache()->getParticleInfo(particleName);
    if (!info) return nullptr;
    return create(info->chrName, info->anmNames, info->param);
}

ParticleBatchNode* ParticleBatchNode::createWithSizeAndParticleMaxRatio(const std::string& particleName,
                                                                        const engine::Size& size, float ratio) {
    const EffectWithParticleCache::ZunoticleInfo* info =
        EffectWithParticleCache::sharedCache()->getParticleInfo(particleName);
    if (!info) return nullptr;
    // Works on a copy, because the catalogue entry is shared by every effect that uses this
    // particle name.
    ParticleEmitterParam param = info->param;
    param.areaWidth = size.width;
    param.areaHeight = size.height;
    param.setParticleScaleMaxRatio(ratio);
    return create(info->chrName, info->anmNames, param);
}

ParticleBatchNode::~ParticleBatchNode() { releaseAll(); }

bool ParticleBatchNode::initWithTexAndAepJson(const std::string& modelName, const std::string& anmNames,
                                              const ParticleEmitterParam& param, const std::string& textureFile,
                                              const std::string& anmFile, const ScaleSet& scaleSet,
                                              const ReplaceTexInfo& replaceInfo) {
    if (anmNames.empty()) return false;
    // An empty name list is refused before this point and leaves the node as it was; any later
    // failure has already dropped the old pool and quad set.
    releaseAll();

    // "composition[=weight],..." -> anm "0", "1", ... with weights of at least 1.
    UseAnmMap useAnmMap;
    weights_.clear();
    weightTotal_ = 0;
    const std::vector<std::string> entries = Util::StringUtil::split(anmNames, ",");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        const std::size_t eq = entry.find('=');
        std::string name;
        getAnmNameFromIndex(name, static_cast<int>(i));
        // The list index serves as the name, and makeOneParticle() rebuilds it from its weighted
        // draw, so both sides must go through getAnmNameFromIndex(). Without '=' the whole entry
        // is the composition.
        useAnmMap.add(name, entry.substr(0, eq));
        int weight = 1;
        // "a=3,b" gives the weights 3 and 1. A number that is missing, unreadable, zero or
        // negative counts as 1.
        if (eq != std::string::npos && eq + 1 < entry.size()) {
            const long w = std::strtol(entry.c_str() + eq + 1, nullptr, 10);
            weight = static_cast<int>(std::clamp<long>(w, 1, kMaxAnmWeight));
        }
        // The total must stay a valid draw range.
        weight = std::max(1, std::min(weight, INT_MAX - weightTotal_));
        weights_.push_back(weight);
        if (weightTotal_ < INT_MAX) weightTotal_ += weight;
    }
    anmCount_ = static_cast<int>(entries.size());
    if (anmCount_ == 0) return false;

    hqs_.create(QuadSetCache::sharedCache()->appendQuadSet(modelName, textureFile, anmFile, scaleSet, replaceInfo,
                                                           useAnmMap));
    if (!hqs_.isEffective()) {
        // Clears the handle so that releaseAll() does not release a set that is not effective.
        hqs_.create(0);
        return false;
    }
    QuadSet* set = hqs_.getQuadSet();
    int maxQuads = 1;
    int maxFrames = 1;
    for (int i = 0; i < anmCount_; ++i) {
        std::string name;
        getAnmNameFromIndex(name, i);
        // A composition without baked data is passed over here; when its index is drawn later,
        // makeOneParticle() emits nothing.
        if (const QuadArray* array = set->getQuadArray(name)) {
            maxQuads = std::max(maxQuads, array->getMaxQuadCount());
            maxFrames = std::max(maxFrames, array->getFrameCount());
        }
    }
    param_ = param;

    // Particles per update: density is the number per second for an area of 100 by 100, and
    // smaller sides count as 100. An area of 200 by 100 with density 3 gives 0.2.
    const double rate = std::max(param_.areaWidth, 100.f) * static_cast<double>(std::max(param_.areaHeight, 100.f)) *
                        param_.density * 0.0001 * kFrameSec;
    // Particles alive at once: the rate times the longest possible stay. With rate 0.2 and 20
    // frames, 0.2 * 21 = 4.2 is rounded up to 5, which gives a pool of 7 and quads for 8.
    const double poolNeed = std::ceil(std::max(rate, 0.0) * (maxFrames + 1));
    // The quad budget must stay within what 16-bit indices reach.
    if (!std::isfinite(rate) || static_cast<double>(maxQuads) * (poolNeed + 3) > kMaxQuadsFor16BitIndices) {
        ErrorLog::sharedErrorLog()->pushLogf(
            "ParticleBatchNode: %s needs more quads than 16-bit indices can draw (most %d)", modelName.c_str(),
            kMaxQuadsFor16BitIndices);
        releaseAll();
        return false;
    }
    spawnRate_ = static_cast<float>(std::max(rate, 0.0));
    // Starts the carry at a whole particle or more, so the first update emits at once even at a
    // low rate.
    spawnCarry_ = std::floor(spawnRate_) + 1.f;
    // The limit was tested in doubles above, so neither this conversion nor the capacity product
    // below can overflow.
    const int p = static_cast<int>(poolNeed);

    if (!initLikeBatchNode(textureFile, maxQuads * (p + 3))) {
        releaseAll();
        return false;
    }
    initOfOneParticleArray(p + 2);
    // In SD mode draw() multiplies the colour by alpha itself, so the source factor is one;
    // otherwise the blending applies alpha.
    if (g_isUseSDResource) {
        setBlendFunc({engine::GL_ONE, engine::GL_ONE_MINUS_SRC_ALPHA});
    } else {
        setBlendFunc({engine::GL_SRC_ALPHA, engine::GL_ONE_MINUS_SRC_ALPHA});
    }
    return true;
}

bool ParticleBatchNode::initLikeBatchNode(const std::string& textureFile, int capacity) {
    if (capacity <= 0 || !initWithFile(textureFile, static_cast<unsigned int>(capacity))) return false;
    quadCapacity_ = capacity;
    quadsInUse_ = 0;
    QuadSet* set = hqs_.getQuadSet();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!set || set->getDmyAtlasName().empty() || !frames->hasSpriteFrame(set->getDmyAtlasName())) {
        ErrorLog::sharedErrorLog()->pushLog("ParticleBatchNode: アトラスが1つも無い");
        return false;
    }
    engine::SpriteFrame* frame = frames->spriteFrameByName(set->getDmyAtlasName());
    // One invisible sprite per quad fills the atlas; draw() overwrites their quads with those of
    // the particles. A failure halfway is cleaned up by the caller through releaseAll().
    for (int i = 0; i < capacity; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        if (!sprite) return false;
        sprite->setScale(0.f);
        addChild(sprite);
    }
    firstDraw_ = true;
    return true;
}

void ParticleBatchNode::initOfOneParticleArray(int n) {
    releaseOneParticleArray();
    if (n <= 0) return;
    pool_.reset(new OneParticle[static_cast<std::size_t>(n)]);
    poolSize_ = n;
}

// The links lie inside the pool, so they must leave the ring before the pool is freed; otherwise
// head_ would point into released memory.
void ParticleBatchNode::releaseOneParticleArray() {
    while (head_.next != &head_) head_.next->cut();
    pool_.reset();
    poolSize_ = 0;
    liveCount_ = 0;
}

void ParticleBatchNode::releaseAll() {
    releaseOneParticleArray();
    // Zero means no set is held. Resetting the handle after the release lets the destructor call
    // this again without releasing twice.
    if (hqs_.getValue() != 0) {
        hqs_.release();
        hqs_.create(0);
    }
    quadsInUse_ = 0;
}

// --- emission ----------------------------------------------------------------------------------

ParticleBatchNode::OneParticle* ParticleBatchNode::getUnusedOneParticle() {
    for (int i = 0; i < poolSize_; ++i) {
        if (pool_[static_cast<std::size_t>(i)].frame == -1) return &pool_[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

int ParticleBatchNode::getAnmIndexOfRandom() const {
    if (anmCount_ <= 1) return 0;
    if (weights_.size() < 2 || weightTotal_ <= 1) return 0;
    // Walks the running sum until it passes the draw. Weights 3 and 1 total 4: draws 0 to 2 pick
    // entry 0, and draw 3 picks entry 1.
    const int r = Util::PresentationRand(weightTotal_);
    long long sum = 0;
    for (std::size_t i = 0; i < weights_.size(); ++i) {
        sum += weights_[i];
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

void ParticleBatchNode::getAnmNameFromIndex(std::string& out, int index) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", index);
    out = text;
}

// Fills a free slot and links it into the ring. The early returns come before the slot is touched,
// so a skipped particle leaves no half-used slot; it is dropped, not postponed.
void ParticleBatchNode::makeOneParticle() {
    QuadSet* set = hqs_.getQuadSet();
    if (!set || anmCount_ < 1) return;
    OneParticle* particle = getUnusedOneParticle();
    if (!particle) return;

    std::string name;
    getAnmNameFromIndex(name, getAnmIndexOfRandom());
    const QuadArray* array = set->getQuadArray(name);
    if (!array) return;
    // Reserves the composition's largest frame, since its quad count may vary with age. draw()
    // later replaces the sum with the number really filled.
    if (quadCapacity_ - quadsInUse_ < array->getMaxQuadCount()) return;
    quadsInUse_ += array->getMaxQuadCount();
    particle->frame = 0;
    particle->quadArray = array;
    particle->connect(&head_);
    // Slots are reused, so the previous particle's texture state is released before the controller
    // is set up again.
    particle->pataController.releaseMapCounter();
    set->getPataAnmData().setupPataAnmController(particle->pataController);

    const bool moving = !isZeroRange(param_.speed);
    if (param_.areaType == 1) {
        const float angle = Util::PresentationRandf(kTwoPi);
        const float x = param_.getRandomPosX(angle);
        const float y = param_.getRandomPosY(angle);
        particle->position = engine::Point(x, y);
        const float speed = moving ? param_.speed.presentationRand() : 0.f;
        particle->velocity = moving ? engine::Point(std::cos(angle) * speed, std::sin(angle) * speed) : engine::Point();
    } else {
        const float x = param_.getRandomPosX(0.f);
        const float y = param_.getRandomPosY(0.f);
        particle->position = engine::Point(x, y);
        if (moving) {
            const float speed = param_.speed.presentationRand();
            // The direction leans outwards with the distance from the centre. With a spread of 30
            // degrees, a particle at the centre goes straight up at 90, one at the right edge at
            // 60 and one at the left edge at 120. A zero width counts as the centre.
            const float half = param_.areaWidth * 0.5f;
            const float side = half != 0.f ? x / half : 0.f;
            const float angle = kHalfPi - param_.spreadDegree * kDegToRad * side;
            particle->velocity = engine::Point(std::cos(angle) * speed, std::sin(angle) * speed);
        } else {
            particle->velocity = engine::Point();
        }
    }
    particle->scale = param_.particleScale.presentationRand();
    if (!param_.colorTable.empty()) {
        particle->color = param_.colorTable[static_cast<std::size_t>(
            Util::PresentationRand(static_cast<int>(param_.colorTable.size())))];
    }
    // Plays the flight backwards: the particle starts where it would have ended and returns to the
    // drawn point. From x 10 with velocity 2 over 30 frames, it starts at 70 and arrives at 10.
    if (param_.reverse && (particle->velocity.x != 0.f || particle->velocity.y != 0.f)) {
        const float frames = static_cast<float>(array->getFrameCount());
        particle->position = engine::Point(particle->position.x + particle->velocity.x * frames,
                                           particle->position.y + particle->velocity.y * frames);
        particle->velocity = engine::Point(-particle->velocity.x, -particle->velocity.y);
    }
    ++liveCount_;
}

// Moves each live particle by one frame, whatever time has passed, and recounts liveCount_ from
// the ring.
void ParticleBatchNode::updateExistOneParticle(float) {
    liveCount_ = 0;
    QuadSet* set = hqs_.getQuadSet();
    if (!set || !pool_) return;
    PrevNext* link = head_.next;
    while (link != &head_) {
        // Taken before the particle may be cut: a cut link points to itself, and following it
        // would never reach head_ again.
        PrevNext* following = link->next;
        OneParticle* particle = link->getOneParticle();
        particle->frame += 1;
        // The frame equal to the count still lives. A particle of 20 frames is freed by its 21st
        // update, hence the extra frame in the pool size.
        if (particle->frame <= particle->quadArray->getFrameCount()) {
            particle->position = engine::Point(particle->position.x + particle->velocity.x,
                                               particle->position.y + particle->velocity.y);
            set->getPataAnmData().updateOfPataAnmController(particle->pataController);
            ++liveCount_;
        } else {
            particle->frame = -1;
            particle->quadArray = nullptr;
            particle->cut();
        }
        link = following;
    }
}

void ParticleBatchNode::update(float dt) {
    // A negative life emits for ever. Otherwise emission stops once the life is used up, and the
    // remaining particles play to their end.
    if (param_.life >= 0) {
        if (elapsed_ >= param_.life) {
            updateExistOneParticle(dt);
            quadsChanged_ = true;
            // Removal can destroy the node, so nothing may touch its members afterwards.
            if (liveCount_ == 0 && getParent()) removeFromParentAndCleanup(true);
            return;
        }
        ++elapsed_;
    }
    // Ageing comes before emission, so slots freed now can be reused at once and new particles are
    // first drawn at frame 0.
    updateExistOneParticle(dt);
    quadsChanged_ = true;
    // Emits the whole part and carries the fraction over. A carry of 0.8 with rate 0.4 emits one
    // particle and leaves 0.2.
    int n = static_cast<int>(std::floor(spawnCarry_ + spawnRate_));
    if (n >= 1) {
        spawnCarry_ = spawnCarry_ + spawnRate_ - static_cast<float>(n);
    } else {
        spawnCarry_ += spawnRate_;
        n = 0;
    }
    for (int i = 0; i < n; ++i) makeOneParticle();
}

// --- drawing -----------------------------------------------------------------------------------

void ParticleBatchNode::getNodePosition(engine::Point& out) const {
    // The emitter's position in its own units, including the parent's and, if wanted, the
    // grandparent's movement. Dividing by the scale undoes the parent's scaling: own x 5 under a
    // parent at 100 with scale 2 gives 55. A zero scale is skipped to avoid dividing by it.
    out = getPosition();
    engine::Node* parent = getParent();
    if (!followParent_ || !parent) return;
    engine::Point p = parent->getPosition();
    engine::Node* grand = parent->getParent();
    if (followGrandparent_ && grand) {
        const float gx = grand->getScaleX() != 0.f ? grand->getPosition().x / grand->getScaleX() : grand->getPosition().x;
        const float gy = grand->getScaleY() != 0.f ? grand->getPosition().y / grand->getScaleY() : grand->getPosition().y;
        p = engine::Point(p.x + gx, p.y + gy);
    }
    const float px = parent->getScaleX() != 0.f ? p.x / parent->getScaleX() : p.x;
    const float py = parent->getScaleY() != 0.f ? p.y / parent->getScaleY() : p.y;
    out = engine::Point(out.x + px, out.y + py);
}

void ParticleBatchNode::draw() {
    engine::TextureAtlas* atlas = getTextureAtlas();
    QuadSet* set = hqs_.getQuadSet();
    if (!atlas || atlas->getCapacity() == 0) {
        engine::SpriteBatchNode::draw();
        return;
    }
    // Nothing has moved since the last rebuild, so the quads already in the atlas are recorded
    // again.
    if (!quadsChanged_ || !set || !pool_) {
        recordQuads();
        return;
    }
    if (firstDraw_) {
        // The placeholders write their quads once; they never overwrite ours later.
        firstDraw_ = false;
        for (engine::Node* child : getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->updateTransform();
        }
        // Sets the starting point for the movement test below, so the first draw shifts nothing.
        getNodePosition(nodePos_);
    }
    engine::Point now;
    getNodePosition(now);
    if (now.x != nodePos_.x || now.y != nodePos_.y) {
        // Emitted particles stay where they are while the emitter moves.
        const engine::Point shift(nodePos_.x - now.x, nodePos_.y - now.y);
        // Particles are stored relative to the emitter, so they get the opposite shift: an emitter
        // going from 55 to 65 moves them by -10.
        for (PrevNext* link = head_.next; link != &head_; link = link->next) {
            OneParticle* particle = link->getOneParticle();
            particle->position = engine::Point(particle->position.x + shift.x, particle->position.y + shift.y);
        }
        nodePos_ = now;
    }

    engine::V3F_C4B_T2F_Quad* quads = atlas->getQuads();
    const int capacity = static_cast<int>(atlas->getTotalQuads());
    const QuadTexCoordsArray& texCoords = set->getTexCoordsArray();
    int filled = 0;
    // Runs from the newest particle to the oldest, so older ones are drawn over newer ones.
    for (PrevNext* link = head_.next; link != &head_ && filled < capacity; link = link->next) {
        OneParticle* particle = link->getOneParticle();
        const QuadVertices* baked = particle->quadArray->getTopQuadVertex(particle->frame);
        // A frame without baked quads shows nothing, but the particle stays alive.
        if (!baked) continue;
        const int n = std::min(particle->quadArray->getQuadDataCount(particle->frame), capacity - filled);
        for (int j = 0; j < n; ++j) {
            engine::V3F_C4B_T2F_Quad& quad = quads[filled + j];
            const QuadVertices& v = baked[j];
            v.setupWithScaleAndOffset(quad, particle->scale, particle->position);
            // Matches the blend chosen at initialisation: alpha goes into the colour here. Alpha
            // 128 with a channel of 255 gives 32640 >> 8 = 127.
            if (g_isUseSDResource) {
                QuadVertices::setupPlusColor3B(quad, engine::Color3B(static_cast<uint8_t>((v.alpha * particle->color.r) >> 8),
                                                                     static_cast<uint8_t>((v.alpha * particle->color.g) >> 8),
                                                                     static_cast<uint8_t>((v.alpha * particle->color.b) >> 8)));
            } else {
                QuadVertices::setupPlusColor3B(quad, particle->color);
            }
            // The baked index passes through the particle's own controller, so particles sharing
            // one composition can show different textures according to their age.
            const int index = particle->pataController.getCurrentTexCoordsIndex(v.texIndex);
            if (const QuadTexCoords* coords = texCoords.getQuadTexCoords(index)) coords->setup(quad);
        }
        filled += n;
    }
    quadsInUse_ = filled;
    // Collapses the quads left from an earlier, fuller draw.
    for (int j = filled; j < capacity; ++j) QuadVertices::SetNoDraw(quads[j], getVertexZ());
    drawnQuads_ = filled;
    atlas->setDirty(true);
    recordQuads();
    quadsChanged_ = false;
}

void ParticleBatchNode::recordQuads() {
    // Only the filled quads are recorded: the collapsed rest draws nothing.
    engine::TextureAtlas* atlas = getTextureAtlas();
    if (!atlas || drawnQuads_ <= 0) return;
    const auto count = static_cast<unsigned int>(std::min<int>(drawnQuads_, static_cast<int>(atlas->getTotalQuads())));
    engine::DrawState state = engine::DrawState::forNode(this);
    state.texture = atlas->getTexture();
    // Draws the same quads twice, first with normal blending and then additively on top; the
    // node's own blend function is not used in this case.
    if (param_.normalAndAdditive) {
        state.blend = {engine::GL_SRC_ALPHA, engine::GL_ONE_MINUS_SRC_ALPHA};
        atlas->drawNumberOfQuads(state, count);
        state.blend = {engine::GL_SRC_ALPHA, engine::GL_ONE};
        atlas->drawNumberOfQuads(state, count);
    } else {
        state.blend = getBlendFunc();
        atlas->drawNumberOfQuads(state, count);
    }
}

// Lists the newest first. The pointers lead into the pool: they become invalid when it is
// released, and a slot may hold another particle after an update.
std::vector<const ParticleBatchNode::OneParticle*> ParticleBatchNode::getLiveParticles() const {
    std::vector<const OneParticle*> out;
    for (const PrevNext* link = head_.next; link != &head_; link = link->next) {
        out.push_back(const_cast<PrevNext*>(link)->getOneParticle());
    }
    return out;
}

}  // namespace AEAnm
