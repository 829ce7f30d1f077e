/*
 * Plays one model's prepared animations by moving a frame index through a QuadArray owned by a
 * shared quad set. Initialisation takes the set and prepares the sprites, the try and change
 * methods choose an animation and what follows it, and each update moves the frame. The current
 * array, texture coordinates and speed entries point into the set, so releaseQuadSet drops them
 * along with it. Choosing an animation does not by itself decide whether it loops; the methods
 * that queue followers set that.
 */
#include "Animation/AnmNode.h"

#include <cstdio>

#include "Animation/Creator.h"
#include "Animation/ErrorLog.h"
#include "CastleTown/HTTPDataMediator.h"
#include "Util/Rand.h"
#include "engine/render/SpriteFrameCache.h"

namespace AEAnm {

namespace {

// Set stamps are unique for the process, so a stamp never comes back for another set.
uint64_t gLastSetStamp = 0;

// A new initialised node made by `initialise`; released at once on failure.
template <class F>
AnmNode* makeNode(F&& initialise) {
    AnmNode* node = AnmNode::create();
    if (!node) return nullptr;
    // Balanced by a release on both paths. create already gave the node to the autorelease pool,
    // so a caller that wants to keep the result has to retain it.
    node->retain();
    if (!initialise(node)) {
        // init scheduled updates, and a node that failed to initialise must not go on being
        // ticked.
        node->unscheduleUpdate();
        node->release();
        return nullptr;
    }
    node->release();
    return node;
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

AnmNode* AnmNode::create() {
    auto* node = new AnmNode();
    node->init();
    node->autorelease();
    return node;
}

AnmNode* AnmNode::createUnit(const std::string& modelName, const std::string& anmName) {
    return makeNode([&](AnmNode* n) { return Creator::sharedCreator()->initUnit(n, modelName, anmName); });
}

AnmNode* AnmNode::createUnit(const std::string& modelName) {
    return makeNode([&](AnmNode* n) { return Creator::sharedCreator()->initUnit(n, modelName); });
}

AnmNode* AnmNode::createUnit(const std::string& modelName, const UseAnmMap& useAnmMap) {
    return makeNode([&](AnmNode* n) { return Creator::sharedCreator()->initUnit(n, modelName, useAnmMap); });
}

AnmNode* AnmNode::createUnit(const CreateInfo& request) {
    return makeNode([&](AnmNode* n) { return Creator::sharedCreator()->initUnit(n, request); });
}

AnmNode* AnmNode::createUnit(const CreateInfo& request, const std::vector<std::string>& confineList) {
    return makeNode([&](AnmNode* n) { return Creator::sharedCreator()->initUnit(n, request, confineList); });
}

AnmNode::~AnmNode() {
    m_speedChanges.clear();
    m_nextAnm.clear();
    m_afterNextAnm.clear();
    releaseQuadSet();
}

bool AnmNode::init() {
    if (!QuadsDrawer::init()) return false;
    if (m_updateScheduled) std::printf("*** AEAnm::AnmNode::init : Double scheduleUpdate\n");
    scheduleUpdate();
    m_updateScheduled = true;
    return true;
}

void AnmNode::releaseQuadSet() {
    // A new stamp marks whatever was built from the old set as stale, even if the same set is
    // taken again later.
    m_setStamp = ++gLastSetStamp;
    m_quadArray = nullptr;
    m_texCoords = nullptr;
    // Speed entries are matched by QuadArray address, and such an address means nothing once its
    // set is gone.
    m_speedChanges.clear();
    m_pataController.reset();
    m_hqs.release();
    m_hqs = HQuadSet();
    m_ownedSet.reset();
}

bool AnmNode::initWithTexAndAepJson(const std::string& modelName, const std::string& textureFile,
                                    const std::string& anmFile, const ScaleSet& scaleSet,
                                    const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap, bool frameSwap) {
    const HQuadSet fresh(
        QuadSetCache::sharedCache()->appendQuadSet(modelName, textureFile, anmFile, scaleSet, replaceInfo, useAnmMap));
    // Retain before letting go of the old one: the same set may come back.
    fresh.retain();
    releaseQuadSet();
    m_hqs = fresh;
    m_setStamp = ++gLastSetStamp;
    fresh.release();
    m_ownedSet = m_hqs.shareQuadSet();

    QuadSet* set = m_hqs.getQuadSet();
    if (!set) return false;
    ErrorLog* log = ErrorLog::sharedErrorLog();
    // The placeholder sprites added further down use this frame, so its absence ends the setup
    // before any child is touched.
    if (!engine::SpriteFrameCache::getInstance()->spriteFrameByName(set->getDmyAtlasName())) {
        log->pushLog("AnmNode: アトラスが1つも無い");
        return false;
    }
    const int layers = set->getMaxLayerCount();
    // Each layer needs its own quad, so the set's largest layer count is the number the batch must
    // be able to draw.
    if (layers > kMaxQuadsFor16BitIndices) {
        log->pushLogf("AnmNode: %s needs %d quads, more than 16-bit indices can draw (most %d)", modelName.c_str(),
                      layers, kMaxQuadsFor16BitIndices);
        return false;
    }
    // When a node is initialised again, the placeholders of the former set are still its children
    // and have to go before new ones are added.
    if (!getChildren().empty()) removeAllChildrenWithCleanup(true);
    if (!initWithFile(textureFile, static_cast<unsigned int>(layers))) {
        log->pushLogf("AnmNode: Cannot initWithFile(%s)", textureFile.c_str());
        return false;
    }
    setShader();
    if (g_isUseSDResource) {
        setPremultipliedLastBlend();
    } else {
        setNormalBlend();
    }
    m_firstDrawn = false;
    if (!addPlaceholderSprites(set->getDmyAtlasName(), layers)) return false;
    // Without frame swaps the controller stays null; setPataAnmCondition then does nothing and
    // updates skip that step.
    if (frameSwap) {
        m_pataController = std::make_unique<PataAnmController>();
        set->getPataAnmData().setupPataAnmController(*m_pataController);
    }
    return true;
}

void AnmNode::setShaderProgram(engine::ShaderProgram* program) { QuadsDrawer::setShaderProgram(program); }

void AnmNode::draw() { QuadsDrawer::draw(); }

// --- playing -------------------------------------------------------------------------------------

bool AnmNode::tryAnm(const std::string& name) {
    QuadSet* set = m_hqs.getQuadSet();
    if (!set) return false;
    const QuadArray* array = set->getQuadArray(name);
    // The queue is emptied even if the name turns out not to exist. In that case the current
    // animation keeps playing, but without its followers.
    m_nextAnm.clear();
    m_afterNextAnm.clear();
    if (!array) return false;
    // Playback restarts forwards at frame 0, undoing setReverseFrame. m_loop is left as it was, so
    // callers that care set it after this call.
    m_direction = 1;
    m_quadArray = array;
    m_texCoords = &set->getTexCoordsArray();
    m_frame = 0;
    m_frameChanged = true;
    return true;
}

bool AnmNode::changeAnm(const std::string& name) {
    QuadSet* set = m_hqs.getQuadSet();
    // An animation that is already playing is not restarted, and its queue and direction stay
    // untouched.
    if (set && m_quadArray && set->getQuadArray(name) == m_quadArray) return true;
    return tryAnm(name);
}

bool AnmNode::tryAnm2(const std::string& first, const std::string& next) {
    if (tryAnm(first)) {
        // With a follower, looping is turned off so that `first` reaches its end and hands over.
        // If `next` does not exist, `first` simply plays with the loop setting already in force.
        if (isExistAnm(next)) {
            m_nextAnm = next;
            m_afterNextAnm.clear();
            m_loop = false;
        }
        return true;
    }
    if (!tryAnm(next)) return false;
    m_loop = true;
    return true;
}

bool AnmNode::changeAnm2(const std::string& first, const std::string& next) {
    // Differs from tryAnm2 in that a `first` already playing carries on from its current frame.
    if (changeAnm(first)) {
        if (isExistAnm(next)) {
            m_nextAnm = next;
            m_afterNextAnm.clear();
            m_loop = false;
        }
        return true;
    }
    if (!tryAnm(next)) return false;
    m_loop = true;
    return true;
}

bool AnmNode::tryAnm3(const std::string& first, const std::string& next, const std::string& afterNext) {
    if (tryAnm(first)) {
        // For A, B, C: A runs once, then tryNextAnm starts B with C queued and no loop, and after
        // B it starts C looping. The followers are not checked here; a missing one shows only when
        // its turn comes.
        m_nextAnm = next;
        m_afterNextAnm = afterNext;
        m_loop = false;
        return true;
    }
    if (tryAnm2(next, afterNext)) {
        m_loop = false;
        return true;
    }
    if (!tryAnm(afterNext)) return false;
    m_loop = true;
    return true;
}

bool AnmNode::tryNextAnm() {
    // Swapped out rather than copied: playback allocates nothing.
    std::string kept;
    std::string next;
    // Both names must leave the members first, because tryAnm clears them. If the next animation
    // is missing, both are lost and the queue ends there.
    kept.swap(m_afterNextAnm);
    next.swap(m_nextAnm);
    if (!tryAnm(next)) return false;
    m_nextAnm.swap(kept);
    // Only the last animation of a queue loops; one with a follower has to reach its end.
    m_loop = m_nextAnm.empty();
    return true;
}

bool AnmNode::isCurrentAnm(const std::string& name) const {
    const QuadSet* set = m_hqs.getQuadSet();
    return set && m_quadArray && set->getQuadArray(name) == m_quadArray;
}

bool AnmNode::isExistAnm(const std::string& name) const {
    const QuadSet* set = m_hqs.getQuadSet();
    return set && set->getQuadArray(name);
}

const QuadArray* AnmNode::getCurrentQuadArray() const { return m_hqs.getQuadSet() ? m_quadArray : nullptr; }

const QuadArray* AnmNode::findQuadArray(const std::string& name) const {
    const QuadSet* set = m_hqs.getQuadSet();
    return set ? set->getQuadArray(name) : nullptr;
}

std::string AnmNode::getCurrentAnmName() const {
    const QuadSet* set = m_hqs.getQuadSet();
    return set && m_quadArray ? set->getAnmNameOfQuadArray(m_quadArray) : std::string();
}

void AnmNode::setRandomFrame() {
    if (!m_quadArray) return;
    m_frame = Util::PresentationRand(m_quadArray->getFrameCount());
    m_frameChanged = true;
}

void AnmNode::setReverseFrame() {
    if (!m_quadArray) return;
    // Call this after choosing an animation, since tryAnm sets the direction forwards again. The
    // max keeps an array without frames at 0.
    m_frame = std::max(m_quadArray->getFrameCount() - 1, 0);
    m_direction = -1;
    m_frameChanged = true;
}

void AnmNode::setCurrentFrame(int frame) {
    if (!m_quadArray) return;
    // With 10 frames, 25 becomes 9 and -3 becomes 0. The outer max is applied last, so an array
    // without frames gives 0 and not -1.
    m_frame = std::max(0, std::min(frame, m_quadArray->getFrameCount() - 1));
    m_frameChanged = true;
}

int AnmNode::getAnmFrameCount() const { return m_quadArray ? m_quadArray->getFrameCount() : 0; }

int AnmNode::getAnmFrameCount(const std::string& name) const {
    const QuadSet* set = m_hqs.getQuadSet();
    const QuadArray* array = set ? set->getQuadArray(name) : nullptr;
    return array ? array->getFrameCount() : 0;
}

float AnmNode::getAnmMaxSec(const std::string& name) const {
    // Measures from the first frame to the last, so 31 frames last 30 steps.
    return static_cast<float>(getAnmFrameCount(name) - 1) * kFrameSec;
}

int AnmNode::getAnmNames(std::vector<std::string>& out) const {
    const QuadSet* set = m_hqs.getQuadSet();
    if (!set) {
        out.clear();
        return 0;
    }
    return set->getAnmNames(out);
}

// --- stepping ------------------------------------------------------------------------------------

void AnmNode::update(float dt) {
    QuadsDrawer::update(dt);
    // Each update counts as one frame whatever dt is, so playback speed follows the update rate.
    increaseAnmFrame();
}

AnmNode::SpeedChange* AnmNode::findSpeedChange(const QuadArray* array) {
    for (SpeedChange& change : m_speedChanges) {
        // Compared by address, so two names that resolve to the same array share one speed. The
        // pointer returned is good only until m_speedChanges next grows or shrinks.
        if (change.quadArray == array) return &change;
    }
    return nullptr;
}

void AnmNode::increaseAnmFrame() {
    bool tick = true;
    if (m_quadArray) {
        // Both flags describe this update alone and are set again below if they apply.
        m_endStop = false;
        m_looped = false;
        int step = 1;
        if (SpeedChange* change = findSpeedChange(m_quadArray)) {
            // Fractions are carried between updates. Factor 0.5 gives steps 0, 1, 0, 1; factor 1.5
            // gives 1 with 0.5 kept, then 2 with nothing kept.
            change->carried += change->factor;
            step = static_cast<int>(change->carried);
            change->carried -= static_cast<float>(step);
            // A negative factor holds the frame rather than running off the start.
            if (step < 0) step = 0;
        }
        // An update that holds the frame also holds the frame swaps, so a slowed animation slows
        // them too. A step of 2 still advances them once.
        if (step < 1) tick = false;
        const int frames = m_quadArray->getFrameCount();
        if (m_direction >= 1) {
            m_frame += step;
            if (m_frame >= frames) {
                if (!m_nextAnm.empty()) {
                    // If the follower cannot start, the queue is now empty and the next update
                    // goes to the loop or stop branch instead.
                    tryNextAnm();
                } else if (m_loop) {
                    // Looping returns to frame 0 exactly; frames overshot by a larger step are
                    // dropped.
                    m_frame = 0;
                    m_looped = true;
                } else {
                    // Stops one past the last index: 10 frames end at 10, not 9. Later updates
                    // land here again, so m_endStop stays set while the animation rests. Code that
                    // indexes with m_frame has to allow for this value.
                    m_frame = frames;
                    m_endStop = true;
                }
            }
        } else if (m_direction < 0) {
            m_frame -= step;
            if (m_frame < 0) {
                if (!m_nextAnm.empty()) {
                    // Reverse play covers only the current animation; what follows runs forwards.
                    m_direction = 1;
                    tryNextAnm();
                } else if (m_loop) {
                    m_frame = frames - 1;
                    m_looped = true;
                } else {
                    // Unlike the forward stop, this one rests on a real frame, the first.
                    m_frame = 0;
                    m_endStop = true;
                }
            }
        }
        m_frameChanged = true;
    }
    // With no animation chosen `tick` is still true, so frame swaps run even then.
    if (!tick || !m_pataController) return;
    if (const QuadSet* set = m_hqs.getQuadSet()) set->getPataAnmData().updateOfPataAnmController(*m_pataController);
}

// --- speed, frame swaps --------------------------------------------------------------------------

void AnmNode::setSpeedChangeAnm(const std::string& name, float factor) {
    const QuadSet* set = m_hqs.getQuadSet();
    const QuadArray* array = set ? set->getQuadArray(name) : nullptr;
    if (!array) return;
    // An existing entry is reused, which keeps one entry per array; clearSpeedChangeAnm relies on
    // that when it stops at the first match.
    SpeedChange* change = findSpeedChange(array);
    if (!change) {
        m_speedChanges.push_back(SpeedChange{});
        change = &m_speedChanges.back();
        change->quadArray = array;
    }
    change->anmName = name;
    change->factor = factor;
    // Drops the fraction gathered under the old factor, so the new speed starts from a whole
    // frame.
    change->carried = 0.f;
}

void AnmNode::clearSpeedChangeAnm(const std::string& name) {
    const QuadSet* set = m_hqs.getQuadSet();
    const QuadArray* array = set ? set->getQuadArray(name) : nullptr;
    if (!array) return;
    for (auto it = m_speedChanges.begin(); it != m_speedChanges.end(); ++it) {
        if (it->quadArray == array) {
            m_speedChanges.erase(it);
            // The erase invalidates the iterator, so the loop must not go on.
            return;
        }
    }
}

void AnmNode::setPataAnmCondition(int index, int value) {
    if (m_pataController) m_pataController->setCondition(index, value);
}

PataAnmController* AnmNode::getPataAnmController() { return m_pataController.get(); }

// --- points and rectangles -----------------------------------------------------------------------

bool AnmNode::getNodePoint(engine::Point& point, const std::string& nodeName, bool nextFrame) {
    // Set before any check, so a failed call leaves (0, 0) and not the caller's old value.
    point = engine::Point(0.f, 0.f);
    const QuadSet* set = m_hqs.getQuadSet();
    if (nodeName.empty() || !set) return false;
    // Nodes that do not depend on an animation are tried first and are found even while nothing
    // plays. They also win over an animated node of the same name.
    if (set->getNodePoint(point, nodeName)) return true;
    if (!m_quadArray) return false;
    const std::string anm = set->getAnmNameOfQuadArray(m_quadArray);
    if (anm.empty()) return false;
    int frame = m_frame;
    // Looks one frame ahead without changing any state and without regard to speed changes. At
    // frame 9 of 10 it gives 0 when looping and 9 otherwise; in reverse it stays at 0 even when
    // looping.
    if (nextFrame) {
        const int frames = m_quadArray->getFrameCount();
        if (m_direction >= 0) {
            frame = m_frame + 1;
            if (frame >= frames) frame = m_loop ? 0 : frames - 1;
        } else {
            frame = std::max(m_frame - 1, 0);
        }
    }
    return set->getNodePoint(point, anm, nodeName, frame);
}

engine::Rect AnmNode::getDefRect() const {
    const QuadSet* set = m_hqs.getQuadSet();
    return set ? set->getDefRect() : engine::Rect();
}

bool AnmNode::isEffectiveDefRect() const {
    const QuadSet* set = m_hqs.getQuadSet();
    // A width of exactly 0 stands for having no rectangle; the height is not looked at.
    return set && set->getDefRect().size.width != 0.f;
}

engine::Rect AnmNode::getMaxRect(const std::string& name) const {
    const QuadSet* set = m_hqs.getQuadSet();
    const QuadArray* array = set ? set->getQuadArray(name) : nullptr;
    return array ? array->getMaxRect() : engine::Rect();
}

engine::Rect AnmNode::getMaxRectOfCurrentAnm() const {
    // The array belongs to the set, so it is read only while the handle is still effective.
    return m_quadArray && m_hqs.isEffective() ? m_quadArray->getMaxRect() : engine::Rect();
}

// --- colour and opacity --------------------------------------------------------------------------

void AnmNode::setColor(const engine::Color3B& rgb) {
    setVertexColor(rgb);
    // Keeps the base's copy in step for code that reads it through a plain node.
    QuadsDrawer::setColor(rgb);
}

void AnmNode::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    m_opacitySet = true;
    QuadsDrawer::setOpacity(opacity);
}

}  // namespace AEAnm
