/*
 * Exercises buttons, toggles, sliders, text and images on objects in a harness-driven scene. A
 * click made with click() is queued and takes effect in a later step, whereas clickNow() delivers
 * within the call, so the tests check state before and after stepping. Button lookup, listener
 * removal, clamping of values and the rule that a listener hears only of real changes are checked
 * the same way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Buttons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Records in its update whether the button's click had already arrived that frame.
struct ClickProbe : Component {
    ui::Button* button = nullptr;
    unsigned seenAtUpdate = 0;
    // Copies the count at update time; a click delivered later in the frame would leave the old
    // value here.
    void update() override { seenAtUpdate = button->clickCount(); }
};

}  // namespace

TEST(UiButton, InjectedClickLandsInTheInputPhaseOfTheNextFrame) {
    EngineHarness h;
    auto& g = h.engine().createObject("PlayBtn");
    auto& button = g.addComponent<ui::Button>();
    auto& probe = g.addComponent<ClickProbe>();
    probe.button = &button;
    int heard = 0;
    button.addClickListener([&] { ++heard; });
    h.step();
    button.click();
    EXPECT_EQ(heard, 0) << "a queued click is not delivered inside the call";
    h.step();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(probe.seenAtUpdate, 1u) << "the click came before update in the same frame";
    h.step();
    EXPECT_EQ(heard, 1);
}

TEST(UiButton, RefusesClicksWhenNotInteractableDisabledOrInactive) {
    // A plain function pointer is enough because the lambdas below capture nothing.
    struct Case { const char* name; void (*prepare)(GameObject&, ui::Button&); };
    const Case cases[] = {
        {"not interactable", [](GameObject&, ui::Button& b) { b.setInteractable(false); }},
        {"component disabled", [](GameObject&, ui::Button& b) { b.setEnabled(false); }},
        {"object inactive", [](GameObject& g, ui::Button&) { g.setActive(false); }},
        {"parent inactive", [](GameObject& g, ui::Button&) { g.parent()->setActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case keeps one disabled state from hiding another.
        EngineHarness h;
        auto& parent = h.engine().createObject("Canvas");
        auto& g = parent.createChild("Btn");
        auto& b = g.addComponent<ui::Button>();
        int heard = 0;
        b.addClickListener([&] { ++heard; });
        c.prepare(g, b);
        EXPECT_FALSE(b.accepts());
        // Both routes are tried: the immediate one reports the refusal, the queued one is dropped
        // by the time the frame has run. Neither may raise the click count.
        EXPECT_FALSE(b.clickNow());
        b.click();
        h.step();
        EXPECT_EQ(heard, 0);
        EXPECT_EQ(b.clickCount(), 0u);
    }
}

TEST(UiButton, ListenersCanBeRemovedAlsoWhileAClickIsDelivered) {
    EngineHarness h;
    auto& b = h.engine().createObject("Btn").addComponent<ui::Button>();
    int first = 0, second = 0;
    engine::Connection secondToken;
    // The first listener captures the token by reference, so it sees the connection assigned
    // further down and cuts it while the click is being delivered.
    b.addClickListener([&] {
        ++first;
        secondToken.disconnect();
    });
    secondToken = b.connectClickListener([&] { ++second; });
    EXPECT_TRUE(b.clickNow());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "removed during delivery, so not called";
    EXPECT_FALSE(secondToken.connected());
    EXPECT_EQ(b.listenerCount(), 1u);
}

TEST(UiButton, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    EngineHarness h;
    auto& b = h.engine().createObject("Btn").addComponent<ui::Button>();
    int after = 0;
    b.addClickListener([] { throw std::runtime_error("boom"); });
    b.addClickListener([&] { ++after; });
    // A listener's exception does not turn the click into a refusal: the call still returns true.
    EXPECT_TRUE(b.clickNow());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(h.log().contains("boom"));
}

TEST(UiButton, ADestroyedButtonDropsItsQueuedClick) {
    EngineHarness h;
    auto& g = h.engine().createObject("Btn");
    auto& b = g.addComponent<ui::Button>();
    int heard = 0;
    b.addClickListener([&] { ++heard; });
    // The click is waiting when its button is destroyed, so delivery must cope with a target that
    // has gone.
    b.click();
    h.engine().destroy(g);
    h.step();
    h.step();
    EXPECT_EQ(heard, 0);
}

TEST(UiButtons, FindsButtonsByPathOrNameAndPressesThem) {
    EngineHarness h;
    auto& canvas = h.engine().createObject("Canvas");
    auto& panel = canvas.createChild("Panel");
    auto& play = panel.createChild("PlayBtn").addComponent<ui::Button>();
    auto& other = canvas.createChild("Other").createChild("PlayBtn").addComponent<ui::Button>();
    canvas.createChild("Label");

    EXPECT_EQ(ui::Buttons::find(h.engine(), "Canvas/Panel/PlayBtn"), &play);
    EXPECT_EQ(ui::Buttons::find(h.engine(), "Canvas/Other/PlayBtn"), &other);
    // Two buttons share this name. The check asks for some match and leaves open which one is
    // found.
    EXPECT_NE(ui::Buttons::find(h.engine(), "PlayBtn"), nullptr);
    EXPECT_EQ(ui::Buttons::find(h.engine(), "Canvas/Label"), nullptr) << "an object without a button";
    // A path must match at every step; there is no falling back to its last name.
    EXPECT_EQ(ui::Buttons::find(h.engine(), "Canvas/Missing/PlayBtn"), nullptr);
    EXPECT_EQ(ui::Buttons::find(h.engine(), ""), nullptr);
    EXPECT_EQ(ui::Buttons::pathOf(play.gameObject()), "Canvas/Panel/PlayBtn");
    EXPECT_EQ(ui::Buttons::all(*h.engine().activeScene()).size(), 2u);

    int heard = 0;
    play.addClickListener([&] { ++heard; });
    EXPECT_TRUE(ui::Buttons::press(h.engine(), "Canvas/Panel/PlayBtn"));
    EXPECT_FALSE(ui::Buttons::press(h.engine(), "Nope"));
    h.step();
    EXPECT_EQ(heard, 1);

    panel.setActive(false);
    EXPECT_EQ(ui::Buttons::find(h.engine(), "Canvas/Panel/PlayBtn"), &play) << "found while hidden";
    // The result says that a button was found, not that the click was accepted: the hidden button
    // returns true here and still ignores the press.
    EXPECT_TRUE(ui::Buttons::press(h.engine(), "Canvas/Panel/PlayBtn"));
    h.step();
    EXPECT_EQ(heard, 1) << "but a hidden button ignores the press";
}

TEST(UiWidgets, TextImageAndColoursKeepTheirState) {
    EngineHarness h;
    auto& g = h.engine().createObject("W");
    auto& text = g.addComponent<ui::Text>("Level 1");
    auto& image = g.addComponent<ui::Image>("heart");
    EXPECT_EQ(text.text(), "Level 1");
    text.setText("Level 2");
    text.setText("Level 2");
    // The revision counts real changes: the initial text does not count, and setting the same text
    // again adds nothing, which leaves one.
    EXPECT_EQ(text.revision(), 1u);
    text.setVisible(false);
    EXPECT_FALSE(text.shown());

    EXPECT_EQ(image.sprite(), "heart");
    // Fill is held between 0 and 1. NaN needs its own case because it compares false with both
    // limits and would slip through a plain clamp.
    const std::pair<float, float> fills[] = {{0.25f, 0.25f}, {-1.f, 0.f}, {7.f, 1.f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    for (auto [in, out] : fills) {
        image.setFillAmount(in);
        EXPECT_FLOAT_EQ(image.fillAmount(), out) << in;
    }
    image.setAlpha(1.5f);
    EXPECT_FLOAT_EQ(image.alpha(), 1.f);
    image.setColor({0.5f, -2.f, 2.f, 0.25f});
    // Each channel is limited by itself: -2 becomes 0 and 2 becomes 1, while the others stay as
    // given.
    EXPECT_EQ(image.color(), (Color{0.5f, 0.f, 1.f, 0.25f}));
    EXPECT_TRUE(image.shown());
    g.setActive(false);
    EXPECT_FALSE(image.shown());
}

TEST(UiWidgets, ToggleAndSliderReportOnlyRealChanges) {
    EngineHarness h;
    auto& g = h.engine().createObject("W");
    auto& toggle = g.addComponent<ui::Toggle>();
    auto& slider = g.addComponent<ui::Slider>();
    std::vector<bool> toggles;
    std::vector<float> values;
    toggle.addValueChangedListener([&](bool on) { toggles.push_back(on); });
    slider.addValueChangedListener([&](float v) { values.push_back(v); });

    toggle.setIsOn(true);
    toggle.setIsOn(true);
    // With false as second argument the toggle changes without telling its listeners, so this
    // switch to off is missing from the list.
    toggle.setIsOn(false, false);
    EXPECT_EQ(toggles, (std::vector<bool>{true}));
    // Queued like a button click: the toggle stays off until the next step, which turns it on and
    // adds the second true.
    toggle.click();
    EXPECT_FALSE(toggle.isOn());
    h.step();
    EXPECT_TRUE(toggle.isOn());
    toggle.setInteractable(false);
    EXPECT_FALSE(toggle.clickNow());
    EXPECT_EQ(toggles, (std::vector<bool>{true, true}));

    slider.setValue(0.5f);
    slider.setValue(0.5f);
    slider.setValue(3.f);
    slider.setValue(-1.f);
    // Listeners receive the limited value, so 3 arrives as 1 and -1 as 0; the repeated 0.5 is not
    // reported.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.f, 0.f}));
}
