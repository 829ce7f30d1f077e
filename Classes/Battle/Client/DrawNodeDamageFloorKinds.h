#pragma once
// The draw classes of the damage-floor types 4 to 23: the small kinds are
// whole here, the larger kinds have headers of their own.

#include <cstdint>
#include <string>

#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Client/DrawNodeDamageFloorBomSkill.h"
#include "Battle/Client/DrawNodeDamageFloorCap.h"
#include "Battle/Client/DrawNodeDamageFloorFoods.h"
#include "Battle/Client/DrawNodeDamageFloorGround.h"
#include "Battle/Client/DrawNodeDamageFloorLantern.h"
#include "Battle/Client/DrawNodeDamageFloorKng.h"
#include "Battle/Client/DrawNodeDamageFloorKor.h"
#include "Battle/Client/DrawNodeDamageFloorQbe.h"
#include "Battle/Client/DrawNodeDamageFloorSuccubusBall.h"
#include "Battle/Client/DrawNodeDamageFloorUncle.h"

namespace BtlClient {

// Type 5: a beam creature that pops in, attacks, smokes the ground and
// leaves a summon ring when it dies.
class DrawNodeDamageFloorNKH : public DrawNodeDamageFloor {
public:
    static constexpr int kSummonUnitID = 50030;
    DrawNodeDamageFloorNKH(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}
    std::string OnAddDrawNode(AEAnm::UseAnmMap& useAnmMap) override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetIntroAnm() override;
    void OnSetEndAnm() override;
    void announceSummon();
    void noticeSummon();
    int getSummoningUser() const { return summoningUser; }

private:
    IXYH summonCell() const;

    int32_t summoningUser = -1;
    bool endPlayed = false;
};

// Type 9: another dragon's burning floor.
class DrawNodeDamageFloorBurning3 : public DrawNodeDamageFloor {
public:
    DrawNodeDamageFloorBurning3(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}
    std::string OnAddDrawNode(AEAnm::UseAnmMap& useAnmMap) override;
    void OnSetIntroAnm() override;
    void OnSetEndAnm() override;
};

// Type 10: three light-spear hits; the model itself stays hidden.
class DrawNodeDamageFloorShiningSpear : public DrawNodeDamageFloor {
public:
    DrawNodeDamageFloorShiningSpear(Facilitator* facilitator, uint32_t chrID)
        : DrawNodeDamageFloor(facilitator, chrID) {}
    std::string OnAddDrawNode(AEAnm::UseAnmMap& useAnmMap) override;
    void OnCreate() override;
    void OnSetIntroAnm() override;
    void OnSetEndAnm() override { finish(); }
};

// Type 14: a moving water pillar.
class DrawNodeDamageFloorBlueDragonSkillPillar : public DrawNodeDamageFloor {
public:
    DrawNodeDamageFloorBlueDragonSkillPillar(Facilitator* facilitator, uint32_t chrID)
        : DrawNodeDamageFloor(facilitator, chrID) {}
    bool addDrawNode(int type) override;
    void OnCreate() override { ended = false; }
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetIntroAnm() override;
};

// Type 19: a box that opens and shoots heal balls.
class DrawNodeDamageFloorNbb : public DrawNodeDamageFloor {
public:
    DrawNodeDamageFloorNbb(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}
    bool getBulletShotPos(FXYH& out) const override;
    bool addDrawNode(int type) override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetEndAnm() override { finish(); }
};

// Type 21: an invisible floor that ends on step 4 or with its life.
class DrawNodeDamageFloorLilith : public DrawNodeDamageFloor {
public:
    DrawNodeDamageFloorLilith(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}
    bool addDrawNode(int) override { return true; }
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void OnSetEndAnm() override { finish(); }
};

// Type 23: an invisible floor that only ends with its life.
class DrawNodeDamageFloorChibiBlue : public DrawNodeDamageFloor {
public:
    DrawNodeDamageFloorChibiBlue(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}
    bool addDrawNode(int) override { return true; }
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect*) override {}
    void OnSetEndAnm() override { finish(); }
};

}  // namespace BtlClient
