// The town's code-built scenes: the friend training's sparring steps, the
// storage keeper carrying crops in and the vault's adventurers carrying keen,
// on the skit tests' town.
#include <fstream>
#include <iterator>
#include <sstream>

#include "CastleTown/ExpBallCtrl.h"
#include "CastleTown/FoodGrowCtrl.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/FriendTrainingCtrl.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "SkitFixture.h"
#include "Skit/SkitAdvKeen.h"
#include "Skit/SkitTrnCmds.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"

namespace {

using namespace skittest;
using CslTown::ChrNode;
using CslTown::SkitCtrl;
using CslTown::SkitExe;
using CslTown::SkitManager;

// Fixture for scenes that are assembled in code. It adds a second fighter model to the town and
// turns a runner's current commands into short strings, so a test can compare a whole scene with a
// list of expected words. The helpers look nodes up by tag or by type on every call, because
// runners are replaced while a scene plays.
class SkitSceneTest : public SkitTest {
protected:
    void SetUp() override {
        SkitTest::SetUp();
        // A fighter that shoots but has no attack.
        std::ifstream in(std::string(PROJECT_RESOURCES_DIR) + "/btl_fit.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The replacement is as long as the match, five characters with the quotes, so offsets
        // stay valid while the text changes. The next search may start at the same spot because
        // the new word no longer matches. Only the exact quoted name is replaced; a longer name
        // that merely starts with atk stays.
        for (size_t at = text.find("\"atk\""); at != std::string::npos; at = text.find("\"atk\"", at))
            text.replace(at, 5, "\"atx\"");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the model list below refers to it.
        std::ofstream(writableFolder() + "btl_tshot.json") << text;
        Json::Value list(Json::objectValue);
        // A reference into the list, so each model appended through it ends up in the JSON that is
        // handed to the creator.
        Json::Value& models = list["ModelArray"] = Json::Value(Json::arrayValue);
        auto model = [&](const char* name, const char* anm) {
            Json::Value m(Json::objectValue);
            m["ChrType"] = name;
            m["PlistFile"] = "chr_hum.plist";
            m["AnmFile"] = anm;
            m["TexFile"] = "chr_hum.png";
            m["DefScale"] = 1;
            m["group"] = 2;
            models.append(m);
        };
        model("TSHOT", "btl_tshot.json");
        // A fatal failure here leaves SetUp, and the test body is then not run, so no test starts
        // with TSHOT unregistered.
        ASSERT_TRUE(AEAnm::Creator::sharedCreator()->appendByJsonValue(list));
        AEAnm::Creator::sharedCreator()->setUpCrMdlModels();
    }

    // What the runner's current batch holds, one word per command.
    static std::string batchOf(SkitCtrl* runner) {
        std::ostringstream out;
        auto& queue = runner->getCmdMgr();
        for (size_t i = 0; i < queue.getBatchSize(); ++i) {
            CslTown::SkitCmdBase* c = queue.getBatchCommand(i);
            // The first cast that fits decides the word, so a command type derived from another
            // one in this chain has to be tested before its base. Commands the chain does not know
            // print as a question mark, which makes an unexpected step show up in a comparison
            // instead of vanishing.
            if (auto* walk = dynamic_cast<CslTown::SkitCmdWalkTo*>(c))
                out << "walk " << walk->getWalkAnm() << "/" << walk->getEndAnm() << " " << walk->getTarget().x << ","
                    << walk->getTarget().y << " " << walk->getDuration() << ";";
            else if (auto* anm = dynamic_cast<CslTown::SkitCmdAnm*>(c)) out << "anm " << anm->getAnm() << ";";
            else if (auto* idle = dynamic_cast<CslTown::SkitCmdIdle*>(c)) out << "idle " << idle->getDuration() << ";";
            else if (dynamic_cast<CslTown::SkitFoodCtrlCallBack*>(c)) out << "pick;";
            else if (auto* se = dynamic_cast<CslTown::SkitCmdPlaySE*>(c)) out << "se " << se->getCue() << ";";
            else if (dynamic_cast<CslTown::SkitCmdDir*>(c)) out << "dir;";
            else if (dynamic_cast<CslTown::SkitCmdAdvCarryPeriodicCB*>(c)) out << "again;";
            else out << "?;";
        }
        // An empty batch gives an empty string, which batchesUntil takes as nothing to record.
        return out.str();
    }
    // The batches a runner plays, in order, until `done` or the cap.
    std::vector<std::string> batchesUntil(engine::Node* holder, std::function<SkitCtrl*()> runner,
                                          std::function<bool()> done, float cap = 300.f) {
        std::vector<std::string> seen;
        pump.runUntil(
            [&] {
                // The runner is asked for again on each step, since it may have been removed or
                // replaced since the last one. A null result just skips the sample.
                if (SkitCtrl* r = runner()) {
                    const std::string now = batchOf(r);
                    // Only a change is recorded, so a batch that lasts 50 steps is one entry. Two
                    // equal batches in direct succession also become one, while the same batch
                    // with another in between is listed twice, as in idle, again, idle.
                    if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
                }
                return done();
            },
            static_cast<int>(cap * 30));
        (void)holder;
        // The outcome of the wait is dropped on purpose: when the cap runs out, the caller still
        // gets what was seen. A caller can therefore pass a condition that stays false to watch
        // for a fixed time. The default cap of 300 means 9000 steps.
        return seen;
    }

    // Finds the crop runner by the manager's present tag. That tag changes after each cropping, so
    // a pointer kept from before may refer to a runner that has ended.
    CslTown::SkitStgCrop* storageSkit() const {
        return controller->getNodeByTag<CslTown::SkitStgCrop>(skits->getStgSkitTag());
    }
    // A food field at the point, with a crop model lying on it.
    CslTown::FoodGrowCtrl* makeField(const engine::Point& at, int& cropTag) {
        // The field controller gets a raw pointer to this record. Holding it through a unique_ptr
        // keeps its address fixed when the vector grows for the next field.
        foods.push_back(std::make_unique<CslTown::FoodInfo>());
        auto* ctrl = CslTown::FoodGrowCtrl::create(foods.back().get(), &player->mFoodStorage, &player->mFarm,
                                                  *controller);
        ctrl->setPosition(at);
        controller->addNodeToFieldLayer(ctrl, -1);
        AEAnm::AnmNode* crop = AEAnm::AnmNode::createUnit("FIT", "std");
        // The crop is a node of its own beside the field, not a child of it. Its tag is what the
        // caller passes to addCmd and later uses to check that the crop has gone.
        cropTag = controller->getChrNodeTag();
        crop->setTag(cropTag);
        crop->setPosition(at);
        controller->addNodeToFieldLayer(crop, -1);
        return ctrl;
    }
    // The middle of the lower edge of the storage's touch area: a rectangle at (100, 40) that is
    // 60 wide gives (130, 40). The building node is used without a check, so the town must have
    // been built first.
    engine::Point storageAnchor() const {
        const engine::Rect& r = controller->getBldgNode(CslTown::BUILDING_TYPE_FOOD_STORAGE, 0)->getTouchRect();
        return engine::Point(r.getMidX(), r.getMinY());
    }
    // Writes a walk exactly as batchOf does, and the two formats must change together. Both print
    // floats with the stream's default six significant digits, so 205 / 60 reads 3.41667 on either
    // side and tiny rounding differences do not matter.
    static std::string walkTo(const char* anm, const engine::Point& p, float seconds) {
        std::ostringstream out;
        out << "walk " << anm << " " << p.x << "," << p.y << " " << seconds << ";";
        return out.str();
    }
    // Returns the first vault controller among the field's children, or null when there is none,
    // so callers check it before use.
    CslTown::VaultCropCtrl* vaultCrop() const {
        for (engine::Node* child : field->getChildren())
            if (auto* crop = dynamic_cast<CslTown::VaultCropCtrl*>(child)) return crop;
        return nullptr;
    }

    // Owns the records that the fields made by makeField point to; they have to last as long as
    // those fields are in use.
    std::vector<std::unique_ptr<CslTown::FoodInfo>> foods;
};

// --- friend training ----------------------------------------------------------------------------

TEST_F(SkitSceneTest, OneTargetSparsAtPlaceZeroWithTheAttackOrTheShotItsModelHas) {
    for (const char* model : {"FIT", "TSHOT"}) {
        SCOPED_TRACE(model);
        ChrNode* unit = placeActor("CST_TRN_UNIT", model, engine::Point(600.f, 300.f));
        ASSERT_NE(unit, nullptr);
        // Two steps in sequence: the first walks the unit to its place, the second lets it spar.
        // The same skit number is written again for the second model.
        writeSkit(0, {{1000, true, {"special", "SkitCmdWalkForTrn1on1"}}, {1001, true, {"special", "SkitCmdTrn1on1"}}});
        SkitExe* exe = SkitExe::create(*controller);
        // Target and centre are given before setup, which builds the steps from them. The check
        // after it makes sure the scene did not end at once for want of something to play.
        exe->addTargetTag(unit->getTag());
        exe->setCenterPos(engine::Point(400.f, 300.f));
        exe->setup(0);
        ASSERT_FALSE(exe->hasEnded());
        controller->addNodeToFieldLayer(exe, -1);
        // Place 0 lies 100 left of the centre, so a centre of (400, 300) puts the unit at (300,
        // 300).
        ASSERT_TRUE(pump.runUntil([&] { return unit->getPosition() == engine::Point(300.f, 300.f); }, 30 * 30));
        std::string played;
        ASSERT_TRUE(pump.runUntil(
            [&] {
                // The animation shows only for a while, so it is looked at on each step and the
                // first attack or shot seen is kept.
                const std::string now = unit->getAnmNode()->getCurrentAnmName();
                if (now == "atk" || now == "shot_m") played = now;
                return !played.empty();
            },
            30 * 30));
        EXPECT_EQ(played, std::string(model) == "FIT" ? "atk" : "shot_m");
        EXPECT_EQ(unit->getDir(), 1) << "place 0 faces right";
        // The skit has to finish before the next pass, which starts the same skit number again
        // with another actor of the same type.
        ASSERT_TRUE(pump.runUntil([&] { return !skits->getIsRunningSkit(0); }, 60 * 30));
        unit->removeFromParent();
    }
}

TEST_F(SkitSceneTest, SparringVoicesFallSilentWhileATownWindowIsOpen) {
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(sound, nullptr);
    scene->addChild(sound);
    sound->loadSoundData();
    // This is already place 0 for the centre used below, so the scene needs no walking step.
    ChrNode* unit = placeActor("CST_TRN_UNIT", "FIT", engine::Point(300.f, 300.f));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(CslTown::SkitCmdTrn1on1::getVoiceCue(10000, 2), "SE_ENV_HUM1_EQ2") << "the banks hold the cue";
    EXPECT_EQ(CslTown::SkitCmdTrn1on1::getVoiceCue(10010, 2), "SE_ENV_HUM2");
    EXPECT_EQ(CslTown::SkitCmdTrn1on1::getVoiceCue(0, 1), "");
    // Counts the recorded playbacks whose cue starts with the given prefix; rfind with position 0
    // matches only at the start of the string. The count covers the whole record so far, so tests
    // compare it before and after a scene.
    auto voices = [] {
        int n = 0;
        for (const audio::PlaybackRecord& r : audio::StandIn::playbacks()) n += r.cueName.rfind("SE_ENV_HUM", 0) == 0;
        return n;
    };
    writeSkit(0, {{1000, true, {"special", "SkitCmdTrn1on1"}}});
    auto spar = [&] {
        SkitExe* exe = SkitExe::create(*controller);
        exe->addTargetTag(unit->getTag());
        exe->setCenterPos(engine::Point(400.f, 300.f));
        exe->setup(0);
        controller->addNodeToFieldLayer(exe, -1);
        return pump.runUntil([&] { return !skits->getIsRunningSkit(0); }, 60 * 30);
    };
    ASSERT_TRUE(spar());
    // The baseline for the second run. It must be at least 1, since otherwise an unchanged count
    // later would prove nothing about the window.
    const int spoken = voices();
    EXPECT_GE(spoken, 1);
    CslTownBasisWindow* window = CslTownBasisWindow::create();
    scene->addChild(window, 10);
    window->open(true, true, false);
    // The scene must still play to its end with the window open; only the voices are held back.
    ASSERT_TRUE(spar());
    EXPECT_EQ(voices(), spoken) << "no voice while the window is open";
    window->close(false);
    sound->removeFromParent();
}

TEST_F(SkitSceneTest, TheExperienceBallIsHandedOverOnlyWhenItIsThere) {
    ChrNode* unit = placeActor("CST_TRN_UNIT", "FIT", engine::Point(300.f, 280.f));
    ASSERT_NE(unit, nullptr);
    writeSkit(0, {{1000, true, {"special", "SkitCmdPutExpBall"}}, {1001, true, {"idle", "CST_TRN_UNIT", "0.1"}}});
    // Plays the scene once for a given ball tag and reports whether it ended within ten seconds.
    // The index of 1 has to agree with the one set on the ball and in the recorded entry below.
    auto run = [&](int ballTag) {
        SkitExe* exe = SkitExe::create(*controller);
        exe->addTargetTag(unit->getTag());
        exe->setExpBallCtrlTag(ballTag);
        exe->setFriendTrnCtrlIndex(1);
        exe->setup(0);
        controller->addNodeToFieldLayer(exe, -1);
        return pump.runUntil([&] { return !skits->getIsRunningSkit(0); }, 10 * 30);
    };
    // No ball, and a ball removed before the step: nothing to show.
    EXPECT_TRUE(run(0));
    CslTown::AssistFriendInfo visiting;
    CslTown::ExpBallCtrl* gone = CslTown::ExpBallCtrl::create(*controller, &visiting, 55, 0, engine::Point());
    gone->setCtrlIndex(1);
    gone->setTag(controller->getChrNodeTag());
    // Read before the removal, because taking the node out of its parent may free it. The scene
    // then gets a tag that no longer leads to any node.
    const int goneTag = gone->getTag();
    controller->addNodeToFieldLayer(gone, -1);
    gone->removeFromParent();
    EXPECT_TRUE(run(goneTag));
    // The ball of unit 55 floats over the character the summon recorded.
    CslTown::ExpBallCtrl* ball = CslTown::ExpBallCtrl::create(*controller, &visiting, 55, 0, engine::Point());
    ball->setCtrlIndex(1);
    ball->setTag(controller->getChrNodeTag());
    controller->addNodeToFieldLayer(ball, -1);
    EXPECT_FALSE(ball->isVisible());
    EXPECT_FALSE(ball->isTouchable());
    // The entry ties unit 55 under index 1 to the character's tag. The step looks it up by the
    // ball's unit and index, so all three values must match for the ball to find whom to float
    // over.
    skits->addSkitFriendTrnInfo({55, unit->getTag(), 1});
    ASSERT_TRUE(run(ball->getTag()));
    EXPECT_TRUE(ball->isVisible());
    EXPECT_TRUE(ball->isTouchable());
    EXPECT_EQ(ball->getMyCharaTag(), unit->getTag());
    engine::Point bubble;
    unit->getBubbleOfs(bubble);
    // The height is the unit's own y of 280 plus its bubble offset, not the origin the ball was
    // created at.
    EXPECT_FLOAT_EQ(ball->getPositionY(), 280.f + bubble.y);
    // Taking the entry out keeps a later scene with the same unit and index from picking up an old
    // character; a lookup that finds nothing gives -1.
    EXPECT_EQ(skits->getSkitFriendTrnInfoTag(55, 1), -1) << "the entry was taken";
    // Without its bubble there is nothing to tap.
    EXPECT_FALSE(ball->touched());
}

TEST_F(SkitSceneTest, TheSampleFriendTrainingSummonsTheTrainedUnitSparsAndHandsItTheBall) {
    buildSampleTown();
    // The trained unit has a look of its own to be summoned with.
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(
        R"({"ParamArray": [{"ID": 10000, "frmMoveN": 30, "size": 2, "mcode": "FIT", "dmyEqMain": "1"}]})"));
    const engine::Point centre(500.f, 260.f);
    ChrNode* visitor = controller->createChrNode(centre, "FIT", true, ChrNode::BUBBLE_NOTICE);
    ASSERT_NE(visitor, nullptr);
    controller->addNodeToFieldLayer(visitor, -1);
    CslTown::AssistFriendInfo friendRecord;
    // The visitor's record carries another unit than the 10000 trained below, so the two sides of
    // the sparring cannot be mixed up by their ID.
    friendRecord.mUnitID = 10010;
    CslTown::FriendTrainingCtrl* training = CslTown::FriendTrainingCtrl::create(&friendRecord, *controller);
    ASSERT_NE(training, nullptr);
    training->setCtrlIndex(1);
    training->setPosition(centre);
    training->setAnmNodeTag(visitor->getTag());
    controller->addNodeToFieldLayer(training, -1);
    // Five assist points, all there.
    ASSERT_TRUE(master->mMasterAssistPointArray.initWithJsonText(std::string(R"({"ParamArray": [{"id": 1, "count": 5}]})")));
    player->mAssistPtLevel = 1;
    player->mAssistPtRecoveryStartTime = Util::DateTime();
    // The packaged scene file, not one of the test's.
    ASSERT_TRUE(training->setupFriendTraining(10000));
    // The ball is created during the setup but stays hidden until the scene hands it over, which
    // is why its visibility is checked both here and after the end.
    auto* ball = training->getExpBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->isVisible());
    ASSERT_TRUE(skits->getIsRunningSkit(0));
    // The scene has already summoned the trained unit by now. Its tag is kept to follow the
    // character and to compare it with the ball's at the end.
    const int summoned = skits->getWorkerTag(SkitManager::kSlotSummoned);
    ChrNode* mine = controller->getNodeByTag<ChrNode>(summoned);
    ASSERT_NE(mine, nullptr);
    bool sparredAtTheirPlaces = false, marked = false;
    ASSERT_TRUE(pump.runUntil(
        [&] {
            // Attack, both places and both directions must hold in the same step. With the centre
            // at (500, 260) that means the visitor at (400, 260) facing right and the trained unit
            // at (600, 260) facing left. The flag stays set once this was seen, as it is true for
            // only part of the scene.
            const std::string a = visitor->getAnmNode()->getCurrentAnmName();
            if (a == "atk" && visitor->getPosition() == centre + engine::Point(-100.f, 0.f) &&
                mine->getPosition() == centre + engine::Point(100.f, 0.f) && visitor->getDir() == 1 &&
                mine->getDir() == -1)
                sparredAtTheirPlaces = true;
            // The mark has no tag known here, so it is recognised by the name of its animation
            // among the field's children. It is also remembered once seen, because it need not be
            // there when the scene ends.
            for (engine::Node* child : field->getChildren())
                if (auto* m = dynamic_cast<AEAnm::AnmNode*>(child); m && m->getCurrentAnmName() == "perfect01")
                    marked = marked || m->getPosition() == centre;
            return !skits->getIsRunningSkit(0);
        },
        60 * 30));
    EXPECT_TRUE(sparredAtTheirPlaces);
    EXPECT_TRUE(marked) << "the result mark over the centre";
    EXPECT_TRUE(ball->isVisible());
    EXPECT_TRUE(ball->isTouchable());
    EXPECT_EQ(ball->getMyCharaTag(), summoned) << "over the trained unit the scene summoned";
    engine::Point bubble;
    mine->getBubbleOfs(bubble);
    EXPECT_FLOAT_EQ(ball->getPositionY(), mine->getPositionY() + bubble.y);
    // The visitor walked back and wanders around the centre.
    EXPECT_TRUE(visitor->isRunningActions());
    const engine::Point at = visitor->getPosition();
    // The visitor is still moving, so only its distance from the centre can be checked, not an
    // exact point.
    EXPECT_LE(std::hypot(at.x - centre.x, at.y - centre.y), 40.5f);
}

TEST_F(SkitSceneTest, TheSparringPlacesAndAnUnknownSpecialStep) {
    const engine::Point offsets[] = {{-100, 0}, {100, 0}, {90, 10}, {-100, -50}, {100, -30}, {80, -80}};
    // Each direction turns the fighter towards the centre: 1 for places left of it, with a
    // negative x offset, and -1 for places right of it. Place 0 at -100 faces right, place 2 at 90
    // faces left.
    const int dirs[] = {1, -1, -1, 1, -1, -1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(CslTown::SkitCmdTrnBase::getPlaceOffset(i), offsets[i]) << i;
        EXPECT_EQ(CslTown::SkitCmdTrnBase::getPlaceDir(i), dirs[i]) << i;
    }
    // An unknown name gives null rather than some default step, so whoever builds a scene must
    // expect it.
    EXPECT_EQ(CslTown::createTrnSpecialCmd("SkitCmdNoSuch", nullptr, true), nullptr);
}

// --- the storage keeper -------------------------------------------------------------------------

TEST_F(SkitSceneTest, ThreeCropsQueueThreeWalksFromTheSideTheKeeperComesFromAndItCarriesThemHome) {
    buildSampleTown();
    ChrNode* keeper = controller->getNodeByTag<ChrNode>(skits->getWorkerTag(SkitManager::kSlotStorageKeeper));
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(storageSkit(), nullptr);
    const engine::Point start = keeper->getPosition();
    int tags[3];
    // The first field lies left of the keeper, the second right of the first stop.
    const engine::Point at[3] = {start + engine::Point(-200.f, 40.f), start + engine::Point(-100.f, 40.f),
                                 start + engine::Point(-300.f, 60.f)};
    CslTown::FoodGrowCtrl* fields[3];
    for (int i = 0; i < 3; ++i) fields[i] = makeField(at[i], tags[i]);
    CslTown::SkitStgCrop* storage = storageSkit();
    // Kept to tell this runner from its successor, which takes over the manager's tag when the
    // cropping is done.
    const int firstRunner = skits->getStgSkitTag();
    // All three crops are queued before any step is played, so the runner works through them in
    // this order. The last number differs per field, and the stops expected below lie 5, 10 and 18
    // above the fields queued with 1, 2 and 3.
    for (int i = 0; i < 3; ++i) storage->addCmd(0, fields[i], tags[i], i + 1, "pickup");
    EXPECT_TRUE(skits->getIsStgCropping());
    EXPECT_EQ(storage->getDroppedAnmTags(), (std::vector<int>{tags[0], tags[1], tags[2]}));
    const std::vector<std::string> batches =
        batchesUntil(field, [&]() -> SkitCtrl* {
            // Follows the crop runner while it holds the manager's tag, then the one that carries
            // the crops home. Comparing with the first tag keeps the fresh successor out of the
            // recorded batches.
            if (SkitCtrl* s = storageSkit(); s && skits->getStgSkitTag() == firstRunner) return s;
            for (engine::Node* child : field->getChildren())
                if (auto* home = dynamic_cast<CslTown::SkitStgCropFinish*>(child)) return home;
            return nullptr;
        }, [&] { return !skits->getIsStgCropping(); });
    const engine::Point c1 = at[0] + engine::Point(0.f, 5.f), c2 = at[1] + engine::Point(0.f, 10.f),
                        c3 = at[2] + engine::Point(0.f, 18.f);
    // Seconds per unit of distance: 30 / 1800 is 1/60, so the keeper covers 60 units a second.
    // From the start to c1 it is 200 across and 45 up, which is 205 units or about 3.42 seconds.
    const float walk = 30.f / 1800.f;
    auto dist = [](const engine::Point& a, const engine::Point& b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const engine::Point home = storageAnchor(), rest = home + engine::Point(25.f, 25.f);
    // The keeper stops 16 short of each crop, on the side it comes from: right of c1, left of c2,
    // which lies 100 further right, and right of c3. The durations are still measured between the
    // crop points themselves, without those 16. After the first pickup it walks and stands with
    // the loaded animations, until the crops are put down at home.
    const std::vector<std::string> expected = {
        "anm act-std;",
        walkTo("walk/std", c1 + engine::Point(16.f, 0.f), dist(start, c1) * walk),
        "idle 0.3;",
        "anm act02;pick;",
        walkTo("walk02/std02", c2 + engine::Point(-16.f, 0.f), dist(c1, c2) * walk),
        "idle 0.3;",
        "anm act03;pick;",
        walkTo("walk02/std02", c3 + engine::Point(16.f, 0.f), dist(c2, c3) * walk),
        "idle 0.3;",
        "anm act03;pick;",
        walkTo("walk02/std02", home, dist(c3, home) * walk),
        "idle 0.5;",
        "se SE_ENV_FARMER_BOX;anm comp;",
        walkTo("walk/std", rest, dist(home, rest) * walk),
    };
    EXPECT_EQ(batches, expected);
    for (int tag : tags) EXPECT_EQ(controller->getNodeByTag<engine::Node>(tag), nullptr) << "picked up";
    EXPECT_EQ(keeper->getPosition(), rest);
    // A fresh crop runner waits for the next cropping.
    ASSERT_NE(storageSkit(), nullptr);
    EXPECT_NE(skits->getStgSkitTag(), firstRunner);
    EXPECT_TRUE(storageSkit()->getDroppedAnmTags().empty());
}

TEST_F(SkitSceneTest, ALevellingStorageKeepsItsKeeperAtTheDoorWhereItSitsDown) {
    buildSampleTown();
    // Marks the storage as being built before the crop is queued, so the keeper finds it in that
    // state when it comes home.
    player->mFoodStorage.mIsBuild = 1;
    ChrNode* keeper = controller->getNodeByTag<ChrNode>(skits->getWorkerTag(SkitManager::kSlotStorageKeeper));
    ASSERT_NE(keeper, nullptr);
    int tag = 0;
    CslTown::FoodGrowCtrl* food = makeField(keeper->getPosition() + engine::Point(-150.f, 30.f), tag);
    const int firstRunner = skits->getStgSkitTag();
    storageSkit()->addCmd(0, food, tag, 1, "pickup");
    // Only the way home is recorded here; while the keeper is still fetching the crop there is no
    // such runner and the samples are skipped.
    std::vector<std::string> home = batchesUntil(field, [&]() -> SkitCtrl* {
        for (engine::Node* child : field->getChildren())
            if (auto* h = dynamic_cast<CslTown::SkitStgCropFinish*>(child)) return h;
        return nullptr;
    }, [&] { return !skits->getIsStgCropping(); });
    ASSERT_FALSE(home.empty());
    EXPECT_EQ(home.back(), "se SE_ENV_FARMER_BOX;anm comp;") << "no walk on to the resting spot";
    EXPECT_EQ(home.front().rfind("walk walk02/std02", 0), 0u);
    const engine::Point door = storageAnchor() + engine::Point(44.f, 0.f);
    // Both conditions are needed: the position alone could be met while an action is still
    // running, and the direction is checked only once the keeper has come to rest.
    ASSERT_TRUE(pump.runUntil([&] { return keeper->getPosition() == door && !keeper->isRunningActions(); }, 30 * 30));
    EXPECT_EQ(keeper->getDir(), -1);
    EXPECT_NE(skits->getStgSkitTag(), firstRunner);
    EXPECT_NE(storageSkit(), nullptr);
}

TEST_F(SkitSceneTest, AStorageLevelUpDuringCroppingTakesEveryLyingCropAwayAndEndsInAPause) {
    buildSampleTown();
    player->mCastleInfo.setWorkerFlag(4, true);
    ChrNode* keeper = controller->getNodeByTag<ChrNode>(skits->getWorkerTag(SkitManager::kSlotStorageKeeper));
    ASSERT_NE(keeper, nullptr);
    int tags[2];
    // The crops lie 300 and more to the left, which is about five seconds of walking. After the
    // one second played below the keeper is still on its way and both crops are still on the
    // ground.
    CslTown::FoodGrowCtrl* a = makeField(keeper->getPosition() + engine::Point(-300.f, 30.f), tags[0]);
    CslTown::FoodGrowCtrl* b = makeField(keeper->getPosition() + engine::Point(-350.f, 30.f), tags[1]);
    const int firstRunner = skits->getStgSkitTag();
    storageSkit()->addCmd(0, a, tags[0], 1, "pickup");
    storageSkit()->addCmd(0, b, tags[1], 1, "pickup");
    pump.runSeconds(1.f);
    writeSkit(7, {{1000, true, {"idle", "CST_STG", "0.5"}}});
    // Starting this skit breaks off the cropping within the call itself: the crops and the runner
    // are checked as gone before another step is played.
    ASSERT_NE(skits->runSkit(7), nullptr);
    for (int tag : tags) EXPECT_EQ(controller->getNodeByTag<engine::Node>(tag), nullptr);
    EXPECT_EQ(controller->getNodeByTag<engine::Node>(firstRunner), nullptr) << "the crop runner ended";
    CslTown::SkitStgCropFinish* home = nullptr;
    for (engine::Node* child : field->getChildren())
        if (auto* h = dynamic_cast<CslTown::SkitStgCropFinish*>(child)) home = h;
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->getFlagAbortNormalSkit());
    // The new runner has no batch to show until it has been stepped once.
    pump.step();
    EXPECT_EQ(batchOf(home), "idle 0.1;");
    ASSERT_TRUE(pump.runUntil([&] { return !skits->getIsStgCropping(); }, 10 * 30));
    EXPECT_FALSE(skits->getIsRunningSkit(54)) << "the idle loop stays away";
    ASSERT_NE(storageSkit(), nullptr);
    EXPECT_NE(skits->getStgSkitTag(), firstRunner);
}

TEST_F(SkitSceneTest, CroppingWithoutAFieldOrAKeeperQueuesNothing) {
    buildSampleTown();
    CslTown::SkitStgCrop* storage = storageSkit();
    ASSERT_NE(storage, nullptr);
    // A null field is turned away before anything changes, so the keeper is not marked busy.
    storage->addCmd(0, nullptr, 5, 1, "pickup");
    EXPECT_FALSE(skits->getIsStgCropping());
    int tag = 0;
    CslTown::FoodGrowCtrl* food = makeField(engine::Point(100.f, 100.f), tag);
    skits->setWorkerTag(SkitManager::kSlotStorageKeeper, -1);
    storage->addCmd(0, food, tag, 1, "pickup");
    EXPECT_FALSE(skits->getIsStgCropping());
    EXPECT_TRUE(storage->getCmdMgr().isQueueEmpty());
    // The keeper's tag is still -1 here. Mode 1 marks the cropping all the same, but like the
    // refused calls it leaves the queue empty.
    storage->addCmd(1, food, tag, 1, "pickup");
    EXPECT_TRUE(skits->getIsStgCropping()) << "another mode only marks the keeper busy";
    EXPECT_TRUE(storage->getCmdMgr().isQueueEmpty());
}

// --- the vault's adventurers ----------------------------------------------------------------------

TEST_F(SkitSceneTest, WithoutTheAdventurerADeliveryEndsAtOnceAndTheBoxSimplyAppears) {
    // Set before the town is built, so the vault starts with three hours already behind it and has
    // a box to deliver right away. The delivery tests below do the same.
    player->mVault.mStartTime.setPastSec(controller->getVServerTime().mPassedSec - 3 * 3600);
    buildSampleTown();
    CslTown::VaultCropCtrl* vault = vaultCrop();
    ASSERT_NE(vault, nullptr);
    ASSERT_TRUE(pump.runUntil([&] { return vault->getTboxAnimTag() > 0; }, 5 * 30));
    ChrNode* carrier = controller->getNodeByTag<ChrNode>(skits->getWorkerTag(10));
    // The slot may or may not hold a character here. If it does, it must not have moved by the
    // end.
    const engine::Point stays = carrier ? carrier->getPosition() : engine::Point();
    ASSERT_TRUE(pump.runUntil([&] { return !vault->isCarrying(); }, 2 * 30));
    engine::Node* box = controller->getNodeByTag<engine::Node>(vault->getTboxAnimTag());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    if (carrier) {
        EXPECT_EQ(carrier->getPosition(), stays);
    }
    EXPECT_NE(controller->getNodeByTag<CslTown::SkitAdvKeenPeriodic>(vault->getPeriodicSkitTag()), nullptr);
}

TEST_F(SkitSceneTest, ADeliveryWhoseCarrierIsMissingOrGoesOnTheWayStillBringsTheBox) {
    // The flag has to be set before the town is built, as this is when the adventurer who carries
    // the box is placed.
    player->mCastleInfo.setWorkerFlag(3, true);
    player->mVault.mStartTime.setPastSec(controller->getVServerTime().mPassedSec - 3 * 3600);
    buildSampleTown();
    CslTown::VaultCropCtrl* vault = vaultCrop();
    ASSERT_NE(vault, nullptr);
    ASSERT_TRUE(pump.runUntil([&] { return vault->getTboxAnimTag() > 0; }, 5 * 30));
    engine::Node* box = controller->getNodeByTag<engine::Node>(vault->getTboxAnimTag());
    ASSERT_NE(box, nullptr);
    ChrNode* carrier = controller->getNodeByTag<ChrNode>(skits->getWorkerTag(10));
    ASSERT_NE(carrier, nullptr);
    // The carrier leaves the field with the box on its back.
    const engine::Point from = carrier->getPosition();
    // Waits for the first movement, so that the removal below happens in the middle of the
    // delivery and not before it began.
    ASSERT_TRUE(pump.runUntil([&] { return carrier->getPosition() != from; }, 5 * 30));
    ASSERT_TRUE(vault->isCarrying());
    EXPECT_FALSE(box->isVisible());
    carrier->removeFromParent();
    ASSERT_TRUE(pump.runUntil([&] { return !vault->isCarrying(); }, 2 * 30));
    EXPECT_TRUE(box->isVisible());
    for (engine::Node* child : field->getChildren())
        EXPECT_FALSE(dynamic_cast<CslTown::SkitAdvKeenExe*>(child)) << "the delivery ended";
    // With no carrier at all, the next delivery ends at once.
    skits->setWorkerTag(10, -1);
    vault->runCarryKeenSkit(false);
    EXPECT_TRUE(vault->isCarrying());
    // The limit is two steps here, not two seconds: without a carrier the delivery has to end
    // almost immediately, though it does count as carrying right after the call.
    ASSERT_TRUE(pump.runUntil([&] { return !vault->isCarrying(); }, 2));
    EXPECT_TRUE(box->isVisible());
}

TEST_F(SkitSceneTest, AGrowingDeliveryGrowsTheBoxOnlyFromItsFirstTwoSteps) {
    player->mCastleInfo.setWorkerFlag(3, true);
    player->mVault.mStartTime.setPastSec(controller->getVServerTime().mPassedSec - 3 * 3600);
    buildSampleTown();
    CslTown::VaultCropCtrl* vault = vaultCrop();
    ASSERT_NE(vault, nullptr);
    // The first delivery has to be over before the test runs its own, or two of them would work on
    // the same box.
    ASSERT_TRUE(pump.runUntil([&] { return vault->getTboxAnimTag() > 0 && !vault->isCarrying(); }, 120 * 30));
    engine::Node* box = controller->getNodeByTag<engine::Node>(vault->getTboxAnimTag());
    ASSERT_NE(box, nullptr);
    for (const auto& [stage, grows] : std::vector<std::pair<const char*, bool>>{{"std01", false}, {"std02", true}}) {
        SCOPED_TRACE(stage);
        // Clears whatever still runs on the box, so an action seen later can only have come from
        // this delivery.
        box->stopAllActions();
        CslTown::SkitAdvKeenExe* delivery = CslTown::SkitAdvKeenExe::create(*controller);
        delivery->setTag(controller->getChrNodeTag());
        // The delivery removes itself when it ends, so the test keeps the tag and waits for the
        // lookup to fail instead of touching the pointer again.
        const int tag = delivery->getTag();
        delivery->setup(vault, 1, vault->getTboxAnimTag(), stage);
        controller->addNodeToFieldLayer(delivery, -1);
        bool grew = false;
        ASSERT_TRUE(pump.runUntil(
            [&] {
                // The growth is over before the delivery is, so it is sampled on each step and
                // remembered.
                grew = grew || box->getNumberOfRunningActions() > 0;
                return !controller->getNodeByTag<engine::Node>(tag);
            },
            120 * 30));
        EXPECT_EQ(grew, grows);
        EXPECT_FALSE(vault->isCarrying());
    }
}

TEST_F(SkitSceneTest, ThePeriodicAdventurerGoesHomeByItsLegAndWithoutABoxOnlyWaits) {
    player->mCastleInfo.setWorkerFlag(3, true);
    buildSampleTown();
    ChrNode* walker = controller->getNodeByTag<ChrNode>(skits->getWorkerTag(11));
    ASSERT_NE(walker, nullptr);
    // Created without a vault, so there is no box to fetch and the runner can only wait and ask
    // again.
    CslTown::SkitAdvKeenPeriodic* periodic = CslTown::SkitAdvKeenPeriodic::create(*controller, nullptr);
    periodic->setTag(controller->getChrNodeTag());
    controller->addNodeToFieldLayer(periodic, -1);
    periodic->setup(walker->getTag());
    periodic->resumeSchedulerAndActions();
    const engine::Point stays = walker->getPosition();
    // The condition never becomes true, so this watches for the full 200 seconds. Two waits of 90
    // take 180, which leaves room for the second one to show up in the list.
    std::vector<std::string> seen = batchesUntil(field, [&]() -> SkitCtrl* { return periodic; },
                                                 [&] { return false; }, 200.f);
    EXPECT_EQ(walker->getPosition(), stays) << "no box: it never walks";
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "idle 90;");
    EXPECT_EQ(seen[1], "again;");
    EXPECT_EQ(seen[2], "idle 90;");
    // Standing at C's height it walks to C in place, then on to the road's end.
    CslTown::AdvKeenRoute route;
    ASSERT_TRUE(CslTown::AdvKeenRoute::make(*periodic, route));
    // Placed exactly on C, the walker has no distance left for the first leg. That walk is still
    // expected to last 1 second rather than 0, while the later legs take their time from the
    // distance.
    walker->setPosition(route.C);
    // Drops the waiting and queues the way home from where the walker stands, so its position must
    // be set before this call.
    periodic->stopSkitAndGoToInitPos();
    seen = batchesUntil(field, [&]() -> SkitCtrl* { return periodic; },
                        [&] { return walker->getPosition() == route.R2; }, 60.f);
    auto dist = [](const engine::Point& a, const engine::Point& b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const float walk = 30.f / 1800.f;
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "anm act03B;");
    EXPECT_EQ(seen[1], walkTo("walk/std", route.C, 1.f));
    EXPECT_EQ(seen[2], walkTo("walk/std", route.B, dist(route.C, route.B) * walk));
    EXPECT_EQ(seen[3], walkTo("walk/std", route.R2, dist(route.B, route.R2) * walk));
    periodic->removeFromParent();
}

}  // namespace
