/*
 * Turns a JSON device profile into calls on the engine's services. The file variant reads the text
 * and passes it to applyDeviceProfile, which walks a fixed table of section names and hands each
 * section present to its function. Some sections are decoded here, others by the service's own
 * applyScript. Section functions report bad input by throwing, and the walk turns the first
 * exception into the error text and stops. Absent keys leave the current settings alone, so
 * profiles can be partial and applied on top of one another.
 */
#include "platform/device/DeviceProfile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"
#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/device/Network.h"
#include "engine/storage/PngImage.h"
#include "platform/adjust/Adjust.h"
#include "platform/admob/MobileAds.h"
#include "platform/apple/AppleSignIn.h"
#include "platform/appmetrica/AppMetrica.h"
#include "platform/appset/AppSetIdProvider.h"
#include "platform/consent/ConsentPlatform.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseAuth.h"
#include "platform/firebase/RealtimeDatabase.h"
#include "platform/firebase/RemoteConfig.h"
#include "platform/max/MaxSdk.h"
#include "platform/store/Store.h"

namespace platform {

namespace {

// Resolving the service before looking at the keys means that even an empty section asks the
// engine for it.
void applyFirebase(engine::Engine& engine, const nlohmann::json& s) {
    auto& app = engine.service<FirebaseApp>();
    if (s.contains("dependencyStatus")) app.setDependencyStatus(s["dependencyStatus"].get<std::string>());
    if (s.contains("dependencyDelay")) app.setDelay(engine::JsonNumber::get<double>(s["dependencyDelay"], "dependencyDelay"));
    if (s.contains("dependencyHang")) app.setHang(s["dependencyHang"].get<bool>());
}

void applyRemoteConfig(engine::Engine& engine, const nlohmann::json& s) {
    auto& rc = engine.service<RemoteConfig>();
    // The outcome is checked first, so an unknown name throws before the delay or the server
    // values are touched.
    if (s.contains("fetch")) {
        auto name = s["fetch"].get<std::string>();
        if (name == "succeed") rc.setFetchOutcome(FetchOutcome::Succeed);
        else if (name == "fail") rc.setFetchOutcome(FetchOutcome::Fail);
        else if (name == "hang") rc.setFetchOutcome(FetchOutcome::Hang);
        else throw std::invalid_argument("unknown fetch outcome: " + name);
    }
    if (s.contains("fetchDelay")) rc.setFetchDelay(engine::JsonNumber::get<double>(s["fetchDelay"], "fetchDelay"));
    // Server values are handed over as text. Strings go in without quotes, anything else as its
    // JSON form: "abc" becomes abc, 5 becomes 5 and true becomes true. Values under keys not named
    // here are not cleared.
    if (s.contains("values"))
        for (auto it = s["values"].begin(); it != s["values"].end(); ++it)
            rc.setServerValue(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
}

void applyNetwork(engine::Engine& engine, const nlohmann::json& s) {
    // A reachable network is reported as a local area one; without the key the reachability stays
    // as it was.
    if (s.contains("reachable"))
        engine.service<engine::Network>().setReachability(s["reachable"].get<bool>()
                                                              ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                              : engine::NetworkReachability::NotReachable);
}

void applyDevice(engine::Engine& engine, const nlohmann::json& s) {
    // A reference to the engine's own info, so fields change as they are read and stay changed if
    // a later key throws.
    auto& info = engine.service<engine::Device>().mutableInfo();
    if (s.contains("uniqueId")) info.uniqueId = s["uniqueId"].get<std::string>();
    if (s.contains("operatingSystem")) info.operatingSystem = s["operatingSystem"].get<std::string>();
    if (s.contains("languageCode")) info.languageCode = s["languageCode"].get<std::string>();
    // Reads one screen side, keeping the old value when the key is absent. The range check comes
    // before the assignment: with a screenWidth of 1 and a screenHeight of 0, the width is stored,
    // then the height throws and keeps its old value.
    auto side = [&s](const char* key, int& value) {
        if (!s.contains(key)) return;
        const int read = engine::JsonNumber::get<int>(s[key], key);
        if (read < 1 || read > engine::PngImage::kMaxSide)
            throw std::invalid_argument(std::string(key) + " must lie between 1 and " + std::to_string(engine::PngImage::kMaxSide));
        value = read;
    };
    side("screenWidth", info.screenWidth);
    side("screenHeight", info.screenHeight);
}

}  // namespace

bool applyDeviceProfile(engine::Engine& engine, const std::string& json, std::string& error) {
    // Parsing runs with exceptions off, so bad text yields a discarded value instead of a throw.
    // The object test below also turns away valid JSON such as 5 or [].
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the device profile is not a JSON object";
        return false;
    }
    // The table's order is the order of application, whatever the order in the text. A bad
    // "network" section thus leaves "device" applied and keeps "appmetrica" and the rest from
    // running. Entries are plain function pointers, so a lambda added here must not capture
    // anything.
    const std::pair<const char*, void (*)(engine::Engine&, const nlohmann::json&)> sections[] = {
        {"device", applyDevice},
        {"network", applyNetwork},
        {"appmetrica", [](engine::Engine& e, const nlohmann::json& s) { e.service<AppMetrica>().applyScript(s); }},
        {"consent", [](engine::Engine& e, const nlohmann::json& s) { e.service<ConsentPlatform>().applyScript(s); }},
        {"appset", [](engine::Engine& e, const nlohmann::json& s) { e.service<AppSetIdProvider>().applyScript(s); }},
        {"firebase", applyFirebase},
        {"remoteConfig", applyRemoteConfig},
        {"facebook", [](engine::Engine& e, const nlohmann::json& s) { e.service<FacebookSdk>().applyScript(s); }},
        {"adjust", [](engine::Engine& e, const nlohmann::json& s) { e.service<Adjust>().applyScript(s); }},
        {"max", [](engine::Engine& e, const nlohmann::json& s) { e.service<MaxSdk>().applyScript(s); }},
        {"admob", [](engine::Engine& e, const nlohmann::json& s) { e.service<MobileAds>().applyScript(s); }},
        {"store", [](engine::Engine& e, const nlohmann::json& s) { e.service<Store>().applyScript(s); }},
        {"apple", [](engine::Engine& e, const nlohmann::json& s) { e.service<AppleSignIn>().applyScript(s); }},
        {"firebaseAuth", [](engine::Engine& e, const nlohmann::json& s) { e.service<FirebaseAuth>().applyScript(s); }},
        {"database", [](engine::Engine& e, const nlohmann::json& s) { e.service<RealtimeDatabase>().applyScript(s); }},
    };
    for (const auto& [name, apply] : sections) {
        auto it = doc.find(name);
        // The loop goes over the table, not the document, so top-level keys missing from the table
        // are ignored without an error.
        if (it == doc.end()) continue;
        // Needed because contains() is false on a non-object: without this test "network": 5 would
        // pass as an empty section.
        if (!it->is_object()) {
            error = std::string("device profile section \"") + name + "\": not an object";
            return false;
        }
        // Catches JSON type errors as well as the exceptions thrown above, and puts the section
        // name in front. {"network": {"reachable": "yes"}} fails in get<bool>() and is reported
        // under "network".
        try {
            apply(engine, *it);
        } catch (const std::exception& e) {
            error = std::string("device profile section \"") + name + "\": " + e.what();
            return false;
        }
    }
    return true;
}

bool applyDeviceProfileFile(engine::Engine& engine, const std::string& path, std::string& error) {
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the device profile " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return applyDeviceProfile(engine, ss.str(), error);
}

}  // namespace platform
