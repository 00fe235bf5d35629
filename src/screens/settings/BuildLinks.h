#pragma once
#include <string>

namespace game {

// The addresses the side screens open, settings of the build: the text asset "build_links"
// ({"feedbackEmail", "giftSignUp", "privacyPolicy"}), each falling back to its built-in value;
// the store page comes from the application identifier.
struct BuildLinks {
    static constexpr const char* kAsset = "build_links";
    static constexpr const char* kStorePrefix = "market://details?id=";

    std::string feedbackEmail = "support@hotel-game.example";
    std::string giftSignUp = "https://hotel-game.example/gift";
    std::string privacyPolicy = "https://hotel-game.example/privacy";
    std::string applicationId;

    static BuildLinks Load();
    std::string StoreUrl() const { return kStorePrefix + applicationId; }
};

}  // namespace game
