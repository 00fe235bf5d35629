/*
 * Ties the router's gate to the shared AppOpenGate, whose record is read at creation.
 */
#include "ads/appopen/TavriAppOpenRouter.h"

#include "ads/appopen/AppOpenGate.h"

namespace game {

void TavriAppOpenRouter::OnCreate() {
    AppOpenRouter::OnCreate();
    aoaConfig_ = AppOpenGate::get().Config(kLog);
}

bool TavriAppOpenRouter::GetCanShow() { return AppOpenGate::get().LevelAllows(kLog); }

}  // namespace game
