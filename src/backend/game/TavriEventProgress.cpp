#include "backend/game/TavriEventProgress.h"

#include "backend/net/JsonHelper.h"
#include "backend/analytics/Parameter.h"
#include "backend/TavriClient.h"
#include "backend/Utils.h"

namespace backend {

std::string TavriRanking::Url(const TavriClient& client, const std::string& pathAndQuery) {
    return DomainHelper::FormatUrl(client.domains().domainGame(), pathAndQuery);
}

namespace {
void send(const std::string& method, const std::string& pathAndQuery, std::string body, std::function<void(const std::string&)> onText,
          TavriRanking::ErrorCallback errorCallback) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    RequestInfo request(TavriRanking::Url(*client, pathAndQuery), method);
    if (!body.empty()) request.SetBodyRaw(std::move(body));
    TavriClient::SuccessCallback<std::string> success;
    if (onText) success = [onText](std::optional<std::string> text) { onText(text.value_or("")); };
    client->SendRequest<std::string>(std::move(request), std::move(success), std::move(errorCallback), true);
}
}  // namespace

void TavriRanking::GetText(const std::string& pathAndQuery, std::function<void(const std::string&)> onText, ErrorCallback errorCallback) {
    send("GET", pathAndQuery, {}, std::move(onText), std::move(errorCallback));
}

void TavriRanking::PostText(const std::string& pathAndQuery, std::string body, std::function<void(const std::string&)> onText,
                            ErrorCallback errorCallback) {
    send("POST", pathAndQuery, std::move(body), std::move(onText), std::move(errorCallback));
}

void TavriRanking::Claim(const std::string& eventId, int rankingType, std::function<void()> onSuccess, ErrorCallback errorCallback) {
    GetText("/api/sdk/ranking/claim/" + Utils::UrlEncode(eventId) + "?rankingType=" + std::to_string(rankingType),
            [onSuccess, errorCallback](const std::string& text) {
                if (text == "1") {
                    if (onSuccess) onSuccess();
                } else if (errorCallback) {
                    errorCallback(200, "");
                }
            },
            errorCallback);
}

void TavriRanking::FinishEvents(int rankingType, std::function<void(const std::vector<EventFinishedData>&)> onComplete, ErrorCallback errorCallback) {
    GetText("/api/sdk/ranking/finishes?rankingType=" + std::to_string(rankingType),
            [onComplete](const std::string& text) {
                if (onComplete) onComplete(EventFinishedData::ListFromJsonText(text));
            },
            std::move(errorCallback));
}

void TavriEventProgress::GetEventData(const std::string& triggerPoint, std::function<void(const EventData&)> onEventExist, ErrorCallback errorCallback) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client) return;
    RequestInfo request(TavriRanking::Url(*client, "/api/sdk/ranking/events?rankingType=2&triggerPoint=" + Utils::UrlEncode(triggerPoint)), "GET");
    client->SendRequest<EventData>(
        std::move(request),
        [onEventExist](std::optional<EventData> event) {
            if (event && onEventExist) onEventExist(*event);
        },
        std::move(errorCallback), true);
}

void TavriEventProgress::UpdateScore(const std::string& eventId, int score) {
    TavriClient* client = TavriClient::GetInstance();
    if (!client || !client->IsAllowSendScore()) return;
    RequestInfo request(TavriRanking::Url(*client, "/api/sdk/ranking/updatescore?rankingType=2"), "POST");
    client->GetRequestResolver().Resolve(request, EventScoreUpdateData(eventId, score));
    client->SendRequest<std::string>(std::move(request), {}, {}, true);
    client->ResetTimeSendScore();
}

void TavriEventProgress::GetFinishEvents(std::function<void(const std::vector<EventFinishedData>&)> onComplete, ErrorCallback errorCallback) {
    TavriRanking::FinishEvents(2, std::move(onComplete), std::move(errorCallback));
}

void TavriEventProgress::ClaimReward(const std::string& eventId, std::function<void()> onSuccess, ErrorCallback errorCallback) {
    TavriRanking::Claim(eventId, 2, std::move(onSuccess), std::move(errorCallback));
}

void TavriEventTimeline::GetActiveEventsData(double ratingPoint, std::function<void(const std::vector<EventData>&)> onComplete,
                                             ErrorCallback errorCallback) {
    TavriRanking::GetText("/api/sdk/ranking/events?rankingType=1&ratingPoint=" + Utils::UrlEncode(Parameter::FormatDouble(ratingPoint)),
                          [onComplete](const std::string& text) {
                              if (onComplete) onComplete(EventData::ListFromJsonText(text));
                          },
                          std::move(errorCallback));
}

void TavriEventTimeline::GetFinishEvents(std::function<void(const std::vector<EventFinishedData>&)> onComplete, ErrorCallback errorCallback) {
    TavriRanking::FinishEvents(1, std::move(onComplete), std::move(errorCallback));
}

void TavriEventTimeline::UpdateScoreAndGetLeaderBoard(const std::string& eventId, int score, std::function<void(const std::vector<UserData>&)> onComplete,
                                                      ErrorCallback errorCallback) {
    TavriRanking::PostText("/api/sdk/ranking/leaderboard/" + Utils::UrlEncode(eventId) + "?score=" + std::to_string(score) + "&rankingType=1", {},
                           [onComplete](const std::string& text) {
                               std::vector<UserData> rows;
                               for (const auto& row : JsonHelper::ArrayFromJson<std::string>(text)) rows.push_back(UserData::Parse(row));
                               if (onComplete) onComplete(rows);
                           },
                           std::move(errorCallback));
}

void TavriEventTimeline::ClaimReward(const std::string& eventId, std::function<void()> onSuccess, ErrorCallback errorCallback) {
    TavriRanking::Claim(eventId, 1, std::move(onSuccess), std::move(errorCallback));
}

}  // namespace backend
