/*
 * Runs the ready screen: figures walk past while it waits, then cards show the deck's units and
 * fly to their places on the summon bar. makeDecisionUnitCards turns a deck into card
 * descriptions, addUnitIcons and addBadgeEffect build cards from such descriptions, and
 * startDecisionUnitEffectWithBattleUnitSelectLayer, which needs the unit cards, queues the timed
 * steps. When more sets are left, stepShuffleWait ends the timeline and update polls the panel's
 * buttons, then moves the cards or starts again with the next set. Faces are found by child tag,
 * so the tag arithmetic in build, dispRandom and showAnswer has to agree.
 */
#include "Battle/Scene/ReadyLayer.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/BattleCreateInfo.h"
#include "Battle/Client/BattleFieldPlane.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Scene/UIBase.h"
#include "Battle/Scene/UIReplay.h"
#include "Battle/Scene/UIShuffle.h"
#include "Battle/Scene/UITournament.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/DeckInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/GUIBase.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "GUI/Widgets/UnitIcon.h"
#include "SceneUtil.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace BtlClient {

namespace {

constexpr int kCannon = DataBase::DeckInfo::kCannonUnitID;
constexpr int kBasic = DataBase::DeckInfo::kBasicUnitID;
// One half turn of a card. actionRotEntry uses three and a bounce of 0.1 s, so a card is open
// after 3 x 0.12 + 0.1 = 0.46 s, well before the next step of the timeline.
constexpr float kFlipSeconds = 0.12f;
constexpr float kSpinStagger = 0.12f;
// With eight cards the last one sets off at 7 x 0.12 = 0.84 s, flies for 0.5 s and settles for
// 0.16 s, which ends at 1.5 s, just when stepFinish comes. Longer times here need a longer wait in
// the timelines.
constexpr float kMoveStagger = 0.12f;
constexpr float kMoveSeconds = 0.5f;
constexpr float kFadeSeconds = 0.2f;
// The battle-event kinds whose open events may give a tip.
constexpr int kTipEventKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21, 22, 23, 24};
// The walkers of the sub-mode that parades the whole cast.
constexpr int kParadeSubMode = 7;
constexpr int kParadeUnits[] = {10100, 21070, 21080, 25000, 23500, 21090};
// Whether even levels are the battle's default (compared with the versus battle's setting).
constexpr int kEvenLevelDefaultValueID = 315;

// Gives a name only for a unit the current player holds; for others, or without a player, the
// string is empty.
std::string customNameOf(int unitID) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (player == nullptr || player->getDeckInfo().mUnits.getByUnitID(unitID) == nullptr) return std::string();
    return player->getUnitCustomName(unitID);
}

void playSE(const char* cue) {
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE(cue, 1.f, 0.f);
}

// Null for badge 0 or a negative ID and while there is no master data, so callers test the result
// before reading it.
const DataBase::MasterBadge* badgeRecord(int badgeID) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    return master != nullptr && badgeID > 0 ? master->mMasterBadgeArray.getRecord(badgeID, false) : nullptr;
}

GUICharaBadgeIcon* makeBadge(int badgeID, int rank, bool edge) {
    GUICharaBadgeIcon* icon = GUICharaBadgeIcon::create(badgeID, rank);
    if (icon != nullptr) icon->setEdgeEnabled(edge);
    return icon;
}

// The pictures of a face: the unit's face sprite, or the badge's face and basis.
std::vector<engine::Node*> picturesOf(engine::Node* face) {
    // Colour and fade effects run on these sprites, not on the face around them; a node of another
    // type gives an empty list, and the caller's loop does nothing.
    std::vector<engine::Node*> out;
    if (auto* unit = dynamic_cast<UnitIcon*>(face)) {
        if (unit->getFace() != nullptr) out.push_back(unit->getFace());
    } else if (auto* badge = dynamic_cast<GUICharaBadgeIcon*>(face)) {
        if (CharaBadgeIcon* icon = badge->getIconPtr()) {
            if (icon->getFace() != nullptr) out.push_back(icon->getFace());
            if (icon->getBasis() != nullptr) out.push_back(icon->getBasis());
        }
    }
    return out;
}

// A missing text gives an empty string, which makeShuffleLeadMessage takes as a line to leave out
// or as a reason to use its default.
std::string textOf(const char* id) {
    const Util::TextManager* texts = Util::TextManager::getInstance();
    return texts != nullptr && texts->isExist(id) ? std::string(texts->getText(id)) : std::string();
}

}  // namespace

// True when some set has no unit for this card, which is written as ID 0. For the IDs 10100 and 0
// this is true and isAllHatena is false.
bool ReadyLayer::IconInfo::isExistHatena() const {
    return count == 0 || std::find(unitIDs, unitIDs + count, 0) != unitIDs + count;
}

// std::all_of is true for an empty range, so a card without IDs gets the same answer here as from
// isExistHatena.
bool ReadyLayer::IconInfo::isAllHatena() const {
    return std::all_of(unitIDs, unitIDs + count, [](int id) { return id == 0; });
}

std::string ReadyLayer::IconInfo::getCustomName(int i) const { return customNameOf(getUnitID(i)); }

std::string ReadyLayer::RndUnitInfo::getCustomName() const { return customNameOf(unitID); }

// --- The cards

ReadyLayer::ActionIcon* ReadyLayer::ActionIcon::build(const IconInfo& info, const RandomSource& random, bool badge,
                                                      const FaceMaker& makeFace, const std::vector<int>& randomIDs,
                                                      int faceCount) {
    auto* card = new ActionIcon();
    // The card is not yet in the autorelease pool when this fails, so it has to be deleted by
    // hand.
    if (!card->initCard(info, random, badge)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    // The card's own copy: changing the kind below leaves the caller's info as it was.
    IconInfo& held = card->info;
    // Cards that spin need the hatena face to begin with, and cards with a 0 in some set need it
    // as the answer for that set.
    if (held.isExistHatena() || held.kind == IconInfo::kUnit || held.kind == IconInfo::kStadiumSecond) {
        if (engine::Node* hatena = makeFace(kTagHatena, 0)) {
            card->addFace(hatena, kTagHatena);
            if (held.isAllHatena()) {
                // A card without a unit in any set becomes the basic kind, which keeps isSpinning
                // false, so it stays on its dark face.
                held.kind = IconInfo::kBasic;
                card->setDarkFace(hatena);
            }
        }
    }
    for (int i = 0; i < held.count; ++i) {
        // No face is made for a 0, so showAnswer finds no child under that tag and falls back to
        // the hatena face.
        if (held.unitIDs[i] == 0) continue;
        // A face that cannot be made loses only itself.
        if (engine::Node* face = makeFace(kTagSetFace - i, held.unitIDs[i])) {
            // Set i lies at kTagSetFace - i; showAnswer works the tag out the same way.
            card->addFace(face, kTagSetFace - i);
            // Set to 1, not counted up: the faces of all sets together take one place in the
            // random rotation, which shows the first set's face for it.
            card->faceCount = 1;
        }
    }
    // Drawn without repetition: a drawn candidate is replaced by the last one left.
    std::vector<int> candidates = randomIDs;
    for (int j = 0; j < faceCount && !candidates.empty(); ++j) {
        // The clamp keeps a source that returns too large a number inside the list.
        const size_t pick = std::min(static_cast<size_t>(card->draw(static_cast<int>(candidates.size()))),
                                     candidates.size() - 1);
        const int id = candidates[pick];
        // With four candidates and pick 1, the fourth moves into place 1 and the list shrinks to
        // three, so the same entry is not drawn twice.
        candidates[pick] = candidates.back();
        candidates.pop_back();
        // After a set face was made, the first random face gets kTagRandomFace itself. dispRandom
        // looks for it at kTagSetFace + 1, so the two constants must be neighbours.
        const int tag = kTagRandomFace + card->faceCount - 1;
        if (engine::Node* face = makeFace(tag, id)) {
            card->addFace(face, tag);
            // Counted only when made, so a failed face leaves no gap in the tags that dispRandom
            // walks over.
            ++card->faceCount;
        }
    }
    // addFace hides each face, so one has to be turned on before the card is seen.
    card->dispEnter();
    return card;
}

ReadyLayer::ActionIcon* ReadyLayer::ActionIcon::createWithIconInfo(const IconInfo& info, int faceCount,
                                                                   const std::vector<RndUnitInfo>& randomUnits,
                                                                   const std::vector<IconInfo>& badgeInfos,
                                                                   const RandomSource& random) {
    const bool withBadges = !badgeInfos.empty();
    // Captures by reference, which holds because build calls it only before this function returns.
    const auto makeFace = [&info, &badgeInfos, withBadges](int tag, int id) -> engine::Node* {
        UnitIcon* face = UnitIcon::createForBattle(id, customNameOf(id).c_str(), 0, 0, true, 0);
        // Undoes the tag arithmetic of build: the face of set 1 has tag kTagSetFace - 1 and gives
        // 1 here. A random face has a larger tag, comes out negative and gets no badge.
        const int set = kTagSetFace - tag;
        if (face == nullptr || !withBadges || tag == kTagHatena || set < 0 || set >= info.count) return face;
        // The set's stadium badge, when it is this unit's.
        const DataBase::MasterBadge* badge = badgeRecord(badgeInfos.front().getUnitID(set));
        if (badge != nullptr && badge->bdgUnitID > 0 && badge->bdgRank > 0 && badge->bdgUnitID == id)
            face->setStadiumBadge(true, badge->bdgRank);
        return face;
    };
    // The random faces, for a card that spins through them.
    const IconInfo probe = cardAfterHatena(info);
    std::vector<int> randomIDs;
    // Judged by the kind the card will have after build, so a card with no unit in any set gets no
    // random faces to spin through.
    if (!probe.isNullUnitID() && (probe.kind == IconInfo::kUnit || probe.kind == IconInfo::kStadiumSecond)) {
        for (const RndUnitInfo& unit : randomUnits) {
            // The first set's unit already has its place in the rotation; a second face of it
            // could make a turn look as if nothing had changed.
            if (unit.unitID != info.getUnitID(0)) randomIDs.push_back(unit.unitID);
        }
    }
    ActionIcon* card = build(info, random, false, makeFace, randomIDs, faceCount);
    // isSpinning tests this for a sub-leader card, which spins only with a gate above 0.
    if (card != nullptr && !badgeInfos.empty()) card->spinGate = kBadgeSpinGate;
    return card;
}

ReadyLayer::ActionIcon* ReadyLayer::ActionIcon::createWithBadgeInfo(const IconInfo& info, int faceCount,
                                                                    const std::vector<RndUnitInfo>& randomBadges,
                                                                    const RandomSource& random) {
    const auto makeFace = [](int tag, int id) -> GUICharaBadgeIcon* {
        if (id == 0) return makeBadge(0, 1, true);
        const DataBase::MasterBadge* badge = badgeRecord(id);
        const bool ranked = badge != nullptr && badge->bdgUnitID > 0;
        // A random face whose record is missing or names no unit is shown as badge 0.
        if (tag >= kTagRandomFace) return ranked ? makeBadge(id, badge->bdgRank, badge->bdgRank != 1) : makeBadge(0, 1, true);
        return makeBadge(id, 3, !(ranked && badge->bdgRank == 1));
    };
    std::vector<int> randomIDs;
    if (!info.isNullUnitID()) {
        for (const RndUnitInfo& b : randomBadges) randomIDs.push_back(b.unitID);
    }
    return build(info, random, true, makeFace, randomIDs, faceCount);
}

ReadyLayer::IconInfo ReadyLayer::ActionIcon::cardAfterHatena(const IconInfo& info) {
    // Repeats on a copy the change build makes to an all-zero card; the two must stay alike, or
    // random faces are chosen for a kind the card does not have.
    IconInfo card = info;
    if (card.isAllHatena()) card.kind = IconInfo::kBasic;
    return card;
}

bool ReadyLayer::ActionIcon::initCard(const IconInfo& card, const RandomSource& source, bool badge) {
    if (!engine::Node::init()) return false;
    info = card;
    random = source;
    badgeCard = badge;
    return true;
}

// Gives 0 without a source or with nothing to choose from, so callers must check for an empty list
// before using it as an index.
int ReadyLayer::ActionIcon::draw(int n) const { return random && n > 0 ? random(n) : 0; }

void ReadyLayer::ActionIcon::addFace(engine::Node* face, int tag) {
    // A face made again for the same tag replaces the earlier one.
    if (engine::Node* old = getChildByTag(tag)) old->removeFromParent();
    // Hidden until dispOn picks it, so that a new face does not show along with the current one.
    face->setVisible(false);
    addChild(face, 0, tag);
}

void ReadyLayer::ActionIcon::setDarkFace(engine::Node* face) {
    if (auto* unit = dynamic_cast<UnitIcon*>(face)) unit->setDark(true);
    else if (auto* badge = dynamic_cast<GUICharaBadgeIcon*>(face)) badge->setDark(true, 0.5f);
}

bool ReadyLayer::ActionIcon::dispOn(int tag) {
    // A missing tag changes nothing and returns false; dispEnter and showAnswer rely on that to
    // try another face.
    if (getChildByTag(tag) == nullptr) return false;
    for (engine::Node* child : getChildren()) child->setVisible(child->getTag() == tag);
    shownTag = tag;
    return true;
}

void ReadyLayer::ActionIcon::dispEnter() {
    if (!dispOn(kTagHatena)) dispOn(kTagSetFace);
}

// Picks a face other than the current one. With 5 faces and index 2 the sum is 3 plus a draw of 0
// to 3, so 3, 4, 0 or 1 after the remainder; two faces simply take turns.
void ReadyLayer::ActionIcon::dispRandom() {
    if (faceCount <= 1) faceIndex = 0;
    else if (faceCount == 2) faceIndex = 1 - faceIndex;
    else faceIndex = (faceIndex + 1 + draw(faceCount - 1)) % faceCount;
    dispOn(kTagSetFace + faceIndex);
}

// A card that answers false keeps its face, and stepSelect gives it no share of the stagger.
bool ReadyLayer::ActionIcon::isSpinning() const {
    if (info.kind == IconInfo::kUnit || info.kind == IconInfo::kStadiumSecond) return true;
    return info.kind == IconInfo::kSubLeader && spinGate > 0;
}

engine::FiniteTimeAction* ReadyLayer::ActionIcon::flipIn() const {
    // Narrows the card to 5 percent of its width at full height, which looks like turning it
    // edge-on; faces are swapped at this moment, while they can hardly be seen.
    const float s = getBaseScale();
    return engine::EaseIn::create(engine::ScaleTo::create(kFlipSeconds, s * 0.05f, s), 2.5f);
}

engine::FiniteTimeAction* ReadyLayer::ActionIcon::flipOut() const {
    const float s = getBaseScale();
    return engine::EaseOut::create(engine::ScaleTo::create(kFlipSeconds, s, s), 2.5f);
}

engine::FiniteTimeAction* ReadyLayer::ActionIcon::bounce() const {
    // Takes 0.04 + 0.06 = 0.1 s and ends at the base scale, so the next action starts from a known
    // size.
    const float s = getBaseScale();
    return engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.04f, s * 0.9f, s), 2.f),
                                    engine::EaseIn::create(engine::ScaleTo::create(0.06f, s, s), 1.5f), nullptr);
}

void ReadyLayer::ActionIcon::setLeaderLabels() {
    // Hidden faces are labelled as well, so the label stays when the card changes its face. The
    // cast skips badge icons.
    for (engine::Node* child : getChildren()) {
        auto* face = dynamic_cast<UnitIcon*>(child);
        if (face == nullptr) continue;
        if (info.kind == IconInfo::kLeader || info.kind == IconInfo::kStadiumSecond) face->setLeaderLabel(true, false);
        else if (info.kind == IconInfo::kSubLeader) face->setSubLeaderLabel(true, false);
    }
    if (info.kind == IconInfo::kLeader) playSE("SE_COST");
}

void ReadyLayer::ActionIcon::actionRotEntry(float delay) {
    // Width 0 hides the card until the delay is over and flipOut opens it.
    setScaleX(0.f);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), flipOut(), flipIn(), flipOut(), bounce(),
                                       engine::CallFunc::create([this] { setLeaderLabels(); }), nullptr));
}

// When the chosen set has no unit for this card, the hatena face is shown darkened instead.
void ReadyLayer::ActionIcon::showAnswer() {
    if (dispOn(kTagSetFace - answerIndex)) return;
    if (!dispOn(kTagHatena)) return;
    setDarkFace(getChildByTag(kTagHatena));
}

void ReadyLayer::ActionIcon::flashFaces() {
    for (engine::Node* child : getChildren()) {
        for (engine::Node* picture : picturesOf(child)) {
            picture->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.025f), MonochromaticColorTo::create(0.05f, 255, 255, 255, 255),
                MonochromaticColorTo::create(0.2f, 0, 0, 0, 0), nullptr));
        }
    }
}

// Returns false at once for a card that does not spin, so the caller adds a delay only after cards
// that do. A spin lasts its delay plus 0.34 s and 0.24 s for each missed face, and the timeline's
// wait after the spin must cover that.
bool ReadyLayer::ActionIcon::actionRotRandSelelct(float delay) {
    if (!isSpinning()) return false;
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(engine::CallFunc::create([] { playSE("SE_OPEN_VOICE2"); }));
    steps.push_back(flipIn());
    for (int miss = 0; miss < kMissedFaces; ++miss) {
        steps.push_back(engine::CallFunc::create([this] { dispRandom(); }));
        steps.push_back(flipOut());
        steps.push_back(engine::CallFunc::create([] { playSE("SE_TAP_VOICE3"); }));
        steps.push_back(flipIn());
    }
    steps.push_back(engine::CallFunc::create([this] { showAnswer(); }));
    steps.push_back(flipOut());
    steps.push_back(engine::CallFunc::create([this] {
        playSE("SE_DECIDE_VOICE2");
        flashFaces();
    }));
    steps.push_back(bounce());
    runAction(engine::Sequence::create(steps));
    return true;
}

void ReadyLayer::ActionIcon::actionMoveTo(float delay, float duration, const engine::Point& target) {
    const engine::Point start = getPosition();
    // The cannon is drawn towards its target's column from the start; other cards stay near their
    // own column and swing across late.
    const float controlX = info.getUnitID(0) == kCannon ? target.x : start.x;
    engine::BezierConfig path;
    // Starts the card away from its target: from y 320 to y -52 the first control point lies at
    // 320 + 186 = 506, so the card rises before it drops.
    path.controlPoint_1 = engine::Point(controlX, start.y - (target.y - start.y) * 0.5f);
    path.controlPoint_2 = engine::Point(controlX, target.y);
    path.endPosition = target;
    const float s = getBaseScale();
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::EaseIn::create(engine::BezierTo::create(duration, path), 2.f),
                                       engine::CallFunc::create([] { playSE("SE_TAP_VOICE2"); }),
                                       engine::ScaleTo::create(0.04f, s * 1.2f), engine::ScaleTo::create(0.12f, s),
                                       nullptr));
}

void ReadyLayer::ActionIcon::actionFadeOut(float delay, float duration) {
    for (engine::Node* child : getChildren()) {
        for (engine::Node* picture : picturesOf(child)) {
            picture->runAction(
                engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(duration, 0), nullptr));
        }
    }
}

// --- The layer

ReadyLayer* ReadyLayer::create(BattleSceneBase* scene, bool waitingMode, RandomSource random) {
    auto* layer = new ReadyLayer();
    if (!layer->initLayer(scene, waitingMode, std::move(random))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ReadyLayer* ReadyLayer::createForTournament(BattleSceneBase* scene, int stage, int match, RandomSource random) {
    auto* layer = new ReadyLayer();
    // Set before initLayer, which reads these fields to show the waiting panel instead of a tip.
    layer->tournament = true;
    layer->tournamentStage = stage;
    layer->tournamentMatch = match;
    if (!layer->initLayer(scene, true, std::move(random))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// These nodes are kept through safeAssign besides their place in the scene tree, so each needs its
// own release here.
ReadyLayer::~ReadyLayer() {
    engine::safeRelease(unitCards);
    engine::safeRelease(badgeCards);
    engine::safeRelease(summonBar);
}

bool ReadyLayer::initLayer(BattleSceneBase* owner, bool waiting, RandomSource source) {
    if (!engine::Layer::init()) return false;
    scene = owner;
    waitingMode = waiting;
    // Without a source the shared presentation one is used, so random can be called from here on.
    random = source ? std::move(source) : RandomSource(Util::PresentationRand);
    winSize = engine::Director::getInstance()->getWinSize();
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // Drives update, which moves the walkers and polls the shuffle buttons.
    scheduleUpdate();
    // The window panel and the card faces' sheets, when start-up has not loaded them.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"window_low0.plist", "UI_BTL.plist"}) frames->addSpriteFramesWithFile(sheet);
    const bool stadium = Battle::IsModeStadium(gBattleClientInfo.battleMode);
    backgroundPanel = CreateBackGroundPanel(stadium ? CREATE_BG_PANEL_STADIUM : CREATE_BG_PANEL_WINDOW);
    if (backgroundPanel != nullptr) addChild(backgroundPanel, kZOrderBackground);
    // The tournament's waiting panel takes the tip's place in group-chat tournaments.
    if (tournament) {
        if (auto* card = UITournamentWaiting::createToReadyBattle(tournamentStage, tournamentMatch))
            addChild(card, kZOrderTournamentWaiting);
    } else if (waitingMode) {
        setupTipsLabel();
    }
    // recordPanel stays null in tournaments or when sharing is off; the code that uses it tests
    // for that.
    if (!tournament && gBattleClientInfo.canShareVideo) {
        recordPanel = UIReadyToReplay::create();
        if (recordPanel != nullptr) {
            addChild(recordPanel, kZOrderRecordPanel);
            recordPanel->setDispMode(1);
        }
    }
    setupWalkerModels();
    return true;
}

void ReadyLayer::setOpacity(uint8_t opacity) {
    // Changes the background alone; cards, tip and walkers keep their own opacity.
    if (backgroundPanel != nullptr) backgroundPanel->setOpacity(opacity);
}

void ReadyLayer::setupTipsLabel() {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (player == nullptr) return;
    std::vector<std::string> tips;
    for (const auto& event : player->mBattleEventSchedule.getOpenRecords(
             kTipEventKinds, static_cast<int>(sizeof(kTipEventKinds) / sizeof(kTipEventKinds[0])))) {
        if (!event.detailTid.empty()) tips.push_back(event.detailTid);
    }
    // With no open event there is no label, and hideTipsLabel copes with the null pointer.
    if (tips.empty()) return;
    const std::string& id = tips[static_cast<size_t>(std::min(draw(static_cast<int>(tips.size())),
                                                              static_cast<int>(tips.size()) - 1))];
    const Util::TextManager* texts = Util::TextManager::getInstance();
    tipsLabel = engine::LabelTTF::create(texts ? texts->getText(id) : id.c_str(), GUIBase::kDefaultFontName,
                                         32.f * getWidgetScaleOnScreen());
    if (tipsLabel == nullptr) return;
    // Adds up to 0.625 of the height: 400 on a screen 640 high.
    tipsLabel->setPosition(engine::Point(winSize.width / 2.f, winSize.height * 0.5f + winSize.height * 0.125f));
    tipsLabel->setOpacity(0);
    addChild(tipsLabel, kZOrderTips);
    tipsLabel->runAction(engine::Sequence::create(engine::DelayTime::create(0.35f), engine::FadeIn::create(0.13f), nullptr));
}

void ReadyLayer::hideTipsLabel() {
    if (tipsLabel == nullptr) return;
    // The fade-in may still be waiting in its 0.35 s delay; left running, it would work against
    // the fade-out.
    tipsLabel->stopAllActions();
    tipsLabel->runAction(engine::Sequence::create(engine::FadeOut::create(0.13f), engine::Hide::create(), nullptr));
}

void ReadyLayer::setupWalkerModels() {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    AEAnm::CreateInfo own;
    if (!UIBase::MakeMyUnitCreateInfo(own, kBasic)) {
        // Without the player's own character the walker wears nothing.
        DataBase::UnitInfo unit;
        // If this fails too, own is reset, so its empty model name keeps it out of the list.
        if (master != nullptr && unit.setMasterData(kBasic, 1, 1, master)) Battle::MakeAEAnmCreateInfo(own, &unit, true, false);
        else own = AEAnm::CreateInfo();
    }
    // A unit without a model does not walk, rather than a nameless model.
    if (!own.getModelName().empty()) walkerModels.push_back(own);
    // In other sub-modes the list holds at most the player's own figure.
    if (static_cast<int>(gBattleClientInfo.subMode) != kParadeSubMode || master == nullptr) return;
    for (int id : kParadeUnits) {
        DataBase::UnitInfo unit;
        if (!unit.setMasterData(id, 1, 1, master)) continue;
        AEAnm::CreateInfo request;
        Battle::MakeAEAnmCreateInfo(request, &unit, true, false);
        if (!request.getModelName().empty()) walkerModels.push_back(request);
    }
}

void ReadyLayer::updateWalkModel() {
    // The old value is tested and then lowered, so a countdown of 10 brings the next walker on the
    // tenth frame.
    if (walkerCountdown-- <= 1 && !walkerModels.empty()) {
        const AEAnm::CreateInfo& request = walkerModels[static_cast<size_t>(
            std::min(draw(static_cast<int>(walkerModels.size())), static_cast<int>(walkerModels.size()) - 1))];
        if (AEAnm::AnmNode* walker = AEAnm::AnmNode::createUnit(request)) {
            walker->tryAnm("walk");
            // A fifth of the height but at most 200, halved in tournaments: a height of 640 gives
            // 128 or 64.
            const float y = std::min(winSize.height * 0.2f, 200.f) * (tournament ? 0.5f : 1.f);
            walker->setPosition(engine::Point(-50.f, y));
            // Follows the screen's widget scale by 40 percent: 1.5 gives 1 + 0.5 x 0.4 = 1.2.
            walker->setScale(1.f + (getWidgetScaleOnScreen() - 1.f) * 0.4f);
            addChild(walker, kZOrderWalker);
            walkers.push_back(walker);
        }
        // Reset even when no walker could be made, so a failure is tried again after the gap and
        // not in the next frame. The gap is 10 to 49 frames, or 30 to 54 when rendering is
        // reduced.
        walkerCountdown = BattleFieldLayerComponent::IsGraphicRenderReduced() ? 30 + draw(25) : 10 + draw(40);
    }
    for (auto it = walkers.begin(); it != walkers.end();) {
        AEAnm::AnmNode* walker = *it;
        // Moves by frame, not by time: at scale 1 and width 960 the way from -50 to 1010 takes 354
        // frames. A larger figure walks faster in step with its size.
        walker->setPositionX(walker->getPositionX() + 3.f * walker->getScale());
        if (walker->getPositionX() >= winSize.width + 50.f) {
            // walkers holds plain pointers, so the entry must go in the same pass as the node;
            // erase gives the next valid iterator.
            walker->removeFromParent();
            it = walkers.erase(it);
        } else {
            ++it;
        }
    }
}

void ReadyLayer::removeWalkers() {
    for (AEAnm::AnmNode* walker : walkers) {
        walker->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::RemoveSelf::create(), nullptr));
    }
    // Emptied before the fades end, so that updateWalkModel does not touch nodes that RemoveSelf
    // takes away. It also lets update repeat this call each frame without effect.
    walkers.clear();
}

// The tag is the index in the list given to addUnitIcons; null when that card could not be made.
ReadyLayer::ActionIcon* ReadyLayer::getUnitCard(int index) const {
    return unitCards ? dynamic_cast<ActionIcon*>(unitCards->getChildByTag(index)) : nullptr;
}

ReadyLayer::ActionIcon* ReadyLayer::getBadgeCard(int index) const {
    return badgeCards ? dynamic_cast<ActionIcon*>(badgeCards->getChildByTag(index)) : nullptr;
}

void ReadyLayer::addBadgeEffect(const std::vector<IconInfo>& badgeInfos, int faceCount,
                                const std::vector<RndUnitInfo>& randomBadges) {
    // A new node gets no parent here: createShufflePanel hangs it on the panel later, and until
    // then safeAssign keeps it.
    if (badgeCards != nullptr) badgeCards->removeAllChildren();
    else engine::safeAssign(badgeCards, engine::Node::create());
    badgeCardCount = 0;
    spinningBadgeCount = 0;
    for (size_t i = 0; i < badgeInfos.size(); ++i) {
        ActionIcon* card = ActionIcon::createWithBadgeInfo(badgeInfos[i], faceCount, randomBadges, random);
        if (card == nullptr) continue;
        card->setScaleX(0.f);
        // Earlier cards lie above later ones, and the tag is the index in the list, which
        // getBadgeCard looks up.
        badgeCards->addChild(card, 1000 - static_cast<int>(i), static_cast<int>(i));
        ++badgeCardCount;
        if (!card->getIconInfo().isNullUnitID() && card->getKind() == IconInfo::kUnit) ++spinningBadgeCount;
    }
}

void ReadyLayer::addUnitIcons(const std::vector<IconInfo>& unitInfos, int faceCount,
                              const std::vector<RndUnitInfo>& randomUnits, float scale,
                              const std::vector<IconInfo>& badgeInfos) {
    if (unitCards != nullptr) {
        unitCards->removeAllChildren();
    } else {
        engine::safeAssign(unitCards, engine::Node::create());
        addChild(unitCards, kZOrderUnitCards);
    }
    unitCardCount = 0;
    spinningUnitCount = 0;
    // Read from the first card alone, so that card is expected to hold one ID for each set.
    setCount = unitInfos.empty() ? 1 : std::max(1, unitInfos.front().count);
    std::vector<ActionIcon*> row;
    for (size_t i = 0; i < unitInfos.size(); ++i) {
        ActionIcon* card = ActionIcon::createWithIconInfo(unitInfos[i], faceCount, randomUnits, badgeInfos, random);
        if (card == nullptr) continue;
        // The cannon card keeps this place; the other cards are laid out in the row below.
        card->setPosition(engine::Point(kCardStartX, kCardStartY));
        card->setScale(scale);
        card->setScaleX(0.f);
        unitCards->addChild(card, 1000 - static_cast<int>(i), static_cast<int>(i));
        ++unitCardCount;
        // Looks at the kind after build may have changed it. Whether this count is 0 decides which
        // timeline is run.
        if (!card->getIconInfo().isNullUnitID() && card->getKind() == IconInfo::kUnit) ++spinningUnitCount;
        if (card->getKind() != IconInfo::kCannon) row.push_back(card);
    }
    const float step = ActionIcon::kWidth * scale;
    // Centres the row: with 7 cards, a step of 80 and a width of 960 the first stands at 480 - 240
    // = 240 and the last at 720.
    const float first = winSize.width / 2.f - ActionIcon::kWidth * static_cast<float>(row.size() - 1) * 0.5f * scale;
    for (size_t i = 0; i < row.size(); ++i)
        row[i]->setPosition(engine::Point(first + step * static_cast<float>(i), winSize.height / 2.f));
}

// Each wait counts from the step before, not from the start: waits of 0.2 and 1.2 s run their
// steps at 0.2 and 1.4 s.
void ReadyLayer::runTimeline(const std::vector<std::pair<float, void (ReadyLayer::*)()>>& steps) {
    std::vector<engine::FiniteTimeAction*> actions;
    for (const auto& [wait, step] : steps) {
        actions.push_back(engine::DelayTime::create(wait));
        // The member pointer is copied into the callback, since the list of steps may be gone when
        // the callback runs.
        actions.push_back(engine::CallFunc::create([this, fn = step] { (this->*fn)(); }));
    }
    runAction(engine::Sequence::create(actions));
}

void ReadyLayer::startDecisionUnitEffectWithBattleUnitSelectLayer(BattleUnitSelectLayer* bar, int index) {
    // addUnitIcons must have made cards first; otherwise nothing starts and decisionRunning stays
    // as it was.
    if (unitCards == nullptr || unitCardCount == 0 || bar == nullptr) return;
    engine::safeAssign(summonBar, bar);
    setIndex = index;
    // Done before the timeline starts, because showAnswer uses the index to pick the face.
    for (engine::Node* cards : {unitCards, badgeCards}) {
        if (cards == nullptr) continue;
        for (engine::Node* child : cards->getChildren()) {
            if (auto* card = dynamic_cast<ActionIcon*>(child)) card->setAnswerIndex(index);
        }
    }
    targets.clear();
    engine::Point point(67.f, -52.f);
    // Adds one target for each index, even where no card is found, since stepMove reads the list
    // by card index.
    for (int i = 0; i < unitCardCount; ++i) {
        const ActionIcon* card = getUnitCard(i);
        engine::Point onBar;
        if (card != nullptr && bar->getMenuItemPosition(onBar, card->getIconInfo().getUnitID(index))) {
            // Where the button stands once the bar is in: the bar's own point.
            point = onBar;
        } else {
            // A unit the bar gives no place for goes 114 to the right of the last point: if the
            // first two are such units, they get x 181 and 295.
            point.x += 114.f;
            point.y = -152.f;
        }
        targets.push_back(point);
    }
    using Steps = std::vector<std::pair<float, void (ReadyLayer::*)()>>;
    // From now on update hides the tip, sends the walkers away and listens to the shuffle panel.
    decisionRunning = true;
    if (spinningUnitCount == 0) {
        // No card of the plain unit kind is there to spin, so only the badges do; the cards move
        // at 0.2 + 1.0 + 1.5 = 2.7 s.
        runTimeline(Steps{{0.2f, &ReadyLayer::stepEntry}, {1.0f, &ReadyLayer::stepBadgeSelect},
                          {1.5f, &ReadyLayer::stepMove}, {1.5f, &ReadyLayer::stepFinish}});
    } else if (setCount <= 1) {
        runTimeline(Steps{{0.2f, &ReadyLayer::stepEntry}, {1.2f, &ReadyLayer::stepSelect},
                          {2.35f, &ReadyLayer::stepMove}, {1.5f, &ReadyLayer::stepFinish}});
    } else if (index == 0) {
        // Stops at the wait; update carries on from there. With three sets, indices 0 and 1 end in
        // a wait and index 2 moves on by itself, as no set is left to draw.
        runTimeline(Steps{{0.2f, &ReadyLayer::stepEntry}, {1.2f, &ReadyLayer::stepSelect},
                          {2.05f, &ReadyLayer::stepShuffleWait}});
    } else if (index < setCount - 1) {
        // The cards are already open from the first set, so stepEntry is left out.
        runTimeline(Steps{{0.f, &ReadyLayer::stepSelect}, {2.05f, &ReadyLayer::stepShuffleWait}});
    } else {
        runTimeline(Steps{{0.f, &ReadyLayer::stepSelect}, {2.35f, &ReadyLayer::stepMove}, {1.5f, &ReadyLayer::stepFinish}});
    }
    if (shufflePanel != nullptr) {
        if (index >= setCount - 1) shufflePanel->setActive(false);
    } else {
        createShufflePanel();
    }
}

void ReadyLayer::createShufflePanel() {
    // The number passed is how many sets are left after the first: 2 for three sets.
    shufflePanel = UIShuffle::create(setCount - 1, makeShuffleLeadMessage());
    if (shufflePanel == nullptr) return;
    shufflePanel->dispOnEnemyLeaderUnit();
    shufflePanel->setTouchPriority(kTouchPriority - 1);
    addChild(shufflePanel, kZOrderShufflePanel);
    if (badgeCards == nullptr || badgeCardCount == 0) return;
    shufflePanel->dispBadgeLabel();
    for (engine::Node* child : badgeCards->getChildren()) {
        auto* card = dynamic_cast<ActionIcon*>(child);
        if (card != nullptr && card->getKind() != IconInfo::kCannon) {
            // Width 0 keeps the badges closed until stepEntry opens them.
            card->setScaleY(0.45f);
            card->setScaleX(0.f);
        }
    }
    if (engine::ui::Widget* pivot = shufflePanel->getWidgetBadgePivot()) {
        // The node leaves its old parent before it gets a new one; the reference from safeAssign
        // keeps it alive in between.
        badgeCards->removeFromParent();
        pivot->addChild(badgeCards, 3);
    }
}

// Replaces %d by the number and %% by one percent sign: "Lv%d 50%%" with 30 becomes "Lv30 50%".
// Other specifiers are copied as text, so a wrong entry in the text table cannot read an argument
// that was not passed.
std::string ReadyLayer::fillDecimal(const std::string& text, int n) {
    std::string out;
    // Eleven characters hold the longest int, -2147483648, so a text with one %d stays within the
    // reserve.
    out.reserve(text.size() + 12);
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test keeps a % at the end of the text from looking past it; it is copied as
        // it is.
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == 'd') {
                out += std::to_string(n);
                ++i;
                continue;
            }
            if (text[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string ReadyLayer::makeShuffleLeadMessage() {
    const BattleClientInfo& info = gBattleClientInfo;
    const Battle::BattleMode mode = info.battleMode;
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    std::string message;
    const auto append = [&message](const char* id, int n) {
        // A text that does not exist adds nothing, not even its ID.
        const std::string text = textOf(id);
        if (!text.empty()) message += fillDecimal(text, n);
    };
    const int highLevel = Battle::GetSelectHighLevelUnitCount(mode, info.subMode, master);
    if (highLevel >= 1) {
        const bool evenDefault =
            master != nullptr && master->mMasterValueArray.getRecordValueByID(kEvenLevelDefaultValueID, true) != 0;
        // Versus battles get this line only while their even-level setting equals the default;
        // other modes skip that test.
        if (!Battle::IsModeVersus(mode) || info.evenLv == evenDefault) append("BTLUI_SHUFFLE_LEADMSG_HIGHLEVEL", highLevel);
    }
    const int largeLimit = Battle::GetLimitLSizeUnitCount(mode, info.subMode, master);
    // 0 is a real limit and gets its line; a negative value means no line.
    if (largeLimit >= 0) append("BTLUI_SHUFFLE_LEADMSG_LIMIT_LSIZE", largeLimit);
    const int defenceLimit = Battle::GetLimitDefTypeUnitCount(mode, info.subMode, master);
    if (defenceLimit >= 0) append("BTLUI_SHUFFLE_LEADMSG_LIMIT_DEFTYPE", defenceLimit);
    // Assigned, not appended: these modes drop the lines gathered above and show their own text.
    if (Battle::IsModeStruggle(mode)) message = textOf("BTLUI_SHUFFLE_LEADMSG_STRUGGLE_01");
    else if (Battle::IsModeStadium(mode)) message = textOf("BTLUI_SHUFFLE_LEADMSG_STADIUM");
    else if (Battle::IsModeStVersus(mode)) message = textOf("BTLUI_SHUFFLE_LEADMSG_ST_VERSUS");
    // Also catches a mode text that is missing, as textOf gives an empty string then.
    if (message.size() < 2) message = textOf("BTLUI_SHUFFLE_LEADMSG_DEFAULT");
    return message;
}

// --- The timeline steps

void ReadyLayer::stepEntry() {
    // Both rows open together without a stagger.
    for (engine::Node* cards : {unitCards, badgeCards}) {
        if (cards == nullptr) continue;
        for (engine::Node* child : cards->getChildren()) {
            if (auto* card = dynamic_cast<ActionIcon*>(child)) card->actionRotEntry(0.f);
        }
    }
    Sound::SoundManager::playSE4UI_Open();
}

void ReadyLayer::stepSelect() {
    for (engine::Node* cards : {unitCards, badgeCards}) {
        if (cards == nullptr) continue;
        // Starts at 0 again for each row, so badges spin alongside the unit cards. If card 0 does
        // not spin, card 1 starts at 0 s and card 2 at 0.12 s.
        float delay = 0.f;
        for (int i = 0; i < static_cast<int>(cards->getChildren().size()); ++i) {
            // Looked up by tag to go from first to last; the children's own order need not be
            // that, as earlier cards have the higher z-order.
            auto* card = dynamic_cast<ActionIcon*>(cards->getChildByTag(i));
            if (card != nullptr && card->actionRotRandSelelct(delay)) delay += kSpinStagger;
        }
    }
}

void ReadyLayer::stepBadgeSelect() {
    if (badgeCards == nullptr) return;
    // Used by the timeline that leaves out stepSelect, so the badges still spin there.
    float delay = 0.f;
    for (int i = 0; i < badgeCardCount; ++i) {
        auto* card = getBadgeCard(i);
        if (card != nullptr && card->actionRotRandSelelct(delay)) delay += kSpinStagger;
    }
}

void ReadyLayer::stepMove() {
    if (shufflePanel != nullptr) shufflePanel->dispOffButtons();
    float delay = 0.f;
    for (int i = 0; i < unitCardCount; ++i) {
        ActionIcon* card = getUnitCard(i);
        if (card == nullptr) continue;
        // No unit in the chosen set means no place on the bar, so the card fades where it stands
        // and adds no delay for the next ones.
        if (card->getIconInfo().isNullUnitID() || card->getIconInfo().getUnitID(setIndex) == 0) {
            card->actionFadeOut(0.f, kFadeSeconds);
            continue;
        }
        card->actionMoveTo(delay, kMoveSeconds, targets[static_cast<size_t>(i)]);
        delay += kMoveStagger;
    }
}

void ReadyLayer::stepFinish() {
    if (shufflePanel != nullptr) shufflePanel->dispOffAll();
    // From here on update leaves the shuffle panel alone.
    decisionRunning = false;
}

void ReadyLayer::stepShuffleWait() {
    if (shufflePanel == nullptr) {
        // Without the panel nothing can be re-drawn: the drawn set is kept.
        runTimeline({{0.f, &ReadyLayer::stepMove}, {1.5f, &ReadyLayer::stepFinish}});
        return;
    }
    // With the countdown at 0 the buttons are not turned on here.
    if (shufflePanel->getCountDown() > 0) {
        shufflePanel->setActive(true);
        shufflePanel->setButtonPushEnabled(true);
    }
    // Hands control to update, which looks at the buttons each frame; no timeline step follows
    // this one.
    waitingForShuffle = true;
}

// --- Per frame

void ReadyLayer::update(float) {
    if (decisionRunning) {
        // Runs once, as the flag is cleared; the test further down then removes the walkers in the
        // same frame.
        if (waitingMode) {
            hideTipsLabel();
            waitingMode = false;
        }
        if (waitingForShuffle && shufflePanel != nullptr) {
            // Decide is looked at before retry, so it wins when both were pushed.
            if (shufflePanel->isDecidePushed()) {
                waitingForShuffle = false;
                shufflePanel->clearButtonPushed();
                runTimeline({{0.f, &ReadyLayer::stepMove}, {1.5f, &ReadyLayer::stepFinish}});
            } else if (shufflePanel->isRetryPushed()) {
                // Cleared before the next set starts, so one push is handled once; stepShuffleWait
                // sets it again if that set waits too.
                waitingForShuffle = false;
                shufflePanel->clearButtonPushed();
                const int next = setIndex + 1;
                BattleUnitSelectLayer* bar =
                    scene != nullptr ? scene->remakeUnitSelectLayer(CLDB::GetCurrentUserID(), next) : nullptr;
                if (bar != nullptr) {
                    // Goes through the whole sequence again with the next index. This comes to an
                    // end because the last set's timeline has no wait.
                    startDecisionUnitEffectWithBattleUnitSelectLayer(bar, next);
                } else {
                    // The next set gives no bar: it cannot be fought, so the drawn one is kept.
                    runTimeline({{0.f, &ReadyLayer::stepMove}, {1.5f, &ReadyLayer::stepFinish}});
                }
            }
        }
    }
    if (!waitingMode) removeWalkers();
    else updateWalkModel();
    if (Battle::IsModeReplay(gBattleClientInfo.battleMode) && !fadingOut) updateVideoShareUI();
}

void ReadyLayer::updateVideoShareUI() {
    if (recordPanel != nullptr && recordPanel->isRecordPressed()) gBattleClientInfo.videoRecording = true;
}

void ReadyLayer::disableVideoShareRecordButton() {
    // A hidden panel counts as done, so later calls change nothing.
    if (recordPanel == nullptr || !recordPanel->isVisible()) return;
    recordPanel->setTouchEnabled(false);
    recordPanel->setVisible(false);
}

void ReadyLayer::startFadeOut(bool removeSelf) {
    fadingOut = true;
    setTouchEnabled(false);
    // The fade takes 0.45 s and the removal below waits 0.5 s, so the background is gone before
    // the layer is.
    if (backgroundPanel != nullptr) backgroundPanel->runAction(engine::FadeOut::create(0.45f));
    // Makes the next update send the walkers away; their fade takes 0.2 s and so fits into the
    // same time.
    waitingMode = false;
    if (removeSelf)
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create(), nullptr));
}

// Fills cards with one entry for each place, and each entry collects the IDs that the sets have
// for it. The first set creates the entries and decides their kinds; later sets just append.
void ReadyLayer::makeDecisionUnitCards(const DataBase::UserInfo& user, bool stadium, std::vector<IconInfo>& cards) {
    cards.clear();
    const DataBase::DeckInfo& deck = user.deck;
    const int sets = deck.getSetOfDeckCount();
    for (int set = 0; set < sets; ++set) {
        std::vector<int> ids;
        deck.enumerateUnitIDOfSetOfDeck(set, ids, false);
        // The cannon is taken out of the list and added back as the last card, so its place in the
        // deck does not shift the units.
        const bool withCannon = std::find(ids.begin(), ids.end(), kCannon) != ids.end();
        ids.erase(std::remove(ids.begin(), ids.end(), kCannon), ids.end());
        // The cannon's entry takes one of the eight places.
        const size_t unitPlaces = static_cast<size_t>(kDeckPlaces - (withCannon ? 1 : 0));
        // Units beyond the free places are dropped: with a cannon seven remain.
        if (ids.size() > unitPlaces) ids.resize(unitPlaces);
        if (set == 0) {
            for (size_t i = 0; i < ids.size(); ++i) {
                const int id = ids[i];
                int kind = IconInfo::kUnit;
                if (stadium) {
                    // In the stadium the second place has a kind of its own unless it holds the
                    // basic unit, and neither leader nor sub-leader is marked.
                    if (id == kBasic) kind = IconInfo::kBasic;
                    else if (i == 1) kind = IconInfo::kStadiumSecond;
                } else if (id == kBasic) {
                    // Tested before the leader, so a basic unit that leads stays of the basic
                    // kind.
                    kind = IconInfo::kBasic;
                } else if (id == user.leaderUnitID) {
                    kind = IconInfo::kLeader;
                } else if (deck.isSelectedSubLeader(id)) {
                    kind = IconInfo::kSubLeader;
                }
                cards.emplace_back(id, kind);
            }
            while (cards.size() < unitPlaces) cards.emplace_back(0, IconInfo::kUnit);
            // Added after the filler cards with ID 0, which keep the row at full length for a
            // short deck.
            if (withCannon) cards.emplace_back(kCannon, IconInfo::kCannon);
            continue;
        }
        // A later set: its units on the first cards, 0 on the other unit cards.
        size_t next = 0;
        // If the first set has units A, B, C and this one D, E, the cards become A/D, B/E and C/0;
        // the third card then fades out when this set is chosen.
        for (IconInfo& card : cards) {
            if (card.kind == IconInfo::kCannon) {
                if (withCannon) card.appendUnitID(kCannon);
                continue;
            }
            card.appendUnitID(next < ids.size() ? ids[next] : 0);
            ++next;
        }
    }
}

}  // namespace BtlClient
