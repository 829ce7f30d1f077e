/*
 * Development viewer that shows character models and effects, plays their animations and logs
 * loading errors on screen. ChrViewer owns the menus and the flow between them; ModelLayer holds
 * the shown model or grid and its pan and zoom, TextLogLayer the scrolling text, and
 * CreatorAllModel walks through every model as a check. Choosing a model only records its name:
 * ChrViewer::update loads it a little later, then builds the animation menu from the loaded model.
 * Errors gather in the shared ErrorLog while pushing is enabled and are moved to the text layer by
 * drainErrorLog.
 */
#include "Debug/ChrViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ErrorLog.h"
#include "Animation/QuadSet.h"
#include "Debug/DebugLayer.h"
#include "SceneUtil.h"
#include "Util/MenuMyAdvanced.h"
#include "Util/Rand.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/input/Touch.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace {

constexpr const char* kFont = "Helvetica-Bold";
constexpr int kLineBytes = 255;

// At most 255 bytes, never ending inside a UTF-8 character.
std::string formatLine(const char* format, va_list args) {
    // One byte more than kept, to see whether the cut splits a character.
    char buffer[kLineBytes + 2];
    // vsnprintf returns the full length the text would have had, not the length written, so a
    // result above 255 means the line was cut. A negative result is a formatting error and gives
    // an empty line.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return std::string();
    std::size_t length = static_cast<std::size_t>(n);
    if (length > kLineBytes) {
        length = kLineBytes;
        auto continuation = [&](std::size_t i) { return (static_cast<unsigned char>(buffer[i]) & 0xC0) == 0x80; };
        // If the first byte left out is a continuation byte, the cut falls inside a character, so
        // the length goes back to that character's lead byte and drops it too. With a three-byte
        // character at bytes 254 to 256, byte 255 is a continuation and the line ends up 254 bytes
        // long, holding bytes 0 to 253.
        if (continuation(length)) {
            while (length > 0 && continuation(length)) --length;
        }
    }
    return std::string(buffer, length);
}

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// Models without "std" get "fly" instead; the result is false when neither could be set.
bool tryStdElseFly(AEAnm::AnmNode* node) { return node->tryAnm("std") || node->tryAnm("fly"); }

// The part locations in the order the animation menu lists them. initModelAllEquip also uses them
// to fill in the parts an entry doesn't name.
const char* const kLocations[] = {"Main", "Body", "Head", "Sub", "Face"};

}  // namespace

namespace ChrViewerComponent {

// --- SimpleTouchController

void SimpleTouchController::reset() {
    position_ = engine::Point(0.f, 0.f);
    scale_ = 1.f;
}

// Two fingers are tracked, with touch IDs 0 and 1. Other IDs give null, and began, moved and ended
// ignore them.
SimpleTouchController::TouchInfo* SimpleTouchController::touchOf(int id) {
    return id == 0 || id == 1 ? &touches_[id] : nullptr;
}

int SimpleTouchController::getTouchCount() const {
    return (touches_[0].active ? 1 : 0) + (touches_[1].active ? 1 : 0);
}

bool SimpleTouchController::began(int id, const engine::Point& location) {
    TouchInfo* info = touchOf(id);
    // A touch that is already active is refused, so a repeated begin can't move the start point of
    // a running drag.
    if (!info || info->active) return false;
    info->active = true;
    info->start = info->current = location;
    setAtBegan();
    return true;
}

void SimpleTouchController::moved(int id, const engine::Point& location) {
    TouchInfo* info = touchOf(id);
    if (!info || !info->active) return;
    info->current = location;
    const int count = getTouchCount();
    if (count == 1) {
        // The offset is measured from the start of the gesture, not added up from step to step, so
        // repeated move events build up no error.
        position_ = startPosition_ + (info->current - info->start);
    } else if (count == 2) {
        const float startDistance = touches_[0].start.distance(touches_[1].start);
        // Two touches that began at one point give no ratio yet.
        if (startDistance <= 0.f) return;
        // The scale is relative to the one held when the second finger came down. With fingers 100
        // apart at the start and 150 now, and a start scale of 2, the new scale is 3.
        const float scale = touches_[0].current.distance(touches_[1].current) / startDistance * startScale_;
        // The offset grows with the scale so that the same spot of the model stays in view: going
        // from scale 2 to 3 turns an offset of (20, 10) into (30, 15). This needs the old scale_,
        // so it comes before the assignment.
        position_ = position_ * (scale / scale_);
        scale_ = scale;
    }
}

void SimpleTouchController::ended(int id) {
    TouchInfo* info = touchOf(id);
    if (!info || !info->active) return;
    info->active = false;
    // Lifting one of two fingers turns the pinch into a drag, so the base values are taken again
    // for the finger that remains.
    setAtBegan();
}

void SimpleTouchController::beganSet(const engine::TouchList& touches) {
    for (engine::Touch* touch : touches) began(touch->getID(), touch->getLocation());
}
void SimpleTouchController::movedSet(const engine::TouchList& touches) {
    for (engine::Touch* touch : touches) moved(touch->getID(), touch->getLocation());
}
void SimpleTouchController::endedSet(const engine::TouchList& touches) {
    for (engine::Touch* touch : touches) ended(touch->getID());
}

// Called whenever the number of fingers changes. It takes the present position or scale as the
// base of the gesture that starts now, which keeps the view from jumping between drag and pinch.
void SimpleTouchController::setAtBegan() {
    const int count = getTouchCount();
    if (count == 1) startPosition_ = position_;
    if (count == 2) startScale_ = scale_;
    for (TouchInfo& info : touches_)
        if (info.active) info.resetTouchToMove();
}

// --- The node-point table

namespace {
// Each row pairs the short text of a marker with the name of the node point it follows. The row
// count of 15 is repeated in the three accessors below, so a new row means changing them too.
const char* const kNodeTable[][2] = {
    {"1", "hold01"},   {"2", "hold02"},     {"3", "hold03"}, {"4", "hold04"},  {"5", "hold05"},
    {"B", "bullet"},   {"B2", "bullet02"},  {"M", "move"},   {"D", "debuff"},  {"HP", "hpbar"},
    {"FD", "food"},    {"C1", "child01"},   {"Z", "zahyou"}, {"NL", "neck_L"}, {"NR", "neck_R"},
};
}  // namespace

int BtlClientAdjustmentLayer::getTblCount() { return 15; }
// A row outside 0 to 14 gives null, as in getNodeName.
const char* BtlClientAdjustmentLayer::getDispName(int row) { return row >= 0 && row < 15 ? kNodeTable[row][0] : nullptr; }
const char* BtlClientAdjustmentLayer::getNodeName(int row) { return row >= 0 && row < 15 ? kNodeTable[row][1] : nullptr; }

// --- AnmFrameMonitor

AnmFrameMonitor* AnmFrameMonitor::create(ChrViewer* viewer) {
    auto* monitor = new AnmFrameMonitor();
    if (!monitor->initMonitor(viewer)) {
        delete monitor;
        return nullptr;
    }
    monitor->autorelease();
    return monitor;
}

// A node without any drawing of its own; it exists to be scheduled, so that the viewer's frame
// number is refreshed on each update for as long as it sits in the tree.
bool AnmFrameMonitor::initMonitor(ChrViewer* viewer) {
    if (!engine::Node::init()) return false;
    viewer_ = viewer;
    scheduleUpdate();
    return true;
}

void AnmFrameMonitor::update(float) {
    // The viewer is null when the model layer's parent is not a ChrViewer.
    if (viewer_) viewer_->updateAnmFrameLabel();
}

// --- ModelLayer

ModelLayer* ModelLayer::create(const engine::Point& modelPoint) {
    auto* layer = new ModelLayer();
    if (!layer->init(modelPoint)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The two lines of the cross are members drawn by draw(), not child nodes, so the scene tree
// doesn't release them and the layer has to.
ModelLayer::~ModelLayer() {
    crossH_.releaseAll();
    crossV_.releaseAll();
}

bool ModelLayer::initStage(const engine::Point& p) {
    if (!engine::Layer::init()) return false;
    const engine::Size win = winSize();
    // The anchor is the model point as a fraction of the window, so scaling the layer keeps the
    // model's feet in place. A point of (480, 160) in a 960 x 640 window gives (0.5, 0.25).
    setAnchorPoint(engine::Point(p.x / win.width, p.y / win.height));
    modelPoint_ = p;
    setTouchMode(engine::TouchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

// Sets up the stage, the cross at the model point and one hidden text marker for each row of the
// node-point table. The markers are created once and then reused for whatever model is shown.
bool ModelLayer::init(const engine::Point& p) {
    if (!initStage(p)) return false;
    const engine::Color4F white(1.f, 1.f, 1.f, 0.4f);
    crossH_.initLine(p + engine::Point(-50.f, 0.f), p + engine::Point(50.f, 0.f), white);
    crossV_.initLine(p + engine::Point(0.f, -20.f), p + engine::Point(0.f, 20.f), white);
    for (int row = 0; row < kMarkerCount; ++row) {
        engine::LabelTTF* label = engine::LabelTTF::create(BtlClientAdjustmentLayer::getDispName(row), kFont, 40.f);
        if (!label) continue;
        // A font size of 40 shown at a quarter looks like size 10 and stays sharp when the layer
        // is zoomed in up to four times.
        label->setScale(0.25f);
        label->setVisible(false);
        addChild(label, 100);
        markers_[row] = label;
    }
    return true;
}

void ModelLayer::draw() {
    engine::Layer::draw();
    crossH_.draw();
    crossV_.draw();
}

void ModelLayer::applyController() {
    setPosition(touchController.getPosition());
    setScale(touchController.getScale());
}

void ModelLayer::update(float) {
    // While nothing is shown, finger movements still reach the controller but are not applied to
    // the layer; loading a model resets the controller.
    if (!single_ && gridModels_.empty()) return;
    applyController();
    for (int row = 0; row < kMarkerCount; ++row) {
        engine::LabelTTF* marker = markers_[row];
        if (!marker) continue;
        engine::Point point;
        // Markers follow the single model. In the grid view single_ is null, so they are all
        // hidden, as is the marker of a point the current model doesn't have.
        if (single_ && single_->getNodePoint(point, BtlClientAdjustmentLayer::getNodeName(row), true)) {
            marker->setPosition(point + modelPoint_);
            marker->setVisible(true);
        } else {
            marker->setVisible(false);
        }
    }
}

void ModelLayer::ccTouchesBegan(const engine::TouchList& touches, engine::Event*) { touchController.beganSet(touches); }
void ModelLayer::ccTouchesMoved(const engine::TouchList& touches, engine::Event*) { touchController.movedSet(touches); }
void ModelLayer::ccTouchesEnded(const engine::TouchList& touches, engine::Event*) { touchController.endedSet(touches); }
void ModelLayer::ccTouchesCancelled(const engine::TouchList& touches, engine::Event*) {
    // A cancelled touch has to be ended as well, or its slot would stay active and began would
    // refuse that ID from then on.
    touchController.endedSet(touches);
}

// Takes away the single model, or the grid with its captions. The pointers are cleared straight
// away, because the nodes may be freed once their parent lets go of them.
void ModelLayer::removeModel() {
    if (single_) single_->removeFromParent();
    single_ = nullptr;
    for (AEAnm::AnmNode* node : gridModels_) node->removeFromParent();
    for (engine::LabelTTF* label : gridCaptions_) label->removeFromParent();
    gridModels_.clear();
    gridCaptions_.clear();
}

bool ModelLayer::initModel(const std::string& name, bool useAnmMap) {
    removeModel();
    useAnmMap_ = useAnmMap;
    // In the all-equipment mode the grid is tried first; a model with no variants to show falls
    // through to the single view.
    if (allEquipMode == 1 && initModelAllEquip(name)) return true;
    // Every load starts from the same request: index 1 at the five locations and team 1. Parts or
    // a team chosen earlier are therefore lost when the model is loaded again.
    request.clear();
    request.setModelName(name);
    for (const char* location : {"Main", "Sub", "Body", "Head", "Face"}) request.addEquipItem(location, 1);
    request.setTeam(1);
    return makeSingleModel();
}

// Builds the single model anew from request. Part and team changes go through here too: they alter
// the request first and then have the whole model made again. If that fails, the previous model is
// already gone, single_ stays null and the request keeps the new value.
bool ModelLayer::makeSingleModel() {
    removeModel();
    AEAnm::AnmNode* node = AEAnm::AnmNode::create();
    bool ok = node && AEAnm::Creator::sharedCreator()->initUnit_for_ChrViewer(node, request, useAnmMap_);
    if (ok) {
        tryStdElseFly(node);
        node->setPosition(modelPoint_);
        addChild(node, 10);
        single_ = node;
        // A rebuilt model is shown without pan or zoom, and applyController puts that into effect
        // at once instead of at the next update.
        touchController.reset();
        applyController();
    }
    AEAnm::ErrorLog::sharedErrorLog()->setContext(std::string());
    return ok;
}

// Refused in the all-equipment mode, even if the model fell back to the single view. The result
// says whether the rebuilt model is on screen.
bool ModelLayer::changeEquipModel(const std::string& location, int index) {
    if (allEquipMode == 1) return false;
    request.addEquipItem(location, index);
    return makeSingleModel();
}

bool ModelLayer::changeTeamModel(int team) {
    if (allEquipMode == 1) return false;
    request.setTeam(team);
    return makeSingleModel();
}

bool ModelLayer::setPataAnmCondition(int index, int value) {
    if (allEquipMode == 1 || !single_) return false;
    single_->setPataAnmCondition(index, value);
    return true;
}

// Lays out the entries of the model's replace array as a grid: one column pair for each run of
// entries with the same location, one row for each entry, team 1 on the left and team 2 on the
// right. False means nothing was placed, and initModel then shows the single model.
bool ModelLayer::initModelAllEquip(const std::string& name) {
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    const int n = creator->getReplaceArrayCount(name);
    if (n <= 0) return false;
    // A lone entry that is just the basic Main part would make a grid of one ordinary model, so
    // the single view is used.
    if (n == 1) {
        AEAnm::CreateInfo first;
        if (!creator->getCreateInfoFromReplaceArray(first, name, 0) || first.isEquipItemOnlyMain1()) return false;
    }
    engine::Point cursor = modelPoint_;
    engine::Size cell(0.f, 0.f);
    std::string previous;
    bool placed = false;
    // The cell size is still zero at the first call. addModel sets it from the first model, in
    // time for the team 2 copy. With a box of 200 x 250 the cell is 300 x 300: team 2 stands 300
    // to the right, the next row is 300 lower and the next location starts 600 to the right.
    auto placePair = [&](AEAnm::CreateInfo info) {
        info.setTeam(1);
        // addModel stands on the left of the || so that it runs even when an earlier model has
        // already been placed.
        placed = addModel(info, cursor, cell) || placed;
        info.setTeam(2);
        placed = addModel(info, cursor + engine::Point(cell.width, 0.f), cell) || placed;
        cursor.y -= cell.height;
    };
    for (int i = 0; i < n; ++i) {
        AEAnm::CreateInfo info;
        if (!creator->getCreateInfoFromReplaceArray(info, name, i)) continue;
        // Entries for team 2 are passed over because placePair makes both teams from each entry.
        if (info.getEquipItems().empty() || info.getTeam() == 2) continue;
        // A copy, not a reference, since addEquipItem below changes the list it comes from.
        const AEAnm::EquipItem item = info.getEquipItems().front();
        // Just the previous location is compared, so the entries of one location have to follow
        // each other in the array, or that location opens a second column.
        if (item.location != previous) {
            if (i > 0) cursor = engine::Point(cursor.x + 2.f * cell.width, modelPoint_.y);
            // The array may begin with a higher Main index, leaving out the basic one. If the
            // first Main entry is 2, a pair with Main=1 is put above it for comparison.
            if (item.location == "Main" && item.index > 1) {
                AEAnm::CreateInfo base = info;
                base.addEquipItem("Main", 1);
                placePair(base);
            }
            previous = item.location;
        }
        for (const char* location : kLocations)
            if (!info.isExistLoc(location)) info.addEquipItem(location, 1);
        placePair(info);
    }
    touchController.reset();
    return placed;
}

// Places one model of the grid with its caption. The cell size is both input and output: the first
// model that is created fills it in and later ones leave it as it is, so the spacing stays even
// but larger models can overlap their neighbours.
bool ModelLayer::addModel(const AEAnm::CreateInfo& info, const engine::Point& point, engine::Size& cell) {
    AEAnm::ErrorLog* errors = AEAnm::ErrorLog::sharedErrorLog();
    const bool hasItem = !info.getEquipItems().empty();
    const AEAnm::EquipItem item = hasItem ? info.getEquipItems().front() : AEAnm::EquipItem();
    char text[kLineBytes + 1];
    std::snprintf(text, sizeof text, "[%s=%d] ", item.location.c_str(), item.index);
    // The context names the part being built, so that errors logged during createUnit can be
    // traced to it; it is emptied again before the null check and so on failure too.
    errors->setContext(text);
    AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(info);
    errors->setContext(std::string());
    if (!node) return false;
    tryStdElseFly(node);
    node->setPosition(point);
    // Team 2 is mirrored to face the other way.
    if (info.getTeam() != 1) {
        node->setScaleX(-1.f);
        node->setScaleY(1.f);
    }
    addChild(node, 10);
    gridModels_.push_back(node);
    if (hasItem) {
        std::snprintf(text, sizeof text, "%s=%d (%s)", item.location.c_str(), item.index,
                      info.getTeam() == 1 ? "A" : "B");
        if (engine::LabelTTF* caption = engine::LabelTTF::create(text, kFont, 20.f)) {
            caption->setPosition(point + engine::Point(0.f, -10.f));
            addChild(caption, 11, 1000);
            gridCaptions_.push_back(caption);
        }
    }
    // Measured after tryStdElseFly, because the box belongs to the animation that is running.
    const engine::Rect box = node->getMaxRectOfCurrentAnm();
    if (cell.width <= 0.f) cell.width = box.size.width + 100.f;
    if (cell.height <= 0.f) cell.height = box.size.height + 50.f;
    return true;
}

// In the grid view the first model stands for all of them: the animation menu, the frame number
// and pausing go by it alone.
AEAnm::AnmNode* ModelLayer::getAnmNode() const {
    if (single_) return single_;
    return gridModels_.empty() ? nullptr : gridModels_.front();
}

void ModelLayer::setAnmToAnmNode(const std::string& anm, bool loop) {
    auto play = [&](AEAnm::AnmNode* node) {
        node->tryAnm(anm);
        node->setAnmLoopEnabled(loop);
        // Direction 1 also ends a pause, so a newly chosen animation runs.
        node->setDirection(1);
    };
    if (single_) {
        play(single_);
    } else {
        for (AEAnm::AnmNode* node : gridModels_) play(node);
    }
    // The monitor is replaced at each choice, which leaves exactly one in the tree. It is first
    // created here, so the frame number appears once an animation has been picked.
    if (monitor_) monitor_->removeFromParent();
    monitor_ = AnmFrameMonitor::create(dynamic_cast<ChrViewer*>(getParent()));
    if (monitor_) addChild(monitor_);
}

void ModelLayer::flashRect(const engine::Rect& rect) {
    if (!single_ || !single_->getParent()) return;
    Util::DrawPrimitiveNode* box = Util::DrawPrimitiveNode::createSolidCuboid(rect, engine::Color4F(1.f, 1.f, 1.f, 0.5f));
    if (!box) return;
    // The rectangle is relative to the model, so the box gets the model's position. It is added
    // beside the model, one step in front of it, and removes itself after 0.4 seconds.
    box->setPosition(single_->getPosition());
    box->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), engine::RemoveSelf::create(true), nullptr));
    single_->getParent()->addChild(box, single_->getLocalZOrder() + 1);
}

void ModelLayer::flashDefaultRect() {
    if (allEquipMode == 0 && single_) flashRect(single_->getDefRect());
}

void ModelLayer::flashCurrentAnmMaxRect() {
    if (allEquipMode == 0 && single_) flashRect(single_->getMaxRectOfCurrentAnm());
}

void ModelLayer::removeRemembered() {
    for (engine::Node** slot : {&nearEffect_, &backEffect_, &floorEffect_}) {
        if (*slot) (*slot)->removeFromParent();
        *slot = nullptr;
    }
}

// Shows an effect at the model point. A floor effect is shown by itself; otherwise the front part
// goes to z 13 and the back part to z 11, around the model at z 10 or its captions. Looping
// effects from the previous call are removed first.
void ModelLayer::initEffect(const std::string& name) {
    removeRemembered();
    EffectWithParticleCache* cache = EffectWithParticleCache::sharedCache();
    const bool loop = cache->isLoop(name);
    auto place = [&](engine::Node* node, int z, engine::Node*& slot) {
        if (!node) return;
        node->setPosition(modelPoint_);
        addChild(node, z);
        // Only looping nodes are remembered, since they have to be taken away by hand. No pointer
        // is kept to a one-shot effect, so none can outlive it.
        if (loop) slot = node;
    };
    if (AEAnm::AnmNode* floor = cache->createFloorEffectAnmNode(name)) {
        place(floor, 10, floorEffect_);
        return;
    }
    place(cache->createEffect(name), 13, nearEffect_);
    place(cache->createBackEffectAnmNode(name), 11, backEffect_);
}

// --- TextLogLayer

TextLogLayer* TextLogLayer::create() {
    auto* layer = new TextLogLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TextLogLayer::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    winSize_ = winSize();
    content_ = engine::Node::create();
    if (!content_) return false;
    content_->setPosition(engine::Point(0.f, 0.f));
    addChild(content_);
    clearLog();
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    return true;
}

void TextLogLayer::clearLog() {
    if (!content_) return;
    content_->removeAllChildren();
    // The lines hang down from the content node's origin, which starts at the top edge of the
    // window; next_ is the top left corner of the next line and its y goes further below zero with
    // each line.
    content_->setPosition(engine::Point(0.f, winSize_.height));
    next_ = engine::Point(10.f, -20.f);
}

void TextLogLayer::addLog(const std::string& text) {
    if (!content_) return;
    // A long session starts a fresh page rather than growing without end.
    if (content_->getChildren().size() >= kMaxLines) clearLog();
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 20.f);
    if (!label) return;
    label->setAnchorPoint(engine::Point(0.f, 1.f));
    label->setPosition(next_);
    content_->addChild(label);
    next_.y -= label->getContentSize().height;
    // Scrolls until the end of the text is 20 above the bottom edge, but never below the starting
    // place. In a window 640 high, next_.y = -300 gives 640 and the text stays at the top, while
    // -700 gives 720 and scrolls it up by 80. During a drag the position is left to the finger.
    if (!dragging_) content_->setPosition(engine::Point(content_->getPositionX(), std::max(winSize_.height, 20.f - next_.y)));
}

void TextLogLayer::addLogf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    addLog(line);
}

bool TextLogLayer::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    touchStart_ = touch->getLocation();
    // Only touches left of kDragEdge start a drag. Returning false leaves the others to the layers
    // and menus beneath, and no move or end event follows for them.
    if (touchStart_.x >= kDragEdge || !content_) return false;
    dragging_ = true;
    contentStart_ = content_->getPosition();
    setLayerColor();
    return true;
}

void TextLogLayer::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!content_) return;
    float y = contentStart_.y + (touch->getLocation().y - touchStart_.y);
    y = std::min(y, 20.f - next_.y);
    // The lower limit is applied last so that it wins for a short text: with next_.y = -300 in a
    // window 640 high the upper limit is 320, and the text must still rest at 640.
    y = std::max(y, winSize_.height);
    content_->setPosition(engine::Point(contentStart_.x, y));
}

void TextLogLayer::ccTouchEnded(engine::Touch*, engine::Event*) {
    dragging_ = false;
    setLayerColor();
}

void TextLogLayer::ccTouchCancelled(engine::Touch* touch, engine::Event* event) { ccTouchEnded(touch, event); }

void TextLogLayer::setLayerColor() {
    setColor(engine::Color3B(0, 0, 0));
    // The dark backing is shown only during a drag, so at rest the log doesn't cover the model.
    setOpacity(dragging_ ? 192 : 0);
}

// --- CreatorAllModel

CreatorAllModel* CreatorAllModel::create() {
    auto* node = new CreatorAllModel();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool CreatorAllModel::init() {
    if (!engine::Node::init()) return false;
    setPosition(engine::Point(0.f, 0.f));
    scheduleUpdate();
    return true;
}

// Restarts the walk from the first name. The count of replace entries is set to -1, meaning not
// yet asked for, as 0 is a valid answer.
void CreatorAllModel::start() {
    AEAnm::Creator::sharedCreator()->getChrNames(names_, 0);
    if (names_.empty()) return;
    anms_.clear();
    step_ = kAnmPass;
    model_ = 0;
    replaceCount_ = -1;
    replace_ = 0;
    anm_ = 0;
    finished_ = false;
}

void CreatorAllModel::update(float) {
    // Does one unit of work per update, so creating every model is spread over many frames. The
    // first pass plays the animations of models without a replace array, the second shows the
    // variants of those that have one.
    switch (step_) {
        case kAnmPass:
        case kVariantPass:
            if (!(step_ == kAnmPass ? anmPassUnit() : variantPassUnit())) {
                model_ = 0;
                // Relies on the step values following each other in the order of the passes, with
                // waiting next.
                ++step_;
            }
            break;
        case kWaiting:
            // The models remove themselves at the end of their walk, so an empty child list means
            // the last one has left.
            if (getChildren().empty()) {
                finished_ = true;
                step_ = kFinished;
            }
            break;
        default:
            break;
    }
}

// Makes at most one model per call and returns false once the names run out; true also covers
// calls that merely move on. A model with three animations takes four calls: the first fetches the
// list and shows animation 0, two more show 1 and 2, and the last clears the list and steps to the
// next name.
bool CreatorAllModel::anmPassUnit() {
    if (model_ >= static_cast<int>(names_.size())) return false;
    const std::string& name = names_[static_cast<std::size_t>(model_)];
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    if (anms_.empty()) {
        // Models with a replace array are left to the second pass.
        if (creator->getReplaceArrayCount(name) <= 0) {
            AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(name);
            if (node && node->getAnmNames(anms_) > 0) {
                node->tryAnm(anms_.front());
                setPosAndActionToModel(node);
                addChild(node);
                anm_ = 1;
                ++created_;
                return true;
            }
            anms_.clear();
        }
    } else if (anm_ < static_cast<int>(anms_.size())) {
        const std::string& anm = anms_[static_cast<std::size_t>(anm_)];
        if (AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(name, anm)) {
            setPosAndActionToModel(node);
            addChild(node);
            ++created_;
        }
        // Counted up even when the model couldn't be created, or the walk would stay on the same
        // animation.
        ++anm_;
        return true;
    } else {
        anms_.clear();
    }
    ++model_;
    return true;
}

// Works like the first pass, over replace entries: a name with two entries takes three calls, the
// last of which moves on and marks the count as unknown for the next name.
bool CreatorAllModel::variantPassUnit() {
    if (model_ >= static_cast<int>(names_.size())) return false;
    const std::string& name = names_[static_cast<std::size_t>(model_)];
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    if (replaceCount_ < 0) {
        replaceCount_ = std::max(creator->getReplaceArrayCount(name), 0);
        replace_ = 0;
    }
    if (replace_ < replaceCount_) {
        AEAnm::CreateInfo info;
        creator->getCreateInfoFromReplaceArray(info, name, replace_);
        // An entry for another part names no body to wear it, so Main 1 is added.
        if (info.getEquipItems().empty() || info.getEquipItems().front().location != "Main") info.addEquipItem("Main", 1);
        AEAnm::AnmNode* node = AEAnm::AnmNode::create();
        if (node && creator->initUnit(node, info)) {
            if (!node->tryAnm("walk") && !node->tryAnm("fly")) node->tryAnm("std");
            setPosAndActionToModel(node);
            addChild(node);
            ++created_;
        }
        ++replace_;
        return true;
    }
    ++model_;
    replaceCount_ = -1;
    return true;
}

// The span of the random start delay grows with the number of models already made: 0.1 for the
// first, 1.1 for the eleventh, and 2.1 from the twenty-first on. delayFixed adds a part that grows
// to 0.2 in the same way.
float CreatorAllModel::delayRange(int n) { return 0.1f + 0.1f * static_cast<float>(std::min(n, 20)); }
float CreatorAllModel::delayFixed(int n) { return 0.01f * static_cast<float>(std::min(n, 20)); }

// Sends a model across the window from left to right. Callers raise created_ afterwards, so the
// first model is number 0.
void CreatorAllModel::setPosAndActionToModel(AEAnm::AnmNode* node) {
    const engine::Size win = winSize();
    const int n = created_;
    const float y = static_cast<float>(Util::Rand(static_cast<int>(win.height) / 2) + 10);
    node->setPosition(engine::Point(0.f, y));
    // Models lower on the screen are drawn in front: in a window 640 high, y = 50 gives z 690 and
    // y = 300 gives z 440.
    node->setLocalZOrder(std::max(static_cast<int>(win.height) - static_cast<int>(y) + 100, 0));
    // Scale 0 hides the model during its delay; the ScaleTo of zero length then makes it appear at
    // once.
    node->setScale(0.f);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(Util::Randf(delayRange(n)) + delayFixed(n)),
                                             engine::ScaleTo::create(0.f, 1.f),
                                             engine::MoveTo::create(5.f, engine::Point(win.width, y)),
                                             engine::RemoveSelf::create(true), nullptr));
}

}  // namespace ChrViewerComponent

// --- ChrViewer

using ChrViewerComponent::CreatorAllModel;
using ChrViewerComponent::ModelLayer;
using ChrViewerComponent::TextLogLayer;

// The tag is the index in texts, and the handlers use it to look up the name again. The list
// behind a menu therefore must not be reordered while the menu is in use.
void ChrViewer::MenuItemInfoArray::setStringArray(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) add(texts[i], static_cast<int>(i));
}

engine::Scene* ChrViewer::scene() {
    engine::Scene* scene = engine::Scene::create();
    ChrViewer* viewer = create();
    if (!scene || !viewer) return nullptr;
    scene->addChild(viewer);
    return scene;
}

ChrViewer* ChrViewer::create() {
    auto* viewer = new ChrViewer();
    if (!viewer->init()) {
        delete viewer;
        return nullptr;
    }
    viewer->autorelease();
    return viewer;
}

// Builds the screen and opens on the model list. The z values set what covers what: models 12, log
// 20, lists 31 to 33, main menu 35, back button 40. The animation menu is missing here because it
// needs a loaded model.
bool ChrViewer::init() {
    if (!initScreen(engine::Color4B(0, 100, 0, 255))) return false;
    modelPoint_ = engine::Point(0.5f * mWinSize.width, 0.25f * mWinSize.height);
    AEAnm::QuadSetCache::sharedCache()->lockOffAll();
    modelLayer_ = ModelLayer::create(modelPoint_);
    if (modelLayer_) addChild(modelLayer_, 12);
    log_ = TextLogLayer::create();
    if (log_) addChild(log_, 20);
    initTestScale9Sprite();
    initBackButton();
    if (mpBackMenu) mpBackMenu->setLocalZOrder(40);
    initMainMenu();
    initMenuOfModel();
    initMenuOfEffect();
    appearMenu_Model();
    scheduleUpdate();
    return true;
}

// Stacks the entries downwards from (10, -10), with an empty text as a gap of 30. Two rows of
// height 50 with a gap between them bring the cursor to -140, so the menu is 150 high.
Util::MenuMyAdvanced* ChrViewer::createStringMenu(const MenuItemInfoArray& entries, engine::SEL_MenuHandler handler,
                                                  const engine::Rect& rect) {
    Util::MenuMyAdvanced* menu = Util::MenuMyAdvanced::create();
    if (!menu) return nullptr;
    engine::Point cursor(10.f, -10.f);
    std::vector<engine::MenuItem*> items;
    for (const MenuItemInfo& entry : entries) {
        if (entry.text.empty()) {
            cursor.y -= 30.f;
            continue;
        }
        engine::MenuItem* item = createMenuItemWithString(entry, handler, rect, cursor);
        if (!item) continue;
        menu->addChild(item);
        items.push_back(item);
        cursor.y -= item->getContentSize().height;
    }
    placeStringMenu(menu, items, -cursor.y + 10.f, rect);
    return menu;
}

engine::MenuItem* ChrViewer::createMenuItemWithString(const MenuItemInfo& entry, engine::SEL_MenuHandler handler,
                                                      const engine::Rect& rect, const engine::Point& cursor) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(entry.text, engine::MenuItemFont::fontName(), engine::MenuItemFont::fontSize());
    engine::MenuItem* item = engine::MenuItem::create(this, handler);
    if (!label || !item) return nullptr;
    label->setAnchorPoint(engine::Point(0.f, 0.f));
    label->setPosition(engine::Point(0.f, 0.f));
    const float room = rect.size.width - 20.f;
    // Long names are squeezed, short ones are not stretched: a list 200 wide leaves 180, so a
    // label 360 wide is scaled to 0.5.
    if (label->getContentSize().width > room && room > 0.f) label->setScaleX(room / label->getContentSize().width);
    item->setContentSize(engine::Size(rect.size.width, label->getContentSize().height));
    item->setAnchorPoint(engine::Point(0.f, 1.f));
    item->setPosition(cursor);
    item->setTag(entry.tag);
    item->addChild(label);
    return item;
}

void ChrViewer::initMainMenu() {
    engine::Menu* menu = engine::Menu::create();
    if (!menu) return;
    menu->setAnchorPoint(engine::Point(0.f, 0.f));
    menu->setPosition(engine::Point(0.f, 0.f));
    pushAndSetItemFont(kFont, 45.f);
    // Rows without a text are gaps. The numbers are the tags that menuMainMenu switches on, so
    // both places have to agree.
    const std::pair<const char*, int> rows[] = {{"Model", 10}, {"Effect", 11}, {nullptr, 0}, {"Check All", 20},
                                                {nullptr, 0},  {"SW End", 30}, {nullptr, 0}, {"EquipAll", 40},
                                                {nullptr, 0},  {"Exit", 0}};
    float y = mWinSize.height - 80.f;
    float width = 0.f;
    for (const auto& row : rows) {
        if (!row.first) {
            y -= 20.f;
            continue;
        }
        engine::MenuItemFont* item = engine::MenuItemFont::create(row.first, this, menu_selector(ChrViewer::menuMainMenu));
        if (!item) continue;
        item->setAnchorPoint(engine::Point(1.f, 1.f));
        item->setPosition(engine::Point(mWinSize.width - 10.f, y));
        item->setTag(row.second);
        menu->addChild(item);
        y -= item->getContentSize().height;
        width = std::max(width, item->getContentSize().width);
    }
    popItemFont();
    addChild(menu, 35);
    mainMenu_ = menu;
}

void ChrViewer::initMenuOfModel() {
    modelNames_.clear();
    AEAnm::Creator::sharedCreator()->getChrNames(modelNames_, 0);
    // Sorted before the tags are given out, since menuModel uses a tag as an index into this
    // vector.
    std::sort(modelNames_.begin(), modelNames_.end());
    if (modelNames_.empty()) return;
    MenuItemInfoArray entries;
    entries.setStringArray(modelNames_);
    pushAndSetItemFont(kFont, 45.f);
    modelList_ = createStringMenu(entries, menu_selector(ChrViewer::menuModel),
                                  engine::Rect(mWinSize.width - 200.f, 0.f, 200.f, mWinSize.height - 80.f));
    popItemFont();
    if (modelList_) addChild(modelList_, 31);
}

void ChrViewer::initMenuOfEffect() {
    EffectWithParticleCache::sharedCache()->getEffectNames(effectNames_);
    if (effectNames_.empty()) return;
    MenuItemInfoArray entries;
    entries.setStringArray(effectNames_);
    entries.gap();
    entries.add("[CHECK]", kCheckEffectTag);
    pushAndSetItemFont(kFont, 40.f);
    effectList_ = createStringMenu(entries, menu_selector(ChrViewer::menuEffect),
                                   engine::Rect(mWinSize.width - 300.f, 0.f, 300.f, mWinSize.height - 80.f));
    popItemFont();
    if (effectList_) addChild(effectList_, 33);
}

// Rebuilds the menu for the model on screen, so it has to run after the load. The animation names
// come first, then the commands for the single view; menuAnm tells them apart by their text, so a
// label changed here has to be changed there.
void ChrViewer::initMenuOfAnm(const std::vector<std::string>& locations) {
    if (anmList_) anmList_->removeFromParent();
    anmList_ = nullptr;
    anmEntries_.clear();
    AEAnm::AnmNode* shown = modelLayer_ ? modelLayer_->getAnmNode() : nullptr;
    if (!shown) return;
    std::vector<std::string> names;
    shown->getAnmNames(names);
    std::sort(names.begin(), names.end());
    if (names.empty()) return;
    anmEntries_.setStringArray(names);
    if (modelLayer_->allEquipMode == 0) {
        anmEntries_.gap();
        for (const char* location : kLocations) {
            // The tag is the entry's own index at the moment it is added, gaps included, because
            // menuAnm looks the text up in anmEntries_.
            if (std::find(locations.begin(), locations.end(), location) != locations.end())
                anmEntries_.add(std::string("[") + location + "]", static_cast<int>(anmEntries_.size()));
        }
        for (const char* text : {"<Team=1>", "<Team=2>", "<DefRect>", "<MaxRect>"})
            anmEntries_.add(text, static_cast<int>(anmEntries_.size()));
        anmEntries_.gap();
        // The label names the mode a tap switches to, not the one in use.
        anmEntries_.add(useAnmMap_ ? "<ToComp>" : "<ToAnm>", static_cast<int>(anmEntries_.size()));
        for (const char* text : {"<Pause>", "<Frame+1>", "<Frame-1>"}) {
            anmEntries_.gap();
            anmEntries_.add(text, static_cast<int>(anmEntries_.size()));
        }
        anmEntries_.gap();
    }
    pushAndSetItemFont(kFont, 40.f);
    anmList_ = createStringMenu(anmEntries_, menu_selector(ChrViewer::menuAnm),
                                engine::Rect(mWinSize.width - 200.f, 0.f, 200.f, mWinSize.height - 80.f));
    popItemFont();
    if (anmList_) addChild(anmList_, 32);
}

// Lists the locations that have more than one entry and so offer a choice. Entries are counted by
// their first item: three for Main and one for Head give just Main.
void ChrViewer::enumerateEquipLocNames(std::vector<std::string>& out, const std::string& modelName) {
    out.clear();
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    std::map<std::string, int> counts;
    const int n = creator->getReplaceArrayCount(modelName);
    for (int i = 0; i < n; ++i) {
        AEAnm::CreateInfo info;
        if (!creator->getCreateInfoFromReplaceArray(info, modelName, i) || info.getEquipItems().empty()) continue;
        const std::string& location = info.getEquipItems().front().location;
        if (!location.empty()) ++counts[location];
    }
    for (const auto& entry : counts)
        if (entry.second > 1) out.push_back(entry.first);
}

// --- Showing and hiding

void ChrViewer::showOnly(engine::Node* shown) {
    engine::Node* menus[] = {mpBackMenu, mainMenu_, modelList_, anmList_, effectList_};
    for (engine::Node* node : menus) {
        if (!node) continue;
        auto* scrolling = dynamic_cast<Util::MenuMyAdvanced*>(node);
        // The back button accompanies every list but not the main menu, and it is hidden too when
        // nothing is shown.
        const bool show = node == shown || (node == mpBackMenu && shown != mainMenu_ && shown != nullptr);
        const float y = scrolling ? scrolling->getBoundaryRect().origin.y : node->getPositionY();
        if (!show) {
            // Hidden menus are not made invisible but moved beyond the right edge of the window.
            node->setPosition(engine::Point(mWinSize.width, y));
        } else if (scrolling) {
            scrolling->setPosition(engine::Point(mWinSize.width - scrolling->getBoundaryRect().size.width, y));
            scrolling->setScrollPosUpper();
        } else {
            node->setPosition(engine::Point(mWinSize.width - node->getContentSize().width, y));
        }
    }
}

void ChrViewer::appearMenu_Main() {
    mode_ = 0;
    showOnly(mainMenu_);
    // The main menu's items stand at absolute places: the menu itself stays at the origin.
    if (mainMenu_) mainMenu_->setPosition(engine::Point(0.f, 0.f));
}
void ChrViewer::appearMenu_Model() {
    mode_ = 1;
    showOnly(modelList_);
    // With no list, the call above hid everything including the back button; this brings the
    // button back so that the screen can still be left.
    if (!modelList_) showOnly(mpBackMenu);
}
void ChrViewer::appearMenu_Anm() {
    mode_ = 2;
    showOnly(anmList_);
    if (!anmList_) showOnly(mpBackMenu);
}
void ChrViewer::appearMenu_Effect() {
    mode_ = 3;
    showOnly(effectList_);
    if (!effectList_) showOnly(mpBackMenu);
}
void ChrViewer::disappearAllMenu() { showOnly(nullptr); }

// --- Log

void ChrViewer::addLog(const std::string& text) {
    if (log_) log_->addLog(text);
}

void ChrViewer::addLogf(const char* format, ...) {
    if (!log_) return;
    va_list args;
    va_start(args, format);
    // Variable arguments can't be handed on to the log layer's addLogf, so the line is formatted
    // here with the same helper.
    const std::string line = formatLine(format, args);
    va_end(args);
    log_->addLog(line);
}

void ChrViewer::clearLog() {
    if (log_) log_->clearLog();
}

void ChrViewer::drainErrorLog() {
    AEAnm::ErrorLog* errors = AEAnm::ErrorLog::sharedErrorLog();
    for (int i = 0; i < errors->getLogCount(); ++i) addLog(errors->getLog(i));
    errors->clearLog();
}

// --- Handlers

void ChrViewer::menuBackButton(engine::Ref*) {
    // The animation menu goes back to the model list it was opened from; the other lists go back
    // to the main menu.
    if (mode_ == 2) {
        appearMenu_Model();
    } else {
        appearMenu_Main();
    }
}

void ChrViewer::menuMainMenu(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case 0:
            // The qualified call reaches the base class and leaves the screen; the override in
            // this class would just go back one menu.
            DevListScreen::menuBackButton(sender);
            break;
        case 10:
            clearLog();
            appearMenu_Model();
            break;
        case 11:
            clearLog();
            appearMenu_Effect();
            break;
        case 20: {
            // A second tap is ignored while the walk is running.
            if (parade_) break;
            clearLog();
            AEAnm::ErrorLog::sharedErrorLog()->clearLog();
            // Stays enabled until update sees that the walk has finished, so errors are collected
            // the whole time.
            AEAnm::ErrorLog::sharedErrorLog()->setPushLogEnabled(true);
            parade_ = CreatorAllModel::create();
            if (!parade_) break;
            parade_->setPosition(engine::Point(0.f, 0.f));
            addChild(parade_);
            parade_->start();
            break;
        }
        case 30:
            anmLoop_ = !anmLoop_;
            addLog(anmLoop_ ? "アニメループON" : "アニメループOFF");
            break;
        case 40:
            clearLog();
            if (modelLayer_) {
                // Takes effect with the next model that is loaded; the one on screen stays as it
                // is.
                modelLayer_->allEquipMode = modelLayer_->allEquipMode == 1 ? 0 : 1;
                addLog(modelLayer_->allEquipMode == 1 ? "装備変更モデル表示" : "１モデル表示");
            }
            appearMenu_Model();
            break;
        default:
            break;
    }
}

// Prepares a load without doing it, so that the message can be drawn before the slow work holds up
// the frame. With countdown_ at 1, the next update lowers it to 0 and the one after that loads.
// The menus are hidden meanwhile, so nothing else can be chosen.
void ChrViewer::startLoad(const std::string& name, bool useAnmMap) {
    pending_ = name;
    countdown_ = 1;
    useAnmMap_ = useAnmMap;
    if (modelLayer_) modelLayer_->removeModel();
    disappearAllMenu();
    clearLog();
    addLog(std::string());
    addLogf("Loading '%s'", name.c_str());
}

void ChrViewer::menuModel(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || item->getTag() < 0 || item->getTag() >= static_cast<int>(modelNames_.size())) return;
    startLoad(modelNames_[static_cast<std::size_t>(item->getTag())], true);
}

void ChrViewer::remakeModel(bool useAnmMap) {
    if (!modelLayer_) return;
    // This is a full load, so the chosen parts and team go back to index 1 and team 1.
    startLoad(modelLayer_->request.getModelName(), useAnmMap);
}

void ChrViewer::initModel(const std::string& name) {
    clearLog();
    AEAnm::ErrorLog* errors = AEAnm::ErrorLog::sharedErrorLog();
    // Errors are collected just for the length of the load and then shown in the log.
    errors->setPushLogEnabled(true);
    if (modelLayer_) modelLayer_->initModel(name, useAnmMap_);
    errors->setPushLogEnabled(false);
    drainErrorLog();
}

void ChrViewer::menuAnm(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    AEAnm::AnmNode* shown = modelLayer_ ? modelLayer_->getAnmNode() : nullptr;
    if (!item || !shown) return;
    const int tag = item->getTag();
    if (tag < 0 || tag >= static_cast<int>(anmEntries_.size())) return;
    // The tag leads back to the entry's text, which decides what to do; a text that is none of the
    // commands is taken as an animation name.
    const std::string text = anmEntries_[static_cast<std::size_t>(tag)].text;
    if (text.empty()) return;
    for (const char* location : kLocations) {
        if (text == std::string("[") + location + "]") {
            makeEditBoxForPartsIndex(location);
            return;
        }
    }
    if (text == "<Team=1>" || text == "<Team=2>") {
        setTeamToModel(text == "<Team=1>" ? 1 : 2);
    } else if (text == "<DefRect>") {
        modelLayer_->flashDefaultRect();
    } else if (text == "<MaxRect>") {
        modelLayer_->flashCurrentAnmMaxRect();
    } else if (text == "<ToComp>" || text == "<ToAnm>") {
        // "<ToAnm>" loads with the animation map and "<ToComp>" without it.
        remakeModel(text == "<ToAnm>");
    } else if (text == "<Pause>") {
        anmPause(true);
    } else if (text == "<Frame+1>") {
        anmNextFrame();
    } else if (text == "<Frame-1>") {
        anmPrevFrame();
    } else {
        modelLayer_->setAnmToAnmNode(text, anmLoop_);
        resetPastTime();
        addLogf("Anm '%s' Frm=%d", text.c_str(), modelLayer_->getAnmNode()->getAnmFrameCount());
    }
}

void ChrViewer::menuEffect(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    // Tested before the range check, as this tag isn't an index into effectNames_.
    if (item->getTag() == kCheckEffectTag) {
        checkEffect();
        return;
    }
    if (item->getTag() < 0 || item->getTag() >= static_cast<int>(effectNames_.size()) || !modelLayer_) return;
    modelLayer_->initEffect(effectNames_[static_cast<std::size_t>(item->getTag())]);
}

void ChrViewer::checkEffect() {
    std::vector<std::string> failing;
    if (EffectWithParticleCache::sharedCache()->checkAllEffectResource(failing)) {
        addLog("Check effect, OK");
        return;
    }
    addLog("**** Check Effect, NG");
    for (const std::string& name : failing) addLog(name);
}

void ChrViewer::setTeamToModel(int team) {
    if (modelLayer_ && modelLayer_->changeTeamModel(team)) addLogf("Team=%d", team);
}

void ChrViewer::setPartsToModel(const std::string& location, int index) {
    if (modelLayer_ && modelLayer_->changeEquipModel(location, index))
        addLogf("Parts=%s Index=%d", location.c_str(), index);
}

void ChrViewer::makeEditBoxForPartsIndex(const std::string& location) {
    removeEditBox();
    const int index = modelLayer_ ? modelLayer_->request.getEquipItemIndexWithLocName(location) : 1;
    partLoc_ = location;
    // Starts from the index now in the request, but from 1 at the least.
    partIndex_ = std::max(index, 1);
}

void ChrViewer::anmPause(bool hold) {
    AEAnm::AnmNode* shown = modelLayer_ ? modelLayer_->getAnmNode() : nullptr;
    // Direction 0 holds the animation and 1 plays it forwards.
    if (shown) shown->setDirection(hold ? 0 : 1);
}

// Works only while the animation is held. It sets the direction, runs a single update with no time
// passed, and holds again; left at 1 or -1, the animation would go on running.
void ChrViewer::stepFrame(int direction) {
    AEAnm::AnmNode* shown = modelLayer_ ? modelLayer_->getAnmNode() : nullptr;
    if (!shown || shown->getDirection() != 0) return;
    shown->setDirection(direction);
    shown->update(0.f);
    shown->setDirection(0);
}

void ChrViewer::anmNextFrame() { stepFrame(1); }
void ChrViewer::anmPrevFrame() { stepFrame(-1); }

void ChrViewer::updateAnmFrameLabel() {
    // The label is found by its tag and created at the first call, so no member has to be kept for
    // it.
    auto* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(kFrameLabelTag));
    if (!label) {
        label = engine::LabelTTF::create("", kFont, 40.f);
        if (!label) return;
        label->setAnchorPoint(engine::Point(1.f, 1.f));
        label->setPosition(engine::Point(mWinSize.width - 200.f, mWinSize.height - 10.f));
        addChild(label, 11, kFrameLabelTag);
    }
    AEAnm::AnmNode* shown = modelLayer_ ? modelLayer_->getAnmNode() : nullptr;
    if (shown) label->setString(std::to_string(shown->getCurrentFrame()));
}

void ChrViewer::update(float dt) {
    if (parade_) {
        // Drained before the finish is tested, so messages from the last frame of the walk still
        // reach the log.
        drainErrorLog();
        if (parade_->isFinished()) {
            parade_->removeFromParent();
            parade_ = nullptr;
            AEAnm::ErrorLog::sharedErrorLog()->setPushLogEnabled(false);
        }
    }
    if (!pending_.empty()) {
        if (countdown_ < 1) {
            const std::string name = pending_;
            // The load comes first because the menu is filled from the model it puts on screen.
            // pending_ is cleared last, which ends the load.
            initModel(name);
            std::vector<std::string> locations;
            enumerateEquipLocNames(locations, name);
            initMenuOfAnm(locations);
            appearMenu_Anm();
            addLog(std::string());
            addLogf("Model '%s' AnmCount=%d", name.c_str(), static_cast<int>(anmEntries_.size()));
            pending_.clear();
        } else {
            --countdown_;
        }
    }
    pastTime_ += dt;
    if (auto* past = dynamic_cast<engine::LabelTTF*>(getChildByTag(kPastTimeLabelTag))) {
        char text[32];
        // Whole milliseconds, padded to seven places: 1.25 seconds reads "PAST   1250".
        std::snprintf(text, sizeof text, "PAST%7d", static_cast<int>(pastTime_ * 1000.f));
        past->setString(text);
    }
}

void ChrViewer::initPastTime() {
    // The clock goes back to zero even if the label already exists; only the label is created
    // once.
    pastTime_ = 0.f;
    if (getChildByTag(kPastTimeLabelTag)) return;
    engine::LabelTTF* label = engine::LabelTTF::create("0", "Helvetica-Bold", 20.f);
    if (!label) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    label->setAnchorPoint(engine::Point(1.f, 0.f));
    label->setPosition(engine::Point(window.width - 300.f, window.height - 40.f));
    addChild(label, 0, kPastTimeLabelTag);
}

void ChrViewer::testSetPataAnmCondition(int index, int value) {
    if (modelLayer_) modelLayer_->setPataAnmCondition(index, value);
}
