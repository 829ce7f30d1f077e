/*
 * Turns collected event entries into boards that show and hide themselves by counting frames. The
 * controller gathers entries by group, and setUp gives those current at that moment consecutive
 * turn numbers before create attaches each board to its entry's holder. From then on a board runs
 * alone: update checks the period, then the start delay, then the hidden or shown count. Boards of
 * a group share no state; they keep in step because their delays and hidden spans come from the
 * same count.
 */
#include "CastleTown/CsltBattleEventBorad.h"

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/TextManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace {
// The start is included and the end is not, so where one period ends at the moment the next
// starts, only the later one holds.
bool isCurrent(const CsltBattleEventBorad::EVENT_DATA& data) {
    const Util::DateTime& now = HTTPDataMediator::getVirtualServerTime();
    return data.start <= now && now < data.end;
}
}  // namespace

CsltBattleEventBorad* CsltBattleEventBorad::create(const EVENT_DATA& data, int index, int count) {
    if (!data.holder) return nullptr;
    auto* board = new CsltBattleEventBorad();
    if (!board->initWithData(data, index, count)) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    data.holder->addChild(board);
    return board;
}

bool CsltBattleEventBorad::initWithData(const EVENT_DATA& data, int index, int count) {
    if (!Widget::init()) return false;
    mData = data;
    mData.showCountdown = kTurnFrames;
    // With three boards, index 2 first waits 240 frames; after its 120 shown frames it hides for
    // 240.
    mData.startDelay = static_cast<float>(index) * kTurnFrames;
    // A turn comes round once the other boards of the group have had theirs.
    mData.hidePeriod = kTurnFrames * static_cast<float>(count > 1 ? count - 1 : 1);
    mCount = count;
    mShowLeft = mData.showCountdown;
    setName(kName);
    setVisible(false);
    buildPicture();
    return true;
}

void CsltBattleEventBorad::buildPicture() {
    const DataBase::MasterBattleEventBoard* record =
        DataBase::MasterData::sharedMasterData()->mMasterBattleEventBoardArray.getRecord(mData.boardID, false);
    // Without a record the board stays empty, but it is still attached and runs its turns.
    if (!record) return;
    if (record->loadType == DataBase::MasterBattleEventBoard::LoadType_SpriteFrame && !record->param2.empty()) {
        if (auto* picture = engine::ui::ImageView::create(record->param2, engine::ui::TextureResType::PLIST))
            addChild(picture);
    }
    if (record->isCaptionDrawn()) {
        const char* text = Util::TextManager::getInstance()->getText(record->param3);
        auto* caption = engine::ui::Label::create(text ? text : "", "Helvetica-Bold",
                                                   static_cast<float>(record->fontSize > 0 ? record->fontSize : 18));
        if (caption) {
            caption->setColor(engine::Color3B(static_cast<uint8_t>(record->fontColR),
                                              static_cast<uint8_t>(record->fontColG),
                                              static_cast<uint8_t>(record->fontColB)));
            caption->setPosition(engine::Point(static_cast<float>(record->fontPosOffsetX),
                                               static_cast<float>(record->fontPosOffsetY)));
            addChild(caption);
        }
    }
}

void CsltBattleEventBorad::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

void CsltBattleEventBorad::onExit() {
    unscheduleUpdate();
    Widget::onExit();
}

void CsltBattleEventBorad::update(float) {
    // This test comes first, so no counter moves outside the period: a board made early begins its
    // start delay when the period opens.
    if (!isCurrent(mData)) {
        setVisible(false);
        return;
    }
    if (mData.startDelay > 0.f) {
        mData.startDelay -= 1.f;
        setVisible(false);
        return;
    }
    if (mHideLeft > 0.f) {
        mHideLeft -= 1.f;
        setVisible(false);
        if (mHideLeft <= 0.f) mShowLeft = mData.showCountdown;
        return;
    }
    // The frame that ends a turn is itself hidden, hence the 1 taken off: with a hidePeriod of
    // 120, this frame and 119 more make 120. A board with a count of 1 never gets here and stays
    // visible.
    if (mCount > 1 && mShowLeft <= 0.f) {
        // Its turn is over: the other boards of the group have theirs.
        mHideLeft = mData.hidePeriod - 1.f;
        setVisible(false);
        if (mHideLeft <= 0.f) mShowLeft = mData.showCountdown;
        return;
    }
    setVisible(true);
    if (mCount > 1) mShowLeft -= 1.f;
}

CsltBattleEventBoradCtrl* CsltBattleEventBoradCtrl::create() {
    auto* ctrl = new CsltBattleEventBoradCtrl();
    if (!ctrl->init()) {
        ctrl->release();
        return nullptr;
    }
    ctrl->autorelease();
    return ctrl;
}

void CsltBattleEventBoradCtrl::addEventData(const CsltBattleEventBorad::EVENT_DATA& data) {
    mGroups[data.group].push_back(data);
}

void CsltBattleEventBoradCtrl::setUp() {
    for (const auto& group : mGroups) {
        int current = 0;
        for (const auto& data : group.second) current += isCurrent(data);
        // If A and C are current and B between them is not, A gets turn 0 of 2, C turn 1 of 2, and
        // B a count of 1 with a delay of 120 frames for its list position 1.
        int turn = 0, own = 0;
        for (const auto& data : group.second) {
            const bool now = isCurrent(data);
            if (now) CsltBattleEventBorad::create(data, turn++, current);
            else CsltBattleEventBorad::create(data, own, 1);
            ++own;
        }
    }
    mGroups.clear();
}
