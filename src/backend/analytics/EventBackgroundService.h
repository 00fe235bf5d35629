#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "backend/analytics/EventItem.h"
#include "backend/analytics/EventQueue.h"
#include "backend/analytics/EventTransport.h"
#include "backend/analytics/ReadFileService.h"
#include "engine/Clock.h"
#include "engine/Task.h"

namespace backend {

// The state the sender's steps share; it outlives the component that owns it, so that a
// step resuming after a stop finds `stopped` and touches nothing.
struct EventSenderContext {
    struct PendingPage {
        std::vector<EventItem> events;
        bool writing = false;  // a worker is writing it to a spill file
    };

    EventQueue* queue = &EventQueue::Shared();
    EventLink link;
    std::string applicationFolder;
    int backgroundInterval = 5000;
    int backgroundIntervalMax = 10000;
    int fileLimitDay = 15;
    bool stopped = false;
    unsigned generation = 0;            // raised by every stop; steps of an older pass end quietly
    bool stopping = false;              // quitting: reports are kept, not sent
    bool flushingSessionTimes = false;  // one session-time flush at a time
    std::deque<PendingPage> pending;  // pages taken by the running pass, neither sent nor on disk
    std::shared_ptr<ResendMemory> resendMemory = std::make_shared<ResendMemory>();  // for this run's passes

    std::string EventFolder() const;
    std::string LoginFolder() const;
    engine::SystemTime UtcNow() const;
    int PageSize() const;
    bool Stale(unsigned gen) const { return stopped || gen != generation; }
};

// The steps of one sender pass and the pause-time write.
class EventBackgroundService {
public:
    using Context = std::shared_ptr<EventSenderContext>;

    // Takes the events queued now, each ended by installChannel and uaCampaign, in pages.
    static std::vector<std::vector<EventItem>> BuildPages(EventSenderContext& ctx);
    static void AddToBatch(EventSenderContext& ctx, std::vector<EventItem>& page, EventItem item);

    // True when the queue was empty or at least one page was accepted; refused pages are spilled.
    static engine::Task<bool> SendOrSaveEventQueueToFile(Context ctx, bool onlySave);
    static engine::Task<bool> SendEventBatchBackgroundThread(Context ctx, std::vector<EventItem> page);
    // A batch can go out now: the sender runs, the network is there and the client holds a token.
    static bool CanSendBatch(const EventSenderContext& ctx);
    // Writes the queue to spill files before it returns.
    static bool SaveEventQueueToFileSync(EventSenderContext& ctx);
    // Writes the pages a running pass holds; used when the sender stops.
    static void SavePendingPagesSync(EventSenderContext& ctx);
    // True when the server accepted the record or answered 500; a transport failure keeps it.
    static engine::Task<bool> SendLoginBackGround(Context ctx, std::string recordJson);
};

}  // namespace backend
