#pragma once
// The node every animated character, building and effect is drawn with. It
// holds a handle to a baked quad set (one reference while it holds it),
// plays one anm of it at a time, one frame per update, with loop, reverse,
// random start, a queue of follow-up anms, per-anm speed factors and
// frame-swap animations, and answers where named points of the model lie.
//
// The node also shares ownership of the set it draws: a cache releaseAll()
// while the node lives drops the cache entry (the handle stops being
// effective, so no anm can be found or started any more), but the arrays
// the node is showing stay valid until it lets go of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Animation/CreateInfo.h"
#include "Animation/PataAnm.h"
#include "Animation/QuadSet.h"
#include "Animation/QuadsDrawer.h"
#include "engine/base/Geometry.h"

namespace AEAnm {

class AnmNode : public QuadsDrawer {
public:
    // One frame lasts this long (30 updates a second).
    static constexpr float kFrameSec = 0.033333335f;

    struct SpeedChange {
        std::string anmName;
        const QuadArray* quadArray = nullptr;
        float factor = 1.f;
        float carried = 0.f;
    };

    // Autoreleased; the update is scheduled.
    static AnmNode* create();
    // Null on failure (the node is released).
    static AnmNode* createUnit(const std::string& modelName, const std::string& anmName);
    static AnmNode* createUnit(const std::string& modelName);
    static AnmNode* createUnit(const std::string& modelName, const UseAnmMap& useAnmMap);
    static AnmNode* createUnit(const CreateInfo& request);
    static AnmNode* createUnit(const CreateInfo& request, const std::vector<std::string>& confineList);

    ~AnmNode() override;
    bool init() override;
    void update(float dt) override;
    void setShaderProgram(engine::ShaderProgram* program) override;
    void draw() override;

    // Called by the model registry.
    virtual bool initWithTexAndAepJson(const std::string& modelName, const std::string& textureFile,
                                       const std::string& anmFile, const ScaleSet& scaleSet,
                                       const ReplaceTexInfo& replaceInfo, const UseAnmMap& useAnmMap,
                                       bool frameSwap);

    // --- playing ------------------------------------------------------------------------------
    // Starts the anm at frame 0, forward; empties the queue (also when missing).
    virtual bool tryAnm(const std::string& name);
    virtual bool setAnm(const std::string& name) { return tryAnm(name); }
    // As tryAnm, but keeps playing untouched when the anm is the current one.
    virtual bool changeAnm(const std::string& name);
    virtual bool tryAnm2(const std::string& first, const std::string& next);
    virtual bool tryAnm3(const std::string& first, const std::string& next, const std::string& afterNext);
    virtual bool changeAnm2(const std::string& first, const std::string& next);
    virtual bool isCurrentAnm(const std::string& name) const;
    virtual bool isExistAnm(const std::string& name) const;
    virtual bool isReadyNextAnm() const { return !m_nextAnm.empty(); }
    virtual void setRandomFrame();
    // Last frame, playing backward.
    virtual void setReverseFrame();
    virtual void setAnmLoopEnabled(bool on) { m_loop = on; }
    virtual bool isEnableAnmLoop() const { return m_loop; }
    // Both valid for the last update only.
    virtual bool isAnmLooped() const { return m_looped; }
    virtual bool isAnmEndStop() const { return m_endStop; }
    // nextFrame: the frame the next update will show instead of the current one.
    virtual bool getNodePoint(engine::Point& point, const std::string& nodeName, bool nextFrame);
    virtual bool tryNextAnm();

    // Clamped to the anm's frames.
    void setCurrentFrame(int frame);
    // Frame counts; 0 for a missing anm.
    int getAnmFrameCount() const;
    int getAnmFrameCount(const std::string& name) const;
    int getAnmMaxFrame(const std::string& name) const { return getAnmFrameCount(name); }
    // (frames - 1) one-frame lengths; -kFrameSec for a missing anm.
    float getAnmMaxSec(const std::string& name) const;
    int getAnmNames(std::vector<std::string>& out) const;
    const std::string& getNextAnmName() const { return m_nextAnm; }
    const std::string& getAfterNextAnmName() const { return m_afterNextAnm; }
    int getDirection() const { return m_direction; }
    // The play step: 1 forward, -1 backward, 0 holds the current frame.
    void setDirection(int step) { m_direction = step; }
    // The anm name of the current array (empty without one).
    std::string getCurrentAnmName() const;
    // The array getCurrentAnmName names (null without one), and the array of
    // a named anm (null when missing), both only while the set is effective.
    const QuadArray* getCurrentQuadArray() const;
    const QuadArray* findQuadArray(const std::string& name) const;
    // Changes whenever the node takes or lets go of a set, so arrays found
    // under one stamp can be kept and compared until it changes.
    uint64_t getQuadSetStamp() const { return m_setStamp; }

    // A factor below 1 slows the anm down (fractions carry over updates).
    void setSpeedChangeAnm(const std::string& name, float factor);
    void clearSpeedChangeAnm(const std::string& name);
    void clearSpeedChangeAnmAll() { m_speedChanges.clear(); }
    const std::vector<SpeedChange>& getSpeedChanges() const { return m_speedChanges; }

    void setPataAnmCondition(int index, int value);
    PataAnmController* getPataAnmController() override;

    // The set's default rectangle (zero rectangle without a set).
    engine::Rect getDefRect() const;
    bool isEffectiveDefRect() const;
    // Bounding rectangle of a baked anm (zero rectangle when missing).
    engine::Rect getMaxRect(const std::string& name) const;
    engine::Rect getMaxRectOfCurrentAnm() const;

    void lockOfCache(bool on) { m_hqs.lockQuadSet(on); }
    void protectOfCache(bool on) { m_hqs.protectQuadSet(on); }
    const HQuadSet& getHQuadSet() const { return m_hqs; }
    // The set while the cache still holds it, else null.
    QuadSet* getQuadSet() const { return m_hqs.getQuadSet(); }

    // --- colour and opacity -------------------------------------------------------------------
    void setColor(const engine::Color3B& rgb) override;
    const engine::Color3B& getColor() const { return m_vertexColor; }
    const engine::Color3B& getDisplayedColor() const { return m_vertexColor; }
    uint8_t getDisplayedOpacity() const { return m_opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
    bool isCascadeColorEnabled() const { return false; }
    void setCascadeColorEnabled(bool) override {}
    void updateDisplayedColor(const engine::Color3B&) override {}
    bool isCascadeOpacityEnabled() const { return false; }
    void setCascadeOpacityEnabled(bool) override {}
    void updateDisplayedOpacity(uint8_t) override {}

protected:
    AnmNode() = default;

    // Moves the frame one update on (speed, loop, end-stop, queue).
    void increaseAnmFrame();
    // Releases the set reference and everything taken from the set.
    void releaseQuadSet();
    SpeedChange* findSpeedChange(const QuadArray* array);

    HQuadSet m_hqs;
    // Keeps the drawn arrays alive when the cache drops the set.
    std::shared_ptr<QuadSet> m_ownedSet;
    std::unique_ptr<PataAnmController> m_pataController;
    int m_direction = 1;
    bool m_loop = true;
    std::string m_nextAnm;
    std::string m_afterNextAnm;
    bool m_updateScheduled = false;
    std::vector<SpeedChange> m_speedChanges;
    bool m_endStop = false;
    bool m_looped = false;
    uint64_t m_setStamp = 0;
};

}  // namespace AEAnm
