// The larger floor pictures driven by their effect steps as the simulation
// sends them, under the frame pump: the uncle, the rush, the beans, the lift
// and throw, the volley and the bouncing bomb.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeDamageFloorBomSkill.h"
#include "Battle/Client/DrawNodeDamageFloorKng.h"
#include "Battle/Client/DrawNodeDamageFloorKor.h"
#include "Battle/Client/DrawNodeDamageFloorOniBeans.h"
#include "Battle/Client/DrawNodeDamageFloorQbe.h"
#include "Battle/Client/DrawNodeDamageFloorUncle.h"
#include "Battle/Client/DrawNodeManager.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "DamageFloorFixture.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "engine/io/FileUtils.h"
#include "support/JsonText.h"

namespace executortest {
namespace {

using namespace BtlClient;
using Uncle = DrawNodeDamageFloorUncle;

// Mirrored columns in this file are worked out as kWidth - 1 - x, since columns count from 0:
// column 5 becomes 24 and column 12 becomes 17. Changing the width moves those expectations with
// it, but not the literal columns used by the pull cases of the rush.
constexpr int kWidth = 30;  // the executor's field width in these tests

// Counts the direct children of the field that are a BattleEffectNode or derive from it; nodes
// nested deeper are not seen. The comparison yields 0 or 1, which is added to the sum.
int fieldEffects(engine::Node* field) {
    int n = 0;
    for (engine::Node* child : field->getChildren()) n += dynamic_cast<BattleEffectNode*>(child) != nullptr;
    return n;
}

// --- the uncle ---------------------------------------------------------------------------------

class UncleFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        std::vector<std::string> names;
        // Registers the four animation kinds of each type with equipment 0, so the model knows the
        // plain names and none of the "_rare" ones. The tests that play animations therefore stay
        // with equipment that gives plain names.
        for (int type = 0; type < Uncle::kTypeCount; ++type) {
            for (int anm = 0; anm < 4; ++anm) names.push_back(Uncle::getAnmName(type, anm, 0));
        }
        addSparkModel("KPKb", names, {});
        addSparkModel("HOUSE", {"std"});
        // HOUSEB differs from HOUSE by its "bullet" point. The placement test needs one maker with
        // such a point and one without, to reach both ways of choosing where the uncle appears.
        addSparkModel("HOUSEB", {"std"}, {{"bullet", 30, 60}});
        recordSounds({"SE_WEP_KPK_ATTACK_GO", "SE_WEP_KPK_ATTACK_DAMAGE", "SE_WEP_KPK_BOM_GO", "SE_WEP_KPK_BOM_DAMAGE",
                      "SE_WEP_KPK_CHARM_GO", "SE_WEP_KPK_CHARM_DAMAGE", "SE_WEP_KPK_PARAL_GO",
                      "SE_WEP_KPK_PARAL_DAMAGE", "SE_WEP_KPK_POISON_GO", "SE_WEP_KPK_POISON_DAMAGE",
                      "SE_WEP_KPK_SLEEP_GO", "SE_WEP_KPK_SLEEP_DAMAGE", "SE_WEP_KPK_SKILL_GO",
                      "SE_WEP_KPK_SKILL_DAMAGE", "SE_WEP_KPK_SP_GO"});
    }
    // Makes the uncle as floor kind 4 with a life of -1, so that it ends through its effect steps
    // and not by running out of time. The default maker id 0 stands for no maker; the default
    // position is the column 10, row 4 that later expectations count from.
    Uncle* uncle(int team = 1, unsigned maker = 0, const FXYH& at = FXYH(10.f, 4.f, 0.f)) {
        return floorOf<Uncle>(4, team, -1, maker, at);
    }
};

// The number in the name is the type plus one, so type 3 gives "04". Types outside 0 to 7 fall
// back to "01", as 8 and -1 show. Equipment 2 appends "_rare" after the kind's suffix, while 0 and
// 1 append nothing.
TEST_F(UncleFloorTest, TheNamesCarryTheTypeTheKindAndTheRareEquipment) {
    struct Case {
        int type, kind, equip;
        const char* name;
    };
    for (const Case& c : {Case{0, 0, 1, "KPKb_osuan01"}, Case{3, 1, 2, "KPKb_osuan04_atk_rare"},
                          Case{1, 2, 0, "KPKb_osuan02_kyoro"}, Case{7, 3, 2, "KPKb_osuan08_return_rare"},
                          Case{8, 0, 0, "KPKb_osuan01"}, Case{-1, 1, 0, "KPKb_osuan01_atk"}}) {
        EXPECT_EQ(c.name, Uncle::getAnmName(c.type, c.kind, c.equip)) << c.type << " " << c.kind;
    }
    // A set drops duplicates, so a size of 32, from 8 types times 4 kinds, proves that no two
    // combinations share a name.
    std::set<std::string> all;
    for (int type = 0; type < Uncle::kTypeCount; ++type) {
        for (int kind = 0; kind < 4; ++kind) all.insert(Uncle::getAnmName(type, kind, 2));
    }
    EXPECT_EQ(32u, all.size());
    // The dive and damage sounds by type; an unknown type sounds as the plain uncle.
    const std::vector<std::pair<const char*, const char*>> cues = {
        {"SE_WEP_KPK_ATTACK_GO", "SE_WEP_KPK_ATTACK_DAMAGE"}, {"SE_WEP_KPK_BOM_GO", "SE_WEP_KPK_BOM_DAMAGE"},
        {"SE_WEP_KPK_CHARM_GO", "SE_WEP_KPK_CHARM_DAMAGE"},   {"SE_WEP_KPK_PARAL_GO", "SE_WEP_KPK_PARAL_DAMAGE"},
        {"SE_WEP_KPK_POISON_GO", "SE_WEP_KPK_POISON_DAMAGE"}, {"SE_WEP_KPK_SLEEP_GO", "SE_WEP_KPK_SLEEP_DAMAGE"},
        {"SE_WEP_KPK_SKILL_GO", "SE_WEP_KPK_SKILL_DAMAGE"},   {"SE_WEP_KPK_SP_GO", "SE_WEP_KPK_ATTACK_DAMAGE"},
        {"SE_WEP_KPK_ATTACK_GO", "SE_WEP_KPK_ATTACK_DAMAGE"},
    };
    // The table has nine rows for eight types: row 8 is the out-of-range type and repeats row 0.
    // Type 7 is the one whose two cues come from different families, with its own dive sound but
    // the damage sound of type 0.
    for (int type = 0; type < static_cast<int>(cues.size()); ++type) {
        EXPECT_STREQ(cues[type].first, Uncle::getDiveSEName(type)) << type;
        EXPECT_STREQ(cues[type].second, Uncle::getDamageSEName(type)) << type;
    }
    EXPECT_STREQ("SE_WEP_KPK_ATTACK_GO", Uncle::getDiveSEName(-2));
}

// A maker with a "bullet" point places the uncle exactly there. Otherwise it stands two columns
// forward of the maker, and forward depends on the team: from column 25, team 1 gets 27 and faces
// right, team 2 gets 23 and faces left.
TEST_F(UncleFloorTest, ItAppearsAtTheMakersBulletPointOrTwoColumnsBesideIt) {
    DrawNodeChr* withPoint = unit(3, FXYH(5.f, 4.f, 0.f), "HOUSEB");
    DrawNodeChr* plain = unit(4, FXYH(25.f, 6.f, 0.f), "HOUSE", 2);
    ASSERT_NE(nullptr, withPoint);
    ASSERT_NE(nullptr, plain);
    FXYH bullet;
    ASSERT_TRUE(withPoint->getNodePos("bullet", bullet));

    struct Case {
        int team;
        unsigned maker;
        FXYH at;
        bool facesRight;
    };
    for (const Case& c : {Case{1, 3, bullet, true}, Case{1, 4, FXYH(27.f, 6.f, 0.f), true},
                          Case{2, 4, FXYH(23.f, 6.f, 0.f), false}}) {
        SCOPED_TRACE(c.maker);
        Uncle* node = uncle(c.team, c.maker);
        ASSERT_NE(nullptr, node);
        // Step 0 carries the type and the dive delay, here 3 and 8. Type 3 explains both the
        // animation "KPKb_osuan04" and the PARAL sound expected below.
        step(node, 0, 3, 8);
        EXPECT_FLOAT_EQ(c.at.x, node->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(c.at.y, node->getBattleFieldPos().y);
        EXPECT_FLOAT_EQ(c.at.h, node->getBattleFieldPos().h);
        EXPECT_EQ(c.facesRight, node->getModel()->getScaleX() > 0.f);
        EXPECT_EQ("KPKb_osuan04", current(node));
        EXPECT_EQ(std::vector<std::string>{"SE_WEP_KPK_PARAL_GO"}, heard.started());
    }
    // Without its maker it stays where it was made, silent.
    Uncle* lone = uncle(1, 77);
    step(lone, 0, 3, 8);
    EXPECT_FLOAT_EQ(10.f, lone->getBattleFieldPos().x);
    EXPECT_TRUE(heard.started().empty());
    EXPECT_EQ(3, lone->getUncleType());
    EXPECT_EQ(8, lone->getDiveDelay());
}

// For types 0 to 6 the third step value has no say in which sound is played: type 0 and type 3
// sound once, type 1 sounds again 0.1 s later. For type 7 its decimal digits are hit counts,
// lowest digit for type 0. In 302 type 2 has three hits and type 0 has two, so CHARM sounds first
// and ATTACK follows.
TEST_F(UncleFloorTest, StrikesShowTheTypesEffectAndPlayItsDamageSoundsInHitOrder) {
    struct Case {
        int type;
        int digits;
        std::vector<std::string> now, after01, after02;
    };
    const std::vector<Case> cases = {
        {0, 0, {"SE_WEP_KPK_ATTACK_DAMAGE"}, {}, {}},
        {3, 5, {"SE_WEP_KPK_PARAL_DAMAGE"}, {}, {}},
        {1, 9, {"SE_WEP_KPK_BOM_DAMAGE"}, {"SE_WEP_KPK_BOM_DAMAGE"}, {}},
        {7, 302, {"SE_WEP_KPK_CHARM_DAMAGE"}, {"SE_WEP_KPK_ATTACK_DAMAGE"}, {}},
        {7, 40, {"SE_WEP_KPK_BOM_DAMAGE"}, {"SE_WEP_KPK_BOM_DAMAGE"}, {}},
        {7, 0, {}, {}, {}},
        {7, 1234567, {"SE_WEP_KPK_ATTACK_DAMAGE"}, {"SE_WEP_KPK_BOM_DAMAGE"}, {"SE_WEP_KPK_CHARM_DAMAGE"}},
        {7, 1111, {"SE_WEP_KPK_ATTACK_DAMAGE"}, {"SE_WEP_KPK_BOM_DAMAGE"}, {"SE_WEP_KPK_CHARM_DAMAGE"}},
        {7, -25, {}, {}, {}},
    };
    // Reading heard.started() also empties the record, so each of the three reads in a round sees
    // just the sounds started since the read before it. Leaving one out would push its sounds into
    // the next expectation, even across cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.digits));
        Uncle* node = uncle();
        step(node, 0, c.type, 8);  // no maker: nothing placed, nothing heard
        // Taken after the uncle was made, so it includes the uncle. The strike ends the uncle
        // without taking it off the field at once, which is why the count must grow by exactly
        // one, even for type 7 with no hits at all.
        const size_t children = field->getChildren().size();
        step(node, 2, 1, c.digits, 0);
        EXPECT_EQ(c.now, heard.started());
        EXPECT_TRUE(node->isEnded());
        EXPECT_FALSE(node->isVisible());
        EXPECT_EQ(nullptr, node->getModel());
        EXPECT_EQ(children + 1, field->getChildren().size());  // the effect, or the spreading emitter
        // A delay started now runs from the next frame: 0.1 s has passed after 4 frames, 0.2 s after 7.
        pump.step(4);
        EXPECT_EQ(c.after01, heard.started());
        pump.step(3);
        EXPECT_EQ(c.after02, heard.started());
    }
}

// A diving uncle ignores the cell named by a later move and goes to its target's own position (14,
// 6), which is not mirrored for team 2. Without a dive the cell (12, 5) counts, and team 2 mirrors
// it to column 17.
TEST_F(UncleFloorTest, ADiveStrikesAfterItsDelayAndAMoveAfterItFollowsTheTarget) {
    DrawNodeChr* target = unit(7, FXYH(14.f, 6.f, 0.f), "HOUSE", 2);
    ASSERT_NE(nullptr, target);
    struct Case {
        int team;
        bool dive;
        float x, y;
    };
    for (const Case& c : {Case{1, true, 14.f, 6.f}, Case{1, false, 12.f, 5.f}, Case{2, false, kWidth - 1 - 12.f, 5.f},
                          Case{2, true, 14.f, 6.f}}) {
        SCOPED_TRACE(std::to_string(c.team) + (c.dive ? " dive" : " walk"));
        Uncle* node = uncle(c.team);
        // The delay of 100 frames is far longer than the frames pumped in a round, so the dive
        // cannot strike and end the uncle before its move has been checked.
        step(node, 0, 2, 100);
        if (c.dive) {
            // The last value of step 3 is the id of the unit to dive at; 7 is the target made
            // above.
            step(node, 3, 1, 0, 7);
            EXPECT_EQ("KPKb_osuan03_atk", current(node));
        }
        // The move takes 6 frames to reach (12, 5). Pumping 8 leaves room for the late start of an
        // action, so the uncle has arrived when its position is read.
        step(node, 1, 6, 12, 5);
        pump.step(8);
        EXPECT_FLOAT_EQ(c.x, node->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(c.y, node->getBattleFieldPos().y);
        EXPECT_EQ(c.x > 10.f, node->getModel()->getScaleX() > 0.f);  // it faces where it goes
        EXPECT_FALSE(node->isEnded());
    }
    // The dive strikes once its delay of 8 frames has passed.
    Uncle* diver = uncle();
    // With a delay of 8, the uncle must still be there after 7 frames and be gone after 10. The
    // gap of three frames keeps the test from depending on the exact frame in which the delay runs
    // out.
    step(diver, 0, 0, 8);
    step(diver, 3, 1, 0, 7);
    pump.step(7);
    EXPECT_FALSE(diver->isEnded());
    pump.step(3);
    EXPECT_TRUE(diver->isEnded());
    heard.started();
    // A move after a dive whose target is gone goes where it is sent.
    Uncle* lost = uncle();
    step(lost, 0, 0, 100);
    // No unit has id 99, so the target lookup finds nothing and the move falls back to its own
    // cell (12, 5).
    step(lost, 3, 1, 0, 99);
    step(lost, 1, 3, 12, 5);
    pump.step(5);
    EXPECT_FLOAT_EQ(12.f, lost->getBattleFieldPos().x);
}

// The walk runs at 6 cells a second and the fade takes 0.7 of the time for the last five cells.
// From 10 cells away that is 10/6 s of walking, with the fade starting after 5/6 s, or 25 frames,
// and lasting 0.7 * 5/6 s. From 3 cells the fade starts at once and lasts 0.7 * 0.5 = 0.35 s.
TEST_F(UncleFloorTest, TheWalkHomeFadesOverItsLastFiveCellsOrAllTheWayWhenShorter) {
    ASSERT_NE(nullptr, unit(3, FXYH(0.f, 4.f, 0.f), "HOUSE"));
    struct Case {
        float from;
        float returnSec;
        float fadeSec;
        int fadeStartFrame;  // after the look-around
    };
    for (const Case& c : {Case{3.f, 0.5f, 0.35f, 0}, Case{10.f, 5.f / 3.f, 0.7f * 5.f / 6.f, 25}}) {
        SCOPED_TRACE(c.from);
        Uncle* node = uncle(1, 3, FXYH(c.from, 4.f, 0.f));
        // Step 4 plays the look-around first. The return and fade times are already fixed at this
        // point, so they can be read before any frame has run.
        step(node, 4, 5);
        EXPECT_EQ("KPKb_osuan01_kyoro", current(node));
        EXPECT_FLOAT_EQ(c.returnSec, node->getReturnSec());
        EXPECT_FLOAT_EQ(c.fadeSec, node->getFadeSec());
        // After 54 frames the look-around is over and the walk has just begun, so the frames
        // counted from here on are frames of the walk.
        pump.step(54);
        EXPECT_EQ("KPKb_osuan01_return", current(node));
        EXPECT_LT(node->getModel()->getScaleX(), 0.f);  // home lies to the left
        // For the long walk the fade is bracketed: still fully opaque 23 frames in, and less than
        // opaque 4 frames later, around the expected start at frame 25. The short walk must
        // already be fading after 2 frames.
        if (c.fadeStartFrame > 0) {
            pump.step(c.fadeStartFrame - 2);
            EXPECT_EQ(255, node->getModel()->getOpacity());
            pump.step(4);
        } else {
            pump.step(2);
        }
        EXPECT_LT(node->getModel()->getOpacity(), 255);
        pump.runSeconds(c.returnSec);
        EXPECT_FLOAT_EQ(0.f, node->getBattleFieldPos().x);
        pump.step(3);
        EXPECT_TRUE(node->isEnded());
    }
    // With the maker gone it only looks around.
    Uncle* orphan = uncle(1, 88, FXYH(6.f, 4.f, 0.f));
    step(orphan, 4, 5);
    pump.step(120);
    EXPECT_FALSE(orphan->isEnded());
    // A walk of no length ends right after the look-around.
    Uncle* home = uncle(1, 3, FXYH(0.f, 4.f, 0.f));
    // Home and start are the same cell, so the distance is 0 and so is the fade time. The 56
    // frames allow for the look-around plus two frames to finish.
    step(home, 4, 5);
    EXPECT_FLOAT_EQ(0.f, home->getFadeSec());
    pump.step(56);
    EXPECT_TRUE(home->isEnded());
}

// Types are ranked by their digit, highest count first, and on equal counts the lower type wins:
// 2000100 gives type 6 before type 2, 5000050 gives 1 before 6. At most three are picked, as
// 9999999 shows. A lone type is picked twice, so 40 gives {1, 1}, and no hits give nothing.
TEST_F(UncleFloorTest, TheSpecialUnclesPicksFollowTheHitCounts) {
    struct Case {
        int digits;
        std::vector<int> types;
    };
    for (const Case& c : {Case{302, {2, 0}}, Case{40, {1, 1}}, Case{0, {}}, Case{9999999, {0, 1, 2}},
                          Case{5000050, {1, 6}}, Case{1, {0, 0}}, Case{2000100, {6, 2}}}) {
        // The array is left unset on purpose of no value: the function fills the first n entries,
        // and the vector is built from those n and reads no further.
        int picked[3];
        const int n = Uncle::pickSpecialDamageTypes(c.digits, picked);
        EXPECT_EQ(c.types, std::vector<int>(picked, picked + n)) << c.digits;
    }
}

// --- the rush ----------------------------------------------------------------------------------

class QbeFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("QBE", {"sk_tama01", "sk_tama01_s", "sk_tama01_e", "sk_tama02", "sk_tama02_s", "sk_tama02_e",
                              "sk_tama03", "sk_tama03_s", "sk_tama03_e", "sk_tama04", "sk_tama04_s", "sk_tama04_e",
                              "sk_sdw", "sk_cut", "sk_hit"});
    }
    // The rush's effect nodes by the order they came, with the frame each
    // came on and the frame it first moved down the field.
    struct Image {
        // Used for comparison while run() holds the nodes. run() releases them before it returns,
        // so a test must not follow this pointer afterwards; the other members are plain copies
        // made for that use.
        QbeEffectNode* node;
        int born;
        float startRow;
        // Stays -1 until the image is first seen below its starting row. That value is also the
        // mark that the frame is still to be recorded, so later movement does not overwrite it.
        int rushFrom = -1;
        bool shadow;
        float scaleX;
        float column;
    };
    struct Spark {
        float row;
        float column;
        float scale;
    };
    struct Show {
        std::vector<Image> images;
        std::vector<Spark> cuts, hits;
    };
    // Sends the rush step and records what appears on the field: frame 0 is the state right after
    // the step, and frame n the state after n pumps. Images are kept in the order in which they
    // were first seen, which the wave test relies on.
    Show run(DrawNodeDamageFloorQbe* node, int length, int width, int offsetTimes2, int frames) {
        Show show;
        // Every node seen is held until the end, so that a node made later
        // cannot take a gone one's address and pass for it.
        std::set<engine::Node*> seen;
        // Returns true the first time a node is seen and retains it at that moment, so there is
        // exactly one retain per node in the set. The release loop at the end of run() matches it
        // one for one.
        auto hold = [&](engine::Node* child) {
            const bool fresh = seen.insert(child).second;
            if (fresh) child->retain();
            return fresh;
        };
        auto look = [&](int frame) {
            for (engine::Node* child : field->getChildren()) {
                // A known child is examined just for the start of its rush. The margin of 0.001
                // rows keeps rounding from being taken for movement.
                if (!hold(child)) {
                    for (Image& image : show.images) {
                        if (image.node == child && image.rushFrom < 0 &&
                            image.node->getBattleFieldPos().y > image.startRow + 0.001f) {
                            image.rushFrom = frame;
                        }
                    }
                    continue;
                }
                // The picture is expected as the first child of the node. A node that is still
                // empty or whose first child is something else gives null, and the checks below
                // have to allow for that.
                auto* model = child->getChildren().empty()
                                  ? nullptr
                                  : dynamic_cast<AEAnm::AnmNode*>(child->getChildren().front());
                // Images and shadows are the same node class, so the playing animation tells them
                // apart: "sk_sdw" marks a shadow. The initialiser follows the order of Image's
                // members, so a member added there must be added here too.
                if (auto* qbe = dynamic_cast<QbeEffectNode*>(child)) {
                    const bool shadow = model && model->isCurrentAnm("sk_sdw");
                    show.images.push_back({qbe, frame, qbe->getBattleFieldPos().y, -1, shadow,
                                           model ? model->getScaleX() : 0.f, qbe->getBattleFieldPos().x});
                } else if (model && (model->isCurrentAnm("sk_cut") || model->isCurrentAnm("sk_hit"))) {
                    // The cast is unchecked. It relies on cut and hit sparks being placed on the
                    // field inside a BattleFieldPosNode, which gives their row and column.
                    auto* holder = static_cast<BattleFieldPosNode*>(child);
                    Spark spark{holder->getBattleFieldPos().y, holder->getBattleFieldPos().x, model->getScaleY()};
                    (model->isCurrentAnm("sk_cut") ? show.cuts : show.hits).push_back(spark);
                }
            }
        };
        // Everything already on the field, the rush's own floor node included, is marked as seen
        // before the step. Otherwise look(0) would treat old nodes as having come with the rush.
        for (engine::Node* child : field->getChildren()) hold(child);
        step(node, 1, length, width, offsetTimes2);
        look(0);
        for (int frame = 1; frame <= frames; ++frame) {
            pump.step();
            look(frame);
        }
        for (engine::Node* child : seen) child->release();
        return show;
    }
};

// The third step value is twice the column offset, so 2 shifts the images by one cell, from column
// 10 to 11. The 90 frames cover the last start, at frame 57, with room for the sparks that follow.
TEST_F(QbeFloorTest, TenImagesRushInThreeWavesWithTheirSparks) {
    auto* node = floorOf<DrawNodeDamageFloorQbe>(18);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(nullptr, node->getModel());
    const Show show = run(node, 10, 24, 2, 90);
    ASSERT_EQ(11u, show.images.size());  // ten images and the first one's shadow
    std::vector<int> born, rush;
    for (const Image& image : show.images) {
        if (image.shadow) continue;
        born.push_back(image.born);
        rush.push_back(image.rushFrom);
        EXPECT_FLOAT_EQ(11.f, image.column);  // the column offset, one cell
        EXPECT_FLOAT_EQ(1.f, image.scaleX);
    }
    // In the order they come: images 0, 1, 2, 4, 3, 5, 7, 6, 8, 9, spawned at
    // frames 0, 15, 18, 20, 21, 23, 25, 26, 28, 31 and rushing from 47, then
    // 51 (1 to 3), 54 (4 to 6) and 57 (7 to 9). A delay started in a frame
    // runs from the next one, and a move shows from its second frame: the
    // floor's delay adds 1, the image's own delay and its first move 1 each.
    const std::vector<int> spawn = {0, 15, 18, 20, 21, 23, 25, 26, 28, 31};
    // Listed in order of arrival, not by image number, which is why the values are not sorted: the
    // fourth to arrive is image 4 and starts at 54, the fifth is image 3 and starts at 51.
    const std::vector<int> start = {47, 51, 51, 54, 51, 54, 57, 54, 57, 57};
    for (size_t i = 0; i < spawn.size(); ++i) {
        // The first image is made by the step itself and is seen at frame 0. The others wait on a
        // delay and show one frame after their spawn: image 1 spawns at 15 and is seen at 16, then
        // starts at 51 and is first seen moving at 54.
        EXPECT_EQ(i == 0 ? 0 : spawn[i] + 1, born[i]) << i;
        EXPECT_EQ(start[i] + (i == 0 ? 2 : 3), rush[i]) << i;
    }
    // Rush length 10: cut sparks at offsets 0 and 5, ten hit sparks.
    EXPECT_EQ(2u, show.cuts.size());
    EXPECT_EQ(10u, show.hits.size());
    // In a field 24 wide the sparks are kept within columns 3 to 20. Those at row 10 or beyond
    // have passed the rush length and must have size 0.
    for (const Spark& spark : show.hits) {
        EXPECT_GE(spark.column, 3.f);
        EXPECT_LE(spark.column, 20.f);
        if (spark.row >= 10.f) {
            EXPECT_FLOAT_EQ(0.f, spark.scale);
        }
    }
    // Everything is gone once the rush is over.
    pump.step(120);
    EXPECT_TRUE(onField<QbeEffectNode>().empty());
    step(node, 5);
    EXPECT_TRUE(node->isEnded());
}

// Team 2 takes the same offset to the other side, 10 - 1 = 9, and its images are flipped by a
// negative X scale. The shadow shares the column but is left out of the flip check. With offset 0
// both sides would meet at column 10.
TEST_F(QbeFloorTest, TheOtherTeamsRushIsMirroredAndShiftedTheOtherWay) {
    auto* node = floorOf<DrawNodeDamageFloorQbe>(18, 2);
    const Show show = run(node, 10, 24, 2, 2);
    ASSERT_EQ(2u, show.images.size());
    for (const Image& image : show.images) {
        EXPECT_FLOAT_EQ(9.f, image.column);
        if (!image.shadow) {
            EXPECT_FLOAT_EQ(-1.f, image.scaleX);
        }
    }
    const Show none = run(floorOf<DrawNodeDamageFloorQbe>(18, 2), 10, 24, 0, 1);
    EXPECT_FLOAT_EQ(10.f, none.images.front().column);
}

// In a width of 24 the centre is 11.5. A column 6.5 away from it is drawn 6.5/9.5 of a cell
// inwards, so 5 becomes about 5.68, and columns at or past the edges end at 3 or 20. A width of 5
// has its centre at 2 and is too narrow for such margins; the result must still be finite.
TEST_F(QbeFloorTest, HitSparksArePulledIntoTheFieldAndShrinkDownTheRows) {
    struct Pull {
        float column;
        int width;
        float placed;
    };
    for (const Pull& p : {Pull{1.f, 24, 3.f}, Pull{22.f, 24, 20.f}, Pull{-4.f, 24, 3.f}, Pull{11.5f, 24, 11.5f},
                          Pull{5.f, 24, 5.f + 6.5f / 9.5f}, Pull{18.f, 24, 18.f - 6.5f / 9.5f},
                          Pull{2.f, 5, 2.f}, Pull{2.5f, 5, 1.f}}) {
        const float placed = QbeEffectNode::pullColumnIntoField(p.column, p.width);
        EXPECT_FLOAT_EQ(p.placed, placed) << p.column << " of " << p.width;
        EXPECT_TRUE(std::isfinite(placed));
    }
    struct Size {
        float row;
        int length;
        float size;
    };
    // Size falls evenly from 1 at row 0 towards one half at the end, as 1 - 0.5 * row / length:
    // row 5 of 10 gives 0.75 and row 9 gives 0.55. From the end on it is 0, and before row 0 it is
    // 1. Length 0 follows the same two limits, with no division needed.
    for (const Size& s : {Size{10.f, 10, 0.f}, Size{12.f, 10, 0.f}, Size{-1.f, 10, 1.f}, Size{0.f, 10, 1.f},
                          Size{5.f, 10, 0.75f}, Size{9.f, 10, 0.55f}, Size{0.f, 0, 0.f}, Size{-2.f, 0, 1.f}}) {
        EXPECT_FLOAT_EQ(s.size, QbeEffectNode::sizeAtRow(s.row, s.length)) << s.row << " of " << s.length;
    }
}

// --- the beans ---------------------------------------------------------------------------------

class BeansFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("ONI", {"ONI_mame01", "ONI_mame02", "ONI_mame03", "ONI_cursor01", "ONI_cursor01B",
                              "ONI_plant_exp", "ONI_plant_eff", "ONI_tama"});
        recordSounds({"SE_ONI_PLANT_BOM1"});
    }
    // The life is in frames. With -1 the beans stay until a step ends them; the test below passes
    // 3 to have them end by themselves.
    DrawNodeDamageFloorOniBeans* beans(int team = 1, int life = -1) {
        return floorOf<DrawNodeDamageFloorOniBeans>(22, team, life);
    }
};

// Walks one node through its whole life in the order the steps arrive: throw (1), ready (2), blink
// (5), eaten (7). The same node is used throughout, so each block starts from the state left by
// the one above it.
TEST_F(BeansFloorTest, BeansAreThrownWaitWithACursorBlinkAndAreEaten) {
    auto* node = beans(2);
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, node->getCursor());
    EXPECT_FALSE(node->getModel()->isVisible());
    EXPECT_FALSE(node->getCursor()->isVisible());
    EXPECT_LT(node->getModel()->getScaleX(), 0.f);  // the other team's beans

    // The throw aims at column 5, row 3 and lasts 30 frames. The beans appear at once, while the
    // cursor stays hidden until step 2 says they are ready.
    step(node, 1, 5, 3, 30);
    EXPECT_TRUE(node->getModel()->isVisible());
    EXPECT_FALSE(node->getCursor()->isVisible());
    EXPECT_EQ("beans01", current(node));
    pump.step(31);
    EXPECT_FLOAT_EQ(kWidth - 1 - 5.f, node->getBattleFieldPos().x);
    EXPECT_FLOAT_EQ(3.f, node->getBattleFieldPos().y);

    struct Ready {
        int p2;
        float scale;
    };
    // The value is a percentage when it is above zero, so 80 gives 0.8 and 200 gives 2. For 0 and
    // -10 the scale is 1.5.
    for (const Ready& r : {Ready{0, 1.5f}, Ready{200, 2.f}, Ready{150, 1.5f}, Ready{-10, 1.5f}, Ready{80, 0.8f}}) {
        step(node, 2, r.p2);
        EXPECT_FLOAT_EQ(r.scale, node->getExplosionScale()) << r.p2;
    }
    EXPECT_TRUE(node->getCursor()->isVisible());

    step(node, 5);
    EXPECT_NE(nullptr, node->getModel()->getActionByTag(DrawNodeDamageFloorOniBeans::kBlinkActionTag));
    // Being eaten must stop the blink as well as change the animation, because a blink toggles
    // visibility and would go on doing so during "beans02". The model stays visible for that
    // animation and is hidden after it.
    step(node, 7);
    EXPECT_EQ(nullptr, node->getModel()->getActionByTag(DrawNodeDamageFloorOniBeans::kBlinkActionTag));
    EXPECT_EQ("beans02", current(node));
    EXPECT_TRUE(node->getModel()->isVisible());
    pump.step(17);
    EXPECT_FALSE(node->getModel()->isVisible());
    EXPECT_FALSE(node->getCursor()->isVisible());

    auto* cancelled = beans();
    step(cancelled, 2, 150);
    step(cancelled, 10);
    EXPECT_FALSE(cancelled->getModel()->isVisible());
    EXPECT_FALSE(cancelled->getCursor()->isVisible());

    // With a life of 3 frames the beans end without any step. The cursor goes with them, so
    // getCursor() must give null and not a node that is gone.
    auto* short_lived = beans(1, 3);
    pump.step(5);
    EXPECT_TRUE(short_lived->isEnded());
    EXPECT_EQ(nullptr, short_lived->getCursor());
    auto* ended = beans();
    step(ended, 6);
    EXPECT_TRUE(ended->isEnded());
}

// The effect scale grows by a quarter per level above 3 and does not fall below 1.5: level 4 gives
// 1.75, level 7 gives 2.5, level 1 still 1.5. The scale of the flying beans depends on the unit
// size instead: 0.9, 1 and 1.3 for sizes 1, 2 and 3.
TEST_F(BeansFloorTest, ExplosionsScaleByLevelAndFlyTheBeansApart) {
    struct Case {
        int level;
        int unitSize;
        float effectScale;
        float beanScale;
    };
    for (const Case& c : {Case{3, 1, 1.5f, 0.9f}, Case{1, 2, 1.5f, 1.f}, Case{4, 3, 1.75f, 1.3f},
                          Case{5, 2, 2.f, 1.f}, Case{7, 2, 2.5f, 1.f}}) {
        SCOPED_TRACE(c.level);
        auto* node = beans();
        // The offset has to be set before step 8, which creates the burst and the flying beans at
        // that height.
        node->setExplosionOffsetOnFloor(engine::Point(4.f, 30.f), c.unitSize);
        const int before = fieldEffects(field);
        step(node, 8, 6, 2, c.level);
        EXPECT_FLOAT_EQ(c.effectScale, node->getEffectScale());
        EXPECT_FLOAT_EQ(6.f, node->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(2.f, node->getBattleFieldPos().y);
        EXPECT_EQ(std::vector<std::string>{"SE_ONI_PLANT_BOM1"}, heard.started());
        std::vector<OniBeansEffectNode*> flying = onField<OniBeansEffectNode>();
        ASSERT_EQ(6u, flying.size());
        // The six beans are the only effects put on the field itself. The burst and the cloud
        // become children of the floor node, where they are counted further down.
        EXPECT_EQ(before + 6, fieldEffects(field));
        for (OniBeansEffectNode* bean : flying) {
            auto* model = bean->getChildByTag(OniBeansEffectNode::kBeanTag);
            ASSERT_NE(nullptr, model);
            EXPECT_FLOAT_EQ(c.beanScale, model->getScaleX());
            EXPECT_FLOAT_EQ(30.f, model->getPositionY());
        }
        // The burst and the cloud sit at the offset on the floor.
        int blasts = 0;
        for (engine::Node* child : node->getChildren()) {
            if (child != node->getModel() && child != node->getCursor()) {
                ++blasts;
                EXPECT_FLOAT_EQ(30.f, child->getPositionY());
            }
        }
        EXPECT_EQ(2, blasts);
        // The beans leave the field within the next 15 frames, yet their last position is read
        // afterwards. The retain keeps them alive until then; the release in the loop below gives
        // it back.
        for (OniBeansEffectNode* bean : flying) bean->retain();
        pump.step(15);
        EXPECT_TRUE(onField<OniBeansEffectNode>().empty());
        float reach = 0.f;
        for (OniBeansEffectNode* bean : flying) {
            EXPECT_EQ(nullptr, bean->getChildByTag(OniBeansEffectNode::kBeanTag));
            reach = std::max(reach, std::fabs(bean->getBattleFieldPos().x - 6.f));
            bean->release();
        }
        // The bean that flies furthest travels 2.5 columns times the effect scale, so 3.75 at
        // level 3 and 6.25 at level 7. The largest distance is compared because the six end at
        // different columns.
        EXPECT_FLOAT_EQ(2.5f * c.effectScale, reach);
        pump.step(10);
        EXPECT_EQ(2, static_cast<int>(node->getChildren().size()));  // the blasts have gone
    }
}

// Step 9 changes the team first and then places the beans, so a node of team 1 sent to column 6
// lands on 23 as team 2. Step 8 keeps the team as it is, which the last two placements show after
// step 11 has swapped it back and forth.
TEST_F(BeansFloorTest, StepNineSwapsTheTeamBeforeMirroringAndElevenSwapsIt) {
    auto* node = beans(1);
    step(node, 9, 6, 2, 3);
    EXPECT_EQ(2, node->getTeam());
    EXPECT_FLOAT_EQ(kWidth - 1 - 6.f, node->getBattleFieldPos().x);
    step(node, 11);
    EXPECT_EQ(1, node->getTeam());
    step(node, 8, 6, 2, 3);
    EXPECT_FLOAT_EQ(6.f, node->getBattleFieldPos().x);
    step(node, 11);
    step(node, 8, 6, 2, 3);
    EXPECT_FLOAT_EQ(kWidth - 1 - 6.f, node->getBattleFieldPos().x);
}

// --- the lift and throw ------------------------------------------------------------------------

class KngFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        // "hold05" is the point on the maker where lifted units hang, and "move" is the point on a
        // lifted unit that is laid on it. Both must exist for the positions to be computed.
        addSparkModel("KNGM", {"std"}, {{"hold05", 12, 90}});
        addSparkModel("LIFT", {"std"}, {{"move", 2, 20}, {"hpbar", 0, 60}});
        addSparkEffects({"KNG_sk_eff02"}, 1.f);
        recordSounds({"SE_WEP_COMIC"});
    }
    // The maker at (12, 5) and three enemies of sizes 1, 3 and 2.
    DrawNodeDamageFloorKng* lifting(int team) {
        // Lifted units belong to the other team, 3 - team, and start at column 15 so that being
        // pulled to the maker's column 12 is visible. Their ids 11 to 13 go to slots 0 to 2 in the
        // order given to step 3.
        maker = unit(3, FXYH(12.f, 5.f, 0.f), "KNGM", team);
        for (int i = 0; i < 3; ++i) lifted[i] = unit(11 + i, FXYH(15.f, 5.f, 0.f), "LIFT", 3 - team, i == 0 ? 1 : i == 1 ? 3 : 2);
        auto* node = floorOf<DrawNodeDamageFloorKng>(17, team, -1, 3, FXYH(12.f, 5.f, 0.f));
        step(node, 3, 11, 12, 13);
        return node;
    }
    DrawNodeChr* maker = nullptr;
    DrawNodeChr* lifted[3] = {nullptr, nullptr, nullptr};
};

// The shadows go with the step itself, the positions follow with the first frame. Each slot sits a
// little further up the rows, at 4.9, 4.8 and 4.7, so units sharing a column do not share a row.
TEST_F(KngFloorTest, LiftedUnitsHangAtTheMakersHands) {
    DrawNodeDamageFloorKng* node = lifting(1);
    ASSERT_NE(nullptr, node);
    for (DrawNodeChr* unit : lifted) EXPECT_TRUE(unit->isHideShadow());
    pump.step();
    engine::Point hands;
    ASSERT_TRUE(maker->getNodePoint(hands, "hold05", false));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(12.f, lifted[i]->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(5.f - 0.1f * static_cast<float>(i + 1), lifted[i]->getBattleFieldPos().y);
        EXPECT_FLOAT_EQ(node->getSlot(i).liftRowOffset, 0.1f * static_cast<float>(i + 1));
        engine::Point ground;
        BattleFieldPosNode::GetPointFromBattleFieldPos(ground, lifted[i]->getBattleFieldPos());
        engine::Point move;
        ASSERT_TRUE(lifted[i]->getNodePoint(move, "move", false));
        // The unit's ground point plus the hands minus its own "move" point: this shifts the unit
        // so that "move" falls on the hands, whatever its model looks like.
        EXPECT_FLOAT_EQ(ground.x + hands.x - move.x, lifted[i]->getPositionX());
        EXPECT_FLOAT_EQ(ground.y + hands.y - move.y, lifted[i]->getPositionY());
    }
    EXPECT_EQ(1, node->getPhaseFrames());
}

TEST_F(KngFloorTest, ACancelledLiftDropsEachUnitAtItsCellForBothTeams) {
    // The simulation names the cell in the lifted enemy's own columns.
    for (int team : {1, 2}) {
        SCOPED_TRACE(team);
        DrawNodeDamageFloorKng* node = lifting(team);
        pump.step();
        step(node, 4);
        EXPECT_EQ(DrawNodeDamageFloorKng::PHASE_CANCEL, node->getPhase());
        // Step 5 drops the unit in slot 1. Its id in the lift info becomes 0 at once, so the lift
        // no longer holds it in place, while the fall from height 3 takes the next frames. The
        // shadow is allowed again but kept back for 10 frames of that fall.
        step(node, 5, 1, 20, 3);
        step(node, 5, 7, 20, 3);  // no such slot
        // The lifted unit is of the other team. For a team 1 maker it is a team 2 unit, so column
        // 20 has to be mirrored; for a team 2 maker it is a team 1 unit and 20 stands as sent.
        const float column = team == 1 ? static_cast<float>(executor->mirrorX(20)) : 20.f;
        EXPECT_FLOAT_EQ(column, lifted[1]->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(3.f, lifted[1]->getBattleFieldPos().h);
        EXPECT_FALSE(lifted[1]->isHideShadow());
        EXPECT_EQ(10, lifted[1]->getShadowHideFrames());
        EXPECT_EQ(0u, node->getLiftInfo().getChrID(1));
        pump.step(11);
        EXPECT_FLOAT_EQ(0.f, lifted[1]->getBattleFieldPos().h);
        EXPECT_FLOAT_EQ(3.f, lifted[1]->getBattleFieldPos().y);
        step(node, 10);
        EXPECT_TRUE(node->isEnded());
        // The second round makes units with the same ids again, so those of the first round have
        // to leave the field before it starts.
        for (DrawNodeChr* unit : lifted) unit->removeFromParent();
        maker->removeFromParent();
        pump.step();
    }
}

TEST_F(KngFloorTest, ThrownUnitsFlyTheirTableColumnSpinAndLandOnTheirFrame) {
    for (int team : {1, 2}) {
        SCOPED_TRACE(team);
        DrawNodeDamageFloorKng* node = lifting(team);
        pump.step();
        step(node, 6, 30);
        for (int slot = 0; slot < 3; ++slot) step(node, 7, slot, 20 + slot, 2 + slot);
        // The throw starts two columns from the maker, at 10 for team 1 and 14 for team 2. The
        // start cell is kept as whole numbers, so the row 4.9 becomes 4.
        const float side = team == 1 ? -2.f : 2.f;
        for (int slot = 0; slot < 3; ++slot) {
            const DrawNodeDamageFloorKng::SlotRecord& record = node->getSlot(slot);
            EXPECT_EQ(team == 1 ? executor->mirrorX(20 + slot) : 20 + slot, record.targetX);
            EXPECT_EQ(static_cast<int>(12.f + side), record.startX);
            EXPECT_EQ(static_cast<int>(5.f - 0.1f * static_cast<float>(slot + 1)), record.startY);
        }
        // Remembers what is on the field before the throw, so that effects appearing later can be
        // counted as landings. The set catches each one once, although it may be seen in many
        // frames.
        std::set<engine::Node*> before(field->getChildren().begin(), field->getChildren().end());
        std::set<engine::Node*> landings;
        std::map<int, int> landedOn;
        for (int frame = 0; frame < 40; ++frame) {
            // Read before the pump, because this is the frame number the pump is about to handle;
            // afterwards the counter has already moved on.
            const int n = node->getPhaseFrames();
            pump.step();
            for (engine::Node* child : field->getChildren()) {
                if (dynamic_cast<BattleEffectNode*>(child) && before.count(child) == 0) landings.insert(child);
            }
            for (int slot = 0; slot < 3; ++slot) {
                if (landedOn.count(slot) == 0 && node->getLiftInfo().getChrID(slot) == 0) landedOn[slot] = n;
            }
            if (n == 0) {
                // The first frame: table row 0, a twelfth of a turn by side.
                const DrawNodeDamageFloorKng::SlotRecord& record = node->getSlot(0);
                const auto& point = DrawNodeDamageFloorKng::getThrowPoint(0, 0);
                EXPECT_FLOAT_EQ(static_cast<float>(record.startX) +
                                    static_cast<float>(record.targetX - record.startX) * point.progress,
                                lifted[0]->getBattleFieldPos().x);
                EXPECT_FLOAT_EQ(point.height, lifted[0]->getBattleFieldPos().h);
                // 324 degrees is 360 - 36, so the two teams turn by the same angle in opposite
                // directions.
                EXPECT_FLOAT_EQ(team == 1 ? 324.f : 36.f, lifted[0]->getChrNode()->getRotation());
            }
        }
        // A throw of 30 frames lands on frame 29, its last one counted from 0. Each further slot
        // leaves 3 frames later, which gives 32 and 35.
        EXPECT_EQ((std::map<int, int>{{0, 29}, {1, 32}, {2, 35}}), landedOn);
        for (int slot = 0; slot < 3; ++slot) {
            const DrawNodeDamageFloorKng::SlotRecord& record = node->getSlot(slot);
            EXPECT_FLOAT_EQ(static_cast<float>(record.targetX), lifted[slot]->getBattleFieldPos().x);
            EXPECT_FLOAT_EQ(0.f, lifted[slot]->getBattleFieldPos().h);
            EXPECT_FALSE(lifted[slot]->isHideShadow());
            EXPECT_FLOAT_EQ(0.f, lifted[slot]->getChrNode()->getRotation());
        }
        EXPECT_EQ(3u, landings.size());
        EXPECT_EQ((std::vector<std::string>{"SE_WEP_COMIC", "SE_WEP_COMIC", "SE_WEP_COMIC"}), heard.started());
        step(node, 10);
        for (DrawNodeChr* unit : lifted) unit->removeFromParent();
        maker->removeFromParent();
        pump.step(20);
    }
}

// With two steps per call the handled frames are 0, 2, 4 and so on. Frame 29, the last of a
// 30-frame throw, is never handled itself, so landing has to react to a frame at or past it, here
// 30.
TEST_F(KngFloorTest, CatchingUpSkipsTableRowsAndLongThrowsHoldTheLastRow) {
    DrawNodeDamageFloorKng* node = lifting(2);
    pump.step();
    executor->stepsPerCall = 2;
    step(node, 6, 30);
    step(node, 7, 0, 20, 2);
    pump.step(2);
    // Two calls have advanced the counter to 4, but the last frame drawn was 2, hence the height
    // of table row 2.
    EXPECT_EQ(4, node->getPhaseFrames());
    const auto& row2 = DrawNodeDamageFloorKng::getThrowPoint(2, 0);
    EXPECT_FLOAT_EQ(row2.height, lifted[0]->getBattleFieldPos().h);
    pump.step(13);  // n = 28 flies
    EXPECT_NE(0u, node->getLiftInfo().getChrID(0));
    pump.step();  // n = 30 lands
    EXPECT_EQ(0u, node->getLiftInfo().getChrID(0));

    // A throw of 45 frames reads past the table's 42 rows: it holds row 41.
    executor->stepsPerCall = 1;
    // Step 6 starts the frame count again for a second throw. Slot 0 has already landed and been
    // cleared; slot 1 is still held and can be thrown by this one.
    step(node, 6, 45);
    step(node, 7, 1, 18, 4);
    pump.step(47);  // slot 1 leaves 3 frames late: it flies to n = 46, rows 42 on held at 41
    EXPECT_NE(0u, node->getLiftInfo().getChrID(1));
    EXPECT_FLOAT_EQ(18.f, lifted[1]->getBattleFieldPos().x);
    EXPECT_FLOAT_EQ(0.f, lifted[1]->getBattleFieldPos().h);
    pump.step();
    EXPECT_EQ(0u, node->getLiftInfo().getChrID(1));
    // Row 41 is the end of the flight, with full progress and no height, and larger rows give the
    // same. A negative row must not reach before the table: it yields the small progress of
    // 0.0305.
    for (int row : {41, 42, 100}) {
        EXPECT_FLOAT_EQ(1.f, DrawNodeDamageFloorKng::getThrowPoint(row, 2).progress);
        EXPECT_FLOAT_EQ(0.f, DrawNodeDamageFloorKng::getThrowPoint(row, 2).height);
    }
    EXPECT_FLOAT_EQ(0.0305f, DrawNodeDamageFloorKng::getThrowPoint(-3, 2).progress);
}

TEST_F(KngFloorTest, SlotsWithoutAUnitAreSkippedInEveryPhase) {
    maker = unit(3, FXYH(12.f, 5.f, 0.f), "KNGM");
    DrawNodeChr* one = unit(11, FXYH(15.f, 5.f, 0.f), "LIFT", 2);
    auto* node = floorOf<DrawNodeDamageFloorKng>(17, 1, -1, 3, FXYH(12.f, 5.f, 0.f));
    // Slot 0 is given id 0 and slot 2 an id that no unit has, so slot 1 alone holds a unit. Both
    // kinds of empty slot must be passed over while holding, dropping and throwing.
    step(node, 3, 0, 11, 99);
    EXPECT_EQ(11u, node->getLiftInfo().getChrID(1));
    pump.step();
    EXPECT_FLOAT_EQ(12.f, one->getBattleFieldPos().x);
    step(node, 5, 0, 3, 3);
    step(node, 5, 2, 3, 3);
    step(node, 6, 30);
    // Slots -1 and 3 lie just outside the three slots. The single sound counted below shows that
    // the throw of slot 1 is the one that lands.
    for (int slot : {0, 1, 2, -1, 3}) step(node, 7, slot, 20, 2);
    pump.step(40);
    EXPECT_FLOAT_EQ(static_cast<float>(executor->mirrorX(20)), one->getBattleFieldPos().x);
    EXPECT_TRUE(heard.started().size() == 1u);
    // Without its maker the lift holds nobody in place.
    maker->removeFromParent();
    auto* orphan = floorOf<DrawNodeDamageFloorKng>(17, 1, -1, 3);
    // Puts the unit back at column 15, away from where a lift would pull it, so that staying there
    // proves that nothing moved it.
    one->setBattleFieldPos(FXYH(15.f, 5.f, 0.f));
    step(orphan, 3, 11, 0, 0);
    pump.step(3);
    EXPECT_FLOAT_EQ(15.f, one->getBattleFieldPos().x);
}

// --- the volley --------------------------------------------------------------------------------

class KorFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("KORM", {"std", "sk_tama01", "sk_tama02", "sk_tama03", "sk_explosion01", "sk_explosion02",
                               "sk_explosion03"},
                      {{"bullet", 18, 42}});
        addSparkEffects({"explos_korrain"}, 1.f);
        recordSounds({"SE_KOR_BULLET", "SE_WEP_WOOD", "SE_KOR_HIT1", "SE_KOR_HIT2"});
        // Fixes the seed, so the random draws behind the volley repeat from run to run.
        Util::InitPresentationRand(7);
    }
    // Bullet 43 with landing sounds by main equipment.
    void landSounds(const char* list) {
        // Adds a bullet 43 built from a copy of the second record, so all fields but the id and
        // the sound list keep valid values, and then loads the whole table anew. It must run
        // before the volley, which reads the sounds when it makes its balls. A failed ASSERT here
        // leaves just this helper, not the calling test.
        Json::Value root =
            testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("MasterBullet.json"));
        Json::Value record = root["ParamArray"][1];
        record["bltID"] = 43;
        record["bltLandSEByMainEquip"] = list;
        root["ParamArray"].append(record);
        ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
    }
    // Sends step 3 and returns the balls in field order. The pointers are not retained, so they
    // may be used only while the balls are on the field. The null check is an EXPECT because
    // ASSERT needs a function returning void.
    std::vector<KorEffectNode*> volley(unsigned maker, int p2, int p3, int p4, int team = 1) {
        auto* node = floorOf<DrawNodeDamageFloorKor>(15, team, 60, maker);
        EXPECT_NE(nullptr, node);
        step(node, 3, p2, p3, p4);
        return onField<KorEffectNode>();
    }
};

// The values are packed in hundreds: 305 is a spread of 3 columns and 5 rows, 3004 a flight of 30
// frames with a delay of 4. The last value, 2, moves the centre forward from column 10 to 12. Ball
// i waits 4 + i frames, so the difference is 4 for all eight.
TEST_F(KorFloorTest, TheStepDecodesRadiiDelaysAndFlightAndThrowsEightBalls) {
    DrawNodeChr* maker = unit(3, FXYH(8.f, 4.f, 0.f), "KORM");
    ASSERT_NE(nullptr, maker);
    landSounds("1=SE_KOR_HIT1,2=SE_KOR_HIT2");
    maker->setMainEquipResIndex(2);
    std::vector<KorEffectNode*> balls = volley(3, 305, 3004, 2);
    ASSERT_EQ(8u, balls.size());
    std::set<int> delays;
    for (KorEffectNode* ball : balls) {
        SCOPED_TRACE(ball->getIndex());
        delays.insert(ball->getDelay() - ball->getIndex());
        EXPECT_EQ(30, ball->getFlightFrames());
        EXPECT_EQ("KORM", ball->getModelName());
        EXPECT_LE(std::fabs(ball->getTarget().x - 12.f), 3.f);
        EXPECT_LE(std::fabs(ball->getTarget().y - 4.f), 5.f);
        EXPECT_FLOAT_EQ(3.75f, ball->getBattleFieldPos().y);
        // Kind 0 takes the landing sound of the maker's main equipment, here 2, and other kinds
        // that of equipment 1. Ball 0 is always of kind 0, so at least one ball uses the maker's
        // sound.
        if (ball->getIndex() == 0) {
            EXPECT_EQ(0, ball->getKind());
            EXPECT_EQ("SE_KOR_HIT2", ball->getBurstSound());
        } else {
            EXPECT_EQ(ball->getKind() == 0 ? "SE_KOR_HIT2" : "SE_KOR_HIT1", ball->getBurstSound());
        }
    }
    EXPECT_EQ(std::set<int>{4}, delays);
    // Ball 0 has a delay of 4: nothing is shown after 3 frames, and its picture and the launch
    // sound come with the fourth.
    pump.step(3);
    EXPECT_EQ(nullptr, balls[0]->getChildByTag(KorEffectNode::kBallTag));
    pump.step();
    ASSERT_NE(nullptr, balls[0]->getChildByTag(KorEffectNode::kBallTag));
    EXPECT_EQ(std::vector<std::string>{"SE_KOR_BULLET"}, heard.started());
    engine::Point bullet;
    ASSERT_TRUE(maker->getNodePoint(bullet, "bullet", false));
    // The last ball waits 4 + 7 frames and flies for 30, so it bursts at about frame 41, within
    // the 44 pumped by now.
    pump.step(40);
    // Every ball has burst by now: only ball 0 launched with a sound.
    const std::vector<std::string> bursts = heard.started();
    EXPECT_EQ(8u, bursts.size());
    EXPECT_EQ(0, std::count(bursts.begin(), bursts.end(), "SE_KOR_BULLET"));
    pump.step(150);
    EXPECT_TRUE(onField<KorEffectNode>().empty());
}

TEST_F(KorFloorTest, AMakerWithoutANodeThrowsTheDefaultBallFromTheOrigin) {
    std::vector<KorEffectNode*> balls = volley(77, 102, 3000, 1, 2);
    ASSERT_EQ(8u, balls.size());
    const DataBase::MasterBullet* bullet43 = master()->mMasterBulletArray.getMasterBullet(43);
    ASSERT_NE(nullptr, bullet43);
    for (KorEffectNode* ball : balls) {
        EXPECT_EQ("KOR", ball->getModelName());
        // No maker node: main equipment 0 for the maker's own sound.
        EXPECT_EQ(bullet43->getLandSENameByMainEquip(ball->getKind() == 0 ? 0 : 1), ball->getBurstSound());
        EXPECT_LE(std::fabs(ball->getTarget().x - 9.f), 1.f);  // forward is to the left
        // A delay is at least 1. With a base delay of 0, ball 0 is raised to 1 and ball 1 has 1
        // anyway, so both leave together; from there on the delay equals the index.
        EXPECT_EQ(ball->getIndex() < 1 ? 1 : ball->getIndex(), ball->getDelay());
    }
    // A ball without a delay still launches on the first frame.
    pump.step();
    auto* ball0 = balls[0]->getChildByTag(KorEffectNode::kBallTag);
    ASSERT_NE(nullptr, ball0);
    EXPECT_NEAR(0.f, ball0->getPositionX(), 1.f);
    EXPECT_EQ(std::vector<std::string>{"SE_KOR_BULLET"}, heard.started());
}

TEST_F(KorFloorTest, EmptyLandingSoundsBurstAsWood) {
    landSounds("");
    for (KorEffectNode* ball : volley(77, 305, 3004, 2)) EXPECT_EQ("SE_WEP_WOOD", ball->getBurstSound());
}

// --- the bouncing bomb -------------------------------------------------------------------------

class BombFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("BOM", {"BOM_sk", "BOM_sk2"});
        addSparkModel("AIM", {"std"}, {{"debuff", 6, 48}});
        addSparkEffects({"BOM_sk_explos01"}, 1.f);
        recordSounds({"SE_BOM_COMBO", "SE_BOM_FINISH"});
    }
};

// The speed starts at 0.5 and grows by 0.075 a frame. The eighth value, 0.5 + 7 * 0.075 = 1.025,
// is past 1, and from the next frame it is held at 1. The bomb reaches column 14 on the last of 14
// frames, whatever the speed has been, and comes to rest 0.1 below the row it was sent to.
TEST_F(BombFloorTest, ABounceSpeedsUpAndArrivesOnItsLastFrame) {
    auto* node = floorOf<DrawNodeDamageFloorBomSkill>(12);
    ASSERT_NE(nullptr, node);
    pump.step();
    EXPECT_EQ("BOM_sk2", current(node));
    step(node, 1, 14, 4, 0);
    std::vector<float> speeds;
    for (int frame = 0; frame < 14; ++frame) {
        // The speed is read before the pump, so entry 0 is the starting speed and entry i the
        // speed after i frames.
        speeds.push_back(node->getBoundSpeed());
        pump.step();
        if (frame < 13) {
            EXPECT_LT(node->getBattleFieldPos().x, 14.f);
        }
    }
    const std::vector<float> expected = {0.5f,  0.575f, 0.65f, 0.725f, 0.8f, 0.875f, 0.95f,
                                         1.025f, 1.f,    1.f,   1.f,    1.f,  1.f,    1.f};
    ASSERT_EQ(expected.size(), speeds.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(expected[i], speeds[i], 1e-5f) << i;
    EXPECT_FLOAT_EQ(14.f, node->getBattleFieldPos().x);
    EXPECT_FLOAT_EQ(4.1f, node->getBattleFieldPos().y);
    EXPECT_EQ(0, node->getBoundFramesLeft());
    pump.step(3);
    EXPECT_FLOAT_EQ(14.f, node->getBattleFieldPos().x);

    // The next bounce of the other team's bomb goes to the mirrored column.
    auto* other = floorOf<DrawNodeDamageFloorBomSkill>(12, 2);
    // Step 2 is the following bounce, with its own animation "BOM_sk". Its column is mirrored for
    // team 2: 29 - 14 = 15.
    step(other, 2, 14, 4, 0);
    EXPECT_EQ("BOM_sk", current(other));
    pump.step(14);
    EXPECT_FLOAT_EQ(kWidth - 1 - 14.f, other->getBattleFieldPos().x);
}

TEST_F(BombFloorTest, ItHomesOnTheTargetOnlyStrictlyWithinTwoCells) {
    struct Case {
        float unitX, unitY;
        bool homes;
    };
    uint32_t id = 20;
    for (const Case& c : {Case{15.f, 4.1f, true}, Case{12.5f, 5.5f, true}, Case{16.f, 4.1f, false},
                          Case{14.f, 6.1f, false}, Case{0.f, 0.f, false}}) {
        SCOPED_TRACE(c.unitX);
        DrawNodeChr* aim = c.unitX > 0.f ? unit(id, FXYH(c.unitX, c.unitY, 0.f), "AIM", 2) : nullptr;
        auto* node = floorOf<DrawNodeDamageFloorBomSkill>(12);
        // Moves the picture off its origin beforehand, so the test can tell that the bounce sets
        // it: to the target's "debuff" point when homing, and back to (0, 0) when not.
        node->getModel()->setPosition(engine::Point(10.f, 10.f));
        // The last value is the unit to follow. The case without a unit sends 99, an id that is
        // not on the field, and the bomb lands on its own cell.
        step(node, 1, 14, 4, static_cast<int>(aim ? id : 99));
        pump.step(14);
        engine::Point debuff;
        if (aim) {
            ASSERT_TRUE(aim->getNodePoint(debuff, "debuff", false));
        }
        EXPECT_FLOAT_EQ(c.homes ? c.unitX : 14.f, node->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(c.homes ? c.unitY : 4.1f, node->getBattleFieldPos().y);
        EXPECT_FLOAT_EQ(c.homes ? debuff.x : 0.f, node->getModel()->getPositionX());
        EXPECT_FLOAT_EQ(c.homes ? debuff.y : 0.f, node->getModel()->getPositionY());
        if (aim) aim->removeFromParent();
        ++id;
    }
}

TEST_F(BombFloorTest, APausedBattleFreezesTheBounceAndTheFinalBlastEndsTheBomb) {
    auto* node = floorOf<DrawNodeDamageFloorBomSkill>(12);
    step(node, 1, 14, 4, 0);
    // While the battle is paused, frames go by without using up the bounce: the bomb stays at
    // column 10 with all 14 frames left.
    executor->paused = 1;
    pump.step(5);
    EXPECT_FLOAT_EQ(10.f, node->getBattleFieldPos().x);
    EXPECT_EQ(14, node->getBoundFramesLeft());
    executor->paused = 0;

    size_t effects = field->getChildren().size();
    step(node, 4);
    EXPECT_EQ(effects + 1, field->getChildren().size());
    EXPECT_EQ(std::vector<std::string>{"SE_BOM_COMBO"}, heard.started());

    struct Case {
        int big;
        int showers;
    };
    // The final blast adds one effect at once, and the big one six more that wait on a delay. The
    // bomb's picture vanishes with the step, but the bomb itself ends a few frames later.
    for (const Case& c : {Case{0, 0}, Case{1, 6}}) {
        SCOPED_TRACE(c.big);
        auto* bomb = floorOf<DrawNodeDamageFloorBomSkill>(12);
        // Both counts are taken after the bomb was made and before its blast, so the differences
        // below are due to the blast alone.
        const size_t children = field->getChildren().size();
        const size_t delayed = onField<BattleDelayEffectNode>().size();
        step(bomb, 5, 150, 100, c.big);
        EXPECT_FALSE(bomb->getModel()->isVisible());
        EXPECT_EQ(children + 1 + c.showers, field->getChildren().size());
        EXPECT_EQ(delayed + c.showers, onField<BattleDelayEffectNode>().size());
        EXPECT_EQ(std::vector<std::string>{"SE_BOM_FINISH"}, heard.started());
        EXPECT_FALSE(bomb->isEnded());
        pump.step(7);
        EXPECT_TRUE(bomb->isEnded());
        // A hit burst after the end shows nothing, yet sounds.
        effects = field->getChildren().size();
        step(bomb, 4);
        EXPECT_EQ(effects, field->getChildren().size());
        EXPECT_EQ(std::vector<std::string>{"SE_BOM_COMBO"}, heard.started());
        // Runs on for a while before the next case. The checks there compare against counts taken
        // anew, so they do not need the field to be empty.
        pump.step(20);
    }
}

}  // namespace
}  // namespace executortest
