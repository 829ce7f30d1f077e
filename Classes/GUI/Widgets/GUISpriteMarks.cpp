/*
 * Builds marks that show one sprite frame, and rotates a list of widgets by visibility. A mark's
 * init() runs the widget base, loads the sprite sheet where one is named, picks a frame name and
 * ends in addFrame(), whose result decides whether creation succeeds. The sheet has to be loaded
 * before addFrame() looks the frame up. BadgeChangeAnime works apart from the marks: setBadge()
 * collects widgets, start() fixes the count and shows the first, and update() moves on by counting
 * frames.
 */
#include "GUI/Widgets/GUISpriteMarks.h"

#include "CastleTown/MasterData/MasterData.h"
#include "GUI/GUIBase.h"
#include "GUI/GUINode.h"
#include "GUI/Widgets/IconParts.h"
#include "engine/render/Sprite.h"

namespace {

const DataBase::MasterData& master() { return *DataBase::MasterData::sharedMasterData(); }

const char* const kItemSheet = "ui_item_icon.plist";

}  // namespace

// --- GUISpriteMark -------------------------------------------------------------------------------

GUISpriteMark::~GUISpriteMark() = default;

// Nests the sprite in a plain node, then in a GUINode, which becomes the child of the widget.
// mpSprite is set last, so it is non-null only after full success; it is not retained here and
// relies on the node tree to keep it alive.
bool GUISpriteMark::addFrame(const std::string& frameName) {
    engine::Sprite* sprite = GUIIcon::createPlainSprite(frameName);
    if (!sprite) return false;
    engine::Node* holder = engine::Node::create();
    holder->addChild(sprite);
    GUINode* wrapper = GUINode::create(holder);
    if (!wrapper) return false;
    addChild(wrapper);
    mpSprite = sprite;
    return true;
}

// --- money-up and collaboration ------------------------------------------------------------------

GUIMoneyUpIcon* GUIMoneyUpIcon::create(int multiplier) {
    auto* mark = new GUIMoneyUpIcon();
    return GUIIcon::autoreleased(mark, mark->init(multiplier));
}

bool GUIMoneyUpIcon::init(int multiplier) {
    if (!engine::ui::Widget::init()) return false;
    GUIIcon::addSheet("ui_event_day.plist");
    // A multiplier of 2 asks for "ui_battle_attack_icon_x2"; a value without such a frame makes
    // init() fail.
    return addFrame("ui_battle_attack_icon_x" + GUIIcon::decimal(multiplier));
}

GUICollaboIcon* GUICollaboIcon::create(const char* plist, const char* frame) {
    auto* mark = new GUICollaboIcon();
    return GUIIcon::autoreleased(mark, mark->init(plist, frame));
}

bool GUICollaboIcon::init(const char* plist, const char* frame) {
    if (!engine::ui::Widget::init()) return false;
    GUIIcon::addSheet(plist ? plist : "");
    return addFrame(frame ? frame : "");
}

GUICollaboMissionClearIcon* GUICollaboMissionClearIcon::create(const char* plist, const char* frame) {
    auto* mark = new GUICollaboMissionClearIcon();
    return GUIIcon::autoreleased(mark, mark->init(plist, frame));
}

bool GUICollaboMissionClearIcon::init(const char* plist, const char* frame) {
    if (!engine::ui::Widget::init()) return false;
    GUIIcon::addSheet(plist ? plist : "");
    return addFrame(frame ? frame : "");
}

// --- present and shop pictures -------------------------------------------------------------------

std::string GUIPresentItemIcon::frameName(int id, int kind) {
    // Only items and bugu sets read a record by ID; for the other kinds the ID is ignored. Units
    // and exchange items have no case here and get the present box.
    switch (kind) {
        case ITEM_PICTURE_ITEM: return master().mMasterItemArray.getRecord(id, true)->itemIconTex;
        case ITEM_PICTURE_BUGU: return "ui_item_icon_bugu";
        case ITEM_PICTURE_BUGU_SET: return master().mMasterBuguSetArray.getRecord(id, true)->itemIconTex;
        default: return "ui_present_icon_present_box";
    }
}

GUIPresentItemIcon* GUIPresentItemIcon::create(int id, int kind) {
    auto* mark = new GUIPresentItemIcon();
    return GUIIcon::autoreleased(mark, mark->init(id, kind));
}

bool GUIPresentItemIcon::init(int id, int kind) {
    if (!engine::ui::Widget::init()) return false;
    GUIIcon::addSheet(kItemSheet);
    return addFrame(frameName(id, kind));
}

void GUIPresentItemIcon::setSpriteColor(const engine::Color3B& colour) {
    // Tints the sprite itself; before a successful addFrame() there is none and the call does
    // nothing.
    if (mpSprite) mpSprite->setColor(colour);
}

std::string GUIShopItemIcon::frameName(int id, int kind) {
    // Unlike the present list, units and exchange items have their own cases, and an unknown kind
    // builds the name from the ID: 12 gives "ui_item_icon_12".
    switch (kind) {
        case ITEM_PICTURE_ITEM: {
            const DataBase::MasterItem* item = master().mMasterItemArray.getRecord(id, false);
            // A missing record is allowed: a null pointer is passed along with the ID, and the
            // helper picks the name.
            return GUIIcon::largeItemFrame(item ? &item->largeIconTex : nullptr, id);
        }
        case ITEM_PICTURE_UNIT: return "ui_item_icon_unit";
        case ITEM_PICTURE_BUGU: return "ui_item_icon_bugu";
        case ITEM_PICTURE_BUGU_SET: return master().mMasterBuguSetArray.getRecord(id, true)->itemIconTex2;
        case ITEM_PICTURE_EXCHANGE: {
            const DataBase::MasterItemExchange* item = master().mMasterItemExchangeArray.getRecord(id, false);
            return GUIIcon::largeItemFrame(item ? &item->largeIconTex : nullptr, id);
        }
        default: return "ui_item_icon_" + GUIIcon::decimal(id);
    }
}

GUIShopItemIcon* GUIShopItemIcon::create(int id, int kind) {
    auto* mark = new GUIShopItemIcon();
    return GUIIcon::autoreleased(mark, mark->init(id, kind));
}

bool GUIShopItemIcon::init(int id, int kind) {
    if (!engine::ui::Widget::init()) return false;
    GUIIcon::addSheet(kItemSheet);
    return addFrame(frameName(id, kind));
}

// --- festival balloon ----------------------------------------------------------------------------

GUIFesEntryBalloonIcon* GUIFesEntryBalloonIcon::create(int eventID) {
    auto* mark = new GUIFesEntryBalloonIcon();
    return GUIIcon::autoreleased(mark, mark->init(eventID));
}

bool GUIFesEntryBalloonIcon::init(int eventID) {
    // Event 0 is refused before the base init or a record lookup runs.
    if (eventID == 0 || !engine::ui::Widget::init()) return false;
    const DataBase::MasterFestivalEventRes* record = master().mMasterFestivalEventResArray.getRecord(eventID, true);
    // Without a sheet name nothing is loaded, so the balloon frame must already be available.
    if (!record->entryBtnPlist.empty()) {
        const std::string& sheet = record->entryBtnPlist;
        // The size test comes first because size() - 6 is unsigned and would wrap for shorter
        // names. "fes01" becomes "fes01.plist", while "fes01.plist" is used as it is.
        const bool named = sheet.size() > 6 && sheet.compare(sheet.size() - 6, 6, ".plist") == 0;
        GUIIcon::addSheet(named ? sheet : sheet + ".plist");
    }
    if (!addFrame(record->entryBtnBalloonName)) return false;
    const float s = getWidgetScaleOnScreen();
    // A widget scale of 1.25 gives 0.8 and 2 gives 0.5; at 1 or below the result is 0.5.
    setScale(s > 1.f ? 1.f / s : 0.5f);
    return true;
}

// --- BadgeChangeAnime ----------------------------------------------------------------------------

BadgeChangeAnime* BadgeChangeAnime::create() {
    auto* node = new BadgeChangeAnime();
    return GUIIcon::autoreleased(node, node->init());
}

// Balances the retain made for each non-null entry in setBadge(); a widget added twice was
// retained twice and is released twice.
BadgeChangeAnime::~BadgeChangeAnime() {
    for (engine::ui::Widget* widget : mWidgets)
        if (widget) widget->release();
}

bool BadgeChangeAnime::init() {
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

// Only stores the widget: it is not made a child, so the caller has to place it in the scene.
void BadgeChangeAnime::setBadge(engine::ui::Widget* widget) {
    // A null entry still takes its turn: nothing shows for it.
    if (widget) widget->retain();
    mWidgets.push_back(widget);
}

void BadgeChangeAnime::start() {
    // The count is fixed here, so a widget added later gets no turn until start() is called again.
    mCount = static_cast<int>(mWidgets.size());
    if (mCount < 1) return;
    for (engine::ui::Widget* widget : mWidgets)
        if (widget) widget->setVisible(false);
    mCurrent = 0;
    mCounter = 0;
    if (mWidgets[0]) mWidgets[0]->setVisible(true);
}

void BadgeChangeAnime::update(float) {
    // Covers the time before start(), when the count is 0, and a single widget, which simply stays
    // visible.
    if (mCount <= 1) return;
    // With the interval at 30, thirty updates raise the counter from 0 to 30 and the 31st makes
    // the switch.
    if (mCounter < mInterval) {
        ++mCounter;
        return;
    }
    // Hiding comes before showing, so a widget listed twice in a row stays visible. With three
    // entries the index runs 0, 1, 2, 0.
    if (engine::ui::Widget* shown = mWidgets[static_cast<std::size_t>(mCurrent)]) shown->setVisible(false);
    mCurrent = (mCurrent + 1) % mCount;
    if (engine::ui::Widget* next = mWidgets[static_cast<std::size_t>(mCurrent)]) next->setVisible(true);
    mCounter = 0;
}
