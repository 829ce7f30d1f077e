/*
 * Asks the server for the collaboration missions, fills the layout with them and turns taps into
 * opened URLs. init saves the player's collaboration record and sends one batch, the scheme
 * reports first and the list request last. The two callbacks share mbWaiting and mbFailed: after a
 * collaboration error later answers are ignored, otherwise setUp redraws the page. setUp writes a
 * button's action into its name; update picks up the name of a released widget and handleReleased
 * reads the action back out of it.
 */
#include "CastleTown/UICollabo.h"

#include <cstdio>
#include <cstdlib>

#include "CastleTown/ActCmdCollabo.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CollaboWindow.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Util/JsonValue.h"
#include "libs/LibPlatformMisc/OpenUrl.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

// A null parent gives null, so lookups can be chained down the layout and a missing level simply
// ends in null.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

void show(Widget* widget, bool on) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setEnabled(on);
}

void showCaption(Widget* button, const char* name, bool on) {
    if (Widget* caption = child(button, name)) caption->setVisible(on);
}

std::string frameName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_list_%02d", n);
    return name;
}

}  // namespace

UICollabo::UICollabo()
    : Base(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_SCALE),
      Singleton<UICollabo>(this) {}

UICollabo* UICollabo::create() { return replaceLive<UICollabo>([] { return new UICollabo(); }); }

UICollabo::~UICollabo() = default;

bool UICollabo::init() {
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(CollaboWindow::kTitleIcon, "COLLABO_RIBBON_TITLE", nullptr);
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    CollaboWindow::setupPageView(mpRootWidget);
    if (PlayerInfo* player = GetCurrentPlayerInfo()) {
        player->mCollaboEventInfo.save();
        // The request sent at the end of init already covers the stored schemes; left set, the
        // flag would make update send a second one once the wait is over.
        player->mCollaboEventInfo.mSchemeSaved = false;
    }
    scheduleUpdate();
    sendCmd_CollaboInfo();
    return true;
}

void UICollabo::sendCmd_CollaboInfo() {
    std::vector<ActCmdCollaboSetUrlScheme> schemes;
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (const Json::Value* saved = player ? player->mCollaboEventInfo.loadScheme() : nullptr) {
        // The record may come from an older build: only texts the town would store go out.
        for (const Json::Value& text : *saved) {
            // Counts accepted texts, so skipped ones do not use up the limit.
            if (schemes.size() >= CollaboEventInfo::kMaxSchemes) break;
            if (!text.isString() || text.asString().empty() ||
                text.asString().size() > CollaboEventInfo::kMaxSchemeLength)
                continue;
            schemes.emplace_back(text.asString());
            schemes.back().setCallback(this, actcmd_selector(UICollabo::recCmd_CollaboSetUrlScheme));
            schemes.back().setAcceptEncoding(true);
        }
    }
    ActCmdCollaboInfo info;
    info.setCallback(this, actcmd_selector(UICollabo::recCmd_CollaboInfoCallBack));
    info.setAcceptEncoding(true);
    // The pointers are taken after the loop because a growing vector moves its commands and would
    // leave earlier pointers dangling. The list request goes in last, behind the schemes.
    std::vector<const ActCmdBase*> batch;
    for (const ActCmdCollaboSetUrlScheme& scheme : schemes) batch.push_back(&scheme);
    batch.push_back(&info);
    // While this is set, update holds back a newly saved scheme until the answer is in.
    if (CollaboWindow::sendNow(batch)) mbWaiting = true;
}

// Reacts to the scheme error alone. mbFailed makes the answers that follow return at once, so
// several refused schemes in a batch open one dialog, not one each.
void UICollabo::recCmd_CollaboSetUrlScheme(const Json::Value&) {
    if (mbFailed) return;
    if (ActCmdMgr::msLastErr == ActCmdCollaboSetUrlScheme::kErrScheme) {
        mbFailed = true;
        mbWaiting = false;
        CollaboWindow::openErrorIfCollabo(ActCmdMgr::msLastErr);
    }
}

void UICollabo::recCmd_CollaboInfoCallBack(const Json::Value& response) {
    if (mbFailed) return;
    mbWaiting = false;
    if (ActCmdMgr::msLastErr == ActCmdCollaboInfo::kErrCollabo) {
        mbFailed = true;
        CollaboWindow::openErrorIfCollabo(ActCmdMgr::msLastErr);
        return;
    }
    // Errors other than the collaboration one still reach setUp, and a list the response lacks
    // keeps its earlier content. The stored schemes are removed only after a real answer, so a
    // failed request leaves them for the next one.
    const bool answered = ActCmdMgr::msLastErr == 0 && !response.isNull();
    if (Util::JsonValue::has(response, "receiveList"))
        mReceiveList = CollaboRecords::readReceiveList(Util::JsonValue::member(response, "receiveList"));
    if (Util::JsonValue::has(response, "sendList"))
        mSendMap = CollaboRecords::readSendMap(Util::JsonValue::member(response, "sendList"));
    for (int app = 0; app < kAppCount; ++app) mInstallCheck[app] = UIUtil::textOf(kInstallCheckIDs[app]);
    setUp();
    // The schemes were reported only when the lists came back.
    if (answered) {
        if (PlayerInfo* player = GetCurrentPlayerInfo()) player->mCollaboEventInfo.removeScheme();
    }
    WaitingMark::waitOff();
}

// Send ID 0 is the login entry. For the Ostelle button, 3 gives
// "Collabo.button_Ostelle_a.Mission_3".
std::string UICollabo::getButtonName(const std::string& name, int n) {
    if (n == 0) return name + ".Login";
    if (n == -1) return name + ".Inst";
    return name + ".Mission_" + std::to_string(n);
}

// The lookup goes by plain name, so a button renamed by setUpAppButton is not hidden again when a
// later answer brings setUp back here.
void UICollabo::offButton(Widget* widget) {
    if (!widget) return;
    for (const char* name : kAppButtons) {
        Widget* button = child(widget, name);
        if (!button) continue;
        show(button, false);
        for (const char* caption : {"typo_play", "typo_reward", "typo_installation"}) showCaption(button, caption, false);
    }
}

// An app that is not installed gets -1 instead of its send ID, so the tap leads to the store. The
// rename comes last and works once per parent: after it, the lookup by plain name finds nothing.
void UICollabo::setUpAppButton(Widget* parent, int app, int sendID) {
    Widget* button = child(parent, kAppButtons[app]);
    if (!button) return;
    show(button, true);
    const bool installed = mbInstalled[app];
    showCaption(button, installed ? "typo_play" : "typo_installation", true);
    button->setName(getButtonName(kAppButtons[app], installed ? sendID : -1));
}

void UICollabo::setUp() {
    for (int app = 0; app < kAppCount; ++app) mbInstalled[app] = libplatformmisc::isAppInstalled(mInstallCheck[app]);
    Widget* view = child(mpRootWidget, "ScrollView");
    Widget* page = child(view, "null_page");
    Widget* panel = child(page, "frame_panel");
    Widget* received = child(page, "title_mission_01");
    Widget* sent = child(page, "title_mission_02");
    offButton(panel);
    offButton(received);
    if (mbFirstSetUp) {
        for (int app = 0; app < kAppCount; ++app) {
            setUpAppButton(panel, app, 0);
            setUpAppButton(received, app, 0);
        }
    }
    for (const RECEIVE_LIST& mission : mReceiveList) {
        Widget* frame = child(received, frameName(mission.id).c_str());
        if (!frame) continue;
        // Reward icons are added as children, so a second pass would stack them on the first.
        if (mbFirstSetUp) {
            if (Widget* holder = child(frame, "null_item")) {
                for (const ITEM_LIST& reward : mission.itemList) {
                    if (GUIItemIcon* icon =
                            GUIItemIcon::create(static_cast<EItemKind>(reward.kind), reward.itemID, reward.value, false))
                        holder->addChild(icon);
                }
            }
        }
        if (Widget* mark = child(frame, "image_achieve")) mark->setVisible(mission.missionComplete);
    }
    // Groups are looked up by number from 0, so the keys must run without gaps: with keys 0, 1 and
    // 5 the loop tries 0 to 2 and does not reach 5.
    const int groups = static_cast<int>(mSendMap.size());
    for (int s = 0; s < groups; ++s) {
        const auto found = mSendMap.find(s);
        if (found == mSendMap.end()) continue;
        bool allComplete = true;
        Widget* frame = nullptr;
        for (std::size_t j = 0; j < found->second.size(); ++j) {
            const SEND_LIST& entry = found->second[j];
            allComplete = allComplete && entry.missionComplete;
            frame = child(sent, frameName(entry.sendID + 1).c_str());
            if (!frame) continue;
            // The position in the group is the app index. On the second entry the first app's
            // button already carries its new name, so this call leaves it visible.
            offButton(frame);
            if (mbFirstSetUp && j < static_cast<std::size_t>(kAppCount)) setUpAppButton(frame, static_cast<int>(j), entry.sendID);
        }
        if (!frame) continue;
        if (Widget* mark = child(frame, "image_achieve")) mark->setVisible(allComplete);
        if (Widget* mark = child(frame, "image_not_achieve")) mark->setVisible(!allComplete);
    }
    mbFirstSetUp = false;
}

void UICollabo::openScheme(int sendID, int app, bool completeOnly) {
    const auto found = mSendMap.find(sendID);
    if (found == mSendMap.end() || app < 0 || static_cast<std::size_t>(app) >= found->second.size()) return;
    const SEND_LIST& entry = found->second[static_cast<std::size_t>(app)];
    if (completeOnly && !entry.missionComplete) return;
    libplatformmisc::openUrl(entry.urlScheme);
}

void UICollabo::handleReleased(const std::string& name) {
    const auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    if (has(".Inst")) {
        for (int app = 0; app < kAppCount; ++app) {
            if (has(kAppButtons[app])) {
                libplatformmisc::openUrl(UIUtil::textOf(kStoreIDs[app]));
                break;
            }
        }
    } else if (has(".Login")) {
        for (int app = 0; app < kAppCount; ++app) {
            if (has(kAppButtons[app])) {
                openScheme(0, app, false);
                break;
            }
        }
    } else if (has(".Mission_")) {
        for (int app = 0; app < kAppCount; ++app) {
            if (!has(kAppButtons[app])) continue;
            // The button names contain underscores themselves, so the number starts after the last
            // one: "Collabo.button_Ostelle_a.Mission_2" gives "2". An empty number needs its own
            // test because strtol then also stops at the terminator; the range check keeps the
            // cast to int exact.
            const std::string number = name.substr(name.rfind('_') + 1);
            char* end = nullptr;
            const long s = std::strtol(number.c_str(), &end, 10);
            if (number.empty() || *end != '\0' || s < 0 || s > 1000000) return;
            openScheme(static_cast<int>(s), app, true);
            return;
        }
    }
}

void UICollabo::update(float dt) {
    GUIBase::update(dt);
    if (mbRemoved || !getParent()) return;
    if (PlayerInfo* player = GetCurrentPlayerInfo(); player && player->mCollaboEventInfo.mSchemeSaved && !mbWaiting) {
        // Cleared before sending, so one saved scheme causes one request. During a wait the flag
        // stays set and is served afterwards.
        player->mCollaboEventInfo.mSchemeSaved = false;
        sendCmd_CollaboInfo();
    }
    if (takeFramePush()) {
        remove();
        return;
    }
    const std::string name = releasedName();
    if (name.empty()) return;
    // The tap is consumed before it is handled; otherwise the next frame would open the same URL
    // again.
    Singleton<InputManager>::mpInstance->clearLastReleased();
    handleReleased(name);
}

void UICollabo::remove() {
    // The pointer is cleared only while it still names this window, so a list that has already
    // replaced it stays registered.
    if (leaveFrame() && mpInstance == this) mpInstance = nullptr;
}

}  // namespace CslTown
