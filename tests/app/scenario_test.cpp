#include "app/options.h"
#include "app/scenario_commands.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "content/ui_kit.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/file_test.h"
#include "support/placeholder_scene.h"
#include "support/refusal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace dt::test {
namespace {

TEST(ScenarioScript, ParsesCommandsQuotesAndComments)
{
    auto script = parseScenarioText("# heading\n\nscene 3   # load\nexpect text Title \"Level \\\"1\\\" # done\"\n",
                                    "s.scenario");
    // Stops the test here if the count is wrong, since the lines below index both commands.
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[0].name, "scene");
    EXPECT_EQ(script.commands[0].args, (std::vector<std::string>{"3"}));
    EXPECT_EQ(script.commands[1].line, 4);
    // Inside quotes a # is plain text and \" gives a quote mark, whereas the # after "scene 3"
    // starts a comment and leaves no argument behind.
    EXPECT_EQ(script.commands[1].args, (std::vector<std::string>{"text", "Title", "Level \"1\" # done"}));
}

TEST(ScenarioScript, RejectsBadLinesWithFileAndLine)
{
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"scene", "expected: scene N"},
        {"scene three", "expected: scene N"},
        {"wait -1", "expected: wait SECONDS"},
        {"pref long Coin 1", "expected: pref int|float|string"},
        {"pref int Coin 1.5", "expected: pref int|float|string"},
        {"expect pref int Coin ~ 3", "expected: expect pref"},
        {"expect pref string Name < \"a\"", "expected: expect pref"},
        {"expect active Panel maybe", "expected: expect active"},
        {"expect colour Panel red", "unknown expectation \"colour\""},
        {"expect text Title \"open", "unterminated quoted text"},
        {"ads sometimes", "expected: ads ready|empty"},
        {"remote-origin Cloud", "expected: remote-origin"},
        {"drag Stick left 3", "expected: drag OBJECT DX DY"},
        {"call GameController", "expected: call"},
        {"axis Horizontal", "expected: axis NAME VALUE"},
        {"axis Horizontal left", "expected: axis NAME VALUE"},
        {"key W pressed", "expected: key NAME down|up"},
        {"key Banana down", "expected: key NAME down|up"},
        {"hold ShootBtn", "expected: hold OBJECT SECONDS"},
        {"hold ShootBtn -2", "expected: hold OBJECT SECONDS"},
        {"touch tap 1 10 10", "expected: touch down|move|up"},
        {"touch down one 10 10", "expected: touch down|move|up"},
        {"touch down -1 10 10", "expected: touch down|move|up"},
        {"touch move 1 10", "expected: touch down|move|up"},
        {"expect distance Player Car ~ 5", "expected: expect distance"},
        {"expect distance Player Car < far", "expected: expect distance"},
        {"expect position Player w > 1", "expected: expect position"},
        {"expect position Player x > north", "expected: expect position"},
        // Numbers a double cannot hold, or the command cannot use, are refused, never thrown.
        {"wait 1e300", "SECONDS must be a number from 0 to 3600, got \"1e300\""},
        {"wait inf", "SECONDS must be a number from 0 to 3600"},
        {"wait nan", "SECONDS must be a number"},
        {"wait 1e400", "SECONDS must be a number"},
        {"wait 0x10", "SECONDS must be a number"},
        {"hold Fire inf", "SECONDS must be a number"},
        {"frames 99999999999999999999", "N must be a whole number from 0 to 216000"},
        {"frames 1e3", "N must be a whole number"},
        {"clock 1e10", "SECONDS must be a number from 0 to"},
        {"clock -5", "SECONDS must be a number from 0 to"},
        {"seed 4294967296", "N must be a whole number from 0 to 4294967295"},
        {"scene 99999999999", "N must be a whole number from 0 to 9999"},
        {"pref int Coin 2147483648", "VALUE must be a whole number from -2147483648 to 2147483647"},
        {"pref float Speed 1e39", "VALUE must be a number from"},
        {"axis Horizontal 1e300", "VALUE must be a number from"},
        {"touch down 100 1 1", "FINGER must be a whole number from 0 to 99"},
        {"drag Stick 1e6 0", "DX must be a number from"},
        {"expect fill Bar < inf", "VALUE must be a finite number"},
        {"expect count Bullet > 1e400", "N must be a whole number"},
        {"expect distance A B < nan", "METRES must be a finite number"},
        {"expect", "expected: expect WHAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string message = refusal<ScenarioSyntaxError>(
            [&] { parseScenarioText(std::string("frames 1\n") + c.line + "\n", "bad.scenario"); });
        EXPECT_TRUE(message.starts_with("bad.scenario:2: ")) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(ScenarioScript, WindowsLineEndsReadAsTheSameScript)
{
    const std::string lines[] = {"# heading", "scene 3", "expect text Title \"Level 1\"", "pref string Name Ann", ""};
    std::string unix, windows;
    for (const std::string& line : lines) {
        unix += line + "\n";
        windows += line + "\r\n";
    }
    const ScenarioScript a = parseScenarioText(unix, "s.scenario"), b = parseScenarioText(windows, "s.scenario");
    ASSERT_EQ(b.commands.size(), 3u);
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        EXPECT_EQ(b.commands[i].line, a.commands[i].line);
        EXPECT_EQ(b.commands[i].args, a.commands[i].args);
    }
    EXPECT_EQ(b.commands[2].args.back(), "Ann");
}

using ScenarioFileTest = FileTest;

TEST_F(ScenarioFileTest, WhatIsNoScriptIsRefusedOnItsFirstLineOrUnopened)
{
    std::vector<RefusedFile> cases = noTextFiles();
    cases.insert(cases.end(),
                 {
                     {"a mebibyte of zeros", write("zeros", std::string(1 << 20, '\0')),
                      (dir / "zeros").string() + ":1: not a scenario script: a line longer than 4096 characters"},
                     {"a short binary file",
                      write("binary", std::string("\x7f"
                                                  "ELF\x02\x01\x01\0\0\n",
                                                  10)),
                      (dir / "binary").string() + ":1: not a scenario script: the line holds binary data"},
                     {"a long line later on", write("long", "frames 1\n# " + std::string(5000, 'x') + "\n"),
                      (dir / "long").string() + ":2: not a scenario script: a line longer than 4096 characters"},
                     {"over four mebibytes", write("huge", std::string(4 * 1024 * 1024 + 1, '\n')),
                      (dir / "huge").string() + ": larger than 4194304 bytes"},
                 });
    for (const RefusedFile& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(refusal<ScenarioSyntaxError>([&] { parseScenario(c.file); }), c.message);
    }
}

class ScenarioRunTest : public ::testing::Test {
protected:
    ScenarioRunTest()
    {
        for (int i = 0; i < 3; ++i)
            engine.scenes().add(i, "Scene" + std::to_string(i),
                                [this, i] { buildPlaceholderScene(engine.world(), i, "Main_Menu"); });
        engine.scenes().load(1);
        engine.frame(0.0f);
        engine.frame(0.0f);
    }
    int run(const std::string& text)
    {
        out.str("");
        return runScenario(parseScenarioText(text, "t.scenario"), engine, {}, out);
    }

    // The lambda is called on the spot because the option has to be set before the engine is
    // constructed from it.
    Engine engine{[] {
        EngineOptions o;
        o.unknownOperation = UnknownOperation::Log;
        return o;
    }()};
    std::ostringstream out;
};

TEST(ScenarioScript, AcceptsTheInputAndPositionCommands)
{
    const char* lines[] = {
        "axis Horizontal -0.5",
        "axis \"Mouse X\" 2",
        "key W down",
        "key Space up",
        "key Escape down",
        "key Up down",
        "hold ShootBtn 1.5",
        "hold ShootBtn 0",
        "touch down 0 640 360",
        "touch move 3 1.5 2",
        "touch up 3 0 0",
        "expect distance A B >= 50",
        "expect position Player z < -3.5",
        // Tiny numbers are numbers: a wait that rounds to no frame at all.
        "wait 1e-310",
        "clock 1e-310",
        "pref float Speed 1e-40",
    };
    for (const char* line : lines)
        EXPECT_NO_THROW(parseScenarioText(std::string(line) + "\n", "good.scenario")) << line;
}

TEST(ScenarioScript, UsageTextListsEveryCommandOfTheTable)
{
    const std::string text = usage();
    // Walks the command table itself, so a new command is covered without an edit here and fails
    // if its form or meaning is left out of the usage text.
    for (const ScenarioCommandForm& form : scenarioCommands()) {
        EXPECT_NE(text.find(form.usage()), std::string::npos) << form.usage();
        EXPECT_NE(text.find(form.meaning), std::string::npos) << form.meaning;
    }
}

TEST(ScenarioScript, TheReadmeNamesEveryCommand)
{
    // A file that can't be opened leaves the text empty; the assertion on the heading then stops
    // the test and shows the path.
    std::ifstream in(DOWNTOWN_README);
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const auto start = text.find("## Scenario scripts");
    ASSERT_NE(start, std::string::npos) << DOWNTOWN_README;
    // Takes the section up to the next heading of the same level. If there is none, find gives
    // npos and the resulting huge count is cut by substr to the end of the text.
    const std::string section = text.substr(start, text.find("\n## ", start + 1) - start);
    // The last word of the form's name is looked up: "expect text" gives "text". For a one-word
    // name rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    for (const ScenarioCommandForm& form : scenarioCommands()) {
        // The command word, or an expectation's own word in the list of expectations.
        std::string word(form.name.substr(form.name.rfind(' ') + 1));
        // The word must stand between backticks, bars or spaces, so "press" isn't found inside
        // "pressed". It goes into the pattern unescaped, so a command name with regex characters
        // in it would not be matched literally.
        std::regex listed("[`| ]" + word + "[`| ]");
        EXPECT_TRUE(std::regex_search(section, listed)) << word;
    }
}

TEST_F(ScenarioRunTest, NumbersOutOfAnArgumentsRangeFailTheCallInsteadOfThrowing)
{
    // The parser takes this line, as a call's argument is converted only when the operation runs.
    // The number is too large for an int, so it becomes one failed command and not a syntax error.
    EXPECT_EQ(run("call PlaceholderScene LoadScene 99999999999\n"), 1);
    EXPECT_NE(out.str().find("int for LoadScene, got \"99999999999\""), std::string::npos) << out.str();
    // The last check holds whether 1e-40 is kept as it is or becomes zero; what matters is that no
    // command fails or throws.
    EXPECT_EQ(run("pref float Tiny 1e-40\nwait 1e-310\nclock 1e-310\nexpect pref float Tiny < 1e-30\n"), 0)
        << out.str();
}

TEST_F(ScenarioRunTest, FailedExpectationsAreReportedAndTheRunGoesOn)
{
    int failures = run("expect scene 4\n"
                       "expect active Panel true\n"
                       "expect text Count \"9\"\n"
                       "press Nowhere\n"
                       "call PlaceholderScene CountPress\n"
                       "expect pref int PlaceholderPresses == 1\n"
                       "expect log \"never logged\"\n");
    EXPECT_EQ(failures, 5);
    EXPECT_EQ(out.str(), "t.scenario:1: expected scene 4, got scene 1\n"
                         "t.scenario:2: expected \"Panel\" active true, got false\n"
                         "t.scenario:3: expected \"9\", got \"0\"\n"
                         "t.scenario:4: expected an object named \"Nowhere\", got none\n"
                         "t.scenario:7: expected a log line containing \"never logged\", got none\n");
    EXPECT_EQ(engine.preferences().getInt("PlaceholderPresses"), 1);
}

TEST_F(ScenarioRunTest, PressNeedsAnActiveInteractableButton)
{
    run("call PlaceholderScene TogglePanel\n");
    // Only the object is switched off and its Button stays interactable, so it is the check for
    // being active that has to stop the press.
    engine.world().findAny("Press")->setActive(false);
    EXPECT_EQ(run("press Press\n"), 1);
    EXPECT_NE(out.str().find("to be active, got inactive"), std::string::npos) << out.str();
    // A refused press must not run the button's action either.
    EXPECT_EQ(engine.preferences().getInt("PlaceholderPresses"), 0);
}

TEST_F(ScenarioRunTest, CallChecksTheOperationAndItsArgument)
{
    EXPECT_EQ(run("call PlaceholderScene Fly\n"), 1);
    EXPECT_NE(out.str().find("no such operation"), std::string::npos);
    // Three ways to fail: a word where LoadScene needs an int, an argument for TogglePanel, which
    // takes none, and a target that doesn't exist.
    EXPECT_EQ(run("call PlaceholderScene LoadScene two\n"), 1);
    EXPECT_EQ(run("call PlaceholderScene TogglePanel 3\n"), 1);
    EXPECT_EQ(run("call Ghost Boo\n"), 1);
    // A frame is run between the call and the check to give the scene change time to take effect.
    EXPECT_EQ(run("call PlaceholderScene LoadScene 2\nframes 1\nexpect scene 2\n"), 0) << out.str();
}

TEST_F(ScenarioRunTest, DragReachesTheControlAndParametersFillsAndInteractabilityAreRead)
{
    SceneObject& canvas = *engine.world().findAny("Canvas");
    Slider& volume = ui::slider("Volume", canvas, {0, -200}, {}, {400, 40});
    engine.world().findAny("Continue")->get<Button>()->interactable = false;
    AnimatorController controller;
    controller.parameters = {{"Speed", ParameterType::Float, 0.0f},
                             {"Level", ParameterType::Int, 0.0f},
                             {"Armed", ParameterType::Bool, 0.0f}};
    AnimationState idle;
    idle.name = "Idle";
    controller.layers.push_back(AnimatorLayer{});
    controller.layers[0].states.push_back(idle);
    auto& animator =
        engine.world().create("Hero").add<Animator>(std::make_shared<const AnimatorController>(controller));
    animator.setFloat("Speed", 2.5f);
    animator.setInteger("Level", 3);
    animator.setBool("Armed", true);

    EXPECT_EQ(run("drag Volume 200 0\n"
                  "expect param Hero Speed 2.5\n"
                  "expect param Hero Level 3\n"
                  "expect param Hero Armed true\n"
                  "expect fill Progress < 0.1\n"
                  "expect interactable Continue false\n"
                  "expect interactable Press true\n"),
              0)
        << out.str();
    EXPECT_FLOAT_EQ(volume.value(), 1.0f) << "pressed at the centre, then dragged half its width";

    EXPECT_EQ(
        run("expect param Hero Speed 1\nexpect param Hero Armed false\nexpect param Hero Mood 1\npress Continue\n"), 4);
    EXPECT_EQ(out.str(), "t.scenario:1: expected Speed 1 on \"Hero\", got 2.5\n"
                         "t.scenario:2: expected Armed false on \"Hero\", got true\n"
                         "t.scenario:3: expected a parameter \"Mood\" on \"Hero\", got none\n"
                         "t.scenario:4: expected \"Continue\" to be interactable, got not interactable\n");
}

TEST_F(ScenarioRunTest, ServiceCommandsSetTheSimulation)
{
    EXPECT_EQ(run("remote Android_Ads true\nremote-origin Cached\nads empty\nclock 86400\n"), 0);
    // at() throws for a name that was never set, so a missing value fails the test too.
    EXPECT_TRUE(engine.services().remoteValues.at("Android_Ads"));
    EXPECT_EQ(engine.services().remoteOrigin, RemoteOrigin::Cached);
    EXPECT_FALSE(engine.services().adsReady);
    auto ahead = engine.application().now() - std::chrono::system_clock::now();
    // The script puts the clock 86400 seconds, or 24 hours, ahead. The looser bound leaves room
    // for the real time that passes between the two clock readings.
    EXPECT_GT(ahead, std::chrono::hours(23));
}

TEST_F(ScenarioRunTest, AxesAndKeysReachTheInputAsTheWindowFeedsThem)
{
    EXPECT_EQ(run("axis \"Mouse X\" 0.25\nkey W down\nkey A down\nframes 1\n"), 0) << out.str();
    EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 0.25f) << "held across frames";
    EXPECT_FLOAT_EQ(engine.input().axis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(engine.input().axis("Horizontal"), -1.0f);
    // No release of W or A is sent, yet Vertical is expected to be 0 and Horizontal 1. Adding up
    // W, A and D as held keys would give 1 and 0 instead.
    EXPECT_EQ(run("axis \"Mouse X\" 0\nkey S down\nkey D down\nkey S up\nframes 1\n"), 0) << out.str();
    EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(engine.input().axis("Vertical"), 0.0f) << "S went down and up again";
    EXPECT_FLOAT_EQ(engine.input().axis("Horizontal"), 1.0f) << "D is still held";
}

TEST_F(ScenarioRunTest, EscapePressesTheBackButton)
{
    SceneObject& canvas = *engine.world().findAny("Canvas");
    auto* scene = engine.world().findAny("Main_Menu")->get<PlaceholderScene>();
    ui::button("Back", canvas, {-500, 300}, "Back", {*scene, "CountPress", {}}, {100, 60});
    // Both key events come before the one frame and must still count as a single press.
    EXPECT_EQ(run("key Escape down\nkey Escape up\nframes 1\n"), 0) << out.str();
    EXPECT_EQ(engine.preferences().getInt("PlaceholderPresses"), 1);
}

TEST_F(ScenarioRunTest, HoldKeepsThePointerDownForItsTime)
{
    SceneObject& canvas = *engine.world().findAny("Canvas");
    auto* scene = engine.world().findAny("Main_Menu")->get<PlaceholderScene>();
    SceneObject& fire = ui::rect("Fire", canvas, {300, -200}, {100, 100});
    fire.add<Image>();
    auto& button = fire.add<HoldButton>();
    // Press and release raise the same counter, so one full hold adds exactly 2.
    button.onPress.push_back({*scene, "CountPress", {}});
    button.onRelease.push_back({*scene, "CountPress", {}});
    engine.frame(0.0f);

    // Time passes while held: the progress bar fills over its seconds.
    float fillBefore = engine.world().findAny("Progress")->get<Image>()->fillAmount();
    EXPECT_EQ(run("hold Fire 0.5\n"), 0) << out.str();
    // The command returns only after the release, so the button is no longer held once the script
    // is over.
    EXPECT_FALSE(button.held());
    EXPECT_EQ(engine.preferences().getInt("PlaceholderPresses"), 2) << "pressed once, released once";
    EXPECT_GT(engine.world().findAny("Progress")->get<Image>()->fillAmount(), fillBefore);

    fire.setActive(false);
    EXPECT_EQ(run("hold Fire 0.5\n"), 1);
    EXPECT_NE(out.str().find("\"Fire\" to be active, got inactive"), std::string::npos) << out.str();
}

// Touch positions are measured from the bottom left with y upwards. The centre is 640, 360, so
// "Press" spans x 480 to 800 and y 370 to 450: 640, 410 hits its middle, while 640, 200 and 100,
// 100 miss it.
TEST_F(ScenarioRunTest, TouchesGoThroughPointerRoutingAndTouchInput)
{
    // "Press" sits 50 above the centre of the 1280 x 720 layout, 320 x 80 in size.
    EXPECT_EQ(run("touch down 1 640 410\n"
                  "touch down 2 100 100\n"
                  "frames 1\n"
                  "expect pref int PlaceholderPresses == 0\n"
                  "touch up 1 640 410\n"
                  "frames 1\n"
                  "expect pref int PlaceholderPresses == 1\n"
                  // Dragged off the button before lifting: no click.
                  "touch down 1 640 410\n"
                  "frames 1\n"
                  "touch move 1 640 200\n"
                  "frames 1\n"
                  "touch up 1 640 200\n"
                  "frames 1\n"
                  "expect pref int PlaceholderPresses == 1\n"),
              0)
        << out.str();
    // Fatal on a mismatch, since touch(0) below needs a touch to read.
    ASSERT_EQ(engine.input().touchCount(), 1) << "the second finger is still down";
    // The index runs over the touches still down and isn't the finger number: finger 2 is at index
    // 0 once finger 1 has lifted.
    EXPECT_NEAR(engine.input().touch(0).position.x, 100.0f, 0.01f);
    EXPECT_NEAR(engine.input().touch(0).position.y, 100.0f, 0.01f);
}

TEST_F(ScenarioRunTest, DistanceAndPositionReadWorldPositions)
{
    engine.world().create("A").transform().setPosition({3, 0, 0});
    engine.world().create("B").transform().setPosition({0, 4, 0});
    // The offsets 3 and 4 give a distance of exactly 5, so == can be used without a tolerance, and
    // the order of the two names makes no difference.
    EXPECT_EQ(run("expect distance A B == 5\nexpect distance B A > 4.9\nexpect position A x == 3\n"
                  "expect position B y >= 4\nexpect position B z == 0\n"),
              0)
        << out.str();
    // Values equal to the limit must fail < and >. A missing object counts as a failed command as
    // well.
    EXPECT_EQ(run("expect distance A B < 5\nexpect position A x > 3\nexpect position Nobody z == 0\n"), 3);
    EXPECT_EQ(out.str(), "t.scenario:1: expected distance from \"A\" to \"B\" < 5, got 5\n"
                         "t.scenario:2: expected x of \"A\" > 3, got 3\n"
                         "t.scenario:3: expected an object named \"Nobody\", got none\n");
}

TEST_F(ScenarioRunTest, CopiesOfANameAreToldApartByTheNearestAndTheirComponentsRead)
{
    // Measured from A at x 10, the three copies below are 10, 1 and 0 away. The closest is
    // inactive and must be skipped, so "Copy@A" means the one at x 9, whose Image is disabled.
    engine.world().create("A").transform().setPosition({10, 0, 0});
    SceneObject& far = engine.world().create("Copy");
    far.add<Image>();
    SceneObject& near = engine.world().create("Copy");
    near.transform().setPosition({9, 0, 0});
    near.add<Image>().setEnabled(false);
    SceneObject& hidden = engine.world().create("Copy");
    hidden.transform().setPosition({10, 0, 0});
    hidden.setActive(false);
    // A component that is absent, like the Slider, reads as false.
    EXPECT_EQ(run("expect position Copy@A x == 9\n"
                  "expect component Copy@A Image false\n"
                  "expect component Copy Image true\n"
                  "expect component Copy Slider false\n"),
              0)
        << out.str();
    // A missing object fails even when false is expected, so a mistyped name can't pass as an
    // absent component.
    EXPECT_EQ(run("expect component Copy@A Image true\nexpect position Copy@Nobody x == 9\n"
                  "expect component Nobody Image false\n"),
              3);
    EXPECT_EQ(out.str(), "t.scenario:1: expected an enabled Image on \"Copy@A\" true, got false\n"
                         "t.scenario:2: expected an object named \"Copy@Nobody\", got none\n"
                         "t.scenario:3: expected an object named \"Nobody\", got none\n");
}

} // namespace
} // namespace dt::test
