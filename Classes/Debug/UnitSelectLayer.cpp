/*
 * Shows units as a grid of tappable icons and wraps that grid in a dimmed selection screen with a
 * title. UnitSelectLayer turns a list of unit IDs into menu items and stores each ID as the item's
 * tag, which is the link that the skill captions and the selection callback both rely on.
 * CslTownUnitSelLayer gathers the IDs, creates the grid with itself as the target and records the
 * outcome in mSelectedUnitID or mbCancel. It does not close itself on a choice; endSelect does
 * that.
 */
#include "Debug/UnitSelectLayer.h"

#include <algorithm>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/Shader/GrayScaleShader.h"
#include "Util/LabelASFont.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"

namespace {

// Null when there is no master data or no record is found; both callers then skip the unit.
const DataBase::MasterUnitParameter* unitKind(int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    return master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
}

engine::Sprite* iconSprite(engine::SpriteFrame* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    // With the anchor in the lower left corner, the icon's position is that corner, and a scaled
    // icon grows up and to the right.
    if (sprite) sprite->setAnchorPoint(engine::Point(0.f, 0.f));
    return sprite;
}

}  // namespace

// --- UnitSelectLayer

std::vector<int> UnitSelectLayer::PlayerUnitIDs(const CslTown::PlayerInfo* player) {
    // The IDs keep the deck's order. Empty slots are skipped, and a missing player gives an empty
    // list.
    std::vector<int> ids;
    if (!player) return ids;
    for (const auto* unit : player->getDeckInfo().mUnits)
        if (unit) ids.push_back(unit->getID());
    return ids;
}

UnitSelectLayer* UnitSelectLayer::createWithPlayerInfo(const CslTown::PlayerInfo* player, engine::Ref* target,
                                                       engine::SEL_MenuHandler handler,
                                                       const std::vector<int>& unitIDs,
                                                       const std::vector<int>& disabledIDs) {
    auto* layer = new UnitSelectLayer();
    if (layer->initWithPlayerInfo(player, target, handler, unitIDs, disabledIDs)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

UnitSelectLayer* UnitSelectLayer::createWithPlayerInfo(const CslTown::PlayerInfo* player, engine::Ref* target,
                                                       engine::SEL_MenuHandler handler,
                                                       const std::vector<int>& disabledIDs) {
    // Without an explicit list, the units of the player's deck are offered.
    return createWithPlayerInfo(player, target, handler, PlayerUnitIDs(player), disabledIDs);
}

bool UnitSelectLayer::initWithPlayerInfo(const CslTown::PlayerInfo* player, engine::Ref* target,
                                         engine::SEL_MenuHandler handler, const std::vector<int>& unitIDs,
                                         const std::vector<int>& disabledIDs) {
    if (!engine::Layer::init()) return false;
    setAnchorPoint(engine::Point(0.f, 0.f));
    // Fails only if the icon menu itself cannot be made; a list without units still gives a valid,
    // empty layer.
    return initMenu(player, target, handler, unitIDs, disabledIDs);
}

bool UnitSelectLayer::initMenu(const CslTown::PlayerInfo*, engine::Ref* target, engine::SEL_MenuHandler handler,
                               const std::vector<int>& unitIDs, const std::vector<int>& disabledIDs) {
    // A repeated call keeps the menu node and replaces its items, so the grid is never added
    // twice.
    if (mpIconMenu) {
        mpIconMenu->removeAllChildren();
    } else {
        mpIconMenu = engine::Menu::create();
        if (!mpIconMenu) return false;
        mpIconMenu->setAnchorPoint(engine::Point(0.f, 0.f));
        mpIconMenu->setPosition(engine::Point(0.f, 0.f));
        addChild(mpIconMenu);
    }
    if (unitIDs.empty()) return true;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The icon frames are looked up by name below, so their sheet has to be loaded first.
    frames->addSpriteFramesWithFile(kSheet);
    // The first icon sits at the origin; rows run to the right and then downwards into negative y.
    engine::Point point(0.f, 0.f);
    int inRow = 0;
    for (size_t i = 0; i < unitIDs.size(); ++i) {
        const DataBase::MasterUnitParameter* kind = unitKind(unitIDs[i]);
        engine::SpriteFrame* frame = kind ? frames->spriteFrameByName(kind->iconTex) : nullptr;
        // A unit without its picture takes no place.
        if (!frame) continue;
        // A node can have only one parent, so each state needs its own sprite, though all three
        // share the frame. It also keeps the scale and the grey shader from affecting the normal
        // picture.
        engine::Sprite* normal = iconSprite(frame);
        engine::Sprite* selected = iconSprite(frame);
        engine::Sprite* disabled = iconSprite(frame);
        if (!normal || !selected || !disabled) continue;
        selected->setScale(kSelectedScale);
        GrayScaleShader::SetGrayScaleShaderToCCSprite(disabled);
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, disabled, target, handler);
        if (!item) continue;
        item->setPosition(point);
        // A disabled item shows its grey picture and does not call the handler.
        if (std::find(disabledIDs.begin(), disabledIDs.end(), unitIDs[i]) != disabledIDs.end()) item->setEnabled(false);
        // The tag carries the unit ID to unitSelectCallback and dispSkillName, so it must not be
        // used for anything else. The rising z order draws later icons over earlier ones where
        // they overlap.
        mpIconMenu->addChild(item, static_cast<int>(i), unitIDs[i]);
        const engine::Size size = normal->getContentSize();
        // Counts placed icons, not list positions, so skipped units do not shorten a row. The last
        // icon of a row sets the drop to the next: if it is 100 high, the second row starts at (0,
        // -100).
        if (++inRow >= kIconsPerRow) {
            inRow = 0;
            point = engine::Point(0.f, point.y - size.height);
        } else {
            point.x += size.width * kIconStep;
        }
    }
    return true;
}

void UnitSelectLayer::dispSkillName() {
    // An empty grid returns before the flag is set, so a call made too early can be repeated once
    // there are icons. After that the captions are added only once.
    if (mbSkillNameShown || !mpIconMenu || mpIconMenu->getChildrenCount() == 0) return;
    mbSkillNameShown = true;
    Util::TextManager* texts = Util::TextManager::getInstance();
    for (engine::Node* child : mpIconMenu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(child);
        if (!item) continue;
        const DataBase::MasterUnitParameter* kind = unitKind(item->getTag());
        if (!kind || kind->nskillNameTID.empty()) continue;
        // Without a text manager the text ID itself is shown.
        const char* text = texts ? texts->getText(kind->nskillNameTID) : kind->nskillNameTID.c_str();
        Util::LabelASFont* label = Util::LabelASFont::create(text, 1, 25.f);
        if (!label) continue;
        const engine::Size size = item->getNormalImage() ? item->getNormalImage()->getContentSize() : engine::Size();
        label->setAnchorPoint(engine::Point(0.5f, 0.f));
        // The caption is centred, with its lower edge at three quarters of the icon's height: on a
        // 120 x 160 icon it stands at (60, 120). As a child of the item it moves with the icon.
        label->setPosition(engine::Point(size.width / 2.f, size.height * 3.f / 4.f));
        label->setColor(engine::Color3B(255, 255, 255));
        item->addChild(label);
    }
}

// --- CslTownUnitSelLayer

CslTownUnitSelLayer* CslTownUnitSelLayer::create(bool withDebugMenu) {
    auto* layer = new CslTownUnitSelLayer();
    if (layer->init(withDebugMenu)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool CslTownUnitSelLayer::init(bool withDebugMenu) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 128))) return false;
    // The mode is chosen before touch is switched on, so that the layer is registered for single
    // touches from the start.
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mpTitleLabel = engine::LabelTTF::create(getTitleStr(), "Helvetica-Bold", 45.f);
    // The title and the grid are both optional: if one cannot be made, the screen still opens
    // without it.
    if (mpTitleLabel) {
        mpTitleLabel->setAnchorPoint(engine::Point(0.f, 0.f));
        mpTitleLabel->setPosition(engine::Point(128.f, win.height - 144.f));
        addChild(mpTitleLabel);
    }
    std::vector<int> unitIDs;
    std::vector<int> disabledIDs;
    // Has to run before the grid is created, which takes both lists as they stand at that moment.
    getUnitIDList(unitIDs, disabledIDs);
    mpSelectLayer = UnitSelectLayer::createWithPlayerInfo(CslTown::GetCurrentPlayerInfo(), this,
                                                          menu_selector(CslTownUnitSelLayer::unitSelectCallback),
                                                          unitIDs, disabledIDs);
    if (mpSelectLayer) {
        // This point is the lower left corner of the first icon. In a window 640 high it lies at y
        // = 390, below the title at 496, and further rows go down from there.
        mpSelectLayer->setPosition(engine::Point(150.f, win.height - 250.f));
        addChild(mpSelectLayer);
    }
    if (withDebugMenu) initTestDebugMenu();
    scheduleUpdate();
    return true;
}

std::string CslTownUnitSelLayer::getTitleStr() const { return "【ユニット選択】"; }

// Removal drops the parent's reference and may destroy the layer, so a caller that has not
// retained it must not use it afterwards.
void CslTownUnitSelLayer::endSelect() { removeFromParent(); }

void CslTownUnitSelLayer::unitSelectCallback(engine::Ref* sender) {
    // Only notes the ID that initMenu stored as the tag. The screen stays open, and another tap
    // replaces the choice.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) mSelectedUnitID = node->getTag();
}

void CslTownUnitSelLayer::getUnitIDList(std::vector<int>& unitIDs, std::vector<int>&) {
    // Appends to the list without clearing it, and adds nothing to the disabled list, so every
    // unit found here can be chosen.
    for (int id : UnitSelectLayer::PlayerUnitIDs(CslTown::GetCurrentPlayerInfo())) unitIDs.push_back(id);
}

void CslTownUnitSelLayer::initTestDebugMenu() {
    // Name and size are class-wide settings read when an item is created, so they must come before
    // the create call.
    engine::MenuItemFont::setFontName("Helvetica-Bold");
    engine::MenuItemFont::setFontSize(42.f);
    engine::MenuItemFont* back =
        engine::MenuItemFont::create("戻る", this, menu_selector(CslTownUnitSelLayer::dbgMenuCallback));
    engine::Menu* menu = engine::Menu::create();
    // Nothing is attached until both parts exist, so a menu without its row never appears.
    if (!back || !menu) return;
    back->setAnchorPoint(engine::Point(0.f, 0.5f));
    back->setPosition(engine::Point(0.f, 0.f));
    back->setTag(kBackTag);
    menu->addChild(back);
    menu->setPosition(engine::Point(160.f, 476.f));
    addChild(menu);
    mpDebugMenu = menu;
}

void CslTownUnitSelLayer::dbgMenuCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    Sound::SoundManager::playSE4UI_Ok();
    // Only raises the flag; as with a selection, the layer is not removed here.
    if (node->getTag() == kBackTag) mbCancel = true;
}

// Sums the frame times; it runs because init calls scheduleUpdate.
void CslTownUnitSelLayer::update(float dt) { mElapsed += dt; }

// Returning true claims the touch for this layer.
bool CslTownUnitSelLayer::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }
