/*
 * Draws freezing and thawing ice blocks, with a shared area that joins their sheets. Event 13 must
 * size the area's grid before event 8 enters a block's id in its slot, because the sheet frame is
 * chosen from the ids in the neighbouring slots. Event 9 starts sparkles, adds the block's sheet
 * unseen and has frozen neighbours prepare replacement sheets; event 10 shows them all together,
 * with smoke and one shared sound. Event 11 sparkles again and event 12 fades the sheet out.
 * Blocks and area refer to each other by object id and to sheets by tag, looking them up at each
 * use instead of keeping pointers.
 */
#include "Battle/Client/DrawNodeBuildingIce.h"

#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Simulation/BuildingParamIce.h"
#include "Battle/Simulation/CLDB.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

namespace BtlClient {

namespace {

DrawNodeManager* registry() { return DrawNodeManager::sharedManager(); }

// Step along the columns that counts as "right" on screen: -1 when the current user's team index
// is 2, otherwise 1. Rows are not flipped.
int sideSign() { return CLDB::GetTeamIndexForCuurentUser() == 2 ? -1 : 1; }

}  // namespace

// --- IceSpriteName ---------------------------------------------------------------------------

std::string IceSpriteName::getName() const {
    // Indexed by back, front, left, right (1 = open).
    static const char* const kFrames[16] = {
        "MAP_ice_ice01", "MAP_ice_ice03", "MAP_ice_ice05", "MAP_ice_ice12", "MAP_ice_ice04", "MAP_ice_ice07",
        "MAP_ice_ice08", "MAP_ice_ice14", "MAP_ice_ice02", "MAP_ice_ice06", "MAP_ice_ice09", "MAP_ice_ice16",
        "MAP_ice_ice11", "MAP_ice_ice13", "MAP_ice_ice15", "MAP_ice_ice10"};
    // The four flags form a 4-bit number, so the order of the table must match these weights. Back
    // and left open gives 8 + 2 = 10, "MAP_ice_ice09"; no open side gives 0 and four open sides
    // give 15, the last entry.
    const int index = (openBack ? 8 : 0) + (openFront ? 4 : 0) + (openLeft ? 2 : 0) + (openRight ? 1 : 0);
    return kFrames[index];
}

// --- IceSprite -------------------------------------------------------------------------------

IceSprite* IceSprite::createWithSpriteFrameName(const std::string& frameName, const FXYH& base) {
    auto* sprite = new IceSprite();
    if (!sprite->initWithSpriteFrameName(frameName)) {
        // Not yet autoreleased at this point, so a failed sprite has to be deleted by hand.
        delete sprite;
        return nullptr;
    }
    sprite->base = base;
    sprite->autorelease();
    return sprite;
}

// Fits the sheet's corners to field cells, starting from base. The block code calls this just
// before a fade begins, so the sheet is placed by the time it can be seen.
void IceSprite::updateIce() {
    // The block's 3 x 2 cells and 0.1 more, so that joined blocks overlap.
    const float x = base.x, y = base.y;
    mapCorners(FXYH(x, y + 2.1f, 0.f), FXYH(x + 3.1f, y + 2.1f, 0.f), FXYH(x, y, 0.f), FXYH(x + 3.1f, y, 0.f));
}

void IceSprite::fadeInIce() {
    setOpacity(0);
    runAction(engine::FadeTo::create(0.5f, 255));
}

// Holds for 1/6 s and then fades for 1/3 s, 0.5 s in all, the same length as fadeInIce. The sprite
// stays in the batch and can still be found by its tag.
void IceSprite::fadeOutIce() {
    setOpacity(255);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.f / 6.f), engine::FadeTo::create(1.f / 3.f, 0),
                                       nullptr));
}

// Same timing as fadeOutIce, then the sprite removes itself from the batch. Meant for a replaced
// sheet: the hold keeps the old sheet solid while the new one over it is still faint, and both
// fades finish at 0.5 s.
void IceSprite::fadeOutIceDelete() {
    setOpacity(255);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.f / 6.f), engine::FadeTo::create(1.f / 3.f, 0),
                                       engine::RemoveSelf::create(), nullptr));
}

// --- IceSpriteController ---------------------------------------------------------------------

IceSpriteController* IceSpriteController::createWithSpriteFrame(const FXYH& pos) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    auto* controller = new IceSpriteController();
    // Without the sheet the batch still stands, only without sheets to lay.
    const bool sheet = files->isFileExist("MAP_ice.plist") && files->isFileExist("MAP_ice.png");
    const bool ok = sheet ? controller->initWithFile("MAP_ice.png", 29) : controller->engine::SpriteBatchNode::init();
    if (!ok) {
        delete controller;
        return nullptr;
    }
    // Sheets are created later by frame name alone, so the frames must be in the cache before the
    // first block gets event 9.
    if (sheet) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("MAP_ice.plist");
    controller->pos = pos;
    controller->autorelease();
    return controller;
}

void IceSpriteController::fadeInIce() {
    for (engine::Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<IceSprite*>(child)) sprite->fadeInIce();
    }
}

void IceSpriteController::fadeOutIce() {
    for (engine::Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<IceSprite*>(child)) sprite->fadeOutIce();
    }
}

// --- IceEffect -------------------------------------------------------------------------------

IceEffect* IceEffect::create() {
    auto* effect = new IceEffect();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->scheduleUpdate();
    effect->autorelease();
    return effect;
}

IceEffect::~IceEffect() = default;

// Starts a freezing phase of the given number of updates. The zeroed countdown makes the very next
// update throw the first sparkle.
void IceEffect::eventStartSignal(int frames) {
    duration = frames;
    state = kFreezing;
    elapsed = countdown = 0;
}

void IceEffect::eventEndSignal(int frames) {
    duration = frames;
    state = kThawing;
    elapsed = countdown = 0;
}

// Ends the freezing phase with a burst of smoke. Leaving kFreezing is what stops the sparkles,
// whether or not the announced number of updates has passed.
void IceEffect::eventStart() {
    createEffectSmoke("ice_smoke01");
    state = kFrozen;
    elapsed = countdown = duration = 0;
}

void IceEffect::eventEnd() {
    createEffectSmoke("ice_smoke02");
    state = kThawed;
    elapsed = countdown = duration = 0;
}

// Counts calls, not seconds. The gap between sparkles shrinks from 18 updates to 14, 10 and 6 as
// each quarter of the duration passes. With duration 100 they come at elapsed 0, 18, 36, 50, 64,
// 74, 84, 90 and 96.
void IceEffect::update(float) {
    if (state != kFreezing && state != kThawing) return;
    const int before = countdown--;
    // A countdown set to 18 reaches 1 on the 18th update after it, so testing for 1 makes the gap
    // exactly the number set. The test also holds for the 0 left by a start signal.
    if (before <= 1) {
        static const char* const kKira[6] = {"ice_kira06", "ice_kira01", "ice_kira02",
                                             "ice_kira03", "ice_kira04", "ice_kira05"};
        createEffectKira(kKira[Util::PresentationRand(6)]);
        if (duration - elapsed <= 9) {
            // With 9 updates or fewer to go this was the last sparkle: the wait far outlasts the
            // phase, and the next signal sets the countdown back to 0. A duration of 9 or less
            // therefore gives a single sparkle.
            countdown = 99999;
        } else if (elapsed > duration * 3 / 4) {
            countdown = 6;
        } else if (elapsed > duration / 2) {
            countdown = 10;
        } else if (elapsed > duration / 4) {
            countdown = 14;
        } else {
            countdown = 18;
        }
    }
    ++elapsed;
}

// The integer division is intended to land on whole cells: a roll of 40 gives 120 / 100 = 1 along
// x and 80 / 100 = 0 along y.
FXYH IceEffect::randomSpot() const {
    const int dx = 3 * Util::PresentationRand(100) / 100;
    const int dy = 2 * Util::PresentationRand(100) / 100;
    return FXYH(battleFieldPos.x + static_cast<float>(dx), battleFieldPos.y + static_cast<float>(dy), 0.f);
}

void IceEffect::createEffectKira(const char* name) {
    const FXYH spot = randomSpot();
    // Scale runs from 0.5 to 1.2 in steps of 0.1.
    const float scale = 0.5f + static_cast<float>(Util::PresentationRand(8)) * 0.1f;
    registry()->createDelayEffect(name, spot, engine::Point(), 15, scale, scale, Util::PresentationRand(3));
}

void IceEffect::createEffectSmoke(const char* name) {
    for (int k = 0; k < 3; ++k) {
        const FXYH spot = randomSpot();
        const float scale = 0.8f + static_cast<float>(Util::PresentationRand(5)) * 0.1f;
        // The last argument is 0 or 1, then 3 or 4, then 6 or 7, so the three puffs are staggered
        // and keep their order.
        registry()->createDelayEffect(name, spot, engine::Point(), 15, scale, scale, 3 * k + Util::PresentationRand(2));
    }
}

// --- IceEffectController ---------------------------------------------------------------------

IceEffectController* IceEffectController::create(const FXYH& pos) {
    auto* controller = new IceEffectController();
    if (!controller->init()) {
        delete controller;
        return nullptr;
    }
    controller->pos = pos;
    controller->autorelease();
    return controller;
}

// Lays out countX by countY effects, one grid step apart, from a point IceChrSizeBack before pos
// on x. createIceSprite shifts the sheet by the same amount, so the two must change together. A
// count below 1 adds nothing.
void IceEffectController::initEffect(int countX, int countY) {
    if (countX < 1 || countY < 1) return;
    for (int i = 0; i < countY; ++i) {
        for (int j = 0; j < countX; ++j) {
            addEffect(FXYH(pos.x - static_cast<float>(Battle::IceChrSizeBack) +
                               static_cast<float>(Battle::IceSpriteGridCountX * j),
                           pos.y + static_cast<float>(Battle::IceSpriteGridCountY * i), 0.f));
        }
    }
}

void IceEffectController::addEffect(const FXYH& at) {
    IceEffect* effect = IceEffect::create();
    if (!effect) return;
    // randomSpot measures from this position, so it has to be set before the effect's first
    // signal.
    effect->setBattleFieldPos(at);
    effect->setLocalZOrder(effect->calcZOrder());
    addChild(effect, effect->calcZOrder());
}

// Calls f on each child that is an IceEffect and passes over other nodes. The four event methods
// below use it to hand one building event to all effects.
template <class F>
void IceEffectController::eachEffect(F f) {
    for (engine::Node* child : getChildren()) {
        if (auto* effect = dynamic_cast<IceEffect*>(child)) f(effect);
    }
}

void IceEffectController::eventStartSignal(int frames) {
    eachEffect([frames](IceEffect* e) { e->eventStartSignal(frames); });
}
void IceEffectController::eventStart() {
    eachEffect([](IceEffect* e) { e->eventStart(); });
}
void IceEffectController::eventEndSignal(int frames) {
    eachEffect([frames](IceEffect* e) { e->eventEndSignal(frames); });
}
void IceEffectController::eventEnd() {
    eachEffect([](IceEffect* e) { e->eventEnd(); });
}

// --- DrawNodeBuildingIceArea -----------------------------------------------------------------

DrawNodeBuildingIceArea::DrawNodeBuildingIceArea(Facilitator* owner, uint32_t id) : DrawNodeBuilding(owner, id) {}

DrawNodeBuildingIceArea::~DrawNodeBuildingIceArea() = default;

// Puts the sheet batch under the common draw node parent, not under this building, and tags it
// with the area's object id. getIceSpriteController finds it again by that tag, so the two must
// agree. The mirrored flag is not used; the base class is given false.
bool DrawNodeBuildingIceArea::initLocObj(int teamIndex, bool, int type, int sub, const FXYH& position,
                                         FXYH& offsetOut) {
    DrawNodeBuilding::initLocObj(teamIndex, false, type, sub, position, offsetOut);
    engine::Node* parent = registry()->getDrawNodeParent();
    if (!parent) return false;
    IceSpriteController* controller = IceSpriteController::createWithSpriteFrame(position);
    if (!controller) return false;
    parent->addChild(controller, GetZOrderOnFloor(), static_cast<int>(objectID));
    return true;
}

void DrawNodeBuildingIceArea::runAction_BuildingEvent(int event, int p1, int p2, int p3) {
    if (event != 13) {
        DrawNodeBuilding::runAction_BuildingEvent(event, p1, p2, p3);
        return;
    }
    // Negative sizes become 0, which gives an empty grid where each lookup fails. Each event 13
    // also wipes the slots to 0, so blocks have to send event 8 again after it.
    iceCols = std::max(0, p1);
    iceRows = std::max(0, p2);
    iceInfo.assign(static_cast<size_t>(iceCols) * static_cast<size_t>(iceRows), 0u);
}

void DrawNodeBuildingIceArea::update(float dt) {
    DrawNodeBuilding::update(dt);
    updateSmokeSE();
}

// Cells are stored row by row: with 4 columns, column 1 of row 2 is index 1 + 2 * 4 = 9. The
// column is checked by itself because column 4 would otherwise run on into the next row.
const uint32_t* DrawNodeBuildingIceArea::getIceInfo(int col, int row) const {
    if (col < 0 || row < 0 || col >= iceCols || row >= iceRows) return nullptr;
    const size_t index = static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(iceCols);
    return index < iceInfo.size() ? &iceInfo[index] : nullptr;
}

// A cell outside the grid is ignored. The const_cast is legal because this method is not const, so
// the vector behind the pointer is not either.
void DrawNodeBuildingIceArea::setIceInfo(int col, int row, uint32_t id) {
    if (const uint32_t* cell = getIceInfo(col, row)) *const_cast<uint32_t*>(cell) = id;
}

// Gives 0 both for an empty slot and for a cell outside the grid, so blocks at the rim get open
// sides with no special case.
uint32_t DrawNodeBuildingIceArea::getIceChrID(int col, int row) const {
    const uint32_t* cell = getIceInfo(col, row);
    return cell ? *cell : 0u;
}

IceSpriteController* DrawNodeBuildingIceArea::getIceSpriteController() const {
    engine::Node* parent = registry()->getDrawNodeParent();
    return parent ? dynamic_cast<IceSpriteController*>(parent->getChildByTag(static_cast<int>(objectID))) : nullptr;
}

// A side is closed as soon as a block id stands in that slot; the neighbour's own freezing state
// is not asked. For a side sign of -1, a block in column 3 takes column 4 as its left and column 2
// as its right. With withReset the neighbours found are also told to prepare new sheets.
void DrawNodeBuildingIceArea::getIceSpriteName(int col, int row, IceSpriteName& name, bool withReset) {
    const int e = sideSign();
    const uint32_t back = getIceChrID(col, row + 1);
    const uint32_t front = getIceChrID(col, row - 1);
    const uint32_t left = getIceChrID(col - e, row);
    const uint32_t right = getIceChrID(col + e, row);
    name.openBack = back == 0;
    name.openFront = front == 0;
    name.openLeft = left == 0;
    name.openRight = right == 0;
    if (!withReset) return;
    for (uint32_t id : {back, front, left, right}) {
        if (id != 0) resetIceInit(id);
    }
}

void DrawNodeBuildingIceArea::resetIceInit(uint32_t id) {
    auto* block = dynamic_cast<DrawNodeBuildingIce*>(registry()->getBuilding(id));
    // A block that already has a sheet waiting refuses, so a block between two freezing neighbours
    // is queued once, not twice.
    if (block && block->resetIceInit()) resetIds.push_back(id);
}

// Swaps the sheets of all queued blocks, whichever neighbour queued them. The queue is moved to a
// local list first, so it is already empty and may take new ids while the loop runs.
void DrawNodeBuildingIceArea::resetIce() {
    std::vector<uint32_t> waiting;
    waiting.swap(resetIds);
    for (uint32_t id : waiting) {
        if (auto* block = dynamic_cast<DrawNodeBuildingIce*>(registry()->getBuilding(id))) block->resetIce();
    }
}

void DrawNodeBuildingIceArea::requestSmokeSE(const engine::Point& point) { smokeRequests.push_back(point); }

// Blocks that freeze between two updates share one sound, played at the mean of their positions:
// (10, 0) and (30, 20) give (20, 10). The early return also keeps the division from meeting a
// count of 0.
void DrawNodeBuildingIceArea::updateSmokeSE() {
    if (smokeRequests.empty()) return;
    engine::Point sum;
    for (const engine::Point& p : smokeRequests) sum = sum + p;
    const float n = static_cast<float>(smokeRequests.size());
    // Cleared before the sound manager is looked up, so requests do not pile up while there is
    // none.
    smokeRequests.clear();
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance)
        sound->playSEWithPosition("SE_ICE_SMOKE", engine::Point(sum.x / n, sum.y / n), 1.f);
}

// --- DrawNodeBuildingIce ---------------------------------------------------------------------

DrawNodeBuildingIce::DrawNodeBuildingIce(Facilitator* owner, uint32_t id) : DrawNodeBuilding(owner, id) {}

DrawNodeBuildingIce::~DrawNodeBuildingIce() = default;

bool DrawNodeBuildingIce::initLocObj(int teamIndex, bool, int type, int sub, const FXYH& position, FXYH& offsetOut) {
    DrawNodeBuilding::initLocObj(teamIndex, false, type, sub, position, offsetOut);
    basePos = position;
    if ((effects = IceEffectController::create(basePos))) {
        addChild(effects);
        effects->initEffect(1, 1);
    }
    // For an ice block, sub carries the object id of its area. getIceArea looks the area up by
    // this id.
    areaId = static_cast<uint32_t>(sub);
    return true;
}

void DrawNodeBuildingIce::runAction_BuildingEvent(int event, int p1, int p2, int p3) {
    switch (event) {
        // Must come before event 9: the cell stored here decides which neighbours createIceSprite
        // looks at.
        case 8:
            cellX = p1;
            cellY = p2;
            if (DrawNodeBuildingIceArea* area = getIceArea()) area->setIceInfo(p1, p2, objectID);
            break;
        case 9: eventStartSignal(p1); break;
        case 10: eventStart(); break;
        case 11: eventEndSignal(p1); break;
        case 12: eventEnd(); break;
        default: DrawNodeBuilding::runAction_BuildingEvent(event, p1, p2, p3); return;
    }
    // Set after the handler has run, so during a handler lastEvent still names the previous event.
    // Events passed to the base class return earlier and leave it alone, so a frozen block keeps
    // its 10.
    lastEvent = event;
}

DrawNodeBuildingIceArea* DrawNodeBuildingIce::getIceArea() const {
    return dynamic_cast<DrawNodeBuildingIceArea*>(registry()->getBuilding(areaId));
}

IceSpriteController* DrawNodeBuildingIce::getIceSpriteController() const {
    DrawNodeBuildingIceArea* area = getIceArea();
    return area ? area->getIceSpriteController() : nullptr;
}

IceSprite* DrawNodeBuildingIce::getIceSprite(int tag) const {
    IceSpriteController* controller = getIceSpriteController();
    // Tag 0 means "no sheet"; getNextTag starts at 1 and never hands it out.
    if (!controller || tag == 0) return nullptr;
    return dynamic_cast<IceSprite*>(controller->getChildByTag(tag));
}

// Adds a sheet framed for the current neighbours and makes it the block's current one. It stays at
// opacity 0 until eventStart or resetIce fades it in. On failure spriteTag is left as it was.
bool DrawNodeBuildingIce::createIceSprite(bool withReset) {
    IceSpriteController* controller = getIceSpriteController();
    DrawNodeBuildingIceArea* area = getIceArea();
    if (!controller || !area) return false;
    IceSpriteName name;
    area->getIceSpriteName(cellX, cellY, name, withReset);
    IceSprite* sprite = IceSprite::createWithSpriteFrameName(
        name.getName(), FXYH(basePos.x - static_cast<float>(Battle::IceChrSizeBack), basePos.y, 0.f));
    if (!sprite) return false;
    spriteTag = controller->getNextTag();
    sprite->setOpacity(0);
    controller->addChild(sprite, 0, spriteTag);
    return true;
}

bool DrawNodeBuildingIce::resetIceInit() {
    // Only a fully frozen block with a sheet takes part: while freezing, thawing or thawed its
    // last event is 9, 11 or 12. A non-zero oldSpriteTag means a swap is already pending, and a
    // second one would lose track of the old sheet.
    if (spriteTag == 0 || oldSpriteTag != 0 || lastEvent != 10) return false;
    oldSpriteTag = spriteTag;
    spriteTag = 0;
    // False keeps the request from spreading: with true, this block would ask its own neighbours,
    // and they theirs, across the field.
    createIceSprite(false);
    return true;
}

// Second half of the swap begun by resetIceInit: the new sheet fades in while the old one fades
// out and is removed. Setting oldSpriteTag to 0 allows the next swap.
void DrawNodeBuildingIce::resetIce() {
    if (IceSprite* fresh = getIceSprite(spriteTag)) {
        fresh->updateIce();
        fresh->fadeInIce();
    }
    if (IceSprite* old = getIceSprite(oldSpriteTag)) old->fadeOutIceDelete();
    oldSpriteTag = 0;
}

void DrawNodeBuildingIce::eventStartSignal(int frames) {
    if (effects) effects->eventStartSignal(frames);
    createIceSprite(true);
}

void DrawNodeBuildingIce::eventStart() {
    if (effects) effects->eventStart();
    if (IceSprite* sprite = getIceSprite(spriteTag)) {
        sprite->updateIce();
        sprite->fadeInIce();
    }
    if (DrawNodeBuildingIceArea* area = getIceArea()) {
        // The neighbours' new sheets, framed to join this block, start their fade together with
        // this block's own sheet, so no seam shows between them early.
        area->resetIce();
        area->requestSmokeSE(getPosition());
    }
}

// Only the sparkles start here; the sheet stays fully visible until eventEnd.
void DrawNodeBuildingIce::eventEndSignal(int frames) {
    if (effects) effects->eventEndSignal(frames);
}

void DrawNodeBuildingIce::eventEnd() {
    if (effects) effects->eventEnd();
    if (IceSprite* sprite = getIceSprite(spriteTag)) {
        sprite->updateIce();
        sprite->fadeOutIce();
    }
}

}  // namespace BtlClient
