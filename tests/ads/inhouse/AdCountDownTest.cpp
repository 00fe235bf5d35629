/*
 * Steps AdCountDown by hand, once with a text and a dial attached and once with neither. The
 * caller ticks while Running() holds, and a tick updates the views and returns how long to wait
 * before the next one.
 */
#include "ads/inhouse/AdCountDown.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

TEST(AdCountDown, ShowsTheWholeSecondsLeftAndTheDialOfThePartLeftThenClearsBoth) {
    testing_support::EngineHarness h;
    auto& root = h.engine().createObject("Ad");
    auto& text = root.createChild("CountDown").addComponent<engine::ui::Text>();
    auto& circle = root.createChild("CountDownCircle").addComponent<engine::ui::Image>("circle");
    AdCountDown countDown{&text, &circle, 5};
    std::vector<std::string> shown;
    std::vector<float> fills;
    while (countDown.Running()) {
        // The wait is checked but not carried out, so all five ticks run at once without engine
        // frames.
        const auto wait = countDown.Tick();
        EXPECT_EQ(wait.seconds, 1.0);
        shown.push_back(text.text());
        fills.push_back(circle.fillAmount());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    ASSERT_EQ(fills.size(), 5u);
    // The dial shows seconds left over the total: at i = 2 the text is "3" and the fill is 1 - 0.4
    // = 0.6.
    for (size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], 1 - 0.2 * static_cast<double>(i), 1e-6) << i;
    countDown.Clear();
    EXPECT_EQ(text.text(), "");
    EXPECT_FALSE(circle.gameObject().activeSelf());
}

TEST(AdCountDown, ViewsGoneBeforeTheEndAreSkipped) {
    testing_support::EngineHarness h;
    // Both views are empty here, so two ticks must still use up the two seconds.
    AdCountDown countDown{{}, {}, 2};
    countDown.Tick();
    countDown.Tick();
    EXPECT_FALSE(countDown.Running());
    countDown.Clear();
}

}  // namespace
}  // namespace game
