#include "platform/firebase/RealtimeDatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace platform {

namespace {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

nlohmann::json loadDocument(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return nlohmann::json::object();
    return doc;
}

bool saveDocument(const std::string& file, const nlohmann::json& doc) { return engine::AtomicFile::write(file, doc.dump()); }

}  // namespace

RealtimeDatabase::RealtimeDatabase(engine::Engine& engine) : engine_(engine) {}

RealtimeDatabase& RealtimeDatabase::get() { return engine::Engine::current().service<RealtimeDatabase>(); }

std::string RealtimeDatabase::filePath() const {
    return engine_.service<engine::Paths>().dataFile("realtime_database.json");
}

void RealtimeDatabase::finish(Done done, bool ok, std::string error) {
    engine_.post([done = std::move(done), ok, error = std::move(error)] {
        if (done) done(ok, error);
    });
}

void RealtimeDatabase::setRawJsonValue(const std::string& path, const std::string& rawJson, Done done) {
    calls_.push_back("set " + path);
    if (failure_) return finish(std::move(done), false, *failure_);
    auto parts = splitPath(path);
    if (parts.empty()) return finish(std::move(done), false, "empty path");
    auto value = nlohmann::json::parse(rawJson, nullptr, false);
    if (value.is_discarded()) return finish(std::move(done), false, "invalid JSON value");
    auto doc = loadDocument(filePath());
    nlohmann::json* node = &doc;
    for (const auto& p : parts) {
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[p];
    }
    *node = std::move(value);
    if (!saveDocument(filePath(), doc)) return finish(std::move(done), false, "cannot write the database file");
    finish(std::move(done), true, "");
}

void RealtimeDatabase::removeValue(const std::string& path, Done done) {
    calls_.push_back("remove " + path);
    if (failure_) return finish(std::move(done), false, *failure_);
    auto parts = splitPath(path);
    if (parts.empty()) return finish(std::move(done), false, "empty path");
    auto doc = loadDocument(filePath());
    nlohmann::json* node = &doc;
    for (size_t i = 0; i + 1 < parts.size() && node; ++i) {
        auto it = node->is_object() ? node->find(parts[i]) : node->end();
        node = (node->is_object() && it != node->end()) ? &*it : nullptr;
    }
    if (node && node->is_object()) node->erase(parts.back());
    if (!saveDocument(filePath(), doc)) return finish(std::move(done), false, "cannot write the database file");
    finish(std::move(done), true, "");
}

void RealtimeDatabase::getValue(const std::string& path, Read read) {
    calls_.push_back("get " + path);
    std::optional<std::string> value;
    bool ok = !failure_;
    std::string error = failure_.value_or("");
    if (ok) value = peek(path);
    engine_.post([read = std::move(read), ok, value = std::move(value), error = std::move(error)] {
        if (read) read(ok, value, error);
    });
}

std::optional<std::string> RealtimeDatabase::peek(const std::string& path) const {
    auto doc = loadDocument(filePath());
    const nlohmann::json* node = &doc;
    for (const auto& p : splitPath(path)) {
        if (!node->is_object()) return std::nullopt;
        auto it = node->find(p);
        if (it == node->end()) return std::nullopt;
        node = &*it;
    }
    if (node->is_null()) return std::nullopt;
    return node->dump();
}

}  // namespace platform
