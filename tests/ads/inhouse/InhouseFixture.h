/*
 * Supplies the in-house ads tests with a controller, a screen orientation and scripted server
 * answers. A test usually scripts the mock, calls makeController() and lets waitReady() pump the
 * engine until the slot has data. destroy() ends a controller while prefs and files stay, so a
 * second one can play the part of a restart.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/inhouse/AdInhouseController.h"
#include "backend/ServiceFixture.h"
#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/InhouseMedia.h"

namespace inhouse_test {

// A logged-in client on the mock, whose ads service answers every slot.
class InhouseFixture : public backend_test::ServiceFixture {
protected:
    using Type = backend::TavriAdsType;

    // Sets the orientation for each test, because the slot asked for depends on the screen size.
    void SetUp() override {
        ServiceFixture::SetUp();
        portrait();
    }

    // Runs one frame before handing the controller out; the reference is valid until destroy().
    game::AdInhouseController& makeController() {
        auto& c = h.engine().createObject("AdInhouse").addComponent<game::AdInhouseController>();
        h.step();
        return c;
    }
    void destroy(game::AdInhouseController& c) {
        engine::destroy(c.gameObject());
        h.step();
    }
    bool ready(game::AdInhouseController& c, Type type) { return c.GetAdsData(type).has_value(); }
    bool waitReady(game::AdInhouseController& c, Type type, double seconds = 10) {
        return h.pumpUntil([&] { return ready(c, type); }, seconds);
    }
    std::filesystem::path folder() const { return h.dataDir().path() / "adinhouse"; }
    // With the error code overload a missing folder gives an end iterator, so the count is 0 and
    // nothing is thrown. Directories are not counted.
    size_t filesIn(const std::filesystem::path& dir) const {
        std::error_code ec;
        size_t n = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); it != std::filesystem::recursive_directory_iterator(); ++it)
            if (it->is_regular_file()) ++n;
        return n;
    }
    static void portrait() {
        engine::Device::get().mutableInfo().screenWidth = 1080;
        engine::Device::get().mutableInfo().screenHeight = 2340;
    }
    static void landscape() {
        engine::Device::get().mutableInfo().screenWidth = 2340;
        engine::Device::get().mutableInfo().screenHeight = 1080;
    }
    // One campaign for every load, of one item.
    void campaign(int type, const std::string& path, const std::string& name, const std::string& link = "market://details?id=x") {
        mock.answer("GET", testing_support::MockBackend::kAdsLoadPath,
                    testing_support::MockBackend::json(200, testing_support::MockBackend::campaignJson("c9", type, mock.url(path), name, link)));
    }
    // The content type is independent of the bytes, so a test can serve a body under a false
    // label.
    void media(const std::string& path, std::string body, const std::string& contentType) {
        testing_support::ScriptedAnswer a;
        a.body = std::move(body);
        a.contentType = contentType;
        mock.server().on("GET", path, a);
    }
};

}  // namespace inhouse_test
