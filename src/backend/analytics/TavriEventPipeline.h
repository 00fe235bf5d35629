#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/analytics/EventBackgroundService.h"
#include "backend/analytics/EventTransport.h"
#include "backend/analytics/ScheduledTaskRunnerService.h"
#include "engine/Singleton.h"

namespace backend {

// The client's event sender: the background runner over the shared queue, the spill files,
// the failed-login resend and the session-time reports, with the pause and quit folding of
// the queue and the duration timers.
class TavriEventPipeline : public engine::Singleton<TavriEventPipeline> {
public:
    static constexpr const char* kPendingSessionTimeKey = "tavri_pending_session_time";

    void Configure(EventLink link);
    const EventLink& Link() const { return ctx_->link; }
    EventSenderContext& Context() { return *ctx_; }
    std::shared_ptr<EventSenderContext> SharedContext() const { return ctx_; }

    void SetApplicationFolder(std::string folder) { ctx_->applicationFolder = std::move(folder); }
    // The configuration's interval also becomes the running sender's next delay.
    void SetBackgroundInterval(int milliseconds);
    void SetBackgroundIntervalMax(int milliseconds) { ctx_->backgroundIntervalMax = milliseconds; }
    void SetFileLimitDay(int days) { ctx_->fileLimitDay = days; }
    void SetAutoStart(bool on) { autoStart_ = on; }  // start the sender with the component
    // The owning client forwards pause and quit itself; the component's own hooks then stay quiet.
    void SetClientDriven(bool on) { clientDriven_ = on; }

    void StartSender();
    // Writes the queue and the pages in flight to spill files, then stops the runner.
    void StopSender();
    bool IsSending() const { return runner_ && runner_->IsRunning(); }
    ScheduledTaskRunnerService* Runner() { return runner_.get(); }

    // One runner pass.
    static engine::Task<void> DoWorkBackgroundAsync(std::shared_ptr<EventSenderContext> ctx,
                                                    std::shared_ptr<ScheduledTaskRunnerService> runner);

    // Keeps a session-time report (query text) until the backend has taken it.
    void QueueSessionTime(const std::string& query);
    std::vector<std::string> PendingSessionTimes() const;
    static engine::Task<void> FlushSessionTimes(std::shared_ptr<EventSenderContext> ctx);

    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onDestroy() override;

    // Pause and quit folding, also for a client that drives them itself.
    void HandlePause(bool paused);
    void HandleQuit();

protected:
    void onRegistered() override;

private:
    std::shared_ptr<EventSenderContext> ctx_ = std::make_shared<EventSenderContext>();
    std::shared_ptr<ScheduledTaskRunnerService> runner_;
    bool autoStart_ = true;
    bool clientDriven_ = false;
};

}  // namespace backend
