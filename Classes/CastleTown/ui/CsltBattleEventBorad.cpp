/*
 * Lets the event signs of one signboard spot show in turns, counted in frames. The controller
 * sorts a screen's entries by spot, and setUp() gives a board its place in the order and the
 * number of boards it shares with. After that the boards do not talk to one another: update() runs
 * the same two counters in each, with waitTimer at 0 or above while the board waits and below 0
 * while it shows. They stay in step because they start together and count alike.
 */
#include "CastleTown/ui/CsltBattleEventBorad.h"

#include "Animation/AnmNode.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/GUINode.h"
#include "Util/TextManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"

namespace {

using Record = DataBase::MasterBattleEventBoard;

const Util::DateTime& serverNow() { return HTTPDataMediator::getVirtualServerTime(); }

}  // namespace

// Both ends are excluded: a period from second 100 to second 200 runs from 101 to 199.
bool CsltBattleEventBorad::isRunning(const EVENT_DATA& data, const Util::DateTime& now) {
    return data.start.mPassedSec < now.mPassedSec && now.mPassedSec < data.end.mPassedSec;
}

CsltBattleEventBorad* CsltBattleEventBorad::create(const EVENT_DATA& data, int index, int count) {
    auto* board = new CsltBattleEventBorad();
    if (!board->init(data, index, count)) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool CsltBattleEventBorad::init(const EVENT_DATA& data, int index, int count) {
    if (!Widget::init()) return false;
    mData = data;
    mpContent = engine::Node::create();
    buildContent();
    if (GUINode* wrapped = GUINode::create(mpContent)) addChild(wrapped);
    // The board hangs itself into the layout, and the parent's reference keeps it alive after the
    // autorelease in create().
    if (mData.parent) {
        mData.parent->addChild(this);
        mData.parent->setVisible(true);
        mData.parent->setOpacity(0);
    }
    mData.showTimer = kTurnFrames;
    // The first turns follow each other: board 0 shows on the first frame,
    // board i on frame i x 120 + 1, once board i - 1 has had its 120.
    mData.waitTimer = static_cast<float>(index) * kTurnFrames + (index > 0 ? 1.f : 0.f);
    // After its turn a board waits while each other running board has one.
    mData.waitReset = kTurnFrames * static_cast<float>(count > 2 ? count - 1 : 1);
    mCount = count;
    showContent(false);
    scheduleUpdate();
    return true;
}

void CsltBattleEventBorad::buildContent() {
    const Record* record =
        DataBase::MasterData::sharedMasterData()->mMasterBattleEventBoardArray.getRecord(mData.boardID, true);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Both sprite types load the sheet file in param1, but the sheet type draws no picture here.
    // The frame type goes on to param2 and checks the name first, so an unknown frame is skipped.
    if (record->loadType == Record::LoadType_SpriteFrame || record->loadType == Record::LoadType_SpriteSheet) {
        if (!record->param1.empty()) frames->addSpriteFramesWithFile(record->param1);
    }
    if (record->loadType == Record::LoadType_SpriteFrame && !record->param2.empty() &&
        frames->spriteFrameByName(record->param2)) {
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(record->param2))
            mpContent->addChild(picture);
    } else if (record->loadType == Record::LoadType_Model && !record->param1.empty()) {
        if (AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit(record->param1, record->param2)) {
            model->setLocalZOrder(0);
            if (GUINode* wrapped = GUINode::create(model)) mpContent->addChild(wrapped);
        }
    }
    if (!record->isCaptionDrawn()) return;
    const char* text = Util::TextManager::getInstance()->getText(record->param3);
    auto* caption = engine::ui::Label::create(text ? text : "", "Helvetica-Bold", static_cast<float>(record->fontSize));
    if (!caption) return;
    caption->setPosition(
        engine::Point(static_cast<float>(record->fontPosOffsetX), static_cast<float>(record->fontPosOffsetY)));
    caption->setColor(engine::Color3B(static_cast<uint8_t>(record->fontColR), static_cast<uint8_t>(record->fontColG),
                                      static_cast<uint8_t>(record->fontColB)));
    mpContent->addChild(caption);
}

void CsltBattleEventBorad::showContent(bool shown) {
    if (mpContent && mpContent->isVisible() != shown) mpContent->setVisible(shown);
}

bool CsltBattleEventBorad::isShown() const { return mpContent && mpContent->isVisible(); }

void CsltBattleEventBorad::update(float) {
    if (isRunning(mData, serverNow())) {
        if (mData.waitTimer < 0.f) {
            showContent(true);
            // A board alone on its spot stays shown.
            if (mCount < 2) return;
            mData.showTimer -= 1.f;
            // With two boards, board 0 shows on frames 1 to 120, hides on 121 and waits 120
            // frames. It returns on 241, just as board 1 ends the turn it began on 121.
            if (mData.showTimer <= 0.f) {
                mData.waitTimer = mData.waitReset;
                showContent(false);
            }
        } else {
            showContent(false);
            mData.waitTimer -= 1.f;
            if (mData.waitTimer <= 0.f) {
                // Its turn starts now: a wait left at 0 would give it a second first frame.
                mData.waitTimer = -1.f;
                mData.showTimer = kTurnFrames;
                showContent(true);
            }
        }
        return;
    }
    // Out of its period the turns go on unseen.
    if (mData.waitTimer >= 0.f) {
        // A lone board counts its wait down once and then stays below 0, so it shows on the first
        // frame of its period.
        mData.waitTimer -= 1.f;
        if (mData.waitTimer < 0.f) mData.showTimer = kTurnFrames;
    } else if (mCount > 1) {
        mData.showTimer -= 1.f;
        if (mData.showTimer < 0.f) mData.waitTimer = mData.waitReset;
    }
    showContent(false);
}

CsltBattleEventBoradCtrl* CsltBattleEventBoradCtrl::create() {
    auto* ctrl = new CsltBattleEventBoradCtrl();
    ctrl->init();
    ctrl->autorelease();
    return ctrl;
}

void CsltBattleEventBoradCtrl::addEventData(const CsltBattleEventBorad::EVENT_DATA& data) {
    mGroups[data.groupKey].push_back(data);
}

void CsltBattleEventBoradCtrl::setUp() {
    // One time serves all entries: read anew for each, a period starting in between could give
    // more turn numbers than the count allows for.
    const Util::DateTime now = serverNow();
    for (const auto& group : mGroups) {
        int running = 0;
        for (const auto& data : group.second) running += CsltBattleEventBorad::isRunning(data, now);
        // Of entries A, B and C with B out of its period, A and C get turns 0 and 1 of 2, while B
        // gets index 0 and count 1 and so shares no turns when it starts. The groups are not
        // emptied, so a second call would make the boards again.
        int turn = 0, apart = 0;
        for (const auto& data : group.second) {
            if (CsltBattleEventBorad::isRunning(data, now)) CsltBattleEventBorad::create(data, turn++, running);
            else CsltBattleEventBorad::create(data, apart++, 1);
        }
    }
}
