#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Where the in-house ads' full-screen views go: a layer of the screens. The composition root
// implements it over the screens' panel layer.
class AdViewLayer {
public:
    virtual ~AdViewLayer() = default;
    // The layer's object; null when the loaded scenes have none.
    virtual engine::GameObject* Layer() const = 0;
};

}  // namespace game
