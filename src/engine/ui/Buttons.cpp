/*
 * Resolves a path or bare name to a button, scene by scene, and queues clicks through the button's
 * own input path. Pointers returned are borrowed from the scene.
 */
#include "engine/ui/Buttons.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace engine::ui {

namespace {

GameObject* findObject(const Scene& scene, std::string_view pathOrName) {
    if (pathOrName.empty()) return nullptr;
    auto slash = pathOrName.find('/');
    if (slash == std::string_view::npos) return scene.findDeep(pathOrName);
    // With a slash, the first segment names a root: "Canvas/Panel/PlayBtn" looks up root "Canvas",
    // then "Panel/PlayBtn" below it.
    GameObject* root = scene.findRoot(pathOrName.substr(0, slash));
    return root ? root->find(pathOrName.substr(slash + 1)) : nullptr;
}

}  // namespace

Button* Buttons::find(const Scene& scene, std::string_view pathOrName) {
    GameObject* g = findObject(scene, pathOrName);
    return g && !g->isDestroyed() ? g->getComponent<Button>() : nullptr;
}

Button* Buttons::find(const Engine& engine, std::string_view pathOrName) {
    // The first scene with a match wins, so a name used in two scenes gives the button of the
    // earlier one.
    for (auto* s : engine.loadedScenes())
        if (auto* b = find(*s, pathOrName)) return b;
    return nullptr;
}

std::vector<Button*> Buttons::all(const Scene& scene) {
    std::vector<Button*> out;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        for (auto* b : scene.root(i).getComponentsInChildren<Button>(true)) out.push_back(b);
    return out;
}

std::string Buttons::pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// True means the click was queued; the button may still refuse it on delivery.
bool Buttons::press(const Engine& engine, std::string_view pathOrName) {
    Button* b = find(engine, pathOrName);
    if (!b) return false;
    b->click();
    return true;
}

}  // namespace engine::ui
