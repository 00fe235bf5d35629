/*
 * Shows the company logo in one of two layouts, chosen by which sprite names are given. Setup
 * builds the child objects on first use, then switches them on or off as a group, so it works
 * before or after awake.
 */
#include "services/consent/HeaderBlockController.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void HeaderBlockController::ensureBuilt() {
    if (_headerContainer) return;
    auto& self = gameObject();
    _headerContainer = &self.createChild("HeaderContainer");
    _bigCompanyLogo = &_headerContainer->createChild("BigCompanyLogo");
    bigLogoImage = &_bigCompanyLogo->addComponent<engine::ui::Image>();
    _smallCompanyLogo = &_headerContainer->createChild("SmallCompanyLogo");
    smallLogoImage = &_smallCompanyLogo->addComponent<engine::ui::Image>();
    _smallLogoExtraSpace = &_headerContainer->createChild("SmallLogoExtraSpace");
    _smallLogoTopImage = &_headerContainer->createChild("SmallLogoTopImage");
    topImage = &_smallLogoTopImage->addComponent<engine::ui::Image>();
}

void HeaderBlockController::Setup(const std::string& logo, const std::string& top) {
    ensureBuilt();
    // With no logo the whole container is hidden, even if a top image is named. A logo alone
    // selects the big layout; a logo with a top image selects the small logo, its spacer and the
    // top image.
    _hasCompanyLogo = !logo.empty();
    _isBigCompanyLogo = _hasCompanyLogo && top.empty();
    bool small = _hasCompanyLogo && !top.empty();
    _headerContainer->setActive(_hasCompanyLogo);
    _bigCompanyLogo->setActive(_isBigCompanyLogo);
    _smallCompanyLogo->setActive(small);
    _smallLogoExtraSpace->setActive(small);
    _smallLogoTopImage->setActive(small);
    // Sprites are set only for the layout being shown, so an empty name is never passed on.
    if (_isBigCompanyLogo) bigLogoImage->setSprite(logo);
    if (small) {
        smallLogoImage->setSprite(logo);
        topImage->setSprite(top);
    }
}

}  // namespace game
