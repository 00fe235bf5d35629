#pragma once
#include <string>

#include "engine/Singleton.h"
#include "data/Packs.h"

namespace game {

// The catalogue of every pack that can be bought, read from the built-in "iap_packs" asset.
class IAPPackController : public engine::Singleton<IAPPackController> {
public:
    static constexpr const char* kAsset = "iap_packs";

    // The first catalogue pack with this id; null when none.
    const Pack* GetPackById(const std::string& packId) const { return catalogue_.GetPackById(packId); }
    const Packs& Catalogue() const { return catalogue_; }
    // Replaces the catalogue from a text; false (and the catalogue kept) when malformed.
    bool Load(const std::string& text);

protected:
    void onRegistered() override;

private:
    Packs catalogue_;
};

}  // namespace game
