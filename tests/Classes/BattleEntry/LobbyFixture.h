#pragma once
// The lobby's fixture: the town's main scene layer is not needed, only a
// running scene with the town controller (and so its request queue) behind
// the fake game server, the lobby request controller, tuning values and the
// virtual server time at a known instant.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../CastleTown/ApiFixture.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiLeader.h"
#include "BattleEntry/AuiScreens.h"
#include "BattleEntry/AuiVsBase.h"
#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "CastleTown/ConfirmBase.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnit.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "support/JsonText.h"
#include "support/UnitSelectorKit.h"
#include "support/WidgetTap.h"

namespace lobbytest {

// The dialog a ruby confirmation of an entry screen has open (null without).
inline UIDialogBase* confirmDialogOf(const CslTown::ConfirmBase* confirm) {
    auto* steps = dynamic_cast<const CslTown::ConfirmResCtrlBase*>(confirm);
    return steps ? steps->getOpenDialog() : nullptr;
}

// An entry screen stands in as a plain node tagged with its screen's number.
template <int N>
CslTown::BuiBase* makeScreen() {
    CslTown::BuiBase* screen = CslTown::BuiBase::create("Screen" + std::to_string(N), "");
    if (screen) screen->setTag(N);
    return screen;
}
template <int... N>
void setScreenFactories(std::integer_sequence<int, N...>, bool on) {
    (CslTown::AuiCtrl::setScreenFactory(static_cast<CslTown::AuiScreen>(N), on ? &makeScreen<N> : nullptr), ...);
}
inline void setScreenFactories(bool on) {
    setScreenFactories(std::make_integer_sequence<int, static_cast<int>(CslTown::AuiScreen::Count)>(), on);
}

using CslTown::AuiActCmdCtrl;
constexpr auto json = testkit::parseJson;

// Watching on, the rooms' load limits at 145 and 146.
constexpr const char* kRoomTuning =
    R"({"id":472,"key":"AUDIENCE","value":1},{"id":145,"key":"Y","value":145},{"id":146,"key":"R","value":146})";

class LobbyTest : public apitest::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "lobby";
        scene = startScene();
        town = CslTown::MainController::create();
        scene->addChild(town);
        ctrl = AuiActCmdCtrl::create();
        ASSERT_NE(ctrl, nullptr);
        setTuning("");
    }
    void TearDown() override {
        setScreenFactories(false);
        ApiTest::TearDown();
    }

    // The town's interface layer with its window frame, and entry screens
    // that can be made.
    void openTownFrame() {
        gui = engine::Node::create();
        scene->addChild(gui);
        town->setGUILayer(gui);
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
        setScreenFactories(true);
    }
    // The player holds `rubies` rubies.
    static void holdRubies(int rubies) {
        CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
        player->addRubyCount(rubies - player->getRubyCount(), false);
    }
    // The player taps the named button (a released name, as the input
    // manager records it), then frames run until `done` holds.
    bool tapButton(const char* name, const std::function<bool()>& done) {
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
        return pump.runUntil(done, 60);
    }
    // The confirmation's dialog open, then the buttons tapped in turn (each
    // but the last opens the next dialog) until it decides.
    void answerConfirm(CslTown::BuiBase* screen, std::vector<const char*> buttons) {
        CslTown::ConfirmBase* confirm = screen->getConfirmCtrl();
        ASSERT_NE(confirm, nullptr);
        // The screen lets it go once it reads the result.
        confirm->retain();
        struct Keep {
            CslTown::ConfirmBase* confirm;
            ~Keep() { confirm->release(); }
        } keep{confirm};
        for (size_t i = 0; i < buttons.size(); ++i) {
            UIDialogBase* tapped = nullptr;
            ASSERT_TRUE(pump.runUntil(
                [&] {
                    tapped = confirmDialogOf(confirm);
                    return tapped && tapped->getState() == UIDialogBase::STATE_OPEN;
                },
                30))
                << buttons[i];
            ASSERT_EQ(confirm->getResult(), 0) << "undecided while a dialog is open";
            tapped->retain();
            const bool last = i + 1 == buttons.size();
            const bool done = tapButton(buttons[i], [&] {
                return last ? confirm->getResult() != 0 : confirmDialogOf(confirm) != tapped;
            });
            tapped->release();
            ASSERT_TRUE(done) << buttons[i];
        }
    }
    void answerConfirm(CslTown::BuiBase* screen, const char* button) { answerConfirm(screen, std::vector{button}); }
    // The frame with the game's own entry screens, and a lobby opened in
    // `mode` whose first requests have been answered.
    CslTown::AuiCtrl* openLobby(int mode) {
        if (!frame) openTownFrame();
        InputManager::getInstance();  // the screens' buttons take their names from it
        CslTown::registerEntryScreens();
        CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::create(mode, 0, 0);
        if (lobby) answered();
        return lobby;
    }
    // A button released as a tap would release it.
    static void tap(const char* fullName) {
        InputManager::getInstance()->touchEvent(fullName, InputManager::TOUCH_EVENT_BEGAN);
        InputManager::getInstance()->touchEvent(fullName, InputManager::TOUCH_EVENT_ENDED);
    }
    // Texts of the given ids: {"ID": "text", ...}.
    static void addTexts(const Json::Value& texts) {
        Json::Value table(Json::objectValue);
        table["ParamArray"] = Json::Value(Json::arrayValue);
        for (const auto& id : texts.getMemberNames()) {
            Json::Value row;
            row["tid"] = id;
            row["txtString"] = texts[id];
            table["ParamArray"].append(row);
        }
        const std::string text = Json::FastWriter().write(table);
        Util::TextManager::getInstance()->addWithJsonText(text.data(), text.data() + text.size());
    }
    static CslTown::PlayerInfo& player() { return *CslTown::GetCurrentPlayerInfo(); }
    // The stadium is on from castle level `level` (0: the default level).
    static void scheduleStadium(int level) {
        CslTown::StadiumSchedule& stadium = player().mStadiumSchedule;
        stadium.mCastleLv = level;
        stadium.mPassWinMax = stadium.mPassLoseMax = level == 0 ? 0 : 3;
        stadium.mStartDate.parse("2026-01-01 00:00:00");
        stadium.mEndDate.parse("2027-01-01 00:00:00");
    }
    // An open battle event of the schedule's `kind` around the server time.
    static void openEvent(int kind, int eid, int value, const char* start = "2026-01-01 00:00:00",
                          const char* end = "2027-01-01 00:00:00") {
        CslTown::BattleEventSchedule::OpenBattleEventPraram event;
        event.eid = eid;
        event.param1 = value;
        event.startDate.parse(start);
        event.endDate.parse(end);
        player().mBattleEventSchedule.mOpenEvents[kind].push_back(event);
    }
    static engine::ui::Widget* find(GUIBase* screen, const char* name) {
        return screen ? GUIBase::getChildByNameRec(screen->getRootWidget(), name) : nullptr;
    }
    static std::string textOf(GUIBase* screen, const char* parent, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(find(screen, parent), name));
        return label ? label->getStringValue() : "<none>";
    }
    // The letters a count-down wrote into its label, "<none>" without them.
    static std::string timeOf(GUIBase* screen, const char* parent, const char* name) {
        engine::ui::Widget* place = GUIBase::getChildByNameRec(find(screen, parent), name);
        if (!place) return "<none>";
        for (engine::Node* child : place->getChildren())
            if (auto* font = dynamic_cast<GUIFont*>(child)) return font->getStringValue() ? font->getStringValue() : "";
        return "<none>";
    }
    // A frame badge's number, -1 without the badge.
    static int badgeOf(GUIBase* screen, const char* holder, const char* name) {
        engine::ui::Widget* at = find(screen, holder);
        auto* badge = at ? dynamic_cast<GUIBadge*>(at->getChildByName(name)) : nullptr;
        return badge ? badge->getNumber() : -1;
    }
    // Greyed and untouchable.
    static bool locked(engine::ui::Widget* button) {
        return button && !button->isTouchEnabled() && button->getColor() == engine::Color3B(128, 128, 128);
    }
    static bool shown(engine::ui::Widget* widget) { return widget && widget->isVisible(); }

    // The same frame with the screens the game ships where they exist.
    void openTownFrameWithScreens() {
        openTownFrame();
        CslTown::registerEntryScreens();
        // The top the lobby opens at and the multi entry the rooms lead
        // back to stay stand-ins: these cases see the rooms' own roads, and
        // the real top would ask for the league and festival information.
        constexpr int top = static_cast<int>(CslTown::AuiScreen::Top);
        constexpr int multi = static_cast<int>(CslTown::AuiScreen::Multi);
        CslTown::AuiCtrl::setScreenFactory(CslTown::AuiScreen::Top, &makeScreen<top>);
        CslTown::AuiCtrl::setScreenFactory(CslTown::AuiScreen::Multi, &makeScreen<multi>);
    }
    // The server time at `now`, and the frame with the shipped screens
    // registered with the input manager, as the launch makes it first.
    void openShippedScreens(const char* now = "2026-12-28 12:00:00") {
        serverTimeAt(now);
        InputManager::getInstance();
        openTownFrameWithScreens();
    }
    // The tag of the current entry screen, -1 for none.
    static int screenOf(const CslTown::AuiCtrl* lobby) {
        return lobby && lobby->getCurrentScreen() ? lobby->getCurrentScreen()->getTag() : -1;
    }
    // The real leader screen in place of its stand-in (tagged as the
    // stand-ins are, so screenOf still names it).
    static void useLeaderScreen() {
        CslTown::AuiCtrl::setScreenFactory(CslTown::AuiScreen::Leader, [] {
            CslTown::BuiBase* screen = CslTown::AuiLeader::create();
            if (screen) screen->setTag(static_cast<int>(CslTown::AuiScreen::Leader));
            return screen;
        });
    }
    // The player owns these units ({"unitID": .., "leaderSkillLevel": ..}, ...).
    static void ownUnits(const std::string& units) {
        CslTown::DeckInfo& deck = CslTown::GetCurrentPlayerInfo()->getDeckInfo();
        deck.release();
        deck.initWithJson(json("{\"unit\":[" + units + "]}"));
    }
    // A widget of the live unit selector ("decide", "UISelectUnit.unit_10001").
    static engine::ui::Widget* selectorWidget(const std::string& name) { return testkit::unitSelectorWidget(name); }
    // Every error dialog in the scene answered and gone (a modal dialog
    // would take the next case's touches).
    void dismissErrors() {
        std::vector<engine::Node*> open{scene};
        std::vector<ErrorDialog*> found;
        while (!open.empty()) {
            engine::Node* node = open.back();
            open.pop_back();
            if (auto* dialog = dynamic_cast<ErrorDialog*>(node)) found.push_back(dialog);
            for (engine::Node* child : node->getChildren()) open.push_back(child);
        }
        for (ErrorDialog* dialog : found) dialog->removeFromParent();
        ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_OK;
    }
    // A tap on the selector's widget, then a frame; false when there is no
    // such widget.
    bool tapSelector(const std::string& name) {
        if (!testkit::tapWidget(selectorWidget(name))) return false;
        pump.step(1);
        return true;
    }

    void setTuning(const std::string& records) {
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
            "{\"ParamArray\":[" + records + "]}"));
    }
    // Text table entries {id, text}, each id shown as its text.
    static void setTexts(std::initializer_list<std::pair<const char*, const char*>> texts) {
        Json::Value table;
        for (const auto& [id, text] : texts) {
            Json::Value record;
            record["tid"] = id;
            record["txtString"] = text;
            table["ParamArray"].append(record);
        }
        const std::string compact = Json::writeString(Json::StreamWriterBuilder(), table);
        ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(compact.data(), compact.data() + compact.size()));
    }
    // A released button, as a finger lifted from it.
    static void tap(const std::string& name) {
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
    }
    static std::string released() {
        const char* name = InputManager::getInstance()->getLastReleasedName(false);
        return name ? name : "";
    }
    // A widget of the current screen by its name.
    static engine::ui::Widget* widgetOf(const CslTown::AuiCtrl* lobby, const char* name) {
        const CslTown::BuiBase* screen = lobby ? lobby->getCurrentScreen() : nullptr;
        return screen ? GUIBase::getChildByNameRec(screen->getRootWidget(), name) : nullptr;
    }
    // The last action of that path the server received.
    Json::Value lastAction(const char* act) const {
        const auto all = server.envelopes();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            const Json::Value found = it->action(act);
            if (!found.isNull()) return found;
        }
        return Json::Value();
    }
    // The virtual server time reads `text` now.
    void serverTimeAt(const char* text) {
        HTTPDataMediator::msLastServerTime.parse(text);
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
    }
    // Frames until the access has ended.
    bool answered() {
        return waitFor([&] { return ctrl->isAccEnd() && idle(); });
    }
    // The actions of the last envelope the server received.
    std::vector<std::string> lastActs() const {
        const auto all = gameServer->envelopes();
        return all.empty() ? std::vector<std::string>{} : all.back().acts();
    }

    // --- the matchmaking poller's waiting room

    // A plain node stands in for the waiting room that holds the poller.
    void openRoom() {
        room = engine::Node::create();
        scene->addChild(room);
    }
    CslTownBtlEntryPolling* add(CslTownBtlEntryPolling* poller) {
        if (poller) room->addChild(poller);
        return poller;
    }
    // Answers arrive while the clock stands: frames of no time until
    // nothing is in flight, so that timings count frames of the poller's
    // own waiting only.
    void settle(std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (HTTPDataMediator::getOutstandingCount() > 0 && std::chrono::steady_clock::now() < end) {
            director()->mainLoop(0.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            settle(settleLimit);
            pump.step();
            settle(settleLimit);
        }
    }
    // Every action of that path the game server received, oldest first.
    std::vector<Json::Value> sent(const std::string& act) const {
        std::vector<Json::Value> out;
        for (const auto& envelope : gameServer->envelopes())
            for (const auto& action : envelope.actions())
                if (Util::JsonValue::getString(action, "act") == act) out.push_back(action);
        return out;
    }
    size_t count(const std::string& act) const { return sent(act).size(); }
    // Frames until one more action of `act` went out; -1 when none within `max`.
    int framesUntilNext(const std::string& act, int max) {
        const size_t before = count(act);
        for (int n = 1; n <= max; ++n) {
            frames();
            if (count(act) > before) return n;
        }
        return -1;
    }
    // The actions of the next envelope that goes out.
    std::vector<std::string> nextActs() {
        const size_t before = gameServer->envelopeCount();
        for (int n = 0; n < 10 && gameServer->envelopeCount() == before; ++n) frames();
        return lastActs();
    }

    // --- the room selection and the entry code

    // The frame with the shipped screens, the room tuning, texts that tell
    // the states apart, and a free server.
    void openRoomScreens() {
        InputManager::getInstance();  // made at launch: the screens register with it
        openTownFrameWithScreens();
        setTuning(kRoomTuning);
        setTexts({{"AUI_TXT_INROOM", "%d of %d"},
                  {"AUI_ROOM_STAT1", "calm"},
                  {"AUI_ROOM_STAT2", "busy"},
                  {"AUI_ROOM_STAT3", "full"},
                  {"AUI4_MULTI_SIEGE_GUIDE_LEAGUE", "league guide"},
                  {"AUI_TXT_JOIN_LG", "join league"},
                  {"AUI_TXT_VIEW_VS1", "watch versus"}});
        roomUse(1, 100.0);
        CslTown::AuiCtrl::sbViewerMode = false;
    }
    void roomUse(int possible, double rate) {
        Json::Value answer;
        answer["entryPossible"] = possible;
        answer["rate"] = rate;
        server.script("matching/isRoomUse", answer);
    }
    // How many actions of that path the server received.
    int asked(const char* act) const {
        int count = 0;
        for (const auto& envelope : server.envelopes()) count += envelope.action(act).isNull() ? 0 : 1;
        return count;
    }
    // Frames until the screen has taken the answer to one more room request.
    bool listed(int before) {
        const bool done = waitFor([&] {
            return asked("gps/info2") > before && ctrl->mNearListReceived && ctrl->isAccEnd() && idle();
        });
        pump.step(1);
        return done;
    }
    // A lobby at the top switched to `mode`, its rooms listed.
    CslTown::AuiCtrl* openRooms(const char* rooms, int mode = 25, bool watching = false) {
        server.script("gps/info2", json(rooms));
        const int before = asked("gps/info2");
        CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::create(7, 0, 0);
        if (!lobby) return nullptr;
        CslTown::AuiCtrl::sbViewerMode = watching;  // a new lobby starts outside it
        lobby->setMode(mode);
        EXPECT_TRUE(listed(before));
        return lobby;
    }
    // A lobby at the top switched to the entry code.
    CslTown::AuiCtrl* openCode(bool watching = false) {
        CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::create(7, 0, 0);
        CslTown::AuiCtrl::sbViewerMode = watching;
        if (lobby) lobby->setMode(115);
        pump.step(1);
        return lobby;
    }
    // Taps, a frame each.
    void type(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            tap(name);
            pump.step(1);
        }
    }
    // The five digit places, left to right ("num5" first).
    static std::string places(const CslTown::AuiCtrl* lobby) {
        std::string shown;
        for (int k = 5; k >= 1; --k) {
            auto* font = dynamic_cast<GUIFont*>(widgetOf(lobby, ("NC_number_" + std::to_string(k)).c_str()));
            shown += font ? font->getStringValue() : "?";
        }
        return shown;
    }
    static std::string labelText(const CslTown::AuiCtrl* lobby, const char* name,
                                 engine::ui::Widget* under = nullptr) {
        engine::ui::Widget* w = under ? GUIBase::getChildByNameRec(under, name) : widgetOf(lobby, name);
        auto* label = dynamic_cast<engine::ui::Label*>(w);
        return label ? label->getStringValue() : "<none>";
    }
    // The room buttons of the cells made, in cell order.
    static std::vector<std::string> roomButtons(const CslTown::AuiCtrl* lobby) {
        std::vector<std::string> names;
        for (int k = 0;; ++k) {
            char cellName[32];
            std::snprintf(cellName, sizeof cellName, "unit_list%03d", k);
            engine::ui::Widget* cell = widgetOf(lobby, cellName);
            if (!cell) break;
            std::string found = "<no button>";
            for (int i = 0; i < 20; ++i) {
                if (GUIBase::getChildByNameRec(cell, "AuiSelRoom.roomBtn" + std::to_string(i))) {
                    found = "roomBtn" + std::to_string(i);
                }
            }
            names.push_back(found);
        }
        return names;
    }
    // The error dialogs over the scene and over the window frame.
    std::vector<ErrorDialog*> shownDialogs() const {
        std::vector<ErrorDialog*> shown = director()->getRunningScene()->getChildrenOfType<ErrorDialog>();
        if (frame) {
            for (ErrorDialog* d : frame->getChildrenOfType<ErrorDialog>()) shown.push_back(d);
        }
        return shown;
    }
    // OK on the open error dialog, and a few frames.
    void answerDialog() {
        tap("ErrorDlg.dialog_ok");
        ASSERT_TRUE(waitFor([&] { return ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE; }));
        pump.step(2);
    }

    engine::Scene* scene = nullptr;
    CslTown::MainController* town = nullptr;
    AuiActCmdCtrl* ctrl = nullptr;
    engine::Node* gui = nullptr;
    CslTownBasisWindow* frame = nullptr;
    engine::Node* room = nullptr;
    // The server the requests go to.
    testkit::FakeGameServer* gameServer = &server;
    std::chrono::seconds settleLimit{10};
};

// --- the waiting rooms

constexpr unsigned kRoomPlayer = 100001;

// A waiting room's answer: the player's team and the other team's members
// ({"id": "name", ...}), the team state, and the battle server once matched.
inline Json::Value roomAnswer(const std::string& mine, const std::string& theirs, int state = 1, bool matched = false) {
    auto ids = [](const std::string& list) {
        Json::Value members = json("{" + list + "}");
        Json::Value out(Json::arrayValue);
        for (const std::string& id : members.getMemberNames()) out.append(std::stoi(id));
        return out;
    };
    auto records = [](const std::string& list) {
        Json::Value members = json("{" + list + "}");
        Json::Value out(Json::objectValue);
        for (const std::string& id : members.getMemberNames()) {
            out[id]["name"] = members[id];
            out[id]["entryDate"] = "2026-12-28 11:59:" + std::to_string(10 + (std::stoi(id) % 40));
        }
        return out;
    };
    Json::Value answer = json(R"({"errorCode": 0, "myTeamInfo": {"teamID": 12, "createDate": "2026-12-28 12:00:00"},
        "enemyTeamInfo": {"teamID": 11}, "battleInfo": {"teamID1": 12, "teamID2": 11}})");
    answer["myTeamInfo"]["state"] = state;
    answer["myTeamMemberIDArray"] = ids(mine);
    answer["myTeamMemberList"] = records(mine);
    answer["enemyTeamMemberIDArray"] = ids(theirs);
    answer["enemyTeamMemberList"] = records(theirs);
    if (matched) answer["roomInfo"] = json(R"({"ip_addr": "127.0.0.1", "port": 4000, "roomID": 9})");
    return answer;
}

// The waiting rooms' fixture: the shipped screens in the town's frame, the
// player 100001, quick polls and short clocks, and every action answered
// with one scripted room answer until a case changes it.
class WaitingRoomTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        serverTimeAt("2026-12-28 12:00:00");
        CslTown::InitCurrentUserDefault(kRoomPlayer);
        CslTown::SetCurrentUserID(kRoomPlayer);
        InputManager::getInstance();
        openTownFrameWithScreens();
        CslTown::AuiCtrl::sbViewerMode = false;
        CslTown::AuiCtrl::siRoomMode = 1;
        audience(false);
        answerAll(roomAnswer(R"("100001": "YOU")", ""));
    }
    void TearDown() override {
        CslTown::AuiCtrl::siRoomMode = 0;
        CslTown::AuiCtrl::sbViewerMode = false;
        LobbyTest::TearDown();
    }
    // Polls every 100 ms, a 3 s clock (10 s for the audience), spectators on or off.
    void audience(bool on) {
        setTuning(std::string(R"({"id":900,"key":"MATCHING_POLLING_INTERVAL_MILLISEC","value":100},)") +
                  R"({"id":519,"key":"CLOCK","value":3},{"id":520,"key":"AUDIENCE_CLOCK","value":2},)" +
                  R"({"id":472,"key":"AUDIENCE","value":)" + (on ? "1" : "0") + "}");
    }
    void answerAll(const Json::Value& response, int err = 0) {
        testkit::ActionScript script;
        script.response = response;
        script.err = err;
        server.setDefault(script);
    }
    // A lobby at the top switched to the room's mode; its first frame run.
    template <class Room>
    Room* openRoomIn(int mode, bool rematch = false, bool watching = false) {
        lobby = CslTown::AuiCtrl::create(7, 0, 0);
        if (!lobby) return nullptr;
        CslTown::AuiCtrl::sbViewerMode = watching;  // a new lobby starts outside it
        lobby->mbLeagueRematch = rematch;
        lobby->setMode(mode, 0);
        auto* made = dynamic_cast<Room*>(lobby->getCurrentScreen());
        if (made) made->retain();
        held = made;
        return made;
    }
    // Frames until the room reaches `step` (false after `max` frames).
    template <class Room>
    bool untilStep(Room* r, int step, int max = 200) {
        for (int i = 0; i < max; ++i) {
            if (r->getStep() == step) return true;
            frames(1);
        }
        return r->getStep() == step;
    }
    std::string onlyDialog() {
        const std::vector<ErrorDialog*> shown = dialogs();
        return shown.size() == 1 ? shown[0]->getDialogID() : "<" + std::to_string(shown.size()) + " dialogs>";
    }
    static std::string slotName(CslTown::AuiVsBase* r, int slot) {
        engine::ui::Widget* holder = r->slotWidget("user_name%d", slot);
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(holder, "user_name"));
        return label ? label->getStringValue() : "<none>";
    }
    // Frames until the lobby is in `mode`, which a battle mode leaves on the
    // next frame for the battle (the lobby is not touched after that). Each
    // frame waits for the answers in flight, as the poller's own do.
    bool untilMode(int mode, int max = 60) {
        for (int i = 0; i < max; ++i) {
            if (CslTown::AuiCtrl::getInstance() && CslTown::AuiCtrl::getInstance()->getMode() == mode) return true;
            frames(1);
        }
        return false;
    }
    void release() {
        if (held) held->release();
        held = nullptr;
    }

    CslTown::AuiCtrl* lobby = nullptr;
    engine::Ref* held = nullptr;
};

}  // namespace lobbytest
