/*
 * Builds the picture of a battle field from a left and a right JSON file and moves its planes
 * together as the player scrolls and zooms. createLayer makes the layer, initLayer loads the left
 * file and then the right one, and the floor plane's node becomes the parent of the cell grid. The
 * touch controller holds the current scroll position and scale: touches and camera calls write to
 * it, and update copies its values to the planes each frame. The calc methods only compute a
 * camera placement and leave applying it to the caller. Effects find their targets by plane kind
 * and child tag, and do nothing when the field has no such plane.
 */
#include "Battle/Client/BattleFieldLayer.h"

#include <algorithm>

#include "Battle/Client/BattleFieldDecorations.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "GUI/GUIBase.h"
#include "Util/Rand.h"
#include "Util/Resource.h"
#include "Util/ScrollController.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/Director.h"

using BattleFieldLayerComponent::CreateBattleFieldInfo;
using BattleFieldLayerComponent::CreatePlaneInfo;
using BattleFieldLayerComponent::Plane;

BattleFieldLayer* BattleFieldLayer::mpInstance = nullptr;
engine::Color3B BattleFieldLayer::msFieldAmbientRGB{255, 255, 255};

// Every random choice of the picture is the presentation's: how much of the
// field is drawn (light graphics, low definition) never changes a battle.
namespace {

// Takes 60% of a scale's distance from 1, so large and small screens change the picture less than
// the widgets: 1.5 gives 1.3, 0.5 gives 0.7, and 1 stays 1.
float damped(float s) { return 1.f + (s - 1.f) * 0.6f; }

// A picture file's JSON object; null when it cannot be read or parsed.
Json::Value loadPicture(const std::string& fileName) {
    Util::Resource resource;
    if (!resource.load(fileName)) return Json::Value();
    Json::Value root;
    Json::CharReaderBuilder builder;
    // newCharReader hands ownership to the caller, so the unique_ptr frees the reader on both
    // return paths.
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const char* bytes = resource.getBytes();
    // The parser gets a begin and an end pointer, so the file's bytes need no terminating zero.
    if (!reader->parse(bytes, bytes + resource.getSize(), &root, &errors)) return Json::Value();
    return root;
}

}  // namespace

// The ambient colour is static and outlives a layer, so it goes back to white here, before any
// file is read. Otherwise a field without its own colour would keep the tint of the field before
// it.
BattleFieldLayer::BattleFieldLayer() { msFieldAmbientRGB = engine::Color3B(255, 255, 255); }

// mpInstance changes only after initLayer succeeds, so a failed attempt leaves the earlier layer
// as the live one, though the constructor has by then already reset the ambient colour. The result
// is autoreleased: the caller must add it to a parent or retain it to keep it.
BattleFieldLayer* BattleFieldLayer::createLayer(const CreateBattleFieldInfo& info, bool touchEnabled) {
    auto* layer = new BattleFieldLayer();
    if (!layer->initLayer(info, touchEnabled)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->setTouchScrollEnabled(true);
    mpInstance = layer;
    layer->scheduleUpdate();
    return layer;
}

bool BattleFieldLayer::initLayer(const CreateBattleFieldInfo& info, bool enabled) {
    if (!engine::Layer::init()) return false;
    // Planes from an earlier call are dropped first, so initialising again replaces the picture
    // and doesn't add to it.
    releaseAllPlane();
    const float left = info.getFieldWidthLeft();
    const float right = info.getFieldWidthRight();
    // Only a field with no width on either side is refused. The results of the two setupPlane
    // calls below are ignored, so a side that fails to load simply stays empty.
    if (left + right == 0.f) return false;
    // The seam between the two pictures is x = 0: the left one is placed at minus its width and
    // the right one at plus its width. The left file goes first, so planes of a shared kind
    // usually come from it and the right file adds to them.
    setupPlane(info.leftFile, -left, false);
    setupPlane(info.rightFile, right, true);
    // This lookup works only after both files are loaded. Without a floor plane the layer is still
    // valid, but fieldNode and grid stay null and callers must check for that.
    if (Plane* floor = getFieldPlane()) {
        fieldNode = floor->node;
        grid = BattleFieldLayerComponent::Grid::create();
        if (grid != nullptr) fieldNode->addChild(grid, kGridZOrder);
    }
    touchEnabled = enabled;
    setPosition(engine::Point(0.f, 0.f));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The strip kept free at the bottom grows with the damped widget scale: at a widget scale of
    // 1.5 it is 1.3 x 140 = 182 high, and the view gets the rest of the window.
    const float band = damped(getWidgetScaleOnScreen()) * kBottomBand;
    // The scroll area reaches 60 past the picture on both sides. With left and right both 1000 it
    // starts at -1060 and is 2120 wide, so it ends at 1060; vertically it runs from 40 to 1400.
    touchesController.init(engine::Rect(-60.f - left, 40.f, left + right + 120.f, 1360.f),
                           engine::Rect(0.f, band, win.width, win.height - band));
    touchesController.setMaxScale(2.f);
    touchesController.mSetting.limitRatioReleased = engine::Point(0.6f, 1.f);
    touchesController.mSetting.limitRatioMoving = engine::Point(0.5f, 1.f);
    setScrollPosAndFieldScale(engine::Point(1400.f, 70.f), kStartScale);
    // The planes are placed at once, from the values the controller now holds, so the picture is
    // right even before the first update.
    setScrollPosAndScaleToAllPlane(touchesController.getScrollPos(), touchesController.getScale());
    return true;
}

BattleFieldLayer::~BattleFieldLayer() {
    planes.clear();
    // A layer made since stays the live one.
    if (mpInstance == this) mpInstance = nullptr;
}

// --- Planes ------------------------------------------------------------------------------------

bool BattleFieldLayer::setupPlane(const std::string& fileName, float x, bool isRightSide) {
    // An empty name is the normal case of a field with a picture on one side only.
    if (fileName.empty()) return false;
    const Json::Value root = loadPicture(fileName);
    if (!root.isObject() || !root.isMember("planeArray")) return false;
    // These two tables are static in Plane and belong to one file. They are set or cleared before
    // the entries are handled, and cleared again at the end, so one file's data never reaches the
    // other file's planes.
    if (root.isMember("onAnmNodeData")) Plane::SetupOnAnmNodeData(root["onAnmNodeData"]);
    else Plane::ClearOnAnmNodeData();
    if (root.isMember("darknessSpotData")) Plane::SetupDarknessSpotData(root["darknessSpotData"]);
    else Plane::ClearDarknessSpotData();
    const Json::Value& entries = root["planeArray"];
    if (entries.isArray()) {
        for (const Json::Value& entry : entries) {
            CreatePlaneInfo info;
            if (!info.initByJson(entry)) continue;
            const int kind = info.locType;
            // Entries of this kind make no plane and are passed over.
            if (info.isLayerColor()) continue;
            // This kind of entry draws nothing and only sets the ambient colour. If both files
            // have one, the right file's colour stays, as it is read last.
            if (info.isCastleRGBA()) {
                msFieldAmbientRGB = engine::Color3B(info.backColorTop.r, info.backColorTop.g, info.backColorTop.b);
                continue;
            }
            if (!isRightSide && CreatePlaneInfo::IsRightFileOnly(kind)) continue;
            // A shared kind has one plane for the whole field, so the second file adds its objects
            // to the plane the first one made. Other kinds get a new plane for each entry.
            Plane* plane = CreatePlaneInfo::IsSharedPlane(kind) ? getPlaneByLocType(kind) : nullptr;
            bool created = false;
            if (plane == nullptr) {
                if (!CreatePlaneInfo::IsPlaneKind(kind)) continue;
                planes.push_back(std::make_unique<Plane>());
                // The raw pointer stays valid when the vector grows, because the vector moves the
                // unique_ptrs and not the planes they own.
                plane = planes.back().get();
                created = true;
            }
            engine::Rect bounds(0.f, 0.f, 100.f, 100.f);
            const bool floorBound = kind == CreatePlaneInfo::kSkyPolygon || kind == CreatePlaneInfo::kMoon ||
                                    kind == CreatePlaneInfo::kZeusFilter || kind == CreatePlaneInfo::kAuroraL ||
                                    kind == CreatePlaneInfo::kAuroraR;
            // These kinds are sized to the floor's rectangle. The floor must therefore come
            // earlier in this file or in the left file; otherwise the 100 x 100 default is used.
            if (floorBound) {
                if (const Plane* floor = getFieldPlane()) bounds = floor->rect;
            }
            // Only a new plane's node is attached, since a shared plane's node is already a child
            // of the layer. On failure a new plane, still the last in the list, is popped again,
            // while a shared plane stays in the list.
            if (plane->addPlaneObject(info, x, bounds)) {
                if (created) addChild(plane->node, plane->node->getLocalZOrder());
            } else if (created) {
                planes.pop_back();
            }
        }
    }
    Plane::ClearOnAnmNodeData();
    Plane::ClearDarknessSpotData();
    return true;
}

// Detaches the nodes while the planes still point to them, then destroys the planes. fieldNode and
// grid point into the floor's node tree and own nothing, so they are cleared too; pointers a
// caller got earlier from getFieldNode, getGrid or a plane getter must not be used after this.
void BattleFieldLayer::releaseAllPlane() {
    for (const auto& plane : planes) {
        if (plane->node != nullptr && plane->node->getParent() == this) removeChild(plane->node, true);
    }
    planes.clear();
    fieldNode = nullptr;
    grid = nullptr;
}

// Planes are searched in creation order, so when several have the same kind the first one made is
// returned, which favours the left file.
Plane* BattleFieldLayer::getPlaneByLocType(int kind) const {
    for (const auto& plane : planes) {
        if (plane->locType == kind) return plane.get();
    }
    return nullptr;
}

Plane* BattleFieldLayer::getStadiumWall(int tag, int n) const {
    int seen = 0;
    for (const auto& plane : planes) {
        if (plane->locType != CreatePlaneInfo::kStadiumWall || plane->node == nullptr) continue;
        // Walls without the tagged child are not counted. With three walls of which only the
        // second and third have it, n = 1 returns the third.
        if (plane->node->getChildByTag(tag) == nullptr) continue;
        if (seen == n) return plane.get();
        ++seen;
    }
    return nullptr;
}

void BattleFieldLayer::setScrollPosAndScaleToAllPlane(const engine::Point& pos, float scale) {
    for (const auto& plane : planes) {
        plane->setScale(scale);
        plane->setScrollPos(pos);
    }
}

// --- Camera ------------------------------------------------------------------------------------

void BattleFieldLayer::setScrollPosAndFieldScale(const engine::Point& pos, float scale) {
    // Only the controller changes here. The planes follow at the next update, or at once if the
    // caller also calls setScrollPosAndScaleToAllPlane, as initLayer does.
    touchesController.setScale(scale);
    touchesController.setScrollPos(pos);
}

// The inset from the field's edge, in field coordinates, shrinks as the widgets grow: scale 1
// gives 1, scale 1.5 gives 0.5, and from scale 2.5 on it stays at -0.5, just outside the field.
float BattleFieldLayer::getInsidePosXToCalcScrollPos() const { return std::max(-0.5f, 2.f - getWidgetScaleOnScreen()); }

void BattleFieldLayer::calcScrollPosAndScaleWithFieldPosAndScrAnchor(engine::Point& outPos, float& outScale,
                                                                     const BtlClient::FieldCoordInfo& coords,
                                                                     const engine::Point& fieldPos,
                                                                     const engine::Point& screenAnchor) const {
    outScale = damped(getWidgetScaleOnScreen()) * kStartScale;
    engine::Point picture;
    coords.getLayerPos(picture, FXYH(fieldPos.x, fieldPos.y, 0.f), false);
    outPos = touchesController.calcScrollPosWithWinAnchorAndScale(screenAnchor, picture, outScale);
}

// Puts the field's lower left near the left edge of the window, 1% in and 21% up. The finish
// preset below uses the same field point but sets it lower, at 8%.
void BattleFieldLayer::calcScrollPosAndScaleOfFieldLBToStartBattle(engine::Point& outPos, float& outScale,
                                                                   const BtlClient::FieldCoordInfo& coords) const {
    calcScrollPosAndScaleWithFieldPosAndScrAnchor(outPos, outScale, coords,
                                                  engine::Point(getInsidePosXToCalcScrollPos(), 0.f),
                                                  engine::Point(0.01f, 0.21f));
}

void BattleFieldLayer::calcScrollPosAndScaleOfFieldLBToFinishBattle(engine::Point& outPos, float& outScale,
                                                                    const BtlClient::FieldCoordInfo& coords) const {
    calcScrollPosAndScaleWithFieldPosAndScrAnchor(outPos, outScale, coords,
                                                  engine::Point(getInsidePosXToCalcScrollPos(), 0.f),
                                                  engine::Point(0.03f, 0.08f));
}

// Mirrors the left finish preset: the inset is taken off the total width and the anchor is 97%
// across. With a total width of 40 and a widget scale of 1 the field point is x = 39.
void BattleFieldLayer::calcScrollPosAndScaleOfFieldRBToFinishBattle(engine::Point& outPos, float& outScale,
                                                                    const BtlClient::FieldCoordInfo& coords) const {
    const float total = static_cast<float>(coords.getTotalWidth());
    calcScrollPosAndScaleWithFieldPosAndScrAnchor(outPos, outScale, coords,
                                                  engine::Point(total - getInsidePosXToCalcScrollPos(), 0.f),
                                                  engine::Point(0.97f, 0.08f));
}

void BattleFieldLayer::getScreenPointWithPicturePos(engine::Point& out, const engine::Point& picturePos) const {
    out = touchesController.getScreenPoint(picturePos);
}

void BattleFieldLayer::getScreenAcnhorWithPicturePos(engine::Point& out, const engine::Point& picturePos) const {
    getScreenPointWithPicturePos(out, picturePos);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Turns the screen point into fractions of the window, so x = 480 in a window 960 wide gives
    // 0.5. A window with no size gives 0 and avoids a division by zero.
    out = engine::Point(win.width > 0.f ? out.x / win.width : 0.f, win.height > 0.f ? out.y / win.height : 0.f);
}

// The node is made on first use and works on this layer's own controller, so it must not outlive
// the layer. If creation fails the result is null, and the next call tries again.
Util::ScrollController* BattleFieldLayer::getScrollControllerNode() {
    if (scrollControllerNode == nullptr) {
        scrollControllerNode = Util::ScrollController::createWithTouchesController(&touchesController);
        if (scrollControllerNode != nullptr) addChild(scrollControllerNode);
    }
    return scrollControllerNode;
}

// Control by the node and control by the user exclude each other, hence the inverted flag. The
// call creates the node if there is none yet, and the controller's flag is set even when that
// fails.
void BattleFieldLayer::setScrollAndZoomByUserEnabled(bool enabled) {
    if (Util::ScrollController* node = getScrollControllerNode()) node->setControlEnabled(!enabled);
    touchesController.setScrollAndZoomByUserEnabled(enabled);
}

// --- Frames and touches ------------------------------------------------------------------------

void BattleFieldLayer::update(float dt) {
    engine::Layer::update(dt);
    // The tap is handled before the controller and the planes move on, so the callback sees the
    // picture as it was last placed, and a camera change it makes reaches the planes in this same
    // frame.
    if (tapTarget != nullptr && tapCallback != nullptr && touchesController.isTapped()) (tapTarget->*tapCallback)(this);
    touchesController.update(dt);
    setScrollPosAndScaleToAllPlane(touchesController.getScrollPos(), touchesController.getScale());
}

// Two switches decide whether a touch counts: the engine's own, set by setTouchScrollEnabled, and
// the touchEnabled flag given at creation, which is checked in the four handlers.
void BattleFieldLayer::ccTouchesBegan(const engine::TouchList& touches, engine::Event*) {
    if (touchEnabled) touchesController.beganSet(touches);
}

void BattleFieldLayer::ccTouchesMoved(const engine::TouchList& touches, engine::Event*) {
    if (touchEnabled) touchesController.movedSet(touches);
}

void BattleFieldLayer::ccTouchesEnded(const engine::TouchList& touches, engine::Event*) {
    if (touchEnabled) touchesController.endedSet(touches);
}

// A cancelled touch ends like a lifted finger, so the controller is not left holding a touch that
// gets no further events.
void BattleFieldLayer::ccTouchesCancelled(const engine::TouchList& touches, engine::Event*) {
    if (touchEnabled) touchesController.endedSet(touches);
}

// Does nothing when the state is already right, so a repeated call doesn't interrupt a scroll
// under way. On a real change both touches and inertia are cleared, so the picture neither drifts
// on after switching off nor resumes an old drag after switching on.
void BattleFieldLayer::setTouchScrollEnabled(bool enabled) {
    if (enabled) {
        if (isTouchEnabled()) return;
        setTouchMode(engine::TouchMode::ALL_AT_ONCE);
        setTouchEnabled(true);
        touchesController.clearTouchAndInertiaVelocity();
        return;
    }
    if (!isTouchEnabled()) return;
    setTouchEnabled(false);
    touchesController.clearTouchAndInertiaVelocity();
}

void BattleFieldLayer::setLongTouchAndFlickEnabled(bool enabled) {
    // A reference, so the assignments below change the controller's setting itself. Zero stands
    // for off; switching on keeps a non-zero time that is already set and fills in 0.4 only when
    // it was off.
    float& time = touchesController.mSetting.longPressTime;
    if (enabled && time == 0.f) time = kLongTouchTime;
    if (!enabled && time != 0.f) time = 0.f;
    // Any flick in progress is dropped in both cases.
    touchesController.mFlickState = Util::TouchesController::FLICK_NONE;
    touchesController.mFlickTime = 0.f;
}

void BattleFieldLayer::clearTouchInfo() { touchesController.clearTouchInfo(); }

// The target is kept as a plain pointer and not retained, so whoever sets it must clear it before
// the target is destroyed. Null for either argument switches the callback off.
void BattleFieldLayer::setTapCallBack(engine::Ref* target, TapCallback callback) {
    tapTarget = target;
    tapCallback = callback;
}

// --- Effects and decorations -------------------------------------------------------------------

void BattleFieldLayer::startThunder(float delay, float fadeTime) {
    Plane* sky = getSkyPolygonPlane();
    if (sky == nullptr || sky->node == nullptr) return;
    // Tags are unique only within a node and some values are used twice, so the cast confirms that
    // the child really is the expected type.
    auto* polygon = dynamic_cast<BattleFieldLayerComponent::SkyQuadPolygon*>(sky->node->getChildByTag(kTagSkyPolygon));
    if (polygon == nullptr) return;
    const engine::Rect& r = polygon->getRect();
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), r.size.width, r.size.height);
    if (flash == nullptr) return;
    // The flash copies the sky polygon's origin, scale and z-order so that it covers exactly that
    // area.
    flash->setPosition(r.origin);
    flash->setScaleX(polygon->getScaleX());
    flash->setScaleY(polygon->getScaleY());
    sky->node->addChild(flash, polygon->getLocalZOrder());
    // The layer is fully white from the moment it is added: it stays so for delay, fades out over
    // fadeTime, and then removes itself from the sky node.
    flash->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(fadeTime, 0),
                                              engine::RemoveSelf::create()));
}

void BattleFieldLayer::startZeusFilterEffect(float delay, float fadeIn, float hold, float fadeOut) {
    for (const auto& plane : planes) {
        if (plane->locType != CreatePlaneInfo::kZeusFilter || plane->node == nullptr) continue;
        auto* filter = dynamic_cast<BattleFieldLayerComponent::ZeusEffectFilter*>(plane->node->getChildByTag(kTagZeusFilter));
        if (filter != nullptr) filter->effectDark(delay, fadeIn, hold, fadeOut);
    }
}

// Places ghosts at even steps from 100 inside the filter's left edge to 100 inside its right edge.
// A filter from -1000 to 1000 gets 13 ghosts from -900 to 900, or 7 with reduced graphics; one
// narrower than 200 gets none. Without a filter the row runs from -800 and holds 11 or 6.
void BattleFieldLayer::addGhostRow(engine::Node* container, const BattleFieldLayerComponent::ZeusEffectFilter* filter) {
    float step = BattleFieldLayerComponent::IsGraphicRenderReduced() ? 300.f : 150.f;
    float x = -800.f, maxX = 800.f, y = 600.f;
    if (filter != nullptr) {
        const engine::Rect& r = filter->getRect();
        x = r.getMinX() + 100.f;
        maxX = r.getMaxX() - 100.f;
        y = r.getMinY() + 100.f;
    }
    for (; x <= maxX; x += step) {
        if (auto* ghost = BattleFieldLayerComponent::RuinClockBackGhost::createWithBasePos(engine::Point(x, y))) {
            container->addChild(ghost);
        }
    }
}

// Works on the first filter plane that has a ghost container or a filter, and then stops. Hiding
// tells the ghosts to end their movement and leaves the container in place, so a later show reuses
// it.
void BattleFieldLayer::dispRuinClockBackGhost(bool show) {
    for (const auto& plane : planes) {
        if (plane->locType != CreatePlaneInfo::kZeusFilter || plane->node == nullptr) continue;
        auto* filter = dynamic_cast<BattleFieldLayerComponent::ZeusEffectFilter*>(plane->node->getChildByTag(kTagZeusFilter));
        engine::Node* container = plane->node->getChildByTag(kTagGhostContainer);
        if (container != nullptr) {
            if (show) {
                addGhostRow(container, filter);
            } else {
                for (engine::Node* child : container->getChildren()) {
                    if (auto* ghost = dynamic_cast<BattleFieldLayerComponent::RuinClockBackGhost*>(child)) ghost->endMove();
                }
            }
            return;
        }
        if (filter == nullptr) continue;
        container = engine::Node::create();
        if (container == nullptr) return;
        container->setPosition(engine::Point(0.f, 0.f));
        // One above the filter's z-order, so the ghosts are drawn over the darkening.
        plane->node->addChild(container, filter->getLocalZOrder() + 1, kTagGhostContainer);
        if (show) addGhostRow(container, filter);
        return;
    }
}

void BattleFieldLayer::dispStadiumEffect(bool show) {
    Plane* first = getStadiumWall(kTagStadiumWall, 0);
    Plane* second = getStadiumWall(kTagStadiumWall, 1);
    if (first == nullptr || second == nullptr) return;
    engine::Node* containers[2] = {engine::Node::create(), engine::Node::create()};
    // Both containers are checked before either is attached, so the two walls get their cheering
    // together or not at all.
    if (containers[0] == nullptr || containers[1] == nullptr) return;
    first->node->addChild(containers[0], first->node->getLocalZOrder() + 1, kTagStadiumCheerFirst);
    second->node->addChild(containers[1], second->node->getLocalZOrder() + 1, kTagStadiumCheerSecond);
    // The containers stay attached even when nothing is put in them; dispStadiumAllCheerEffect
    // finds them by their tags.
    if (!show || BattleFieldLayerComponent::IsLowDefinition()) return;
    using P = engine::Point;
    static const P kFirst[] = {P(500, 950), P(1000, 950), P(450, 1050), P(1160, 1050)};
    static const P kSecond[] = {P(600, 805),   P(1200, 810),  P(-600, 805),  P(-1200, 810),
                                P(-500, 950),  P(-950, 950),  P(-450, 1050), P(-1160, 1050)};
    static const P kFirstFull[] = {P(1120, 955), P(1500, 951), P(805, 1051), P(1530, 1050)};
    static const P kSecondFull[] = {P(400, 804),   P(780, 790),   P(1000, 808),  P(1580, 807),
                                    P(-400, 804),  P(-780, 790),  P(-1000, 808), P(-1580, 807),
                                    P(-1120, 955), P(-1500, 951), P(-805, 1051), P(-1530, 1050)};
    auto cheer = [](engine::Node* container, const P* points, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (auto* effect = BattleFieldLayerComponent::StadiumCheerEffect::createWithBasePos(points[i])) {
                container->addChild(effect);
            }
        }
    };
    cheer(containers[0], kFirst, std::size(kFirst));
    cheer(containers[1], kSecond, std::size(kSecond));
    // Reduced graphics stop at the 4 + 8 = 12 basic effects. The full picture adds 4 + 12 more, 28
    // in all.
    if (BattleFieldLayerComponent::IsGraphicRenderReduced()) return;
    cheer(containers[0], kFirstFull, std::size(kFirstFull));
    cheer(containers[1], kSecondFull, std::size(kSecondFull));
}

// Depends on an earlier dispStadiumEffect call, which attaches the two tagged containers; without
// both of them nothing happens.
void BattleFieldLayer::dispStadiumAllCheerEffect() {
    if (BattleFieldLayerComponent::IsLowDefinition()) return;
    Plane* first = getStadiumWall(kTagStadiumWall, 0);
    Plane* second = getStadiumWall(kTagStadiumWall, 1);
    if (first == nullptr || second == nullptr) return;
    engine::Node* containers[2] = {first->node->getChildByTag(kTagStadiumCheerFirst),
                                   second->node->getChildByTag(kTagStadiumCheerSecond)};
    if (containers[0] == nullptr || containers[1] == nullptr) return;
    for (engine::Node* container : containers) {
        for (engine::Node* child : container->getChildren()) {
            if (auto* effect = dynamic_cast<BattleFieldLayerComponent::StadiumCheerEffect*>(child)) effect->dispOnAndStay();
        }
    }
}

void BattleFieldLayer::dispStadiumKamifubuki(bool show) {
    for (const auto& plane : planes) {
        if (plane->locType != CreatePlaneInfo::kObjects || plane->node == nullptr) continue;
        // The tagged child only marks the plane: its whole node is shown or hidden, with
        // everything else on it. setVisibleObjectPlane below switches just the tagged child.
        if (plane->node->getChildByTag(kTagStadiumKamifubuki) != nullptr) plane->node->setVisible(show);
    }
}

void BattleFieldLayer::setVisibleObjectPlane(int tag, bool visible) {
    for (const auto& plane : planes) {
        if (plane->locType != CreatePlaneInfo::kObjects || plane->node == nullptr) continue;
        if (engine::Node* batch = plane->node->getChildByTag(tag)) batch->setVisible(visible);
    }
}

// Spreads the decoration over two planes: the figure and the reflected lights go on the object
// plane, the shells on the floor plane so that they move with the ground.
void BattleFieldLayer::dispBeachDecoration(bool show) {
    Plane* plane = getOneObjectPlane();
    if (plane == nullptr || plane->node == nullptr) return;
    engine::Node* container = engine::Node::create();
    if (container == nullptr) return;
    plane->node->addChild(container, plane->node->getLocalZOrder() + 1);
    if (!show) return;
    const bool reduced = BattleFieldLayerComponent::IsGraphicRenderReduced();
    const engine::Point base(500.f, 530.f);
    if (auto* merman = BattleFieldLayerComponent::BeachDecorateMerman::createWithBasePos(base)) {
        container->addChild(merman, 1);
        auto* flip = engine::CallFunc::create([merman] { merman->flipModelRand(); });
        auto* flipBack = engine::CallFunc::create([merman] { merman->flipModelRand(); });
        // The four times are drawn once, before the sequence is built, so each round of the
        // endless loop repeats the same times.
        const float there = 12.f + Util::PresentationRandf(3.f);
        const float restThere = 5.f + Util::PresentationRandf(2.f);
        const float back = 12.f + Util::PresentationRandf(3.f);
        const float restBack = 5.f + Util::PresentationRandf(2.f);
        // Walks between x = 600 and x = 400, with a turn and a rest at each end. The first walk,
        // from 500, covers 100; later ones cover 200 in the same time and so look faster. The
        // callbacks may hold a plain pointer because the figure itself runs the action.
        merman->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(there, base + engine::Point(100.f, 0.f)), flip, engine::DelayTime::create(restThere),
            engine::MoveTo::create(back, base - engine::Point(100.f, 0.f)), flipBack,
            engine::DelayTime::create(restBack))));
    }
    const int lights = reduced ? 10 : 20;
    for (int i = 0; i < lights; ++i) {
        const float x = Util::PresentationRandf(1300.f);
        // The distance and the side are drawn separately, which spreads the lights to both sides
        // of x = 0.
        const float sign = Util::PresentationRand(2) == 0 ? 1.f : -1.f;
        const float y = 540.f + Util::PresentationRandf(250.f);
        if (auto* light = BattleFieldLayerComponent::BeachDecorateReflectedLight::createWithBasePos(engine::Point(sign * x, y))) {
            container->addChild(light);
        }
    }
    Plane* floor = getFieldPlane();
    // Without a floor only the shells are left out; the figure and the lights are already in
    // place.
    if (floor == nullptr || floor->node == nullptr) return;
    engine::Node* shells = engine::Node::create();
    if (shells == nullptr) return;
    floor->node->addChild(shells, floor->node->getLocalZOrder() + 1);
    const int count = reduced ? 10 : 22;
    for (int i = 0; i < count; ++i) {
        const float x = Util::PresentationRandf(1200.f);
        const float sign = Util::PresentationRand(2) == 0 ? 1.f : -1.f;
        const float y = 80.f + Util::PresentationRandf(200.f);
        if (auto* shell = BattleFieldLayerComponent::BeachDecorateShell::createWithBasePos(engine::Point(sign * x, y))) {
            shells->addChild(shell);
        }
    }
}

// Replaces the contents of out with one entry for each plane that has spots. The transform is a
// snapshot that is outdated once the picture scrolls or zooms, so fetch it again after a move. The
// spots are not copied: the pointer leads into the plane and is valid only until the planes are
// released.
void BattleFieldLayer::getConstSpotInfoData(std::vector<BattleFieldLayerComponent::ConstSpotInfoData>& out) const {
    out.clear();
    for (const auto& plane : planes) {
        if (plane->localSpots.empty() || plane->node == nullptr) continue;
        BattleFieldLayerComponent::ConstSpotInfoData data;
        data.transform = plane->node->nodeToWorldTransform();
        data.spots = &plane->localSpots;
        out.push_back(data);
    }
}
