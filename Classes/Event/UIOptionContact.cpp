/*
 * Builds the documents screen and the contact screen of the option menu and turns a tap into a web
 * page or a mail draft. Each screen hides the template widgets of its layout, fills a scroll view
 * from a static table and polls the released button name in update. A match consumes the release
 * and then opens the address. The tables hold text ids, which are resolved when they are needed,
 * and the generated widgets are remembered so that the destructors can detach them.
 */
#include "Event/UIOptionContact.h"

#include <cmath>
#include <cstdio>

#include "CastleTown/PlayerInfo.h"
#include "Event/UIOptionNameChange.h"
#include "GUI/InputManager.h"
#include "Util/JsonValue.h"
#include "Util/StringUtil.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "libs/LibPlatformMisc/DeviceInfo.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "libs/LibPlatformMisc/UriEncode.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

// A missing text becomes an empty string, since building a std::string from a null pointer is
// undefined.
std::string textOf(const char* id) {
    const char* t = Util::TextManager::getInstance()->getText(id);
    return t ? t : "";
}

// A widget that has already lost its parent is skipped, and the list is emptied so that no pointer
// to a detached widget remains.
void removeAll(std::vector<Widget*>& widgets) {
    for (Widget* w : widgets)
        if (w && w->getParent()) w->removeFromParent();
    widgets.clear();
}

// The member's text; "" when the text is no JSON object or lacks it.
std::string deviceMember(const Json::Value& device, const char* key) {
    // The object test comes first because JsonCpp treats a lookup by name in an array or a string
    // as an error. A member that is present but no string, such as a number, also gives "".
    return device.isObject() && device[key].isString() ? device[key].asString() : "";
}

}  // namespace

// --- documents --------------------------------------------------------------------------------

const UIOptionDoc::Record UIOptionDoc::kRecords[kRecordCount] = {
    {"OPTION_INFO_RULE", "icon_document", "OptionDoc.rule", "OPTION_INFO_RULE_URL_A"},
    {"OPTION_INFO_COPYRIGHT", "icon_copy", "OptionDoc.copy", "OPTION_INFO_COPYRIGHT_URL_A"},
    {"OPTION_INFO_TRADE_LAW", "icon_document", "OptionDoc.trade", "OPTION_INFO_TRADE_LAW_URL_A"},
    {"OPTION_INFO_FUND_SETTLEMENT", "icon_document", "OptionDoc.fund", "OPTION_INFO_FUND_SETTLEMENT_URL_A"},
};

UIOptionDoc* UIOptionDoc::create() { return made(new UIOptionDoc()); }

UIOptionDoc::~UIOptionDoc() { removeAll(mButtons); }

bool UIOptionDoc::init() {
    if (!initScreen(80, "OPTION_ITEM_INFO")) return false;
    mpTemplate = button("button_template");
    hideTemplate(mpTemplate);
    build();
    scheduleUpdate();
    return true;
}

void UIOptionDoc::build() {
    auto* view = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView"));
    if (view && mpTemplate) {
        const float h = mpTemplate->getSize().height;
        const float width = view->getInnerContainerSize().width;
        float height = view->getInnerContainerSize().height;
        // The inner area holds at least two rows, enough for four records in two columns. With a
        // template 100 high the minimum is 208; a taller area keeps its size and scroll position.
        if (height < (h + 4.f) * 2.f) {
            height = (h + 4.f) * 2.f;
            view->setInnerContainerSize(engine::Size(width, height));
            view->jumpToTop();
        }
        std::vector<GridButton> buttons;
        for (const Record& r : kRecords) buttons.push_back({r.textID, r.icon, r.button});
        mButtons = placeGridButtons(mpTemplate, width, height, buttons);
    }
    setText(mpRootWidget, "text_lead", "OPTION_INFO_HELP_TEXT");
    // This screen fills in no user id, so the frame meant for it is hidden.
    if (Widget* frame = find("frame_userID")) frame->setVisible(false);
}

void UIOptionDoc::update(float dt) {
    GUIBase::update(dt);
    const std::string name = releasedName();
    if (name.empty()) return;
    for (const Record& r : kRecords) {
        // The table's name is looked for inside the released name, so a longer name that contains
        // it matches too.
        if (name.find(r.button) == std::string::npos) continue;
        // Consumed before the page is opened, or the next update would find the same release and
        // open it a second time.
        clearReleasedName();
        // The platform opens only web addresses, whatever the text holds.
        libplatformmisc::openUrl(textOf(r.urlID));
        return;
    }
}

// --- contact ----------------------------------------------------------------------------------

const UIOptionContact::Topic UIOptionContact::kTopics[kTopicCount] = {
    {"OPTION_CONTACT_CASTLE", "CONTACT_CASTLE_MAIL", "OPTION_CONTACT_MAIL_TITLE_CASTLE",
     "OPTION_CONTACT_MAIL_TEMP_CASTLE"},
    {"OPTION_CONTACT_BATTLE", "CONTACT_BATTLE_MAIL", "OPTION_CONTACT_MAIL_TITLE_BATTLE",
     "OPTION_CONTACT_MAIL_TEMP_BATTLE"},
    {"OPTION_CONTACT_RUBY", "CONTACT_RUBY_MAIL", "OPTION_CONTACT_MAIL_TITLE_RUBY", "OPTION_CONTACT_MAIL_TEMP_RUBY"},
    {"OPTION_CONTACT_DATA_CHANGE", "CONTACT_DATA_CHANGE_MAIL", "OPTION_CONTACT_MAIL_TITLE_DATA_CHANGE",
     "OPTION_CONTACT_MAIL_TEMP_DATA_CHANGE"},
    {"OPTION_CONTACT_OTHER", "CONTACT_OTHER_MAIL", "OPTION_CONTACT_MAIL_TITLE_OTHER",
     "OPTION_CONTACT_MAIL_TEMP_OTHER"},
};

// Only the texts are encoded, each on its own, while the separators of the address stay literal. A
// '&' or '?' inside a title or body therefore cannot end its field early.
std::string UIOptionContact::mailUrl(int topic, const std::string& friendCode, const std::string& deviceText,
                                     bool detailed) {
    if (topic < 0 || topic >= kTopicCount) return "";
    const Topic& t = kTopics[topic];
    std::string userID = textOf("USER_ID");
    // Replaces the first "%s" only: "ID: %s" with the code 123 becomes "ID: 123". A text without
    // the marker is used unchanged, and the friend code then does not appear.
    if (const std::size_t at = userID.find("%s"); at != std::string::npos) userID.replace(at, 2, friendCode);
    // The limits count bytes of the plain text. Cutting after the encoding could split an escape
    // such as %0A and would leave room for far less text.
    userID = cutUtf8(userID, kUserIdBytes);
    const std::string subject = cutUtf8("[" + textOf("GAME_TITLE") + "]" + textOf(t.subjectID), kSubjectBytes);
    using libplatformmisc::uriEncode;
    std::string url = "mailto:" + uriEncode(textOf(t.recipientID)) + "?subject=" + uriEncode(subject) +
                      "&body=" + uriEncode(textOf(t.bodyID)) + uriEncode(userID) + uriEncode("\n");
    if (!detailed) return url + uriEncode(deviceText);
    Json::Value device;
    // The result of the parse is not needed: if no object comes out, deviceMember yields "" for
    // each key and the mail still lists its captions, with empty values.
    Util::JsonValue::parse(deviceText, device);
    // A null key marks a heading without a value. The other entries give caption, value and line
    // break, so a MODEL of "X1" puts X1 straight after the text of OPTION_CONTACT_MAIL_DEVICE.
    const std::pair<const char*, const char*> lines[] = {
        {"OPTION_CONTACT_MAIL_ANDROID", nullptr},
        {"OPTION_CONTACT_MAIL_BRAND", "BRAND"},
        {"OPTION_CONTACT_MAIL_DEVICE", "MODEL"},
        {"OPTION_CONTACT_MAIL_VERSION", "VERSION.RELEASE"},
    };
    for (const auto& [id, key] : lines) {
        url += uriEncode(textOf(id));
        if (key) url += uriEncode(deviceMember(device, key));
        url += uriEncode("\n");
    }
    return url;
}

bool UIOptionContact::openMail(int topic, bool detailed) {
    const std::string url =
        mailUrl(topic, GetCurrentFriendCode(), libplatformmisc::getDeviceIdentifier(), detailed);
    // mailUrl returns "" for a topic outside the table, and the platform is then not called at
    // all.
    return !url.empty() && libplatformmisc::openUrl(url);
}

UIOptionContact* UIOptionContact::create() { return made(new UIOptionContact()); }

UIOptionContact::~UIOptionContact() {
    removeAll(mLines);
    removeAll(mButtons);
    if (mpSeparator && mpSeparator->getParent()) mpSeparator->removeFromParent();
    mpSeparator = nullptr;
}

bool UIOptionContact::init() {
    if (!initScreen(90, "OPTION_CONTACT_TITLE")) return false;
    // The templates stay in the layout, hidden, because build finds them again by name and clones
    // them. The clones copy the hidden state, which is why build switches visibility and touch
    // back on.
    for (const char* name : {"text_contact", "line"})
        if (Widget* w = find(name)) w->setVisible(false);
    if (Widget* t = button("button_template")) {
        t->setVisible(false);
        t->setTouchEnabled(false);
    }
    build();
    scheduleUpdate();
    return true;
}

void UIOptionContact::build() {
    auto* view = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView"));
    Widget* lineTemplate = find("text_contact");
    Widget* separator = find("line");
    Widget* buttonTemplate = button("button_template");
    if (view && lineTemplate && separator && buttonTemplate) {
        const std::vector<std::string> lines = Util::StringUtil::split(textOf("OPTION_CONTACT_BODY"), "\n");
        const float n = static_cast<float>(lines.size());
        const float a = lineTemplate->getSize().height;
        const float l = separator->getSize().height;
        const float b = buttonTemplate->getSize().height;
        const float bw = buttonTemplate->getSize().width;
        const float width = view->getInnerContainerSize().width;
        const float total = a * (n + 1.f) + l + 3.5f * b;
        // The inner area only grows here; a layout that is already tall enough keeps its size.
        if (total > view->getInnerContainerSize().height) view->setInnerContainerSize(engine::Size(width, total));
        view->jumpToTopLeft();
        for (std::size_t k = 0; k < lines.size(); ++k) {
            Widget* w = lineTemplate->clone();
            if (!w) continue;
            w->setVisible(true);
            w->setPosition(engine::Point(0.5f * width, total - static_cast<float>(k + 1) * a));
            lineTemplate->getParent()->addChild(w);
            mLines.push_back(w);
            if (auto* label = dynamic_cast<engine::ui::Label*>(w))
                updateLabelText(label, lines[k].c_str(), true, engine::Color3B(0, 0, 0), 0.f);
        }
        mpSeparator = separator->clone();
        // Two line heights below the last text line, which leaves a gap. In the example with total
        // 432 the lines sit at 402 down to 312 and the separator at 252.
        float y = total - (n + 2.f) * a;
        if (mpSeparator) {
            mpSeparator->setVisible(true);
            mpSeparator->setPosition(engine::Point(0.5f * width, y));
            separator->getParent()->addChild(mpSeparator);
        }
        // Moves from the separator to the middle of the first button row: 252 - 2 - 40 = 210, so
        // the rows follow at 210, 130 and 50.
        y -= l + 0.5f * b;
        InputManager* input = InputManager::getInstance();
        for (int j = 0; j < kTopicCount; ++j) {
            Widget* w = buttonTemplate->clone();
            if (!w) continue;
            w->setName(kTopics[j].button);
            w->setVisible(true);
            w->setTouchEnabled(true);
            // Even topics go left and odd ones right of the middle; a width of 600 and buttons of
            // 280 give x 160 and 440. The row moves down only after a right-hand button, so a pair
            // shares its y and the fifth topic stands alone on the left.
            w->setPosition(engine::Point(j % 2 == 0 ? 0.5f * width - 0.5f * bw : 0.5f * width + 0.5f * bw, y));
            if (j % 2 == 1) y -= b;
            setText(w, "text_name", kTopics[j].button);
            buttonTemplate->getParent()->addChild(w);
            input->setupTouchEvent(w, nullptr);
            mButtons.push_back(w);
        }
    }
    setText(mpRootWidget, "text_lead", "OPTION_CONTACT_HELP");
}

void UIOptionContact::update(float dt) {
    GUIBase::update(dt);
    const std::string name = releasedName();
    if (name.empty()) return;
    for (int j = 0; j < kTopicCount; ++j) {
        if (std::string(kTopics[j].button).find(name) == std::string::npos) continue;
        clearReleasedName();
        // The release is already consumed and the result is not looked at, so a draft that could
        // not be opened takes a new tap to try again.
        openMail(j);
        return;
    }
}

}  // namespace CslTown
