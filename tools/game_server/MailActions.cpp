// The development server's mail box: "mailBox/info" answers the sample mails
// (one of each colour type, newest first, one with a long title and a
// message with an early line break); "mailBox/delete" {"mailboxID"} takes
// one out (err 1 for a mail not there) and "mailBox/deleteAll" empties the
// box. The box holds its mails for the server's life.

#include "DevGameServer.h"

namespace devserver {

namespace {

constexpr int kErrBadRequest = 1;

struct SampleMail {
    unsigned mailboxID;
    int type;
    int hoursAgo;
    const char* title;
    const char* message;
};
const SampleMail kMails[] = {
    {5001, 1, 1, "Maintenance notice", "The servers rest tonight\nfrom 2:00 to 4:00. Thank you for waiting."},
    {5002, 2, 5, "Apology for the login trouble of this week", "Rubies were sent to every player's presents."},
    {5003, 3, 26, "Festival", "The spring festival starts tomorrow. Gather your units and win the cup!"},
    {5004, 0, 72, "Welcome to the town", "Build, train and battle.\nYour first presents wait in the box."},
};

Json::Value mailRecord(const SampleMail& m) {
    Json::Value r(Json::objectValue);
    r["mailboxID"] = m.mailboxID;
    r["type"] = m.type;
    r["title"] = m.title;
    r["message"] = m.message;
    r["createDate"] = sampleTimeFromNow(-m.hoursAgo * 3600LL);
    return r;
}

}  // namespace

void DevGameServer::scriptMail() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mails_.clear();
        for (const SampleMail& m : kMails) mails_.push_back(m.mailboxID);
    }
    game_->scriptWith("mailBox/info", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        Json::Value list(Json::arrayValue);
        for (const SampleMail& m : kMails)
            for (unsigned id : mails_)
                if (id == m.mailboxID) list.append(mailRecord(m));
        script.response = list;
        return script;
    });
    game_->scriptWith("mailBox/delete", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const Json::Value& id = request["mailboxID"];
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = mails_.begin(); it != mails_.end(); ++it) {
            if (id.isUInt() && *it == id.asUInt()) {
                mails_.erase(it);
                script.response = Json::Value(Json::objectValue);
                return script;
            }
        }
        script.err = kErrBadRequest;
        return script;
    });
    game_->scriptWith("mailBox/deleteAll", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        mails_.clear();
        script.response = Json::Value(Json::objectValue);
        return script;
    });
}

}  // namespace devserver
