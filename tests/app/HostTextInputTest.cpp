/*
 * Checks how a script's text event is read from a line and how the text reaches an edit box. The
 * parser test needs no engine; it compares the parsed string, or the whole error message, case by
 * case. The last test runs BoxApp under a host: a tap gives the edit box the keyboard, the text
 * event then types into it, and the delegate calls gathered in log show the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Host.h"
#include "app/InputScript.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "support/EngineTest.h"

using host::InputScript;
using host::ScriptEvent;

namespace {

// An application whose first scene holds one edit box at the window centre.
class BoxApp : public engine::Application, public engine::EditBoxDelegate {
public:
    std::vector<std::string> log;
    // Null until launch and not owned here; the running scene must still hold the box when the
    // test reads its text after run().
    engine::EditBox* box = nullptr;

    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(1.0 / 30);
        std::vector<uint8_t> white(16 * 16 * 4, 255);
        engine::Texture2D* texture = engine::Texture2D::create();
        texture->initWithData(white.data(), 16, 16, true);
        auto* background = engine::Scale9Sprite::createWithSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 16, 16)));
        box = engine::EditBox::create(engine::Size(300, 50), background);
        // Half of 1136 by 640. At the exact centre a y counted from the top equals one counted
        // from the bottom, so the script can tap the same numbers.
        box->setPosition(engine::Point(568, 320));
        box->setDelegate(this);
        auto* scene = engine::Scene::create();
        scene->addChild(box);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void editBoxEditingDidBegin(engine::EditBox*) override { log.push_back("begin"); }
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override { log.push_back("changed " + text); }
    void editBoxEditingDidEnd(engine::EditBox*) override { log.push_back("end"); }
    void editBoxReturn(engine::EditBox*) override { log.push_back("return"); }
};

class HostTextInputTest : public testkit::EngineTest {};

}  // namespace

TEST(InputScriptText, TakesTheRestOfTheLineOrAQuotedString) {
    // Bare text is trimmed and ends at a #, while quotes keep spaces and # as they are and allow
    // escapes. The backslashes are doubled for C++: in the script itself an escaped quote gives a
    // plain quote and an escaped backslash gives one backslash. An empty pair of quotes is a valid
    // empty text, unlike no text at all.
    struct Case {
        const char* line;
        const char* text;
    } cases[] = {
        {"3 text Sir Lancelot", "Sir Lancelot"},
        {"3 text   padded   # a comment", "padded"},
        {"3 text \"  spaced  \"", "  spaced  "},
        {"3 text \"#1 \\\"best\\\" \\\\ knight\"  # quoted", "#1 \"best\" \\ knight"},
        {"3 text \"two\\nlines\\tand a tab\"", "two\nlines\tand a tab"},
        {"3 text \"\"", ""},
        {"3 text 城堡", "城堡"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        InputScript s;
        std::string error;
        ASSERT_TRUE(host::parseInputScript(c.line, s, error)) << error;
        ASSERT_EQ(s.events.size(), 1u);
        EXPECT_EQ(s.events[0].kind, ScriptEvent::Kind::Text);
        EXPECT_EQ(s.events[0].frame, 3);
        EXPECT_EQ(s.events[0].text, c.text);
    }
    EXPECT_STREQ(host::scriptEventName(ScriptEvent::Kind::Text), "text");

    // A backslash at the end of the line has nothing to escape and closes nothing, so the text
    // counts as unfinished. After the closing quote a comment may follow, as in the good cases,
    // but not another word.
    struct Bad {
        const char* line;
        const char* error;
    } bad[] = {
        {"3 text", "line 1: text takes a STRING"},
        {"3 text   # only a comment", "line 1: text takes a STRING"},
        {"3 text \"open", "line 1: the quoted text does not end"},
        {"3 text \"ends with a backslash\\", "line 1: the quoted text does not end"},
        {"3 text \"a\" b", "line 1: unexpected characters after the quoted text"},
        {"3 text \"bad \\q\"", "line 1: bad escape \\q in the text"},
        {"x text hello", "line 1: 'x' is not a frame number"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.line);
        InputScript s;
        std::string error;
        EXPECT_FALSE(host::parseInputScript(b.line, s, error));
        EXPECT_EQ(error, b.error);
        EXPECT_TRUE(s.events.empty());
    }
}

TEST_F(HostTextInputTest, TheScriptTypesIntoTheTappedEditBox) {
    BoxApp app;
    std::vector<std::string> report;
    host::HostOptions options;
    options.frames = 12;
    host::Host h(options, app, [&](const std::string& line) { report.push_back(line); });
    InputScript script;
    std::string error;
    // Frame pixels with a top-left origin: the window centre is the box's.
    ASSERT_TRUE(host::parseInputScript("2 text nobody listens\n"
                                       "4 tap 568 320\n"
                                       "7 text \"Sir Galahad\"\n",
                                       script, error))
        << error;
    h.setScript(script);
    // Typing at frame 2, before any tap, is only reported; it does not change the exit code.
    EXPECT_EQ(h.run(), 0);
    EXPECT_EQ(app.box->getText(), "Sir Galahad");
    // The whole text arrives as one change, not letter by letter, and the editing then closes
    // without a further event, with end before return.
    EXPECT_EQ(app.log, (std::vector<std::string>{"begin", "changed Sir Galahad", "end", "return"}));
    bool warned = false;
    for (const std::string& line : report) warned = warned || line.find("no text field has the keyboard") != std::string::npos;
    EXPECT_TRUE(warned);
}
