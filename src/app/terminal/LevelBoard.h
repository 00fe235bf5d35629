#pragma once
#include <string>

#include "app/terminal/FrameModel.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace game {
class TutorialStep;
}

namespace app {

struct FrameTargets;

// The level as a phone shows it: the clock and objective, the clerk's hands and the taps queued
// for him, each guest's wished room, what each room orders, what each station takes and makes,
// and the time left for a room choice; the desks, stations and rooms become lettered objects.
// While `tutorial` waits for a tap only the object it points at gets a letter.
class LevelBoard {
public:
    static void Read(engine::Engine& engine, const game::TutorialStep* tutorial, FrameModel& frame, FrameTargets& targets);
    // Why a tap on `object` would do nothing now (empty when it would act): the clerk's queue is
    // full, no guest waits, the room is not free, the clerk lacks the item the station takes.
    static std::string WhyNot(engine::GameObject& object);
    // How many bubbles the clerk has shown so far, and the words for those shown since `seen`.
    static size_t BubbleCount(engine::Engine& engine);
    static std::string BubblesSince(engine::Engine& engine, size_t seen);
};

}  // namespace app
