#pragma once
// Particle systems, made in code or from a particle file (ParticleFile.h),
// updated on the scheduler and drawn as textured quads (ParticleSystemQuad).
//
// Each update(dt): every living particle ages by dt and moves, and dies
// when its time to live is used up. Then, while the system is active, the
// emission clock gains dt (unless the system is full) and one particle is
// born, where it is emitted, for every 1 / emissionRate seconds on it, up to
// totalParticles alive; after `duration` seconds of emission (never for
// kParticleDurationInfinity) the system stops. So at a fixed step a
// particle of life L is drawn in round(L / dt) frames, from the one it was
// born in. A stopped system whose last particle died removes itself from
// its parent when auto-remove is on.
//
// Randomness (variances, emission area) comes from the system's own
// RandomSource, seeded from RandomSource::shared() when the system is made,
// or by setRandomSeed: the same seed and steps give the same particles.
//
// Emission: a particle starts at sourcePosition + posVar x r (r in [-1, 1)
// per axis), heading angle + angleVar x r degrees. Gravity mode moves it
// with speed, gravity and radial and tangential acceleration; radius mode
// turns it round the source at rotatePerSecond degrees a second, its radius
// going from startRadius to endRadius. Size, colour and spin go linearly
// from their start to their end values over its life.

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/ParticleFile.h"
#include "engine/render/RandomSource.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

struct Particle {
    Point pos;
    // The emitter's place when the particle was born (Free and Relative).
    Point startPos;
    Color4F color;
    Color4F deltaColor;
    float size = 0.f;
    float deltaSize = 0.f;
    float rotation = 0.f;
    float deltaRotation = 0.f;
    float timeToLive = 0.f;
    // Gravity mode.
    Point dir;
    float radialAccel = 0.f;
    float tangentialAccel = 0.f;
    // Radius mode (radians).
    float angle = 0.f;
    float degreesPerSecond = 0.f;
    float radius = 0.f;
    float deltaRadius = 0.f;
};

class ParticleSystem : public Node {
public:
    ~ParticleSystem() override;

    // Room for `count` particles (1 to ParticleConfig::kMaxParticles); the
    // other settings at their defaults. Schedules the update.
    virtual bool initWithTotalParticles(unsigned int count);
    // Every setting from `config`; its texture from the picture data, or from
    // textureFileName looked up in `folder` and then the search paths.
    // False (and a log line) when a texture was named but none could be made.
    virtual bool initWithConfig(const ParticleConfig& config, const std::string& folder);
    // A particle file through FileUtils; false (and a log line) when it
    // cannot be read or parsed.
    bool initWithFile(const std::string& plistFile);

    // --- running ---------------------------------------------------------
    // Emits one particle now; false when full.
    bool addParticle();
    // No more emission; living particles finish their lives.
    void stopSystem();
    // Emission again from the start; living particles die at the next update.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particleCount_ >= totalParticles_; }
    unsigned int getParticleCount() const { return particleCount_; }
    // The living particles (positions in the particle space, see ParticlePositionType).
    const Particle* getParticles() const { return particles_.data(); }
    float getElapsed() const { return static_cast<float>(elapsed_); }

    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setRandomSeed(uint64_t seed) { random_.setSeed(seed); }

    void update(float dt) override;

    // --- settings ----------------------------------------------------------
    unsigned int getTotalParticles() const { return totalParticles_; }
    // Fewer than alive now drops the newest ones. Capped at ParticleConfig::kMaxParticles.
    void setTotalParticles(unsigned int count);

    float getDuration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getLife() const { return config_.life; }
    void setLife(float seconds) { config_.life = seconds; }
    float getLifeVar() const { return config_.lifeVar; }
    void setLifeVar(float seconds) { config_.lifeVar = seconds; }
    float getAngle() const { return config_.angle; }
    void setAngle(float degrees) { config_.angle = degrees; }
    float getAngleVar() const { return config_.angleVar; }
    void setAngleVar(float degrees) { config_.angleVar = degrees; }

    float getStartSize() const { return config_.startSize; }
    void setStartSize(float size) { config_.startSize = size; }
    float getStartSizeVar() const { return config_.startSizeVar; }
    void setStartSizeVar(float size) { config_.startSizeVar = size; }
    float getEndSize() const { return config_.endSize; }
    void setEndSize(float size) { config_.endSize = size; }
    float getEndSizeVar() const { return config_.endSizeVar; }
    void setEndSizeVar(float size) { config_.endSizeVar = size; }

    const Color4F& getStartColor() const { return config_.startColor; }
    void setStartColor(const Color4F& c) { config_.startColor = c; }
    const Color4F& getStartColorVar() const { return config_.startColorVar; }
    void setStartColorVar(const Color4F& c) { config_.startColorVar = c; }
    const Color4F& getEndColor() const { return config_.endColor; }
    void setEndColor(const Color4F& c) { config_.endColor = c; }
    const Color4F& getEndColorVar() const { return config_.endColorVar; }
    void setEndColorVar(const Color4F& c) { config_.endColorVar = c; }

    float getStartSpin() const { return config_.startSpin; }
    void setStartSpin(float degrees) { config_.startSpin = degrees; }
    float getStartSpinVar() const { return config_.startSpinVar; }
    void setStartSpinVar(float degrees) { config_.startSpinVar = degrees; }
    float getEndSpin() const { return config_.endSpin; }
    void setEndSpin(float degrees) { config_.endSpin = degrees; }
    float getEndSpinVar() const { return config_.endSpinVar; }
    void setEndSpinVar(float degrees) { config_.endSpinVar = degrees; }

    const Point& getSourcePosition() const { return config_.sourcePosition; }
    void setSourcePosition(const Point& p) { config_.sourcePosition = p; }
    const Point& getPosVar() const { return config_.posVar; }
    void setPosVar(const Point& p) { config_.posVar = p; }
    ParticleEmitterMode getEmitterMode() const { return config_.emitterMode; }
    void setEmitterMode(ParticleEmitterMode mode) { config_.emitterMode = mode; }
    ParticlePositionType getPositionType() const { return config_.positionType; }
    void setPositionType(ParticlePositionType type) { config_.positionType = type; }

    const Point& getGravity() const { return config_.gravity; }
    void setGravity(const Point& g) { config_.gravity = g; }
    float getSpeed() const { return config_.speed; }
    void setSpeed(float s) { config_.speed = s; }
    float getSpeedVar() const { return config_.speedVar; }
    void setSpeedVar(float s) { config_.speedVar = s; }
    float getRadialAccel() const { return config_.radialAccel; }
    void setRadialAccel(float a) { config_.radialAccel = a; }
    float getRadialAccelVar() const { return config_.radialAccelVar; }
    void setRadialAccelVar(float a) { config_.radialAccelVar = a; }
    float getTangentialAccel() const { return config_.tangentialAccel; }
    void setTangentialAccel(float a) { config_.tangentialAccel = a; }
    float getTangentialAccelVar() const { return config_.tangentialAccelVar; }
    void setTangentialAccelVar(float a) { config_.tangentialAccelVar = a; }
    bool getRotationIsDir() const { return config_.rotationIsDir; }
    void setRotationIsDir(bool on) { config_.rotationIsDir = on; }

    float getStartRadius() const { return config_.startRadius; }
    void setStartRadius(float r) { config_.startRadius = r; }
    float getStartRadiusVar() const { return config_.startRadiusVar; }
    void setStartRadiusVar(float r) { config_.startRadiusVar = r; }
    float getEndRadius() const { return config_.endRadius; }
    void setEndRadius(float r) { config_.endRadius = r; }
    float getEndRadiusVar() const { return config_.endRadiusVar; }
    void setEndRadiusVar(float r) { config_.endRadiusVar = r; }
    float getRotatePerSecond() const { return config_.rotatePerSecond; }
    void setRotatePerSecond(float degrees) { config_.rotatePerSecond = degrees; }
    float getRotatePerSecondVar() const { return config_.rotatePerSecondVar; }
    void setRotatePerSecondVar(float degrees) { config_.rotatePerSecondVar = degrees; }

    // Retained. With the default blend, a premultiplied texture colours its
    // quads premultiplied (opacityModifyRGB) and a straight one switches the
    // blend to (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    void setBlendFunc(const BlendFunc& blend);
    // Additive: (SRC_ALPHA, ONE).
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;

protected:
    ParticleSystem() = default;

    // The particle's quad at `position` (node space); drawing systems keep it.
    virtual void updateQuadWithParticle(const Particle& particle, const Point& position, unsigned int index);
    // After a particle at `from` was moved into slot `to`.
    virtual void moveQuad(unsigned int from, unsigned int to);
    virtual void onTotalParticlesChanged() {}
    void updateBlendFunc();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    unsigned int particleCount_ = 0;
    unsigned int totalParticles_ = 0;
    Texture2D* texture_ = nullptr;

private:
    void initParticle(Particle& particle);
    // Where the particles' frame of reference stands now (see ParticlePositionType).
    Point currentPosition() const;
    void writeQuad(const Particle& particle, const Point& current, unsigned int index);
    float rand11() { return random_.nextMinus1To1(); }

    RandomSource random_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    double elapsed_ = 0.0;
    double emitCounter_ = 0.0;
};

// A particle system drawn as one Quads command: each particle a square of
// its size, turned by its rotation, with the texture (or its rect) and the
// particle's colour, in the node's space.
class ParticleSystemQuad : public ParticleSystem {
public:
    // Room for 150 particles, nothing emitted until the settings say so.
    static ParticleSystemQuad* create();
    // Null when the file cannot be read.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(unsigned int count);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config);

    bool initWithTotalParticles(unsigned int count) override;
    void setTexture(Texture2D* texture) override;
    // Only `rect` (points) of the texture.
    void setTextureWithRect(Texture2D* texture, const Rect& rect);

    // One quad per living particle (node space).
    const V3F_C4B_T2F_Quad* getQuads() const { return quads_.data(); }

    void draw() override;

protected:
    ParticleSystemQuad() = default;
    void updateQuadWithParticle(const Particle& particle, const Point& position, unsigned int index) override;
    void moveQuad(unsigned int from, unsigned int to) override;
    void onTotalParticlesChanged() override;

private:
    void setTexCoords(const Rect& uv);

    std::vector<V3F_C4B_T2F_Quad> quads_;
    // u0, v0 (top-left), u1, v1 (bottom-right).
    Rect uvRect_{0.f, 0.f, 1.f, 1.f};
};

}  // namespace engine
