/*
 * Shows how full the food storage is by boxes stacked on the town's field layer. setupForPutBox
 * reads the storage level, the food and the capacity and rebuilds the slots from the table; it has
 * to run before wantedBoxes turns the food into a number of boxes. After that procPutBox adds
 * boxes and updateBoxByDecreaseAction takes them away. Both keep mPutBoxNum in step with the tag
 * list mBoxTags, filling from slot 0 and emptying from the end. Spending food merely sets
 * mbDecrease, and update does the removal later, once nothing holds it back.
 */
#include "CastleTown/growth/StgPutBoxCtrl.h"

#include <cerrno>
#include <cstdlib>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "Skit/SkitManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace CslTown {

namespace {

AEAnm::ChrNode* modelOf(engine::Node* node) {
    auto* box = dynamic_cast<ObjNode*>(node);
    return box ? box->getAnmNode() : nullptr;
}

engine::CallFuncN* playAnm(const char* anm) {
    // The callback receives the node that runs the action, so the action needs no box captured. It
    // keeps the bare pointer anm until it fires, so the text has to outlive the delay; the
    // constants passed by createBox do.
    return engine::CallFuncN::create([anm](engine::Node* n) {
        if (AEAnm::ChrNode* model = modelOf(n)) model->tryAnm(anm);
    });
}

}  // namespace

StgPutBoxCtrl::~StgPutBoxCtrl() = default;

bool StgPutBoxCtrl::init() {
    if (!GrowCtrlBase::init()) return false;
    scheduleUpdate();
    // A table that cannot be read does not fail init: the controller lives on with 0 slots, for
    // which wantedBoxes gives 0.
    if (!mTable.initWithJsonFile(kTableFile) || mTable.size() == 0)
        engine::log("StgPutBoxCtrl: no storage boxes, %s holds no rows", kTableFile);
    setupForPutBox();
    if (mSkippedRows > 0)
        engine::log("StgPutBoxCtrl: %d box rows of %s have a posX or posY that is no number; skipped", mSkippedRows,
                    kTableFile);
    procPutBox(true);
    return true;
}

bool StgPutBoxCtrl::isNumberText(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    std::strtod(begin, &end);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Only blanks and tabs may follow the number: "12 " passes, "12px" does not.
    return *end == '\0';
}

int StgPutBoxCtrl::wantedBoxes(int food, int slots, int capacity) {
    if (capacity <= 0 || slots <= 0) return 0;
    // Widened before the multiplication, which could overflow an int. With 12 slots and a capacity
    // of 2000, 500 food gives 3 boxes, 100 food gives 0 and is raised to 1, and 2500 food gives 15
    // and is cut to 12.
    const long long wanted = static_cast<long long>(food) * slots / capacity;
    if (food >= 1 && wanted < 1) return 1;
    if (wanted < 0) return 0;
    return wanted > slots ? slots : static_cast<int>(wanted);
}

int StgPutBoxCtrl::slotsOfLevel(const DataBase::MasterTownStgBoxPosArray& table, int level) {
    int slots = 0;
    const int rows = static_cast<int>(table.size());
    for (int id = 0; id < rows; ++id)
        if (table.getRecord(id, true)->level == level) ++slots;
    return slots;
}

StgPutBoxCtrl::Places StgPutBoxCtrl::placesOfLevel(const DataBase::MasterTownStgBoxPosArray& table, int level,
                                                   const Anchor& area0, const Anchor& area1) {
    Places places;
    const int rows = static_cast<int>(table.size());
    for (int id = 0; id < rows; ++id) {
        const DataBase::MasterTownStgBoxPos* row = table.getRecord(id, true);
        if (row->level != level) continue;
        // Dropped without being counted in `skipped`, which stands for unreadable offsets alone.
        if (row->area != 0 && row->area != 1) continue;
        if (!isNumberText(row->posX) || !isNumberText(row->posY)) {
            ++places.skipped;
            continue;
        }
        const engine::Point offset(row->getPosX(), row->getPosY());
        // Each branch pushes one position and one depth, so index i means the same slot in both
        // lists. The depth comes from the anchor's y, not the box's own, which puts an area's
        // boxes on one depth.
        if (row->area == 0) {
            places.positions.push_back(area0.position + offset);
            places.depths.push_back(ObjNode::calcZOrder(area0.position.y));
        } else {
            places.positions.push_back(area1.position + offset);
            places.depths.push_back(area1.found && level == kTopLevel ? kTopLevelArea1Depth
                                                                      : ObjNode::calcZOrder(area1.position.y));
        }
    }
    return places;
}

void StgPutBoxCtrl::setupForPutBox() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    mStorageLv = player ? player->mFoodStorage.mLv : 0;
    mFoodNow = player ? player->getFoodCount() : 0;
    mFoodMax = player ? player->getFoodMax() : 0;
    setMaxAreaNum();
    // Counts the level's rows including those placesOfLevel drops, hence the trim at the end: 12
    // rows with one unreadable leave 11 slots. mStorageLv must be set before this call and the
    // next.
    setMaxPutBoxNum(mStorageLv);
    setPutPosAndZOrderArr();
    // A skipped row is no slot: no box stands at the field's corner.
    if (mMaxPutBoxNum > static_cast<int>(mPositions.size())) mMaxPutBoxNum = static_cast<int>(mPositions.size());
}

void StgPutBoxCtrl::setMaxAreaNum() { mMaxAreaNum = mTable.size() == 0 ? 0 : mTable.getAreaCount() + 1; }

void StgPutBoxCtrl::setMaxPutBoxNum(int level) { mMaxPutBoxNum = slotsOfLevel(mTable, level); }

StgPutBoxCtrl::Anchor StgPutBoxCtrl::findAnchor(int tag) const {
    Anchor anchor;
    // The storage's own pieces: other buildings' scenes use the same tags.
    BuildingNode* storage = getController().getBldgNode(BUILDING_TYPE_FOOD_STORAGE, 0);
    const std::vector<engine::Node*> pieces = storage ? storage->getPiecesByTag(tag) : std::vector<engine::Node*>();
    if (pieces.empty()) return anchor;
    anchor.position = pieces.front()->getPosition();
    anchor.found = true;
    return anchor;
}

void StgPutBoxCtrl::setPutPosAndZOrderArr() {
    Places places = placesOfLevel(mTable, mStorageLv, findAnchor(kAnchorTag0), findAnchor(kAnchorTag1));
    mPositions = std::move(places.positions);
    mDepths = std::move(places.depths);
    mSkippedRows = places.skipped;
}

engine::Point StgPutBoxCtrl::getPutPosition(int i) const {
    return i >= 0 && i < static_cast<int>(mPositions.size()) ? mPositions[i] : engine::Point(0.f, 0.f);
}

int StgPutBoxCtrl::getZOrder(int i) const { return i >= 0 && i < static_cast<int>(mDepths.size()) ? mDepths[i] : 0; }

void StgPutBoxCtrl::putBoxByAddFood() {
    setupForPutBox();
    procPutBox(false);
}

void StgPutBoxCtrl::procPutBox(bool initial) {
    const int wanted = wantedBoxes(mFoodNow, mMaxPutBoxNum, mFoodMax);
    // Fewer boxes than placed is no error here; taking them away is left to the decrease path.
    if (wanted <= mPutBoxNum) return;
    // With 3 boxes placed and 6 wanted, slots 3, 4 and 5 get the orders 0, 1 and 2: the first
    // shows at once, the others pop up after 0.3 and 0.6 seconds.
    for (int i = mPutBoxNum; i < wanted; ++i) createBox(getPutPosition(i), getZOrder(i), initial ? 0 : i - mPutBoxNum);
    mPutBoxNum = wanted;
}

void StgPutBoxCtrl::createBox(const engine::Point& position, int depth, int order) {
    MainController& town = getController();
    AEAnm::CreateInfo request;
    request.setModelName(kBoxModel);
    request.addEquipItem("Main", 1);
    ObjNode* box = ObjNode::create(request);
    const int tag = town.getChrNodeTag();
    // The slot stays taken even when the model is missing, so the count of
    // tags always follows the boxes placed.
    mBoxTags.push_back(tag);
    if (!box) return;
    box->setTag(tag);
    box->setPosition(position);
    box->setLocalZOrder(depth);
    box->setVisible(false);
    if (AEAnm::ChrNode* model = box->getAnmNode()) {
        model->setAnmLoopEnabled(false);
        model->tryAnm(kStandAnm);
    }
    town.addNodeToFieldLayer(box, depth);
    if (order < 1) {
        box->setVisible(true);
        return;
    }
    // The length of the pop-up animation, waited out before the box goes over to its standing one.
    const float popUp = box->getAnmMaxSec(kPopUpAnm);
    box->runAction(engine::Sequence::create({engine::DelayTime::create(kPopUpInterval * static_cast<float>(order)),
                                             engine::Show::create(), playAnm(kPopUpAnm),
                                             engine::DelayTime::create(popUp > 0.f ? popUp : 0.f),
                                             playAnm(kStandAnm)}));
}

void StgPutBoxCtrl::update(float dt) {
    GrowCtrlBase::update(dt);
    if (!mbDecrease) return;
    // The early returns leave mbDecrease set, so the request waits and is tried again on the next
    // frame.
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance; frame && frame->isOpen()) return;
    MainController& town = getController();
    if (town.getSkitManager().getIsStgCropping()) return;
    updateBoxByDecreaseAction();
    mbDecrease = false;
}

void StgPutBoxCtrl::updateBoxByDecreaseAction() {
    setupForPutBox();
    // Without a capacity wantedBoxes would answer 0 and clear the whole stack, so the boxes are
    // left as they are.
    if (mFoodMax <= 0) return;
    const int wanted = wantedBoxes(mFoodNow, mMaxPutBoxNum, mFoodMax);
    engine::Node* field = getController().getFieldLayer();
    // Goes from the last slot down, so that slots 0 to wanted - 1 keep their boxes and procPutBox
    // can go on at mPutBoxNum. A tag without a box is popped all the same.
    for (int i = mPutBoxNum - 1; i >= wanted && !mBoxTags.empty(); --i) {
        // Boxes are known by the tags they were given, not by their slot.
        if (engine::Node* box = field ? field->getChildByTag(mBoxTags.back()) : nullptr) box->removeFromParent();
        mBoxTags.pop_back();
    }
    if (wanted < mPutBoxNum) mPutBoxNum = wanted;
}

}  // namespace CslTown
