#include "backend/analytics/TavriEventPipeline.h"

#include <nlohmann/json.hpp>

#include "backend/net/HttpResult.h"
#include "backend/analytics/ReadFileService.h"
#include "backend/user/ReadLoginService.h"
#include "backend/analytics/TavriAnalytics.h"
#include "backend/timers/TavriDurations.h"
#include "backend/timers/TavriSessionTime.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"

namespace backend {

namespace {
std::vector<std::string> readPending() {
    std::vector<std::string> out;
    auto& prefs = engine::Prefs::get();
    if (!prefs.hasKey(TavriEventPipeline::kPendingSessionTimeKey)) return out;  // as the default "[]" reads
    auto j = nlohmann::json::parse(prefs.getString(TavriEventPipeline::kPendingSessionTimeKey, "[]"), nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& v : j)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

void writePending(const std::vector<std::string>& pending) {
    auto& prefs = engine::Prefs::get();
    if (pending.empty()) prefs.deleteKey(TavriEventPipeline::kPendingSessionTimeKey);
    else prefs.setString(TavriEventPipeline::kPendingSessionTimeKey, nlohmann::json(pending).dump());
    prefs.save();
}

// A server's refusal that a resend cannot change.
bool finalRefusal(const TransportResult& r) { return HttpResult::IsFinalRefusal(r.status, r.transportFailure); }
}  // namespace

void TavriEventPipeline::onRegistered() {
    if (ctx_->applicationFolder.empty()) ctx_->applicationFolder = engine::Paths::get().dataDir();
}

void TavriEventPipeline::Configure(EventLink link) { ctx_->link = std::move(link); }

void TavriEventPipeline::SetBackgroundInterval(int milliseconds) {
    ctx_->backgroundInterval = milliseconds;
    if (runner_) runner_->SetDelayMiliseconds(milliseconds);
}

void TavriEventPipeline::start() {
    TavriDurations::LoadAll();
    if (autoStart_) StartSender();
}

void TavriEventPipeline::StartSender() {
    if (IsSending()) return;
    ctx_->stopped = false;
    ctx_->stopping = false;
    runner_ = std::make_shared<ScheduledTaskRunnerService>(ctx_->backgroundInterval);
    auto ctx = ctx_;
    std::weak_ptr<ScheduledTaskRunnerService> weakRunner = runner_;
    auto loop = runner_->StartAsync([ctx, weakRunner]() -> engine::Task<void> {
        return DoWorkBackgroundAsync(ctx, weakRunner.lock());
    });
}

void TavriEventPipeline::StopSender() {
    EventBackgroundService::SaveEventQueueToFileSync(*ctx_);
    EventBackgroundService::SavePendingPagesSync(*ctx_);
    ctx_->stopped = true;
    ctx_->generation++;
    if (runner_) runner_->RequestStop();
}

engine::Task<void> TavriEventPipeline::DoWorkBackgroundAsync(std::shared_ptr<EventSenderContext> ctx,
                                                            std::shared_ptr<ScheduledTaskRunnerService> runner) {
    const unsigned gen = ctx->generation;
    auto draining = EventBackgroundService::SendOrSaveEventQueueToFile(ctx, false);
    bool result = co_await draining;
    if (ctx->Stale(gen) || !runner) co_return;
    if (!result) {
        runner->SetDelayMiliseconds(ctx->backgroundIntervalMax);
        co_return;
    }
    runner->SetDelayMiliseconds(ctx->backgroundInterval);
    auto pageSender = [ctx](std::vector<EventItem> page) {
        return EventBackgroundService::SendEventBatchBackgroundThread(ctx, std::move(page));
    };
    auto resending = ReadFileService::ReadFiles(ctx->EventFolder(), pageSender, ctx->fileLimitDay, ctx->UtcNow(),
                                                ctx->resendMemory, [ctx] { return EventBackgroundService::CanSendBatch(*ctx); });
    co_await resending;
    if (ctx->Stale(gen)) co_return;
    auto loginSender = [ctx](std::string record) { return EventBackgroundService::SendLoginBackGround(ctx, std::move(record)); };
    auto logins = ReadLoginService::ReadFile(ctx->LoginFolder(), loginSender, ctx->UtcNow(), ctx->resendMemory);
    co_await logins;
    if (ctx->Stale(gen)) co_return;
    auto flushing = FlushSessionTimes(ctx);
    co_await flushing;
}

void TavriEventPipeline::QueueSessionTime(const std::string& query) {
    auto pending = readPending();
    pending.push_back(query);
    writePending(pending);
    if (!ctx_->stopped && !ctx_->stopping) auto flush = FlushSessionTimes(ctx_);
}

std::vector<std::string> TavriEventPipeline::PendingSessionTimes() const { return readPending(); }

engine::Task<void> TavriEventPipeline::FlushSessionTimes(std::shared_ptr<EventSenderContext> ctx) {
    if (ctx->flushingSessionTimes || !ctx->link.send) co_return;
    ctx->flushingSessionTimes = true;
    try {
        for (;;) {
            auto pending = readPending();
            if (pending.empty() || ctx->stopped) break;
            TransportRequest request;
            request.role = EndpointRole::SessionTime;
            request.method = "GET";
            request.query = pending.front();
            request.requireLogin = true;
            auto sending = ctx->link.send(std::move(request));
            TransportResult r = co_await sending;
            if (ctx->stopped) break;
            if (!r.success && !finalRefusal(r)) break;
            auto now = readPending();
            if (!now.empty() && now.front() == pending.front()) now.erase(now.begin());
            writePending(now);
        }
    } catch (const std::exception& e) {
        engine::logError(std::string("Session time report failed: ") + e.what());
    }
    ctx->flushingSessionTimes = false;
}

void TavriEventPipeline::HandlePause(bool paused) {
    if (paused) {
        TavriAnalytics::SessionTimeLog(ctx_->link.isNewUser && ctx_->link.isNewUser());
        EventBackgroundService::SaveEventQueueToFileSync(*ctx_);
    }
    TavriDurations::PauseAll(paused);
    if (!paused) TavriSessionTime::Restart();
}

void TavriEventPipeline::HandleQuit() {
    TavriDurations::QuitAll();
    ctx_->stopping = true;
    TavriAnalytics::SessionTimeLog(ctx_->link.isNewUser && ctx_->link.isNewUser());
    StopSender();
}

void TavriEventPipeline::onApplicationPause(bool paused) {
    if (!clientDriven_) HandlePause(paused);
}
void TavriEventPipeline::onApplicationQuit() {
    if (!clientDriven_) HandleQuit();
}
void TavriEventPipeline::onDestroy() {
    if (!ctx_->stopped) StopSender();
}

}  // namespace backend
