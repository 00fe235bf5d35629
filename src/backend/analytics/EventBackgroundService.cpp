/*
 * Moves queued analytics events in pages to the server or, when that fails, to the spill folder.
 * BuildPages takes the events out of the queue, and from then on ctx.pending holds the pages until
 * each is sent, spilled or queued again. The asynchronous pass can be overtaken while it waits for
 * an answer, so it compares ctx.generation before it touches pending again. The Sync functions do
 * not wait for the network and end by flushing the spill folder. Login records go out by a path of
 * their own, without queue or pages.
 */
#include "backend/analytics/EventBackgroundService.h"

#include <filesystem>
#include <stdexcept>

#include "backend/analytics/EventItemFormatter.h"
#include "backend/net/HttpResult.h"
#include "backend/analytics/WriteFileService.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/device/Network.h"

namespace backend {

namespace {
constexpr const char* kEventFolder = "EventData";
constexpr const char* kLoginFolder = "LoginData";
constexpr const char* kMessagePack = "application/x-msgpack";

std::string textOr(const std::function<std::string()>& fn) { return fn ? fn() : std::string(); }

// Hands a page to the run's spill folder; false when a write made at once failed.
bool spillPage(EventSenderContext& ctx, const std::vector<EventItem>& page, engine::SystemTime now) {
    if (page.empty()) return false;
    try {
        std::string text;
        // One JSON line per event, each ended by a line break, so that pages appended to the same
        // file stay separable.
        for (const auto& e : page) text += EventItemFormatter::ToJsonLine(e) + "\n";
        return ctx.resendMemory->Spill(ctx.EventFolder())->Append(WriteFileService::FileName(now), std::move(text));
    } catch (const std::exception& e) {
        engine::logError(std::string("Write file error: ") + e.what());
        return false;
    }
}

void requeuePending(EventSenderContext& ctx) {
    while (!ctx.pending.empty()) {
        // A page marked writing leaves the list without going back to the queue.
        if (!ctx.pending.front().writing) ctx.queue->EnqueueAll(std::move(ctx.pending.front().events));
        ctx.pending.pop_front();
    }
}
}  // namespace

namespace {
// folder / name as a path joins them (name being relative): a separator only after a file name.
std::string joined(const std::string& folder, const char* name) {
    // The folders "/data" and "/data/" both give "/data/EventData"; an empty folder gives the bare
    // name.
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + '/' + name;
}
}  // namespace

std::string EventSenderContext::EventFolder() const { return joined(applicationFolder, kEventFolder); }
std::string EventSenderContext::LoginFolder() const { return joined(applicationFolder, kLoginFolder); }
engine::SystemTime EventSenderContext::UtcNow() const { return engine::Time::wall().utcNow(); }
// A missing callback or a size below 1 gives 10, so DequeuePages is never asked for pages of zero
// events.
int EventSenderContext::PageSize() const {
    int size = link.logBatchSize ? link.logBatchSize() : 10;
    return size < 1 ? 10 : size;
}

// Adds the same two parameters in the same order as BuildPages does for whole pages; keep the two
// in step.
void EventBackgroundService::AddToBatch(EventSenderContext& ctx, std::vector<EventItem>& page, EventItem item) {
    item.AddParameter(Parameter("installChannel", textOr(ctx.link.installChannel)));
    item.AddParameter(Parameter("uaCampaign", textOr(ctx.link.uaCampaign)));
    page.push_back(std::move(item));
}

// The returned events are no longer in the queue, so the caller must send, spill or requeue each
// page, or they are lost.
std::vector<std::vector<EventItem>> EventBackgroundService::BuildPages(EventSenderContext& ctx) {
    auto pages = ctx.queue->DequeuePages(static_cast<size_t>(ctx.PageSize()));
    if (pages.empty()) return pages;
    // The same two texts end every event taken at once.
    const std::string channel = textOr(ctx.link.installChannel);
    const std::string campaign = textOr(ctx.link.uaCampaign);
    for (auto& page : pages)
        for (auto& item : page) {
            item.AddParameter("installChannel", std::string_view(channel));
            item.AddParameter("uaCampaign", std::string_view(campaign));
        }
    return pages;
}

// The callbacks are tested before use, so a link without send or hasAccessToken counts as unable
// to send.
bool EventBackgroundService::CanSendBatch(const EventSenderContext& ctx) {
    return !ctx.stopped && ctx.link.send && engine::Network::get().reachable() && ctx.link.hasAccessToken &&
           ctx.link.hasAccessToken();
}

engine::Task<bool> EventBackgroundService::SendEventBatchBackgroundThread(Context ctx, std::vector<EventItem> page) {
    if (page.empty() || !CanSendBatch(*ctx)) co_return false;
    TransportRequest request;
    request.role = EndpointRole::EventBatch;
    request.method = "POST";
    request.body = EventItemFormatter::SerializeBatch(page);
    request.contentType = kMessagePack;
    request.requireLogin = true;
    auto sending = ctx->link.send(std::move(request));
    TransportResult result = co_await sending;
    co_return result.success;
}

// Returns true for an empty queue or when at least one page was accepted by the server; pages that
// were only spilled leave it false. With three pages of which the second is refused, the first is
// sent, the other two are spilled, and the result is true.
engine::Task<bool> EventBackgroundService::SendOrSaveEventQueueToFile(Context ctx, bool onlySave) {
    if (ctx->queue->Count() < 1) co_return true;
    const unsigned gen = ctx->generation;
    bool result = false;
    bool failed = false;
    try {
        auto pages = BuildPages(*ctx);
        if (pages.empty()) co_return false;
        // Every page is listed before the first wait, so SavePendingPagesSync can reach them all
        // while this pass is suspended.
        for (auto& p : pages) ctx->pending.push_back({std::move(p), false});
        while (!ctx->pending.empty()) {
            // A copy, not a move: the original must stay whole in pending during the co_await, in
            // case it has to be saved from there.
            std::vector<EventItem> page = ctx->pending.front().events;
            if (!onlySave) {
                auto sending = SendEventBatchBackgroundThread(ctx, page);
                bool accepted = co_await sending;
                // A stale pass must leave pending alone; its front may no longer be this page, and
                // pop_front could remove another one or run on an empty list.
                if (ctx->Stale(gen)) co_return result;
                if (accepted) {
                    result = true;
                    ctx->pending.pop_front();
                    continue;
                }
                // After one refusal the rest of the pass only saves, instead of trying the network
                // again for each page.
                onlySave = true;
            }
            // Handed to the spill folder's writer, which writes behind the frame.
            const bool written = spillPage(*ctx, page, ctx->UtcNow());
            ctx->pending.pop_front();
            if (!written) ctx->queue->EnqueueAll(std::move(page));
        }
    } catch (const std::exception& e) {
        engine::logError(std::string("Event pass failed: ") + e.what());
        failed = true;
    }
    // Pages not yet sent or written go back to the queue rather than being lost.
    if (failed && !ctx->Stale(gen)) requeuePending(*ctx);
    co_return result;
}

// True means the pages were built, not that all were written: a page that fails to spill returns
// to the queue. False comes only from an exception in BuildPages.
bool EventBackgroundService::SaveEventQueueToFileSync(EventSenderContext& ctx) {
    if (ctx.queue->Count() < 1) return true;
    std::vector<std::vector<EventItem>> pages;
    try {
        pages = BuildPages(ctx);
    } catch (const std::exception& e) {
        engine::logError(std::string("Write file error: ") + e.what());
        return false;
    }
    auto now = ctx.UtcNow();
    for (auto& page : pages)
        if (!spillPage(ctx, page, now)) ctx.queue->EnqueueAll(std::move(page));
    // Append may leave the writing for later, so the flush is what completes a synchronous save.
    ctx.resendMemory->Spill(ctx.EventFolder())->Flush();
    return true;
}

// Rescues the pages of a pass that is still waiting for an answer. Such a page may have reached
// the server already, so it can be delivered twice.
void EventBackgroundService::SavePendingPagesSync(EventSenderContext& ctx) {
    auto now = ctx.UtcNow();
    for (auto& p : ctx.pending)
        if (!p.writing && !spillPage(ctx, p.events, now)) ctx.queue->EnqueueAll(std::move(p.events));
    ctx.pending.clear();
    ctx.resendMemory->Spill(ctx.EventFolder())->Flush();
}

engine::Task<bool> EventBackgroundService::SendLoginBackGround(Context ctx, std::string recordJson) {
    if (ctx->stopped || !ctx->link.send) co_return false;
    TransportRequest request;
    request.role = EndpointRole::Login;
    request.method = "POST";
    request.body = ctx->link.loginBody ? ctx->link.loginBody(recordJson) : recordJson;
    request.contentType = kMessagePack;
    request.requireLogin = false;
    auto sending = ctx->link.send(std::move(request));
    TransportResult result = co_await sending;
    // A kServerError status that came as a real answer also counts as done; the same status with
    // transportFailure set does not.
    co_return result.success || (result.status == HttpCode::kServerError && !result.transportFailure);
}

}  // namespace backend
