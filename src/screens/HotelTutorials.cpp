/*
 * Builds two tutorials for hotel 1 under one root. Each is a hidden holder with its own state
 * machine, whose children are the steps in order and a closing "Complete" object. Builder adds
 * these to a holder, while Build chooses the step types, text keys, hands and tap buttons. The
 * controller goes on last, when both holders are in place.
 */
#include "screens/HotelTutorials.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BubbleTutorialState.h"
#include "screens/EventTutorialState.h"
#include "screens/GreetingTutorialState.h"
#include "screens/TutorialController.h"

namespace game {

namespace {

constexpr int kFirstHotel = 1;
constexpr float kBubbleSeconds = 3;

// Keeps only a reference, so it must not outlive the holder object it adds steps to.
struct Builder {
    engine::GameObject& holderObject;

    template <class Step>
    Step& step(const char* name, const char* key) {
        auto& o = holderObject.createChild(name);
        // Hidden before the step component goes on, so that the step is not enabled while its key
        // and dialog are still missing.
        o.setActive(false);
        auto& self = o.addComponent<Step>();
        self.key = key;
        self.dialog = o.createChild("Dialog").addComponent<engine::ui::Text>();
        return self;
    }
    // A hand over the object the step points at, named after it.
    void pointAt(TutorialStep& s, const char* target) {
        auto& hand = s.gameObject().createChild("Hand");
        hand.addComponent<engine::ui::Text>(target);
        hand.setActive(false);
        s.childs.emplace_back(hand);
    }
    // Step has to offer OnClickChangeState(). The button stores the listener, hence the weak
    // handle to the step.
    template <class Step>
    void tapButton(Step& s) {
        engine::GameObject& host = s.gameObject();
        auto& o = host.createChild(TutorialStep::kTapButton);
        o.addComponent<engine::ui::Image>();
        engine::Weak<Step> weak(s);
        o.addComponent<engine::ui::Button>().addClickListener([weak] {
            if (auto* p = weak.get()) p->OnClickChangeState();
        });
        s.childs.emplace_back(o);
    }
    void complete() {
        auto& o = holderObject.createChild("Complete");
        o.setActive(false);
        o.addComponent<TutorialCompleteNotification>();
    }
};

// Callers vary the name, id and level; hotel, trigger and the no-repeat rule are the same for both
// tutorials.
TutorialHolder& holder(engine::GameObject& controller, const char* name, int id, int level) {
    auto& o = controller.createChild(name);
    o.setActive(false);
    o.addComponent<engine::Fsm>();
    auto& h = o.addComponent<TutorialHolder>();
    h.id = id;
    h.hotel = kFirstHotel;
    h.level = level;
    h.activationCondition = ZubMessageType::OnGameStart;
    h.shouldRepeat = false;
    return h;
}

}  // namespace

TutorialController& HotelTutorials::Build(engine::GameObject& canvas) {
    auto& root = canvas.createChild(kName);
    // Lives until Build returns, so it also spans the controller added in the return statement.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    root.addComponent<engine::Fsm>();
    // Child 0, and the one child left active: the holders start hidden.
    root.createChild("Rest");

    // Level 1: the desk and the rooms.
    auto& first = holder(root, "CheckInTutorial", 101, 1);
    Builder a{first.gameObject()};
    auto& welcome = a.step<GreetingTutorialState>("Welcome", "tut_welcome");
    a.tapButton(welcome);
    auto& desk = a.step<EventTutorialState>("CheckIn", "tut_check_in");
    a.pointAt(desk, "CheckInDesk");
    a.tapButton(desk);
    auto& rooms = a.step<BubbleTutorialState>("Rooms", "tut_rooms");
    // This step gets no tap button; it carries a delay of 3 instead.
    rooms.delay = kBubbleSeconds;
    a.complete();

    // Level 2: orders and patience.
    auto& second = holder(root, "OrderTutorial", 102, 2);
    Builder b{second.gameObject()};
    auto& orders = b.step<GreetingTutorialState>("Orders", "tut_orders");
    b.tapButton(orders);
    b.complete();

    return root.addComponent<TutorialController>();
}

}  // namespace game
