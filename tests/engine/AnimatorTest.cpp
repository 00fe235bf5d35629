/*
 * Drives Animator and SkeletonAnimation through frames of chosen length and checks which state
 * plays, how far it is and when the end callbacks come. Time moves only when a test calls step or
 * runFor on its harness, so the expected times can be added up by hand. Tests that load from
 * assets write their files to a temporary folder first and then start the harness on it. Calls
 * that fail must return false and leave the running state or the loaded data as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::EngineHarness;
using testing_support::TempDir;

namespace {

// Creates the folders on the way, and the unnamed stream closes at once, so the file is complete
// before the engine looks for it.
void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

}  // namespace

TEST(Animator, ClipEndsAfterItsLengthAndCallsBackOnce) {
    EngineHarness h;
    auto& a = h.engine().createObject("Panel").addComponent<Animator>();
    a.addState("Appear", 0.5);
    a.addState("Idle", 1.0, true);
    std::vector<std::string> ended;
    a.addClipEndListener([&](const std::string& s) { ended.push_back(s); });
    ASSERT_TRUE(a.play("Appear"));
    EXPECT_TRUE(a.isPlaying());
    h.step(0.25);
    EXPECT_DOUBLE_EQ(a.normalizedTime(), 0.5);
    EXPECT_TRUE(ended.empty());
    // 0.25 + 0.3 = 0.55 s is past the 0.5 s clip. The normalized time is held at 1.0 and does not
    // become 1.1.
    h.step(0.3);
    EXPECT_EQ(ended, (std::vector<std::string>{"Appear"}));
    EXPECT_FALSE(a.isPlaying());
    EXPECT_DOUBLE_EQ(a.normalizedTime(), 1.0);
    h.runFor(1);
    EXPECT_EQ(ended.size(), 1u);

    a.play("Idle");
    // Ten frames of 0.25 s cross the ends at 1 s and 2 s, hence two callbacks. In a loop the
    // normalized time goes on counting, so 2.5 means halfway through the third cycle.
    h.runFor(2.5, 0.25);
    EXPECT_TRUE(a.isPlaying()) << "a looping state plays on";
    EXPECT_EQ(std::count(ended.begin(), ended.end(), "Idle"), 2) << "one end per cycle";
    EXPECT_NEAR(a.normalizedTime(), 2.5, 1e-9);
}

TEST(Animator, UnknownStatesAndTriggersKeepTheCurrentState) {
    EngineHarness h;
    auto& a = h.engine().createObject("Fog").addComponent<Animator>();
    a.addState("Open", 0.4);
    a.addState("Close", 0.4);
    a.addTrigger("Show", "Open");
    EXPECT_TRUE(a.setTrigger("Show"));
    EXPECT_EQ(a.currentState(), "Open");
    EXPECT_TRUE(a.setTrigger("Close")) << "a state's own name works as a trigger";
    // A failed play or trigger returns false and logs a message. It adds nothing to the history
    // either, as the last check shows.
    EXPECT_FALSE(a.play("Missing"));
    EXPECT_FALSE(a.setTrigger("Nothing"));
    EXPECT_EQ(a.currentState(), "Close");
    EXPECT_TRUE(h.log().contains("has no state 'Missing'"));
    EXPECT_TRUE(h.log().contains("has no trigger 'Nothing'"));
    EXPECT_EQ(a.history(), (std::vector<std::string>{"Open", "Close"}));
}

// Two animators on one object differ only in their clock. With the time scale at 0 the scaled one
// stays at 0.25 while the other reaches 0.5. Disabling keeps the position, so after enabling the
// scaled one goes on from 0.25 to 0.5.
TEST(Animator, RunsInGameTimeOrUnscaledAndPausesWhenDisabled) {
    EngineHarness h;
    auto& g = h.engine().createObject("A");
    auto& scaled = g.addComponent<Animator>();
    auto& unscaled = g.addComponent<Animator>();
    for (auto* a : {&scaled, &unscaled}) {
        a->addState("Work", 1.0);
        a->play("Work");
    }
    unscaled.setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    h.step(0.25);
    h.engine().setTimeScale(0);
    h.step(0.25);
    EXPECT_DOUBLE_EQ(scaled.normalizedTime(), 0.25);
    EXPECT_DOUBLE_EQ(unscaled.normalizedTime(), 0.5);
    h.engine().setTimeScale(1);
    scaled.setEnabled(false);
    h.step(0.25);
    EXPECT_DOUBLE_EQ(scaled.normalizedTime(), 0.25) << "disabled: paused";
    scaled.setEnabled(true);
    h.step(0.25);
    EXPECT_DOUBLE_EQ(scaled.normalizedTime(), 0.5);
}

TEST(Animator, LoadsItsControllerFromATextAssetAndRejectsBadOnes) {
    // Declared before the harness and so destroyed after it, which keeps the files in place while
    // the engine runs.
    TempDir assets;
    // A state is either an object with length and loop or a bare number for its length.
    writeFile(assets / "Anim/panel.json",
              R"({"default": "Idle", "states": {"Idle": {"length": 1, "loop": true}, "Appear": 0.5}, "triggers": {"Open": "Appear"}})");
    // Each of these three fails in its own way: a negative length, text that is not JSON, and a
    // trigger that names an unknown state.
    writeFile(assets / "Anim/broken.json", R"({"states": {"Appear": -1}})");
    writeFile(assets / "Anim/garbage.json", "not json");
    writeFile(assets / "Anim/badtrigger.json", R"({"states": {"A": 1}, "triggers": {"T": "B"}})");
    EngineHarness h(assets.str());
    auto& g = h.engine().createObject("Panel");
    auto& a = g.addComponent<Animator>();
    ASSERT_TRUE(a.loadController("Anim/panel"));
    EXPECT_EQ(a.currentState(), "Idle") << "the default state plays";
    EXPECT_TRUE(a.setTrigger("Open"));
    EXPECT_EQ(a.currentState(), "Appear");
    for (const char* bad : {"Anim/broken", "Anim/garbage", "Anim/badtrigger", "Anim/missing"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(a.loadController(bad));
        EXPECT_TRUE(a.hasState("Appear")) << "the previous table is kept";
    }
    EXPECT_TRUE(h.log().contains("is invalid"));
    EXPECT_TRUE(h.log().contains("not found"));
}

TEST(Skeleton, TracksPlayQueueAndReportCompletion) {
    EngineHarness h;
    auto& s = h.engine().createObject("Clerk").addComponent<SkeletonAnimation>();
    s.addAnimationData("Appear", 0.5);
    s.addAnimationData("Idle", 1.0);
    s.addAnimationData("Wave", 0.25);
    std::vector<std::string> events;
    s.addStartListener([&](int t, const std::string& n) { events.push_back("start " + std::to_string(t) + " " + n); });
    s.addCompleteListener([&](int t, const std::string& n) { events.push_back("complete " + std::to_string(t) + " " + n); });

    ASSERT_TRUE(s.setAnimation(0, "Appear", false));
    // Queued behind Appear with a delay: Appear ends at 0.5 s, so Idle starts at 0.75 s, with its
    // track time at 0.
    ASSERT_TRUE(s.addAnimation(0, "Idle", true, 0.25));
    ASSERT_TRUE(s.setAnimation(1, "Wave", true));
    EXPECT_EQ(s.current(0), "Appear");
    EXPECT_EQ(s.queued(0), 1u);
    h.step(0.5);
    EXPECT_TRUE(s.isComplete(0));
    EXPECT_EQ(s.current(0), "Appear") << "the queued entry waits its delay after the end";
    h.step(0.25);
    EXPECT_EQ(s.current(0), "Idle");
    EXPECT_DOUBLE_EQ(s.trackTime(0), 0);
    EXPECT_TRUE(s.isLooping(0));
    h.step(1.0);
    // A track reports at most one completion per frame here: Wave lasts 0.25 s and passes two ends
    // in the first step and four in the last, yet each step adds a single line for it. Within a
    // frame, track 0 comes before track 1.
    EXPECT_EQ(events, (std::vector<std::string>{"start 0 Appear", "start 1 Wave", "complete 0 Appear", "complete 1 Wave",
                                                "start 0 Idle", "complete 1 Wave", "complete 0 Idle", "complete 1 Wave"}));
    EXPECT_FALSE(s.setAnimation(0, "Dance", false));
    EXPECT_EQ(s.current(0), "Idle");
    EXPECT_TRUE(h.log().contains("no animation 'Dance'"));
    // An empty track reports an empty name.
    s.clearTrack(1);
    EXPECT_EQ(s.current(1), "");
}

TEST(Skeleton, TimeScaleZeroPausesAndSkinsAreChecked) {
    EngineHarness h;
    auto& s = h.engine().createObject("Box").addComponent<SkeletonAnimation>();
    SkeletonData d;
    d.animations = {{"Open", 1.0}};
    d.skins = {"default", "1", "2"};
    s.setData(d);
    s.setAnimation(0, "Open", false);
    h.step(0.25);
    // The component's own time scale stops it, so the 0.5 s step adds nothing. Later the engine's
    // scale is 0, but the unscaled mode ignores that one, and 0.25 + 0.25 gives 0.5.
    s.setTimeScale(0);
    h.step(0.5);
    EXPECT_DOUBLE_EQ(s.trackTime(0), 0.25);
    s.setTimeScale(1);
    h.engine().setTimeScale(0);
    s.setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    h.step(0.25);
    EXPECT_DOUBLE_EQ(s.trackTime(0), 0.5);
    EXPECT_TRUE(s.setSkin("2"));
    EXPECT_FALSE(s.setSkin("9"));
    EXPECT_EQ(s.skin(), "2");
}

TEST(Skeleton, LoadsDataFromATextAsset) {
    TempDir assets;
    writeFile(assets / "Spine/box.json", R"({"animations": {"Open": 1.5, "Idle": 1}, "skins": ["default", "1"]})");
    // A length must be a number; the text "long" makes the whole asset invalid, and the data from
    // box.json stays in use.
    writeFile(assets / "Spine/bad.json", R"({"animations": {"Open": "long"}})");
    EngineHarness h(assets.str());
    auto& s = h.engine().createObject("Box").addComponent<SkeletonAnimation>();
    ASSERT_TRUE(s.loadData("Spine/box"));
    EXPECT_TRUE(s.hasAnimation("Open"));
    EXPECT_FALSE(s.loadData("Spine/bad"));
    EXPECT_TRUE(h.log().contains("Skeleton data 'Spine/bad' is invalid"));
    EXPECT_TRUE(s.hasAnimation("Open"));
    EXPECT_EQ(s.data().skins.size(), 2u);
}

TEST(Animator, PlayingTheCurrentStateAgainRestartsItAndHistoryKeepsTheLatestPlays) {
    EngineHarness h;
    auto& a = h.engine().createObject("Guest").addComponent<Animator>();
    a.addState("Idle", 1.0, true);
    a.addState("Run", 0.5, true);
    std::vector<std::string> ended;
    a.addClipEndListener([&](const std::string& s) { ended.push_back(s); });
    ASSERT_TRUE(a.play("Idle"));
    h.step(0.75);
    ASSERT_TRUE(a.play("Idle"));
    EXPECT_DOUBLE_EQ(a.normalizedTime(), 0) << "played again from its start";
    // 1.5 s have passed in total but only 0.75 s since the restart. The next 0.5 s brings it to
    // 1.25 s and past the first end.
    h.step(0.75);
    EXPECT_TRUE(ended.empty()) << "no cycle ended: 0.75 since the restart";
    h.step(0.5);
    EXPECT_EQ(ended, (std::vector<std::string>{"Idle"}));
    std::vector<std::string> expected;
    // The pattern Run, Idle, Idle includes a state played twice in a row, so the history has to
    // record repeats too. Five plays more than the limit push out the oldest ones, including the
    // two Idle plays from above.
    for (size_t i = 0; i < Animator::kHistoryLimit + 5; ++i) {
        const char* s = i % 3 == 0 ? "Run" : "Idle";
        ASSERT_TRUE(a.play(s));
        expected.push_back(s);
    }
    expected.erase(expected.begin(), expected.end() - static_cast<std::ptrdiff_t>(Animator::kHistoryLimit));
    EXPECT_EQ(a.history(), expected);
    EXPECT_EQ(a.currentState(), expected.back());
}

// A dial spinning a looping 1 s clip, 0.75 s into its first cycle.
struct SpinningDial {
    // Must stay the first member: the reference below is taken from its engine.
    EngineHarness h;
    Animator& a = h.engine().createObject("Dial").addComponent<Animator>();
    std::vector<std::string> ended;
    SpinningDial() {
        a.addState("Spin", 1.0, true);
        // The listener holds the address of this struct, so a copy would still report into the
        // original. The tests therefore bind its members by reference.
        a.addClipEndListener([this](const std::string& s) { ended.push_back(s); });
        EXPECT_TRUE(a.play("Spin"));
        h.step(0.75);
    }
};

TEST(Animator, AClipLengthChangedMidPlayCountsItsCyclesByTheNewLength) {
    SpinningDial d;
    auto& [h, a, ended] = d;
    EXPECT_TRUE(ended.empty());
    // Adding a state under an existing name replaces its length but keeps the elapsed time, and
    // the change alone ends no cycle. 0.75 / 0.5 = 1.5 lies in the second cycle, and the next end
    // comes at 1.0 s.
    a.addState("Spin", 0.5, true);  // 0.75 is now in the second cycle
    h.step(0.1);
    EXPECT_TRUE(ended.empty()) << "0.85 stays in the cycle that 0.75 is in";
    h.step(0.2);
    EXPECT_EQ(ended, (std::vector<std::string>{"Spin"})) << "1.05 is in the third";
    a.addState("Spin", 2.0, true);
    h.step(0.9);
    EXPECT_EQ(ended.size(), 1u) << "1.95 is still in the first of 2";
    // 2.05 s is past the 2 s length, so the second end arrives.
    h.step(0.1);
    EXPECT_EQ(ended.size(), 2u);
}

// Compares the frames on which the callback comes with a plain calculation over 600 frames, or ten
// seconds. Lengths such as 0.1 and 1/3 have no exact binary form, so a different way of adding or
// dividing could move an end by one frame.
TEST(Animator, ClipEndsComeOnTheFramesTheSummedTimeCrossesACycle) {
    // The frames on which a cycle ends, against the floor of the same sum of frame times by the length.
    for (double length : {0.1, 1.0 / 3, 0.7, 0.05, 0.5}) {
        for (bool loop : {true, false}) {
            EngineHarness h;
            auto& a = h.engine().createObject("Clock").addComponent<Animator>();
            a.addState("Tick", length, loop);
            std::vector<int> heard, expected;
            // Declared outside the loop because the listener reads it to note the current frame.
            int frame = 0;
            a.addClipEndListener([&](const std::string&) { heard.push_back(frame); });
            ASSERT_TRUE(a.play("Tick"));
            double time = 0;
            bool ended = false;
            for (frame = 0; frame < 600; ++frame) {
                h.step(1.0 / 60);
                // The engine has already been stepped, so a second callback from a clip that does
                // not loop would still land in heard and break the comparison.
                if (ended) continue;
                const double before = std::floor(time / length);
                // Adds the engine's own deltaTime and not 1.0 / 60, since the two may differ by
                // rounding and the sums would drift apart.
                time += h.engine().clocks().deltaTime * 1.0f;
                // With a length of 0.1, going from 0.09 to 0.107 raises the floor from 0 to 1, so
                // a cycle ended in this frame. Even the shortest length, 0.05, spans about three
                // frames, so one frame cannot hold two ends.
                if (std::floor(time / length) > before) {
                    expected.push_back(frame);
                    ended = !loop;
                }
            }
            EXPECT_EQ(heard, expected) << "length " << length << (loop ? " looping" : " stopping");
            // Two empty lists would also compare equal, so at least one end must have been heard.
            EXPECT_FALSE(heard.empty());
        }
    }
}

TEST(Animator, AControllerSwappedMidPlayCountsItsCyclesByItsLengths) {
    SpinningDial d;
    auto& [h, a, ended] = d;
    AnimatorController shorter;
    // The pair gives the length and the loop flag.
    shorter.states["Spin"] = {0.5, true};
    // The new table also has "Spin", so play goes on at 0.75 s instead of starting over. With the
    // length now 0.5, the next end is at 1.0 s, which the second step crosses on its way to 1.05.
    a.setController(shorter);  // the same state, 0.75 now in its second cycle
    EXPECT_EQ(a.currentState(), "Spin");
    h.step(0.1);
    EXPECT_TRUE(ended.empty()) << "0.85 stays in the cycle that 0.75 is in";
    h.step(0.2);
    EXPECT_EQ(ended, (std::vector<std::string>{"Spin"})) << "1.05 is in the third";
}
