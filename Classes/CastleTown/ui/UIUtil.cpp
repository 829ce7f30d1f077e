#include "CastleTown/ui/UIUtil.h"

#include <json/json.h>

#include <string>

#include "CastleTown/MasterData/MasterData.h"

#include "GUI/GUIBase.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Text/LabelTTFDecorationCache.h"
#include "Util/SaveData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

int UIUtil::replaceString(const std::string& text, const std::string& from, const std::string& to,
                          std::string& out) {
    out = text;
    if (from.empty()) return 0;
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return 0;
    out.replace(at, from.size(), to);
    return 1;
}

namespace {
// Bytes of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

std::string UIUtil::splitString(const std::string& text, int n) {
    const std::size_t limit = n > 0 ? static_cast<std::size_t>(n) * 3 : 0;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + utf8Length(static_cast<unsigned char>(text[end]));
        if (next > text.size() || next >= limit) break;
        end = next;
    }
    return text.substr(0, end);
}

int UIUtil::stringLength(const std::string& text) {
    int count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

const char* UIUtil::itemTypeIconFrame(int itemType) {
    switch (itemType) {
        case 1: return "ui_icon_mc_money";
        case 5:
        case 6: return "ui_icon_mc_ruby";
        case 7: return "ui_icon_mc_cp";
        default: return nullptr;
    }
}

bool UIUtil::setupLabelASAndIcon(GUIBase*, engine::ui::Widget* widget, int itemType, int amount,
                                 const engine::Color3B& colour) {
    if (!widget) return false;
    if (engine::Node* old = widget->getChildByName(kAmountName)) old->removeFromParent();
    if (engine::Node* old = widget->getChildByName(kIconName)) old->removeFromParent();
    const engine::Size size = widget->getSize();
    GUIFont* digits = GUIFont::create("", Util::LabelASFont::FontType(1), size.height, 0, colour);
    if (!digits) return false;
    digits->setNumber(amount);
    digits->setName(kAmountName);
    digits->setPosition(engine::Point(size.width / 2.f, size.height / 2.f));
    widget->addChild(digits);
    const char* frame = itemTypeIconFrame(itemType);
    if (frame && engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) {
        if (auto* icon = engine::ui::ImageView::create(frame, engine::ui::TextureResType::PLIST)) {
            icon->setName(kIconName);
            icon->setPosition(engine::Point(0.f, size.height / 2.f));
            widget->addChild(icon);
        }
    }
    return true;
}

void UIUtil::locateTabTextAndIconHorizontal(const engine::Point& centre, engine::Node* icon,
                                            const engine::Size& iconSize, engine::Node* label,
                                            const engine::Size& labelSize) {
    const float total = iconSize.width + labelSize.width;
    const float left = centre.x - total / 2.f;
    if (icon) icon->setPosition(engine::Point(left + iconSize.width / 2.f, centre.y));
    if (label) label->setPosition(engine::Point(left + iconSize.width + labelSize.width / 2.f, centre.y));
}

void UIUtil::unhideUI(GUIBase* screen) {
    if (!screen) return;
    screen->restoreTouchPrio();
    screen->setVisible(true);
}

void UIUtil::hideUI(GUIBase* screen) {
    if (!screen) return;
    screen->setTouchPriority(kHiddenTouchPriority);
    screen->setVisible(false);
}

namespace {

constexpr int kSelectLeaderSwitch = 522;

std::string selectLeaderKey(int mode) { return "LEADER_SELECT_" + std::to_string(mode); }

}  // namespace

void UIUtil::saveSelectLeader(int unitID, int mode) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (master == nullptr || master->mMasterValueArray.getRecordValueByID(kSelectLeaderSwitch, true) != 1) return;
    Json::Value list(Json::arrayValue);
    list.append(unitID);
    Util::SaveData::setJson(kSelectLeaderRecord, selectLeaderKey(mode).c_str(), list);
    Util::SaveData::save();
}

int UIUtil::loadSelectLeader(int mode) {
    const Json::Value* list = Util::SaveData::getJson(kSelectLeaderRecord, selectLeaderKey(mode).c_str());
    if (list == nullptr || !list->isArray() || list->empty() || !(*list)[0].isInt()) return 0;
    return (*list)[0].asInt();
}

liblabelttfdecoration::LabelTTFDecorationCache* UIUtil::createLabelDecorationCache(const char* text, float size) {
    auto* label = liblabelttfdecoration::LabelTTFDecorationCache::create(text ? text : "", "Helvetica-Bold", size);
    if (!label) return nullptr;
    label->setFontFillColor(engine::Color3B(255, 255, 255), false);
    label->enableStroke(engine::Color3B(40, 30, 20), size / 12.f, true);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return label;
}

}  // namespace CslTown
