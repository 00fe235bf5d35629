#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/ErrorRepeats.h"

namespace backend {

// The process's own listing of a spill folder and the writer of its files. The folder is listed
// once; after that the listing follows the files this process appends to and removes, and the
// folder is listed again only when something else changed it (its change times differ from those
// this process's last change left). Deferred, appends and removes wait on a thread of their own and
// are carried out together, at most once a window, behind the frame; an append that fails stays to
// be tried with the next batch and its failure is logged once while it lasts. Otherwise each is
// carried out at once by the caller.
class SpillFolder {
public:
    using Window = std::chrono::steady_clock::duration;
    static constexpr Window kBatchWindow = std::chrono::seconds(1);

    SpillFolder(std::string folder, bool deferred, Window window = kBatchWindow);
    // Carries out what waits, then joins.
    ~SpillFolder();
    SpillFolder(const SpillFolder&) = delete;
    SpillFolder& operator=(const SpillFolder&) = delete;

    const std::string& folder() const { return folder_; }
    bool deferred() const { return deferred_; }

    // Appends text to the folder's file of that name, made when missing. False when a write made at
    // once failed (logged); a deferred one is always taken.
    bool Append(const std::string& fileName, std::string text);
    // Removes the file at path (one of the folder's); a failure is logged.
    void Remove(const std::string& path);
    // Blocks until every append and remove handed in so far is carried out (or failed).
    void Flush();

    // Brings the listing up to date; false when the folder does not exist.
    bool Refresh();
    // Every file listed, sorted by path.
    std::vector<std::string> Files() const;
    // The files named as spill files whose named time is before `before`, oldest first.
    std::vector<std::string> NamedBefore(engine::SystemTime before) const;
    // The files not named as spill files.
    std::vector<std::string> Foreign() const;
    // True while an append to the file at path waits or runs.
    bool Writing(const std::string& path) const;
    // Folder listings made so far.
    int listings() const;

    struct State {
        uint64_t device = 0, inode = 0;
        int64_t changeSeconds = 0, changeNanoseconds = 0;
        int64_t statusSeconds = 0, statusNanoseconds = 0;
        bool operator==(const State&) const = default;
    };

private:
    struct Op {
        std::string name;       // file name in the folder
        std::string text;       // what to append; empty with remove
        bool remove = false;
    };

    void run();
    // Carries out ops, appends of one file together; returns those to try again.
    std::deque<Op> carryOut(std::deque<Op> ops);
    bool appendNow(const std::string& name, const std::string& text);
    void removeNow(const std::string& name);
    void relist();
    void add(const std::string& name);
    void erase(const std::string& name);
    std::optional<State> stateNow() const;
    // Before and after a change of this process: a change by another found first asks for a listing.
    void beforeChange();
    void afterChange();

    const std::string folder_;
    const bool deferred_;
    const Window window_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Op> queued_;
    std::map<std::string, int> writing_;  // appends waiting or running, by file name
    std::set<std::string> names_;
    std::multimap<engine::SystemTime, std::string> named_;  // spill-named files by their time
    std::set<std::string> foreign_;
    bool listed_ = false, exists_ = false, linked_ = false, stale_ = false, busy_ = false, stopping_ = false;
    int urgent_ = 0;
    uint64_t handed_ = 0, carried_ = 0;  // changes handed in, and handed in before the last batch began
    int listings_ = 0;
    std::optional<State> state_;  // the folder's state after the last listing or change of ours
    std::chrono::steady_clock::time_point nextBatch_{};
    std::mutex repeatsMutex_;
    engine::ErrorRepeats repeats_;
    std::thread thread_;
};

}  // namespace backend
