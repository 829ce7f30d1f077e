#pragma once
// The picture of a damage floor on the battle field. The factory picks the
// floor type's class; the base shows the crack, the burning floor and the
// sand worm itself and runs every floor's clock: intro on the first update,
// the end once the life has run out, until the floor says it has ended.
// Effect steps from the executor reach OnDamageFloorEffect; a floor never
// answers the simulation and ignores steps it does not know.

#include <cstdint>
#include <string>

#include "Animation/CreateInfo.h"
#include "Battle/Client/DrawNodeBase.h"

namespace AEAnm {
class AnmNode;
class ParticleBatchNode;
}

namespace BattleServerCmd {
class CmdDamageFloorEffect;
}

namespace BtlClient {

class Facilitator;

class DrawNodeDamageFloor : public DrawNodeBase {
public:
    static constexpr int kEquipIndexCount = 5;
    static constexpr float kFrameSec = 0.033333335f;

    // The class of the floor type, initialised and auto-released; null when
    // the floor cannot be shown.
    static DrawNodeDamageFloor* create(int team, int type, int lifeFrames, unsigned chrID, int makerUnitID,
                                       unsigned makerChrID, Facilitator* facilitator);
    // The class of the floor type made anew, not initialised.
    static DrawNodeDamageFloor* makeOfType(Facilitator* facilitator, unsigned chrID, int type);

    DrawNodeDamageFloor(Facilitator* facilitator, uint32_t chrID);

    bool init(int team, int type, int lifeFrames, int makerUnitID, unsigned makerChrID);
    void update(float dt) override;
    int calcZOrder() const override { return GetZOrderOnFloor(); }

    // --- hooks, in their order
    virtual bool addDrawNode(int type);
    // The model name of a subclass (empty: none); may fill the animations to bake.
    virtual std::string OnAddDrawNode(AEAnm::UseAnmMap& useAnmMap);
    virtual void OnCreate() {}
    virtual void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd);
    virtual void OnSetIntroAnm() {}
    virtual void OnSetEndAnm() {}
    virtual void OnUpdateSE(float) {}

    void setIntroAnm(int type);
    void setEndAnm(int type);
    // A catalogue particle at the floor's origin that emits for emitFrames updates.
    void createEffect(const char* particleName, int emitFrames);
    void runAction_Move(const FXYH& target, float seconds);
    void runAction_ChangeAnm(int code);
    void updateSE(float dt);
    void playSandwormAttackSE();
    void playSandwormQuakeSE();
    // Stops the looping sound and every later sound update, for good.
    void stopLoopSE();

    std::string getMakerModelCode() const { return makerModelCode; }
    std::string getMakerModelCode(const char* fallback) const;

    int getFloorType() const { return floorType; }
    int getTeam() const { return team; }
    int getFrames() const { return lifeFrames; }
    float getLifeSec() const { return lifeSec; }
    float getElapsedSec() const { return elapsedSec; }
    bool isEnded() const { return ended; }
    int getLoopSE() const { return loopSE; }
    bool isSoundEnabled() const { return soundEnabled; }
    int getMakerUnitID() const { return makerUnitID; }
    unsigned getMakerObjectID() const { return makerChrID; }
    int getMakerMainEquipment() const { return makerMainEquip; }
    int getMakerEquipIndex(int type) const;
    AEAnm::AnmNode* getModel() const { return model; }
    AEAnm::ParticleBatchNode* getEffectNode() const { return effectNode; }

protected:
    // Whether this floor is of the viewer's team.
    bool isViewerTeam() const;
    // The column as the viewer sees it.
    float mirroredColumn(int column) const;
    // Removes the model (with clean-up) and sets the ended flag.
    void finish();
    // Plays `name` once unless it is current; finishes once it has stopped at its end.
    void finishAfterAnm(const char* name);
    // A positional sound effect at the floor; its playback id, or -1.
    int playSE(const char* cue);
    // Mirrors the model horizontally (its x scale made negative).
    void mirrorModel();

    AEAnm::AnmNode* model = nullptr;
    AEAnm::ParticleBatchNode* effectNode = nullptr;
    int32_t floorType = 0;
    int32_t lifeFrames = 0;
    float lifeSec = 0.f;
    float elapsedSec = 0.f;
    bool ended = false;
    int32_t team = 1;
    int32_t loopSE = -1;
    bool soundEnabled = true;
    int32_t makerUnitID = 0;
    uint32_t makerChrID = 0;
    int32_t makerMainEquip = 0;
    int32_t makerEquipIndex[kEquipIndexCount] = {0, 0, 0, 0, 0};
    std::string makerModelCode;
};

}  // namespace BtlClient
