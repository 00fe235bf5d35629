#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Math.h"
#include "engine/world/NavMesh.h"

namespace game {

// A station of a layout: its kind (the component that runs it), its table id and its points.
// Kind-specific values stay in `settings`, the entry's JSON text, for the builder of that kind.
struct StationLayout {
    std::string kind;
    std::string name;
    int id = 0;
    engine::Vec3 position;
    engine::Vec3 target;
    std::optional<engine::Vec3> targetClear;
    std::vector<engine::Vec3> points;  // arrayTarget
    int itemId = 0;
    int conditionItemId = 0;
    std::string settings = "{}";
};

// A guest room of a layout.
struct RoomLayout {
    std::string name;
    int id = 0;
    engine::Vec3 position;
    engine::Vec3 target;
    std::optional<engine::Vec3> targetClear;
    std::vector<engine::Vec3> seats;  // [0] the guest, [1] the companion
    bool isDoubleTable = false;
    int cleanRoomId = 0;
    int cleanItemId = 0;
};

// A desk station that the player taps to serve one of the two lines.
struct DeskLayout {
    engine::Vec3 position;
    engine::Vec3 target;
};

// An item the scene can hand out or show: its id, its kind (0 none, 1 food, 2 drink) and its ingredients
// (itself when none are given).
struct FoodLayout {
    int id = 0;
    int type = 0;
    std::vector<int> ingredientIds;
};

// The hotel camera's two views: the level (zoomed in) and the lobby (zoomed out, where the scene opens).
struct CameraLayout {
    float zoomInSize = 5;
    float zoomOutSize = 6;
    engine::Vec3 zoomInPos;
    engine::Vec3 zoomOutPos;
};

// One hotel scene: points, desk and lines, stations, rooms, the walkable area and the camera.
struct SceneLayout {
    int hotelId = 0;
    std::string sceneName;
    std::vector<engine::NavRect> walkable;
    engine::Vec3 spawnPos;
    engine::Vec3 disposePos;
    engine::Vec3 targetPos;     // front of the check-in line
    engine::Vec3 targetOutPos;  // front of the check-out line
    engine::Vec3 clerkPos;
    int receiptTableId = 0;
    DeskLayout checkInDesk;
    DeskLayout checkOutDesk;
    std::vector<int> customerIds;  // one guest template per id, in template order
    int commandLength = 6;         // ring of each guest
    float guestSpeed = 3.5f;
    float clerkSpeed = 4.0f;
    std::vector<StationLayout> stations;
    std::vector<RoomLayout> rooms;
    std::vector<FoodLayout> foods;
    CameraLayout camera;  // optional "camera": {"zoomInSize", "zoomOutSize", "zoomInPos", "zoomOutPos"}

    // Parses a layout text; throws std::runtime_error with the reason when it is not a layout.
    static SceneLayout Parse(const std::string& text);
    // "Scenes/<sceneName>.json" of the assets.
    static std::string AssetPath(const std::string& sceneName);
    // The layout asset of a scene; nullopt (logged) when missing or malformed.
    static std::optional<SceneLayout> Load(const std::string& sceneName);
};

}  // namespace game
