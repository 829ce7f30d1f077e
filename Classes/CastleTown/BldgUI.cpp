/*
 * Builds and shows a building's menu from a layout, a title line and a row of buttons. Static
 * tables describe the buttons; a controller copies the rows it wants, fills in locks, badges and
 * notes, and passes them to setupButtonList. There each row becomes a clone of one template widget
 * that init took out of the layout, named so that its release reaches the controller through
 * InputManager. The menu does not act on presses itself: button names and the back key flag are
 * left for the controller to poll. Title, rows and refreshes all rely on init having loaded the
 * layout.
 */
#include "CastleTown/BldgUI.h"

#include "Animation/AnmNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "GUI/BasisIcon.h"
#include "GUI/InputManager.h"
#include "GUI/Shader/MonochromaticProtocol.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "Tutorial/TutorialManager.h"
#include "Util/TextManager.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "engine/scene/Director.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

using Row = BldgUI::ButtonInfo;

// One row: ID, widget name, lock widget name, caption, icon, model, animation, worker flag.
Row row(int id, const char* widget, const char* lock, const char* text, int icon, const char* model, const char* anm,
        int workerFlag = -1) {
    // Only the fixed part of a row is set here. Lock, note and badge fields keep their defaults
    // until a controller fills them in its copy. A workerFlag left at -1 means the row needs no
    // worker.
    Row r;
    r.buttonID = id;
    r.widgetName = widget;
    r.lockWidgetName = lock;
    r.textID = text;
    r.icon = icon;
    r.anmModel = model;
    r.anmName = anm;
    r.workerFlag = workerFlag;
    return r;
}

BldgUI::ButtonInfoList barTable() {
    return {row(19, "CsltBar.bar_chatto_Button", "", "BTN_CHAT", 136, "MENU_bar", "cht01"),
            row(20, "CsltBar.bar_fure_Button", "", "BTN_FRIEND", 137, "MENU_bar", "frd01"),
            row(21, "CsltBar.bar_invite_Button", "", "FRI_INV_TIT_INV", 123, "MENU_train", "ust01"),
            row(22, "CsltBar.bar_exchange_Button", "CsltBar.bldg_func_lock", "BTN_EXCHANGE", 138, "MENU_bar", "gft01",
                7)};
}

BldgUI::ButtonInfoList farmTable() {
    return {row(18, "CsltFarm.farm_shii_Button", "CsltFarm.bldg_func_lock", "BTN_BLEEDER_LvUP", 119, "MENU_farm",
                "lvup01", 1),
            row(23, "CsltFarm.farm_finish_Button", "", "BTN_END_IMMEDIATELY", 141, "MENU_farm", "lvup01")};
}

BldgUI::ButtonInfoList castleTable() {
    // The leader row has no model of its own. Being large with a unit picture ID, it gets the big
    // base and the unit's model from addCharacter instead.
    Row leader = row(2, "CsltHQ.hq_leader_Button", "", "BTN_DEFENSE", 128, "", "");
    leader.unitPictureID = 10000;
    leader.large = true;
    return {row(0, "CsltHQ.hq_kuro_Button", "", "BTN_CLOSET", 126, "MENU_main", "clz01"),
            row(1, "CsltHQ.hq_rank_Button", "", "BTN_RANKING", 127, "MENU_main", "rkg01"),
            leader,
            row(3, "CsltHQ.hq_setting_Button", "", "BTN_SETTING", 130, "MENU_main", "opt01"),
            row(8, "CsltHQ.hq_castle_remodel_Button", "", "BTN_CHANGE_CASTLE_MODEL", 33, "MENU_main", "clz01B")};
}

BldgUI::ButtonInfoList labTable() {
    // Row 10 has a lock widget but no worker flag, so it keeps its own name even when locked. Rows
    // 9 and 11 take their lock's name until the worker with flag 0 is hired.
    return {row(9, "CsltLab.labo_ken_Button", "CsltLab.bldg_make_lock", "BTN_WEAP_DEV", 120, "MENU_labo", "bsm01", 0),
            row(10, "CsltLab.labo_yuni_Button", "CsltLab.bldg_func_lock", "BTN_HATCH_EGG", 121, "MENU_labo", "egg01"),
            row(11, "CsltLab.labo_kenkyuu_Button", "CsltLab.bldg_func_lock", "BTN_RES_LVUP", 122, "MENU_labo", "lvup01",
                0),
            row(23, "CsltLab.labo_finish_Button", "", "BTN_END_IMMEDIATELY", 141, "MENU_labo", "lvup01")};
}

BldgUI::ButtonInfoList storageTable() {
    return {row(16, "CsltStrg.strg_sou_Button", "CsltStrg.bldg_func_lock", "BTN_KEEPER_LVUP", 117, "MENU_storage",
                "lvup01", 4),
            row(23, "CsltStrg.strg_finish_Button", "", "BTN_END_IMMEDIATELY", 141, "MENU_storage", "lvup01")};
}

BldgUI::ButtonInfoList trainingTable() {
    Row subLeader = row(24, "CsltTrn.trn_subldr_Button", "CsltTrn.bldg_subldr_lock", "BTN_SEL_SUB_LEADER", 154,
                        "MENU_train", "sub", 2);
    subLeader.badgeType = 1;
    // Sends the row through the unit icon branch of addCharacter, which is what lets
    // refreshGUIAEAnmWithUnitIcon change the picture later.
    subLeader.showUnitIcon = 1;
    return {row(12, "CsltTrn.trn_yuni_Button", "CsltTrn.bldg_unitchg_lock", "BTN_SEL_UNIT", 123, "MENU_train", "ust01",
                2),
            subLeader,
            row(13, "CsltTrn.trn_onhold_Button", "CsltTrn.bldg_onhold_lock", "BTN_SEL_ON_HOLD", 150, "MENU_train02",
                "sub01", 2),
            row(14, "CsltTrn.trn_gohan_Button", "CsltTrn.bldg_expbst_lock", "BTN_GOHAN", 124, "MENU_train", "food01",
                2),
            row(15, "CsltTrn.trn_kun_Button", "CsltTrn.bldg_func_lock", "BTN_TRAINER_LVUP", 125, "MENU_train", "lvup01",
                2),
            row(23, "CsltTrn.trn_finish_Button", "", "BTN_END_IMMEDIATELY", 141, "MENU_train", "lvup01")};
}

BldgUI::ButtonInfoList vaultTable() {
    // The rows follow different workers: 5 and 8 share flag 5, row 6 uses flag 3 and row 7 flag 6,
    // so one may be open while its neighbour is locked.
    return {row(5, "CsltVault.vault_shiro_Button", "CsltVault.cap_func_lock", "BTN_WALL_LVUP", 132, "MENU_adv",
                "wallC01", 5),
            row(6, "CsltVault.vault_bou_Button", "CsltVault.adv_func_lock", "BTN_ADV_LVUP", 134, "MENU_adv", "lvup01", 3),
            row(7, "CsltVault.vault_treasure_Button", "CsltVault.tre_func_lock", "BTN_TREASURE", 135, "CST_EXP",
                "Bt01_exp", 6),
            row(23, "CsltVault.vault_finish_Button", "", "BTN_END_IMMEDIATELY", 141, "MENU_adv", "lvup01"),
            row(8, "CsltVault.vault_castle_remodel_Button", "CsltVault.remodel_func_lock", "BTN_CASTLE_REMODEL", 33,
                "MENU_adv", "wallD01", 5)};
}

// A darkened button's character: a black silhouette at strength 208 that
// does not move.
void darken(GUIAEAnm* anm) {
    // Accepts null, so callers can pass on the result of a failed creation or cast.
    AEAnm::AnmNode* node = anm ? anm->getAnmNode() : nullptr;
    if (!node) return;
    if (auto* withIcon = dynamic_cast<GUIAEAnmWithUnitIcon*>(anm)) {
        // The unit's icon stays readable: a grey tint rather than a silhouette.
        withIcon->setColor(BldgUI::kDarkUnitIconTint);
    } else if (auto* mono = dynamic_cast<MonochromaticProtocol*>(static_cast<engine::Node*>(node))) {
        mono->setMonoColor(engine::Color4B(0, 0, 0, BldgUI::kDarkStrength));
    }
    // Applies to the tinted and the silhouette case alike: the picture is frozen in both.
    node->pauseSchedulerAndActions();
}

// A notice panel's label: its child of the panel's own name.
engine::ui::Widget* noticeLabelOf(engine::ui::Widget* panel) {
    // Panel and label carry the same name, so the search is limited to the panel's direct children
    // and cannot return the panel itself.
    for (engine::ui::Widget* child : panel->getWidgetChildren())
        if (child->getName() == panel->getName()) return child;
    return nullptr;
}

// Never returns null, so the result can be appended to a string or given to a label directly. The
// parameter is a std::string, so a caller holding a char pointer must test it for null before
// calling.
const char* textOf(const std::string& id) {
    const char* text = id.empty() ? nullptr : Util::TextManager::getInstance()->getText(id);
    return text ? text : "";
}

}  // namespace

const BldgUI::ButtonInfoList& BldgUI::getButtonTable(EButtonTable table) {
    // Built once, on the first call, and indexed by EButtonTable, so the order here has to match
    // the enum. Rows hold text IDs rather than texts, which are looked up when a button is made.
    static const ButtonInfoList kTables[TABLE_COUNT] = {barTable(),     farmTable(),     castleTable(), labTable(),
                                                        storageTable(), trainingTable(), vaultTable()};
    static const ButtonInfoList kNone;
    return table >= 0 && table < TABLE_COUNT ? kTables[table] : kNone;
}

// The table is part of the key because IDs repeat: 23 appears in five tables and 8 in two. The
// pointer refers to a static table and stays valid, but the row is shared, so change a copy and
// not the original.
const BldgUI::ButtonInfo* BldgUI::findButton(EButtonTable table, int buttonID) {
    for (const ButtonInfo& r : getButtonTable(table))
        if (r.buttonID == buttonID) return &r;
    return nullptr;
}

// The result follows the order of buttonIDs, not that of the table: {11, 9} on the lab's table
// gives row 11 and then row 9. An ID that is not in the table is skipped without notice.
BldgUI::ButtonInfoList BldgUI::copyButtons(EButtonTable table, std::initializer_list<int> buttonIDs) {
    ButtonInfoList out;
    for (int id : buttonIDs)
        if (const ButtonInfo* r = findButton(table, id)) out.push_back(*r);
    return out;
}

bool BldgUI::isWorkerHired(const ButtonInfo& r) {
    if (r.workerFlag < 0) return true;
    // With no player record, a row that needs a worker counts as not hired.
    PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mCastleInfo.getWorkerFlag(r.workerFlag);
}

// The menu constructed last, or null. It is not retained, so it says nothing about ownership.
BldgUI* BldgUI::sLiveMenu = nullptr;

BldgUI::BldgUI(const char* key, const char* layoutFile, const engine::Point& point, int z, int touchPriority)
    : GUIBase(key ? key : "", layoutFile ? layoutFile : kLayoutFile, point, z, touchPriority) {
    sLiveMenu = this;
}

BldgUI* BldgUI::create(const char* key, const char* layoutFile, const engine::Point& point, int z,
                       int touchPriority) {
    auto* menu = new BldgUI(key, layoutFile, point, z, touchPriority);
    if (!menu->init()) {
        // A new node starts with one reference, so this release destroys it. On success
        // autorelease gives that reference up later, so the caller has to attach or retain the
        // menu before then.
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

BldgUI::~BldgUI() {
    // A new menu may be constructed before the old one is destroyed; without the comparison, the
    // old one's destructor would wipe out the new one's entry.
    if (sLiveMenu == this) sLiveMenu = nullptr;
    engine::safeRelease(mpTemplate);
}

bool BldgUI::init() {
    if (!GUIBase::init() || !mpRootWidget) return false;
    // The rows' badges and marks; a scene change may have dropped their sheet.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Loaded only when the marks are missing, so reopening a menu does not load the sheet again.
    if (!frames->hasSpriteFrame(kMarksFrame)) frames->addSpriteFramesWithFile(kMarksSheet);
    // The catcher covers the whole window, whatever its shape.
    if (engine::ui::Widget* close = getChildByNameRec(mpRootWidget, kCloseCatcher)) {
        // The catcher is drawn scaled, so the window size is divided by that scale: a window 1280
        // wide at scale 2 needs a widget 640 wide. A scale of zero would divide by zero, so the
        // plain window size is used then.
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const float scale = getWidgetScaleOnScreen();
        close->setSize(scale > 0.f ? engine::Size(win.width / scale, win.height / scale) : win);
    }
    // The menu is laid out for a 960-wide design: centred in a wider window.
    if (engine::ui::Widget* frame = getChildByNameRec(mpRootWidget, kMenuFrame))
        frame->setPositionX(frame->getPositionX() + (getFittedSize().width - kDesignWidth) / 2.f);
    // "close", "INF_button", the template and its reset button under the key.
    InputManager::getInstance()->setupTouchEvent(mpRootWidget, getScreenName().c_str());
    // The row's template leaves the tree: only its copies take taps.
    if (engine::ui::Widget* base = getChildByNameRec(mpRootWidget, templateName().c_str())) {
        // Retained before it is removed, since the tree's reference may be the last one. The
        // lookup has to come after the touch setup above, because templateName includes the key's
        // prefix. The destructor releases it.
        engine::safeAssign(mpTemplate, base);
        base->removeFromParent();
    }
    return true;
}

std::string BldgUI::templateName() const { return getScreenName() + "." + kButtonTemplate; }

void BldgUI::setTitle(int icon, const char* nameTextID, const char* infoButtonName, int level) {
    mTitleIcon = icon;
    mTitleText = nameTextID ? textOf(nameTextID) : "";
    // The text form of the same title. If the level text is "Lv." and level is 7, " Lv.7" is
    // appended. Levels below 1, kNoLevel among them, add nothing here or in the drawn line.
    if (level >= 1) mTitleText += std::string(" ") + textOf("UI_TXT_LV") + std::to_string(level);
    if (engine::ui::Widget* head = getChildByNameRec(mpRootWidget, kTitleHead)) layOutTitle(head, icon, nameTextID, level);
    const std::string info = getScreenName() + ".INF_button";
    engine::ui::Widget* button = getChildByNameRec(mpRootWidget, info);
    // The new name is what the controller sees on release, and its "INF_" part selects the dialog.
    // Once renamed, the button is no longer found under the old name, so a later call leaves it as
    // it is.
    if (button && infoButtonName) button->setName(infoButtonName);
    // The info button is its turning mark.
    if (button && !button->getChildByName(kInfoAnm)) {
        if (engine::ui::Widget* anm = createInfoAEAnm(button)) {
            anm->setName(kInfoAnm);
            anm->setScale(1.5f);
            anm->setPosition(engine::Point(0.f, 8.f));
        }
    }
}

namespace {

// White decorated text with a black outline.
liblabelttfdecoration::LabelTTFDecoration* titlePiece(const std::string& text, float size, float anchorY) {
    auto* label = liblabelttfdecoration::LabelTTFDecoration::create(text.c_str(), GUIBase::kDefaultFontName, size,
                                                                    engine::Size(), 1);
    if (!label) return nullptr;
    label->setFontFillColor(engine::Color3B::white(), false);
    label->enableStroke(engine::Color3B::black(), BldgUI::kTitleStroke, true);
    // Anchoring at the left edge makes a label's x its left side, which layOutTitle relies on when
    // it steps from piece to piece.
    label->setAnchorPoint(engine::Point(0.f, anchorY));
    return label;
}

}  // namespace

// Icon, name and level side by side, the whole line centred on the head.
void BldgUI::layOutTitle(engine::ui::Widget* head, int icon, const char* nameTextID, int level) {
    // The pieces of an earlier title are found by tag and removed, so setting the title again
    // replaces the line and does not draw over it.
    for (int tag : {TAG_TITLE_ICON, TAG_TITLE_NAME, TAG_TITLE_LV, TAG_TITLE_LEVEL})
        if (engine::Node* old = head->getChildByTag(tag)) old->removeFromParent();
    struct Piece {
        engine::Node* node;
        float gap;  // to the next piece
    };
    // Pieces are collected before any is placed, because the start of the line depends on the
    // total width.
    std::vector<Piece> pieces;
    const char* texture = icon != 0 ? getIconTextureName(icon) : nullptr;
    // An icon number of 0, or a frame that is not loaded, simply leaves the icon out; the name and
    // level are still laid out.
    if (texture && *texture && engine::SpriteFrameCache::getInstance()->hasSpriteFrame(texture)) {
        if (engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(texture)) {
            image->setAnchorPoint(engine::Point(0.f, 0.5f));
            image->setTag(TAG_TITLE_ICON);
            pieces.push_back({image, 8.f});
        }
    }
    if (nameTextID) {
        if (engine::Node* name = titlePiece(textOf(nameTextID), 28.f, 0.5f)) {
            name->setTag(TAG_TITLE_NAME);
            pieces.push_back({name, 16.f});
        }
    }
    if (level >= 1) {
        engine::Node* lv = titlePiece(textOf("UI_TXT_LV"), 24.f, 0.625f);
        engine::Node* number = titlePiece(std::to_string(level), 32.f, 0.515f);
        // Caption and number are added as a pair, so that neither appears alone when one label
        // cannot be made.
        if (lv && number) {
            lv->setTag(TAG_TITLE_LV);
            number->setTag(TAG_TITLE_LEVEL);
            pieces.push_back({lv, 4.f});
            pieces.push_back({number, 0.f});
        }
    }
    float width = 0.f;
    for (const Piece& piece : pieces) width += piece.node->getContentSize().width + piece.gap;
    // Example: icon 40 + 8, name 100 + 16, caption 30 + 4 and number 20 + 0 make 218. The pieces
    // then start at -109, -61, 55 and 89, and the line ends at 109.
    float x = -width / 2.f;
    for (const Piece& piece : pieces) {
        piece.node->setPosition(engine::Point(x, kTitleY));
        head->addChild(piece.node);
        x += piece.node->getContentSize().width + piece.gap;
    }
}

// Turns a row into a widget that has no parent yet; setupButtonList positions and attaches it.
// Returns null when the layout had no template or the clone fails.
engine::ui::Widget* BldgUI::makeButton(const ButtonInfo& r) {
    if (!mpTemplate) return nullptr;
    engine::ui::Widget* button = mpTemplate->clone();
    if (!button) return nullptr;
    button->setVisible(true);
    // The name decides what the controller hears. A row whose worker is not hired takes its lock
    // widget's name, so that a press can lead to pushWorkerLock; a row without a lock widget keeps
    // its own name.
    button->setName(isWorkerHired(r) || r.lockWidgetName.empty() ? r.widgetName : r.lockWidgetName);
    if (auto* b = dynamic_cast<engine::ui::Button*>(button)) b->setTitleText("");
    // The caption is squeezed to its label's width, never wrapped.
    if (engine::ui::Widget* caption = getChildByNameRec(button, kCaption))
        createGUIStFont2CacheWithStretch(caption, textOf(r.textID), true, false);
    // The notice goes to the lock's panel on a button locked without a
    // level, else to the treasure's.
    const char* panel = noticePanelOf(r);
    // Both panels are visited so that the unused one is hidden. The names are compared as
    // pointers, so noticePanelOf must return one of these same two constants and not another
    // string with equal text.
    for (const char* name : {kNoticeLockPanel, kNoticeTreasurePanel}) {
        const bool used = name == panel && !r.note.empty();
        engine::ui::Widget* holder = getChildByNameRec(button, name);
        if (!holder) continue;
        setEnabledAndVisibility(holder, used, used);
        if (used) createGUIStFont2Cache(noticeLabelOf(holder), r.note.c_str());
    }
    // The lock lies over the button without taking its touches: a locked
    // button still reports its release, for the controller to explain.
    const bool lockShown = r.locked;
    setVisibility(button, "lock", lockShown);
    if (engine::ui::Widget* lock = getChildByNameRec(button, "lock")) lock->setTouchEnabled(false);
    // A level is shown from 2 up: lockLevel 5 shows the lock with 5 on it. With 0 or 1 the lock
    // appears alone, and the branch below hides the castle picture and the level labels.
    if (lockShown && r.lockLevel >= 2) {
        addLabelASWithWidget(button, kLockLvLabel, textOf("UI_TXT_LV"), 1, 0, kLockLevelColour);
        addLabelASWithWidget(button, kLockNumberLabel, std::to_string(r.lockLevel).c_str(), 2, 0, kLockLevelColour);
    } else if (lockShown) {
        for (const char* name : {"image_castle", kLockLvLabel, kLockNumberLabel, "image_remove"})
            setVisibility(button, name, false);
    }
    // The name carries the menu's key because the template was renamed by the touch setup in init
    // before it was cloned.
    setEnabledAndVisibility(button, (getScreenName() + ".button_reset").c_str(), r.showResetIcon, r.showResetIcon);
    if (r.showResetIcon) {
        engine::ui::Widget* pivot = getChildByNameRec(button, "pivot_reset");
        if (GUICoolTimeResetIcon* mark = pivot ? GUICoolTimeResetIcon::create(kCoolTimeResetItem) : nullptr)
            pivot->addChild(mark);
    }
    // The function's icon over its placeholder.
    const char* iconTexture = r.icon != 0 ? getIconTextureName(r.icon) : nullptr;
    engine::ui::Widget* iconRoot = getChildByNameRec(button, "icon_root");
    if (iconRoot && iconTexture && *iconTexture && engine::SpriteFrameCache::getInstance()->hasSpriteFrame(iconTexture)) {
        // The placeholder is made transparent and not invisible, because an invisible widget would
        // hide the icon added to it as well. It is touched only once the icon's frame is known to
        // exist, so a missing icon leaves the placeholder on show.
        iconRoot->setOpacity(0);
        if (engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(iconTexture)) {
            image->setName(kIconImage);
            iconRoot->addChild(image);
        }
    }
    addCharacter(button, r);
    // A count wins over an exclamation mark: a row with badgeCount 3 and exclamation 2 shows just
    // the 3.
    if (r.badgeCount > 0) {
        tryBadge(button, kBadgeName, r.badgeCount, r.badgeType, 1, kBadgePoint, 1.f);
    } else if (r.exclamation != 0) {
        if (GUIExclamation* mark = createExclamation(button, r.exclamation)) mark->setPosition(kExclamationPoint);
    }
    return button;
}

// The button's character in its place: the big base, the row's model (with
// the unit's icon and name when the row asks) and the unit's own model.
void BldgUI::addCharacter(engine::ui::Widget* button, const ButtonInfo& r) {
    engine::ui::Widget* place = getChildByNameRec(button, kCharacterPlace);
    if (!place) return;
    // Transparent for the same reason as the icon's placeholder: the children added below must
    // stay visible.
    place->setOpacity(0);
    // Collects the pictures without a unit icon, so that they can be darkened together at the end.
    // The picture with an icon is darkened where it is made.
    std::vector<GUIAEAnm*> plain;
    if (r.large) {
        if (GUIAEAnm* base = GUIAEAnm::createWithoutInfo(kBigCharacterModel, kBigCharacterAnm, 0)) {
            base->setPosition(kCharacterPoint);
            place->addChild(base);
            plain.push_back(base);
        }
    }
    // Both model and animation names are needed; a row lacking either can still show the big base
    // and the unit's model.
    if (!r.anmModel.empty() && !r.anmName.empty()) {
        if (r.showUnitIcon != 0) {
            if (GUIAEAnmWithUnitIcon* withIcon = GUIAEAnmWithUnitIcon::create(
                    r.anmModel.c_str(), r.anmName.c_str(), r.unitIconID, GetUnitName(r.unitIconID, false), 0)) {
                // This name is how refreshGUIAEAnmWithUnitIcon finds the picture again.
                withIcon->setName(kUnitIconPicture);
                if (!r.large) {
                    withIcon->setPosition(kCharacterPoint);
                    withIcon->setScale(1.f);
                }
                place->addChild(withIcon);
                if (r.dimmed) darken(withIcon);
            }
        } else if (GUIAEAnm* chara = GUIAEAnm::createWithoutInfo(r.anmModel.c_str(), r.anmName.c_str(), 0)) {
            chara->setName(kPlainCharacter);
            if (r.large) {
                chara->setScale(1.4f);
            } else {
                chara->setPosition(kCharacterPoint);
                chara->setScale(1.f);
            }
            place->addChild(chara);
            plain.push_back(chara);
        }
    }
    if (r.unitPictureID > 0) {
        // Added after the base and the row's model, so it is drawn over them.
        if (GUIAEAnm* unit = GUIAEAnm::create("", "std", r.unitPictureID, 0, false)) {
            unit->setPosition(kUnitModelPoint);
            unit->setScale(1.4f);
            place->addChild(unit);
            plain.push_back(unit);
        }
    }
    if (r.dimmed)
        for (GUIAEAnm* anm : plain) darken(anm);
}

void BldgUI::setupButtonList(const ButtonInfoList& rows) {
    engine::ui::Widget* list = getChildByNameRec(mpRootWidget, kButtonList);
    if (!list) return;
    // The old buttons leave the list and mButtons together, so getButton cannot return one that
    // has been replaced. Pointers to buttons kept from before this call must not be used
    // afterwards.
    for (engine::ui::Widget* old : mButtons) old->removeFromParent();
    mButtons.clear();
    const float centre = list->getContentSize().width / 2.f;
    // The template has left the tree but keeps its position and size, and these still define the
    // height of the row and the width of one slot.
    const float y = mpTemplate ? mpTemplate->getPositionY() : list->getContentSize().height / 2.f;
    const int w = mpTemplate ? static_cast<int>(mpTemplate->getContentSize().width) : 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::ui::Widget* button = makeButton(rows[i]);
        // A button that cannot be made leaves its slot empty; the others keep the places worked
        // out from the full number of rows.
        if (!button) continue;
        button->setPosition(engine::Point(centre + rowX(w, static_cast<int>(rows.size()), static_cast<int>(i)), y));
        list->addChild(button);
        // Clones are made after init's touch setup, so each one is registered here. The prefix is
        // null because the table's names already contain the key, as in "CsltLab.labo_ken_Button".
        InputManager::getInstance()->setupTouchEvent(button, nullptr);
        mButtons.push_back(button);
    }
}

float BldgUI::rowX(int width, int count, int i) {
    // Offset of button i from the list's centre, with the row as a whole centred. For width 200
    // and 3 buttons the offsets are -200, 0 and 200; for 4 they are -300, -100, 100 and 300.
    return static_cast<float>(width - count * width) / 2.f + static_cast<float>(i * width);
}

const char* BldgUI::noticePanelOf(const ButtonInfo& r) {
    // A note on a button locked with level 0 goes to the lock's panel. A button locked at level 5,
    // or not locked at all, uses the treasure's panel.
    return r.locked && r.lockLevel == 0 ? kNoticeLockPanel : kNoticeTreasurePanel;
}

// Compares with the name given in makeButton. A row waiting for its worker is therefore found
// under its lock widget's name and not under its own.
engine::ui::Widget* BldgUI::getButton(const char* widgetName) const {
    if (!widgetName) return nullptr;
    for (engine::ui::Widget* button : mButtons)
        if (button->getName() == widgetName) return button;
    return nullptr;
}

// Updates one badge without rebuilding the row. There are two badge places, and second selects the
// name and the position together, so that both badges can be on one button. Returns false when no
// button has that name.
bool BldgUI::refreshButtonBadge(const char* widgetName, int count, int badgeType, bool second) {
    engine::ui::Widget* button = getButton(widgetName);
    if (!button) return false;
    return tryBadge(button, second ? kBadge2Name : kBadgeName, count, badgeType, 1, second ? kBadge2Point : kBadgePoint,
                    1.f);
}

bool BldgUI::refreshGUIAEAnmWithUnitIcon(const char* widgetName, int unitID, const char* unitName) {
    engine::ui::Widget* button = getButton(widgetName);
    engine::ui::Widget* picture = button ? getChildByNameRec(button, kCharacterPlace) : nullptr;
    if (!picture) return false;
    // The search gives a match only on a row made with showUnitIcon; for other rows the cast
    // yields null and the method returns false with nothing changed.
    auto* anm = dynamic_cast<GUIAEAnmWithUnitIcon*>(getChildByNameRec(picture, kUnitIconPicture));
    if (!anm) return false;
    anm->createModelAndIcon(unitID, unitName ? unitName : "", false);
    return true;
}

void BldgUI::onEnter() {
    GUIBase::onEnter();
    setKeypadEnabled(true);
    // The ID is held from onEnter to onExit. Outside that time it is 0, which keyBackClicked takes
    // as "not on screen".
    mLayerID = InputManager::getInstance()->getLayerID(getTouchPriority());
}

void BldgUI::onExit() {
    // Released with the same priority and ID that were obtained in onEnter, before the ID is
    // reset. The steps here undo those of onEnter in reverse, with the base class last.
    InputManager::getInstance()->releaseLayerID(getTouchPriority(), mLayerID);
    mLayerID = 0;
    setKeypadEnabled(false);
    GUIBase::onExit();
}

void BldgUI::keyBackClicked() {
    // A press is ignored when InputManager does not allow the back key for this layer, and also
    // while the menu has no layer ID.
    if (mLayerID == 0 || !InputManager::getInstance()->isAllowedBackButton(getTouchPriority(), mLayerID)) return;
    // A tutorial step that locks the town's basics keeps the menu open.
    if (TutorialManager* tutorial = TutorialManager::mpInstance; tutorial && tutorial->isBasisLocked()) return;
    // The press is only noted. The controller reads it in its update and closes the menu there,
    // together with the sound, the HUD and its own pointer.
    mbKeyBackPushed = true;
}

bool BldgUI::isKeyBackPushed(bool clear) {
    const bool pushed = mbKeyBackPushed;
    // With clear set, one press is reported once; without it the flag can be looked at and stays
    // for the next reader.
    if (clear) mbKeyBackPushed = false;
    return pushed;
}

}  // namespace CslTown
