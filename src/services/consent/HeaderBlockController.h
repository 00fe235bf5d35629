#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui { class Image; }
}  // namespace engine

namespace game {

// The privacy window's header: the company logo, big alone or small beside a top image.
class HeaderBlockController : public engine::Component {
public:
    // Empty names mean no logo / no top image.
    void Setup(const std::string& logo, const std::string& top);

    engine::ui::Image* smallLogoImage = nullptr;
    engine::ui::Image* bigLogoImage = nullptr;
    engine::ui::Image* topImage = nullptr;
    engine::GameObject* _headerContainer = nullptr;
    engine::GameObject* _bigCompanyLogo = nullptr;
    engine::GameObject* _smallCompanyLogo = nullptr;
    engine::GameObject* _smallLogoExtraSpace = nullptr;
    engine::GameObject* _smallLogoTopImage = nullptr;
    bool _hasCompanyLogo = false;
    bool _isBigCompanyLogo = false;

    void awake() override { ensureBuilt(); }

private:
    void ensureBuilt();
};

}  // namespace game
