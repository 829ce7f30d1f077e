// The room screen: bands, heights and scrolling of the message list, and a
// poll's new line against the development game server, under the unread band.
#include "GroupChatKit.h"

#include "CastleTown/HTTPDataMediator.h"
#include "ChatRooms.h"
#include "DevGameServer.h"
#include "GUI/InputManager.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <filesystem>

namespace chattest {
namespace {

using namespace std::chrono_literals;

// Gives batches straight to the screen, with the three calls the connection would make, so the
// message list can be tested without requests. The screen lists its lines newest first, the
// reverse of the order in which a batch adds them.
class UIChatTopTest : public GroupChatTest {
protected:
    void SetUp() override {
        GroupChatTest::SetUp();
        screen = CslTown::UIChatTop::create(*town);
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        screen->setup();
        screen->open();
        // Set last, after the ASSERT has ruled out null; from here on the connection's batches
        // reach the screen.
        owner.screen = screen;
    }
    // A batch as the connection hands it over.
    void batch(const std::vector<std::pair<int, const char*>>& messages, int firstNewID) {
        // Shares the owner's flag, so a test's first batch counts as the first fetch and the
        // following ones as polls. Odd IDs are the player's own lines and even ones belong to
        // 200001, which mixes both bubbles. A firstNewID of 0 means that nothing is unread.
        screen->preAddMessage(owner.first);
        for (auto [id, time] : messages) {
            CslTown::ChatMsg msg;
            msg.initWithJson(parse(message(id, id % 2 ? kMe : 200001, "line " + std::to_string(id), time)));
            screen->addMessage(msg);
        }
        screen->postAddMessage(owner.first, firstNewID);
        owner.first = false;
    }
    // Adds up the widgets the screen holds, each band with a gap of 8 and each line with one of
    // 24. It leaves out that the container is at least as tall as the view, so it suits only lists
    // that fill the view.
    float innerHeightFromWidgets() const {
        float h = CslTown::UIChatTop::kInnerExtra;
        for (const auto& b : screen->getBandWidgets()) h += b.widget->getSize().height + 8.f;
        for (const auto& m : screen->getMessageWidgets()) h += m.widget->getSize().height + 24.f;
        return h;
    }
    // Where a line or band stands in the list's inner container.
    static float shownY(const engine::ui::Widget* w) { return w->getPositionY() + w->getParent()->getPositionY(); }
    // One line of a mix: who wrote it and what.
    struct Line {
        unsigned user;  // 0: a system line
        int leader;     // its unit icon, for a system line
        std::string text;
        const char* time;
    };
    static CslTown::ChatMsg lineMessage(int id, const Line& l) {
        // Parsed with an empty text, which is filled in afterwards: message() doesn't escape, and
        // the line breaks some tests use would make the JSON invalid.
        Json::Value v = parse(message(id, l.user, "", l.time));
        v["message"] = l.text;
        if (l.leader) v["leaderUnitID"] = l.leader;
        CslTown::ChatMsg msg;
        msg.initWithJson(v);
        return msg;
    }
    // A first batch of the lines, numbered from 1 (the oldest); the messages, newest first.
    std::vector<CslTown::ChatMsg> firstBatch(const std::vector<Line>& lines) {
        std::vector<CslTown::ChatMsg> sent;
        screen->preAddMessage(true);
        for (size_t i = 0; i < lines.size(); ++i) {
            sent.push_back(lineMessage(static_cast<int>(i) + 1, lines[i]));
            screen->addMessage(sent.back());
        }
        screen->postAddMessage(true, 0);
        owner.first = false;
        // Turned round to match the screen's order, so that sent[i] and getMessageWidgets()[i] are
        // the same message. Three lines come back with the IDs 3, 2, 1.
        return {sent.rbegin(), sent.rend()};
    }
    // The bubble the screen makes of a message, made here on its own.
    engine::ui::Widget* bubbleOf(const CslTown::ChatMsg& msg) {
        // The template depends on the writer first; the unit icon matters only for a system line,
        // whose user is 0.
        const char* model = msg.userID == kMe ? "blowoff_my"
                            : msg.userID != 0 ? "blowoff_partner"
                            : msg.leaderUnitID != 0 ? "blowoff_sys_icon"
                                                    : "blowoff_sys";
        // The clone isn't put into the list, so measuring it leaves the list's height and children
        // alone.
        engine::ui::Widget* bubble = GUIBase::getChildByNameRec(screen->getRootWidget(), model)->clone();
        screen->setupMessage(bubble, msg);
        return bubble;
    }
    // Null means that the line is still an empty place holder, which is how the tests tell it from
    // a finished bubble. The const_cast serves the lookup, which takes a plain pointer; nothing is
    // changed through it.
    static const engine::ui::Label* commentOf(const engine::ui::Widget* w) {
        return dynamic_cast<const engine::ui::Label*>(
            GUIBase::getChildByNameRec(const_cast<engine::ui::Widget*>(w), "comment_text"));
    }
    // The lines whose place overlaps the view.
    std::vector<const CslTown::UIChatTop::ChatWidget*> linesInView() const {
        engine::ui::ScrollView* list = screen->getMessageList();
        // The container moves down to show what is higher up, so the view's lower edge is its
        // negated position: at -300 the view starts at 300.
        const float low = -list->getInnerContainer()->getPositionY();
        const float high = low + list->getSize().height;
        // These point into the screen's own list of lines, so they hold only until a batch changes
        // it.
        std::vector<const CslTown::UIChatTop::ChatWidget*> out;
        for (const auto& m : screen->getMessageWidgets()) {
            // The position is that of the anchor point. With an anchor of 0.5, a height of 80 and
            // a y of 200 the bottom lies at 160.
            const float bottom = shownY(m.widget) - m.widget->getAnchorPoint().y * m.widget->getSize().height;
            // Both comparisons are strict, so a line that merely touches the view's edge doesn't
            // count.
            if (bottom < high && bottom + m.widget->getSize().height > low) out.push_back(&m);
        }
        return out;
    }
    // Gives the first band of that kind, or null. There can be several date bands, so a test that
    // needs them all goes through the list itself.
    const CslTown::UIChatTop::ChatWidget* band(int kind) const {
        for (const auto& b : screen->getBandWidgets())
            if (b.kind == kind) return &b;
        return nullptr;
    }

    CslTown::UIChatTop* screen = nullptr;
};

TEST_F(UIChatTopTest, ThreeDatesShowTwoDateBandsAndTheHeightSumsTheRows) {
    batch({{1, "2026-12-25 10:00:00"}, {2, "2026-12-25 11:00:00"}, {3, "2026-12-26 09:00:00"},
           {4, "2026-12-27 08:00:00"}, {5, "2026-12-27 09:00:00"}},
          0);
    ASSERT_EQ(screen->getMessageWidgets().size(), 5u);
    std::vector<int> dated;
    for (const auto& b : screen->getBandWidgets())
        if (b.kind == CslTown::UIChatTop::ChatWidget::KIND_DATE) dated.push_back(b.messageID);
    EXPECT_EQ(dated, (std::vector<int>{4, 3}));  // above the oldest of each newer group
    EXPECT_EQ(band(CslTown::UIChatTop::ChatWidget::KIND_UNREAD), nullptr);
    EXPECT_FLOAT_EQ(screen->getMessageList()->getInnerContainerSize().height, innerHeightFromWidgets());
    // Without unread messages the first batch ends at the bottom.
    EXPECT_FLOAT_EQ(screen->getMessageList()->getInnerContainer()->getPositionY(), 0.f);
    // Newest at the bottom, each above the one after it.
    const auto& m = screen->getMessageWidgets();
    for (size_t i = 1; i < m.size(); ++i) EXPECT_GT(shownY(m[i].widget), shownY(m[i - 1].widget));
}

TEST_F(UIChatTopTest, UnreadBandComesIntoViewAndAReaderAboveTheBottomStays) {
    std::vector<std::pair<int, const char*>> many;
    // Fourteen lines are meant to be taller than the view, and the ASSERT_GT below makes sure of
    // it: without a scroll range the rest would prove nothing. All are of one day, so no date band
    // appears.
    for (int id = 1; id <= 14; ++id) many.push_back({id, "2026-12-27 08:00:00"});
    batch(many, 4);
    const auto* unread = band(CslTown::UIChatTop::ChatWidget::KIND_UNREAD);
    ASSERT_NE(unread, nullptr);
    EXPECT_EQ(unread->messageID, 4);
    engine::ui::ScrollView* list = screen->getMessageList();
    const float inner = list->getInnerContainerSize().height;
    ASSERT_GT(inner, list->getSize().height);
    // A place in the container; adding the container's own y turns it into a place in the view,
    // from 0 at the bottom to the view's height. The half unit allows for rounding.
    const float top = shownY(unread->widget);
    const float y = list->getInnerContainer()->getPositionY();
    // The band's top lies inside the view.
    EXPECT_LE(top + y, list->getSize().height + 0.5f);
    EXPECT_GE(top + y, 0.f);

    // Reading older messages: a later batch does not move the list.
    list->jumpToTop();
    // Read after the jump, so that it is the reader's place and not the bottom.
    const float reading = list->getInnerContainer()->getPositionY();
    batch({{15, "2026-12-27 09:00:00"}}, 15);
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), reading);
    EXPECT_EQ(band(CslTown::UIChatTop::ChatWidget::KIND_UNREAD)->messageID, 15);
    EXPECT_EQ(screen->getBandWidgets().size(), 1u);
}

TEST_F(UIChatTopTest, DuplicatesShowOnceAndTheTemporaryMessageStaysAtTheBottom) {
    batch({{1, "2026-12-27 08:00:00"}, {2, "2026-12-27 08:01:00"}}, 0);
    // A server's line may carry the temporary message's ID: it is a line like any.
    batch({{2, "2026-12-27 08:01:00"}, {CslTown::UIChatTop::kTemporaryMessageID, "2026-12-27 08:02:00"}}, 0);
    // Gets the same ID as the server's line just added, so only the temporary flag tells the two
    // apart.
    CslTown::ChatMsg mine;
    mine.initWithJson(parse(message(CslTown::UIChatTop::kTemporaryMessageID, kMe, "sending", "2026-12-27 08:03:00")));
    mine.temporary = true;
    screen->preAddMessage(false);
    screen->addMessage(mine);
    screen->postAddMessage(false, CslTown::UIChatTop::kTemporaryMessageID);
    const auto& m = screen->getMessageWidgets();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_TRUE(m.front().temporary);
    EXPECT_LT(shownY(m.front().widget), shownY(m[1].widget));
    // Removal goes by the flag and not by the ID, so the server's line with the same ID stays and
    // becomes the newest.
    screen->removeTemporaryMessage();
    ASSERT_EQ(screen->getMessageWidgets().size(), 3u);
    EXPECT_EQ(screen->getMessageWidgets().front().messageID, CslTown::UIChatTop::kTemporaryMessageID);
    EXPECT_FALSE(screen->getMessageWidgets().front().temporary);
    // A duplicate of the server's is still looked for.
    batch({{CslTown::UIChatTop::kTemporaryMessageID, "2026-12-27 08:02:00"}}, 0);
    EXPECT_EQ(screen->getMessageWidgets().size(), 3u);
}

TEST_F(UIChatTopTest, ARoomKeepsItsNewestFiveHundredLinesAndTheirBands) {
    using Top = CslTown::UIChatTop;
    const int kept = CslTown::ChatMsg::kKeptMax;
    std::vector<std::pair<int, const char*>> lines;
    for (int id = 1; id <= kept; ++id) lines.push_back({id, id <= 5 ? "2026-12-25 10:00:00" : "2026-12-27 08:00:00"});
    batch(lines, 0);
    ASSERT_EQ(screen->getMessageWidgets().size(), static_cast<size_t>(kept));
    ASSERT_NE(band(Top::ChatWidget::KIND_DATE), nullptr);
    EXPECT_EQ(band(Top::ChatWidget::KIND_DATE)->messageID, 6);
    // Ten newer lines, one of them shown already: the ten oldest go.
    std::vector<std::pair<int, const char*>> more;
    for (int id = kept; id <= kept + 10; ++id) more.push_back({id, "2026-12-27 09:00:00"});
    batch(more, kept + 1);
    const auto& m = screen->getMessageWidgets();
    ASSERT_EQ(m.size(), static_cast<size_t>(kept));
    EXPECT_EQ(m.front().messageID, kept + 10);
    EXPECT_EQ(m.back().messageID, 11);
    // The strict comparison proves both the order and that no ID is listed twice.
    for (size_t i = 1; i < m.size(); ++i) ASSERT_GT(m[i - 1].messageID, m[i].messageID);
    // The date band of the oldest day went with its day; the rest stay listed.
    EXPECT_EQ(band(Top::ChatWidget::KIND_DATE), nullptr);
    ASSERT_NE(band(Top::ChatWidget::KIND_UNREAD), nullptr);
    EXPECT_EQ(band(Top::ChatWidget::KIND_UNREAD)->messageID, kept + 1);
    // The node holds nothing but the listed lines and bands, so the widgets of the removed ones
    // have left it too.
    EXPECT_EQ(m.front().widget->getParent()->getChildrenCount(), m.size() + screen->getBandWidgets().size());
    EXPECT_FLOAT_EQ(screen->getMessageList()->getInnerContainerSize().height, innerHeightFromWidgets());
    // An older line than all kept comes and goes at once.
    batch({{3, "2026-12-25 10:00:00"}}, 0);
    EXPECT_EQ(screen->getMessageWidgets().size(), static_cast<size_t>(kept));
    EXPECT_EQ(screen->getMessageWidgets().back().messageID, 11);
}

TEST_F(UIChatTopTest, ALaterBatchPlacesOnlyItsOwnLinesAndTheShownOnesMoveUpTogether) {
    batch({{1, "2026-12-27 08:00:00"}, {2, "2026-12-27 08:01:00"}, {3, "2026-12-27 08:02:00"}}, 0);
    // Keeps the widgets with their place in the node and their place in the container, because the
    // later batch may change only the latter.
    std::vector<engine::ui::Widget*> shown;
    std::vector<float> laid, onScreen;
    for (const auto& m : screen->getMessageWidgets()) {
        shown.push_back(m.widget);
        laid.push_back(m.widget->getPositionY());
        onScreen.push_back(shownY(m.widget));
    }
    batch({{4, "2026-12-27 08:03:00"}, {5, "2026-12-27 08:04:00"}}, 0);
    const auto& m = screen->getMessageWidgets();
    ASSERT_EQ(m.size(), 5u);
    float added = 0.f;
    // The two new lines are m[0] and m[1]; each adds its height and the gap of 24.
    for (size_t i = 0; i < 2; ++i) added += m[i].widget->getSize().height + 24.f;
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(m[i + 2].widget, shown[i]);
        // Untouched in their node, up by the new lines' height on screen.
        EXPECT_FLOAT_EQ(shown[i]->getPositionY(), laid[i]);
        EXPECT_FLOAT_EQ(shownY(shown[i]), onScreen[i] + added);
    }
    EXPECT_LT(shownY(m[0].widget), shownY(m[1].widget));
    EXPECT_FLOAT_EQ(screen->getMessageList()->getInnerContainerSize().height, innerHeightFromWidgets());
}

TEST_F(UIChatTopTest, ASystemLinesIconSitsHalfItsBubbleBelowAndLowDefinitionIconsAreScaled) {
    for (bool low : {false, true}) {
        SCOPED_TRACE(low);
        g_isUseSDResource = low;
        CslTown::ChatMsg sys;
        sys.initWithJson(parse(R"({"messageID": 7, "userID": 0, "leaderUnitID": 10000, "message": "A raid begins",
                                    "messageTime": "2026-12-27 08:00:00"})"));
        screen->preAddMessage(true);
        screen->addMessage(sys);
        screen->postAddMessage(true, 0);
        // The flag is global and is put back before the first ASSERT, which could otherwise leave
        // the test with it still set for the ones after.
        g_isUseSDResource = false;
        ASSERT_EQ(screen->getMessageWidgets().size(), 1u);
        engine::ui::Widget* bubble = screen->getMessageWidgets().front().widget;
        engine::ui::Widget* unit = bubble->getChildByName("unit");
        ASSERT_NE(unit, nullptr);
        EXPECT_FLOAT_EQ(unit->getPositionY(), -bubble->getSize().height / 2.f);
        EXPECT_FLOAT_EQ(unit->getScale(), low ? 1.5f : 1.f);
    }
}

// Bubbles are made as they come near the view; the empty widgets that hold
// the others' places have the bubbles' sizes, so the list's height and every
// line's place are those of the bubbles made for all, for every mix of lines.
TEST_F(UIChatTopTest, ALinesPlaceHolderHasItsBubblesHeightForEveryMixOfLines) {
    const std::string longLine =
        "A long line of the evening that wraps over several rows of the bubble before it ends at last";
    std::vector<Line> days;
    // The writer changes with i % 3, every second system line has an icon, and every fifth line is
    // long. Since 3 and 5 share no factor, the long text falls on all writers: 0 is a system line,
    // 5 the partner's and 10 the player's own. Each day has fifty lines.
    for (int i = 0; i < 150; ++i)
        days.push_back({i % 3 == 0 ? 0u : i % 3 == 1 ? kMe : 200001u, i % 6 == 0 ? 10000 : 0,
                        i % 5 == 0 ? longLine : "line " + std::to_string(i),
                        i < 50 ? "2026-12-25 10:00:00" : i < 100 ? "2026-12-26 10:00:00" : "2026-12-27 10:00:00"});
    const struct {
        const char* name;
        std::vector<Line> lines;
    } mixes[] = {
        {"own and partner", {{kMe, 0, "hello", "2026-12-27 08:00:00"}, {200001, 0, "hi", "2026-12-27 08:01:00"}}},
        {"long and broken lines",
         {{kMe, 0, longLine, "2026-12-27 08:00:00"},
          {200001, 0, "one\ntwo\nthree", "2026-12-27 08:01:00"},
          {200001, 0, "", "2026-12-27 08:02:00"}}},
        {"system lines", {{0, 10000, "A raid begins", "2026-12-27 08:00:00"}, {0, 0, longLine, "2026-12-27 08:01:00"}}},
        {"three days of every kind", days},
    };
    for (const auto& mix : mixes) {
        SCOPED_TRACE(mix.name);
        const std::vector<CslTown::ChatMsg> sent = firstBatch(mix.lines);
        const auto& m = screen->getMessageWidgets();
        ASSERT_EQ(m.size(), sent.size());
        float height = CslTown::UIChatTop::kInnerExtra;
        for (const auto& b : screen->getBandWidgets()) height += b.widget->getSize().height + 8.f;
        // Summed from bubbles made for all the messages and not from the screen's own widgets, so
        // a place holder of the wrong size can't hide in both sums.
        for (const CslTown::ChatMsg& msg : sent) height += bubbleOf(msg)->getSize().height + 24.f;
        // The inner container is at least the view's height.
        height = std::max(height, screen->getMessageList()->getSize().height);
        EXPECT_FLOAT_EQ(screen->getMessageList()->getInnerContainerSize().height, height);
        std::vector<float> places;
        for (size_t i = 0; i < m.size(); ++i) {
            // Compared exactly and not by FLOAT_EQ: a bubble takes over its holder's place, and
            // the other lines must not move by even a rounding step.
            EXPECT_EQ(m[i].widget->getSize().height, bubbleOf(sent[i])->getSize().height) << i;
            places.push_back(shownY(m[i].widget));
        }
        // Down the whole list half a view at a time: every line made, in its place.
        engine::ui::ScrollView* list = screen->getMessageList();
        const float range = list->getInnerContainerSize().height - list->getSize().height;
        // The percentage refers to the scroll range, not to the whole height. With a view of 600
        // and a range of 3000, half a view is 50 * 600 / 3000 = 10 percent. If everything fits,
        // the range is 0; the step of 100 then avoids the division and gives two passes.
        const float step = range > 0.f ? 50.f * list->getSize().height / range : 100.f;
        // Runs one step past 100 and is cut back to it, so the end is reached even when the steps
        // don't divide 100: a step of 30 goes 0, 30, 60, 90, 100.
        for (float percent = 0.f; percent < 100.f + step; percent += step) {
            list->jumpToPercentVertical(std::min(percent, 100.f));
            pump.step(1);
        }
        for (size_t i = 0; i < m.size(); ++i) {
            SCOPED_TRACE(i);
            const engine::ui::Label* comment = commentOf(m[i].widget);
            ASSERT_NE(comment, nullptr);
            // A label is now expected in each line, including those that have left the view again.
            EXPECT_EQ(comment->getStringValue(), sent[i].message);
            EXPECT_EQ(m[i].widget->getSize().height, bubbleOf(sent[i])->getSize().height);
            // The places were recorded before the scrolling, when lines could still be place
            // holders; making the bubbles must not have moved any.
            EXPECT_EQ(shownY(m[i].widget), places[i]);
        }
        EXPECT_FLOAT_EQ(screen->getMessageList()->getInnerContainerSize().height, height);
    }
}

// A reader scrolling up and down: a line that comes into view shows its own
// bubble from the frame it shows; a bubble, once made, stays the same widget
// in the same place, and no line or band goes missing.
TEST_F(UIChatTopTest, ScrollingBackAndForthMakesEachBubbleOnceAndLosesNothing) {
    std::vector<Line> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back({i % 2 ? kMe : 200001u, 0, "line " + std::to_string(i + 1),
                         i < 100 ? "2026-12-26 10:00:00" : "2026-12-27 10:00:00"});
    const std::vector<CslTown::ChatMsg> sent = firstBatch(lines);
    const auto& m = screen->getMessageWidgets();
    ASSERT_EQ(m.size(), 200u);
    // At the bottom the oldest lines are not made yet.
    EXPECT_EQ(commentOf(m.back().widget), nullptr);
    // An entry is null until its line has a bubble; check() fills it in and from then on insists
    // on the same widget.
    std::vector<const engine::ui::Widget*> made(m.size(), nullptr);
    std::vector<float> places;
    for (const auto& e : m) places.push_back(shownY(e.widget));
    engine::ui::ScrollView* list = screen->getMessageList();
    // Counted before any scrolling. A bubble takes its holder's place, so the number has to stay
    // the same while bubbles are made.
    const size_t children = m.front().widget->getParent()->getChildrenCount();
    EXPECT_EQ(children, m.size() + screen->getBandWidgets().size());
    // An ASSERT in here leaves only the lambda, so after a failed check the scrolling still goes
    // on.
    auto check = [&] {
        for (const auto* e : linesInView()) {
            // The pointers lead into the same list that m refers to, so the difference is the
            // line's index in sent, made and places as well.
            const size_t i = static_cast<size_t>(e - m.data());
            const engine::ui::Label* comment = commentOf(e->widget);
            ASSERT_NE(comment, nullptr) << "line " << i << " shows an empty place";
            EXPECT_EQ(comment->getStringValue(), sent[i].message);
            EXPECT_EQ(e->widget->getSize().height, bubbleOf(sent[i])->getSize().height);
        }
        for (size_t i = 0; i < m.size(); ++i) {
            // Compared before it is recorded below; the other way round the widget would be
            // compared with itself.
            if (made[i]) {
                ASSERT_EQ(m[i].widget, made[i]) << "line " << i << " made twice";
            }
            if (commentOf(m[i].widget)) made[i] = m[i].widget;
            ASSERT_EQ(shownY(m[i].widget), places[i]) << i;
        }
        ASSERT_EQ(m.front().widget->getParent()->getChildrenCount(), children);
    };
    check();
    // Eased scrolls up and down, and jumps, frame by frame.
    for (float to : {0.f, 100.f, 40.f, 0.f, 70.f}) {
        list->scrollToPercentVertical(to, 0.5f, true);
        // Checks at least one frame even when there is no way to go: the first round ends with a
        // jump to 100, and the second one scrolls to 100.
        do {
            pump.step(1);
            check();
        } while (list->isAutoScrolling());
        // Jumps to the mirrored place, so after easing to 40 it lands on 60 and skips what lies
        // between. Lines that come into view that way must have their bubbles after one frame too.
        list->jumpToPercentVertical(100.f - to);
        pump.step(1);
        check();
    }
    // The oldest line, scrolled into view, shows its text.
    list->jumpToTop();
    pump.step(1);
    check();
    ASSERT_NE(commentOf(m.back().widget), nullptr);
    EXPECT_EQ(commentOf(m.back().widget)->getStringValue(), "line 1");
    // A later batch keeps what was made and places the new line's bubble.
    batch({{201, "2026-12-27 11:00:00"}}, 0);
    ASSERT_EQ(m.size(), 201u);
    EXPECT_EQ(m.front().messageID, 201);
    // The new line stands at the front, so each old one has moved back by one and its widget is
    // found at made[i - 1]. Lines that never got a bubble are left out, because their holder may
    // still be replaced.
    for (size_t i = 1; i < m.size(); ++i)
        if (made[i - 1]) {
            EXPECT_EQ(m[i].widget, made[i - 1]) << i;
        }
}

TEST_F(UIChatTopTest, RoomButtonsCarryTheWholeIDAndAnUnreadableNumberClearsTheSelection) {
    CslTown::GroupChatParamList rooms;
    for (const CslTown::GroupChatInfo* r : player->mGroupChats) rooms.emplace_back(*r);
    screen->setupGroupList(rooms);
    ASSERT_NE(screen->getGroupChatBtn(kBigRoom), nullptr);
    EXPECT_EQ(screen->getGroupChatBtn(kBigRoom)->getName(), "CsltChatTop.grp3000000001");
    // The first ID needs more than 31 bits. grp1001 comes before grp0, so the 0 after it really is
    // a cleared selection. The long number has more digits than the largest 64-bit one, and the
    // last name has no digit where the number should start.
    const struct {
        const char* name;
        unsigned long long selected;
    } cases[] = {{"CsltChatTop.grp3000000001", kBigRoom},
                 {"CsltChatTop.grp1001", 1001},
                 {"CsltChatTop.grp0", 0},
                 {"CsltChatTop.grp99999999999999999999999", 0},
                 {"CsltChatTop.grpx1", 0}};
    for (const auto& c : cases) {
        InputManager::getInstance()->touchEvent(c.name, InputManager::TOUCH_EVENT_ENDED);
        pump.step(1);
        EXPECT_EQ(screen->getGroupChatID(), c.selected) << c.name;
    }
    // The highlight stays on the last room that could be read, although the selection is 0 by now;
    // the two are kept apart.
    EXPECT_EQ(screen->getHighlightedRoomID(), 1001u);
}

TEST_F(UIChatTopTest, LeagueButtonBelowTheCastleLevelShowsTheLevelDialogAndNoResult) {
    player->setCastleLevel(2);
    InputManager::getInstance()->touchEvent("CsltChatTop.league_button", InputManager::TOUCH_EVENT_ENDED);
    pump.step(1);
    // The refused press must not leave a result, or whoever reads it would open the league after
    // all.
    EXPECT_EQ(screen->getResult(true), 0);
    ASSERT_FALSE(dialogs().empty());
    // Nothing here closes the dialog of the first press, and the button is read again all the
    // same.
    player->setCastleLevel(5);
    InputManager::getInstance()->touchEvent("CsltChatTop.league_button", InputManager::TOUCH_EVENT_ENDED);
    pump.step(1);
    EXPECT_EQ(screen->getResult(true), CslTown::UIChatTop::RESULT_ENTRY);
    InputManager::getInstance()->touchEvent("CsltChatTop.host_chat_button", InputManager::TOUCH_EVENT_ENDED);
    pump.step(1);
    EXPECT_EQ(screen->getResult(false), CslTown::UIChatTop::RESULT_HOST);
}

TEST_F(UIChatTopTest, TheLevelDialogFillsOnlyItsNumber) {
    // A downloaded text with conversions of its own is shown as it stands.
    Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray": [{"tid": "DLT_MSG_gchat_league_lv_limit", "txtString": "Level %d needed %s%n"}]})");
    screen->dispLeagueEntryWarningDialog(1);
    ASSERT_FALSE(dialogs().empty());
    engine::ui::Label* text =
        dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(dialogs().back()->getRootWidget(), "dialog_text"));
    ASSERT_NE(text, nullptr);
    // Only %d is replaced. Passed to a printf-style call as its format, the text would make %s and
    // %n look for arguments that nobody gave.
    EXPECT_EQ(text->getStringValue(), "Level 5 needed %s%n");
}

// Against the development game server: the first fetch of the sample room,
// then the poll until a member's new line arrives below the unread band.
class DevChatTest : public UIChatTopTest {
protected:
    void SetUp() override {
        // The screen is set up on the kit's own rooms first; those the development server has for
        // the player replace them at the end.
        UIChatTopTest::SetUp();
        std::string error;
        ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        // The domain comes from the running server, so it can be set only after the start.
        Util::HttpManager::getInstance()->setDomain(dev.game().domain());
        // The server is already running and shares these rooms, so the lock covers both the change
        // and the reading of the joined list.
        std::lock_guard<std::mutex> lock(dev.chatRooms().mutex);
        dev.chatRooms().follow("returning", kMe);
        setRooms(Json::Value(dev.chatRooms().joinedRooms(kMe)).toStyledString());
    }
    devserver::DevGameServer dev;
};

TEST_F(DevChatTest, APollsNewLineRendersUnderTheUnreadBand) {
    CslTown::GroupChatParamList rooms;
    for (const CslTown::GroupChatInfo* r : player->mGroupChats) rooms.emplace_back(*r);
    // Selecting comes after this, when the room's button exists.
    screen->setupGroupList(rooms);
    screen->selectGroupChat(1001);
    connect->getFirstMessage(1001);
    // The flag falls in the owner's postAddMessage, after the screen has had its own call, so the
    // whole first batch is on the screen by then.
    ASSERT_TRUE(waitFor([&] { return !owner.first; }));
    const auto* unread = band(CslTown::UIChatTop::ChatWidget::KIND_UNREAD);
    ASSERT_NE(unread, nullptr);
    // A copy of the number, because getMessageWidgets refers to the live list and grows with the
    // poll.
    const size_t firstCount = screen->getMessageWidgets().size();
    const int newest = connect->getLastMessageID();
    connect->startIntervalConnection(1001);
    // Has a long limit because the line arrives only with a later poll, not in answer to a request
    // made here.
    ASSERT_TRUE(waitFor([&] { return connect->getLastMessageID() > newest; }, 30s));
    pump.step(15);  // the list's scroll to the bottom
    ASSERT_GT(screen->getMessageWidgets().size(), firstCount);
    const auto& newestWidget = screen->getMessageWidgets().front();
    EXPECT_EQ(newestWidget.messageID, connect->getLastMessageID());
    // Looked up again, since the new batch may have changed the list of bands that the earlier
    // pointer led into.
    unread = band(CslTown::UIChatTop::ChatWidget::KIND_UNREAD);
    ASSERT_NE(unread, nullptr);
    EXPECT_LT(shownY(newestWidget.widget), shownY(unread->widget));
    // Both inside the view: the band's top and the new line's top.
    engine::ui::ScrollView* list = screen->getMessageList();
    // Turns places in the container into places in the view, as in the unread band's test above.
    const float shift = list->getInnerContainer()->getPositionY();
    EXPECT_LE(shownY(unread->widget) + shift, list->getSize().height);
    EXPECT_GT(shownY(newestWidget.widget) + shift, 0.f);
    const std::string shot = writableFolder() + "group_chat_poll.png";
    ASSERT_TRUE(engine::captureScreenshot(shot));
    // The picture is copied out only when the environment names a place for it, and an older one
    // there is overwritten.
    if (const char* keep = std::getenv("CHAT_SCREENSHOT")) std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    // Ends the polling before the test does, as its answers go to the owner and the screen of this
    // fixture.
    connect->tryStopIntervalConnection();
}

TEST_F(DevChatTest, TheServerRefusesLongMessagesStrangersAndBadNames) {
    connect->getFirstMessage(1001);
    ASSERT_TRUE(waitFor([&] { return !owner.first; }));
    // The log already holds the first fetch's entries, so the answer to the next message is looked
    // for from this place on.
    const size_t before = owner.calls.size();
    // One character too many; the 50 further down are accepted, so the limit lies exactly there.
    connect->sendMessage(std::string(51, 'x'));
    ASSERT_TRUE(waitFor([&] { return !connect->isSendingMsg(); }));
    // An ASSERT, because the next line would otherwise read past the end of the log.
    ASSERT_GT(owner.calls.size(), before);
    EXPECT_EQ(owner.calls[before], "send failed");
    connect->sendMessage(std::string(50, 'y'));
    ASSERT_TRUE(waitFor([&] { return !connect->isSendingMsg(); }));
    // After the answer the newest line has the server's ID, so what stands at the front is the
    // stored message and not the temporary one.
    EXPECT_EQ(screen->getMessageWidgets().front().messageID, connect->getLastMessageID());

    // The cases run in turn on one server: two bad names and one list with too many members, then
    // a room that is created. The expected text holds the new room's ID, as the owner logs it.
    const struct {
        const char* name;
        size_t members;
        const char* call;
    } rooms[] = {{"A NG room", 1, "create failed"},
                 {"A name of seventeen", 1, "create failed"},
                 {"Too many", 30, "create failed"},
                 {"Archers", 2, "create 1101"}};
    for (const auto& r : rooms) {
        std::vector<uint32_t> members;
        // The members are made-up IDs from 300000 on; the cases differ in their number.
        for (size_t i = 0; i < r.members; ++i) members.push_back(static_cast<uint32_t>(300000 + i));
        connect->sendCreateRoom(r.name, members);
        // Each answer is waited for before the next room is asked for, so the last entry in the
        // log belongs to this one.
        ASSERT_TRUE(waitFor([&] { return !connect->isConnecting(); })) << r.name;
        EXPECT_EQ(owner.calls.back(), r.call) << r.name;
    }
    // Not a member of that room.
    connect->getFirstMessage(42);
    ASSERT_TRUE(waitFor([&] { return !connect->isConnecting(); }));
    // The refusal becomes visible as an error dialog.
    EXPECT_FALSE(dialogs().empty());
}

}  // namespace
}  // namespace chattest
