#include "backend/game/RankingData.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/util/JsonNumber.h"


namespace backend {

namespace {
using Json = nlohmann::ordered_json;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// Whole-number parse of a field; 0 when it is missing or not a number.
template <class T>
T number(const std::vector<std::string>& fields, size_t index) {
    if (index >= fields.size()) return 0;
    const std::string& f = fields[index];
    T value = 0;
    auto [ptr, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
    return (ec == std::errc() && ptr == f.data() + f.size()) ? value : 0;
}

std::string field(const std::vector<std::string>& fields, size_t index) { return index < fields.size() ? fields[index] : std::string(); }

template <class T>
void read(const Json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) engine::JsonNumber::getTo(*it, out, key);
}

// The '|'-separated rows of a string array, each read by T::Parse (an entry that is no string reads
// as an empty row); none when the key is missing or no array.
template <class T>
std::vector<T> rows(const Json& j, const char* key) {
    std::vector<T> out;
    if (auto it = j.find(key); it != j.end() && it->is_array())
        for (const auto& row : *it) out.push_back(T::Parse(row.is_string() ? row.get<std::string>() : std::string()));
    return out;
}

EventData eventFromJson(const Json& j) {
    if (!j.is_object()) throw std::invalid_argument("EventData: not a JSON object");
    EventData e;
    read(j, "id", e.id);
    read(j, "scoreType", e.scoreType);
    read(j, "triggerPoint", e.triggerPoint);
    read(j, "eventType", e.eventType);
    read(j, "endTime", e.endTime);
    read(j, "endClaimTime", e.endClaimTime);
    read(j, "milestones", e.milestones);
    read(j, "eventName", e.eventName);
    if (auto it = j.find("rewards"); it != j.end() && it->is_array())
        for (const auto& r : *it) {
            std::string range, reward;
            if (r.is_object()) {
                read(r, "topRange", range);
                read(r, "reward", reward);
            }
            e.rewards.push_back(RewardTopData::Parse(range, reward));
        }
    return e;
}

EventFinishedData finishedFromJson(const Json& j) {
    if (!j.is_object()) throw std::invalid_argument("EventFinishedData: not a JSON object");
    EventFinishedData e;
    read(j, "id", e.id);
    read(j, "top", e.top);
    read(j, "reward", e.reward);
    read(j, "milestones", e.milestones);
    e.topPlayerDatas = rows<UserData>(j, "topPlayerRawDatas");
    return e;
}

Json userJson(const UserData& u) {
    return {{"userId", u.userId}, {"userName", u.userName}, {"avatar", u.avatar}, {"score", u.score}, {"isSelf", u.isSelf}};
}

// A bare array read through the {"Items": [...]} wrapper; nothing readable gives an empty list.
template <class T, class F>
std::vector<T> listFromJson(const std::string& text, F convert) {
    try {
        auto wrapped = Json::parse("{ \"Items\": " + text + "}");
        auto it = wrapped.find("Items");
        if (it == wrapped.end() || !it->is_array()) return {};
        std::vector<T> out;
        for (const auto& e : *it) out.push_back(convert(e));
        return out;
    } catch (const std::exception&) {
        return {};
    }
}
}  // namespace

UserData UserData::Parse(const std::string& row) {
    auto f = split(row, '|');
    UserData u;
    u.userId = field(f, 0);
    u.userName = field(f, 1);
    u.avatar = field(f, 2);
    u.score = number<int>(f, 3);
    u.isSelf = f.size() > 4;
    return u;
}

std::string UserData::ToJson() const { return userJson(*this).dump(); }

RewardTopData RewardTopData::Parse(const std::string& topRange, std::string reward) {
    auto f = split(topRange, '|');
    return {number<int>(f, 0), number<int>(f, 1), std::move(reward)};
}

EventData EventData::FromJsonText(const std::string& text) { return eventFromJson(Json::parse(text)); }

std::vector<EventData> EventData::ListFromJsonText(const std::string& text) { return listFromJson<EventData>(text, eventFromJson); }

std::string EventData::ToJson() const {
    auto rewardList = Json::array();
    for (const auto& r : rewards) rewardList.push_back({{"fromTop", r.fromTop}, {"toTop", r.toTop}, {"reward", r.reward}});
    return Json{{"id", id}, {"scoreType", scoreType}, {"triggerPoint", triggerPoint}, {"eventType", eventType}, {"endTime", endTime},
                {"endClaimTime", endClaimTime}, {"milestones", milestones}, {"eventName", eventName}, {"rewards", rewardList}}
        .dump();
}

std::vector<EventFinishedData> EventFinishedData::ListFromJsonText(const std::string& text) {
    return listFromJson<EventFinishedData>(text, finishedFromJson);
}

std::string EventFinishedData::ToJson() const {
    auto players = Json::array();
    for (const auto& u : topPlayerDatas) players.push_back(userJson(u));
    return Json{{"id", id}, {"top", top}, {"reward", reward}, {"milestones", milestones}, {"topPlayerDatas", players}}.dump();
}

std::string EventScoreUpdateData::ToJson() const { return Json{{"eventId", eventId}, {"score", score}}.dump(); }

LeaderboardItem LeaderboardItem::Parse(const std::string& row) {
    auto f = split(row, '|');
    LeaderboardItem item;
    item.countryCode = field(f, 0);
    item.country = field(f, 1);
    item.userId = field(f, 2);
    item.userName = field(f, 3);
    item.avatar = field(f, 4);
    item.score = number<int64_t>(f, 5);
    item.isSelf = f.size() > 6 && f[6] == "0";
    return item;
}

LeaderboardInfo LeaderboardInfo::FromJsonText(const std::string& text) {
    auto j = Json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("LeaderboardInfo: not a JSON object");
    LeaderboardInfo info;
    read(j, "username", info.username);
    read(j, "avatar", info.avatar);
    read(j, "countryCode", info.countryCode);
    read(j, "countryName", info.countryName);
    read(j, "score", info.score);
    read(j, "rank", info.rank);
    read(j, "limit", info.limit);
    info.leaderboard = rows<LeaderboardItem>(j, "leaderboard");
    return info;
}

std::string LeaderboardUpdateScoreRequest::ToJson() const { return Json{{"score", score}}.dump(); }

}  // namespace backend
