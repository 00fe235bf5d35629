#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/tables/Pack.h"

namespace game {

// The JSON container of a pack table: {"packs": [Pack, ...]}.
struct Packs {
    std::vector<Pack> packs;

    // The first pack with exactly this id; null when none.
    const Pack* GetPackById(const std::string& id) const;
    float GetPackPrice(const std::string& id) const;
    float GetPackLifeTime(const std::string& id) const;

    // nullopt (with the reason in error) when the text is not a pack table.
    static std::optional<Packs> Parse(const std::string& text, std::string* error = nullptr);
    std::string ToJson() const;
};

}  // namespace game
