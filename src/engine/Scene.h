/*
 * Declares a named scene that owns its root objects, and the progress record of asynchronous loads
 * and unloads. Callers get references and raw pointers, while ownership changes hands only through
 * private methods open to Engine and GameObject.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    GameObject& createObject(std::string name);
    size_t rootCount() const { return roots_.size(); }
    // An index past the end throws std::out_of_range.
    GameObject& root(size_t i) const { return *roots_.at(i); }
    // Skips roots that are destroyed or marked for it, and returns null when none matches.
    GameObject* findRoot(std::string_view name) const;
    GameObject* findDeep(std::string_view name) const;

private:
    friend class Engine;
    friend class GameObject;
    // Returns null if the object is not a root here; otherwise the caller owns it, and dropping
    // the result destroys it.
    std::unique_ptr<GameObject> detachRoot(GameObject* object);
    void adoptRoot(std::unique_ptr<GameObject> object);
    std::string name_;
    bool loaded_ = true;
    // Kept in the order added, which is also the search order, so the first of two equal names is
    // found.
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load or unload.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    std::string error;
    bool allowSceneActivation = true;  // when false the load holds at 0.9
    std::function<void(AsyncOperation&)> completed;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
