/*
 * Turns a particle file into a ParticleConfig. parseParticleFile parses the bytes into a plist
 * tree, and readParticleDictionary reads its keys through a Reader that keeps the first failure,
 * so the long run of reads needs no check after each one. Embedded texture data is decoded from
 * Base64 and, if it looks compressed, inflated. The settings gather in a local config that reaches
 * the caller only if nothing failed.
 */
#include "engine/render/ParticleFile.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/crypto/Base64.h"
#include "engine/render/Plist.h"

namespace engine {

namespace {

// Compressed texture data may not unpack to more than this.
constexpr std::size_t kMaxTextureDataBytes = 32u << 20;

// Typed access to one dictionary with a sticky error: after the first failure, numeric reads
// return their fallbacks. It holds references to the dictionary and the error string, so both must
// outlive it.
class Reader {
public:
    Reader(const PlistValue& dict, std::string& error) : dict_(dict), error_(error) {}

    // Absent keys give the fallback; present ones must be finite numbers.
    float number(const char* key, float fallback) {
        const PlistValue* v = dict_.get(key);
        if (!v || !ok_) return fallback;
        // NaN is the fallback here, so a value that yields it fails the finite test below. The
        // 3.0e38 limit sits just under the largest float, about 3.4e38, and keeps the narrowing
        // cast in range.
        const double d = v->asNumber(std::nan(""));
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
            fail(key, "is not a finite number");
            return fallback;
        }
        return static_cast<float>(d);
    }

    int integer(const char* key, int fallback) {
        const float f = number(key, static_cast<float>(fallback));
        if (!ok_) return fallback;
        // The limit lies below the int maximum of 2147483647, so the cast is defined. It drops the
        // fraction: 1.9 becomes 1.
        if (std::fabs(f) > 2.0e9f) {
            fail(key, "is out of range");
            return fallback;
        }
        return static_cast<int>(f);
    }

    Color4F color(const char* prefix, const Color4F& fallback) {
        // The prefix and channel form the key: "startColorVariance" reads "startColorVarianceRed"
        // and so on. Arguments are evaluated in no fixed order, so if two channels are bad, either
        // may be the one reported.
        const std::string p(prefix);
        return Color4F(number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                       number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a));
    }

    // Neither this nor text() reports a failure: a missing key is simply false or empty.
    bool flag(const char* key) {
        const PlistValue* v = dict_.get(key);
        return v && v->asBool(false);
    }

    std::string text(const char* key) {
        const PlistValue* v = dict_.get(key);
        return v ? v->asString() : std::string();
    }

    void fail(const std::string& key, const char* what) {
        // Later failures are dropped, so the message names the first problem found.
        if (!ok_) return;
        ok_ = false;
        error_ = "particle file: '" + key + "' " + what;
    }

    bool ok() const { return ok_; }

private:
    const PlistValue& dict_;
    std::string& error_;
    bool ok_ = true;
};

// Accepts 0, 1 and 0x0300 to 0x0308. Files hold these in decimal, so 768 to 776 pass and 777 does
// not.
bool isBlendFactor(int f) {
    switch (f) {
        case 0:
        case 1:
        case 0x0300:
        case 0x0301:
        case 0x0302:
        case 0x0303:
        case 0x0304:
        case 0x0305:
        case 0x0306:
        case 0x0307:
        case 0x0308:
            return true;
        default:
            return false;
    }
}

// zlib or gzip streams (detected by their header); false when damaged or too large.
bool inflateAll(const std::vector<unsigned char>& in, std::vector<uint8_t>& out) {
    z_stream stream;
    // Zeroed allocator fields make zlib use its own default allocation functions.
    std::memset(&stream, 0, sizeof(stream));
    // 15 is the largest window, and adding 32 makes zlib detect a zlib or gzip header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    out.clear();
    unsigned char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        // Appends only the part that was filled: with 1384 bytes of the chunk left over, 15000 are
        // added.
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
        // Checked after each chunk, so a small input that unpacks to a huge output is stopped at
        // most one chunk past the limit.
        if (out.size() > kMaxTextureDataBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        // A full chunk is excluded because zlib may still hold output for the next round, even
        // with no input left.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            // Input ran out before the stream ended.
            status = Z_DATA_ERROR;
        }
    }
    inflateEnd(&stream);
    // Only a stream that reached its proper end counts; on false, out may hold a partial result.
    return status == Z_STREAM_END;
}

bool looksCompressed(const std::vector<unsigned char>& d) {
    if (d.size() < 2) return false;
    if (d[0] == 0x1f && d[1] == 0x8b) return true;
    // A zlib header: deflate method and a check value that divides by 31.
    return (d[0] & 0x0f) == 8 && ((d[0] << 8) | d[1]) % 31 == 0;
}

}  // namespace

bool readParticleDictionary(const PlistValue& dict, ParticleConfig& out, std::string& error) {
    if (!dict.isDict()) {
        error = "particle file: the top level is not a dictionary";
        return false;
    }
    ParticleConfig c;
    Reader r(dict, error);

    const int total = r.integer("maxParticles", 0);
    // The sign is tested before the cast to unsigned. The ok() test avoids judging a fallback left
    // by a failed read.
    if (r.ok() && (total <= 0 || static_cast<unsigned int>(total) > ParticleConfig::kMaxParticles)) {
        r.fail("maxParticles", "must be between 1 and 100000");
    }
    c.totalParticles = total > 0 ? static_cast<unsigned int>(total) : 0;
    c.duration = r.number("duration", kParticleDurationInfinity);
    c.angle = r.number("angle", 0.f);
    c.angleVar = r.number("angleVariance", 0.f);
    c.life = r.number("particleLifespan", 0.f);
    c.lifeVar = r.number("particleLifespanVariance", 0.f);
    c.startSize = r.number("startParticleSize", 0.f);
    c.startSizeVar = r.number("startParticleSizeVariance", 0.f);
    // A missing key gives the marker for "same as the start size" rather than a size of 0;
    // minRadius below works alike.
    c.endSize = r.number("finishParticleSize", kParticleStartSizeEqualToEndSize);
    c.endSizeVar = r.number("finishParticleSizeVariance", 0.f);
    c.startColor = r.color("startColor", c.startColor);
    c.startColorVar = r.color("startColorVariance", c.startColorVar);
    c.endColor = r.color("finishColor", c.endColor);
    c.endColorVar = r.color("finishColorVariance", c.endColorVar);
    c.startSpin = r.number("rotationStart", 0.f);
    c.startSpinVar = r.number("rotationStartVariance", 0.f);
    c.endSpin = r.number("rotationEnd", 0.f);
    c.endSpinVar = r.number("rotationEndVariance", 0.f);
    c.position = Point(r.number("sourcePositionx", 0.f), r.number("sourcePositiony", 0.f));
    c.posVar = Point(r.number("sourcePositionVariancex", 0.f), r.number("sourcePositionVariancey", 0.f));

    const int mode = r.integer("emitterType", 0);
    if (r.ok() && mode != 0 && mode != 1) r.fail("emitterType", "must be 0 (gravity) or 1 (radius)");
    c.emitterMode = mode == 1 ? ParticleEmitterMode::Radius : ParticleEmitterMode::Gravity;
    const int positionType = r.integer("positionType", 0);
    if (r.ok() && (positionType < 0 || positionType > 2)) r.fail("positionType", "must be 0, 1 or 2");
    // Guarded again because fail() does not return from here, and an out-of-range number must not
    // be cast to the enum.
    if (positionType >= 0 && positionType <= 2) c.positionType = static_cast<ParticlePositionType>(positionType);

    c.gravity = Point(r.number("gravityx", 0.f), r.number("gravityy", 0.f));
    c.speed = r.number("speed", 0.f);
    c.speedVar = r.number("speedVariance", 0.f);
    c.radialAccel = r.number("radialAcceleration", 0.f);
    c.radialAccelVar = r.number("radialAccelVariance", 0.f);
    c.tangentialAccel = r.number("tangentialAcceleration", 0.f);
    c.tangentialAccelVar = r.number("tangentialAccelVariance", 0.f);
    c.rotationIsDir = r.flag("rotationIsDir");
    c.startRadius = r.number("maxRadius", 0.f);
    c.startRadiusVar = r.number("maxRadiusVariance", 0.f);
    c.endRadius = r.number("minRadius", kParticleStartRadiusEqualToEndRadius);
    c.endRadiusVar = 0.f;
    c.rotatePerSecond = r.number("rotatePerSecond", 0.f);
    c.rotatePerSecondVar = r.number("rotatePerSecondVariance", 0.f);

    // The config's own blend supplies the fallbacks, so a file that names one factor keeps the
    // default for the other.
    const int src = r.integer("blendFuncSource", static_cast<int>(c.blend.src));
    const int dst = r.integer("blendFuncDestination", static_cast<int>(c.blend.dst));
    if (r.ok() && !isBlendFactor(src)) r.fail("blendFuncSource", "is not a blend factor");
    if (r.ok() && !isBlendFactor(dst)) r.fail("blendFuncDestination", "is not a blend factor");
    if (r.ok()) c.blend = BlendFunc{static_cast<GLenum>(src), static_cast<GLenum>(dst)};

    // Chosen so that a full set of particles is emitted over one lifespan: 200 particles living 4
    // seconds give 50 per second. A lifespan of 0 or less gives a rate of 0 instead of a division
    // by zero.
    c.emissionRate = c.life > 0.f ? static_cast<float>(c.totalParticles) / c.life : 0.f;
    c.textureFileName = r.text("textureFileName");
    const std::string data = r.text("textureImageData");
    // Decoding is skipped once a read has failed, since the result would be thrown away.
    if (r.ok() && !data.empty()) {
        std::optional<std::vector<unsigned char>> decoded = base64Decode(data);
        if (!decoded) {
            r.fail("textureImageData", "is not Base64");
        } else if (looksCompressed(*decoded)) {
            if (!inflateAll(*decoded, c.textureImageData)) r.fail("textureImageData", "does not decompress");
        } else {
            c.textureImageData.assign(decoded->begin(), decoded->end());
        }
    }
    // Up to here out is untouched, so a caller's existing config survives a bad file.
    if (!r.ok()) return false;
    out = std::move(c);
    return true;
}

bool parseParticleFile(const char* data, std::size_t size, ParticleConfig& out, std::string& error) {
    PlistValue root;
    if (!parsePlist(data, size, root, error)) {
        // Parser messages get the prefix here; those from readParticleDictionary already carry it.
        error = "particle file: " + error;
        return false;
    }
    return readParticleDictionary(root, out, error);
}

}  // namespace engine
