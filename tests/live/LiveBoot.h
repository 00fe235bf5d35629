#pragma once
#include <gtest/gtest.h>

#include <string>

#include "boot/StartupChain.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "live/IAPPackController.h"
#include "screens/LiveScreens.h"
#include "screens/LobbyBoot.h"

namespace live_test {

inline engine::DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    engine::DateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    return t;
}

// The lobby's services and screens with the shipped pack catalogue, its reward panel and the live
// screens' host.
struct LiveBoot : screens_test::LobbyBoot {
    game::IAPPackController* catalogue = nullptr;

    LiveBoot() {
        catalogue = &services->addComponent<game::IAPPackController>();
        game::StartupChain::WireGameServices(*data);  // the reward panel, as boot sets it
        machines->gameObject().addComponent<game::LiveScreens>();
        h.step();
    }
    void at(const engine::DateTime& t) { h.wall().setLocal(t); }
    static engine::Prefs& prefs() { return engine::Prefs::get(); }
    // The shown object of the panel layer whose name starts with `prefix`, or null.
    engine::GameObject* panel(const std::string& prefix) {
        auto& layer = game::PanelLayer::Find().gameObject();
        for (size_t i = 0; i < layer.childCount(); ++i)
            if (layer.child(i).name().rfind(prefix, 0) == 0 && layer.child(i).activeSelf()) return &layer.child(i);
        return nullptr;
    }
    size_t panels(const std::string& prefix) {
        auto& layer = game::PanelLayer::Find().gameObject();
        size_t n = 0;
        for (size_t i = 0; i < layer.childCount(); ++i)
            n += layer.child(i).name().rfind(prefix, 0) == 0 && layer.child(i).activeSelf() ? 1 : 0;
        return n;
    }
    void buyOnce() { record().packsHaveBuy.push_back("hotel_gems_1"); }
};

}  // namespace live_test
