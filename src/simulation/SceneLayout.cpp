/*
 * Turns the JSON text of a hotel scene into a checked SceneLayout. Load fetches the asset and
 * passes its text to Parse, which reads the plain fields itself and hands nested entries to the
 * helpers for points, desks, stations, rooms, foods and the camera. A helper reports a bad entry
 * by throwing, so the first one ends the parse and no half-filled layout gets out. Load turns that
 * into a logged nullopt, while a direct caller of Parse has to catch it.
 */
#include "simulation/SceneLayout.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/tables/TableJson.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"

namespace game {

namespace {

using nlohmann::json;

// The name in `what` only serves the error text. Two numbers leave z at 0, so [3, 4] becomes (3,
// 4, 0).
engine::Vec3 toPoint(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw std::runtime_error("\"" + what + "\" is not a point [x, y] or [x, y, z]");
    auto coordinate = [&](size_t i) { return engine::JsonNumber::get<float>(j[i], "a coordinate of \"" + what + "\""); };
    return {coordinate(0), coordinate(1), j.size() == 3 ? coordinate(2) : 0.0f};
}

// For required points: a missing key throws here, and an explicit null throws in toPoint, which
// accepts arrays only.
engine::Vec3 point(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) throw std::runtime_error(std::string("missing point \"") + key + "\"");
    return toPoint(*it, key);
}

// Null counts as absent, but a value that is present and malformed still throws, so a mistake in
// the layout is not hidden by the caller's fallback.
std::optional<engine::Vec3> optionalPoint(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return toPoint(*it, key);
}

std::vector<engine::Vec3> points(const json& j, const char* key) {
    std::vector<engine::Vec3> out;
    for (const auto& p : tablejson::Array(j, key)) out.push_back(toPoint(p, key));
    return out;
}

engine::NavRect rect(const json& j) {
    if (!j.is_array() || j.size() != 4)
        throw std::runtime_error("a walkable rectangle is not [x0, y0, x1, y1]");
    auto corner = [&](size_t i) { return engine::JsonNumber::get<float>(j[i], "a corner of a walkable rectangle"); };
    return engine::NavRect::fromCorners(corner(0), corner(1), corner(2), corner(3));
}

DeskLayout desk(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) throw std::runtime_error(std::string("missing desk \"") + key + "\"");
    DeskLayout d;
    d.position = point(*it, "position");
    // The position has to be read first, as it stands in for a target that is not given.
    d.target = optionalPoint(*it, "target").value_or(d.position);
    return d;
}

StationLayout station(const json& j) {
    StationLayout s;
    tablejson::Read(j, "kind", s.kind);
    if (s.kind.empty()) throw std::runtime_error("a station has no \"kind\"");
    tablejson::Read(j, "id", s.id);
    // The default name needs kind and id, so both are read before it; a "name" in the entry then
    // replaces it. Kind "K" with id 3 gives "K_3".
    s.name = s.kind + "_" + std::to_string(s.id);
    tablejson::Read(j, "name", s.name);
    s.position = point(j, "position");
    s.target = optionalPoint(j, "target").value_or(s.position);
    // Unlike target this has no fallback and stays empty, so a builder can tell that none was
    // given.
    s.targetClear = optionalPoint(j, "targetClear");
    s.points = points(j, "points");
    tablejson::Read(j, "itemId", s.itemId);
    tablejson::Read(j, "conditionItemId", s.conditionItemId);
    // Keeps the whole entry, common keys included, so that keys not parsed here still reach the
    // builder.
    s.settings = j.dump();
    return s;
}

RoomLayout room(const json& j) {
    RoomLayout r;
    tablejson::Read(j, "id", r.id);
    // The field starts at 0, so this catches an omitted id as well as a zero or negative one.
    if (r.id <= 0) throw std::runtime_error("a room has no \"id\"");
    r.name = "Room_" + std::to_string(r.id);
    tablejson::Read(j, "name", r.name);
    r.position = point(j, "position");
    r.target = optionalPoint(j, "target").value_or(r.position);
    r.targetClear = optionalPoint(j, "targetClear");
    r.seats = points(j, "seats");
    tablejson::Read(j, "isDoubleTable", r.isDoubleTable);
    // The check depends on isDoubleTable, which is therefore read before it. One seat is enough
    // for a single room but throws for a double one, whose companion needs seats[1].
    if (r.seats.empty() || (r.isDoubleTable && r.seats.size() < 2))
        throw std::runtime_error("room " + std::to_string(r.id) + " lacks its seats");
    tablejson::Read(j, "cleanRoomId", r.cleanRoomId);
    tablejson::Read(j, "cleanItemId", r.cleanItemId);
    return r;
}

FoodLayout food(const json& j) {
    FoodLayout f;
    tablejson::Read(j, "id", f.id);
    if (f.id <= 0) throw std::runtime_error("a food has no \"id\"");
    std::string type = "none";
    tablejson::Read(j, "type", type);
    // Any text other than "food" and "drink" ends up as 0 without an error.
    f.type = type == "food" ? 1 : type == "drink" ? 2 : 0;
    tablejson::Read(j, "ingredientIds", f.ingredientIds);
    // Keeps the list from being empty: a food with id 7 and no ingredients gets {7}.
    if (f.ingredientIds.empty()) f.ingredientIds.push_back(f.id);
    return f;
}

CameraLayout cameraOf(const json& j) {
    if (!j.is_object()) throw std::runtime_error("\"camera\" is not an object");
    CameraLayout c;
    tablejson::Read(j, "zoomInSize", c.zoomInSize);
    tablejson::Read(j, "zoomOutSize", c.zoomOutSize);
    // The negated comparison also rejects NaN, which a test for <= 0 would let through.
    if (!(c.zoomInSize > 0) || !(c.zoomOutSize > 0)) throw std::runtime_error("camera sizes must be above 0");
    // The fallback is the field's own value, so an omitted view position stays as CameraLayout
    // initialises it.
    c.zoomInPos = optionalPoint(j, "zoomInPos").value_or(c.zoomInPos);
    c.zoomOutPos = optionalPoint(j, "zoomOutPos").value_or(c.zoomOutPos);
    return c;
}

}  // namespace

SceneLayout SceneLayout::Parse(const std::string& text) {
    // This stands outside the try block, so what ParseObject throws reaches the caller without the
    // prefix added below.
    json j = tablejson::ParseObject(text, "scene layout");
    SceneLayout l;
    try {
        tablejson::Read(j, "hotelId", l.hotelId);
        tablejson::Read(j, "sceneName", l.sceneName);
        for (const auto& r : tablejson::Array(j, "walkable")) l.walkable.push_back(rect(r));
        if (l.walkable.empty()) throw std::runtime_error("no walkable area");
        l.spawnPos = point(j, "spawnPos");
        l.disposePos = point(j, "disposePos");
        l.targetPos = point(j, "targetPos");
        l.targetOutPos = point(j, "targetOutPos");
        l.clerkPos = point(j, "clerkPos");
        tablejson::Read(j, "receiptTableId", l.receiptTableId);
        l.checkInDesk = desk(j, "checkInDesk");
        l.checkOutDesk = desk(j, "checkOutDesk");
        tablejson::Read(j, "customerIds", l.customerIds);
        if (l.customerIds.empty()) throw std::runtime_error("no guest templates (\"customerIds\")");
        tablejson::Read(j, "commandLength", l.commandLength);
        if (l.commandLength < 5) throw std::runtime_error("\"commandLength\" below 5");
        tablejson::Read(j, "guestSpeed", l.guestSpeed);
        tablejson::Read(j, "clerkSpeed", l.clerkSpeed);
        for (const auto& s : tablejson::Array(j, "stations")) l.stations.push_back(station(tablejson::Object(s, "stations")));
        for (const auto& r : tablejson::Array(j, "rooms")) l.rooms.push_back(room(tablejson::Object(r, "rooms")));
        for (const auto& f : tablejson::Array(j, "foods")) l.foods.push_back(food(tablejson::Object(f, "foods")));
        // Without the key the default camera stays. A null camera counts as present, and cameraOf
        // rejects it.
        if (j.contains("camera")) l.camera = cameraOf(j["camera"]);
    } catch (const json::exception& e) {
        // json::exception does not derive from std::runtime_error, so it is rethrown as the type
        // that Parse promises. The runtime_errors of the helpers pass this handler unchanged.
        throw std::runtime_error(std::string("scene layout: ") + e.what());
    }
    return l;
}

std::string SceneLayout::AssetPath(const std::string& sceneName) { return "Scenes/" + sceneName + ".json"; }

std::optional<SceneLayout> SceneLayout::Load(const std::string& sceneName) {
    auto text = engine::Resources::get().loadText(AssetPath(sceneName));
    if (!text) {
        engine::logError("SceneLayout: no layout " + AssetPath(sceneName));
        return std::nullopt;
    }
    try {
        return Parse(*text);
    } catch (const std::exception& e) {
        engine::logError("SceneLayout: " + AssetPath(sceneName) + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace game
