/*
 * Picks a league's picture from the master data, fits it to the width of a host widget and can
 * make it pulse. init loads the image and records its natural size, attach remembers the host, and
 * getSetScale derives from these two the resting scale that attach, startAnime and stopAnime all
 * share.
 */
#include "GUI/GUILeagueIcon.h"

#include <algorithm>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"

GUILeagueIcon* GUILeagueIcon::create(int kind, int leagueId) {
    auto* icon = new GUILeagueIcon();
    if (icon->init(kind, leagueId)) {
        icon->autorelease();
        return icon;
    }
    icon->release();
    return nullptr;
}

GUILeagueIcon::~GUILeagueIcon() = default;

bool GUILeagueIcon::init(int kind, int leagueId) {
    if (!engine::ui::ImageView::init()) return false;
    // Swapped for the player's real league before the lookup, so the marker value itself is not
    // used as a record id.
    if (leagueId == kCurrentLeague) leagueId = CslTown::GetCurrentPlayerInfo()->mLeagueClass;
    const DataBase::MasterLeague* league =
        DataBase::MasterData::sharedMasterData()->mMasterLeagueArray.getRecord(leagueId, true);
    const std::string* frame = nullptr;
    if (kind == KIND_EMBLEM) frame = &league->emblem;
    if (kind == KIND_TEXT) frame = &league->textTex;
    if (frame && !frame->empty()) loadTexture(*frame, engine::ui::TextureResType::PLIST);
    // Measured after the texture is loaded, since getSetScale divides by this width. With no image
    // the width may be 0, which getSetScale answers with 1.
    mNaturalSize = getVirtualRendererSize();
    setName(kWidgetName);
    return true;
}

float GUILeagueIcon::getSetScale() const {
    if (!mpAttached || mNaturalSize.width <= 0.f) return 1.f;
    // An 80 wide icon on a 60 wide widget gets 0.75; on a 200 wide one the ratio 2.5 is cut to 1.
    return std::min(1.f, mpAttached->getSize().width / mNaturalSize.width);
}

void GUILeagueIcon::attach(engine::ui::Widget* widget) {
    if (!widget) return;
    // Must be set before getSetScale, which reads the host's width from it.
    mpAttached = widget;
    const float s = getSetScale();
    setScale(s, s);
    setAnchorPoint(widget->getAnchorPoint());
    // Passing false keeps running actions, so a pulse survives the change of parent.
    if (getParent()) removeFromParentAndCleanup(false);
    widget->addChild(this);
}

void GUILeagueIcon::startAnime() {
    const float s = getSetScale();
    // Five steps of 2/15 s make a cycle of 2/3 s: down, back up, then three steps that hold the
    // scale. With a set scale of 0.8 the dip reaches 0.76. The scale is fixed when the sequence is
    // built, so a later attach does not alter a running pulse.
    auto* dip = engine::Sequence::create(engine::ScaleTo::create(kPulseStepSeconds, s * kPulseScale),
                                         engine::ScaleTo::create(kPulseStepSeconds, s),
                                         engine::ScaleTo::create(kPulseStepSeconds, s),
                                         engine::ScaleTo::create(kPulseStepSeconds, s),
                                         engine::ScaleTo::create(kPulseStepSeconds, s));
    runAction(engine::RepeatForever::create(dip));
    mbPulsing = true;
}

void GUILeagueIcon::stopAnime() {
    // Ends every action on the icon, not just the pulse. It may stop in mid-dip, hence the scale
    // is set again below.
    stopAllActions();
    const float s = getSetScale();
    setScale(s, s);
    mbPulsing = false;
}
