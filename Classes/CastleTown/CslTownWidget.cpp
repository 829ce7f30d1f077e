#include "CastleTown/CslTownWidget.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CsltClassUp2.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TouchUnits.h"
#include "GUI/GUIBase.h"
#include "Util/JsonValue.h"
#include "engine/base/Ref.h"

// The answer's target: the request queue keeps it alive until the answer,
// which may come after the HUD is gone.
class CslTownWidget::HelpReceiver : public engine::Ref {
public:
    explicit HelpReceiver(CslTownWidget* hud) : mpHud(hud) {}
    void onAnswer(const Json::Value& response) {
        if (mpHud) mpHud->recvGetHelpRequest(response);
    }
    CslTownWidget* mpHud;
};

CslTownWidget::CslTownWidget() : Singleton<CslTownWidget>(this), mpHelpReceiver(new HelpReceiver(this)) {}

CslTownWidget::~CslTownWidget() {
    mpHelpReceiver->mpHud = nullptr;
    mpHelpReceiver->release();
}

bool CslTownWidget::isHelpRequestPending() const {
    const CslTown::MainController* town = CslTown::MainController::mpInstance;
    return mbHelpRequestPending && town && mHelpRequestTown == town->getGeneration();
}

void CslTownWidget::sendGetHelpRequest(bool force) {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    CslTown::ActCmdMgr* queue = town ? town->getActCmdMgr() : nullptr;
    // A queue that takes nothing (the town is leaving) would never answer.
    if (!queue || !queue->isEnable()) return;
    if (isHelpRequestPending()) {
        if (force) town->sendActCmdForce();
        return;
    }
    CslTown::ActCmdHelpInfo cmd;
    cmd.setCallback(mpHelpReceiver, actcmd_selector(HelpReceiver::onAnswer));
    mbHelpRequestPending = true;
    mHelpRequestTown = town->getGeneration();
    town->addActCmd(cmd);
    if (force) town->sendActCmdForce();
}

void CslTownWidget::recvGetHelpRequest(const Json::Value& response) {
    mbHelpRequestPending = false;
    if (CslTown::ActCmdMgr::msLastErr != 0) return;
    if (mbHelpListHeld) {
        mHeldHelpAnswer = response;
        mbHelpAnswerHeld = true;
        return;
    }
    const Json::Value& list = Util::JsonValue::member(response, "helpList");
    if (!list.isArray()) return;
    CslTown::HelpInfoList fresh;
    for (const Json::Value& entry : list) {
        if (fresh.size() >= kMaxHelpRequests) break;
        if (!entry.isObject()) continue;
        CslTown::HelpInfo help;
        help.initWithJson(entry);
        help.calcTimer();
        // A request answered before stays answered (a cannon fires once).
        for (const CslTown::HelpInfo& old : mHelpList) {
            if (old.mbHandled && old.mUserID == help.mUserID && old.mKind == help.mKind && old.mToken == help.mToken) {
                help.mbHandled = true;
            }
        }
        fresh.push_back(std::move(help));
    }
    mHelpList.swap(fresh);
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    auto* unit = town ? dynamic_cast<CslTown::HelpUnit*>(town->getHelpUnit()) : nullptr;
    const int count = CslTown::countAnswerableHelp(mHelpList);
    if (unit && count > 0) {
        unit->setBadgeCount(count);
        town->frameInHelpUnit();
    }
}

void CslTownWidget::holdHelpList(bool hold) {
    mbHelpListHeld = hold;
    if (hold || !mbHelpAnswerHeld) return;
    mbHelpAnswerHeld = false;
    Json::Value answer;
    answer.swap(mHeldHelpAnswer);
    const int lastErr = CslTown::ActCmdMgr::msLastErr;
    CslTown::ActCmdMgr::msLastErr = 0;  // it was checked when it came
    recvGetHelpRequest(answer);
    CslTown::ActCmdMgr::msLastErr = lastErr;
}

void CslTownWidget::updateUserName() {
    if (mpScreen) mpScreen->setLabelText("user_name", CslTown::GetCurrentUserName(), true);
}

void CslTownWidget::setScreen(GUIBase* screen) {
    mpScreen = screen;
    if (mpScreen) mpScreen->setVisible(mbOpen);
}

void CslTownWidget::open() {
    mbOpen = true;
    if (mpScreen) mpScreen->setVisible(true);
}

void CslTownWidget::close() {
    mbOpen = false;
    if (mpScreen) mpScreen->setVisible(false);
}

void CslTownWidget::closeWithoutGauges() {
    close();
    mbGaugesOpen = true;
}

void CslTownWidget::openClassUpWindow() { CsltClassUp2::create(); }
