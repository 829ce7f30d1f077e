#pragma once
// The player's options, kept on the game server ("option/getOptions",
// "option/setOptions"). The four sound settings are mirrored in save record 3
// so that sound is right before the server answers; the chat room
// application and admission switches, which the server does not keep, live
// only there ("CHAT_APPLICATION_ENABLE", "CHAT_ADMISSION_ENABLE").

#include <json/json.h>

#include <map>
#include <string>

#include "CastleTown/ActCmdBase.h"
#include "engine/base/Ref.h"

namespace CslTown {

class OptionInfo : public engine::Ref {
public:
    OptionInfo() = default;
    // Every field copied; the copy is a fresh object with a count of its own.
    OptionInfo(const OptionInfo& other);
    OptionInfo& operator=(const OptionInfo&) = delete;
    // Drops the town's queued requests that would answer to this record.
    ~OptionInfo() override;

    // The "optionList" object; 1.
    int initWithJson(const Json::Value& json);
    // The 21 options sent ("language" is not).
    std::map<std::string, int> getParamAll() const;
    // Busy mark on; queues and forces "option/setOptions" (nothing outside the town).
    void sendCmd_setOption();
    void recCmd_setOptionCallBack(const Json::Value& response);
    // Every option back to its default, nothing confirmed (a new account).
    void clear();

    // A failed save put the options back to what the server last confirmed.
    bool isLastSaveFailed() const { return mLastSaveFailed; }
    // The last answer changed the graphics setting; the town has to be rebuilt.
    bool isReentryRequested() const { return mReentryRequested; }

    int levelup = 1;
    int wanted = 1;
    int researchComp = 1;
    int assaultReport = 1;
    int fullTrainingPoint = 1;
    int trainingResult = 1;
    int treasureHuntComplete = 1;
    int multiQuest = 1;
    int chatToLeague = 1;
    int chatMessage = 1;
    int chatApplication = 1;
    int chatAdmission = 1;
    int music = 1;
    int soundEffect = 1;
    int language = 0;
    int friendVersus = 1;
    int graphicRender = 0;
    int prevGraphicRender = 0;
    int showShout = 1;
    int battleAudience = 1;
    int adminNotification = 1;
    int fastFriendTraining = 0;
    int displayAdvantage = 1;
    int masterBgmVolume = 100;
    int masterSeVoiceVolume = 100;

private:
    void applySound() const;
    void storeSoundRecord() const;
    void readChatSwitches();
    void setParam(const std::string& key, int value);

    std::map<std::string, int> mConfirmed;  // as the server last had them
    bool mHaveConfirmed = false;
    bool mLastSaveFailed = false;
    bool mReentryRequested = false;
};

class ActCmdSetOption : public ActCmdBase {
public:
    explicit ActCmdSetOption(const std::map<std::string, int>& options) : mOptions(options) {}
    int getCmdID() const override { return 17; }
    void toJson(Json::Value& out) const override;

    std::map<std::string, int> mOptions;
};

}  // namespace CslTown
