#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace platform {

// Stand-in of the platform's protected credential storage. It keeps its values in memory only:
// sign-in tokens never reach a plain file, so on this stand-in they last for one run.
class CredentialStore {
public:
    explicit CredentialStore(engine::Engine&) {}
    static CredentialStore& get();

    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    std::optional<std::string> get(const std::string& key) const;
    void remove(const std::string& key) { values_.erase(key); }
    bool has(const std::string& key) const { return values_.count(key) > 0; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace platform
