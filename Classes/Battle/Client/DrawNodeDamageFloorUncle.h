#pragma once
// Type 4: the little uncle an uncle house sends out. It dives out of its
// house, walks where the simulation sends it, strikes with its variant's
// effect and sounds, or looks around and walks home, fading as it arrives.
// The base bakes its 32 animations with getAnmName.

#include <cstdint>
#include <string>

#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

class DrawNodeDamageFloorUncle : public DrawNodeDamageFloor {
public:
    enum AnmType : int { ANM_WALK = 0, ANM_ATTACK = 1, ANM_KYORO = 2, ANM_RETURN = 3 };
    static constexpr int kTypeCount = 8;
    static constexpr int kLookAroundFrames = 53;
    static constexpr float kFadeCells = 5.f;
    static constexpr float kFadeShare = 0.7f;
    static constexpr float kSoundGapSec = 0.1f;

    DrawNodeDamageFloorUncle(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}

    // "KPKb_osuan" + the uncle's two digits + the kind's suffix (+ "_rare" for equipment 2).
    static std::string getAnmName(int uncleType, int anmKind, int mainEquipment);
    // The dive and damage cues of a type; unknown types sound as the plain uncle.
    static const char* getDiveSEName(int uncleType);
    static const char* getDamageSEName(int uncleType);
    // The special uncle's damage sounds: up to three types in order of hit
    // count (ties: the lower type), from seven decimal digits.
    static int pickSpecialDamageTypes(int hitDigits, int out[3]);

    void OnCreate() override {}
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetEndAnm() override { finish(); }

    void playAnm(int anmType);
    void setLeft();
    void setRight();
    using DrawNodeDamageFloor::createEffect;
    void createEffect(int size, int digits);
    void AttackUncle();
    void ReturnUncleMove();
    void ReturnUncleFade();
    void DeleteUncle() { finish(); }
    void playDiveSE();
    void playAttackSE(int uncleType);
    void playAttackSE();
    void playAttackSE1() { playAttackSE(0); }
    void playAttackSE2() { playAttackSE(1); }
    void playAttackSE3() { playAttackSE(2); }
    void playAttackSE4() { playAttackSE(3); }
    void playAttackSE5() { playAttackSE(4); }
    void playAttackSE6() { playAttackSE(5); }
    void playAttackSE7() { playAttackSE(6); }

    int getUncleType() const { return uncleType; }
    float getReturnSec() const { return returnSec; }
    float getFadeSec() const { return fadeSec; }
    int getDiveDelay() const { return diveDelay; }

private:
    void storeAttack(const BattleServerCmd::CmdDamageFloorEffect* cmd);
    void goHome(int framesPerCell);

    int32_t uncleType = 0;
    int32_t lastStep = 0;
    FXYH homePos;
    float returnSec = 0.f;
    float fadeSec = 0.f;
    int32_t attackSize = 0;
    int32_t hitDigits = 0;
    uint32_t target = 0;
    int32_t diveDelay = 0;
};

}  // namespace BtlClient
