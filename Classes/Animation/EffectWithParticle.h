#pragma once
// Named effects: up to three parts (a particle system, a main anm and a
// "near" anm of one model) with scale, random rotation, random tint and
// looping. The catalogue "EffectList.json" lists the effects and the
// particle definitions; it is read once at start-up into the process-wide
// EffectWithParticleCache and read-only afterwards.
//
// An effect node removes itself at its life time: the longest of its parts
// (an anm of F frames lasts F - 1 frames; a particle system emits for its
// life and lets its particles finish within 2 s). Looping effects, and
// those whose particles emit for ever, live until disappear() or their
// owner removes them.

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "Animation/ParticleBatchNode.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
}

class EffectWithParticle;

class EffectWithParticleCache {
public:
    struct EffectInfo {
        std::string zunoticleName;  // particle definition; empty: none
        std::string chrName;
        std::vector<std::string> anmNames;
        std::vector<std::string> nearNames;
        float scale = 0.f;
        bool particleNear = false;  // particles in front of the anms
        bool randomRot = false;
        bool loop = false;
        bool nearAdd = false;
        int anmOrder = 0;  // 2: a floor effect
        std::vector<engine::Color3B> randColTbl;
    };

    struct ZunoticleInfo {
        std::string chrName;
        std::string anmNames;  // unsplit, with weights
        AEAnm::ParticleEmitterParam param;
    };

    static EffectWithParticleCache* sharedCache();

    // False (tables unchanged) when the file cannot be read as a JSON object.
    bool initByJson(const std::string& fileName);
    // The same over text already in memory.
    bool initByJsonText(const std::string& text);
    void initEffectArrayByJson(const Json::Value& array);
    void initZunoticleArrayByJson(const Json::Value& array);
    // "r,g,b,count,..." with each colour entered count times.
    static void readColorTable(std::vector<engine::Color3B>& out, const std::string& text);

    EffectWithParticle* createEffect(const char* name);
    EffectWithParticle* createEffect(const std::string& name);
    EffectWithParticle* creatNearEffect(const std::string& name);
    bool initEffectWithParticle(EffectWithParticle& effect, const std::string& name);
    bool initNearEffect(EffectWithParticle& effect, const std::string& name);

    AEAnm::AnmNode* createBackEffectAnmNode(const std::string& name);
    AEAnm::AnmNode* createFloorEffectAnmNode(const std::string& name);
    AEAnm::AnmNode* createAnmNodeWithAnmName(const EffectInfo& info, const std::string& anmName);
    void setScaleRotColorToEffectWithParticle(EffectWithParticle& effect, const EffectInfo& info);

    bool isLoop(const std::string& name) const;
    int getAnmOrder(const std::string& name) const;
    float getScale(const std::string& name) const;
    const EffectInfo* getEffectInfo(const std::string& name) const;
    const ZunoticleInfo* getParticleInfo(const std::string& particleName) const;
    // Empties the list first; returns the count.
    int getEffectNames(std::vector<std::string>& out) const;
    // Development tools: every main anm of every effect with a model.
    bool checkAllEffectResource(std::vector<std::string>& out);

    // A random entry (game-wide source); empty for an empty list.
    static std::string pickName(const std::vector<std::string>& names);

private:
    EffectWithParticleCache() = default;

    std::map<std::string, EffectInfo> effects_;
    std::map<std::string, ZunoticleInfo> zunoticles_;
};

class EffectWithParticle : public engine::Node {
public:
    // A node with only a main anm, or null.
    static EffectWithParticle* create(const std::string& modelName, const std::string& anmName, bool particleInFront,
                                      bool loop);
    // An empty node for the catalogue to fill.
    static EffectWithParticle* createEmpty();
    ~EffectWithParticle() override;

    bool initWithZunoticleAndChrAnm(const std::string& particleName, const std::string& modelName,
                                    const std::string& mainAnm, const std::string& nearAnm, bool particleInFront,
                                    bool loop, bool additive);
    bool initWithParticleAndChrAnm(const std::string& modelName, const std::string& mainAnm,
                                   const std::string& nearAnm, bool particleInFront, bool loop, bool additive);
    bool initEffectElements(AEAnm::ParticleBatchNode* particle, AEAnm::AnmNode* mainNode, AEAnm::AnmNode* nearNode,
                            bool particleInFront, bool loop);
    static AEAnm::ParticleBatchNode* CreateAEAnmParticle(const std::string& particleName);
    static AEAnm::AnmNode* CreateAEAnmAnmNode(const std::string& modelName, const std::string& anmName);

    // The particle batch's follow-grandparent flag.
    void setUseParentPosToZunoticleEnabled(bool on);
    void setModelVertexColor(const engine::Color3B& rgb);

    // Stops emission, shrinks the main anm over `seconds`, then releases.
    void disappear(float seconds);
    void moveAndDisappear(float seconds, const engine::Point& point);
    // disappear(0.3).
    virtual void execureCallDisappear();
    // Removes the node from its parent with clean-up.
    virtual void executeRelease();

    AEAnm::ParticleBatchNode* getParticle() const { return particle_; }
    AEAnm::AnmNode* getMainNode() const { return mainNode_; }
    AEAnm::AnmNode* getNearNode() const { return nearNode_; }
    // 0 when the effect lives until removed.
    float getLifeTime() const { return lifeTime_; }

protected:
    EffectWithParticle() = default;

private:
    // The parts are retained: a particle batch removes itself from this node
    // when its particles are done, and must stay valid for disappear().
    AEAnm::ParticleBatchNode* particle_ = nullptr;
    AEAnm::AnmNode* mainNode_ = nullptr;
    AEAnm::AnmNode* nearNode_ = nullptr;
    float lifeTime_ = 0.f;
};
