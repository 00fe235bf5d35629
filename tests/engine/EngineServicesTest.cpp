/*
 * Makes services by asking an engine for them and checks the order in which they die with it. Each
 * tracked service writes its name to a list from its destructor, and the tests reach that list
 * through one global pointer. A test points it at a local list, runs the engine in an inner scope,
 * and compares once the scope has closed. One service also asks for others from its own
 * destructor.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Must be set before a Tracked object is destroyed, as the destructor uses it without a check; the
// list it points to must outlive the engine.
std::vector<std::string>* deaths = nullptr;  // set by each test for the length of its engine

struct Tracked {
    explicit Tracked(std::string n) : name(std::move(n)) {}
    ~Tracked() { deaths->push_back(name); }
    std::string name;
};
struct A : Tracked { explicit A(Engine&) : Tracked("A") {} };
struct B : Tracked { explicit B(Engine&) : Tracked("B") {} };
struct C : Tracked { explicit C(Engine&) : Tracked("C") {} };

// Made after A; asks for A and for C while it goes.
struct Closer {
    explicit Closer(Engine& e) : engine(e) {}
    ~Closer() {
        sawA = engine.tryService<A>() != nullptr && engine.service<A>().name == "A";
        sawC = engine.tryService<C>() != nullptr;
        try {
            engine.service<C>();
        } catch (const std::logic_error&) {
            refusedC = true;
        }
    }
    Engine& engine;
    static inline bool sawA = false;
    // Starts as true, the opposite of the expected result, so the test can't pass if the
    // destructor never runs.
    static inline bool sawC = true;
    static inline bool refusedC = false;
};

struct OrderCase {
    const char* name;
    std::vector<std::string> made;
    std::vector<std::string> died;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ServiceOrder : public ::testing::TestWithParam<OrderCase> {};

// Turns a name from the table into the type argument that service needs; other names make nothing.
void make(Engine& e, const std::string& name) {
    if (name == "A") e.service<A>();
    if (name == "B") e.service<B>();
    if (name == "C") e.service<C>();
}

}  // namespace

TEST_P(ServiceOrder, ServicesDieInReverseOrderOfMaking) {
    std::vector<std::string> died;
    deaths = &died;
    {
        EngineHarness h;
        for (const auto& name : GetParam().made) make(h.engine(), name);
        // A second instance would show up as an extra name in the list of deaths.
        make(h.engine(), GetParam().made.front());  // a second ask makes nothing new
    }
    deaths = nullptr;
    EXPECT_EQ(died, GetParam().died);
}

INSTANTIATE_TEST_SUITE_P(Orders, ServiceOrder,
                         ::testing::Values(OrderCase{"MadeABC", {"A", "B", "C"}, {"C", "B", "A"}},
                                           OrderCase{"MadeCBA", {"C", "B", "A"}, {"A", "B", "C"}},
                                           OrderCase{"MadeBAC", {"B", "A", "C"}, {"C", "A", "B"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineServices, AServiceMadeByAnotherOnesConstructorOutlivesIt) {
    struct Dependent : Tracked {
        // B is complete before Dependent's constructor returns, so B counts as made first and dies
        // last.
        explicit Dependent(Engine& e) : Tracked("Dependent") { e.service<B>(); }
    };
    std::vector<std::string> died;
    deaths = &died;
    {
        EngineHarness h;
        h.engine().service<Dependent>();
    }
    deaths = nullptr;
    EXPECT_EQ(died, (std::vector<std::string>{"Dependent", "B"}));
}

TEST(EngineServices, ADestructorFindsEarlierServicesAndIsRefusedTheGoneOnes) {
    std::vector<std::string> died;
    deaths = &died;
    // Held by the test and not by the engine, so messages logged while the engine closes can still
    // be counted afterwards.
    auto log = std::make_shared<MemorySink>();
    Log::addSink(log);
    {
        Engine e;
        e.service<A>();
        e.service<Closer>();
        e.service<C>();  // made after the closer: gone before it
    }
    Log::removeSink(log);
    deaths = nullptr;
    EXPECT_TRUE(Closer::sawA);
    EXPECT_FALSE(Closer::sawC);
    EXPECT_TRUE(Closer::refusedC);
    // The closer asks for C twice, through tryService and through service, yet just one message is
    // expected.
    EXPECT_EQ(log->count("asked for after the services began to close"), 1u);
    // Closer isn't Tracked, so it leaves no name between C and A.
    EXPECT_EQ(died, (std::vector<std::string>{"C", "A"}));
}
