/*
 * Simulates particles in a pool whose first particleCount_ slots are the living ones, and keeps a
 * quad at the same index for each of them. The base class handles births, ageing, movement and
 * blending; it passes positions to updateQuadWithParticle and slot changes to moveQuad, which the
 * quad class overrides to fill the array that draw submits. Most settings are turned into
 * per-particle values at birth, so changing them affects later births, while gravity, emitter mode
 * and position type are read again in each update. One of the init methods must succeed first,
 * since it sizes the arrays and schedules update.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Float steps such as 1/30 s must not lose a birth or a death to rounding.
constexpr double kTimeTolerance = 1e-6;

// With this argument order a NaN comes out as 0, because max keeps its first argument when the
// comparison is false.
float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

// Rounds to the nearest step, so 0.5 gives 128, and clamps first so the cast cannot wrap.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); }

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and a bare name gives an empty folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// --- ParticleSystem ----------------------------------------------------------------------

ParticleSystem::~ParticleSystem() { safeRelease(texture_); }

bool ParticleSystem::initWithTotalParticles(unsigned int count) {
    if (!Node::init()) return false;
    if (count == 0 || count > ParticleConfig::kMaxParticles) {
        log("ParticleSystem: %u particles is not a size (1 to %u)", count, ParticleConfig::kMaxParticles);
        return false;
    }
    // Takes one number from the shared source, so systems made in the same order from the same
    // shared seed repeat their particles.
    random_.setSeed(RandomSource::shared().nextU32());
    totalParticles_ = count;
    particles_.assign(count, Particle());
    particleCount_ = 0;
    active_ = true;
    elapsed_ = 0.0;
    emitCounter_ = 0.0;
    config_.totalParticles = count;
    // Virtual: the quad class sizes its array from totalParticles_ here, so the count must already
    // be stored.
    onTotalParticlesChanged();
    updateBlendFunc();
    // After the nodes' own updates, like the usual engine.
    scheduleUpdateWithPriority(1);
    return true;
}

// The virtual initWithTotalParticles runs the subclass setup too, then the config replaces the
// defaults and the texture is looked up.
bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& folder) {
    if (!initWithTotalParticles(config.totalParticles)) return false;
    // Must come before setTexture, which may adapt the blend that the config brought in.
    config_ = config;
    config_.totalParticles = totalParticles_;
    setPosition(config.position);
    // Only the member copy drops the picture bytes; they are still read from the argument below.
    config_.textureImageData.clear();

    const std::string& name = config.textureFileName;
    Texture2D* texture = nullptr;
    if (!name.empty()) {
        FileUtils* files = FileUtils::getInstance();
        const std::string beside = FileUtils::isAbsolutePath(name) ? name : folder + name;
        TextureCache* cache = TextureCache::getInstance();
        // The folder of the particle file wins over the search paths when both hold a picture of
        // that name.
        if (files->isFileExist(files->fullPathForFilename(beside))) {
            texture = cache->addImage(beside);
        } else if (files->isFileExist(files->fullPathForFilename(name))) {
            texture = cache->addImage(name);
        }
    }
    // The embedded picture is a fallback, decoded only when no file gave a texture.
    if (!texture && !config.textureImageData.empty()) {
        Image* image = Image::create();
        if (image->initWithImageData(config.textureImageData.data(), config.textureImageData.size())) {
            texture = TextureCache::getInstance()->addUIImage(image, name);
        }
    }
    // A config with neither a name nor picture data is valid and leaves the system untextured.
    if (!texture && (!name.empty() || !config.textureImageData.empty())) {
        log("ParticleSystem: no texture from '%s' or the picture data", name.c_str());
        return false;
    }
    if (texture) setTexture(texture);
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plistFile);
    const std::optional<std::vector<unsigned char>> data = files->getDataFromFile(path);
    if (!data) {
        log("ParticleSystem: cannot read '%s'", plistFile.c_str());
        return false;
    }
    ParticleConfig config;
    std::string error;
    if (!parseParticleFile(reinterpret_cast<const char*>(data->data()), data->size(), config, error)) {
        log("ParticleSystem: '%s': %s", plistFile.c_str(), error.c_str());
        return false;
    }
    // Uses the folder of the resolved path, so the texture is sought beside the file that was
    // really read.
    return initWithConfig(config, folderOf(path));
}

// Unlike init this accepts 0, which makes isFull true at once and so stops births. Shrinking keeps
// the lowest slots; growing adds blank ones that stay unread until a birth fills them.
void ParticleSystem::setTotalParticles(unsigned int count) {
    count = std::min(count, ParticleConfig::kMaxParticles);
    totalParticles_ = count;
    config_.totalParticles = count;
    particles_.resize(count);
    particleCount_ = std::min(particleCount_, count);
    onTotalParticlesChanged();
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // The blend depends on the new texture's alpha kind, so the texture is stored before
    // updateBlendFunc looks at it.
    safeAssign(texture_, texture);
    updateBlendFunc();
}

void ParticleSystem::setBlendFunc(const BlendFunc& blend) {
    config_.blend = blend;
    updateBlendFunc();
}

// Turning additive off picks the ordinary blend that suits the current texture; without a texture
// that is the premultiplied one.
void ParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        config_.blend = BlendFunc::additive();
    } else if (texture_ && !texture_->hasPremultipliedAlpha()) {
        config_.blend = BlendFunc::alphaNonPremultiplied();
    } else {
        config_.blend = BlendFunc::alphaPremultiplied();
    }
    updateBlendFunc();
}

bool ParticleSystem::isBlendAdditive() const {
    return config_.blend.src == GL_SRC_ALPHA && config_.blend.dst == GL_ONE;
}

// Matches colour and blend to the texture, but only for the premultiplied blend; a different blend
// is kept as set, with RGB not scaled by alpha.
void ParticleSystem::updateBlendFunc() {
    setOpacityModifyRGB(false);
    if (!texture_ || config_.blend != BlendFunc::alphaPremultiplied()) return;
    if (texture_->hasPremultipliedAlpha()) {
        setOpacityModifyRGB(true);
    } else {
        config_.blend = BlendFunc::alphaNonPremultiplied();
    }
}

// Does not look at active_, so particles can be added by hand to a stopped system. The quad is
// written at once, so the particle is drawn in the frame it was born in.
bool ParticleSystem::addParticle() {
    if (isFull()) return false;
    const unsigned int index = particleCount_;
    initParticle(particles_[index]);
    ++particleCount_;
    writeQuad(particles_[index], currentPosition(), index);
    return true;
}

// Turns the settings into start values and per-second rates. Each random draw advances the seeded
// sequence even when its variance is 0, so adding, removing or reordering draws changes all later
// particles of a given seed.
void ParticleSystem::initParticle(Particle& p) {
    const ParticleConfig& c = config_;
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * rand11());
    // No division by zero for a particle that dies at once.
    const float life = std::max(p.timeToLive, 1e-6f);

    p.pos.x = c.sourcePosition.x + c.posVar.x * rand11();
    p.pos.y = c.sourcePosition.y + c.posVar.y * rand11();

    auto varied = [this](const Color4F& base, const Color4F& var) {
        // Separate statements fix the order of the draws; as constructor arguments their order
        // would be unspecified and a seed could give different colours.
        const float r = clamp01(base.r + var.r * rand11());
        const float g = clamp01(base.g + var.g * rand11());
        const float b = clamp01(base.b + var.b * rand11());
        const float a = clamp01(base.a + var.a * rand11());
        return Color4F(r, g, b, a);
    };
    const Color4F start = varied(c.startColor, c.startColorVar);
    const Color4F end = varied(c.endColor, c.endColorVar);
    p.color = start;
    // Rates are per second: alpha going from 1 to 0 over a life of 2 s gives -0.5.
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);

    const float startSize = std::max(0.f, c.startSize + c.startSizeVar * rand11());
    p.size = startSize;
    // The marker value means the size stays constant; endSizeVar is then not drawn at all.
    if (c.endSize == kParticleStartSizeEqualToEndSize) {
        p.deltaSize = 0.f;
    } else {
        const float endSize = std::max(0.f, c.endSize + c.endSizeVar * rand11());
        p.deltaSize = (endSize - startSize) / life;
    }

    const float startSpin = c.startSpin + c.startSpinVar * rand11();
    const float endSpin = c.endSpin + c.endSpinVar * rand11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // Must use the same frame as currentPosition, since writeQuad subtracts one from the other; at
    // birth the difference is zero.
    if (c.positionType == ParticlePositionType::Free) {
        p.startPos = convertToWorldSpace(Point());
    } else if (c.positionType == ParticlePositionType::Relative) {
        p.startPos = getPosition();
    } else {
        p.startPos = Point();
    }

    // In gravity mode this is the heading, in radius mode the starting place on the circle.
    const float a = degreesToRadians(c.angle + c.angleVar * rand11());
    if (c.emitterMode == ParticleEmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * rand11();
        p.dir = Point(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * rand11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rand11();
        // Replaces the start spin set above. The sign flips because rotation is clockwise: a
        // heading straight up, 90 degrees, gives -90. It is set only at birth, and the spin rate
        // still applies afterwards.
        if (c.rotationIsDir) p.rotation = -radiansToDegrees(std::atan2(p.dir.y, p.dir.x));
    } else {
        const float startRadius = c.startRadius + c.startRadiusVar * rand11();
        const float endRadius = c.endRadius + c.endRadiusVar * rand11();
        p.radius = startRadius;
        // The end radius has already been drawn here even if the marker discards it, unlike the
        // end size.
        p.deltaRadius = c.endRadius == kParticleStartRadiusEqualToEndRadius ? 0.f : (endRadius - startRadius) / life;
        p.angle = a;
        // Holds radians a second in spite of its name, because update adds it to an angle in
        // radians.
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVar * rand11());
    }
}

// Living particles are left alone, as update ages them whether or not the system is active.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0;
    emitCounter_ = 0.0;
    // The slots are freed by the next update, which removes the dead before it emits, so the new
    // births find room.
    for (unsigned int i = 0; i < particleCount_; ++i) particles_[i].timeToLive = 0.f;
}

// The emitter's origin in world space for Free, its position in the parent for Relative, and zero
// for Grouped, whose particles move with the node.
Point ParticleSystem::currentPosition() const {
    switch (config_.positionType) {
        case ParticlePositionType::Free: return convertToWorldSpace(Point());
        case ParticlePositionType::Relative: return getPosition();
        case ParticlePositionType::Grouped: break;
    }
    return Point();
}

void ParticleSystem::writeQuad(const Particle& p, const Point& current, unsigned int index) {
    Point drawnAt = p.pos;
    // Free and Relative particles stay behind when the emitter moves.
    if (config_.positionType != ParticlePositionType::Grouped) drawnAt -= current - p.startPos;
    updateQuadWithParticle(p, drawnAt, index);
}

void ParticleSystem::update(float dt) {
    const Point current = currentPosition();

    // Living particles age and move first; the ones born below start where they are born.
    unsigned int i = 0;
    while (i < particleCount_) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        // A life of 0.1 s stepped three times by 1/30 can leave a tiny positive rest; the
        // tolerance counts that as dead instead of adding a frame.
        if (p.timeToLive > kTimeTolerance) {
            if (config_.emitterMode == ParticleEmitterMode::Gravity) {
                Point radial;
                // Points away from the origin of the particle space. A particle exactly there has
                // no direction, and dividing by its zero length would spread NaN.
                if (p.pos.x != 0.f || p.pos.y != 0.f) radial = p.pos / p.pos.length();
                // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
                const Point tangential = Point(-radial.y, radial.x) * p.tangentialAccel;
                const Point accel = radial * p.radialAccel + tangential + config_.gravity;
                // Velocity changes before position, so this step already moves at the new speed;
                // swapping the two lines would alter every path.
                p.dir += accel * dt;
                p.pos += p.dir * dt;
            } else {
                p.angle += p.degreesPerSecond * dt;
                p.radius += p.deltaRadius * dt;
                // Rebuilt from angle and radius in each step, with both signs reversed: angle 0
                // and radius 10 give (-10, 0).
                p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
            }
            // Rounding may carry a channel slightly outside 0 to 1; the clamp is left to the quad
            // writer.
            p.color.r += p.deltaColor.r * dt;
            p.color.g += p.deltaColor.g * dt;
            p.color.b += p.deltaColor.b * dt;
            p.color.a += p.deltaColor.a * dt;
            // A negative size would turn the quad inside out.
            p.size = std::max(0.f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;
            writeQuad(p, current, i);
            ++i;
        } else {
            // The last living particle takes the dead one's slot.
            const unsigned int last = particleCount_ - 1;
            if (i != last) {
                particles_[i] = particles_[last];
                moveQuad(last, i);
            }
            // The index stays put, because the particle just moved in has not been aged yet;
            // stepping on would skip it for this frame.
            --particleCount_;
        }
    }

    if (active_ && config_.emissionRate > 0.f) {
        const double rate = 1.0 / config_.emissionRate;
        // A full system saves up no time, so slots that free later are not filled in one burst.
        if (!isFull()) emitCounter_ += dt;
        // The remainder carries over: at 40 a second the interval is 0.025 s, so a step of 0.06 s
        // gives two births and leaves 0.01 s.
        while (!isFull() && emitCounter_ + kTimeTolerance >= rate) {
            addParticle();
            emitCounter_ -= rate;
        }
    }
    if (active_) {
        // Counts even when the emission rate is 0, and after the births, so the step that reaches
        // the duration still emits.
        elapsed_ += dt;
        if (config_.duration != kParticleDurationInfinity && elapsed_ + kTimeTolerance >= config_.duration) {
            stopSystem();
        }
    }

    // Has to stay the last step: removal can drop the final reference to this object, so no member
    // may be touched afterwards.
    if (autoRemoveOnFinish_ && !active_ && particleCount_ == 0 && getParent()) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

// Empty hooks let the simulation run without any quads behind it.
void ParticleSystem::updateQuadWithParticle(const Particle&, const Point&, unsigned int) {}

void ParticleSystem::moveQuad(unsigned int, unsigned int) {}

// --- ParticleSystemQuad --------------------------------------------------------------------

ParticleSystemQuad* ParticleSystemQuad::create() { return createWithTotalParticles(150); }

// The new object starts with one reference: success hands it to the autorelease pool, failure
// releases it and returns null. The other factories follow the same pattern.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    if (system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    system->release();
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned int count) {
    auto* system = new ParticleSystemQuad();
    if (system->initWithTotalParticles(count)) {
        system->autorelease();
        return system;
    }
    system->release();
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystemQuad();
    // With an empty folder the texture name is looked up just as given.
    if (system->initWithConfig(config, std::string())) {
        system->autorelease();
        return system;
    }
    system->release();
    return nullptr;
}

bool ParticleSystemQuad::initWithTotalParticles(unsigned int count) {
    // The base call already reaches onTotalParticlesChanged below, so the quads exist before the
    // shader is set.
    if (!ParticleSystem::initWithTotalParticles(count)) return false;
    setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor));
    return true;
}

void ParticleSystemQuad::onTotalParticlesChanged() {
    quads_.resize(totalParticles_);
    // Quads added by the resize have no texture coordinates yet, so the remembered rectangle is
    // written to all of them.
    setTexCoords(uvRect_);
}

// Coordinates are the same in every slot and do not change as particles move, so they are written
// here once and updateQuadWithParticle leaves them alone. The smaller v goes to the top corners.
void ParticleSystemQuad::setTexCoords(const Rect& uv) {
    uvRect_ = uv;
    const float u0 = uv.getMinX(), v0 = uv.getMinY(), u1 = uv.getMaxX(), v1 = uv.getMaxY();
    for (V3F_C4B_T2F_Quad& q : quads_) {
        q.tl.texCoords = {u0, v0};
        q.bl.texCoords = {u0, v1};
        q.tr.texCoords = {u1, v0};
        q.br.texCoords = {u1, v1};
    }
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    ParticleSystem::setTexture(texture);
    // Drops a rectangle set for an earlier texture.
    setTexCoords(Rect(0.f, 0.f, 1.f, 1.f));
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    ParticleSystem::setTexture(texture);
    // A missing or zero-sized texture would mean dividing by zero below, so the full range is
    // used.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        setTexCoords(Rect(0.f, 0.f, 1.f, 1.f));
        return;
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    // Points become pixels and then fractions of the texture: x 16 at scale 2 in a texture 64
    // pixels wide gives 0.5.
    setTexCoords(Rect(rect.origin.x * scale / w, rect.origin.y * scale / h, rect.size.width * scale / w,
                      rect.size.height * scale / h));
}

// Builds a square centred on the given point; an index beyond the array is ignored.
void ParticleSystemQuad::updateQuadWithParticle(const Particle& p, const Point& at, unsigned int index) {
    if (index >= quads_.size()) return;
    V3F_C4B_T2F_Quad& q = quads_[index];
    const float a = clamp01(p.color.a);
    // For premultiplied output RGB is scaled by alpha: (1, 0.5, 0) at alpha 0.5 becomes bytes 128,
    // 64, 0, 128, otherwise 255, 128, 0, 128.
    const float m = isOpacityModifyRGB() ? a : 1.f;
    const Color4B color(toByte(p.color.r * m), toByte(p.color.g * m), toByte(p.color.b * m), toByte(a));
    q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = color;

    const float h = p.size / 2.f;
    if (p.rotation != 0.f) {
        // Clockwise degrees.
        const float r = -degreesToRadians(p.rotation);
        const float cr = std::cos(r), sr = std::sin(r);
        // Turns the corner about the centre, then shifts it into place. At rotation 90 the top
        // right corner (h, h) lands at (h, -h), a clockwise turn.
        auto corner = [&](float x, float y) { return Vertex3F{x * cr - y * sr + at.x, x * sr + y * cr + at.y, 0.f}; };
        q.bl.vertices = corner(-h, -h);
        q.br.vertices = corner(h, -h);
        q.tr.vertices = corner(h, h);
        q.tl.vertices = corner(-h, h);
    } else {
        q.bl.vertices = {at.x - h, at.y - h, 0.f};
        q.br.vertices = {at.x + h, at.y - h, 0.f};
        q.tr.vertices = {at.x + h, at.y + h, 0.f};
        q.tl.vertices = {at.x - h, at.y + h, 0.f};
    }
}

void ParticleSystemQuad::moveQuad(unsigned int from, unsigned int to) {
    // The source quad keeps its old content, which is not drawn once the count has dropped.
    if (from < quads_.size() && to < quads_.size()) quads_[to] = quads_[from];
}

void ParticleSystemQuad::draw() {
    if (particleCount_ == 0) return;
    DrawState state = DrawState::forNode(this);
    state.texture = texture_;
    state.blend = config_.blend;
    // Living quads are contiguous from index 0 because update fills gaps from the end, so a count
    // is enough.
    DrawRecorder::getInstance().drawQuads(state, quads_.data(), particleCount_);
}

}  // namespace engine
