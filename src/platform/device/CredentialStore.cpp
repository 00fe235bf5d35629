/*
 * Looks values up in an in-memory map; a missing key gives nullopt, which keeps it distinct from a
 * stored empty string.
 */
#include "platform/device/CredentialStore.h"

#include "engine/Engine.h"

namespace platform {

CredentialStore& CredentialStore::get() { return engine::Engine::current().service<CredentialStore>(); }

std::optional<std::string> CredentialStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
