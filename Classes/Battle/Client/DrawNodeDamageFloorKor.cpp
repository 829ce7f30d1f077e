/*
 * Shows a rain of eight balls thrown around a floor. When a step 3 command arrives, the floor
 * unpacks its numbers, spreads eight target points in a shuffled order and adds one KorEffectNode
 * for each to the shared draw layer. Each ball node counts down its own delay, then builds its
 * model, flies to the target and bursts there. The balls are children of the layer and not of the
 * floor, so they carry copies of all they need.
 */
#include "Battle/Client/DrawNodeDamageFloorKor.h"

#include <utility>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr float kFrame = 1.f / 30.f;
constexpr int kIntroZ = 15;
const char* const kEquipNames[KorEffectNode::kEquipCount] = {"Main", "Body", "Head", "Sub", "Face"};
const char* const kBallAnms[3] = {"sk_tama01", "sk_tama02", "sk_tama03"};
const char* const kBurstAnms[3] = {"sk_explosion01", "sk_explosion02", "sk_explosion03"};

// Maps any kind outside 0..2 to 0, so the result can always index the two animation arrays.
int kindIndex(int kind) { return kind == 1 || kind == 2 ? kind : 0; }

// Stays silent when there is no sound manager or the cue is empty.
void playAt(engine::Node* node, const std::string& cue) {
    Sound::SoundManager* sound = Sound::SoundManager::mpInstance;
    if (sound && !cue.empty()) sound->playSEWithPosition(cue.c_str(), node->getPosition(), 1.f);
}

// A missing bullet record and a record without a sound both end in the wood sound, so the result
// is never empty.
std::string landSound(const DataBase::MasterBullet* bullet, int equip) {
    std::string cue = bullet ? bullet->getLandSENameByMainEquip(equip) : std::string();
    return cue.empty() ? std::string("SE_WEP_WOOD") : cue;
}
}  // namespace

// --- one ball --------------------------------------------------------------------------------

KorEffectNode* KorEffectNode::create() {
    // Returns null when init fails. The node is autoreleased, so the caller has to give it to a
    // parent to keep it.
    auto* node = new KorEffectNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Only stores the values; the model is built when the delay runs out. Call it before the first
// update, which already uses the delay.
void KorEffectNode::initEffect(int index_, int kind_, const engine::Point& offset, const FXYH& target_, int delay_,
                               int flight, bool own, int mainEquip, int body, int head, int sub, int face,
                               const std::string& model, const std::string& sound) {
    index = index_;
    kind = kind_;
    startOffset = offset;
    target = target_;
    // A ball with no delay still launches, on the first update.
    delay = delay_ < 1 ? 1 : delay_;
    flightFrames = flight;
    ownTeam = own;
    const int equips[kEquipCount] = {mainEquip, body, head, sub, face};
    for (int i = 0; i < kEquipCount; ++i) equip[i] = equips[i];
    modelName = model;
    burstSound = sound;
}

void KorEffectNode::update(float dt) {
    // A delay of 1 launches on the first update. The base update is held back through the wait,
    // the launching call included.
    if (delay >= 1) {
        if (--delay == 0) createEffect();
        return;
    }
    BattleEffectNode::update(dt);
}

void KorEffectNode::createEffect() {
    AEAnm::CreateInfo info;
    info.setModelName(modelName);
    info.setTeam(ownTeam ? 1 : 2);
    for (int i = 0; i < kEquipCount; ++i) {
        // Equipment numbers of zero or less mean an empty place and are left out.
        if (equip[i] > 0) info.addEquipItem(kEquipNames[i], equip[i]);
    }
    // Flight and burst animations of all three kinds are listed, since playExplosion() later
    // switches the same model to a burst.
    std::vector<std::string> bake(std::begin(kBallAnms), std::end(kBallAnms));
    bake.insert(bake.end(), std::begin(kBurstAnms), std::end(kBurstAnms));
    AEAnm::AnmNode* ball = AEAnm::AnmNode::createUnit(info, bake);
    if (!ball) return;
    ball->setPosition(startOffset);
    ball->setScale(0.8f + Util::PresentationRandf(0.2f));
    ball->tryAnm(kBallAnms[kindIndex(kind)]);
    const float sec = static_cast<float>(flightFrames) * kFrame;
    const float height = 400.f + Util::PresentationRandf(200.f);
    // Two motions add up here: the model jumps from the maker's bullet point to the node's origin
    // while the node itself moves to the target. Both last sec, so the ball reaches the cell as
    // the arc ends; 30 flight frames make one second.
    ball->runAction(engine::JumpTo::create(sec, engine::Point(0.f, 0.f), height, 1));
    runAction(engine::Sequence::create(MoveTo::create(sec, target),
                                       engine::CallFunc::create([this] { playExplosion(); }), nullptr));
    addChild(ball, 0, kBallTag);
    // Only the first ball plays the launch sound, so one volley does not stack it eight times.
    if (index == 0) playAt(this, "SE_KOR_BULLET");
}

void KorEffectNode::playExplosion() {
    auto* ball = dynamic_cast<AEAnm::AnmNode*>(getChildByTag(kBallTag));
    // The ball may have been removed already, and then there is nothing to burst.
    if (!ball) return;
    ball->setAnmLoopEnabled(false);
    ball->tryAnm(kBurstAnms[kindIndex(kind)]);
    playAt(this, burstSound);
    // Read after the burst was started, so that it is the burst's length. Ten frames are added: 50
    // frames give 60, or 2 s. Without a usable count, 110 frames are taken.
    const int frames = ball->getAnmFrameCount();
    const float sec = frames < 1 ? 110.f * kFrame : static_cast<float>(frames + 10) * kFrame;
    ball->runAction(engine::Sequence::create(engine::DelayTime::create(sec), engine::RemoveSelf::create(), nullptr));
}

// --- the floor -------------------------------------------------------------------------------

void DrawNodeDamageFloorKor::OnCreate() {
    if (model) model->setVisible(false);
}

void DrawNodeDamageFloorKor::OnSetIntroAnm() {
    const FXYH at(battleFieldPos.x, battleFieldPos.y - 0.5f, battleFieldPos.h);
    DrawNodeManager::sharedManager()->createEffect("explos_korrain", at, engine::Point(0.f, 0.f), kIntroZ);
}

void DrawNodeDamageFloorKor::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd || cmd->p1 != 3) return;
    // p2 and p3 each pack two numbers by hundreds: p2 = 305 is a reach of 3 columns and 5 rows,
    // and p3 = 3010 is a delay of 10 and a flight of 30 frames. The division stays in integers
    // before the cast, or the reach would be 3.05.
    createEffect(static_cast<float>(cmd->p2 / 100), static_cast<float>(cmd->p2 % 100), static_cast<float>(cmd->p4),
                 cmd->p3 % 100, cmd->p3 / 100);
}

void DrawNodeDamageFloorKor::createEffect(float ax, float by, float c, int d, int e) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    engine::Node* layer = registry->getDrawNodeParent();
    if (!layer) return;
    engine::Point offset(0.f, 0.f);
    std::string modelName;
    // The maker may be gone by now; the balls then start without an offset and use the "KOR"
    // model.
    if (const DrawNodeChr* maker = registry->getChr(makerChrID)) {
        engine::Point bullet;
        if (maker->getNodePoint(bullet, "bullet", false)) offset = bullet;
        if (maker->getChrNode()) modelName = maker->getChrNode()->getModelName();
    }
    if (modelName.empty()) modelName = "KOR";

    // Each factor is drawn once and shared by opposite points, so the pattern varies in size but
    // stays symmetrical. Four points lie on the axes near the full reach and four on the diagonals
    // at a little over half of it.
    const float g = 0.9f + Util::PresentationRandf(0.1f);
    const float l = 0.9f + Util::PresentationRandf(0.1f);
    const float o = 0.55f + Util::PresentationRandf(0.1f);
    const float u = 0.55f + Util::PresentationRandf(0.1f);
    const engine::Point points[kBallCount] = {
        {ax * g, 0.f},    {-ax * g, 0.f},    {0.f, by * l},      {0.f, -by * l},
        {ax * o, by * u}, {ax * o, -by * u}, {-ax * o, by * u}, {-ax * o, -by * u},
    };
    int order[kBallCount] = {0, 1, 2, 3, 4, 5, 6, 7};
    // A Fisher-Yates shuffle: each point is used exactly once, but the order of landing changes
    // from volley to volley.
    for (int i = kBallCount - 1; i >= 1; --i) std::swap(order[i], order[Util::PresentationRand(i + 1)]);

    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterBullet* bullet = master ? master->mMasterBulletArray.getMasterBullet(kSoundBulletID) : nullptr;
    const std::string common = landSound(bullet, 1);
    const std::string own = landSound(bullet, makerMainEquip);

    const bool mine = isViewerTeam();
    const FXYH start(battleFieldPos.x, battleFieldPos.y - 0.25f, battleFieldPos.h);
    for (int i = 0; i < kBallCount; ++i) {
        const engine::Point& p = points[order[i]];
        // c moves the centre of the pattern along the columns, in opposite directions for the two
        // teams: at column 8 with c = 2 it is 10 or 6.
        const FXYH to(battleFieldPos.x + (mine ? c : -c) + p.x, battleFieldPos.y + p.y, battleFieldPos.h);
        // The first ball is always kind 0, so the burst sound of the maker's main equipment is
        // heard at least once; the others draw their kind at random.
        const int kind = i == 0 ? 0 : Util::PresentationRand(3);
        KorEffectNode* ball = KorEffectNode::create();
        if (!ball) continue;
        ball->setBattleFieldPos(start);
        // The order follows from the field position, so it has to be updated after that is set and
        // before addChild reads it.
        ball->updateZOrder();
        // Adding i launches the balls one frame apart: a delay of 10 gives 10 to 17.
        ball->initEffect(i, kind, offset, to, d + i, e, mine, makerEquipIndex[0], makerEquipIndex[1],
                         makerEquipIndex[2], makerEquipIndex[3], makerEquipIndex[4], modelName,
                         kind == 0 ? own : common);
        layer->addChild(ball, ball->getLocalZOrder());
    }
}

}  // namespace BtlClient
