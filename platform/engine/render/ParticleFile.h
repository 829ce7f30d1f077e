#pragma once
// Particle descriptions: every setting of a particle system, and the reader
// of particle files (the ".plist" dictionaries that particle editors write).
//
// Keys read (all optional but "maxParticles"; numbers may be reals or
// integers): maxParticles, duration, particleLifespan(+Variance), angle(+Variance),
// startParticleSize(+Variance), finishParticleSize(+Variance),
// startColor{Red,Green,Blue,Alpha}, startColorVariance*, finishColor*,
// finishColorVariance*, rotationStart(+Variance), rotationEnd(+Variance),
// sourcePositionx/y (the node's position), sourcePositionVariancex/y,
// emitterType (0 gravity, 1 radius), gravityx/y, speed(+Variance),
// radialAcceleration, radialAccelVariance, tangentialAcceleration,
// tangentialAccelVariance, rotationIsDir, maxRadius(+Variance) (start radius),
// minRadius (end radius), rotatePerSecond(+Variance), blendFuncSource,
// blendFuncDestination (GL numbers), positionType (0 free, 1 relative,
// 2 grouped), textureFileName (relative to the file's folder),
// textureImageData (a PNG in Base64, zlib- or gzip-compressed or not).
// The emission rate is maxParticles / particleLifespan.
//
// Malformed files, numbers that are not finite, more than kMaxParticles
// particles, unknown emitter types or blend factors, and texture data that
// does not decode give false and a message.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct PlistValue;

// A particle system that never stops emitting by itself.
inline constexpr float kParticleDurationInfinity = -1.f;
// endSize: keep the start size.
inline constexpr float kParticleStartSizeEqualToEndSize = -1.f;
// endRadius: keep the start radius.
inline constexpr float kParticleStartRadiusEqualToEndRadius = -1.f;

enum class ParticleEmitterMode { Gravity = 0, Radius = 1 };

// Where emitted particles live when the emitter moves: Free keeps them where
// they were emitted in the world, Relative keeps them where they were
// emitted in the parent, Grouped moves them with the emitter.
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

struct ParticleConfig {
    static constexpr unsigned int kMaxParticles = 100000;

    unsigned int totalParticles = 0;
    // Seconds of emission; kParticleDurationInfinity for ever.
    float duration = kParticleDurationInfinity;
    // Particles per second.
    float emissionRate = 0.f;
    float life = 0.f, lifeVar = 0.f;
    // Degrees, counter-clockwise from +x.
    float angle = 0.f, angleVar = 0.f;
    // Points.
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = kParticleStartSizeEqualToEndSize, endSizeVar = 0.f;
    Color4F startColor{1.f, 1.f, 1.f, 1.f}, startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor{1.f, 1.f, 1.f, 1.f}, endColorVar{0.f, 0.f, 0.f, 0.f};
    // Degrees, clockwise.
    float startSpin = 0.f, startSpinVar = 0.f, endSpin = 0.f, endSpinVar = 0.f;
    // Where the node stands (sourcePositionx/y), and the emission area's half extent.
    Point position;
    Point sourcePosition;
    Point posVar;
    ParticleEmitterMode emitterMode = ParticleEmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Gravity mode (points per second and per second squared).
    Point gravity;
    float speed = 0.f, speedVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    bool rotationIsDir = false;

    // Radius mode (points; degrees per second).
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = kParticleStartRadiusEqualToEndRadius, endRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;

    BlendFunc blend = BlendFunc::alphaPremultiplied();
    // As written in the file.
    std::string textureFileName;
    // The picture's bytes (a PNG), decoded from textureImageData.
    std::vector<uint8_t> textureImageData;
};

bool readParticleDictionary(const PlistValue& dict, ParticleConfig& out, std::string& error);
bool parseParticleFile(const char* data, std::size_t size, ParticleConfig& out, std::string& error);

}  // namespace engine
