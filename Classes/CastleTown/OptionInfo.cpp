/*
 * Keeps the player's option values in step between the server, the sound manager and a local save
 * record. initWithJson loads the values, applies the sound and takes a snapshot of them as
 * confirmed. After a change, sendCmd_setOption sends the whole set, and its answer arrives in
 * recCmd_setOptionCallBack. Success makes the current values the new snapshot, while failure puts
 * the old snapshot back. The two chat switches live only in the local record and take no part in
 * sending or rolling back.
 */
#include "CastleTown/OptionInfo.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MainController.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"

namespace CslTown {

using Util::JsonValue;

namespace {

// Despite its name, this record also holds the two chat switches.
constexpr int kSoundRecord = 3;
constexpr const char* kChatApplicationKey = "CHAT_APPLICATION_ENABLE";
constexpr const char* kChatAdmissionKey = "CHAT_ADMISSION_ENABLE";

// May be null; applySound checks for that.
Sound::SoundManager* sound() { return Sound::SoundManager::mpInstance; }

}  // namespace

// Both branches go on to read the chat switches, fill the local record and take the snapshot. The
// result is always 1.
int OptionInfo::initWithJson(const Json::Value& json) {
    // With null or an empty object, only the sound values are reset; the other options keep what
    // they had.
    if (json.isNull() || (json.isObject() && json.empty())) {
        music = soundEffect = 1;
        masterBgmVolume = masterSeVoiceVolume = 100;
        applySound();
    } else {
        const std::pair<const char*, int*> switches[] = {
            {"levelup", &levelup},
            {"wanted", &wanted},
            {"researchComp", &researchComp},
            {"assaultReport", &assaultReport},
            {"fullTrainingPoint", &fullTrainingPoint},
            {"trainingResult", &trainingResult},
            {"treasureHuntComplete", &treasureHuntComplete},
            {"multiQuest", &multiQuest},
            {"chatToLeague", &chatToLeague},
            {"chatMessage", &chatMessage},
            {"showShout", &showShout},
            {"friendVersus", &friendVersus},
            {"graphicRender", &graphicRender},
            {"battleAudience", &battleAudience},
            {"adminNotification", &adminNotification},
        };
        for (const auto& s : switches) JsonValue::readInt(json, s.first, *s.second);
        // Sets the baseline for the callback, which compares it with the saved setting to decide
        // whether the town must be rebuilt.
        prevGraphicRender = graphicRender;

        if (!JsonValue::has(json, "language")) language = 0;
        JsonValue::readInt(json, "language", language);

        // A missing or non-integer switch counts as on.
        music = JsonValue::isInt(json, "music") ? JsonValue::getInt(json, "music") : 1;
        soundEffect = JsonValue::isInt(json, "soundEffect") ? JsonValue::getInt(json, "soundEffect") : 1;
        // An absent key falls back to the local record, then to 100; a key that is present but not
        // an integer gives 100 without looking at the record. With 40 saved locally, no key gives
        // 40, a text value gives 100, and 70 gives 70.
        auto volume = [&json](const char* key, const char* saved) {
            if (!JsonValue::has(json, key)) return Util::SaveData::getInt(kSoundRecord, saved, 100);
            return JsonValue::isInt(json, key) ? JsonValue::getInt(json, key) : 100;
        };
        masterBgmVolume = volume("masterBgmVolume", "BGM_VOLUME");
        masterSeVoiceVolume = volume("masterSeVoiceVolume", "SE_AND_VOICE_VOLUME");
        applySound();
        // Set first, so that 0 stands when the read below writes nothing.
        fastFriendTraining = 0;
        JsonValue::readInt(json, "fastFriendTraining", fastFriendTraining);
        JsonValue::readInt(json, "displayAdvantage", displayAdvantage);
    }

    readChatSwitches();

    bool stored = false;
    const std::pair<const char*, int> mirror[] = {{"SE_ENABLE", soundEffect},
                                                  {"BGM_ENABLE", music},
                                                  {"BGM_VOLUME", masterBgmVolume},
                                                  {"SE_AND_VOICE_VOLUME", masterSeVoiceVolume}};
    // Only fills gaps, with -1 meaning "not stored yet". An entry already there stays even when
    // the loaded value differs: with 40 stored and 70 loaded, the record keeps 40 until
    // storeSoundRecord overwrites it.
    for (const auto& m : mirror) {
        if (Util::SaveData::getInt(kSoundRecord, m.first, -1) != -1) continue;
        Util::SaveData::setInt(kSoundRecord, m.first, m.second);
        stored = true;
    }
    // The record is saved only if an entry was added.
    if (stored) Util::SaveData::save();

    // Must come after all values are read, since this snapshot is what a failed save returns to.
    mConfirmed = getParamAll();
    mHaveConfirmed = true;
    return 1;
}

// Serves as both the set sent to the server and the snapshot for rolling back, so an option left
// out here is neither sent nor restored. The language and the chat switches are not in it.
std::map<std::string, int> OptionInfo::getParamAll() const {
    return {{"levelup", levelup},
            {"wanted", wanted},
            {"researchComp", researchComp},
            {"assaultReport", assaultReport},
            {"fullTrainingPoint", fullTrainingPoint},
            {"trainingResult", trainingResult},
            {"treasureHuntComplete", treasureHuntComplete},
            {"multiQuest", multiQuest},
            {"chatToLeague", chatToLeague},
            {"chatMessage", chatMessage},
            {"music", music},
            {"soundEffect", soundEffect},
            {"friendVersus", friendVersus},
            {"graphicRender", graphicRender},
            {"showShout", showShout},
            {"battleAudience", battleAudience},
            {"adminNotification", adminNotification},
            {"masterBgmVolume", masterBgmVolume},
            {"masterSeVoiceVolume", masterSeVoiceVolume},
            {"fastFriendTraining", fastFriendTraining},
            {"displayAdvantage", displayAdvantage}};
}

// Changes the value in memory only: it neither applies the sound nor saves or sends anything. An
// unknown key is ignored, and the value is stored without a range check.
void OptionInfo::setParam(const std::string& key, int value) {
    int* fields[] = {&levelup,        &wanted,         &researchComp,   &assaultReport,     &fullTrainingPoint,
                     &trainingResult, &treasureHuntComplete, &multiQuest, &chatToLeague,    &chatMessage,
                     &music,          &soundEffect,    &friendVersus,   &graphicRender,     &showShout,
                     &battleAudience, &adminNotification, &masterBgmVolume, &masterSeVoiceVolume,
                     &fastFriendTraining, &displayAdvantage};
    // Paired with fields by index, so a new option needs the same position in both arrays, and an
    // entry in getParamAll.
    const char* keys[] = {"levelup",        "wanted",         "researchComp",   "assaultReport",
                          "fullTrainingPoint", "trainingResult", "treasureHuntComplete", "multiQuest",
                          "chatToLeague",   "chatMessage",    "music",          "soundEffect",
                          "friendVersus",   "graphicRender",  "showShout",      "battleAudience",
                          "adminNotification", "masterBgmVolume", "masterSeVoiceVolume", "fastFriendTraining",
                          "displayAdvantage"};
    for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i)
        if (key == keys[i]) *fields[i] = value;
}

void OptionInfo::readChatSwitches() {
    // A switch never stored counts as on, and a value other than 0 becomes 1.
    chatApplication = Util::SaveData::getInt(kSoundRecord, kChatApplicationKey, 1) != 0 ? 1 : 0;
    chatAdmission = Util::SaveData::getInt(kSoundRecord, kChatAdmissionKey, 1) != 0 ? 1 : 0;
}

// Does nothing without a sound manager. The volumes are passed on as they are, without clamping.
void OptionInfo::applySound() const {
    Sound::SoundManager* s = sound();
    if (!s) return;
    s->setBGMEnabled(music != 0);
    s->setSEEnabled(soundEffect != 0);
    s->setMasterVolume_BGM(masterBgmVolume);
    s->setMasterVolume_SE_and_Voice(masterSeVoiceVolume);
}

// Overwrites all six entries, unlike the gap filling in initWithJson, and saves once at the end.
void OptionInfo::storeSoundRecord() const {
    Util::SaveData::setInt(kSoundRecord, "SE_ENABLE", soundEffect);
    Util::SaveData::setInt(kSoundRecord, "BGM_ENABLE", music);
    Util::SaveData::setInt(kSoundRecord, "BGM_VOLUME", masterBgmVolume);
    Util::SaveData::setInt(kSoundRecord, "SE_AND_VOICE_VOLUME", masterSeVoiceVolume);
    Util::SaveData::setInt(kSoundRecord, kChatApplicationKey, chatApplication);
    Util::SaveData::setInt(kSoundRecord, kChatAdmissionKey, chatAdmission);
    Util::SaveData::save();
}

// The Ref base is built fresh, so the copy has its own reference count. Each member is listed by
// hand, and a new one must be added here or the copy won't carry it over. An answer still on its
// way goes to the object that sent the command, not to the copy.
OptionInfo::OptionInfo(const OptionInfo& other)
    : engine::Ref(),
      levelup(other.levelup),
      wanted(other.wanted),
      researchComp(other.researchComp),
      assaultReport(other.assaultReport),
      fullTrainingPoint(other.fullTrainingPoint),
      trainingResult(other.trainingResult),
      treasureHuntComplete(other.treasureHuntComplete),
      multiQuest(other.multiQuest),
      chatToLeague(other.chatToLeague),
      chatMessage(other.chatMessage),
      chatApplication(other.chatApplication),
      chatAdmission(other.chatAdmission),
      music(other.music),
      soundEffect(other.soundEffect),
      language(other.language),
      friendVersus(other.friendVersus),
      graphicRender(other.graphicRender),
      prevGraphicRender(other.prevGraphicRender),
      showShout(other.showShout),
      battleAudience(other.battleAudience),
      adminNotification(other.adminNotification),
      fastFriendTraining(other.fastFriendTraining),
      displayAdvantage(other.displayAdvantage),
      masterBgmVolume(other.masterBgmVolume),
      masterSeVoiceVolume(other.masterSeVoiceVolume),
      mConfirmed(other.mConfirmed),
      mHaveConfirmed(other.mHaveConfirmed),
      mLastSaveFailed(other.mLastSaveFailed),
      mReentryRequested(other.mReentryRequested) {}

OptionInfo::~OptionInfo() {
    // The player's record goes (a log-out, a reset) while its answer may still
    // be queued: the queue must not release a reference into it later.
    if (MainController::mpInstance) MainController::mpInstance->removeActCmdByTarget(this);
}

void OptionInfo::sendCmd_setOption() {
    // Outside the town nothing is sent, so nothing would take the busy mark off.
    if (!MainController::mpInstance) return;
    // Taken off again by the callback, on success and on failure alike.
    WaitingMark::waitOn();
    ActCmdSetOption cmd(getParamAll());
    // Makes this object the command's target, which is why the destructor removes commands by
    // target.
    cmd.setCallback(this, actcmd_selector(OptionInfo::recCmd_setOptionCallBack));
    MainController::mpInstance->addActCmd(cmd);
    MainController::mpInstance->sendActCmdForce();
}

// Puts the defaults back in memory without touching the sound manager, the local record or the
// server.
void OptionInfo::clear() {
    levelup = wanted = researchComp = assaultReport = fullTrainingPoint = trainingResult = 1;
    treasureHuntComplete = multiQuest = chatToLeague = chatMessage = music = soundEffect = 1;
    chatApplication = chatAdmission = 1;
    language = 0;
    friendVersus = 1;
    graphicRender = prevGraphicRender = 0;
    showShout = battleAudience = adminNotification = 1;
    fastFriendTraining = 0;
    displayAdvantage = 1;
    masterBgmVolume = masterSeVoiceVolume = 100;
    // With the snapshot gone, a failed save has nothing to return to until the next load or
    // successful save.
    mConfirmed.clear();
    mHaveConfirmed = false;
    mLastSaveFailed = false;
    mReentryRequested = false;
}

// The answer's content isn't used; the result is read from ActCmdMgr::msLastErr, where 0 means
// success.
void OptionInfo::recCmd_setOptionCallBack(const Json::Value&) {
    mLastSaveFailed = ActCmdMgr::msLastErr != 0;
    if (mLastSaveFailed) {
        // The server kept the old options: so do we, and say the save failed,
        // rather than showing and saving values nobody stored.
        WaitingMark::waitOff();
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", ActCmdMgr::msLastErr, MainController::mpInstance, nullptr,
                                         nullptr);
        engine::log("OptionInfo: saving the options failed (%d); the previous options stay", ActCmdMgr::msLastErr);
        // Without a snapshot the edited values stay. If the volume was confirmed at 70 and then
        // changed to 30, a failed save brings back 70.
        if (mHaveConfirmed)
            for (const auto& entry : mConfirmed) setParam(entry.first, entry.second);
        // Follows the rollback, so that both the sound heard and the local record get the restored
        // values. The chat switches aren't in the snapshot and are stored as they are now.
        applySound();
        storeSoundRecord();
        return;
    }
    storeSoundRecord();
    // Has to be read before the next line overwrites it, or the change of graphics setting could
    // not be seen.
    const int remembered = prevGraphicRender;
    prevGraphicRender = graphicRender;
    WaitingMark::waitOff();
    mConfirmed = getParamAll();
    mHaveConfirmed = true;
    // Notifications of a kind switched off go from the device too.
    if (this == &GetCurrentPlayerInfo()->mOptionInfo) NotificationCtrl::refresh();
    // The town is rebuilt for a new graphics setting.
    mReentryRequested = (remembered != 0 ? 1 : 0) != graphicRender;
    // Going from 0 to 1 asks for a rebuild, staying at 1 does not. It comes last, once the new
    // options are stored and confirmed; with no town running, only the flag is set.
    if (mReentryRequested && CastleTownMain::mpInstance) CastleTownMain::mpInstance->reentry(false, false);
}

// writeAct puts in the command's own part first, then the options go in as one nested object with
// an integer per key.
void ActCmdSetOption::toJson(Json::Value& out) const {
    writeAct(out);
    Json::Value options(Json::objectValue);
    for (const auto& entry : mOptions) options[entry.first] = entry.second;
    // StaticString lets the JSON library keep the pointer to the key instead of copying it, which
    // suits a literal.
    out[Json::StaticString("options")] = options;
}

}  // namespace CslTown
