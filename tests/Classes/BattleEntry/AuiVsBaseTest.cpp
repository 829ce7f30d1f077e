/*
 * Drives the base class of the versus rooms on its own, without the server: a case opens it from
 * its layout, calls its methods or sets its fields directly, and reads the widgets back. Slots
 * count from 0 in the code and from 1 in the widget names, so slot 4 is drawn by list5, user_name5
 * and so on. What depends on time or on a tapped button takes effect in update(), which is why
 * many cases call update(0.f) after a change. Cases that need a poller or a lobby make one
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BattleEntry/AuiVsBase.h"
#include "CastleTown/BattleUserSortedIDs.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/LabelASFont.h"
#include "LobbyFixture.h"
#include "Util/Sound/SoundManager.h"
#include "support/CueLog.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiVsBase;
using Member = CslTownBtlEntryPolling::ClientInfo;

constexpr const char* kLayout = "cbz_matching_free.ExportJson";
constexpr unsigned kMe = 100001;

// Supplies the room, members with chosen entry dates and readers for the number fonts. The lobby's
// statics are set before each test and cleared after it, since they outlive the room.
class VsBaseTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        InputManager::getInstance();
        openTownFrame();
        CslTown::SetCurrentUserID(kMe);
        AuiCtrl::siRoomMode = 1;
        AuiCtrl::sbViewerMode = false;
        // The four waiting texts differ in their number of dots, so a test can tell which step the
        // animation has reached.
        setTexts({{"AUI_TXT_POLLING", "wait."},
                  {"AUI_TXT_POLLING2", "wait.."},
                  {"AUI_TXT_POLLING3", "wait..."},
                  {"AUI_TXT_POLLING4", "wait...."}});
    }
    void TearDown() override {
        if (sound) sound->removeFromParent();
        AuiCtrl::siRoomMode = 0;
        AuiCtrl::sbViewerMode = false;
        LobbyTest::TearDown();
    }
    // The sound manager with the packaged banks, as at launch.
    bool startSound() {
        // The scene holds the manager once it is added, and TearDown takes it out again. A false
        // result lets the caller stop before it waits for cues that cannot come.
        sound = Sound::SoundManager::create();
        if (!sound) return false;
        scene->addChild(sound);
        sound->loadSoundData();
        return true;
    }
    AuiVsBase* openBase(int battleKind = 51) {
        AuiVsBase* made = AuiVsBase::create(kLayout);
        // The kind is set after create, so whatever create does cannot depend on it; methods
        // called later read it.
        if (made) made->mBattleKind = battleKind;
        return made;
    }
    static Member member(unsigned id, const char* date, int msec = 0) {
        Member m;
        m.mUserID = id;
        m.mName = "user" + std::to_string(id);
        m.mEntryDate.parse(date);
        // Adds milliseconds to the parsed date, which lets two members enter within the same
        // second: 12:00:01 with 700 is 12:00:01.7.
        m.mEntryDate.setPastMsec(m.mEntryDate.getPastMsec() + msec);
        return m;
    }
    static std::string fontText(AuiVsBase* room, const char* name) {
        auto* font = dynamic_cast<GUIFont*>(room->widget(name));
        // A missing widget, or one that is no number font, gives a text no case expects, so the
        // check fails with a message and does not crash.
        return font ? font->getStringValue() : "<none>";
    }
    static engine::Color3B fontColour(AuiVsBase* room, const char* name) {
        auto* font = dynamic_cast<GUIFont*>(room->widget(name));
        // The fallback colour is none of those the clock uses, so a missing font cannot pass for a
        // match.
        return font && font->getLabelASFont() ? font->getLabelASFont()->getColor() : engine::Color3B(1, 2, 3);
    }

    Sound::SoundManager* sound = nullptr;
};

TEST_F(VsBaseTest, TheLayoutCarriesEveryWidgetTheRoomsReach) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    std::vector<std::string> names = {"time_limit", "frame_time", "text_time", "NC_time", "text_warning",
                                      "image_you", "image_partner", "imege_vs", "pivot_center", "code",
                                      "pivot_tap", "code_title", "code_frame", "NC_code", "recruit",
                                      "recruit_title", "observe1", "text_watch", "NC_watch", "unit_lv",
                                      "lv_title", "vs_get_text", "vs_money", "NL_vs_money", "null_right",
                                      "pivot_button", "unit_list_glayout", "image_a_team", "image_b_team",
                                      "icon_time", "time_text1", "time_text2", "time_text3"};
    for (const char* button : {"go_button", "decision_button", "leave_button", "null_button", "vs_near_button",
                               "lv_on_button", "lv_off_button", "recruit_anyone_button", "recruit_nearby_button",
                               "recruit_friend_button", "code_button", "recruit_strong_button",
                               "recruit_rookie_button"})
        names.push_back(std::string("AuiVsBase.") + button);
    for (int n = 1; n <= 6; ++n) {
        for (const char* format : {"list%d", "user_name%d", "unit%d", "icon_friend%d", "icon_star%d", "SC_win%d",
                                   "win_text%d", "NL_umap%d", "unit_obi_umap%d", "unit_obi_castle%d", "NC_clv%d"}) {
            // The longest name, unit_obi_castle with its digit, takes 16 characters, well inside
            // the buffer.
            char name[40];
            std::snprintf(name, sizeof name, format, n);
            names.push_back(name);
        }
        // The first slot is only asked for the common widgets, not for a waiting text, a mask, or
        // a reject or team button.
        if (n == 1) continue;
        names.push_back("entry_text" + std::to_string(n));
        names.push_back("mask" + std::to_string(n));
        names.push_back("AuiVsBase.refusal_button" + std::to_string(n));
        names.push_back("AuiVsBase.team_a_button" + std::to_string(n));
        // Team B buttons are looked for on the right side only, numbers 4 to 6.
        if (n >= 4) names.push_back("AuiVsBase.team_b_button" + std::to_string(n));
    }
    // EXPECT in a loop over the whole list, so one run reports all missing names and not just the
    // first.
    for (const std::string& name : names) EXPECT_NE(room->widget(name.c_str()), nullptr) << name;
    ASSERT_NE(room->widget("unit_list_glayout"), nullptr);
    EXPECT_FALSE(room->widget("unit_list_glayout")->isVisible());
}

TEST_F(VsBaseTest, MembersSortByEntryDateWithTiesByUserIDAndOnlyTheSixLowestIDsCount) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    std::map<unsigned, Member> members;
    for (const Member& m : {member(10, "2026-12-28 12:00:05"), member(20, "2026-12-28 12:00:01"),
                            member(30, "2026-12-28 12:00:01"), member(40, "2026-12-28 12:00:00"),
                            member(50, "2026-12-28 12:00:01", 700), member(60, "2026-12-28 12:00:01", 500),
                            // The seventh: the earliest, but its ID is beyond the six lowest.
                            member(70, "2026-12-28 11:00:00")})
        members[m.mUserID] = m;
    // Filled with other IDs beforehand, to show that sorting replaces the list and does not add to
    // it.
    gBattleUserIDArr = {1, 2, 3};
    room->sortMemberInfo(members);
    // 70 is cut first, as the highest of seven IDs. Then 40 leads with second 0, 20 and 30 share
    // second 1 and go by ID, 60 follows at 1.5 and 50 at 1.7, and 10 comes last at 5.
    const std::vector<unsigned> order = {40, 20, 30, 60, 50, 10};
    ASSERT_EQ(room->mMemberInfoArr.size(), 6u);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(room->mMemberInfoArr[i].mUserID, order[i]) << i;
        EXPECT_EQ(room->mMemberInfoArr[i].mIndex, static_cast<int>(i));
    }
    EXPECT_EQ(gBattleUserIDArr, order) << "the battle reads the same order";
    // An empty list must clear both arrays, or the battle would read the players of an earlier
    // room.
    room->sortMemberInfo({});
    EXPECT_TRUE(room->mMemberInfoArr.empty());
    EXPECT_TRUE(gBattleUserIDArr.empty());
}

TEST_F(VsBaseTest, TheClockStartsFromTheRoomsAgeAndTheLimit) {
    serverTimeAt("2026-12-28 12:00:30");
    // The server time is 12:00:30, and the clock shows the limit less the room's age: 60 less 30
    // gives 30, and a member gets one second less. A date that is missing, unreadable or older
    // than the limit gives the full limit, and so does a spectator's date in the future. Without a
    // limit the host's clock counts from 99, so 69 remain. A huge limit is cut to 3600, which
    // leaves 3570 after 30 seconds.
    struct Case {
        const char* name;
        const char* tuning;
        const char* created;
        bool child;
        bool audience;
        const char* shown;
    } cases[] = {
        {"host, made 30 s ago", R"({"id":519,"key":"L","value":60})", "2026-12-28 12:00:00", false, false, "30"},
        {"member, one second less", R"({"id":519,"key":"L","value":60})", "2026-12-28 12:00:00", true, false, "29"},
        {"older than the limit", R"({"id":519,"key":"L","value":60})", "2026-12-28 11:58:00", false, false, "60"},
        {"no date", R"({"id":519,"key":"L","value":60})", "", false, false, "60"},
        {"no limit", "", "2026-12-28 12:00:00", false, false, "69"},
        {"an unreadable date", R"({"id":519,"key":"L","value":60})", "yesterday", false, false, "60"},
        {"audience", R"({"id":520,"key":"A","value":20})", "2026-12-28 12:00:20", false, true, "10"},
        {"audience, made later", R"({"id":520,"key":"A","value":20})", "2026-12-28 12:01:00", false, true, "20"},
        {"audience, no limit", "", "2026-12-28 12:00:25", false, true, "5"},
        {"a limit near the int range", R"({"id":519,"key":"L","value":2147483647})", "", false, false, "3600"},
        {"a huge limit, made 30 s ago", R"({"id":519,"key":"L","value":2147483647})", "2026-12-28 12:00:00", false,
         false, "3570"},
        {"audience, a huge limit", R"({"id":520,"key":"A","value":2147483647})", "2026-12-28 12:00:20", false, true,
         "3590"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTuning(c.tuning);
        AuiVsBase* room = openBase();
        ASSERT_NE(room, nullptr);
        // Spectators have their own start and their own limit, tuning 520 in place of 519: 20 less
        // an age of 10 gives 10.
        if (c.audience) room->kickCountDownForAudienceEntry(c.created);
        else room->kickCountDown(c.created, c.child);
        EXPECT_TRUE(room->mbCountDownRunning);
        EXPECT_TRUE(room->widget("time_limit")->isVisible());
        EXPECT_EQ(fontText(room, "clockSecond"), c.shown);
        // A second start with this date would show 59 under a limit of 60, so an unchanged text
        // proves it was ignored.
        room->kickCountDown("2026-12-28 12:00:29", false);
        EXPECT_EQ(fontText(room, "clockSecond"), c.shown) << "the clock starts once";
        room->removeFromParent();
    }
}

TEST_F(VsBaseTest, TheClockTurnsYellowAtThirtyAndRedBelowTen) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    // The clock has to be started first, since the steps below set its time and rely on update()
    // to count it down.
    room->kickCountDown("", false);
    const engine::Color3B white(255, 255, 255), yellow(255, 255, 0), red(255, 0, 0);
    // The colour follows the whole seconds shown and not the exact time: 31.2 less 1 is 30.2,
    // shown as 30 and already yellow, while 10.1 less 0.5 is 9.6, shown as 9 and red. The last
    // step would go to -0.5 and has to stop at 0.
    struct Step {
        float from;
        float dt;
        const char* shown;
        engine::Color3B colour;
    } steps[] = {{31.5f, 0.4f, "31", white}, {31.2f, 1.f, "30", yellow}, {10.5f, 0.4f, "10", yellow},
                 {10.1f, 0.5f, "9", red},   {0.5f, 1.f, "0", red}};
    for (const Step& s : steps) {
        room->mCountDown = s.from;
        room->update(s.dt);
        EXPECT_EQ(fontText(room, "clockSecond"), s.shown);
        EXPECT_EQ(fontColour(room, "clockSecond"), s.colour) << s.shown;
    }
    EXPECT_EQ(room->mCountDown, 0.f) << "never below 0";
}

TEST_F(VsBaseTest, TheRoomCodeShowsFiveDigitsOrDashes) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    // A negative code means there is none yet, and the hint to tap is hidden with it.
    room->setMatchingCode(-1, true);
    EXPECT_EQ(fontText(room, "codeLabel"), "-----");
    EXPECT_FALSE(room->widget("pivot_tap")->isVisible());
    // Short codes are filled up with zeros on the left to five digits.
    room->setMatchingCode(7, false);
    EXPECT_EQ(fontText(room, "codeLabel"), "00007");
    EXPECT_TRUE(room->widget("pivot_tap")->isVisible());
    room->setMatchingCode(12345, false);
    EXPECT_EQ(fontText(room, "codeLabel"), "12345");
}

TEST_F(VsBaseTest, TheRecruitmentButtonCyclesItsKindsOnceChangeable) {
    CslTown::AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    room->setFirstRoomKind(AuiVsBase::ROOM_KIND_ANYONE);
    EXPECT_EQ(room->mRoomBtnState, AuiVsBase::ROOM_BTN_CHANGEABLE);
    EXPECT_TRUE(room->widget("recruit")->isVisible());
    EXPECT_TRUE(shown(room->widget("AuiVsBase.recruit_anyone_button")));
    EXPECT_FALSE(shown(room->widget("AuiVsBase.recruit_friend_button")));
    // A button that does not belong to the recruitment gives 0, meaning no change.
    EXPECT_EQ(room->checkRoomChange("AuiVsBase.go_button"), 0);
    // The button shown names the present kind. Pressing it moves on to the next kind, returns that
    // kind and swaps the buttons.
    EXPECT_EQ(room->checkRoomChange("AuiVsBase.recruit_anyone_button"), AuiVsBase::ROOM_KIND_FRIEND);
    EXPECT_TRUE(shown(room->widget("AuiVsBase.recruit_friend_button")));
    EXPECT_FALSE(shown(room->widget("AuiVsBase.recruit_anyone_button")));
    // A tap goes the same way through the per-frame update.
    tap("AuiVsBase.recruit_friend_button");
    room->update(0.f);
    // There are two kinds in the cycle here, so the second press is back at the first.
    EXPECT_EQ(room->mRoomKinds[room->mRoomKindIndex], AuiVsBase::ROOM_KIND_ANYONE);
    EXPECT_TRUE(shown(room->widget("AuiVsBase.recruit_anyone_button")));
    room->fixRoomBtn();
    // checkRoomChange does not look at the state itself and moves on even when fixed. The guard is
    // in update(), as the tap below shows: it would lead back to ANYONE if it were taken.
    EXPECT_EQ(room->checkRoomChange("AuiVsBase.recruit_anyone_button"), AuiVsBase::ROOM_KIND_FRIEND)
        << "rooms ask for changes only while changeable";
    tap("AuiVsBase.recruit_friend_button");
    room->update(0.f);
    EXPECT_EQ(room->mRoomKinds[room->mRoomKindIndex], AuiVsBase::ROOM_KIND_FRIEND) << "fixed";
}

TEST_F(VsBaseTest, ANearbyVersusRoomWaitsForASecondMemberBeforeItsConditionMayChange) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    // The base room has no poller until one is given to it. It is also added as a child, so the
    // room holds it.
    room->mpPolling = CslTownBtlEntryPolling::createVersus1vs1Parent(0, false);
    ASSERT_NE(room->mpPolling, nullptr);
    room->addChild(room->mpPolling);
    room->setFirstRoomKind(AuiVsBase::ROOM_KIND_NEARBY);
    // Unlike ANYONE, which is changeable from the start, NEARBY begins by waiting.
    EXPECT_EQ(room->mRoomBtnState, AuiVsBase::ROOM_BTN_WAIT_MEMBER);
    // Written straight into the poller's map, where update() looks for the number of members: one
    // is not enough, two unlock the button.
    room->mpPolling->mMembers[kMe] = member(kMe, "2026-12-28 12:00:00");
    room->update(0.f);
    EXPECT_EQ(room->mRoomBtnState, AuiVsBase::ROOM_BTN_WAIT_MEMBER);
    room->mpPolling->mMembers[7] = member(7, "2026-12-28 12:00:01");
    room->update(0.f);
    EXPECT_EQ(room->mRoomBtnState, AuiVsBase::ROOM_BTN_CHANGEABLE);
    EXPECT_EQ(room->checkRoomChange("AuiVsBase.recruit_nearby_button"), AuiVsBase::ROOM_KIND_ANYONE);
    // A change in a room with a poller is also left there as a request.
    EXPECT_EQ(room->mpPolling->mRequestedRoomMode, AuiVsBase::ROOM_KIND_ANYONE) << "sent with the next poll";
}

TEST_F(VsBaseTest, ACodeRoomHidesTheOthersUnitsAndFixesItsCondition) {
    AuiCtrl::siRoomMode = AuiVsBase::ROOM_KIND_CODE;
    CslTown::AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    // Set again after create, so that the room opens as a code room whatever create did to the
    // static.
    AuiCtrl::siRoomMode = AuiVsBase::ROOM_KIND_CODE;
    lobby->mRoomCode = 4321;
    ASSERT_TRUE(startSound());
    // Made once the sound manager exists and before the slots are filled, so it records the voice
    // of the one who enters.
    testkit::CueLog cues;

    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    // Settled while the room is created, from the room kind set above; no call in between turns it
    // on.
    EXPECT_TRUE(room->mbCodeRoom);
    room->setFirstRoomKind(AuiVsBase::ROOM_KIND_CODE);
    EXPECT_EQ(room->mRoomBtnState, AuiVsBase::ROOM_BTN_FIXED);
    EXPECT_FALSE(room->widget("recruit")->isVisible());
    EXPECT_TRUE(room->widget("code")->isVisible());
    EXPECT_EQ(fontText(room, "codeLabel"), "04321");
    tap("AuiVsBase.code_button");
    // The tap is only noticed in update(), which then opens the dialog.
    room->update(0.f);
    EXPECT_NE(CsltUICodeDialog::mpInstance, nullptr) << "the code, shown large";
    lobby->mRoomCode = 99;
    room->update(0.f);
    EXPECT_EQ(fontText(room, "codeLabel"), "00099") << "follows the lobby's code";

    // The last argument marks the player. That is the one difference that lets slot 1 keep unit
    // 10300 while slot 4, with the same unit, gets the placeholder.
    room->setupUserInfo1(1, "ME", 10300, "Knight", 5, 0, false, false, 0, 0.f, true);
    room->setupUserInfo1(4, "OTHER", 10300, "Knight", 5, 0, false, true, 0, 0.f, false);
    EXPECT_EQ(room->mSlotUnitIDs[1], 10300);
    EXPECT_EQ(room->mSlotUnitIDs[4], AuiVsBase::kPlaceholderUnit);
    EXPECT_TRUE(room->mSlotPlaceholderIcon[4]);
    EXPECT_TRUE(shown(room->widget("AuiVsBase.refusal_button5")));
    EXPECT_EQ(textOf(room, "user_name5", "user_name"), "OTHER");
    // Gives the entry effects time to start, as the voice comes with them and not with the call
    // that fills the slot.
    pump.runSeconds(0.5f);
    int dummies = 0;
    for (const std::string& cue : cues.started()) dummies += cue.rfind("SE_DMY_VOICE", 0) == 0 ? 1 : 0;
    EXPECT_EQ(dummies, 1) << "the other enters with a dummy voice";
    // The placeholder stays as it is when drawn again.
    GUIUnitIcon* icon = room->mUnitIcons[4];
    // The same pointer afterwards means the icon was left alone; the placeholder is compared like
    // any other unit.
    room->setupUnitIcon(4, AuiVsBase::kPlaceholderUnit, "???");
    EXPECT_EQ(room->mUnitIcons[4], icon);
}

TEST_F(VsBaseTest, ASlotKeepsItsIconWhileItsUnitStaysTheSame) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    room->setupUserInfo1(1, "A", 10300, "Knight", 5, 0, false, false, 0, 0.f, false);
    ASSERT_NE(room->mUnitIcons[1], nullptr);
    // The tag marks this icon. A newly drawn one would not carry it, which is surer than comparing
    // pointers, as a new icon may land at the old address.
    room->mUnitIcons[1]->setTag(4242);
    room->setupUserInfo1(1, "A", 10300, "Knight", 5, 0, false, false, 0, 0.f, false);
    ASSERT_NE(room->mUnitIcons[1], nullptr);
    EXPECT_EQ(room->mUnitIcons[1]->getTag(), 4242) << "not drawn again";
    // The slot must also forget its unit here. If it still remembered 10300, the next call would
    // take the icon for unchanged and leave the slot empty.
    room->setupUnitIcon(1, 0, "");
    EXPECT_EQ(room->mUnitIcons[1], nullptr) << "unit 0 is the empty icon";
    room->setupUserInfo1(1, "A", 10300, "Knight", 5, 0, false, false, 0, 0.f, false);
    ASSERT_NE(room->mUnitIcons[1], nullptr) << "the unit comes back after the slot emptied";
    EXPECT_NE(room->mUnitIcons[1]->getTag(), 4242);
    // A negative unit is treated like 0 and leaves no icon.
    room->setupUnitIcon(1, -1, "");
    EXPECT_EQ(room->mUnitIcons[1], nullptr);
}

TEST_F(VsBaseTest, SlotsFilledInOneFrameEnterOneAfterAnother) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    // setEntry puts a slot into the waiting state; the entry effect is for a slot that is filled
    // from there.
    room->setEntry(3);
    room->setEntry(4);
    EXPECT_TRUE(room->mSlotWaiting[4]);
    EXPECT_EQ(textOf(room, "list5", "entry_text5"), "wait.");
    // Both slots are filled without a frame in between, so the second has to take a start delay of
    // 0.3 seconds behind the first.
    room->setupUserInfo1(3, "A", 10300, "", 1, 0, false, false, 0, 0.f, false);
    room->setupUserInfo1(4, "B", 10300, "", 1, 0, false, false, 0, 0.f, false);
    EXPECT_FALSE(room->mSlotEntryEffect[3]);
    EXPECT_FALSE(room->mSlotWaiting[4]);
    engine::ui::Widget* second = room->widget("list5");
    // Four frames are enough for the first slot to start growing and too few for the second one's
    // delay to end.
    pump.step(4);
    EXPECT_FLOAT_EQ(second->getScale(), 1.f) << "the second still waits its 0.3 s";
    EXPECT_NE(room->widget("list4")->getScale(), 1.f) << "the first is growing";
    pump.runSeconds(0.3f);
    EXPECT_NE(second->getScale(), 1.f);
    // Once the effect has run out the slot must be back at its normal size.
    pump.runSeconds(1.f);
    EXPECT_FLOAT_EQ(second->getScale(), 1.f);
    // The delay adds up with each slot filled, and update() sets it back to 0. Otherwise members
    // arriving later would wait longer and longer.
    room->update(0.f);
    EXPECT_EQ(room->mEntryEffectDelay, 0.f) << "each frame starts over";
}

TEST_F(VsBaseTest, WaitingTextsStepEveryEighthFrame) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    room->setEntry(2);
    room->setEntry(0);
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 32; ++frame) {
        // Passing no time shows that the animation counts calls of update() and not seconds.
        room->update(0.f);
        if (frame % 8 == 0) seen.push_back(textOf(room, "list3", "entry_text3"));
        // Halfway between two steps the text of frame 8 must still stand.
        if (frame == 12) {
            EXPECT_EQ(textOf(room, "list3", "entry_text3"), "wait..");
        }
    }
    // The samples come from frames 8, 16, 24 and 32. The text starts at one dot, so the first step
    // shows two, and after four dots it begins again with one.
    EXPECT_EQ(seen, (std::vector<std::string>{"wait..", "wait...", "wait....", "wait."}));
}

TEST_F(VsBaseTest, ButtonNamesOutsideTheSlotsAreIgnored) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    // reject is the slot, one less than the button's number, and team is 1 for buttons 2 and 3 and
    // 2 from button 4 on, whichever letter the name has. -1 means the release is not for that
    // reader. Button 12 checks that a longer number is not cut to one digit and taken for a slot.
    struct Case {
        const char* released;
        int reject;
        int team;
    } cases[] = {
        {"AuiVsBase.refusal_button4", 3, -1}, {"AuiVsBase.refusal_button6", 5, -1},
        {"AuiVsBase.refusal_button7", -1, -1}, {"AuiVsBase.refusal_button0", -1, -1},
        {"AuiVsBase.refusal_button12", -1, -1}, {"AuiVsBase.refusal_button", -1, -1},
        {"AuiVsBase.team_a_button2", -1, 1},  {"AuiVsBase.team_a_button3", -1, 1},
        {"AuiVsBase.team_a_button4", -1, 2},  {"AuiVsBase.team_b_button6", -1, 2},
        {"AuiVsBase.team_a_button9", -1, -1}, {"AuiVsBase.team_a_button-1", -1, -1},
        {"Other.refusal_button3", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.released);
        // Clears the release of the case before, which would otherwise still be there if this tap
        // did not register.
        InputManager::getInstance()->clearLastReleased();
        tap(c.released);
        EXPECT_EQ(room->getPushedRejectButton(), c.reject);
        EXPECT_EQ(room->getPushedEntryButton(), c.team);
    }
    // Slot operations out of range do nothing.
    for (int slot : {-2, 6, 100}) {
        // Slots outside 0 to 5 must be turned away before any of the slot arrays is touched, as
        // these indices lie outside them.
        room->setEntry(slot);
        room->setupUserInfo1(slot, "X", 10300, "", 1, 1, true, true, 1, 0.f, true);
        room->setupUnitIcon(slot, 10300, "");
        room->setEntryBtn(slot);
    }
    // None of the calls above may have spilled over into a valid slot.
    for (bool waiting : room->mSlotWaiting) EXPECT_FALSE(waiting);
}

TEST_F(VsBaseTest, ARejectedPlayerIsOneMissingFromAnAnsweredList) {
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->isRejectedMe()) << "no poller";
    room->mpPolling = CslTownBtlEntryPolling::createVersus1vs1Child(5, false);
    room->addChild(room->mpPolling);
    EXPECT_FALSE(room->isRejectedMe()) << "no answer yet";
    // Until the poller has had an answer, the player's absence from the list says nothing, so an
    // answer is counted here by hand.
    room->mpPolling->mAnswerCount = 1;
    room->sortMemberInfo({{7, member(7, "2026-12-28 12:00:00")}});
    EXPECT_TRUE(room->isRejectedMe());
    room->sortMemberInfo({{7, member(7, "2026-12-28 12:00:00")}, {kMe, member(kMe, "2026-12-28 12:00:02")}});
    EXPECT_FALSE(room->isRejectedMe());
    // With the list empty and an answer in, a player would count as rejected, so only the viewer
    // mode can make the result false.
    room->sortMemberInfo({});
    AuiCtrl::sbViewerMode = true;
    EXPECT_FALSE(room->isRejectedMe()) << "a spectator is never rejected";
}

TEST_F(VsBaseTest, TheSpectatorWindowCountsOnlyWithALimit) {
    // The spectator window depends on the tuning; the end of the test takes it away and expects
    // the window to stay hidden.
    setTuning(kRoomTuning);
    CslTown::AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    room->setViewerWindow(true);
    EXPECT_TRUE(room->widget("observe1")->isVisible());
    // Until the lobby knows a maximum, dashes stand in for both numbers.
    EXPECT_EQ(fontText(room, "viewerLabel"), "-/-");
    lobby->mAudienceNum = 2;
    lobby->mAudienceMax = 5;
    room->update(0.f);
    EXPECT_EQ(fontText(room, "viewerLabel"), "2/5");
    // A maximum of 0 brings the dashes back, although two spectators are still counted.
    lobby->mAudienceMax = 0;
    room->update(0.f);
    EXPECT_EQ(fontText(room, "viewerLabel"), "-/-");
    setTuning("");
    room->setViewerWindow(true);
    EXPECT_FALSE(room->widget("observe1")->isVisible()) << "watching is off";
}

TEST_F(VsBaseTest, JoinAndLeaveSoundsFollowTheMemberCount) {
    ASSERT_TRUE(startSound());
    testkit::CueLog cues;
    AuiVsBase* room = openBase();
    ASSERT_NE(room, nullptr);
    // started() is read once into a local, so that both iterators belong to the same list. The
    // checks below take it to give the cues since its last call: 1 after the third member, then 0
    // again.
    auto summons = [&] {
        const auto started = cues.started();
        return std::count(started.begin(), started.end(), std::string("SE_SUMMON1"));
    };
    // One member is the player alone and two is the first join, both silent; the summon sound
    // begins with the third.
    room->playMatchingChildSE(1);
    room->playMatchingChildSE(2);
    EXPECT_EQ(summons(), 0) << "the first join after the player";
    room->playMatchingChildSE(3);
    EXPECT_EQ(summons(), 1);
    // The host's version keeps the new count for later comparison and plays no summon sound here.
    room->playMatchingParentSE(2);
    EXPECT_EQ(room->mParentSEMemberCount, 2);
    EXPECT_EQ(summons(), 0) << "the host only counts";
}

}  // namespace
}  // namespace lobbytest

namespace lobbytest {
namespace {

// Which figures a filled slot shows, by the room's battle kind.
TEST_F(VsBaseTest, FiguresFollowTheBattleKind) {
    // The five flags are what the slot is expected to show. The figure 7 passed below serves as
    // points or as the castle level, depending on the kind. In a league room the other side's
    // points stay hidden unless tuning 242 is on, and in a trophy room the player's own points
    // need tuning 489.
    struct Case {
        const char* name;
        int kind;
        const char* tuning;
        int slot;
        bool isMe;
        bool points, castle, star, money;
        // True unless a case says otherwise, so just the two cases with points off spell it out.
        bool umap = true;
    } cases[] = {
        {"league, own side", 13, "", 1, false, true, false, true, false},
        {"league, other side hides points", 13, "", 4, false, false, false, true, false},
        {"league, other side with 242", 13, R"({"id":242,"key":"P","value":1})", 4, false, true, false, true, false},
        {"siege, slot 4 with the money", 32, "", 3, false, false, true, false, true},
        {"siege, slot 2", 31, "", 1, false, false, true, false, false},
        {"versus", 52, "", 4, false, false, true, false, false},
        {"trophy, me with 489", 72, R"({"id":489,"key":"M","value":1})", 0, true, true, false, false, false},
        {"trophy, side B without 490", 72, R"({"id":489,"key":"M","value":1})", 4, false, false, false, false, false},
        {"stadium", 112, "", 4, false, false, false, false, false},
        {"league, points off", 13, "", 1, false, false, false, true, false, false},
        {"trophy, points off", 72, R"({"id":489,"key":"M","value":1})", 0, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTuning(c.tuning);
        AuiVsBase* room = openBase(c.kind);
        ASSERT_NE(room, nullptr);
        room->initUmap();
        // Set after initUmap, so the case's choice is the one that stands when the slot is filled.
        room->mbShowUmap = c.umap;
        room->initWin();
        room->initCastleLevel(false);
        // All slots wait first, as in a room just opened, so a figure that shows up comes from the
        // one slot filled next.
        for (int slot = 0; slot < 6; ++slot) room->setEntry(slot);
        room->setupUserInfo1(c.slot, "NAME", 10300, "", 7, 2, false, false, 500, 0.f, c.isMe);
        const std::string n = std::to_string(c.slot + 1);
        EXPECT_EQ(shown(room->widget(("unit_obi_umap" + n).c_str())), c.points);
        if (c.points) {
            EXPECT_EQ(fontText(room, ("umapNum" + n).c_str()), "7");
        }
        EXPECT_EQ(shown(room->widget(("unit_obi_castle" + n).c_str())), c.castle);
        if (c.castle) {
            EXPECT_EQ(fontText(room, ("clv" + n).c_str()), "7");
        }
        EXPECT_EQ(shown(room->widget(("icon_star" + n).c_str())), c.star);
        // One money widget serves the whole room, so its name has no slot number.
        EXPECT_EQ(shown(room->widget("vs_money")), c.money);
        if (c.money) {
            EXPECT_EQ(fontText(room, "asmoney"), "500");
        }
        EXPECT_EQ(textOf(room, ("user_name" + n).c_str(), "user_name"), "NAME");
        room->removeFromParent();
    }
}

TEST_F(VsBaseTest, TrophyRoomsHideStrangersNamesWhenTheBattleValueSaysSo) {
    // Loaded into the shared master data, which later tests use as well, so it is released again
    // at the end.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBattleValueArray.initWithJsonText(
        std::string(R"({"ParamArray":[{"key":"BTL_TROPHY_MATCHIN_USER_NAME_HIDE","value":1}]})")));
    setTexts({{"TRP_UN_NAME", "someone"}});
    AuiVsBase* room = openBase(72);
    ASSERT_NE(room, nullptr);
    room->setupUserInfoForNameHide(3, "STRANGER", 10300, "", 1, 0, false, false, 0, 0.f, false, false);
    room->setupUserInfoForNameHide(4, "FRIEND", 10300, "", 1, 0, true, false, 0, 0.f, false, false);
    room->setupUserInfoForNameHide(0, "ME", 10300, "", 1, 0, false, false, 0, 0.f, true, true);
    EXPECT_EQ(textOf(room, "user_name4", "user_name"), "someone");
    EXPECT_EQ(textOf(room, "user_name5", "user_name"), "FRIEND");
    EXPECT_EQ(textOf(room, "user_name1", "user_name"), "ME");
    DataBase::MasterData::sharedMasterData()->mMasterBattleValueArray.releaseAll();
}

}  // namespace
}  // namespace lobbytest
