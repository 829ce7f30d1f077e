/*
 * Turns a unit's kind number into an object of the class that plays it. One constant table pairs
 * each number with a class name and a function that builds the class; findKind scans it, and both
 * create and getKindClassName go through findKind, so the object built and the name reported come
 * from the same row. A number without a row is no error: it gets a plain ChrParam and the plain
 * class name. getKindTable hands out the table itself for callers that want to walk through it.
 * Nothing here changes at run time, so the calls need no order.
 */
#include "Battle/Simulation/ChrParamFactory.h"

#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/ChrParamAmazones.h"
#include "Battle/Simulation/Kinds/ChrParamAngel.h"
#include "Battle/Simulation/Kinds/ChrParamArcher.h"
#include "Battle/Simulation/Kinds/ChrParamBalloon.h"
#include "Battle/Simulation/Kinds/ChrParamBat.h"
#include "Battle/Simulation/Kinds/ChrParamBerserker.h"
#include "Battle/Simulation/Kinds/ChrParamBommerFather.h"
#include "Battle/Simulation/Kinds/ChrParamCap.h"
#include "Battle/Simulation/Kinds/ChrParamCatapult.h"
#include "Battle/Simulation/Kinds/ChrParamCerberus.h"
#include "Battle/Simulation/Kinds/ChrParamChibiBlue.h"
#include "Battle/Simulation/Kinds/ChrParamChibiClops.h"
#include "Battle/Simulation/Kinds/ChrParamChibiClopsFuusen.h"
#include "Battle/Simulation/Kinds/ChrParamChibiDragon.h"
#include "Battle/Simulation/Kinds/ChrParamChimera.h"
#include "Battle/Simulation/Kinds/ChrParamClab.h"
#include "Battle/Simulation/Kinds/ChrParamCrazyFlower.h"
#include "Battle/Simulation/Kinds/ChrParamCyclops.h"
#include "Battle/Simulation/Kinds/ChrParamDevil.h"
#include "Battle/Simulation/Kinds/ChrParamDrgrider.h"
#include "Battle/Simulation/Kinds/ChrParamElf.h"
#include "Battle/Simulation/Kinds/ChrParamFairy.h"
#include "Battle/Simulation/Kinds/ChrParamFox.h"
#include "Battle/Simulation/Kinds/ChrParamFrog.h"
#include "Battle/Simulation/Kinds/ChrParamGat.h"
#include "Battle/Simulation/Kinds/ChrParamGhost.h"
#include "Battle/Simulation/Kinds/ChrParamGiantBaby.h"
#include "Battle/Simulation/Kinds/ChrParamGiantPanda.h"
#include "Battle/Simulation/Kinds/ChrParamGiantRobot.h"
#include "Battle/Simulation/Kinds/ChrParamGoblin.h"
#include "Battle/Simulation/Kinds/ChrParamGolem.h"
#include "Battle/Simulation/Kinds/ChrParamGriffin.h"
#include "Battle/Simulation/Kinds/ChrParamHydra.h"
#include "Battle/Simulation/Kinds/ChrParamKorpokkur.h"
#include "Battle/Simulation/Kinds/ChrParamKraken.h"
#include "Battle/Simulation/Kinds/ChrParamMage.h"
#include "Battle/Simulation/Kinds/ChrParamMandragora.h"
#include "Battle/Simulation/Kinds/ChrParamMinotaur.h"
#include "Battle/Simulation/Kinds/ChrParamNmk.h"
#include "Battle/Simulation/Kinds/ChrParamNmkChild.h"
#include "Battle/Simulation/Kinds/ChrParamNyanko.h"
#include "Battle/Simulation/Kinds/ChrParamOrc.h"
#include "Battle/Simulation/Kinds/ChrParamOwl.h"
#include "Battle/Simulation/Kinds/ChrParamPenguin.h"
#include "Battle/Simulation/Kinds/ChrParamPlainKinds.h"
#include "Battle/Simulation/Kinds/ChrParamRabbit.h"
#include "Battle/Simulation/Kinds/ChrParamRedDragon.h"
#include "Battle/Simulation/Kinds/ChrParamRhino.h"
#include "Battle/Simulation/Kinds/ChrParamRobot.h"
#include "Battle/Simulation/Kinds/ChrParamSamuraiBeetle.h"
#include "Battle/Simulation/Kinds/ChrParamSgk.h"
#include "Battle/Simulation/Kinds/ChrParamSkeleton.h"
#include "Battle/Simulation/Kinds/ChrParamSlime.h"
#include "Battle/Simulation/Kinds/ChrParamSpider.h"
#include "Battle/Simulation/Kinds/ChrParamSuccubus.h"
#include "Battle/Simulation/Kinds/ChrParamSwordman.h"
#include "Battle/Simulation/Kinds/ChrParamTreant.h"
#include "Battle/Simulation/Kinds/ChrParamTroll.h"
#include "Battle/Simulation/Kinds/ChrParamTrooper.h"
#include "Battle/Simulation/Kinds/ChrParamTurtleCannon.h"
#include "Battle/Simulation/Kinds/ChrParamWitch.h"
#include "Battle/Simulation/Kinds/ChrParamWyvern.h"
#include "Battle/Simulation/Kinds/ChrParamZeus.h"
#include "Battle/Simulation/Kinds/ChrParamZombie.h"
#include "Battle/Simulation/Kinds/ChrParamUncleHouse.h"
#include "Battle/Simulation/Kinds/ChrParamaGLM.h"
// Kinds that lay floors and make units.
#include "Battle/Simulation/Kinds/ChrParamBlueDragon.h"
#include "Battle/Simulation/Kinds/ChrParamFattySwordMan.h"
#include "Battle/Simulation/Kinds/ChrParamNbb.h"
#include "Battle/Simulation/Kinds/ChrParamQbe.h"
#include "Battle/Simulation/Kinds/ChrParamStn.h"
#include "Battle/Simulation/Kinds/ChrParamGoblinBike.h"
#include "Battle/Simulation/Kinds/ChrParamKng.h"
#include "Battle/Simulation/Kinds/ChrParamLilith.h"
#include "Battle/Simulation/Kinds/ChrParamLilithChild.h"
#include "Battle/Simulation/Kinds/ChrParamOni.h"
#include "Battle/Simulation/Kinds/ChrParamSnowChild.h"
#include "Battle/Simulation/Kinds/ChrParamSnowMan.h"
#include "Battle/Simulation/Kinds/ChrParamSpearAndSeal.h"

namespace BtlServer {

namespace {

// The fallback of create for numbers without a row. It has the same signature as the functions in
// the table, and like them it leaves the new object to the caller.
ChrParam* makePlain() { return new ChrParam(); }

// Each use with a class name produces an ordinary function without parameters that returns
// ChrParam*, which is what lets classes of different types stand in one table. A class must derive
// from ChrParam and be constructible without arguments, or its row does not compile.
template <class Kind>
ChrParam* make() {
    // The pointer becomes a ChrParam* on return, so whoever deletes the object through it relies
    // on a virtual destructor in the base. No kind number is passed in: rows that name the same
    // class, such as 76 and 77 or 69 and 97, build their objects in exactly the same way, and the
    // object does not learn here which number was asked for.
    return new Kind();
}

// Kind numbers and their classes. A row builds the plain unit until its
// class is written.
const ChrParamFactory::KindEntry kKindTable[] = {
    {4, "ChrParamAshura", make<ChrParamAshura>},
    {6, "ChrParamHarpy", make<ChrParamHarpy>},
    {8, "ChrParamZombie", make<ChrParamZombie>},
    {9, "ChrParamPrettyCat", make<ChrParamPrettyCat>},
    {10, "ChrParamRabbit", make<ChrParamRabbit>},
    {20, "ChrParamGoblin", make<ChrParamGoblin>},
    {21, "ChrParamSlime", make<ChrParamSlime>},
    {22, "ChrParamAngel", make<ChrParamAngel>},
    {23, "ChrParamSkeleton", make<ChrParamSkeleton>},
    {25, "ChrParamOrc", make<ChrParamOrc>},
    {26, "ChrParamWyvern", make<ChrParamWyvern>},
    {27, "ChrParamCerberus", make<ChrParamCerberus>},
    {28, "ChrParamGriffin", make<ChrParamGriffin>},
    {29, "ChrParamDevil", make<ChrParamDevil>},
    {30, "ChrParamClab", make<ChrParamClab>},
    {31, "ChrParamRobot", make<ChrParamRobot>},
    {32, "ChrParamTurtleCannon", make<ChrParamTurtleCannon>},
    {33, "ChrParamSpider", make<ChrParamSpider>},
    {34, "ChrParamZeus", make<ChrParamZeus>},
    {35, "ChrParamGolem", make<ChrParamGolem>},
    {36, "ChrParamTreant", make<ChrParamTreant>},
    {37, "ChrParamMinotaur", make<ChrParamMinotaur>},
    {38, "ChrParamChimera", make<ChrParamChimera>},
    {40, "ChrParamMerman", make<ChrParamMerman>},
    {41, "ChrParamAmazones", make<ChrParamAmazones>},
    {42, "ChrParamKraken", make<ChrParamKraken>},
    {43, "ChrParamVenus", make<ChrParamVenus>},
    {44, "ChrParamSwordman", make<ChrParamSwordman>},
    {45, "ChrParamArcher", make<ChrParamArcher>},
    {46, "ChrParamMage", make<ChrParamMage>},
    {47, "ChrParamCatapult", make<ChrParamCatapult>},
    {48, "ChrParamTrooper", make<ChrParamTrooper>},
    {49, "ChrParamCyclops", make<ChrParamCyclops>},
    {50, "ChrParamDrgrider", make<ChrParamDrgrider>},
    {51, "ChrParamBalloon", make<ChrParamBalloon>},
    {52, "ChrParamGhost", make<ChrParamGhost>},
    {54, "ChrParamFrog", make<ChrParamFrog>},
    {55, "ChrParamFairy", make<ChrParamFairy>},
    {56, "ChrParamBerserker", make<ChrParamBerserker>},
    {57, "ChrParamUncleHouse", make<ChrParamUncleHouse>},
    {58, "ChrParamNyanko", make<ChrParamNyanko>},
    {59, "ChrParamSuccubus", make<ChrParamSuccubus>},
    {60, "ChrParamRedDragon", make<ChrParamRedDragon>},
    {61, "ChrParamElf", make<ChrParamElf>},
    {62, "ChrParamTroll", make<ChrParamTroll>},
    {63, "ChrParamMandragora", make<ChrParamMandragora>},
    {64, "ChrParamOwl", make<ChrParamOwl>},
    {65, "ChrParamGiantRobot", make<ChrParamGiantRobot>},
    {66, "ChrParamChibiDragon", make<ChrParamChibiDragon>},
    {67, "ChrParamCrazyFlower", make<ChrParamCrazyFlower>},
    {68, "ChrParamBat", make<ChrParamBat>},
    {69, "ChrParamRhino", make<ChrParamRhino>},
    {70, "ChrParamGoblinBike", make<ChrParamGoblinBike>},
    {71, "ChrParamValkyrie", make<ChrParamValkyrie>},
    {72, "ChrParamFattySwordMan", make<ChrParamFattySwordMan>},
    {73, "ChrParamHydra", make<ChrParamHydra>},
    {74, "ChrParamBommerFather", make<ChrParamBommerFather>},
    {75, "ChrParamSnowChild", make<ChrParamSnowChild>},
    {76, "ChrParamSnowMan", make<ChrParamSnowMan>},
    {77, "ChrParamSnowMan", make<ChrParamSnowMan>},
    {78, "ChrParamFox", make<ChrParamFox>},
    {79, "ChrParamSamuraiBeetle", make<ChrParamSamuraiBeetle>},
    {80, "ChrParamGiantBaby", make<ChrParamGiantBaby>},
    {81, "ChrParamPenguin", make<ChrParamPenguin>},
    {82, "ChrParamGiantPanda", make<ChrParamGiantPanda>},
    {83, "ChrParamChibiClops", make<ChrParamChibiClops>},
    {84, "ChrParamChibiClopsFuusen", make<ChrParamChibiClopsFuusen>},
    {85, "ChrParamSgk", make<ChrParamSgk>},
    {86, "ChrParamBlueDragon", make<ChrParamBlueDragon>},
    {88, "ChrParamaGLM", make<ChrParamaGLM>},
    {89, "ChrParamKorpokkur", make<ChrParamKorpokkur>},
    {90, "ChrParamNmk", make<ChrParamNmk>},
    {91, "ChrParamNmkChild", make<ChrParamNmkChild>},
    {92, "ChrParamStn", make<ChrParamStn>},
    {93, "ChrParamWitch", make<ChrParamWitch>},
    {94, "ChrParamWitchMeteor", make<ChrParamWitchMeteor>},
    {95, "ChrParamKng", make<ChrParamKng>},
    {96, "ChrParamQbe", make<ChrParamQbe>},
    {97, "ChrParamRhino", make<ChrParamRhino>},
    {98, "ChrParamGat", make<ChrParamGat>},
    {99, "ChrParamNbb", make<ChrParamNbb>},
    {100, "ChrParamCap", make<ChrParamCap>},
    {101, "ChrParamLilith", make<ChrParamLilith>},
    {102, "ChrParamLilithChild", make<ChrParamLilithChild>},
    {103, "ChrParamOni", make<ChrParamOni>},
    {104, "ChrParamChibiBlue", make<ChrParamChibiBlue>},
};

}  // namespace

// The address points into the constant table, so it stays valid for the whole run and must not be
// freed.
const ChrParamFactory::KindEntry* ChrParamFactory::findKind(int kind) {
    // A plain scan from the top, so the rows need not be sorted and the numbers may have gaps; 24,
    // 39, 53 and 87, for example, have no row. If a number stood in two rows, the first would win
    // and the second would never be used.
    for (const KindEntry& entry : kKindTable) {
        if (entry.kind == kind) return &entry;
    }
    // Null is the normal answer for a number without a row, and both callers below test for it
    // before they read the entry.
    return nullptr;
}

// Kind 78 finds its row and builds a ChrParamFox; kind 39 has none and builds the plain unit. The
// caller gets an object either way, as new throws instead of returning null, and has to release
// it. Because an unknown number passes quietly, a forgotten row shows only in a unit that lacks
// its special behaviour.
ChrParam* ChrParamFactory::create(int kind) {
    const KindEntry* entry = findKind(kind);
    return entry ? entry->make() : makePlain();
}

// Follows the same lookup as create but builds nothing, so it can be asked freely. The name is no
// unique key: 76 and 77 both answer ChrParamSnowMan.
const char* ChrParamFactory::getKindClassName(int kind) {
    const KindEntry* entry = findKind(kind);
    // The text belongs to the table or to the class constant, so the caller only reads it. A
    // number without a row gives the plain name and not null.
    return entry ? entry->className : kPlainClassName;
}

// The length goes out through count because a pointer to the first row no longer carries it; a
// caller must stay below that count, as no end marker closes the table.
const ChrParamFactory::KindEntry* ChrParamFactory::getKindTable(size_t& count) {
    // Whole size divided by row size gives the number of rows, so a new row is counted without a
    // change here. This works only where kKindTable is visible as an array; on the returned
    // pointer the same division would give a wrong number.
    count = sizeof(kKindTable) / sizeof(kKindTable[0]);
    return kKindTable;
}

}  // namespace BtlServer
