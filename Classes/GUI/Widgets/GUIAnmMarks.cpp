/*
 * Makes small animated marks and balloons for icons and the shop. A static create passes its
 * arguments to init, which sets up the widget and calls makeNode or adopt; adopt wraps the
 * animation node for the widget tree and keeps the bare node in mpNode, through which later calls
 * switch, tint, hide or start it. A failed lookup or a missing node makes init return false. The
 * count balloon also moves a label along with its model on every update, and the shop notice reads
 * its mode back from the node instead of storing it.
 */
#include "GUI/Widgets/GUIAnmMarks.h"

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/GUINode.h"
#include "GUI/Widgets/IconParts.h"
#include "Util/LabelASFont.h"

// --- GUIAnmMark ----------------------------------------------------------------------------------

GUIAnmMark::~GUIAnmMark() = default;

// Accepts null, so the result of createUnit or createAnmNode can be passed in unchecked. mpNode is
// set last and points at the animation node, not at the wrapper that is the actual child.
bool GUIAnmMark::adopt(AEAnm::AnmNode* node) {
    if (!node) return false;
    GUINode* wrapper = GUINode::create(node);
    if (!wrapper) return false;
    addChild(wrapper);
    mpNode = node;
    return true;
}

bool GUIAnmMark::makeNode(const char* model, const char* anm) {
    if (!model || !*model) return false;
    // An empty or null animation name is not an error: the node is then made from the model name
    // alone.
    return adopt(anm && *anm ? AEAnm::AnmNode::createUnit(model, anm) : AEAnm::AnmNode::createUnit(model));
}

// Only loads the listed animations; which of them plays is left to the caller, as GUIExclamation
// and GUIShopNoticeIcon do with tryAnm.
bool GUIAnmMark::makeNode(const char* model, const std::vector<std::string>& anms) {
    if (!model || !*model) return false;
    AEAnm::CreateInfo request;
    request.setModelName(model);
    return adopt(AEAnm::AnmNode::createUnit(request, anms));
}

// --- GUIExclamation --------------------------------------------------------------------------------

GUIExclamation* GUIExclamation::create(EType type) {
    auto* mark = new GUIExclamation();
    return GUIIcon::autoreleased(mark, mark->init(type));
}

bool GUIExclamation::init(EType type) {
    // Type 0 stands for no mark, so nothing is created for it.
    if (type == 0 || !engine::ui::Widget::init()) return false;
    if (!makeNode("UI_CST", {"BT_noticeA", "BT_noticeB"})) return false;
    // Any type other than 1 and 2 still gets a mark, but no animation is selected for it here.
    if (type == 1) mpNode->tryAnm("BT_noticeA");
    if (type == 2) mpNode->tryAnm("BT_noticeB");
    return true;
}

// --- fixed marks ---------------------------------------------------------------------------------

bool GUIFixedAnmMark::init() { return engine::ui::Widget::init() && makeNode(mModel, mAnm); }

// create hands no names to init, so mModel and mAnm must be set by the time the constructor of the
// class is done.
#define GUI_FIXED_ANM_MARK_CREATE(Class)      \
    Class* Class::create() {                  \
        auto* mark = new Class();             \
        return GUIIcon::autoreleased(mark, mark->init());    \
    }

GUI_FIXED_ANM_MARK_CREATE(GUISelectIcon)
GUI_FIXED_ANM_MARK_CREATE(GUINoticeIcon)
GUI_FIXED_ANM_MARK_CREATE(GUIPrecedeIcon)
GUI_FIXED_ANM_MARK_CREATE(GUIShopCheapSaleIcon)
GUI_FIXED_ANM_MARK_CREATE(GUIShopLimitSaleIcon)
GUI_FIXED_ANM_MARK_CREATE(GUIShopSpecialSaleIcon)
GUI_FIXED_ANM_MARK_CREATE(GUIShopRecommendSaleIcon)
GUI_FIXED_ANM_MARK_CREATE(GUIEventSubjectUnitIconFrame)

// --- GUIUnitConditionIcon ------------------------------------------------------------------------

std::string GUIUnitConditionIcon::anmName(int kind, int direction) {
    // Kinds run from 1 to 6, and direction is 1 for up or 2 for down. Kind 3 with direction 2
    // gives "ICON_con03down"; kind 7 or direction 0 gives an empty name. The fixed "0" in the name
    // holds for one-digit kinds only.
    if (kind < 1 || kind > 6 || (direction != 1 && direction != 2)) return std::string();
    return "ICON_con0" + std::to_string(kind) + (direction == 1 ? "up" : "down");
}

AEAnm::AnmNode* GUIUnitConditionIcon::createAnmNode(int kind, int direction) {
    const std::string anm = anmName(kind, direction);
    // The empty name must be caught here; it marks a bad kind or direction, and the null makes
    // adopt and then init fail.
    return anm.empty() ? nullptr : AEAnm::AnmNode::createUnit("UI_CST", anm);
}

GUIUnitConditionIcon* GUIUnitConditionIcon::create(int kind, int direction) {
    auto* mark = new GUIUnitConditionIcon();
    return GUIIcon::autoreleased(mark, mark->init(kind, direction));
}

bool GUIUnitConditionIcon::init(int kind, int direction) {
    return engine::ui::Widget::init() && adopt(createAnmNode(kind, direction));
}

// --- shop balloons -------------------------------------------------------------------------------

GUIShopBalloonIcon* GUIShopBalloonIcon::create(const char* model, const char* anm) {
    auto* mark = new GUIShopBalloonIcon();
    return GUIIcon::autoreleased(mark, mark->init(model, anm));
}

bool GUIShopBalloonIcon::init(const char* model, const char* anm) {
    // Stricter than makeNode, which would accept an empty animation name and load the model
    // without one; a balloon needs both names.
    if (!model || !*model || !anm || !*anm) return false;
    return engine::ui::Widget::init() && makeNode(model, anm);
}

#define GUI_SHOP_BALLOON_CREATE(Class, Anm)                \
    Class* Class::create() {                               \
        auto* mark = new Class();                          \
        return GUIIcon::autoreleased(mark, mark->init("UI_CST02", Anm));  \
    }

GUI_SHOP_BALLOON_CREATE(GUIShopBunusIcon, "SHOP_omake01")
GUI_SHOP_BALLOON_CREATE(GUIShopBunusIcon2, "SHOP_omake02")
GUI_SHOP_BALLOON_CREATE(GUIShopPaidRubyOnlyBalloon, "SHOP_yushou")
GUI_SHOP_BALLOON_CREATE(GUIShopWithPaidRubyBalloon, "SHOP_yushou02")

GUIShopBuyRemainCountBalloon* GUIShopBuyRemainCountBalloon::create(int count) {
    auto* mark = new GUIShopBuyRemainCountBalloon();
    return GUIIcon::autoreleased(mark, mark->init("UI_CST02", "SHOP_buycount", count));
}

bool GUIShopBuyRemainCountBalloon::init(const char* model, const char* anm, int count) {
    if (!GUIShopBalloonIcon::init(model, anm)) return false;
    if (mpNode) {
        Util::LabelASFont* label = Util::LabelASFont::create(count, 1, 32.f);
        // The balloon is still valid without its number: if label or wrapper cannot be made,
        // mpLabel stays null and updateLabelPos does nothing.
        GUINode* wrapper = label ? GUINode::create(label) : nullptr;
        if (wrapper) {
            label->setColor(engine::Color3B(255, 170, 0));
            addChild(wrapper);
            mpLabel = label;
        }
    }
    scheduleUpdate();
    // Places the number right away, so it does not wait at the origin for the first update.
    updateLabelPos();
    return true;
}

void GUIShopBuyRemainCountBalloon::update(float dt) {
    engine::ui::Widget::update(dt);
    updateLabelPos();
}

void GUIShopBuyRemainCountBalloon::updateLabelPos() {
    if (!mpNode || !mpLabel) return;
    engine::Point point;
    if (mpNode->getNodePoint(point, "count", false)) {
        // The number is raised by an eighth of its height: a label 32 high sits 4 above the
        // model's "count" point. The position is set on the label inside its wrapper, which itself
        // does not move.
        mpLabel->setPosition(engine::Point(point.x, point.y + mpLabel->getContentSize().height / 8.f));
    } else {
        // Without the point the number goes back to the origin instead of staying at its last
        // place.
        mpLabel->setPosition(engine::Point(0.f, 0.f));
    }
}

// --- GUICoolTimeResetIcon ------------------------------------------------------------------------

GUICoolTimeResetIcon* GUICoolTimeResetIcon::create(int resetItemID) {
    auto* mark = new GUICoolTimeResetIcon();
    return GUIIcon::autoreleased(mark, mark->init(resetItemID));
}

bool GUICoolTimeResetIcon::init(int resetItemID) {
    if (!engine::ui::Widget::init()) return false;
    const DataBase::MasterCoolTimeReset* record =
        DataBase::MasterData::sharedMasterData()->mMasterCoolTimeResetArray.getRecordForResetItemID(resetItemID, true);
    std::string anm = record->resetIconName;
    // The name from master data comes first; the fixed one is used for item 46 alone, and only
    // when its record has no name. For other items an empty name reaches makeNode, which then goes
    // by the model name alone.
    if (anm.empty() && resetItemID == 46) anm = "RESET_exp";
    if (!makeNode("UI_CST02", anm.c_str())) return false;
    // The direction stays 0 until animeStart sets it to 1, so the owner decides when the reset
    // animation runs.
    mpNode->setDirection(0);
    return true;
}

void GUICoolTimeResetIcon::animeStart() {
    if (mpNode) mpNode->setDirection(1);
}

void GUICoolTimeResetIcon::setAnimColor(const engine::Color3B& colour) {
    if (mpNode) mpNode->setColor(colour);
}

// --- GUIEventSubjectUnitIcon ---------------------------------------------------------------------

GUIEventSubjectUnitIcon* GUIEventSubjectUnitIcon::create(int id) {
    auto* mark = new GUIEventSubjectUnitIcon();
    return GUIIcon::autoreleased(mark, mark->init(id));
}

bool GUIEventSubjectUnitIcon::init(int id) {
    if (!engine::ui::Widget::init()) return false;
    const DataBase::MasterDailyLeaderIcon* record =
        DataBase::MasterData::sharedMasterData()->mMasterDailyLeaderIconArray.getRecord(id, true);
    // A record with id 0 means there is no icon for this id, so creation fails before its names
    // are used.
    if (record->id == 0) return false;
    return makeNode(record->modelName.c_str(), record->animeName.c_str());
}

void GUIEventSubjectUnitIcon::setAlpha(int alpha) {
    // Keeps the low eight bits, so values outside 0 to 255 wrap instead of being clamped: 256
    // becomes 0 and 300 becomes 44.
    if (mpNode) mpNode->setOpacity(static_cast<uint8_t>(alpha & 0xFF));
}

// --- GUIShopNoticeIcon ---------------------------------------------------------------------------

GUIShopNoticeIcon* GUIShopNoticeIcon::create() {
    auto* mark = new GUIShopNoticeIcon();
    return GUIIcon::autoreleased(mark, mark->init());
}

bool GUIShopNoticeIcon::init() {
    if (!engine::ui::Widget::init()) return false;
    if (!makeNode("UI_CST", {"BT_noticeE", "BT_noticeF", "BT_noticeG"})) return false;
    // Starts hidden, so getDisplayMode gives MODE_HIDE until a display mode is chosen.
    mpNode->setVisible(false);
    return true;
}

void GUIShopNoticeIcon::setDisplayMode(int mode) {
    switch (mode) {
        case MODE_HIDE: hide(); break;
        case MODE_NEW_EGG: displayNewEgg(); break;
        case MODE_RUBY_VOLUME_UP: displayRubyVolumeUp(); break;
        case MODE_ALL: displayAll(); break;
        // MODE_OTHER and unknown values leave the mark as it is.
        default: break;
    }
}

int GUIShopNoticeIcon::getDisplayMode() const {
    if (!mpNode) return MODE_OTHER;
    // Visibility has to be tested before the animations: hide leaves the last one selected, so a
    // hidden mark would otherwise report the mode it showed before.
    if (!mpNode->isVisible()) return MODE_HIDE;
    if (mpNode->isCurrentAnm("BT_noticeE")) return MODE_NEW_EGG;
    if (mpNode->isCurrentAnm("BT_noticeF")) return MODE_RUBY_VOLUME_UP;
    if (mpNode->isCurrentAnm("BT_noticeG")) return MODE_ALL;
    return MODE_OTHER;
}

bool GUIShopNoticeIcon::isIconVisible() const { return mpNode && mpNode->isVisible(); }

void GUIShopNoticeIcon::hide() {
    if (mpNode) mpNode->setVisible(false);
}

// Selects the animation first and then shows the node, which undoes an earlier hide. A null name
// is passed on as an empty one.
void GUIShopNoticeIcon::changeAnm(const char* anm) {
    if (!mpNode) return;
    mpNode->tryAnm(anm ? anm : "");
    mpNode->setVisible(true);
}
