#pragma once
#include <string>
#include <vector>

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// One service of the game: how the composition root makes it, finds it and why it comes where it does.
struct ServiceEntry {
    const char* name;
    const char* why;                    // why it is made at this point of the order
    void (*make)(engine::GameObject&);  // adds the component
    engine::Component* (*find)();       // the registered instance; null when there is none
};

// The composition root of the game's services: the two lists, in the order they are made, each
// service with the reason for its place. Boot makes them, checks that every one registered, and
// they shut down in reverse.
class GameServices {
public:
    // The persistent services of the first scene.
    static const std::vector<ServiceEntry>& FirstScene();
    // The data, live and ads services, made when remote configuration hands over to the game.
    static const std::vector<ServiceEntry>& Game();

    // Adds the services of `entries` to `on`, in order.
    static void Make(engine::GameObject& on, const std::vector<ServiceEntry>& entries);
    // The names of the services of both lists that are not registered, in order.
    static std::vector<std::string> Missing();
    // Destroys the registered services of both lists, the last made first, before the engine goes;
    // the names of those it destroyed, in that order.
    static std::vector<std::string> ShutDown(engine::Engine& engine);

    // Shuts the services down when it goes: declared right after the engine it is given, it goes
    // before the engine does.
    class Lifetime {
    public:
        explicit Lifetime(engine::Engine& engine) : engine_(engine) {}
        ~Lifetime() { ShutDown(engine_); }
        Lifetime(const Lifetime&) = delete;
        Lifetime& operator=(const Lifetime&) = delete;

    private:
        engine::Engine& engine_;
    };
};

}  // namespace game
