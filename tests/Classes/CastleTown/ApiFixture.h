/*
 * Gives API tests a request, a receiver and a delegate that record what reaches them, and a
 * fixture that joins them to the fake server. SetUp points the engine at a temporary folder and at
 * the server's domain before it creates the mediator. A test then sends requests, turns frames
 * through waitFor until its condition holds, and reads the recorded vectors. TearDown ends the
 * engine before the folder is deleted.
 */
#pragma once
// The engine with a fake game server behind the HTTP manager's domain, a
// live API client, a private writable folder, and helpers to wait for
// answers without moving the clock.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "GUI/ErrorDialog.h"
#include "Util/JsonValue.h"
#include "Util/net/HttpManager.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/DialogKit.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace apitest {

using namespace std::chrono_literals;

// A request of any action with free members.
class TestCmd : public CslTown::ActCmdBase {
public:
    // The members must be an object or null, because toJson asks for their names.
    explicit TestCmd(int cmdID, Json::Value members = Json::Value(Json::objectValue))
        : cmdID_(cmdID), members_(std::move(members)) {}
    void toJson(Json::Value& out) const override {
        out[KeyStr::KEY_ACT] = getCmdString();
        // Written after the action path, so a member under the same key as the path replaces it.
        for (const auto& name : members_.getMemberNames()) out[name] = members_[name];
    }
    int getCmdID() const override { return cmdID_; }

private:
    int cmdID_;
    Json::Value members_;
};

// Receives envelope answers and action responses.
class Receiver : public engine::Ref {
public:
    // The flag is optional and must outlive the receiver, since the destructor writes to it. It
    // lets a test see when the last reference has gone.
    explicit Receiver(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Receiver() override {
        if (destroyed_) *destroyed_ = true;
    }

    void onAnswer(void* answer, int, const char*, void*) {
        // A null answer is recorded too, as false here and a null value in answers, so both
        // vectors keep the same index for one call.
        present.push_back(answer != nullptr);
        // Stores a copy of the value, so the test can read it after the call has returned.
        answers.push_back(answer ? *static_cast<Json::Value*>(answer) : Json::Value());
    }
    void onResponse(const Json::Value& response) {
        responses.push_back(response);
        // The last error and command ID are statics that a later answer may overwrite, so they are
        // read during the callback. Index i of responses, errs and cmdIDs belongs to the same
        // response.
        errs.push_back(CslTown::ActCmdMgr::msLastErr);
        cmdIDs.push_back(CslTown::ActCmdMgr::msLastCmdID);
        // Runs last, so the hook already finds its own response in the vectors.
        if (onEach) onEach(response);
    }

    std::vector<bool> present;
    std::vector<Json::Value> answers;
    std::vector<Json::Value> responses;
    std::vector<int> errs;
    std::vector<int> cmdIDs;
    std::function<void(const Json::Value&)> onEach;

private:
    bool* destroyed_;
};

class ResultDelegateProbe : public HTTPDataMediator::ResultDelegate {
public:
    // The code is appended as a number: code 5 gives "retry:5", and the same code from a download
    // gives "download:5". The order of the events is the order of the calls.
    void onErrRetryMax(EPhpErrCode code) override { events.push_back("retry:" + std::to_string(code)); }
    void onResultMaintenance() override { events.push_back("maintenance"); }
    void onResultBattleMaintenance() override { events.push_back("battleMaintenance"); }
    void onResultAppVersion() override { events.push_back("appVersion"); }
    void onResultAssetBundleVersion() override { events.push_back("assetVersion"); }
    void onResultUnknown() override { events.push_back("unknown"); }
    void onDownloadErrRetryMax(EPhpErrCode code) override { events.push_back("download:" + std::to_string(code)); }
    std::vector<std::string> events;
};

class ApiTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X characters.
        char pattern[] = "/tmp/apitest-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        engine::FileUtils::getInstance()->setWritablePath(root + "/");
        Util::HttpManager::getInstance()->setDomain(server.domain());
        testkit::usePackagedLayouts();
        mediator = new HTTPDataMediator();
        // The delegate is a member of this fixture, so its address is good for one test and is set
        // again for the next.
        HTTPDataMediator::setResultDelegate(&results);
    }
    void TearDown() override {
        EngineTest::TearDown();  // deletes the mediator
        // With an error code, remove_all reports a failure here instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Frames, without moving the clock, until `done` holds.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s) {
        // The limit is measured in real time, since the engine's clock stands still while waiting.
        // The result is whether the condition was met, so callers should assert it.
        return net.runUntilRealTime(done, limit);
    }
    bool idle() { return HTTPDataMediator::getOutstandingCount() == 0; }

    // The scene's error dialogs, oldest first.
    std::vector<ErrorDialog*> dialogs() const {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? scene->getChildrenOfType<ErrorDialog>() : std::vector<ErrorDialog*>{};
    }

    static Json::Value parse(const std::string& text) {
        Json::Value value;
        Util::JsonValue::parse(text, value);
        return value;
    }

    testkit::FakeGameServer server;
    testkit::FramePump net{nullptr};
    HTTPDataMediator* mediator = nullptr;
    ResultDelegateProbe results;
    std::string root;
};

}  // namespace apitest
