/*
 * Shows badge and trophy icons from the master data in a grid that is redrawn from a text menu.
 * IconViewerBase builds the screen and keeps the list of shown icons, and each viewer supplies its
 * grid layer, menu texts, menu actions and way of darkening an icon. A menu tap arrives in
 * menuMainMenu, which hands the row's tag to onMenu; that either toggles the dark state or clears
 * the old icons and walks the master table, placing each icon through showIcon. The icons are
 * children of the grid layer, so they need it to exist.
 */
#include "Debug/IconViewers.h"

#include <cstdio>

#include "Animation/AnmNode.h"
#include "Animation/QuadSet.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Util/MenuMyAdvanced.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kFont = "Helvetica-Bold";
constexpr float kMenuFontSize = 45.f;
constexpr float kMenuBottomInset = 80.f;
constexpr const char* kOverlayModel = "BADGE";

const DataBase::MasterData& master() { return *DataBase::MasterData::sharedMasterData(); }

// Auto-released after a good init, else released.
template <class T>
T* adopt(T* layer, bool initialised) {
    if (initialised) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

template <class T>
engine::Scene* sceneOf() {
    engine::Scene* scene = engine::Scene::create();
    T* layer = T::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

}  // namespace

// --- The grid layers

bool IconGridLayer::init(const engine::Point& gridPoint) {
    if (!initStage(gridPoint)) return false;
    setLocalZOrder(kZOrder);
    return true;
}

void IconGridLayer::update(float) { applyController(); }

CharaBadgeLayer* CharaBadgeLayer::create(const engine::Point& gridPoint) {
    auto* layer = new CharaBadgeLayer();
    return adopt(layer, layer->init(gridPoint));
}

TrophyLayer* TrophyLayer::create(const engine::Point& gridPoint) {
    auto* layer = new TrophyLayer();
    return adopt(layer, layer->init(gridPoint));
}

// --- What both viewers share

bool IconViewerBase::init() {
    // This must come first: it sets mWinSize, from which the grid point, the menu's rectangle and
    // the cursor start are worked out.
    if (!initScreen(engine::Color4B(0, 40, 80, 255))) return false;
    mGridPoint = engine::Point(0.5f * mWinSize.width, 0.25f * mWinSize.height);
    // Baked models of earlier screens may go once nothing holds them.
    AEAnm::QuadSetCache::sharedCache()->lockOffAll();
    // The virtual hooks are called from init and not from a constructor, so the derived viewer's
    // versions are the ones that run.
    mpGridLayer = createGridLayer(mGridPoint);
    if (mpGridLayer) addChild(mpGridLayer, IconGridLayer::kZOrder);
    initTestScale9Sprite();
    initBackButton(backButtonZ());
    initMainMenu();
    appearMenu_Main();
    scheduleUpdate();
    return true;
}

void IconViewerBase::initMainMenu() {
    // The font is changed only while the items are made. A single pair is saved, so this must not
    // be nested inside another push.
    pushAndSetItemFont(kFont, kMenuFontSize);
    // The rectangle starts at y 0 and is 80 shorter than the window, so the free strip lies at the
    // top: a window 640 high gives a menu 560 high.
    setListMenu(menuTexts(), menu_selector(IconViewerBase::menuMainMenu),
                engine::Rect(mWinSize.width - kMenuWidth, 0.f, kMenuWidth, mWinSize.height - kMenuBottomInset));
    popItemFont();
}

void IconViewerBase::menuMainMenu(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node) onMenu(node->getTag());
}

engine::Point IconViewerBase::cursorStart() const { return engine::Point(kStartX, mWinSize.height - kStartInset); }

void IconViewerBase::showIcon(engine::Node* icon, engine::Point& cursor, float step) {
    // A failed icon leaves the cursor where it is, so the next one takes its place and the row has
    // no gap.
    if (!icon || !mpGridLayer) return;
    mShownIcons.push_back(icon);
    mpGridLayer->addChild(icon);
    icon->setPosition(cursor);
    cursor.x += step;
}

void IconViewerBase::clearNodes() {
    // New icons start undarkened, so the flag goes back as well; otherwise the next DARK tap would
    // only switch it off.
    mbDark = false;
    for (engine::Node* icon : mShownIcons) icon->removeFromParent();
    mShownIcons.clear();
    // The purge follows the removal because frames and textures still used by icons would be kept.
    // Frames go before textures, since a cached frame holds on to its texture.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void IconViewerBase::setDark() {
    mbDark = !mbDark;
    for (engine::Node* icon : mShownIcons) darkenIcon(icon, mbDark);
}

// --- The badge viewer

engine::Scene* CharaBadgeTest::scene() { return sceneOf<CharaBadgeTest>(); }

CharaBadgeTest* CharaBadgeTest::create() {
    auto* layer = new CharaBadgeTest();
    return adopt(layer, layer->init());
}

IconGridLayer* CharaBadgeTest::createGridLayer(const engine::Point& gridPoint) {
    return CharaBadgeLayer::create(gridPoint);
}

// The order gives the tags that onMenu tests, so a new row in front would shift them.
std::vector<std::string> CharaBadgeTest::menuTexts() const { return {"NORMAL", "DARK"}; }

void CharaBadgeTest::onMenu(int tag) {
    if (tag == 0) createCharaBadge();
    if (tag == 1) setDark();
}

void CharaBadgeTest::darkenIcon(engine::Node* icon, bool dark) {
    if (auto* badge = dynamic_cast<CharaBadgeIcon*>(icon)) badge->setDark(dark, kDarkLevel);
}

// ID 5 leaves 1 and gets the plain overlay, 7 leaves 3 and gets the gold one, and 8 gets none. The
// answer for none is an empty string, never null, so the caller tests its first character.
const char* CharaBadgeTest::overlayAnmOf(int badgeID) {
    // The remainder keeps the ID's sign: a negative ID never sparkles.
    switch (badgeID % 4) {
        case 1:
        case 2:
            return "badge_kira";
        case 3:
            return "badge_kira_gold";
        default:
            return "";
    }
}

void CharaBadgeTest::createCharaBadge() {
    clearNodes();
    engine::Point cursor = cursorStart();
    const DataBase::MasterBadgeDispDataArray& table = master().mMasterBadgeDispDataArray;
    const DataBase::MasterBadgeDispData* first = table.getFirst();
    if (!first) return;
    const int n = static_cast<int>(table.size());
    // The walk begins at the record after the first; the first serves only as the way into the
    // table.
    const DataBase::MasterBadgeDispData* record = table.getNextRecord(first->id);
    // This gives one row more than the full ones, so at least one cell lies beyond the table's
    // count. With ten columns, both 20 and 25 records would make three rows.
    const int rows = (n + kColumns) / kColumns;
    int k = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column, ++k) {
            // A cell without a record still gets an icon, with ID 0, so the grid is filled to the
            // end of its last row.
            const int id = record ? record->id : 0;
            if (CharaBadgeIcon* icon = CharaBadgeIcon::create(id, 0)) {
                const char* anm = overlayAnmOf(id);
                if (anm[0]) {
                    if (AEAnm::AnmNode* overlay = AEAnm::AnmNode::createUnit(kOverlayModel, anm)) {
                        overlay->setAnmLoopEnabled(true);
                        // The overlay and the caption are children of the icon, so they move with
                        // it and go when clearNodes removes it.
                        icon->addChild(overlay);
                    }
                }
                char caption[16];
                std::snprintf(caption, sizeof caption, "%d", id);
                if (engine::LabelTTF* label = engine::LabelTTF::create(caption, kFont, kCaptionSize)) {
                    label->setPosition(engine::Point(0.f, kCaptionY));
                    icon->addChild(label);
                }
                showIcon(icon, cursor, kStep);
            }
            // Once as many cells are done as the table has records, the lookup of 0 replaces the
            // walk for the remaining cells.
            if (k + 1 < n) {
                record = record ? table.getNextRecord(record->id) : nullptr;
            } else {
                record = table.getRecord(0, true);
            }
            // Groups of three columns.
            if (column % 3 == 2) cursor.x += kGroupGap;
        }
        // Starting again from kStartX also drops the group gaps that were added to x along the
        // row.
        cursor = engine::Point(kStartX, cursor.y - kRowStep);
    }
}

// --- The trophy viewer

engine::Scene* TrophyTest::scene() { return sceneOf<TrophyTest>(); }

TrophyTest* TrophyTest::create() {
    auto* layer = new TrophyTest();
    return adopt(layer, layer->init());
}

IconGridLayer* TrophyTest::createGridLayer(const engine::Point& gridPoint) { return TrophyLayer::create(gridPoint); }

// The row order fixes the tags: 0 is SMALL, 1 to kLargePages are the pages, and DARK follows.
// kDarkTag must therefore equal kLargePages + 1.
std::vector<std::string> TrophyTest::menuTexts() const {
    std::vector<std::string> texts{"SMALL"};
    for (int page = 1; page <= kLargePages; ++page) texts.push_back("LARGE " + std::to_string(page));
    texts.push_back("DARK");
    return texts;
}

void TrophyTest::onMenu(int tag) {
    if (tag == 0) createSmallTrophy();
    // Page tags start at 1, so LARGE 1 has offset 0 and LARGE 3 has twice kPageSize.
    if (tag >= 1 && tag <= kLargePages) createLargeTrophy((tag - 1) * kPageSize);
    if (tag == kDarkTag) setDark();
}

void TrophyTest::darkenIcon(engine::Node* icon, bool dark) {
    if (auto* trophy = dynamic_cast<TrophyIcon*>(icon)) trophy->setDark(dark);
}

void TrophyTest::createSmallTrophy() {
    clearNodes();
    engine::Point cursor = cursorStart();
    const DataBase::MasterTrophyIconArray& table = master().mMasterTrophyIconArray;
    const DataBase::MasterTrophyIcon* first = table.getFirst();
    if (!first) return;
    const int n = static_cast<int>(table.size());
    const DataBase::MasterTrophyIcon* record = table.getNextRecord(first->id);
    // Rounds up without a spare row, unlike the badge grid: with ten columns, 20 records make two
    // rows and 21 make three.
    const int rows = (n + kSmallColumns - 1) / kSmallColumns;
    int j = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kSmallColumns && j < n; ++column, ++j) {
            // When the walk has run out, the remaining cells are counted but stay empty.
            if (!record) continue;
            showIcon(TrophyIcon::create(record->id, false), cursor, kSmallStep);
            record = table.getNextRecord(record->id);
        }
        cursor = engine::Point(kStartX, cursor.y - kSmallRowStep);
    }
}

void TrophyTest::createLargeTrophy(int offset) {
    clearNodes();
    engine::Point cursor = cursorStart();
    const DataBase::MasterTrophyIconArray& table = master().mMasterTrophyIconArray;
    const DataBase::MasterTrophyIcon* record = table.getFirst();
    // Takes offset + 1 steps, so offset 0 lands on the second record, the same starting point as
    // the small icons. An offset beyond the table ends with null and leaves the screen cleared.
    for (int step = 0; step <= offset && record; ++step) record = table.getNextRecord(record->id);
    if (!record) return;
    // A page shows up to kLargeRows times kLargeColumns records; kPageSize must equal that product
    // for pages to follow on without gaps or repeats.
    for (int row = 0; row < kLargeRows; ++row) {
        for (int column = 0; column < kLargeColumns; ++column) {
            if (!record) continue;
            showIcon(TrophyIcon::create(record->id, true), cursor, kLargeStep);
            record = table.getNextRecord(record->id);
        }
        cursor = engine::Point(kStartX, cursor.y - kLargeRowStep);
    }
}
