/*
 * Builds widgets around one animated model. A static create fixes the model and animation names,
 * then init has the base widget run the virtual initRenderer, which makes the node and passes it
 * to adopt; from then on mpNode is what size, colour and anchor calls go to. When no node could be
 * made, mpNode stays null and init reports failure. The unit-icon variant adds an icon and a black
 * backdrop that update moves along with a point of the model, and the get mark wraps a finished
 * GUIAEAnm instead of holding a node itself.
 */
#include "GUI/Widgets/GUIAEAnm.h"

#include "Animation/AnmNode.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "GUI/GUINode.h"
#include "GUI/Widgets/IconParts.h"
#include "GUI/Widgets/UnitIcon.h"
#include "engine/render/Sprite.h"

namespace {

// Callers receive a reference, so the size for a missing node has to be a static object; a
// temporary would be gone by the time they read it.
const engine::Size& sizeOf(const AEAnm::AnmNode* node) {
    static const engine::Size kNone;
    return node ? node->getContentSize() : kNone;
}

}  // namespace

// --- GUIAEAnm ------------------------------------------------------------------------------------

GUIAEAnm::GUIAEAnm(const AEAnm::CreateInfo& info, const char* anm, int depth, bool allAnms, bool byName)
    : mDepth(depth), mAnmName(anm ? anm : ""), mbAllAnms(allAnms), mbByName(byName), mCreateInfo(info) {}

GUIAEAnm::~GUIAEAnm() = default;

GUIAEAnm* GUIAEAnm::create(const AEAnm::CreateInfo& info, const char* anm, int depth, bool allAnms) {
    auto* widget = new GUIAEAnm(info, anm, depth, allAnms, false);
    return GUIIcon::autoreleased(widget, widget->init());
}

// The last constructor argument selects the by-name branch of initRenderer, which takes just the
// model name from the request, so no "Main" item is set here.
GUIAEAnm* GUIAEAnm::createWithoutInfo(const char* model, const char* anm, int depth) {
    AEAnm::CreateInfo request;
    request.setModelName(model ? model : "");
    auto* widget = new GUIAEAnm(request, anm, depth, false, true);
    return GUIIcon::autoreleased(widget, widget->init());
}

GUIAEAnm* GUIAEAnm::create(const char* model, const char* anm, int unitID, int depth, bool allAnms) {
    AEAnm::CreateInfo request;
    if (unitID < 1) {
        setupCreateInfo(request, model);
        return create(request, anm, depth, allAnms);
    }
    setupCreateInfo(request, unitID);
    return create(request, "std", depth, allAnms);
}

void GUIAEAnm::setupCreateInfo(AEAnm::CreateInfo& request, const char* model) {
    request.setModelName(model ? model : "");
    request.addEquipItem("Main", 1);
}

void GUIAEAnm::setupCreateInfo(AEAnm::CreateInfo& request, int unitID) {
    CslTown::ObjLocator::initMyUnitCreateInfo(request, unitID);
}

// The base init has to come first because it runs initRenderer; tested before it, mpNode would
// still be null and creation would fail.
bool GUIAEAnm::init() { return engine::ui::Widget::init() && mpNode; }

void GUIAEAnm::initRenderer() {
    AEAnm::AnmNode* node = nullptr;
    // By name wins over the other two ways. With mbAllAnms the node is made without a list of
    // animations, otherwise with a list holding just mAnmName, so a caller that wants to switch
    // animations later has to ask for allAnms.
    if (mbByName) {
        node = AEAnm::AnmNode::createUnit(mCreateInfo.getModelName(), mAnmName);
    } else if (mbAllAnms) {
        node = AEAnm::AnmNode::createUnit(mCreateInfo);
    } else {
        node = AEAnm::AnmNode::createUnit(mCreateInfo, std::vector<std::string>{mAnmName});
    }
    // Returning here leaves mpNode null, which is how init learns that the model could not be
    // made.
    if (!node) return;
    node->tryAnm(mAnmName);
    adopt(node);
}

void GUIAEAnm::adopt(AEAnm::AnmNode* node) {
    addChild(node, mDepth, -1);
    mpNode = node;
}

void GUIAEAnm::setAnchorPoint(const engine::Point& anchor) {
    engine::ui::Widget::setAnchorPoint(anchor);
    // The node pivots on the same relative point as the widget. The check covers a call that comes
    // before initRenderer has made the node.
    if (mpNode) mpNode->setAnchorPoint(anchor);
}

const engine::Size& GUIAEAnm::getContentSize() const { return sizeOf(mpNode); }

void GUIAEAnm::setRotation(float rotation) { engine::Node::setRotation(rotation); }

// Tints the model alone; the widget's own colour is left as it was.
void GUIAEAnm::setColor(const engine::Color3B& colour) {
    if (mpNode) mpNode->setColor(colour);
}

engine::Node* GUIAEAnm::getVirtualRenderer() { return mpNode; }

// The unqualified call picks this class's getContentSize, so the layout is told the node's size
// and not the size the widget currently has.
engine::Size GUIAEAnm::getVirtualRendererSize() const { return getContentSize(); }

void GUIAEAnm::onSizeChanged() {
    engine::ui::Widget::onSizeChanged();
    GUINode::fitNodeToWidgetSize(this, mpNode);
}

// --- GUIAEAnmWithUnitIcon ------------------------------------------------------------------------

GUIAEAnmWithUnitIcon* GUIAEAnmWithUnitIcon::create(const char* model, const char* anm, int unitID, const char* name,
                                                   int depth) {
    AEAnm::CreateInfo request;
    setupCreateInfo(request, model);
    auto* widget = new GUIAEAnmWithUnitIcon(request, anm, depth, false, false);
    return GUIIcon::autoreleased(widget, widget->init(unitID, name));
}

GUIAEAnmWithUnitIcon::~GUIAEAnmWithUnitIcon() = default;

bool GUIAEAnmWithUnitIcon::init(int unitID, const char* name) {
    if (!GUIAEAnm::init()) return false;
    // Forced, because mUnitID starts at 0: an unforced first call for unit 0 would count as
    // unchanged and leave the bubble without icon and backdrop.
    createModelAndIcon(unitID, name, true);
    scheduleUpdate();
    return true;
}

void GUIAEAnmWithUnitIcon::createModelAndIcon(int unitID, const char* name, bool force) {
    (void)name;  // the bubble shows no name
    if (!mpNode || (!force && unitID == mUnitID)) return;
    if (mpUnitIcon) {
        mpUnitIcon->removeFromParent();
        // Cleared at once, since the removed icon may be gone and the creation below can fail;
        // update and setColor rely on a null here to skip it.
        mpUnitIcon = nullptr;
    }
    std::string text = " ";
    // A unit without master data is shown as unit 0 with an empty text, and mUnitID then holds 0
    // as well, not the id that was asked for.
    if (!DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID,
                                                                                                         false)) {
        text.clear();
        unitID = 0;
    }
    if (GUIUnitIcon* icon = GUIUnitIcon::create(unitID, text.c_str(), 0, 0, true, 0)) {
        addChild(icon, -2);
        icon->setScale(kIconScale);
        mpUnitIcon = icon;
        // The icon for unit 0 sits 13 higher than a real unit's; update adds this offset to the
        // model's point.
        mIconOffset = unitID == 0 ? engine::Point(0.f, 13.f) : engine::Point(0.f, 0.f);
        mUnitID = unitID;
    }
    if (mpBackdrop) {
        mpBackdrop->removeFromParent();
        mpBackdrop = nullptr;
    }
    // A plain black rectangle of 100 by 72, made anew with the icon. Its depth of -3 puts it
    // behind the icon at -2.
    engine::Sprite* back = engine::Sprite::create();
    back->setTextureRect(engine::Rect(0.f, 0.f, 100.f, 72.f));
    back->setContentSize(engine::Size(100.f, 72.f));
    back->setColor(engine::Color3B(0, 0, 0));
    if (GUINode* wrapper = GUINode::create(back)) {
        addChild(wrapper, -3);
        mpBackdrop = wrapper;
    }
}

void GUIAEAnmWithUnitIcon::update(float dt) {
    GUIAEAnm::update(dt);
    if (!mpNode) return;
    engine::Point point;
    // If the point cannot be read, icon and backdrop keep their last position. With the point at
    // (10, 50), unit 0 has its icon at (10, 63), a known unit at (10, 50), and the backdrop goes
    // to (10, 66) for both.
    if (!mpNode->getNodePoint(point, "ICON", true)) return;
    if (mpUnitIcon) mpUnitIcon->setPosition(engine::Point(point.x + mIconOffset.x, point.y + mIconOffset.y));
    if (mpBackdrop) mpBackdrop->setPosition(engine::Point(point.x, point.y + 16.f));
}

void GUIAEAnmWithUnitIcon::setColor(const engine::Color3B& colour) {
    GUIAEAnm::setColor(colour);
    // The backdrop is left out on purpose of the tint and stays black.
    if (mpUnitIcon) mpUnitIcon->setColor(colour);
}

// --- GUIAEAnmForChgEquip and GUIAEAnmForLab ------------------------------------------------------

GUIAEAnmForChgEquip* GUIAEAnmForChgEquip::create(const AEAnm::CreateInfo& info, int depth) {
    auto* widget = new GUIAEAnmForChgEquip(info, depth);
    return GUIIcon::autoreleased(widget, widget->init());
}

GUIAEAnmForChgEquip::~GUIAEAnmForChgEquip() = default;

bool GUIAEAnmForChgEquip::init() { return engine::ui::Widget::init() && mpNode; }

// Runs from init and not from the constructor, so the crafting variant's override is the one
// called for its objects, while init and adopt are shared.
void GUIAEAnmForChgEquip::initRenderer() {
    AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(mCreateInfo, {"std", "atk", "shot_m"});
    if (!node) return;
    // Both attack names are requested above because a model may have just one of them: "atk" is
    // preferred, "shot_m" is the fallback, and "std" goes along as the second animation.
    node->tryAnm2(node->isExistAnm("atk") ? "atk" : "shot_m", "std");
    adopt(node);
}

void GUIAEAnmForChgEquip::adopt(AEAnm::AnmNode* node) {
    addChild(node, mDepth, -1);
    mpNode = node;
}

void GUIAEAnmForChgEquip::setAnchorPoint(const engine::Point& anchor) {
    engine::ui::Widget::setAnchorPoint(anchor);
    if (mpNode) mpNode->setAnchorPoint(anchor);
}

const engine::Size& GUIAEAnmForChgEquip::getContentSize() const { return sizeOf(mpNode); }

void GUIAEAnmForChgEquip::setRotation(float rotation) { engine::Node::setRotation(rotation); }

void GUIAEAnmForChgEquip::setColor(const engine::Color3B& colour) {
    if (mpNode) mpNode->setColor(colour);
}

engine::Node* GUIAEAnmForChgEquip::getVirtualRenderer() { return mpNode; }

engine::Size GUIAEAnmForChgEquip::getVirtualRendererSize() const { return getContentSize(); }

void GUIAEAnmForChgEquip::onSizeChanged() {
    engine::ui::Widget::onSizeChanged();
    GUINode::fitNodeToWidgetSize(this, mpNode);
}

GUIAEAnmForLab* GUIAEAnmForLab::create(const AEAnm::CreateInfo& info, bool withShop, int depth) {
    auto* widget = new GUIAEAnmForLab(info, withShop, depth);
    return GUIIcon::autoreleased(widget, widget->init());
}

GUIAEAnmForLab::~GUIAEAnmForLab() = default;

void GUIAEAnmForLab::initRenderer() {
    std::vector<std::string> anms{"std"};
    if (mbWithShop) anms.push_back("shop");
    AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(mCreateInfo, anms);
    if (!node) return;
    // "shop" is in the list only when mbWithShop is set, and even then the model may lack it; in
    // both cases the unit plays "std".
    node->tryAnm(mbWithShop && node->isExistAnm("shop") ? "shop" : "std");
    adopt(node);
}

// --- GUIGetAnimeIcon -----------------------------------------------------------------------------

GUIGetAnimeIcon* GUIGetAnimeIcon::create() {
    auto* widget = new GUIGetAnimeIcon();
    return GUIIcon::autoreleased(widget, widget->init());
}

GUIGetAnimeIcon::~GUIGetAnimeIcon() = default;

bool GUIGetAnimeIcon::init() {
    if (!engine::ui::Widget::init()) return false;
    GUIAEAnm* anm = GUIAEAnm::createWithoutInfo("ITEM_ICON", "getmark", 0);
    if (!anm) return false;
    // Looping is turned off before the widget is added, so that the mark plays a single time.
    if (anm->getAnmNode()) anm->getAnmNode()->setAnmLoopEnabled(false);
    addChild(anm);
    mpAnm = anm;
    return true;
}
