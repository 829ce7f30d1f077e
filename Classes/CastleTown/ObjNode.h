#pragma once
// What stands or walks on the town field: an ObjNode wraps one animated
// model with the field's depth rule (lower on the screen is in front); a
// ChrNode is a town character with a speech bubble over its head, a level
// label, the appear and level-up effects and the wander loops of workers,
// trainees, friends' units and the bar crowd. A ChrNode re-sorts itself
// every frame it moves; a plain ObjNode keeps the depth it was placed with.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
class ChrNode;
class CreateInfo;
}  // namespace AEAnm
namespace Util {
class LabelASFont;
}

namespace CslTown {

class MainController;

class ObjNode : public engine::Node {
public:
    // 2000 - y truncated toward zero, never below 2.
    static int calcZOrder(float y);

    static ObjNode* create(const char* model, const char* anm);
    static ObjNode* createWithEquipIdx(const char* model, const char* anm, int equipIndex);
    static ObjNode* create(const AEAnm::CreateInfo& request);

    virtual bool init(const char* model, const char* anm);
    virtual bool initWithEquipIdx(const char* model, const char* anm, int equipIndex);
    virtual bool init(const AEAnm::CreateInfo& request);
    using engine::Node::init;
    virtual int calcZOrder() const { return calcZOrder(getPositionY()); }
    // Sets the depth to calcZOrder() when it differs.
    virtual void updateZOrder();
    void update(float) override {}

    void setDir(int direction);
    int getDir() const;
    float getAnmMaxSec(const std::string& anm) const;
    bool isAnmEndStop() const;
    // Scales the model, not the node.
    void setSpriteScale(float scale);
    AEAnm::ChrNode* getAnmNode() const { return mpAnmNode; }
    const engine::Size& getModelSize() const { return mModelSize; }

protected:
    ObjNode() = default;
    // Puts a made model in the node; false for none.
    bool adoptModel(AEAnm::ChrNode* model, bool placeAtOrigin);

    AEAnm::ChrNode* mpAnmNode = nullptr;  // the only drawn child
    engine::Size mModelSize;
};

class ChrNode : public ObjNode {
public:
    enum EBubbleType { BUBBLE_NONE = 0, BUBBLE_EXP = 1, BUBBLE_NOTICE = 2 };
    // A wander leg moves at this many units per second.
    static constexpr float kWalkSpeed = 20.f;

    static ChrNode* create(const AEAnm::CreateInfo& request, MainController& controller, EBubbleType bubble);

    virtual bool init(const AEAnm::CreateInfo& request, EBubbleType bubble);
    using ObjNode::init;
    virtual void endWalkCallback() { stand(); }
    virtual void changeDirCallback(engine::Node* node, void* direction);
    virtual void changeAnmCallback(engine::Node* node, void* anmName);
    virtual void tryAnmCallback(engine::Node* node, void* anmName);
    void update(float dt) override;

    // "std", unless already playing.
    void stand();
    bool isRunningActions() const;
    void setVisibleBubble(bool visible);
    bool isVisibleBubble() const;
    void getBubbleOfs(engine::Point& out) const;
    void getNodePoint(engine::Point& out, const std::string& name, bool nextFrame) const;
    // "Lv.%d" only for a unit level that exists, a level of 1 or more and a
    // negative exp.
    void setLevelExp(int unitID, int level, int exp);
    Util::LabelASFont* getLevelLabel() const { return mpLevelLabel; }
    AEAnm::AnmNode* getBubble() const { return mpBubble; }

    // Four legs around the centre, right first, 0.5 to 1.5 radii out, for
    // ever; the unit's voice and attack between legs 0 and 3.
    void dbgAround(const engine::Point& centre, float radius, int voiceUnitID);
    // The same at one radius, without voice or attack.
    void dbgAround2(const engine::Point& centre, float radius);
    // The summoned unit's entrance; when ringScale >= 0 a summon ring of
    // that kind, ending after ringScale seconds, lies under it.
    void appearAction(int ringKind, float ringScale);
    void setLvUpEff();
    static void setLvUpEff(engine::Node* parent, AEAnm::ChrNode* model, const engine::Point& effectPoint,
                           const engine::Point& sparklePoint, const engine::Size& sparkleSize);

protected:
    explicit ChrNode(MainController& controller) : mController(controller) {}

private:
    void wander(const engine::Point& centre, float radius, int voiceUnitID, bool varied);

    MainController& mController;
    Util::LabelASFont* mpLevelLabel = nullptr;
    AEAnm::AnmNode* mpBubble = nullptr;
};

}  // namespace CslTown
