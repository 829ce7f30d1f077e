/*
 * Builds a new town scene for each test and keeps what the chat connection reports. SetUp works in
 * order: master values, texts, the user and the rooms come first, then the town controller, and
 * last the connection that is given both the town and the owner. The owner turns the connection's
 * results into short log strings and passes message batches on to a screen, if one is set. For the
 * outgoing side, tests look through the envelopes the server has stored. The second fixture puts a
 * GUI layer and a window frame on the same scene.
 */
#pragma once
// The group chat's fixture: the town controller on a scene with the fake
// game server behind it, the chat's master values, the player's rooms, and
// an owner that records what the connection tells it and hands the
// messages on to a room screen when one is given.

#include <map>
#include <string>
#include <vector>

#include "../../CastleTown/ApiFixture.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Chat/ChatConnectCtrl.h"
#include "Chat/UIChatTop.h"
#include "GUI/InputManager.h"
#include "Util/TextManager.h"
#include "engine/render/SpriteFrameCache.h"

namespace chattest {

class RecordingOwner : public CslTown::ChatConnectListener {
public:
    void preAddMessage() override {
        calls.push_back("pre");
        if (screen) screen->preAddMessage(first);
    }
    void addMessage(const CslTown::ChatMsg& msg) override {
        added.push_back(msg.messageID);
        if (screen) screen->addMessage(msg);
    }
    // The screen gets the flag before it is cleared, so preAddMessage and postAddMessage of one
    // batch see the same value. It is cleared without a screen too, and tests wait on it to learn
    // that the first fetch has ended.
    void postAddMessage(int firstNewID) override {
        calls.push_back("post " + std::to_string(firstNewID));
        if (screen) screen->postAddMessage(first, firstNewID);
        first = false;
    }
    void sendMessageCallback(bool failed) override { calls.push_back(failed ? "send failed" : "send"); }
    void sendCreateRoomCallback(bool failed, uint64_t roomID) override {
        calls.push_back(failed ? "create failed" : "create " + std::to_string(roomID));
    }
    void renameCallback(bool failed) override { calls.push_back(failed ? "rename failed" : "rename"); }
    void changeConfigCallback(bool failed) override { calls.push_back(failed ? "config failed" : "config"); }
    // Leaves no entry in calls, so a test has to look at members itself.
    void setMemberList(const Json::Value& list) override { members = list; }
    void setRecruitList(const Json::Value& list) override {
        recruits = list;
        calls.push_back("recruits");
    }
    void createRecruitmentCallback(bool failed) override { calls.push_back(failed ? "recruit failed" : "recruit"); }

    std::vector<std::string> calls;
    std::vector<int> added;
    Json::Value members;
    Json::Value recruits;
    CslTown::UIChatTop* screen = nullptr;
    bool first = true;
};

class GroupChatTest : public apitest::ApiTest {
protected:
    static constexpr unsigned kMe = 100001;
    // Above 2147483647, so an ID forced into a signed 32-bit int would not survive.
    static constexpr unsigned long long kBigRoom = 3000000001ull;

    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "chat";
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        for (const char* sheet : {"nc_cmn_marks.plist", "ui_btl_icon.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        master = DataBase::MasterData::sharedMasterData();
        for (auto [id, value] : {std::pair<int, int>{2, 30}, {3, 3}, {24, 5}, {50, 50}, {561, 1}, {646, 1}})
            setValue(id, value);
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        Util::TextManager::getInstance()->initWithJsonFile("text_chs.json");
        Util::TextManager::getInstance()->addWithJsonFile("sys_chs.json");
        CslTown::SetCurrentUserID(kMe);
        player = CslTown::GetCurrentPlayerInfo();
        setRooms(R"([{"chatRoomID": 1001, "name": "Castle friends", "messageID": 3, "memberCount": 4,
                      "notification": 1, "createUserID": 100001},
                     {"chatRoomID": 3000000001, "name": "Night raiders", "messageID": 0, "memberCount": 3}])");
        scene = startScene();
        town = CslTown::MainController::create();
        scene->addChild(town);
        connect = CslTown::ChatConnectCtrl::create(*town, owner);
        scene->addChild(connect);
    }
    // One master value, the others kept.
    void setValue(int id, int value) {
        // Rebuilds the whole array from the map, so values set earlier stay: after 2 = 30 and then
        // 3 = 3 the text holds both records. The ASSERT below leaves only this function, not the
        // test that called it.
        values[id] = value;
        std::string records;
        for (auto [i, v] : values)
            records += (records.empty() ? "" : ",") + std::string("{\"id\": ") + std::to_string(i) +
                       ", \"key\": \"V" + std::to_string(i) + "\", \"value\": " + std::to_string(v) + "}";
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    void setRooms(const std::string& rooms) {
        // Emptied first, so that the new rooms replace the old ones instead of joining them.
        player->mGroupChats.releaseArray();
        player->mGroupChats.initArray(parse("{\"joinChatRoom\": " + rooms + "}"), "joinChatRoom", "chatRoomID");
    }
    // The actions the server has had with that path, oldest first.
    std::vector<Json::Value> sent(const std::string& act) const {
        std::vector<Json::Value> out;
        for (const testkit::GameEnvelope& e : server.envelopes())
            for (const Json::Value& a : e.actions())
                if (a["act"].asString() == act) out.push_back(a);
        return out;
    }
    bool waitSent(const std::string& act, size_t count) {
        // The count covers what the server has stored so far, not just what came after this call,
        // and a larger number passes too.
        return waitFor([&] { return sent(act).size() >= count && idle(); });
    }
    // The text goes into the JSON unescaped, so it must not hold quotes, backslashes or line
    // breaks.
    static std::string message(int id, unsigned user, const std::string& text, const char* time) {
        return "{\"messageID\": " + std::to_string(id) + ", \"userID\": " + std::to_string(user) +
               ", \"name\": \"U\", \"message\": \"" + text + "\", \"messageTime\": \"" + time + "\"}";
    }

    DataBase::MasterData* master = nullptr;
    std::map<int, int> values;
    CslTown::PlayerInfo* player = nullptr;
    engine::Scene* scene = nullptr;
    CslTown::MainController* town = nullptr;
    CslTown::ChatConnectCtrl* connect = nullptr;
    RecordingOwner owner;
};

// The same on the town's interface layer with the window frame: what the
// chat controller and its list screens open on.
class ChatScreenTest : public GroupChatTest {
protected:
    void SetUp() override {
        GroupChatTest::SetUp();
        gui = engine::Node::create();
        scene->addChild(gui, 10);
        town->setGUILayer(gui);
        frame = CslTownBasisWindow::create();
        ASSERT_NE(frame, nullptr);
        scene->addChild(frame);
        // The input manager is one shared instance, so each test starts by resetting it.
        InputManager::getInstance()->reset();
    }

    engine::Node* gui = nullptr;
    CslTownBasisWindow* frame = nullptr;
};

}  // namespace chattest
