/*
 * Walks the training actors to fixed places around the runner's centre, lets them spar with voiced
 * blows, shows a result mark and readies the experience ball. createTrnSpecialCmd picks the
 * command by name. The group commands take their actors from the runner's target tags, and an
 * actor's index there also picks its place, so the order of that list matters. Movement and
 * sparring run as engine actions on the actors, and isDone only asks whether those have run out.
 * The result mark and the ball need a runner that is a SkitExe and do nothing otherwise.
 */
#include "Skit/SkitTrnCmds.h"

#include <cmath>
#include <cstdio>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "CastleTown/ExpBallCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/UnitQuery.h"
#include "Skit/SkitCmds.h"
#include "Skit/SkitManager.h"
#include "Util/Rand.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"

namespace CslTown {

namespace {

// Stands in when the runner or the unit ID gives no voice; soundCode turns it into "HUM1".
constexpr int kDefaultVoiceUnit = 10000;

// Offset from the centre, and the facing: 1 looks towards greater x, -1 towards smaller x, as in
// walkChr.
struct Place {
    float x, y;
    int dir;
};
// Places left of the centre face right and those right of it face left, so all look inwards. The
// table must stay as long as kMaxTargets, the only bound the index is checked against.
const Place kPlaces[SkitCmdTrnBase::kMaxTargets] = {
    {-100.f, 0.f, 1}, {100.f, 0.f, -1}, {90.f, 10.f, -1}, {-100.f, -50.f, 1}, {100.f, -30.f, -1}, {80.f, -80.f, -1},
};

// Replaces whatever the actor is doing with a straight walk at constant speed that ends in "std".
// From (0, 0) to (150, 200) is 250 units, so 1 s at kWalkSpeed.
void walkChr(ChrNode* chr, const engine::Point& target) {
    if (!chr) return;
    const engine::Point from = chr->getPosition();
    const float duration = std::hypot(target.x - from.x, target.y - from.y) / SkitCmdTrnBase::kWalkSpeed;
    chr->stopAllActions();
    if (AEAnm::ChrNode* model = chr->getAnmNode()) model->setAnmLoopEnabled(true);
    // With equal x the actor keeps its facing.
    if (target.x > from.x) chr->setDir(1);
    else if (target.x < from.x) chr->setDir(-1);
    if (AEAnm::ChrNode* model = chr->getAnmNode()) model->tryAnm("walk");
    chr->runAction(engine::Sequence::create(engine::MoveTo::create(duration, target),
                                            engine::CallFuncN::create([](engine::Node* n) {
                                                if (AEAnm::ChrNode* m = static_cast<ChrNode*>(n)->getAnmNode())
                                                    m->tryAnm("std");
                                            })));
}

// Actor and model each run actions of their own, so both are stopped. Unlike walkChr this takes no
// null; the callers check first.
void stopChr(ChrNode* chr) {
    chr->stopAllActions();
    if (AEAnm::ChrNode* model = chr->getAnmNode()) model->stopAllActions();
}

// The unit's sound code: the three people by ID, else its "mcode".
std::string soundCode(int unitID) {
    if (unitID == 10000) return "HUM1";
    if (unitID == 10010) return "HUM2";
    if (unitID == 10020) return "HUM3";
    // Missing master data and an unknown unit both give an empty code.
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const auto* unit = master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
    return unit ? unit->mcode : std::string();
}

}  // namespace

SkitCmdBase* createTrnSpecialCmd(const std::string& name, SkitCtrl* runner, bool wait) {
    // The solo, result and ball commands are bound to the first target, or to -1 when there is no
    // runner or no target.
    const int first = runner && !runner->getTargetTags().empty() ? runner->getTargetTags().front() : -1;
    if (name == "SkitCmdWalkForTrn1on1") return new SkitCmdWalkForTrn1on1(runner, wait);
    if (name == "SkitCmdTrn1on1") return new SkitCmdTrn1on1(runner, wait);
    if (name == "SkitCmdTrnSolo") return new SkitCmdTrnSolo(runner, wait, first);
    if (name == "SkitCmdShowResult") return new SkitCmdShowResult(runner, wait, first);
    if (name == "SkitCmdPutExpBall") return new SkitCmdPutExpBall(runner, wait, first);
    return nullptr;
}

// --- places ---------------------------------------------------------------------------------------

engine::Point SkitCmdTrnBase::getPlaceOffset(int i) {
    // An index outside 0 to 5 gives the centre itself; getPlaceDir answers 1 for it.
    return i >= 0 && i < kMaxTargets ? engine::Point(kPlaces[i].x, kPlaces[i].y) : engine::Point(0.f, 0.f);
}

int SkitCmdTrnBase::getPlaceDir(int i) { return i >= 0 && i < kMaxTargets ? kPlaces[i].dir : 1; }

// A missing actor stays in the list as null. Dropping it would move the actors behind it to the
// wrong places. Tags after the sixth are ignored.
std::vector<ChrNode*> SkitCmdTrnBase::targets() const {
    std::vector<ChrNode*> out;
    if (!mpCtrl) return out;
    const std::vector<int>& tags = mpCtrl->getTargetTags();
    for (size_t i = 0; i < tags.size() && i < static_cast<size_t>(kMaxTargets); ++i)
        out.push_back(mpCtrl->getChrNodeByTag(tags[i]));
    return out;
}

// Missing actors count as idle, so they cannot hold up the scene; with no targets the answer is
// true at once.
bool SkitCmdTrnBase::targetsIdle() const {
    for (ChrNode* chr : targets())
        if (chr && chr->isRunningActions()) return false;
    return true;
}

// --- walking to the places ------------------------------------------------------------------------

void SkitCmdWalkForTrn1on1::start() {
    // Without a runner targets() is empty, so the loop body can use mpCtrl unchecked.
    const std::vector<ChrNode*> actors = targets();
    for (size_t i = 0; i < actors.size(); ++i)
        walkChr(actors[i], mpCtrl->getCenterPos() + getPlaceOffset(static_cast<int>(i)));
}

void SkitCmdWalkForTrn1on1::stop() {
    const std::vector<ChrNode*> actors = targets();
    for (size_t i = 0; i < actors.size(); ++i) {
        if (!actors[i]) continue;
        stopChr(actors[i]);
        // Only target 0 is handed to dbgAround, with its own place as the point; the others just
        // stand.
        if (i == 0) actors[i]->dbgAround(mpCtrl->getCenterPos() + getPlaceOffset(0), kWanderRadius, 0);
        else actors[i]->stand();
    }
}

// --- sparring -------------------------------------------------------------------------------------

int SkitCmdTrn1on1::getVoiceUnitID(int tag) const {
    // The IDs are crossed: with my unit 10010 and the friend's 10020, my actor gets 10020 and any
    // other actor 10010. An ID below 1 becomes the default.
    auto* exe = dynamic_cast<SkitExe*>(mpCtrl);
    if (!exe) return kDefaultVoiceUnit;
    const int id = tag == exe->getMyUnitTag() ? exe->getFriendUnitID() : exe->getMyUnitID();
    return id < 1 ? kDefaultVoiceUnit : id;
}

// Unit 10010 with equipment 3 tries "SE_ENV_HUM2_EQ3" and falls back to "SE_ENV_HUM2" when the
// sound manager reports a negative cue ID for it.
std::string SkitCmdTrn1on1::getVoiceCue(int unitID, int equipIndex) {
    if (unitID <= 0) return std::string();
    const std::string code = soundCode(unitID);
    std::string cue = "SE_ENV_" + code;
    if (equipIndex > 0) {
        char name[96];
        std::snprintf(name, sizeof(name), "SE_ENV_%s_EQ%d", code.c_str(), equipIndex);
        if (Sound::SoundManager::getCueIDByName(name) >= 0) cue = name;
    }
    return cue;
}

// Gives each actor one sequence: a partly random delay, the start of the attack animation, a voice
// step per blow and a final stand. With 3 blows and a 0.8 s animation the voices come 0, 0.8 and
// 1.6 s after the delay.
void SkitCmdTrn1on1::start() {
    const std::vector<ChrNode*> actors = targets();
    const int count = getTomotoreAnimCount();
    for (size_t i = 0; i < actors.size(); ++i) {
        ChrNode* chr = actors[i];
        if (!chr) continue;
        stopChr(chr);
        chr->setDir(getPlaceDir(static_cast<int>(i)));
        chr->stand();
        const int unitID = getVoiceUnitID(chr->getTag());
        // A negative length is read as a missing animation. An actor that has only "shot_m"
        // shoots; one with neither keeps "atk", and its blows follow without a pause.
        const bool shot = chr->getAnmMaxSec("atk") < 0.f && chr->getAnmMaxSec("shot_m") >= 0.f;
        const char* anm = shot ? "shot_m" : "atk";
        const float length = chr->getAnmMaxSec(anm);
        std::vector<engine::FiniteTimeAction*> steps;
        // The random part is drawn per actor, so they do not all strike at the same moment.
        steps.push_back(engine::DelayTime::create(0.25f + Util::PresentationRandf(0.75f)));
        steps.push_back(engine::CallFuncN::create([anm](engine::Node* n) {
            if (AEAnm::ChrNode* m = static_cast<ChrNode*>(n)->getAnmNode()) m->tryAnm(anm);
        }));
        for (int k = 0; k < count; ++k) {
            // The unit is fixed when the sequence is built, but equipment and position are read at
            // each blow, so a change of weapon changes the cue.
            steps.push_back(engine::CallFuncN::create([unitID](engine::Node* n) {
                // Checked as each blow falls: a window opened meanwhile silences it.
                if (isTownWindowOpen() || unitID <= 0) return;
                auto* chrNode = static_cast<ChrNode*>(n);
                const AEAnm::ChrNode* model = chrNode->getAnmNode();
                const std::string cue = getVoiceCue(unitID, model ? model->getEquipIndexMain() : 0);
                if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance)
                    s->playEnvSE(cue.c_str(), chrNode->getPosition(), 1.f);
            }));
            steps.push_back(engine::DelayTime::create(length > 0.f ? length : 0.f));
        }
        steps.push_back(engine::CallFuncN::create([](engine::Node* n) { static_cast<ChrNode*>(n)->stand(); }));
        chr->runAction(engine::Sequence::create(steps));
    }
}

// Stopping the sequence also drops its closing stand step, so the actor is put back to standing
// here.
void SkitCmdTrn1on1::stop() {
    for (ChrNode* chr : targets()) {
        if (!chr) continue;
        stopChr(chr);
        chr->stand();
    }
}

// --- one actor ------------------------------------------------------------------------------------

void SkitCmdTrnSolo::start() {
    if (mpCtrl) walkChr(getChrActor(), mpCtrl->getCenterPos());
}

// Uses the centre itself as the point for dbgAround, where the group walk uses the offset of place
// 0.
void SkitCmdTrnSolo::stop() {
    ChrNode* chr = getChrActor();
    if (!chr) return;
    stopChr(chr);
    chr->dbgAround(mpCtrl->getCenterPos(), kWanderRadius, 0);
}

// Nothing waits for the mark: isDone is true at once, and the mark removes itself 2.5 s after its
// animation's length, so after 4 s for a 1.5 s animation.
void SkitCmdShowResult::start() {
    auto* exe = dynamic_cast<SkitExe*>(mpCtrl);
    if (!exe) return;
    AEAnm::AnmNode* mark = AEAnm::AnmNode::createUnit("RLT", "perfect01");
    if (!mark) return;
    mark->setAnmLoopEnabled(false);
    mark->setPosition(exe->getCenterPos());
    exe->getController().addNodeToFieldLayer(mark, 2000);
    mark->runAction(engine::Sequence::create(engine::DelayTime::create(mark->getAnmMaxSec("perfect01") + 2.5f),
                                             engine::RemoveSelf::create()));
}

// Shows the ball first and places it second. If no character is selected or its actor is not
// found, the ball can still be seen and touched where it already was.
void SkitCmdPutExpBall::start() {
    auto* exe = dynamic_cast<SkitExe*>(mpCtrl);
    if (!exe || exe->getExpBallCtrlTag() <= 0) return;
    MainController& town = exe->getController();
    ExpBallCtrl* ball = town.getNodeByTag<ExpBallCtrl>(exe->getExpBallCtrlTag());
    if (!ball) return;
    ball->setVisible(true);
    ball->setTouchable(true);
    const int charaID = ball->getMySelectedCharaID();
    if (charaID < 1) return;
    const int tag = town.getSkitManager().getSkitFriendTrnInfoTag(charaID, ball->getCtrlIndex());
    ChrNode* chr = tag >= 1 ? town.getNodeByTag<ChrNode>(tag) : nullptr;
    if (!chr) return;
    engine::Point bubble;
    chr->getBubbleOfs(bubble);
    // Only the height follows the actor: y 120 with a bubble offset of 60 puts the ball at 180,
    // and its x stays.
    ball->setPositionY(chr->getPositionY() + bubble.y);
    ball->setMyCharaTag(tag);
}

}  // namespace CslTown
