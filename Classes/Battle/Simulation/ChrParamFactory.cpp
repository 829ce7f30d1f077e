#include "Battle/Simulation/ChrParamFactory.h"

#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/ChrParamAngel.h"
#include "Battle/Simulation/Kinds/ChrParamBat.h"
#include "Battle/Simulation/Kinds/ChrParamCerberus.h"
#include "Battle/Simulation/Kinds/ChrParamCyclops.h"
#include "Battle/Simulation/Kinds/ChrParamFairy.h"
#include "Battle/Simulation/Kinds/ChrParamFox.h"
#include "Battle/Simulation/Kinds/ChrParamFrog.h"
#include "Battle/Simulation/Kinds/ChrParamGat.h"
#include "Battle/Simulation/Kinds/ChrParamGiantPanda.h"
#include "Battle/Simulation/Kinds/ChrParamGiantRobot.h"
#include "Battle/Simulation/Kinds/ChrParamGolem.h"
#include "Battle/Simulation/Kinds/ChrParamMage.h"
#include "Battle/Simulation/Kinds/ChrParamMinotaur.h"
#include "Battle/Simulation/Kinds/ChrParamOrc.h"
#include "Battle/Simulation/Kinds/ChrParamOwl.h"
#include "Battle/Simulation/Kinds/ChrParamPlainKinds.h"
#include "Battle/Simulation/Kinds/ChrParamRabbit.h"
#include "Battle/Simulation/Kinds/ChrParamRhino.h"
#include "Battle/Simulation/Kinds/ChrParamRobot.h"
#include "Battle/Simulation/Kinds/ChrParamSamuraiBeetle.h"
#include "Battle/Simulation/Kinds/ChrParamSkeleton.h"
#include "Battle/Simulation/Kinds/ChrParamSwordman.h"
#include "Battle/Simulation/Kinds/ChrParamTroll.h"
#include "Battle/Simulation/Kinds/ChrParamUncleHouse.h"
#include "Battle/Simulation/Kinds/ChrParamaGLM.h"

namespace BtlServer {

namespace {

ChrParam* makePlain() { return new ChrParam(); }

template <class Kind>
ChrParam* make() {
    return new Kind();
}

// Kind numbers and their classes. A row builds the plain unit until its
// class is written.
const ChrParamFactory::KindEntry kKindTable[] = {
    {4, "ChrParamAshura", make<ChrParamAshura>},
    {6, "ChrParamHarpy", make<ChrParamHarpy>},
    {8, "ChrParamZombie", makePlain},
    {9, "ChrParamPrettyCat", make<ChrParamPrettyCat>},
    {10, "ChrParamRabbit", make<ChrParamRabbit>},
    {20, "ChrParamGoblin", makePlain},
    {21, "ChrParamSlime", makePlain},
    {22, "ChrParamAngel", make<ChrParamAngel>},
    {23, "ChrParamSkeleton", make<ChrParamSkeleton>},
    {25, "ChrParamOrc", make<ChrParamOrc>},
    {26, "ChrParamWyvern", makePlain},
    {27, "ChrParamCerberus", make<ChrParamCerberus>},
    {28, "ChrParamGriffin", makePlain},
    {29, "ChrParamDevil", makePlain},
    {30, "ChrParamClab", makePlain},
    {31, "ChrParamRobot", make<ChrParamRobot>},
    {32, "ChrParamTurtleCannon", makePlain},
    {33, "ChrParamSpider", makePlain},
    {34, "ChrParamZeus", makePlain},
    {35, "ChrParamGolem", make<ChrParamGolem>},
    {36, "ChrParamTreant", makePlain},
    {37, "ChrParamMinotaur", make<ChrParamMinotaur>},
    {38, "ChrParamChimera", makePlain},
    {40, "ChrParamMerman", make<ChrParamMerman>},
    {41, "ChrParamAmazones", makePlain},
    {42, "ChrParamKraken", makePlain},
    {43, "ChrParamVenus", makePlain},
    {44, "ChrParamSwordman", make<ChrParamSwordman>},
    {45, "ChrParamArcher", makePlain},
    {46, "ChrParamMage", make<ChrParamMage>},
    {47, "ChrParamCatapult", makePlain},
    {48, "ChrParamTrooper", makePlain},
    {49, "ChrParamCyclops", make<ChrParamCyclops>},
    {50, "ChrParamDrgrider", makePlain},
    {51, "ChrParamBalloon", makePlain},
    {52, "ChrParamGhost", makePlain},
    {54, "ChrParamFrog", make<ChrParamFrog>},
    {55, "ChrParamFairy", make<ChrParamFairy>},
    {56, "ChrParamBerserker", makePlain},
    {57, "ChrParamUncleHouse", make<ChrParamUncleHouse>},
    {58, "ChrParamNyanko", makePlain},
    {59, "ChrParamSuccubus", makePlain},
    {60, "ChrParamRedDragon", makePlain},
    {61, "ChrParamElf", makePlain},
    {62, "ChrParamTroll", make<ChrParamTroll>},
    {63, "ChrParamMandragora", makePlain},
    {64, "ChrParamOwl", make<ChrParamOwl>},
    {65, "ChrParamGiantRobot", make<ChrParamGiantRobot>},
    {66, "ChrParamChibiDragon", makePlain},
    {67, "ChrParamCrazyFlower", makePlain},
    {68, "ChrParamBat", make<ChrParamBat>},
    {69, "ChrParamRhino", make<ChrParamRhino>},
    {70, "ChrParamGoblinBike", makePlain},
    {71, "ChrParamValkyrie", makePlain},
    {72, "ChrParamFattySwordMan", makePlain},
    {73, "ChrParamHydra", makePlain},
    {74, "ChrParamBommerFather", makePlain},
    {75, "ChrParamSnowChild", makePlain},
    {76, "ChrParamSnowMan", makePlain},
    {77, "ChrParamSnowMan", makePlain},
    {78, "ChrParamFox", make<ChrParamFox>},
    {79, "ChrParamSamuraiBeetle", make<ChrParamSamuraiBeetle>},
    {80, "ChrParamGiantBaby", makePlain},
    {81, "ChrParamPenguin", makePlain},
    {82, "ChrParamGiantPanda", make<ChrParamGiantPanda>},
    {83, "ChrParamChibiClops", makePlain},
    {84, "ChrParamChibiClopsFuusen", makePlain},
    {85, "ChrParamSgk", makePlain},
    {86, "ChrParamBlueDragon", makePlain},
    {88, "ChrParamaGLM", make<ChrParamaGLM>},
    {89, "ChrParamKorpokkur", makePlain},
    {90, "ChrParamNmk", makePlain},
    {91, "ChrParamNmkChild", makePlain},
    {92, "ChrParamStn", makePlain},
    {93, "ChrParamWitch", makePlain},
    {94, "ChrParamWitchMeteor", makePlain},
    {95, "ChrParamKng", makePlain},
    {96, "ChrParamQbe", makePlain},
    {97, "ChrParamRhino", make<ChrParamRhino>},
    {98, "ChrParamGat", make<ChrParamGat>},
    {99, "ChrParamNbb", makePlain},
    {100, "ChrParamCap", makePlain},
    {101, "ChrParamLilith", makePlain},
    {102, "ChrParamLilithChild", makePlain},
    {103, "ChrParamOni", makePlain},
    {104, "ChrParamChibiBlue", makePlain},
};

}  // namespace

const ChrParamFactory::KindEntry* ChrParamFactory::findKind(int kind) {
    for (const KindEntry& entry : kKindTable) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

ChrParam* ChrParamFactory::create(int kind) {
    const KindEntry* entry = findKind(kind);
    return entry ? entry->make() : makePlain();
}

const char* ChrParamFactory::getKindClassName(int kind) {
    const KindEntry* entry = findKind(kind);
    return entry ? entry->className : kPlainClassName;
}

const ChrParamFactory::KindEntry* ChrParamFactory::getKindTable(size_t& count) {
    count = sizeof(kKindTable) / sizeof(kKindTable[0]);
    return kKindTable;
}

}  // namespace BtlServer
