#pragma once
// Particle systems whose particles are whole baked anms: each particle plays
// one anm of a model (chosen by weight) from its first frame to its last
// while it drifts, then frees its slot. The pool and the quad budget are
// fixed at initialisation from the spawn rate and the longest anm, so the
// steady state allocates nothing; a full pool or budget skips particles.
//
// Random draws (positions, speeds, anm choice, scale, colour) come from the
// presentation source, so they never move a battle's draws.

#include <memory>
#include <string>
#include <vector>

#include "Animation/CreateInfo.h"
#include "Animation/PataAnm.h"
#include "Animation/QuadSet.h"
#include "Animation/ReplaceTexInfo.h"
#include "Util/Rangef.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/SpriteBatchNode.h"

namespace AEAnm {

class QuadArray;

struct ParticleEmitterParam {
    ParticleEmitterParam() { clear(); }
    void clear();

    // Random offsets inside the area (the angle is not used).
    float getRandomPosX(float angle) const;
    float getRandomPosY(float angle) const;
    // b = ratio x max: max becomes b when min < b, else min becomes b and max the old min.
    void setParticleScaleMaxRatio(float ratio);

    int life;                 // updates of emission; negative: for ever
    float density;
    int areaType;             // 0 rectangle, 1 ellipse
    float areaWidth;
    float areaHeight;
    int spreadDegree;
    Util::Rangef speed;       // units per update
    Util::Rangef particleScale;
    bool reverse;
    bool normalAndAdditive;
    std::vector<engine::Color3B> colorTable;
};

class ParticleBatchNode : public engine::SpriteBatchNode {
public:
    // Quads one batch can draw with 16-bit indices.
    static constexpr int kMaxQuadsFor16BitIndices = 65536 / 4;

    class OneParticle;

    class PrevNext {
    public:
        virtual ~PrevNext() = default;
        virtual OneParticle* getOneParticle() { return nullptr; }
        // Unlinks (a lone link stays its own ring).
        void cut();
        // Unlinks, then inserts right after link.
        void connect(PrevNext* link);

        PrevNext* prev = this;
        PrevNext* next = this;
    };

    class OneParticle : public PrevNext {
    public:
        OneParticle* getOneParticle() override { return this; }

        int frame = -1;  // -1: free
        const QuadArray* quadArray = nullptr;
        PataAnmController pataController;
        engine::Point position;
        engine::Point velocity;
        float scale = 1.f;
        engine::Color3B color{255, 255, 255};
    };

    // Through the model registry (Creator::initParticle); null for an unknown
    // model or a failed bake.
    static ParticleBatchNode* create(const std::string& modelName, const std::string& anmNames,
                                     const ParticleEmitterParam& param);
    // The effect catalogue's particle definition; null for a name it lacks.
    static ParticleBatchNode* createSimple(const std::string& particleName);
    static ParticleBatchNode* createWithSizeAndParticleMaxRatio(const std::string& particleName,
                                                                const engine::Size& size, float ratio);

    ~ParticleBatchNode() override;

    bool initWithTexAndAepJson(const std::string& modelName, const std::string& anmNames,
                               const ParticleEmitterParam& param, const std::string& textureFile,
                               const std::string& anmFile, const ScaleSet& scaleSet, const ReplaceTexInfo& replaceInfo);
    bool initLikeBatchNode(const std::string& textureFile, int capacity);
    void initOfOneParticleArray(int n);
    void releaseOneParticleArray();
    void releaseAll();

    OneParticle* getUnusedOneParticle();
    int getAnmIndexOfRandom() const;
    static void getAnmNameFromIndex(std::string& out, int index);
    void makeOneParticle();
    void updateExistOneParticle(float dt);
    void update(float dt) override;
    void draw() override;
    void getNodePosition(engine::Point& out) const;
    void lockOfCache(bool on) { hqs_.lockQuadSet(on); }

    void setFollowParent(bool on) { followParent_ = on; }
    bool isFollowParent() const { return followParent_; }
    void setFollowGrandparent(bool on) { followGrandparent_ = on; }
    bool isFollowGrandparent() const { return followGrandparent_; }

    ParticleEmitterParam& getEmitterParam() { return param_; }
    const ParticleEmitterParam& getEmitterParam() const { return param_; }
    const HQuadSet& getHQuadSet() const { return hqs_; }
    int getAnmCount() const { return anmCount_; }
    const std::vector<int>& getAnmWeights() const { return weights_; }
    int getAnmWeightTotal() const { return weightTotal_; }
    int getQuadCapacity() const { return quadCapacity_; }
    int getQuadsInUse() const { return quadsInUse_; }
    int getPoolSize() const { return poolSize_; }
    int getLiveCount() const { return liveCount_; }
    int getElapsed() const { return elapsed_; }
    float getSpawnRate() const { return spawnRate_; }
    // The live particles, newest first.
    std::vector<const OneParticle*> getLiveParticles() const;

protected:
    ParticleBatchNode() = default;

private:
    void recordQuads();

    HQuadSet hqs_;
    int anmCount_ = 0;
    std::vector<int> weights_;
    int weightTotal_ = 0;
    engine::Point nodePos_;
    bool firstDraw_ = true;
    bool quadsChanged_ = false;
    bool followParent_ = false;
    bool followGrandparent_ = false;
    int quadCapacity_ = 0;
    int quadsInUse_ = 0;
    int drawnQuads_ = 0;
    std::unique_ptr<OneParticle[]> pool_;
    int poolSize_ = 0;
    int liveCount_ = 0;
    PrevNext head_;
    ParticleEmitterParam param_;
    int elapsed_ = 0;
    float spawnCarry_ = 0.f;
    float spawnRate_ = 0.f;
};

}  // namespace AEAnm
