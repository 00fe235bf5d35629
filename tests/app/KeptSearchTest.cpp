/*
 * Checks a stamp that tells whether a scene has changed, and a component search that answers from
 * what it kept until that stamp differs. Both tests work on the same small scene of a holder with
 * two buttons below it, changing it and comparing what is reported before and after. Most changes
 * are checked without stepping a frame in between, since a stale answer within one frame is what
 * the stamp has to prevent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/KeptSearch.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "support/EngineHarness.h"

namespace {

using app::KeptSearch;
using app::SceneStamp;
using engine::ui::Button;

// Members are initialized in the order they are declared, and each needs an earlier one: the
// holder needs the harness, the children need the holder and the buttons need their objects. Keep
// that order when adding members. They are references to objects made through the engine.
struct Scene {
    testing_support::EngineHarness h;
    engine::GameObject& holder = h.engine().createObject("Holder");
    engine::GameObject& first = holder.createChild("First");
    engine::GameObject& second = holder.createChild("Second");
    Button& firstButton = first.addComponent<Button>();
    Button& secondButton = second.addComponent<Button>();
    Scene() { h.step(); }
};

TEST(SceneStamp, ChangesWithTheStructureAndWithWhatIsActiveOrDestroyed) {
    struct Case {
        std::string change;
        std::function<void(Scene&)> apply;
        bool changes;
    };
    const std::vector<Case> cases{
        {"nothing", [](Scene&) {}, false},
        {"an active object set active again", [](Scene& s) { s.first.setActive(true); }, false},
        {"an object set inactive", [](Scene& s) { s.first.setActive(false); }, true},
        {"the parent set inactive", [](Scene& s) { s.holder.setActive(false); }, true},
        {"an object destroyed", [](Scene& s) { s.h.engine().destroy(s.second); }, true},
        {"a component destroyed", [](Scene& s) { s.h.engine().destroy(s.secondButton); }, true},
        {"a component disabled", [](Scene& s) { s.firstButton.setEnabled(false); }, true},
        {"an object made", [](Scene& s) { s.holder.createChild("Third"); }, true},
        {"a component added", [](Scene& s) { s.second.addComponent<Button>(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // A new scene for each case keeps one change from showing up in the next case's first
        // stamp.
        Scene s;
        const auto before = SceneStamp::Of(s.h.engine());
        c.apply(s);
        // The comparison is itself the value under test, so the cases marked false prove that the
        // stamp stays equal when nothing really changed.
        EXPECT_EQ(SceneStamp::Of(s.h.engine()) != before, c.changes);
    }
}

TEST(KeptSearch, TheActiveMatchesAreListedAgainOnceTheStampChanges) {
    Scene s;
    KeptSearch<Button> search;
    auto& e = s.h.engine();
    EXPECT_EQ(search.first(e), &s.firstButton);
    EXPECT_EQ(search.active(e), (std::vector<Button*>{&s.firstButton, &s.secondButton}));

    s.first.setActive(false);  // the same frame: the kept answer is not used
    EXPECT_EQ(search.first(e), &s.secondButton);
    EXPECT_EQ(search.active(e), std::vector<Button*>{&s.secondButton});

    s.first.setActive(true);
    EXPECT_EQ(search.first(e), &s.firstButton);

    // The destroyed button must drop out of the answer at once, before the step below runs the
    // next frame.
    e.destroy(s.firstButton);
    EXPECT_EQ(search.first(e), &s.secondButton);
    s.h.step();

    // Neither child is switched off itself; the inactive parent is enough to hide the remaining
    // button from first and active, while all still counts it.
    s.holder.setActive(false);
    EXPECT_EQ(search.first(e), nullptr);
    EXPECT_TRUE(search.active(e).empty());
    EXPECT_EQ(search.all(e).size(), 1u);  // inactive ones too
    s.holder.setActive(true);
    // The new button is the younger component, yet it is expected first because its object comes
    // before Second under the holder.
    auto& added = s.first.addComponent<Button>();
    EXPECT_EQ(search.first(e), &added);
}

}  // namespace
