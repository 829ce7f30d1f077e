/*
 * Checks how HTTPDataMediator builds its envelopes, routes each answer to its sender and applies
 * the parts of an answer that concern the whole game. Tests of the transfer go through the
 * fixture's local server and run waitFor until the answer is in or nothing is in flight, and only
 * then read the recorded envelopes. Tests of the global parts hand a parsed answer straight to
 * onHttp. Much of the mediator's state is static, so tests set the members they depend on first.
 * Maintenance decoding, URL encoding and the life of the singleton are covered as well.
 */
#include "CastleTown/HTTPDataMediator.h"

#include "ApiFixture.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/PreVersionUpInfo.h"
#include "Util/SaveData.h"
#include "Util/net/URLUtil.h"

namespace apitest {
namespace {

class HTTPDataMediatorTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // The test's own reference; a request in flight holds another, as the receiver lifetime
        // test below shows.
        receiver = new Receiver();
    }
    void TearDown() override {
        ApiTest::TearDown();
        // Comes after the base fixture is down, so the receiver is still there for anything the
        // base does while closing.
        receiver->release();
    }
    Util::SEL_HttpCallBack onAnswer() const { return httpcallback_selector(Receiver::onAnswer); }

    Receiver* receiver = nullptr;
};

// --- the envelope -----------------------------------------------------------------

TEST_F(HTTPDataMediatorTest, EnvelopeGoesOutByteForByteWithItsHeaders) {
    HTTPDataMediator::mAuthID = "auth-1";
    HTTPDataMediator::mSessionKey = 77;
    HTTPDataMediator::requestIsMaintenance(receiver, onAnswer());
    ASSERT_TRUE(waitFor([&] { return receiver->answers.size() == 1; }));

    auto envelopes = server.envelopes();
    ASSERT_EQ(envelopes.size(), 1u);
    const testkit::RecordedRequest& request = envelopes[0].request;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/dataMediator");
    // The JSON members are in byte order, so "AppVer" with its capital comes before "actions", and
    // a newline (%0A) ends the text. Every byte that is not a letter or digit is escaped, which
    // turns the hyphen of auth-1 into %2D. Comparing raw text catches changes of order or escaping
    // that a parsed comparison would miss.
    EXPECT_EQ(request.body,
              "data=%7B%22AppVer%22%3A%223080000%22%2C%22actions%22%3A%5B%7B%22act%22%3A%22castle%2Fconnect%22%2C%"
              "22id%22%3A1%7D%5D%2C%22authID%22%3A%22auth%2D1%22%2C%22platform%22%3A%222%22%2C%22reso%22%3A2%2C%"
              "22sessionKey%22%3A77%7D%0A");
    EXPECT_EQ(request.header("AppVer"), "3.8.0.0");
    EXPECT_EQ(request.header("platform"), "2");
    EXPECT_EQ(request.header("reso"), "2");
    EXPECT_EQ(request.header("AuthID"), "auth-1");
    // Both compression headers are optional and appear only on requests that ask for them.
    EXPECT_FALSE(request.hasHeader("Accept-Encoding"));
    EXPECT_FALSE(request.hasHeader("Encoding"));

    // Asserted before the answer is read, because a receiver can also be called with null.
    ASSERT_TRUE(receiver->present[0]);
    EXPECT_EQ(receiver->answers[0]["actResult"][0]["act"].asString(), "castle/connect");
}

// A batch is written straight from its actions; it must be the body of the
// envelope that holds the same actions with their running fields set.
TEST_F(HTTPDataMediatorTest, BatchBodyIsTheBodyOfTheSameEnvelope) {
    struct Case {
        const char* why;
        const char* authID;
        bool withoutAccount;
        bool lowDefinition;
        unsigned int sessionKey;
    };
    // The ids exercise quotes, spaces, slashes, non-ASCII bytes, an empty id and a long one.
    // Session key 4294967295 is the largest 32-bit unsigned value and would come out negative if
    // it were written as a signed int.
    const Case cases[] = {
        {"known id", "auth-\xe3\x81\x82\"1\"", false, false, 77u},
        {"without account", "auth-1", true, true, 4294967295u},
        {"no id anywhere", "", false, true, 0u},
        {"long id", "0123456789abcdef\u00e9/+ 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
                    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789ab"
                    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789ab"
                    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789ab"
                    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789ab",
         false, false, 1u},
    };
    // Together the actions place their own members before, between and after the running fields in
    // sorted order: "act" before "id", "itemList" and "name" between "id" and "pastSec", "zz"
    // after "vsvrTime". The empty object leaves an action made of running fields alone.
    const Json::Value members[] = {
        parse(R"({"act":"castle/connect"})"),
        // Members of the running fields' names give way to them.
        parse(R"({"act":"user/getData","id":99,"itemList":[1,2],"name":"a b\u0001","pastSec":-1,"zz":{}})"),
        Json::Value(Json::objectValue),
        parse(R"({"AppVer":"x","vsvrTime":null,"\u00e9":1.5})"),
    };
    const char* const times[] = {"2026-01-02 03:04:05", "1970-01-01 09:00:00", "", "2035-12-31 23:59:59"};
    for (const Case& c : cases) {
        HTTPDataMediator::mAuthID = c.authID;
        HTTPDataMediator::mSessionKey = c.sessionKey;
        g_isUseSDResource = c.lowDefinition;
        std::vector<HTTPDataMediator::BatchAction> batch;
        Json::Value envelope(Json::objectValue);
        for (int i = 0; i < 4; ++i) {
            // A BatchAction points at its members rather than owning them, so the array must
            // outlive makeBatchBody. The third action, for example, gets id 3, pastSec 14 and an
            // empty time.
            batch.push_back({&members[i], i + 1, i * 7, times[i]});
            Json::Value action = members[i];
            // Assigning overwrites members of the same name: in the second action id 99 becomes 2
            // and pastSec -1 becomes 7. The batch writer has to reach the same result without
            // changing its input.
            action["id"] = i + 1;
            action["pastSec"] = i * 7;
            action["vsvrTime"] = times[i];
            envelope["actions"].append(action);
        }
        std::string expected;
        HTTPDataMediator::makeEnvelopeBody(envelope, c.withoutAccount, expected);
        std::string body;
        HTTPDataMediator::makeBatchBody(batch.data(), batch.size(), c.withoutAccount, body);
        // Equality of the whole text is required, so a change to one writer has to be made in the
        // other too.
        EXPECT_EQ(body, expected) << c.why;
    }
}

TEST_F(HTTPDataMediatorTest, LowDefinitionResourcesSendReso1) {
    // Set before the request is made, since the value goes into both the envelope and a header.
    g_isUseSDResource = true;
    HTTPDataMediator::mAuthID = "a";
    HTTPDataMediator::requestIsMaintenance(receiver, onAnswer());
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    auto envelopes = server.envelopes();
    ASSERT_EQ(envelopes.size(), 1u);
    // The same value is a number in the envelope but text in the header.
    EXPECT_EQ(envelopes[0].envelope["reso"], Json::Value(1));
    EXPECT_EQ(envelopes[0].request.header("reso"), "1");
}

TEST_F(HTTPDataMediatorTest, AccountFieldsFollowTheAccountIdAndTheFlag) {
    struct Case {
        const char* why;
        const char* known;  // mAuthID before sending
        const char* saved;  // account records 12 and 1
        bool withoutAccount;
        const char* expected;  // authID member and header; null for none
    };
    // An empty mAuthID falls back to the id in the save records. When that is empty too, the
    // member and the header are left out instead of being sent empty, and the flag leaves them out
    // even for a known id.
    const Case cases[] = {
        {"known id", "known", "", false, "known"},
        {"id from the save records", "", "saved-id", false, "saved-id"},
        {"no id anywhere", "", "", false, nullptr},
        {"sent without account", "known", "", true, nullptr},
    };
    for (const Case& c : cases) {
        // Envelopes pile up across the loop, and the check for exactly one below needs a fresh
        // record.
        server.clearEnvelopes();
        HTTPDataMediator::mAuthID = c.known;
        // Both records get the same text, so the cases do not tell which of the two is read first.
        Util::SaveData::setString(12, "AUI", c.saved);
        Util::SaveData::setString(1, "AUI", c.saved);
        Json::Value envelope(Json::objectValue);
        envelope["actions"].append(parse(R"({"act":"user/getData","id":3})"));
        HTTPDataMediator::requestList(envelope, receiver, onAnswer(), c.withoutAccount);
        ASSERT_TRUE(waitFor([&] { return idle(); })) << c.why;
        auto envelopes = server.envelopes();
        ASSERT_EQ(envelopes.size(), 1u) << c.why;
        const Json::Value& sent = envelopes[0].envelope;
        // sessionKey goes out in every case, with or without an account id, and must stay an
        // unsigned number.
        EXPECT_TRUE(sent["sessionKey"].isUInt() && sent["sessionKey"].asUInt() == 0) << c.why;
        EXPECT_EQ(sent["AppVer"], Json::Value("3080000")) << c.why;
        EXPECT_EQ(sent["platform"], Json::Value("2")) << c.why;
        if (c.expected) {
            EXPECT_EQ(sent["authID"].asString(), c.expected) << c.why;
            EXPECT_EQ(envelopes[0].request.header("AuthID"), c.expected) << c.why;
        } else {
            EXPECT_FALSE(sent.isMember("authID")) << c.why;
            EXPECT_FALSE(envelopes[0].request.hasHeader("AuthID")) << c.why;
        }
    }
}

TEST_F(HTTPDataMediatorTest, GzipRequestsAreOneShotAndTheAnswerIsInflated) {
    HTTPDataMediator::mAuthID = "a";
    Json::Value assets = parse(R"({"assets":[{"file":"/a.zip","hash":"00","size":1}],"version":3})");
    // Adds 4000 equal characters, so an answer that was cut short or not inflated shows in the
    // size checked at the end.
    assets["pad"] = std::string(4000, 'p');
    server.script("assets/getList", assets);
    // The asset list asks for a compressed answer by itself; no flag is set for it here.
    HTTPDataMediator::requestAssetsGetList(receiver, onAnswer());
    // Compresses one request body: the next request uses the flag up, so the one after it, sent
    // without setting it again, has no Encoding header.
    HTTPDataMediator::msbEncodeing = true;
    HTTPDataMediator::requestIsMaintenance(receiver, onAnswer());
    HTTPDataMediator::requestIsMaintenance(receiver, onAnswer());
    ASSERT_TRUE(waitFor([&] { return receiver->answers.size() == 3; }));

    auto envelopes = server.envelopes();
    ASSERT_EQ(envelopes.size(), 3u);
    EXPECT_EQ(envelopes[0].request.header("Accept-Encoding"), "gzip");
    EXPECT_EQ(envelopes[0].action("assets/getList")["reso"], Json::Value(2));
    EXPECT_FALSE(envelopes[1].request.hasHeader("Accept-Encoding"));
    EXPECT_EQ(envelopes[1].request.header("Encoding"), "gzip");
    EXPECT_FALSE(envelopes[2].request.hasHeader("Encoding"));
    EXPECT_EQ(receiver->answers[0]["actResult"][0]["response"]["version"], Json::Value(3));
    EXPECT_EQ(receiver->answers[0]["actResult"][0]["response"]["pad"].asString().size(), 4000u);
}

// --- routing of answers -----------------------------------------------------------

TEST_F(HTTPDataMediatorTest, EachAnswerGoesToTheSenderOfItsEnvelope) {
    HTTPDataMediator::mAuthID = "a";
    testkit::ActionScript slow;
    // Keeps the first request out long enough for the second to be sent while it waits.
    slow.delayMs = 200;
    server.script("castle/connect", slow);
    auto* second = new Receiver();
    HTTPDataMediator::requestIsMaintenance(receiver, onAnswer());
    // Sent while the first is still out: it must not take the first one's answer.
    HTTPDataMediator::requestSetUserName("nova", second, httpcallback_selector(Receiver::onAnswer));
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    // Exactly one answer each means that none was lost, swapped or delivered twice.
    ASSERT_EQ(receiver->answers.size(), 1u);
    ASSERT_EQ(second->answers.size(), 1u);
    EXPECT_EQ(receiver->answers[0]["actResult"][0]["act"].asString(), "castle/connect");
    EXPECT_EQ(second->answers[0]["actResult"][0]["act"].asString(), "user/rename");
    second->release();
}

TEST_F(HTTPDataMediatorTest, ReceiverLivesUntilItsAnswerAndAForgottenOneIsNeverCalled) {
    HTTPDataMediator::mAuthID = "a";
    // The delay leaves time to release and forget the receivers before any answer can arrive.
    server.setDelay(100);
    server.setAnswerMembers(parse(R"({"serverTime":"2020-05-06 07:08:09"})"));
    bool keptDestroyed = false;
    bool forgottenDestroyed = false;
    // The flag lives outside the object, so the test can still read it once the receiver is gone.
    auto* kept = new Receiver(&keptDestroyed);
    auto* forgotten = new Receiver(&forgottenDestroyed);
    HTTPDataMediator::requestIsMaintenance(kept, httpcallback_selector(Receiver::onAnswer));
    HTTPDataMediator::requestIsMaintenance(forgotten, httpcallback_selector(Receiver::onAnswer));
    // From here on only the envelope's reference keeps this receiver alive.
    kept->release();
    // Makes the envelope drop its reference. The test's own is then the last one, so the release
    // that follows destroys the object at once instead of after the answer.
    HTTPDataMediator::forgetReceiver(forgotten);
    forgotten->release();
    EXPECT_FALSE(keptDestroyed);
    EXPECT_TRUE(forgottenDestroyed);  // nothing held it any more
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    EXPECT_TRUE(keptDestroyed);  // answered, then let go
    // The global parts of the forgotten envelope's answer were still read.
    EXPECT_EQ(HTTPDataMediator::msLastServerTime.toString(0), "2020-05-06 07:08:09");
}

// A receiver that, going away, asks every envelope to forget it (as the
// asset loader does): the envelope letting it go is not asked twice.
class ForgettingReceiver : public Receiver {
public:
    using Receiver::Receiver;
    ~ForgettingReceiver() override { HTTPDataMediator::forgetReceiver(this); }
};

TEST_F(HTTPDataMediatorTest, AReceiverThatForgetsItselfWhileBeingLetGoIsReleasedOnce) {
    HTTPDataMediator::mAuthID = "a";
    server.setDelay(100);
    bool destroyed = false;
    // Hides the fixture's receiver of the same name, which TearDown still releases separately.
    auto* receiver = new ForgettingReceiver(&destroyed);
    HTTPDataMediator::requestIsMaintenance(receiver, httpcallback_selector(Receiver::onAnswer));
    receiver->release();  // the envelope holds the last reference
    // Runs nested: dropping the last reference starts the destructor, which calls forgetReceiver
    // again for the same object. The envelope must have given up its pointer before it releases,
    // or the inner call would release an object already being destroyed.
    HTTPDataMediator::forgetReceiver(receiver);
    EXPECT_TRUE(destroyed);
    ASSERT_TRUE(waitFor([&] { return idle(); }));
}

TEST_F(HTTPDataMediatorTest, RetriesRunningOutReachTheDelegateAndNotTheReceiver) {
    HTTPDataMediator::mAuthID = "a";
    // Four drops use up the first try and three retries, hence four recorded envelopes. The 2 in
    // "retry:2" matches what toPhpErrCode returns for kReasonRetryMax.
    server.dropConnections(4);
    HTTPDataMediator::requestIsMaintenance(receiver, onAnswer());
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    EXPECT_EQ(server.envelopeCount(), 4u);
    EXPECT_EQ(results.events, std::vector<std::string>{"retry:2"});
    EXPECT_TRUE(receiver->answers.empty());
}

TEST_F(HTTPDataMediatorTest, AnUnrecognisedAnswerReachesTheReceiverAsNull) {
    HTTPDataMediator::mAuthID = "a";
    testkit::Reply reply;
    // The server time in here is well formed, but it is not applied because the answer as a whole
    // is not recognised.
    reply.body = R"({"status":0,"data":{"serverTime":"2020-01-01 00:00:00"}})";
    server.setRawReply(reply);
    HTTPDataMediator::requestIsMaintenance(receiver, onAnswer());
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    // One entry holding false: the receiver is called exactly once, with null, so callbacks must
    // check their answer before reading it.
    EXPECT_EQ(receiver->present, std::vector<bool>{false});
    EXPECT_EQ(HTTPDataMediator::msLastServerTime.mPassedSec, 0);
}

// --- global parts of answers ------------------------------------------------------

TEST_F(HTTPDataMediatorTest, GlobalPartsCallTheDelegateOnce) {
    struct Case {
        const char* answer;
        std::vector<std::string> events;
        bool requireDownload;
    };
    // With result 4 both the code and the newer release call for assets, yet the delegate hears of
    // it once. Result 7 still demands the download but stays silent. Release 3 is newer than the
    // stored 0, while 0 is not. A result or version given as text is ignored, as is an answer that
    // is not an object.
    const Case cases[] = {
        {R"({"result":5})", {"appVersion"}, false},
        {R"({"result":10000})", {"unknown"}, false},
        {R"({"result":4,"assetsInfo":{"releaseVersion":9}})", {"assetVersion"}, true},
        {R"({"result":7,"assetsInfo":{"releaseVersion":9}})", {}, true},
        {R"({"assetsInfo":{"releaseVersion":3}})", {"assetVersion"}, true},
        {R"({"assetsInfo":{"releaseVersion":0}})", {}, false},
        {R"({"result":0,"assetsInfo":{"releaseVersion":"3"}})", {}, false},
        {R"({"result":"5"})", {}, false},
        {R"({"maintenance":{"isMainte":true,"isBattleMainte":true}})", {"maintenance", "battleMaintenance"}, false},
        {R"({"maintenance":{"isBattleMainte":true}})", {"battleMaintenance"}, false},
        {R"({"maintenance":"closed"})", {}, false},
        {R"([1,2])", {}, false},
    };
    for (const Case& c : cases) {
        results.events.clear();
        // Versions and flags outlast an answer, so each case starts from zero; a maintenance flag
        // left over would be announced again by the "closed" case.
        HTTPDataMediator::msiAssetVersion = 0;
        HTTPDataMediator::msbRequireAssetDownload = false;
        MaintenanceInfo::getInstance()->clear();
        Json::Value answer = parse(c.answer);
        // Called directly, so no request has to be in flight and no receiver is involved.
        HTTPDataMediator::onHttp(&answer, 0, "", nullptr);
        EXPECT_EQ(results.events, c.events) << c.answer;
        EXPECT_EQ(HTTPDataMediator::msbRequireAssetDownload, c.requireDownload) << c.answer;
    }
}

TEST_F(HTTPDataMediatorTest, NotMaintenanceObjectKeepsTheFlagsButDispatchesThem) {
    Json::Value first = parse(R"({"maintenance":{"isMainte":true}})");
    HTTPDataMediator::onHttp(&first, 0, "", nullptr);
    // An array is not a maintenance object and changes no flag. isMainte from the first answer
    // still stands and is dispatched again, which gives the second event.
    Json::Value second = parse(R"({"maintenance":[]})");
    HTTPDataMediator::onHttp(&second, 0, "", nullptr);
    EXPECT_EQ(results.events, (std::vector<std::string>{"maintenance", "maintenance"}));
}

TEST_F(HTTPDataMediatorTest, AssetsInfoAnnouncesNewsAndTopicsUntilAdopted) {
    HTTPDataMediator::msiInfoVersion = 2;
    HTTPDataMediator::msiTopicsVersion = 4;
    // Nothing is announced yet, so known versions alone do not count as news.
    EXPECT_FALSE(HTTPDataMediator::isNextInfo(false));
    // The info version 5 is above the known 2 and counts as news; the topics version equals the
    // known 4 and does not.
    Json::Value answer = parse(R"({"assetsInfo":{"infoVersion":5,"topicsVersion":4}})");
    HTTPDataMediator::onHttp(&answer, 0, "", nullptr);
    EXPECT_TRUE(HTTPDataMediator::isNextInfo(false));
    EXPECT_FALSE(HTTPDataMediator::isNextInfo(true));  // announced the one already seen
    // Adopts what was announced: the info version moves from 2 to 5, and with nothing newer left
    // isNextInfo turns false again.
    HTTPDataMediator::resetInfoVersion();
    EXPECT_EQ(HTTPDataMediator::msiInfoVersion, 5);
    EXPECT_EQ(HTTPDataMediator::msiTopicsVersion, 4);
    EXPECT_FALSE(HTTPDataMediator::isNextInfo(false));
    HTTPDataMediator::resetInfoVersion();  // nothing pending: nothing changes
    EXPECT_EQ(HTTPDataMediator::msiInfoVersion, 5);
}

TEST_F(HTTPDataMediatorTest, ReleasedVersionAboveTheInstalledOneMeansAnUpdate) {
    EXPECT_FALSE(PreVersionUpInfo::getInstance()->isPreVersionUp());
    // Equal to the installed version, which must not count as an update; only a greater number
    // does, such as 3080001 below.
    Json::Value same = parse(R"({"appReleaseInfo":{"value":3080000}})");
    HTTPDataMediator::onHttp(&same, 0, "", nullptr);
    EXPECT_FALSE(PreVersionUpInfo::getInstance()->isPreVersionUp());
    Json::Value newer = parse(R"({"appReleaseInfo":{"value":3080001}})");
    HTTPDataMediator::onHttp(&newer, 0, "", nullptr);
    EXPECT_TRUE(PreVersionUpInfo::getInstance()->isPreVersionUp());
    EXPECT_EQ(PreVersionUpInfo::getInstance()->mInstalledVersion, 3080000);
}

// Works on a local object without the fixture, so no server or shared instance takes part.
TEST(MaintenanceInfoDecode, ReadsTimesOnlyUnderTheirNotice) {
    MaintenanceInfo info;
    Json::Value noticed;
    Util::JsonValue::parse(R"({"isMainte":false,"noticeMainte":true,"startTime":"2024-03-01 10:00:00",
        "endTime":"2024-03-01 12:00:00","message":"soon","isOstelleBannerVisible":false,
        "noticeBattleMainte":true,"noBattleStartTime":"2024-03-02 01:00:00","noBattleMessage":"no battles"})",
                           noticed);
    info.decode(noticed);
    EXPECT_TRUE(info.mbNoticeMainte);
    EXPECT_EQ(info.mStartTime.toString(0), "2024-03-01 10:00:00");
    EXPECT_EQ(info.mEndTime.toString(0), "2024-03-01 12:00:00");
    EXPECT_EQ(info.mMessage, "soon");
    EXPECT_FALSE(info.mbOstelleBannerVisible);
    EXPECT_EQ(info.mNoBattleStartTime.toString(0), "2024-03-02 01:00:00");
    // The input has no end time for the battle notice, so this one stays empty although its start
    // time was read.
    EXPECT_EQ(info.mNoBattleEndTime.mPassedSec, 0);
    EXPECT_EQ(info.mNoBattleMessage, "no battles");

    // Without the notices the times empty and the texts stay; wrong types change nothing.
    Json::Value plain;
    // The text "yes" and the number 1 are not booleans, so the two flags keep their earlier
    // values, true and false. The start time and message are present but must not be taken over,
    // because noticeMainte is false.
    Util::JsonValue::parse(R"({"noticeMainte":false,"noticeBattleMainte":"yes","isMainte":1,
        "startTime":"2024-03-05 10:00:00","message":"other"})",
                           plain);
    info.decode(plain);
    EXPECT_FALSE(info.mbNoticeMainte);
    EXPECT_TRUE(info.mbNoticeBattleMainte);
    EXPECT_FALSE(info.mbMainte);
    EXPECT_EQ(info.mStartTime.mPassedSec, 0);
    EXPECT_EQ(info.mMessage, "soon");
    // Flag and time part ways here: the battle notice is still true from the first decode, but its
    // start time has been emptied. Code that reads the times cannot rely on the flag alone.
    EXPECT_EQ(info.mNoBattleStartTime.mPassedSec, 0);

    info.clear();
    // The cleared state of the banner flag is true, unlike the notice flag checked next.
    EXPECT_TRUE(info.mbOstelleBannerVisible);
    EXPECT_FALSE(info.mbNoticeBattleMainte);
    EXPECT_TRUE(info.mMessage.empty());
}

TEST_F(HTTPDataMediatorTest, ADelegateThatGoesAwayIsNeverCalled) {
    {
        ResultDelegateProbe shortLived;
        // The mediator keeps a plain pointer to the probe. Leaving the scope destroys the probe,
        // which must also take it out of the mediator, or the next answer would call through a
        // dangling pointer.
        HTTPDataMediator::setResultDelegate(&shortLived);
    }
    EXPECT_EQ(HTTPDataMediator::mpResultDelegate, nullptr);
    Json::Value answer = parse(R"({"result":5,"maintenance":{"isMainte":true}})");
    // The answer holds both a result code and a maintenance notice, so both paths have to cope
    // with having no delegate.
    HTTPDataMediator::onHttp(&answer, 0, "", nullptr);

    HTTPDataMediator::setResultDelegate(&results);
    {
        ResultDelegateProbe other;
        // Clearing compares the pointer first, so an old delegate that goes away late cannot
        // remove the one registered after it.
        HTTPDataMediator::clearResultDelegate(&other);  // not the registered one: stays
    }
    EXPECT_EQ(HTTPDataMediator::mpResultDelegate, &results);
}

// --- virtual server time ----------------------------------------------------------

TEST_F(HTTPDataMediatorTest, VirtualServerTimeIsLocalTimePlusTheServersLead) {
    // Before any server time it is the local time.
    Util::DateTime local;
    local.setPastMsec(Util::DateTime::millisecNow());
    // Exact equality needs the test clock to stand still between the two readings.
    EXPECT_EQ(HTTPDataMediator::getVirtualServerTime(), local);
    EXPECT_EQ(TestCmd(3).getVServerTime(), local);

    Util::DateTime arrival;
    arrival.parse("2015-01-01 00:00:10");
    // Puts the local clock ten seconds ahead of the server time sent below, so the server's lead
    // is negative: 00:00:00 minus 00:00:10 gives -10 seconds.
    clock.setWallMillis(arrival.getPastMsec());
    HTTPDataMediator::mAuthID = "a";
    server.setAnswerMembers(parse(R"({"serverTime":"2015-01-01 00:00:00"})"));
    HTTPDataMediator::requestIsMaintenance(receiver, onAnswer());
    ASSERT_TRUE(waitFor([&] { return idle(); }));

    // Local time is now 00:00:15. Adding the lead of -10 seconds gives a virtual time of 00:00:05,
    // while getCreateTime stays on the local clock.
    clock.advanceSeconds(5);
    EXPECT_EQ(TestCmd(3).getVServerTime().toString(0), "2015-01-01 00:00:05");
    EXPECT_EQ(TestCmd(3).getCreateTime().toString(0), "2015-01-01 00:00:15");

    // A server time that does not read leaves the lead alone.
    for (const char* bad : {R"({"serverTime":12})", R"({"serverTime":"0000-00-00 00:00:00"})", R"({"serverTime":""})"}) {
        Json::Value answer = parse(bad);
        HTTPDataMediator::onHttp(&answer, 0, "", nullptr);
        EXPECT_EQ(HTTPDataMediator::getVirtualServerTime().toString(0), "2015-01-01 00:00:05") << bad;
    }
}

// --- small rules ------------------------------------------------------------------

TEST(HTTPDataMediatorCodes, SessionEndingCodesAreExactlyTheListed) {
    // The codes form no plain range, so a simple bounds check would be wrong: 1000 and 1002 end
    // the session but 1001 does not.
    for (int code : {1000, 1002, 9999, 10000, 10001, 10002, 10003, 10004, 10025, 10026, 10028, 10200, 10201, 10202,
                     10223, 10225, 10226, 10227, 10229, 10233, 10235}) {
        EXPECT_TRUE(HTTPDataMediator::isFatalPhpErrCode(code)) << code;
    }
    // Mostly the direct neighbours of listed codes, such as 10024 and 10027 around 10025 and
    // 10026, to catch a list that has grown into a range.
    for (int code : {0, 2, 5, 999, 1001, 1003, 9998, 10005, 10024, 10027, 10199, 10203, 10224, 10228, 10234, 10236}) {
        EXPECT_FALSE(HTTPDataMediator::isFatalPhpErrCode(code)) << code;
    }
    EXPECT_EQ(HTTPDataMediator::toPhpErrCode(Util::HttpErrDelegate::kReasonRetryMax), 2);
    EXPECT_EQ(HTTPDataMediator::toPhpErrCode(Util::HttpErrDelegate::kReasonOther), 3);
}

TEST(URLUtil, KeepsLettersAndDigitsAndEncodesEveryOtherByte) {
    EXPECT_STREQ(Util::URLUtil::urlencode("aZ09-\n"), "aZ09%2D%0A");
    // Dot, underscore and tilde are escaped too, although many encoders leave them alone, and a
    // space becomes %20 rather than a plus sign.
    EXPECT_STREQ(Util::URLUtil::urlencode(" ._~+%"), "%20%2E%5F%7E%2B%25");
    // Encoding works byte by byte, so one two-byte UTF-8 character gives two escapes.
    EXPECT_STREQ(Util::URLUtil::urlencode("\xC3\xA9"), "%C3%A9");
    // The explicit length keeps the zero byte in the string; built from the bare literal it would
    // end after "a". The encoder must go by the length as well.
    EXPECT_STREQ(Util::URLUtil::urlencode(std::string("a\0b", 3)), "a%00b");
    EXPECT_STREQ(Util::URLUtil::urlencode(""), "");
}

TEST_F(HTTPDataMediatorTest, ConstructionLoadsTheStoredVersionsAndBecomesTheErrorDelegate) {
    Util::SaveData::setInt(11, "ASSET_VERSION", 12);
    Util::SaveData::setInt(11, "INFO_VERSION", 3);
    Util::SaveData::setInt(11, "TOPICS_VERSION", 4);
    // Zero stands for a version not yet known, which makes the constructor read the stored one;
    // the topics version 6 is not zero and wins over the stored 4.
    HTTPDataMediator::msiAssetVersion = 0;
    HTTPDataMediator::msiInfoVersion = 0;
    HTTPDataMediator::msiInfoVersionFuture = 8;
    HTTPDataMediator::msiTopicsVersion = 6;  // known: kept
    HTTPDataMediator::msiTopicsVersionFuture = 8;
    auto* replacement = new HTTPDataMediator();  // replaces the fixture's
    EXPECT_EQ(Singleton<HTTPDataMediator>::mpInstance, replacement);
    EXPECT_EQ(Util::HttpManager::getInstance()->getErrDelegate(), replacement);
    // Construction leaves no result delegate registered, so whoever wants events has to register
    // after the mediator exists.
    EXPECT_EQ(HTTPDataMediator::mpResultDelegate, nullptr);
    EXPECT_EQ(HTTPDataMediator::msiAssetVersion, 12);
    EXPECT_EQ(HTTPDataMediator::msiInfoVersion, 3);
    // The pending version is reset together with the version that was loaded. For topics nothing
    // was loaded, so the pending 8 stays.
    EXPECT_EQ(HTTPDataMediator::msiInfoVersionFuture, 0);
    EXPECT_EQ(HTTPDataMediator::msiTopicsVersion, 6);
    EXPECT_EQ(HTTPDataMediator::msiTopicsVersionFuture, 8);
    // The destructor has to clear both the error delegate and the instance pointer, since either
    // would otherwise point at freed memory.
    delete replacement;
    EXPECT_EQ(Util::HttpManager::getInstance()->getErrDelegate(), nullptr);
    EXPECT_EQ(Singleton<HTTPDataMediator>::mpInstance, nullptr);
}

}  // namespace
}  // namespace apitest
