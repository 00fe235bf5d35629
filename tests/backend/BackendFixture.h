#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/TavriCore.h"
#include "backend/TavriInitialization.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "support/EngineHarness.h"
#include "support/MockBackend.h"

namespace backend_test {

// One recorded failure of a request.
struct ApiError {
    std::string url;
    int64_t code;
    std::string text;
    double gameTime;
};

// An engine on manual clocks, a mock backend, and a client aimed at it.
class BackendFixture : public ::testing::Test {
protected:
    testing_support::EngineHarness h;
    testing_support::MockBackend mock;
    backend::TavriCore* client = nullptr;
    std::vector<ApiError> errors;

    // The client logs the mock's answer to a request it has no script for, whenever that lands.
    BackendFixture() { h.expectError("not found"); }

    // Creates the client from the mock's settings (with tweaks applied to the JSON text).
    void createClient(const std::string& settingsJson) {
        client = backend::TavriInitialization::CreateClient(backend::TavriSettings::LoadFromText(settingsJson));
        ASSERT_NE(client, nullptr);
        client->OnApiError.add([this](const std::string& url, int64_t code, const std::string& text) {
            errors.push_back({url, code, text, engine::Time::time()});
        });
    }
    void createClient(bool logRuntime = true, int timeout = 2) {
        auto j = mock.settingsJson("app1", timeout);
        if (logRuntime) j.insert(1, "\"logRuntime\":true,");
        createClient(j);
    }
    void knownCountry(const std::string& code = "VN") { engine::Prefs::get().setString("CountryCode", code); }
    bool waitFor(const std::function<bool()>& pred, double seconds = 10) { return h.waitFor(pred, seconds); }
    // Logs in against a scripted login answer.
    void login(const testing_support::MockLoginAnswer& answer = {}) {
        mock.answer("POST", testing_support::MockBackend::kLoginPath, testing_support::MockBackend::login(answer));
        knownCountry();
        client->Init();
        ASSERT_TRUE(waitFor([&] { return client->IsLoggedIn(); }));
    }
};

}  // namespace backend_test
