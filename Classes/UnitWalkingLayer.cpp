/*
 * Runs a strip of walking units in two halves: static functions that remember unit ids between
 * scenes, and a layer that turns ids into walkers. On init the layer builds creation records per
 * category, fills the strip with walkers, then adds more from one edge as its countdown runs out.
 * Each walker moves itself, builds its model on its first update and hands the model's quad set
 * back to its parent layer. The layer releases those quad sets when it is destroyed. The strip
 * scale is shared through a static on the walker class, so it must be set before any walker is
 * built.
 */
#include "UnitWalkingLayer.h"

#include <algorithm>
#include <cmath>

#include "Animation/AnmNode.h"
#include "Animation/BattleCreateInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/GUIBase.h"
#include "Util/Rand.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"

namespace UnitWalkingComponent {

WalkUnitCreateInfo::~WalkUnitCreateInfo() = default;

float WalkUnitPosNode::msfWidgetScale = 1.f;

// Stores a copy of `info`, so later changes to the layer's record, such as its created count,
// don't reach this walker. The model is not built here, because `createModel` needs the parent,
// which exists only after `addChild`.
WalkUnitPosNode* WalkUnitPosNode::createWithAEAnmCreateInfo(const WalkUnitCreateInfo& info, float direction) {
    auto* node = new WalkUnitPosNode();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->mInfo = info;
    node->mDirection = direction;
    node->mUpperX = engine::Director::getInstance()->getWinSize().width + 100.f;
    node->scheduleUpdate();
    node->autorelease();
    return node;
}

WalkUnitPosNode::~WalkUnitPosNode() = default;

void WalkUnitPosNode::createModel() {
    // Set before the attempt, so a unit whose model can't be built isn't tried again every frame.
    // Such a walker still crosses the strip, with nothing drawn, and removes itself at the end.
    mModelCreated = true;
    mModel = AEAnm::AnmNode::createUnit(mInfo, {"walk"});
    if (mModel) {
        mModel->tryAnm("walk");
        mModel->setRandomFrame();
        // A negative direction mirrors the model, keeping whatever scale it already has.
        if (mDirection < 0.f) mModel->setScaleX(-mModel->getScaleX());
        addChild(mModel);
        if (mInfo.flying) {
            mModel->setPositionY(200.f);
            // The shadow stays on the ground.
            mModel->setMove1QuadPosOffset(0.f, -200.f);
        }
        // The protection set here is undone by the layer in `protectedOffHQuadSet`. The cast finds
        // the layer only because the walker was added to it before its first update.
        mModel->protectOfCache(true);
        if (auto* strip = dynamic_cast<UnitWalkingLayer*>(getParent())) strip->pushProtectedHQuadSet(mModel->getHQuadSet());
    }
    // Scale 0 marks a walker that enters at the edge: it grows to the strip scale. One placed at
    // full size already has that scale and skips the action.
    if (getScale() == 0.f) runAction(engine::ScaleTo::create(0.3f * msfWidgetScale, msfWidgetScale));
}

void WalkUnitPosNode::update(float) {
    if (!mModelCreated) createModel();
    // A fixed step per update, not scaled by elapsed time: speed 3.5 with direction -1 moves 3.5
    // points left.
    const float x = getPositionX() + mInfo.speed * mDirection;
    setPositionX(x);
    // Removal may destroy this node, so it has to stay the last statement that touches it.
    if (x < mLowerX || x > mUpperX) removeFromParent();
}

}  // namespace UnitWalkingComponent

using UnitWalkingComponent::WalkUnitCreateInfo;
using UnitWalkingComponent::WalkUnitPosNode;

namespace {

// Indexed by category: size 1, size 2, size 3, flying size 2.
constexpr int kCategoryWeights[UnitWalkingLayer::kCategoryCount] = {7, 3, 1, 1};
constexpr int kLoadingCountValueID = 607;

void shuffle(std::vector<int32_t>& ids) {
    // Fisher-Yates from the back: each slot swaps with a random one at or before it, so every id
    // stays in the list exactly once.
    for (std::size_t i = ids.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(Util::PresentationRand(static_cast<int>(i)));
        std::swap(ids[i - 1], ids[j]);
    }
}

// The leader last, after up to (count - 1) of the others in random order.
std::vector<int32_t> pickWalkers(std::vector<int32_t> ids, int count) {
    auto leader = std::find(ids.begin(), ids.end(), UnitWalkingLayer::kLeaderUnitID);
    if (leader != ids.end()) ids.erase(leader);
    shuffle(ids);
    // With count 3 and ids {10000, 5, 7, 9}, two of 5, 7 and 9 are kept and 10000 follows, three
    // in all. A count of 0 or less still gives the leader alone, and the leader is added even when
    // `ids` lacked it.
    const std::size_t keep = count < 1 ? 0 : static_cast<std::size_t>(count - 1);
    if (ids.size() > keep) ids.resize(keep);
    ids.push_back(UnitWalkingLayer::kLeaderUnitID);
    return ids;
}

int deckUnitCount(const CslTown::PlayerInfo& player) {
    std::vector<int> ids;
    player.getDeckInfo().getUnitIDArray(ids);
    return static_cast<int>(ids.size());
}

}  // namespace

int32_t UnitWalkingLayer::msWalkingUnits[kMaxWalkingUnits] = {};
int32_t UnitWalkingLayer::msiWalkingUnitsCount = 0;

namespace {
// The remembered walkers are process-wide: the test kit's reset forgets them.
const bool kResetRegistered =
    (engine::registerStateReset("UnitWalkingLayer", [] { UnitWalkingLayer::ClearWalkingUnit(); }), true);
}  // namespace

UnitWalkingLayer* UnitWalkingLayer::create(int direction) {
    // The ids are copied before the clear, and the count is capped because the static members are
    // public and could exceed the array.
    const std::vector<int32_t> ids(msWalkingUnits, msWalkingUnits + std::min(msiWalkingUnitsCount, kMaxWalkingUnits));
    ClearWalkingUnit();
    return create(direction, ids);
}

UnitWalkingLayer* UnitWalkingLayer::create(int direction, const std::vector<int32_t>& unitIDs) {
    auto* layer = new UnitWalkingLayer();
    if (!layer->init(direction, unitIDs)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

UnitWalkingLayer::~UnitWalkingLayer() { protectedOffHQuadSet(); }

void UnitWalkingLayer::ClearWalkingUnit() { msiWalkingUnitsCount = 0; }

void UnitWalkingLayer::AppendWalkingUnit(int32_t unitID) {
    // The count is public too; a negative one would index before the array.
    if (msiWalkingUnitsCount < 0) msiWalkingUnitsCount = 0;
    if (msiWalkingUnitsCount >= kMaxWalkingUnits) return;
    msWalkingUnits[msiWalkingUnitsCount++] = unitID;
}

int UnitWalkingLayer::getLoadingUnitCount(int deckUnitCount) {
    const DataBase::MasterValueArray& values = DataBase::MasterData::sharedMasterData()->mMasterValueArray;
    // The limit is read by number and its presence tested by name. With a limit of 8, a deck of 12
    // gives 8 and a deck of 6 gives 6.
    const int limit = values.getRecordValueByID(kLoadingCountValueID, true);
    if (values.isExist("LOADING_CHR_NUM") && limit > 0) return std::min(deckUnitCount, limit);
    return std::min(deckUnitCount, 5);
}

void UnitWalkingLayer::SetWalkingUnit(const std::vector<int32_t>& unitIDs) {
    (void)kResetRegistered;
    // Cleared before the player check, so without a player the remembered list ends up empty and
    // the next strip chooses from the deck itself.
    ClearWalkingUnit();
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (!player) return;
    for (int32_t id : pickWalkers(unitIDs, getLoadingUnitCount(deckUnitCount(*player)))) AppendWalkingUnit(id);
}

float UnitWalkingLayer::getUnitBasePointY(float offset) const {
    // A fifth of the window height, at most 200: height 800 gives 160, and 1000 or more gives 200.
    return std::min(mWinSize.height * 0.2f, 200.f) + offset;
}

void UnitWalkingLayer::pushProtectedHQuadSet(const AEAnm::HQuadSet& quadSet) {
    // Holds one reference per distinct value however many walkers bring it, which pairs with the
    // single release in `protectedOffHQuadSet`.
    if (!quadSet.getValue() || mProtectedQuadSets.count(quadSet.getValue())) return;
    quadSet.retain();
    mProtectedQuadSets.emplace(quadSet.getValue(), quadSet);
}

void UnitWalkingLayer::protectedOffHQuadSet() {
    // Protection is lifted while the reference is still held. Clearing the map afterwards makes a
    // second call do nothing.
    for (auto& kept : mProtectedQuadSets) {
        kept.second.protectQuadSet(false);
        kept.second.release();
    }
    mProtectedQuadSets.clear();
}

// The order matters: the window size and strip scale come first, the creation records use the
// scale for speed, and placing walkers draws from those records.
bool UnitWalkingLayer::init(int direction, const std::vector<int32_t>& unitIDs) {
    if (!engine::Layer::init()) return false;
    mWinSize = engine::Director::getInstance()->getWinSize();
    mSpawnCountdown = 0;
    mDirection = direction;
    // Only 40% of the widget scale's departure from 1 is applied: a widget scale of 2 gives 1.4.
    mStripScale = 1.f + (getWidgetScaleOnScreen() - 1.f) * 0.4f;
    mWalkingUnitIDs = unitIDs;
    WalkUnitPosNode::msfWidgetScale = mStripScale;
    initCreateInfoArrayByPlayerInfo();
    initLocateWalkingUnit();
    scheduleUpdate();
    return true;
}

// Turns unit ids into per-category creation records. Ids not in the deck, units of level 0 or
// below, and units without usable master data are skipped, so the strip may show fewer units than
// were remembered, or none.
void UnitWalkingLayer::initCreateInfoArrayByPlayerInfo() {
    for (auto& list : mCategories) list.clear();
    mCategoryPickList.clear();
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (!player) return;
    const CslTown::DeckInfo& deck = player->getDeckInfo();
    std::vector<int32_t> ids = mWalkingUnitIDs;
    if (ids.empty()) {
        std::vector<int> deckIDs;
        deck.getUnitIDArray(deckIDs);
        ids = pickWalkers(std::vector<int32_t>(deckIDs.begin(), deckIDs.end()),
                          getLoadingUnitCount(static_cast<int>(deckIDs.size())));
    }
    const bool leaderOnly = player->mOptionInfo.graphicRender != 0;
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    for (int32_t id : ids) {
        const CslTown::UnitInfo* unit = deck.mUnits.getByUnitID(id);
        if (!unit || unit->mLv <= 0) continue;
        if (leaderOnly && id != kLeaderUnitID) continue;
        DataBase::UnitInfo record;
        if (!record.setMasterData(id, unit->mLv, unit->mSkillLevel, master)) continue;
        const DataBase::MasterUnitParameter* param = record.getMasterUnitParameter();
        if (!param || param->size < 1 || param->size > 3) continue;
        // Flying matters to the category only at size 2. A flying unit of size 1 or 3 stays with
        // its size, though it is still drawn raised.
        const int category = param->size == 2 && param->mvTypeSky > 0 ? 3 : param->size - 1;

        // The record's own equipment is emptied first, so the model shows just what this unit
        // wears.
        record.clearMadeBugu();
        record.clearEquipBugu();
        std::vector<const DataBase::MasterUnitBugu*> worn;
        unit->getEquipBuguList(worn);
        for (const DataBase::MasterUnitBugu* bugu : worn) {
            if (bugu) record.appendEquipBugu(bugu->bguID);
        }
        WalkUnitCreateInfo info;
        Battle::MakeAEAnmCreateInfo(info, &record, true, false);
        const int frames = record.getFrmMoveN();
        // A move animation of 20 frames gives 70 / 20 = 3.5 points per update at scale 1; without
        // a frame count the speed is 3.
        info.speed = (frames > 0 ? 70.f / static_cast<float>(frames) : 3.f) * mStripScale;
        info.flying = param->mvTypeSky > 0;
        info.maxCount = record.getMaxSummonCount();
        info.createdCount = 0;

        // The weight is added once, with the category's first unit, so more units don't make a
        // category likelier. With only sizes 1 and 3 present the list has 7 + 1 entries, and size
        // 1 is picked 7 times in 8.
        if (mCategories[category].empty()) mCategoryPickList.insert(mCategoryPickList.end(), kCategoryWeights[category], category);
        mCategories[category].push_back(info);
    }
}

void UnitWalkingLayer::initLocateWalkingUnit() {
    const float s = mStripScale;
    const float y = getUnitBasePointY(0.f);
    if (mDirection == 1) {
        for (float x = mWinSize.width;;) {
            // The gap has a minimum of 40 points times the scale. A failed creation leaves its
            // place empty and the loop goes on.
            x -= (40.f + Util::PresentationRandf(160.f)) * s;
            if (x < 30.f * s) break;
            createOneUnit(engine::Point(x, y), 1, true);
        }
    } else if (mDirection == -1) {
        for (float x = 0.f;;) {
            x += (40.f + Util::PresentationRandf(160.f)) * s;
            if (x > (mWinSize.width - 30.f) * s) break;
            createOneUnit(engine::Point(x, y), -1, true);
        }
    }
}

// Makes one random attempt. A picked unit that has used up its count returns false without another
// pick, and the caller decides when to try again.
bool UnitWalkingLayer::createOneUnit(const engine::Point& position, int direction, bool fullSize) {
    if (mCategoryPickList.empty()) return false;
    const int category =
        mCategoryPickList[static_cast<std::size_t>(Util::PresentationRand(static_cast<int>(mCategoryPickList.size())))];
    std::vector<WalkUnitCreateInfo>& list = mCategories[category];
    if (list.empty()) return false;
    // A reference, so that the count raised below stays in the category's record.
    WalkUnitCreateInfo& info = list[static_cast<std::size_t>(Util::PresentationRand(static_cast<int>(list.size())))];
    if (info.createdCount >= info.maxCount) return false;
    WalkUnitPosNode* walker = WalkUnitPosNode::createWithAEAnmCreateInfo(info, static_cast<float>(direction));
    if (!walker) return false;
    walker->setPosition(position);
    walker->setScale(fullSize ? mStripScale : 0.f);
    // Walkers on the strip share one height, so the category decides their order: a higher
    // category gets a lower value.
    addChild(walker, static_cast<int>(std::floor(mWinSize.height - position.y)) - category + 100);
    ++info.createdCount;
    return true;
}

void UnitWalkingLayer::update(float) { updateWalkingUnit(); }

void UnitWalkingLayer::updateWalkingUnit() {
    // Init leaves the countdown at 0, so the first update already tries to add a walker.
    if (--mSpawnCountdown > 0) return;
    bool created = false;
    const float y = getUnitBasePointY(0.f);
    if (mDirection == 1) {
        // Starts outside the window but must stay within the walker's 100-point limit, or its
        // first update would remove it: scale 1.4 gives -70.
        created = createOneUnit(engine::Point(-50.f * mStripScale, y), 1, false);
    } else if (mDirection == -1) {
        created = createOneUnit(engine::Point(mWinSize.width + 50.f * mStripScale, y), -1, false);
    }
    // A success waits at least 10 updates; a failure tries again after at least 3, which soon
    // gives another unit its chance.
    mSpawnCountdown = created ? 10 + Util::PresentationRand(70) : 3 + Util::PresentationRand(5);
}
