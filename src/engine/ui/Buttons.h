#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

class Button;

// Finds buttons by object path ("Canvas/Panel/PlayBtn") or by object name, so a bot or test can press them.
// Inactive objects are found too; a press on them is refused by the button itself.
class Buttons {
public:
    static Button* find(const Scene& scene, std::string_view pathOrName);
    static Button* find(const Engine& engine, std::string_view pathOrName);  // every loaded scene
    static std::vector<Button*> all(const Scene& scene);
    // "Root/Child/Leaf" of an object.
    static std::string pathOf(const GameObject& object);
    // Queues a click on the named button; false when no such button exists.
    static bool press(const Engine& engine, std::string_view pathOrName);
};

}  // namespace engine::ui
