/*
 * Simulates a remote configuration service in which values move through three maps: server_ holds
 * what the script offers, fetched_ what the last successful fetch copied, and active_ what
 * getValue reads. A fetch alone therefore changes nothing a reader sees; activate must follow it.
 * The active map is written to a JSON file on activation and read back by the constructor, so a
 * new run starts with the previously activated values.
 */
#include "platform/firebase/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"
#include "platform/device/Deferred.h"

namespace platform {

namespace {

// Strings are taken as they are, because dump() would wrap them in quotes; other JSON values
// become their JSON text, so 5 gives "5" and true gives "true".
std::map<std::string, std::string> toStrings(const nlohmann::json& object) {
    std::map<std::string, std::string> out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return out;
}

}  // namespace

bool RemoteValue::asBool() const {
    std::string t = text;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

RemoteConfig::RemoteConfig(engine::Engine& engine) : engine_(engine) {
    if (auto text = engine_.service<engine::Resources>().loadText("RemoteConfig/default"))
        if (!loadServerScript(*text)) engine::logWarning("RemoteConfig: assets/RemoteConfig/default.json is malformed");
    loadActive();
}

RemoteConfig& RemoteConfig::get() { return engine::Engine::current().service<RemoteConfig>(); }

// Parses into locals and assigns the members only at the end, which is what keeps a rejected
// script from changing anything. A script without "fetch" keeps the current outcome, but one
// without "values" empties the server map.
bool RemoteConfig::loadServerScript(const std::string& json) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    FetchOutcome outcome = outcome_;
    if (auto f = doc.find("fetch"); f != doc.end()) {
        if (!f->is_string()) return false;
        auto name = f->get<std::string>();
        if (name == "succeed") outcome = FetchOutcome::Succeed;
        else if (name == "fail") outcome = FetchOutcome::Fail;
        else if (name == "hang") outcome = FetchOutcome::Hang;
        else return false;
    }
    std::map<std::string, std::string> values;
    if (auto v = doc.find("values"); v != doc.end()) {
        if (!v->is_object()) return false;
        values = toStrings(*v);
    }
    outcome_ = outcome;
    server_ = std::move(values);
    return true;
}

void RemoteConfig::setFetchOutcome(FetchOutcome outcome, std::string error) {
    outcome_ = outcome;
    error_ = std::move(error);
}

void RemoteConfig::fetch(double cacheAgeSeconds, FetchDone done) {
    std::ostringstream call;
    call << "fetch " << cacheAgeSeconds;
    calls_.push_back(call.str());
    if (outcome_ == FetchOutcome::Hang) return;
    // The outcome and error text are fixed here, when the fetch starts, while server_ is copied
    // when it ends. Server values set during the delay are therefore included in that fetch.
    bool ok = outcome_ == FetchOutcome::Succeed;
    std::string error = ok ? std::string() : error_;
    auto end = [this, ok, error, done = std::move(done)] {
        fetchCompleted_ = true;
        if (ok) {
            fetched_ = server_;
            fetchSucceeded_ = true;
        }
        if (done) done(ok, error);
    };
    if (fetchDelay_ > 0) runLater(fetchDelay_, std::move(end));
    else engine_.post(std::move(end));
}

void RemoteConfig::activate(std::function<void(bool)> done) {
    calls_.push_back("activate");
    // The comparison has to come before the assignment below, which makes both maps equal.
    // Activating the same fetched values twice reports true at most the first time.
    bool changed = fetchSucceeded_ && fetched_ != active_;
    if (fetchSucceeded_) {
        active_ = fetched_;
        saveActive();
    }
    engine_.post([changed, done = std::move(done)] {
        if (done) done(changed);
    });
}

RemoteValue RemoteConfig::getValue(const std::string& key) const {
    auto it = active_.find(key);
    // An unknown key gives empty text with exists false, which asBool reads as false.
    if (it == active_.end()) return {};
    return RemoteValue{it->second, true};
}

std::string RemoteConfig::activeFile() const {
    return engine_.service<engine::Paths>().dataFile("remote_config_active.json");
}

void RemoteConfig::loadActive() {
    std::ifstream in(activeFile(), std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::logWarning("RemoteConfig: ignoring unreadable " + activeFile());
        return;
    }
    // The file holds a flat object whose values are all strings, so toStrings returns them
    // unchanged.
    active_ = toStrings(doc);
}

void RemoteConfig::saveActive() const {
    std::string error;
    if (!engine::AtomicFile::write(activeFile(), nlohmann::json(active_).dump(), &error))
        engine::logWarning("RemoteConfig: " + error);
}

}  // namespace platform
