/*
 * Shows one shop egg inside the town's window frame: a price button matching its currency, the
 * egg's model and one row per item it holds. create() builds the screen and hands it to the frame;
 * setUp() must follow with the shop item, as it picks the price button and makes the rows. setUp()
 * is meant for one call per screen, because it adds to the current widths and appends children.
 * From then on update() compares the last released button name with the price buttons each frame
 * and sets a flag, which stays up until isDecidePushed(true) or clearDecidePush() takes it down.
 */
#include "CastleTown/lab/UISpecialEggDetail.h"

#include <algorithm>
#include <vector>

#include "Animation/CreateInfo.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
// Colour of a castle point or keen price that is above what the player holds.
const engine::Color3B kShort(255, 115, 163);
constexpr int kRubyIcon = 6;
constexpr int kLimitedSaleBoard = 3;

// A null parent gives null, so lookups can be nested, as in child(child(root, "null_frame"),
// mark), with one check on the final result.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }
Widget* child(Widget* parent, const std::string& name) { return child(parent, name.c_str()); }
DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
void setText(Widget* parent, const char* name, const std::string& text) {
    GUIBase::setLabelText(parent, name, text, false, engine::Color3B(0, 0, 0), 0.f);
}

}  // namespace

UISpecialEggDetail::UISpecialEggDetail()
    : GUIBase(kName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority) {}

UISpecialEggDetail::~UISpecialEggDetail() {
    // The name is set only once setUp() has loaded the sheet, so a screen that never got that far
    // removes nothing from the shared frame cache.
    if (!mLoadedSheet.empty()) engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(mLoadedSheet);
}

// A failed init() is deleted directly, as the screen is not yet auto-released at that point.
// Without a live window frame the screen comes back with no parent, and the caller has to add or
// retain it before the autorelease pool drains.
UISpecialEggDetail* UISpecialEggDetail::create() {
    auto* screen = new UISpecialEggDetail();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->open(true, true, true);
        frame->setContent(screen);
    }
    return screen;
}

bool UISpecialEggDetail::init() {
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, "DLT_TITLE_confirm_egg", nullptr);
    // Called for its effect alone, since the result is dropped. update() reads the instance
    // pointer directly and does nothing while it is null.
    InputManager::getInstance();
    setupTouchEvent();
    scheduleUpdate();
    return true;
}

// With kind 0, value 100 and count 3 the title gets a space, "100", the unit text and "×3"; with
// count 1 the "×" part is left out. Another kind returns the title with just its trailing space.
// For kinds 0, 1 and 6 the itemID must have a row in the table the kind selects, because the
// record is dereferenced at once.
std::string UISpecialEggDetail::rowTitle(const std::string& title, int kind, int itemID, int value, int count) {
    std::string out = title + " ";
    std::string unit;
    if (kind == 0 || kind == 1) unit = UIUtil::textOf(master()->mMasterItemArray.getRecord(itemID, true)->unitTid.c_str());
    else if (kind == 6) unit = UIUtil::textOf(master()->mMasterItemExchangeArray.getRecord(itemID, true)->unitTid.c_str());
    else return out;
    out += std::to_string(value) + unit;
    if (count > 1) out += "×" + std::to_string(count);
    return out;
}

std::string UISpecialEggDetail::rowNumber(int value, int count) {
    // Value 50 with count 3 gives "x150", with count 0 or 1 "x50". One factor is widened before
    // multiplying, so the product of two large ints does not overflow.
    const long long n = count < 2 ? value : static_cast<long long>(value) * count;
    return "x" + std::to_string(n);
}

void UISpecialEggDetail::setUp(const ShopItem* item) {
    if (!item) return;
    const std::string backdropName = std::string(kName) + ".button_null";
    // The price button is set up only when this backdrop is found; without it the egg model and
    // the rows are still made.
    if (auto* backdrop = dynamic_cast<engine::ui::Button*>(child(mpRootWidget, backdropName))) {
        backdrop->setTouchEnabled(true);
        // The sheet has to be in the frame cache before the PLIST textures below are looked up by
        // frame name. Remembering its name also keeps a repeated call from loading it again.
        if (mLoadedSheet.empty()) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBackdropSheet);
            mLoadedSheet = kBackdropSheet;
        }
        backdrop->loadTextureNormal(kBackdropFrame, engine::ui::TextureResType::PLIST);
        backdrop->loadTexturePressed(kBackdropFrame, engine::ui::TextureResType::PLIST);
        setupPriceButton(*item);
    }
    if (Widget* pivot = child(mpRootWidget, "pivot_egg")) {
        // Cascading goes off before the opacity drops to 0: the pivot's own picture vanishes while
        // the egg model added under it stays visible.
        pivot->setCascadeOpacityEnabled(false);
        pivot->setOpacity(0);
        AEAnm::CreateInfo info;
        info.setModelName("EGG");
        info.addEquipItem("Main", item->eggExchange);
        if (GUIAEAnm* model = GUIAEAnm::create(info, "std01", 0, false)) pivot->addChild(model);
    }
    // Wider screens widen the frame and the list and keep the screen centred.
    const float w = UIUtil::getCorrectWidthByScreen();
    if (Widget* frame = child(mpRootWidget, "frame")) {
        frame->setPositionX(frame->getPositionX() + w / 2.f);
        frame->setSize(engine::Size(frame->getSize().width + w, frame->getSize().height));
    }
    if (Widget* view = child(mpRootWidget, "ScrollView"))
        view->setSize(engine::Size(view->getSize().width + w, view->getSize().height));
    if (Widget* bar = child(mpRootWidget, "scrol_bar")) bar->setVisible(false);
    // With w = 100 the frame has moved 50 to the right inside the screen and grown by 100; moving
    // the screen 50 to the left cancels that shift, so the extra width does not push the frame off
    // its place.
    setPositionX(getPositionX() - w / 2.f);
    setupContents(*item);
}

void UISpecialEggDetail::setupPriceButton(const ShopItem& item) {
    const std::string prefix = std::string(kName) + ".";
    // All three buttons start hidden and disabled, and at most one is brought back below, so a
    // button of another currency can neither be seen nor pressed.
    for (const char* name : {"button_buy", "button_cp", "button_money"})
        if (Widget* button = child(mpRootWidget, prefix + name)) {
            button->setVisible(false);
            enableButton(button, false);
        }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    Widget* shown = nullptr;
    // Unit types 5 and 6 are priced in rubies, 7 in castle points and 1 in keen. The ruby price
    // stays white whatever the player holds; only the other two are compared with the balance.
    if (item.unitType == 5 || item.unitType == 6) {
        shown = child(mpRootWidget, prefix + "button_buy");
        setText(shown, "text_ruby", UIUtil::textOf("UI_UNIVW_BTN_BUY"));
        UIUtil::setupLabelASAndIcon(this, child(shown, "NC_ruby"), kRubyIcon, item.prime, kWhite);
    } else if (item.unitType == 7) {
        shown = child(mpRootWidget, prefix + "button_cp");
        setText(shown, "text_cp", UIUtil::textOf("UI_UNIVW_BTN_BUY"));
        // Holding exactly the price is enough: 500 points against a price of 500 stay white, 499
        // turn to the short colour. Without a current player the price is white too.
        const bool isShort = player && player->getCastlePt() < item.prime;
        UIUtil::setupLabelASAndIcon(this, child(shown, "NC_cp"), 7, item.prime, isShort ? kShort : kWhite);
    } else if (item.unitType == 1) {
        shown = child(mpRootWidget, prefix + "button_money");
        setText(shown, "text_money", UIUtil::textOf("UI_UNIVW_BTN_BUY"));
        const bool isShort = player && player->getKeenCount() < item.prime;
        UIUtil::setupLabelASAndIcon(this, child(shown, "NC_money"), 1, item.prime, isShort ? kShort : kWhite);
    }
    // Another unit type leaves every price button hidden and gets no board or balloons.
    if (!shown) return;
    shown->setVisible(true);
    enableButton(shown, true);
    // An item without a board kind of its own is a limited sale.
    if (Widget* board = UIUtil::getShopBoard(item.appFlag >= 1 ? item.appFlag : kLimitedSaleBoard)) {
        board->setPosition(engine::Point(0.f, shown->getSize().height / 2.f));
        shown->addChild(board);
    }
    // Holds none, one or two balloons. The paid ruby one needs a ruby price as well as the flag,
    // so the flag has no effect on an egg sold for keen or castle points.
    std::vector<Widget*> balloons;
    if ((item.unitType == 5 || item.unitType == 6) && item.paidRubyOnly)
        if (Widget* balloon = GUIShopPaidRubyOnlyBalloon::create()) balloons.push_back(balloon);
    if (item.buyRemainCount > 0)
        if (Widget* balloon = GUIShopBuyRemainCountBalloon::create(item.buyRemainCount)) balloons.push_back(balloon);
    // The balloons take turns; the screen holds the cycler.
    UIUtil::addCyclingBalloons(this, shown, balloons, engine::Point(0.f, 0.f));
}

void UISpecialEggDetail::setupContents(const ShopItem& item) {
    Widget* templ = child(mpRootWidget, "null_template");
    auto* view = dynamic_cast<engine::ui::ScrollView*>(child(mpRootWidget, "ScrollView"));
    if (templ) templ->setVisible(false);
    // The item names which child of "null_frame" is its mark. This comes before the check for the
    // template and the list, so the mark shows even if no rows can be made.
    if (Widget* mark = child(child(mpRootWidget, "null_frame"), item.iconMark)) {
        mark->setVisible(true);
        if (item.eggType < master()->mMasterValueArray.getRecordValueByID(kEggTypeValue, true))
            setText(mark, "text_title", UIUtil::textOf("SHOP_SPECIALE_EGG_DETAIL"));
    }
    if (!templ || !view) return;
    const float rowHeight = templ->getSize().height;
    // Five rows of height 100 need 32 + 500 = 532. A container 400 high grows to 532, the first
    // row sits at y = 482 and the fifth at 82, which leaves the 32 free under its lower edge. A
    // container that is already tall enough keeps its size and is filled from the top.
    const float needed = 32.f + rowHeight * static_cast<float>(item.specialItemList.size());
    if (needed > view->getInnerContainerSize().height) {
        view->setInnerContainerSize(engine::Size(view->getInnerContainerSize().width, needed));
        view->jumpToTop();
    }
    // Has to be read after the container has grown, as rows are placed downwards from its upper
    // edge.
    const float top = view->getInnerContainerSize().height - rowHeight / 2.f;
    for (size_t k = 0; k < item.specialItemList.size(); ++k) {
        const ShopItem::specialEggItem& entry = item.specialItemList[k];
        Widget* row = templ->clone();
        if (!row) continue;
        // The template was hidden above, so each copy is made visible explicitly.
        row->setVisible(true);
        // The place follows from the index k, so an entry whose clone failed leaves a gap and the
        // rows after it do not move up.
        row->setPosition(engine::Point(templ->getPosition().x, top - rowHeight * static_cast<float>(k)));
        view->addChild(row);
        // The item, not the entry, names the panel, so every row of one egg uses the same one. A
        // row without that panel stays in the list unfilled.
        Widget* panel = child(row, item.iconItem);
        if (!panel) continue;
        panel->setVisible(true);
        setText(panel, "text_title",
                rowTitle(UIUtil::textOf(entry.itemTitleTid.c_str()), entry.kind, entry.itemID, entry.value, entry.count));
        setText(panel, "text_lead", UIUtil::textOf(entry.itemMessageTid.c_str()));
        setText(panel, "text_item", UIUtil::textOf(entry.itemTitleShortTid.c_str()));
        // The same kinds for which rowTitle() adds an amount; other kinds have no quantity to
        // print.
        if (Widget* number = child(panel, "NC_number"); number && (entry.kind == 0 || entry.kind == 1 || entry.kind == 6))
            createLabelASWithWidget(number, "NC_number", rowNumber(entry.value, entry.count).c_str(), 1, 0, kWhite);
        if (Widget* holder = child(panel, "null_item"))
            if (GUIShopItemIcon* icon = GUIShopItemIcon::create(entry.itemID, entry.kind)) holder->addChild(icon);
    }
}

// With clear set, reading and resetting happen in one call, so a press is reported once. Without
// it the press stays up for the next poll.
bool UISpecialEggDetail::isDecidePushed(bool clear) {
    const bool pushed = mbDecide;
    if (clear) mbDecide = false;
    return pushed;
}

void UISpecialEggDetail::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = Singleton<InputManager>::mpInstance;
    // Asked with false first and with true only after a match, so a name that is not a price
    // button is left alone for other readers.
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string name = released;
    // These names spell out kName and the button names used in setupPriceButton(); a change to
    // either must be made here too, or presses go unnoticed.
    for (const char* button : {"SpecialEggDetail.button_buy", "SpecialEggDetail.button_cp", "SpecialEggDetail.button_money"})
        if (name == button) {
            input->getLastReleasedName(true);
            Sound::SoundManager::playSE4UI_Decide();
            mbDecide = true;
            return;
        }
}

}  // namespace CslTown
