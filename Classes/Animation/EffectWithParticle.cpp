/*
 * Builds short-lived visual effects from a JSON catalogue: a particle system, a main animation and
 * a near animation under one node that removes itself when its time is up. The cache parses the
 * catalogue, looks an effect up by name, picks one animation from each name list at random and
 * passes the picks to the effect's init methods, which all end in initEffectElements(). That
 * method attaches the parts, holds a reference to each and starts the timer. Scale, rotation and
 * colour are set last, since colouring needs the parts. Some creators return a bare animation node
 * instead, without the wrapping effect.
 */
#include "Animation/EffectWithParticle.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "Animation/AnmNode.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "Util/Resource.h"
#include "Util/StringUtil.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"

namespace {

// One frame at 30 per second. Particle life and bare animation nodes are timed with it; animations
// inside an effect use frameInterval().
constexpr float kFrameSec = 0.033333335f;

EffectWithParticleCache* gEffectCache = nullptr;

using Util::JsonValue;

bool flagOf(const Json::Value& obj, const char* key) { return JsonValue::getInt(obj, key, 0) != 0; }

std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    Util::StringUtil::split(names, text, ",");
    return names;
}

// The effect's frame interval (the director's; 1/30 s by default).
float frameInterval() { return static_cast<float>(engine::Director::getInstance()->getAnimationInterval()); }

}  // namespace

// --- catalogue ---------------------------------------------------------------------------------

EffectWithParticleCache* EffectWithParticleCache::sharedCache() {
    if (!gEffectCache) {
        gEffectCache = new EffectWithParticleCache();
        engine::registerStateReset("EffectWithParticleCache", [] {
            delete gEffectCache;
            gEffectCache = nullptr;
        });
    }
    return gEffectCache;
}

bool EffectWithParticleCache::initByJson(const std::string& fileName) {
    Util::Resource resource;
    if (!resource.load(fileName)) return false;
    return initByJsonText(std::string(resource.getBytes(), resource.getSize()));
}

bool EffectWithParticleCache::initByJsonText(const std::string& text) {
    Json::Value root;
    // Checked before anything is cleared, so text that fails to parse leaves the previous
    // catalogue in place. Text that passes replaces both tables, even when it lacks one of the
    // arrays.
    if (!JsonValue::parse(text, root) || !root.isObject()) return false;
    effects_.clear();
    zunoticles_.clear();
    if (JsonValue::isArray(root, "EffectArray")) initEffectArrayByJson(JsonValue::member(root, "EffectArray"));
    if (JsonValue::isArray(root, "ParticleArray")) initZunoticleArrayByJson(JsonValue::member(root, "ParticleArray"));
    return true;
}

void EffectWithParticleCache::initEffectArrayByJson(const Json::Value& array) {
    if (!array.isArray()) return;
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
        const Json::Value& e = JsonValue::at(array, i);
        if (!JsonValue::has(e, "name")) continue;
        EffectInfo info;
        info.chrName = JsonValue::getString(e, "chrName");
        info.zunoticleName = JsonValue::getString(e, "zunoticle");
        info.anmNames = splitNames(JsonValue::getString(e, "anmName"));
        info.nearNames = splitNames(JsonValue::getString(e, "nearName"));
        info.scale = JsonValue::getFloat(e, "scale", 0.f);
        info.particleNear = flagOf(e, "particleNear");
        info.randomRot = flagOf(e, "randomRot");
        info.loop = flagOf(e, "loop");
        info.nearAdd = flagOf(e, "nearAdd");
        info.anmOrder = JsonValue::getInt(e, "anmOrder", 0);
        readColorTable(info.randColTbl, JsonValue::getString(e, "RandColTbl"));
        effects_[JsonValue::getString(e, "name")] = std::move(info);
    }
}

void EffectWithParticleCache::initZunoticleArrayByJson(const Json::Value& array) {
    if (!array.isArray()) return;
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
        const Json::Value& e = JsonValue::at(array, i);
        if (!JsonValue::has(e, "name")) continue;
        ZunoticleInfo info;
        info.chrName = JsonValue::getString(e, "chrName");
        info.anmNames = JsonValue::getString(e, "anmNames");
        AEAnm::ParticleEmitterParam& p = info.param;
        // A negative value later makes initEffectElements() treat the effect as endless.
        p.life = JsonValue::getInt(e, "lifeFrame", 0);
        p.density = JsonValue::getFloat(e, "density", 1.f);
        // Values above 1 are lowered to 1, so 5 counts as 1.
        p.areaType = static_cast<int>(std::min(JsonValue::getUInt(e, "rectType", 0), 1u));
        p.areaWidth = JsonValue::getFloat(e, "rectW", 1.f);
        p.areaHeight = JsonValue::getFloat(e, "rectH", 1.f);
        // Both bounds have to be present, otherwise the parameter keeps its own default. They may
        // come in either order: min 1.5 and max 0.5 give the range 0.5 to 1.5.
        if (JsonValue::has(e, "ptclSclMin") && JsonValue::has(e, "ptclSclMax")) {
            const float a = JsonValue::getFloat(e, "ptclSclMin", 1.f);
            const float b = JsonValue::getFloat(e, "ptclSclMax", 1.f);
            p.particleScale = Util::Rangef(std::min(a, b), std::max(a, b));
        }
        p.spreadDegree = JsonValue::getInt(e, "mvSprDgr", 0);
        if (JsonValue::has(e, "mvSpdMin") && JsonValue::has(e, "mvSpdMax")) {
            const float a = JsonValue::getFloat(e, "mvSpdMin", 0.f);
            const float b = JsonValue::getFloat(e, "mvSpdMax", 0.f);
            p.speed = Util::Rangef(std::min(a, b), std::max(a, b));
        }
        p.reverse = flagOf(e, "reverse");
        p.normalAndAdditive = flagOf(e, "nrmAdd");
        readColorTable(p.colorTable, JsonValue::getString(e, "RandColTbl"));
        zunoticles_[JsonValue::getString(e, "name")] = std::move(info);
    }
}

// Expands groups of red, green, blue and count into repeated entries, so a uniform pick becomes a
// weighted one. "255,0,0,3,0,0,255,1" gives red three times and blue once, and red comes up in 3
// of 4 picks on average.
void EffectWithParticleCache::readColorTable(std::vector<engine::Color3B>& out, const std::string& text) {
    out.clear();
    if (text.empty()) return;
    std::vector<std::string> pieces;
    Util::StringUtil::split(pieces, text, ",");
    // Out-of-range pieces saturate instead of overflowing.
    auto value = [&pieces](std::size_t i) {
        const long v = std::strtol(pieces[i].c_str(), nullptr, 10);
        return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
    };
    // The bound drops an incomplete last group: of six pieces only the first four are used.
    for (std::size_t i = 0; i + 3 < pieces.size(); i += 4) {
        const engine::Color3B c(static_cast<uint8_t>(value(i)), static_cast<uint8_t>(value(i + 1)),
                                static_cast<uint8_t>(value(i + 2)));
        // A count of a few thousand is plenty of weight; more only costs memory.
        const int count = std::min(value(i + 3), 4096);
        if (count > 0) out.insert(out.end(), static_cast<std::size_t>(count), c);
    }
}

std::string EffectWithParticleCache::pickName(const std::vector<std::string>& names) {
    if (names.empty()) return std::string();
    // Returns without drawing a random number, so lists of one name do not advance the generator.
    if (names.size() == 1) return names[0];
    return names[static_cast<std::size_t>(Util::PresentationRand(static_cast<int>(names.size())))];
}

EffectWithParticle* EffectWithParticleCache::createEffect(const char* name) {
    // A std::string must not be built from a null pointer, so null becomes the empty name.
    return createEffect(std::string(name ? name : ""));
}

EffectWithParticle* EffectWithParticleCache::createEffect(const std::string& name) {
    EffectWithParticle* effect = EffectWithParticle::createEmpty();
    // The effect is already autoreleased, so a failed init just drops the pointer. On success the
    // caller has to add it to a parent or retain it to keep it.
    if (!effect || !initEffectWithParticle(*effect, name)) return nullptr;
    return effect;
}

EffectWithParticle* EffectWithParticleCache::creatNearEffect(const std::string& name) {
    EffectWithParticle* effect = EffectWithParticle::createEmpty();
    if (!effect || !initNearEffect(*effect, name)) return nullptr;
    return effect;
}

bool EffectWithParticleCache::initEffectWithParticle(EffectWithParticle& effect, const std::string& name) {
    const EffectInfo* info = getEffectInfo(name);
    if (!info) return false;
    std::string mainPick = pickName(info->anmNames);
    std::string nearPick = pickName(info->nearNames);
    // With no main name the near one moves into its place, so a near-only effect still passes the
    // check for a main animation below.
    if (mainPick.empty() && !nearPick.empty()) {
        mainPick = nearPick;
        nearPick.clear();
    }
    bool ok = false;
    // With particles the effect may do without animations; without them both a model and an
    // animation name are needed.
    if (!info->zunoticleName.empty()) {
        ok = effect.initWithZunoticleAndChrAnm(info->zunoticleName, info->chrName, mainPick, nearPick,
                                               info->particleNear, info->loop, info->nearAdd);
    } else if (!info->chrName.empty() && !mainPick.empty()) {
        ok = effect.initWithParticleAndChrAnm(info->chrName, mainPick, nearPick, info->particleNear, info->loop,
                                              info->nearAdd);
    }
    if (ok) setScaleRotColorToEffectWithParticle(effect, *info);
    return ok;
}

bool EffectWithParticleCache::initNearEffect(EffectWithParticle& effect, const std::string& name) {
    const EffectInfo* info = getEffectInfo(name);
    if (!info) return false;
    // Prefers the near list and falls back to the main list; the pick is passed as the main
    // animation with no near one, so additive blending falls on it.
    std::string anm = pickName(info->nearNames);
    if (anm.empty()) anm = pickName(info->anmNames);
    bool ok = false;
    if (!info->zunoticleName.empty()) {
        ok = effect.initWithZunoticleAndChrAnm(info->zunoticleName, info->chrName, anm, std::string(),
                                               info->particleNear, info->loop, info->nearAdd);
    } else {
        ok = effect.initWithParticleAndChrAnm(info->chrName, anm, std::string(), info->particleNear, info->loop,
                                              info->nearAdd);
    }
    if (ok) setScaleRotColorToEffectWithParticle(effect, *info);
    return ok;
}

void EffectWithParticleCache::setScaleRotColorToEffectWithParticle(EffectWithParticle& effect, const EffectInfo& info) {
    effect.setScale(info.scale);
    if (info.randomRot) effect.setRotation(static_cast<float>(Util::PresentationRand(360)));
    if (!info.randColTbl.empty()) {
        effect.setModelVertexColor(
            info.randColTbl[static_cast<std::size_t>(Util::PresentationRand(static_cast<int>(info.randColTbl.size())))]);
    }
}

// Makes a bare node that is not wrapped in an effect. A looping one stays until somebody removes
// it; the others carry their own removal.
AEAnm::AnmNode* EffectWithParticleCache::createAnmNodeWithAnmName(const EffectInfo& info, const std::string& anmName) {
    AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(info.chrName, anmName);
    if (!node) return nullptr;
    if (!info.loop) {
        // A run of n frames has n - 1 steps: 31 frames last 30 / 30 = 1 second. The max keeps a
        // count of 0 from giving a negative delay.
        const float life = static_cast<float>(std::max(node->getAnmFrameCount() - 1, 0)) * kFrameSec;
        node->runAction(engine::Sequence::create(engine::DelayTime::create(life), engine::RemoveSelf::create(true)));
    }
    node->setScale(info.scale);
    if (info.randomRot) node->setRotation(static_cast<float>(Util::PresentationRand(360)));
    if (!info.randColTbl.empty()) {
        node->setVertexColor(
            info.randColTbl[static_cast<std::size_t>(Util::PresentationRand(static_cast<int>(info.randColTbl.size())))]);
    }
    return node;
}

AEAnm::AnmNode* EffectWithParticleCache::createBackEffectAnmNode(const std::string& name) {
    const EffectInfo* info = getEffectInfo(name);
    // The back layer exists only beside a near layer: an effect with one list alone gives null,
    // since its single layer is already the one initNearEffect() shows.
    if (!info || info->nearNames.empty() || info->chrName.empty() || info->anmNames.empty()) return nullptr;
    return createAnmNodeWithAnmName(*info, pickName(info->anmNames));
}

AEAnm::AnmNode* EffectWithParticleCache::createFloorEffectAnmNode(const std::string& name) {
    const EffectInfo* info = getEffectInfo(name);
    if (!info || info->anmOrder != 2) return nullptr;
    AEAnm::AnmNode* node = createAnmNodeWithAnmName(*info, pickName(info->anmNames));
    // Has to follow the creation, because setScale() there sets both axes; the horizontal scale
    // stays as in the catalogue.
    if (node) node->setScaleY(0.4f);
    return node;
}

bool EffectWithParticleCache::isLoop(const std::string& name) const {
    const EffectInfo* info = getEffectInfo(name);
    return info && info->loop;
}

int EffectWithParticleCache::getAnmOrder(const std::string& name) const {
    const EffectInfo* info = getEffectInfo(name);
    return info ? info->anmOrder : 0;
}

float EffectWithParticleCache::getScale(const std::string& name) const {
    const EffectInfo* info = getEffectInfo(name);
    return info ? info->scale : 0.f;
}

const EffectWithParticleCache::EffectInfo* EffectWithParticleCache::getEffectInfo(const std::string& name) const {
    // The pointer leads into the table, so it must not be kept across a reload of the catalogue.
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : &it->second;
}

const EffectWithParticleCache::ZunoticleInfo* EffectWithParticleCache::getParticleInfo(
    const std::string& particleName) const {
    auto it = zunoticles_.find(particleName);
    return it == zunoticles_.end() ? nullptr : &it->second;
}

int EffectWithParticleCache::getEffectNames(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& entry : effects_) out.push_back(entry.first);
    return static_cast<int>(out.size());
}

// Creates each main animation once to see whether it can be made. Near names and particles are not
// tried, and effects without a model name get no line. One line is appended per missing animation,
// and "OK" only for effects with none missing; out is not cleared first.
bool EffectWithParticleCache::checkAllEffectResource(std::vector<std::string>& out) {
    bool allFound = true;
    for (const auto& entry : effects_) {
        const EffectInfo& info = entry.second;
        if (info.chrName.empty()) continue;
        bool failed = false;
        for (const std::string& anm : info.anmNames) {
            AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(info.chrName, anm);
            if (!node) {
                out.push_back("*** Unfind, Chr=" + info.chrName + " Anm=" + anm + " in " + entry.first);
                failed = true;
            }
        }
        if (failed) {
            allFound = false;
        } else {
            out.push_back("OK, " + entry.first);
        }
    }
    return allFound;
}

// --- effect node -------------------------------------------------------------------------------

EffectWithParticle* EffectWithParticle::createEmpty() {
    auto* effect = new EffectWithParticle();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

EffectWithParticle::~EffectWithParticle() {
    // Balances the retain in initEffectElements(); the reference a parent holds on its child is
    // separate.
    if (particle_) particle_->release();
    if (mainNode_) mainNode_->release();
    if (nearNode_) nearNode_->release();
}

EffectWithParticle* EffectWithParticle::create(const std::string& modelName, const std::string& anmName,
                                               bool particleInFront, bool loop) {
    EffectWithParticle* effect = createEmpty();
    if (!effect || !effect->initWithParticleAndChrAnm(modelName, anmName, std::string(), particleInFront, loop, false)) {
        return nullptr;
    }
    return effect;
}

AEAnm::ParticleBatchNode* EffectWithParticle::CreateAEAnmParticle(const std::string& particleName) {
    // Null is an accepted answer: initWithParticleAndChrAnm() passes an empty name to get an
    // effect without particles.
    if (particleName.empty()) return nullptr;
    AEAnm::ParticleBatchNode* particle = AEAnm::ParticleBatchNode::createSimple(particleName);
    if (particle) particle->setFollowParent(true);
    return particle;
}

AEAnm::AnmNode* EffectWithParticle::CreateAEAnmAnmNode(const std::string& modelName, const std::string& anmName) {
    // An empty name yields no node, which is how callers leave out the near layer.
    if (modelName.empty() || anmName.empty()) return nullptr;
    AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(modelName, anmName);
    if (!node) return nullptr;
    node->lockOfCache(true);
    node->setPosition(engine::Point());
    return node;
}

bool EffectWithParticle::initWithZunoticleAndChrAnm(const std::string& particleName, const std::string& modelName,
                                                    const std::string& mainAnm, const std::string& nearAnm,
                                                    bool particleInFront, bool loop, bool additive) {
    // Each part may come back null; the init fails only if all three do.
    AEAnm::ParticleBatchNode* particle = CreateAEAnmParticle(particleName);
    AEAnm::AnmNode* mainNode = CreateAEAnmAnmNode(modelName, mainAnm);
    AEAnm::AnmNode* nearNode = CreateAEAnmAnmNode(modelName, nearAnm);
    if (additive) {
        // Only one node becomes additive: the near one if there is one, else the main one.
        if (nearNode) {
            nearNode->setAdditionalBlend();
        } else if (mainNode) {
            mainNode->setAdditionalBlend();
        }
    }
    return initEffectElements(particle, mainNode, nearNode, particleInFront, loop);
}

bool EffectWithParticle::initWithParticleAndChrAnm(const std::string& modelName, const std::string& mainAnm,
                                                   const std::string& nearAnm, bool particleInFront, bool loop,
                                                   bool additive) {
    return initWithZunoticleAndChrAnm(std::string(), modelName, mainAnm, nearAnm, particleInFront, loop, additive);
}

bool EffectWithParticle::initEffectElements(AEAnm::ParticleBatchNode* particle, AEAnm::AnmNode* mainNode,
                                            AEAnm::AnmNode* nearNode, bool particleInFront, bool loop) {
    if (!particle && !mainNode && !nearNode) return false;
    float particleTime = 0.f;
    if (particle) {
        particle->setPosition(engine::Point());
        particle->setScale(1.f);
        particle->lockOfCache(true);
        // Both animation nodes use order 1, so 3 puts the particles in front of them and 0 behind.
        addChild(particle, particleInFront ? 3 : 0);
        // Endless particles force the animations to loop too and add no time, so the effect gets
        // no timer.
        if (particle->getEmitterParam().life < 0) {
            loop = true;
        } else {
            // Life in frames plus 2 seconds: 60 frames give 2 + 2 = 4 seconds.
            particleTime = 2.f + static_cast<float>(particle->getEmitterParam().life) * kFrameSec;
        }
    }
    float nodeTimes[2] = {0.f, 0.f};
    AEAnm::AnmNode* nodes[2] = {mainNode, nearNode};
    for (int i = 0; i < 2; ++i) {
        AEAnm::AnmNode* node = nodes[i];
        if (!node) continue;
        node->setAnmLoopEnabled(loop);
        if (!loop) {
            nodeTimes[i] = static_cast<float>(std::max(node->getAnmFrameCount() - 1, 0)) * frameInterval();
            // Hidden instead of removed, because another part may run longer and the effect still
            // holds the node.
            node->runAction(engine::Sequence::create(engine::DelayTime::create(nodeTimes[i]), engine::Hide::create()));
        }
        addChild(node, 1);
    }
    // New parts are retained before the old ones are released, so a part passed in again is not
    // freed in between.
    for (engine::Ref* part : {static_cast<engine::Ref*>(particle), static_cast<engine::Ref*>(mainNode),
                              static_cast<engine::Ref*>(nearNode)}) {
        if (part) part->retain();
    }
    if (particle_) particle_->release();
    if (mainNode_) mainNode_->release();
    if (nearNode_) nearNode_->release();
    particle_ = particle;
    mainNode_ = mainNode;
    nearNode_ = nearNode;
    // A looping part has no time of its own, so only the particles can end the effect then.
    lifeTime_ = std::max({particleTime, nodeTimes[0], nodeTimes[1]});
    // The longest part decides: particles of 3 seconds and a 16-frame animation of 0.5 seconds at
    // 1/30 give 3. At 0, as when everything loops, no timer starts and the effect stays until
    // disappear() or its owner ends it.
    if (lifeTime_ > 0.f) {
        runAction(engine::Sequence::create(engine::DelayTime::create(lifeTime_),
                                           engine::CallFunc::create(this, callfunc_selector(EffectWithParticle::executeRelease))));
    } else {
        lifeTime_ = 0.f;
    }
    return true;
}

void EffectWithParticle::setUseParentPosToZunoticleEnabled(bool on) {
    if (particle_) particle_->setFollowGrandparent(on);
}

void EffectWithParticle::setModelVertexColor(const engine::Color3B& rgb) {
    if (mainNode_) mainNode_->setVertexColor(rgb);
    if (nearNode_) nearNode_->setVertexColor(rgb);
}

void EffectWithParticle::disappear(float seconds) {
    // The extra 0.1 seconds let the shrinking finish before the effect is removed. With particles
    // the wait is at least 2 seconds, the same margin initEffectElements() adds to their life:
    // disappear(0.3) takes 0.4 seconds without particles and 2 with them.
    float wait = seconds + 0.1f;
    if (particle_) {
        particle_->getEmitterParam().life = 0;
        wait = std::max(wait, 2.f);
    }
    if (mainNode_) mainNode_->runAction(engine::ScaleTo::create(seconds, 0.f));
    // The timer from the init may still be running; whichever fires first removes the effect, and
    // the cleanup stops the other.
    runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                       engine::CallFunc::create(this, callfunc_selector(EffectWithParticle::executeRelease))));
}

void EffectWithParticle::moveAndDisappear(float seconds, const engine::Point& point) {
    // Shrinking starts only after the move: a move of 1 second ends after 1 + 0.4 seconds, or 1 +
    // 2 with particles, unless the timer from the init comes first.
    runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds, point),
        engine::CallFunc::create(this, callfunc_selector(EffectWithParticle::execureCallDisappear))));
}

void EffectWithParticle::execureCallDisappear() { disappear(0.3f); }

void EffectWithParticle::executeRelease() {
    // An effect without a parent has nothing to leave. The removal may drop the last reference, so
    // nothing that uses the object may follow it.
    if (getParent()) removeFromParentAndCleanup(true);
}
