/*
 * Serves a path-addressed database from one JSON file that several programs may share. Every write
 * goes through modify(), which takes the file lock, loads the document, lets a callback edit it
 * and replaces the file. Reads go through peek() and take no lock. The file work is done during
 * the call itself, and only the callback is posted for later, so calls take effect in the order
 * they are made. No document is cached between calls; each one loads the file afresh.
 */
#include "platform/firebase/RealtimeDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/util/JsonDepth.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"

namespace platform {

namespace {

// Empty parts are dropped: "/a//b/" gives "a" and "b", while "" and "/" give no parts at all.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Deeper documents are refused unread: printing one would overflow the stack.
constexpr std::size_t kMaxDocumentDepth = 512;

// The database file as read: a document, or why it could not be used.
struct Document {
    enum class State { Read, CannotOpen, CannotParse };
    State state = State::Read;
    nlohmann::json doc = nlohmann::json::object();
    std::string problem;
};

Document loadDocument(const std::string& file) {
    Document loaded;
    // A missing file counts as an empty document, so the first write can create it.
    if (engine::AtomicFile::missing(file)) return loaded;
    std::string error;
    auto text = engine::AtomicFile::read(file, &error);
    if (!text) {
        loaded.state = Document::State::CannotOpen;
        loaded.problem = error;
        return loaded;
    }
    if (!engine::jsonNestingWithin(*text, kMaxDocumentDepth)) {
        loaded.state = Document::State::CannotParse;
        loaded.problem = "nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels";
        return loaded;
    }
    // With exceptions turned off, bad text comes back as a discarded value, which is tested next.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        loaded.state = Document::State::CannotParse;
        loaded.problem = doc.is_discarded() ? "not JSON" : "not a JSON object";
        return loaded;
    }
    loaded.doc = std::move(doc);
    return loaded;
}

// An exclusive advisory lock on a file next to the database, held for the object's life.
class FileLock {
public:
    // Blocks until any other holder lets go. The lock sits on a file of its own because a write
    // replaces the database file, and a lock on the replaced file would no longer keep out
    // programs opening the new one.
    explicit FileLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            // Marks the lock as not held and keeps the destructor from closing the descriptor a
            // second time.
            fd_ = -1;
        }
    }
    ~FileLock() {
        if (fd_ < 0) return;
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// Returns nullptr for an absent path and also for a stored JSON null, so the two look the same to
// callers. With no parts it gives the whole document.
const nlohmann::json* find(const nlohmann::json& doc, const std::vector<std::string>& parts) {
    const nlohmann::json* node = &doc;
    for (const auto& p : parts) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(p);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node->is_null() ? nullptr : node;
}

// Creates missing keys on the way and replaces any value there that is not an object: putting 1 at
// "a/b" in {"a":5} gives {"a":{"b":1}}.
void put(nlohmann::json& doc, const std::vector<std::string>& parts, nlohmann::json value) {
    nlohmann::json* node = &doc;
    for (const auto& p : parts) {
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[p];
    }
    *node = std::move(value);
}

// Walks to the parent of the last key and does nothing when that parent is absent. The parts must
// not be empty, because back() is taken; removeValue refuses such paths beforehand. A parent left
// without keys stays as {}.
void erase(nlohmann::json& doc, const std::vector<std::string>& parts) {
    nlohmann::json* node = &doc;
    for (size_t i = 0; i + 1 < parts.size() && node; ++i) {
        auto it = node->is_object() ? node->find(parts[i]) : node->end();
        node = (node->is_object() && it != node->end()) ? &*it : nullptr;
    }
    if (node && node->is_object()) node->erase(parts.back());
}

}  // namespace

RealtimeDatabase::RealtimeDatabase(engine::Engine& engine) : engine_(engine) {}

void RealtimeDatabase::removeStaleTemporaries() {
    const std::filesystem::path file = filePath();
    FileLock lock(file.string() + ".lock");  // no write of another program is under way meanwhile
    if (!lock.held()) return;
    const auto folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    if (int removed = engine::AtomicFile::removeStaleTemporaries(folder, false, file.filename().string()))
        engine::log("RealtimeDatabase: removed " + std::to_string(removed) + " temporary files of ended processes beside " +
                    file.string());
}

RealtimeDatabase& RealtimeDatabase::get() { return engine::Engine::current().service<RealtimeDatabase>(); }

void RealtimeDatabase::applyScript(const nlohmann::json& section) {
    // A key missing from the section keeps the present setting. The name must be stored before the
    // clean-up, which finds the folder through filePath().
    if (auto it = section.find("file"); it != section.end()) {
        file_ = it->get<std::string>();
        removeStaleTemporaries();
    }
    if (auto it = section.find("failure"); it != section.end())
        failure_ = it->is_null() ? std::nullopt : std::optional(it->get<std::string>());
}

std::string RealtimeDatabase::filePath() const {
    return file_.empty() ? engine_.service<engine::Paths>().dataFile("realtime_database.json") : file_;
}

// Even failures known at once are posted, so a callback does not run inside the call that was
// given it.
void RealtimeDatabase::finish(Done done, bool ok, std::string error) {
    engine_.post([done = std::move(done), ok, error = std::move(error)] {
        if (done) done(ok, error);
    });
}

// The lock lasts until return, so no other program using it can write between the load and the
// store. The result is also true when `change` answers false and nothing is written.
bool RealtimeDatabase::modify(const std::function<bool(nlohmann::json& doc)>& change, std::string& error) {
    auto file = filePath();
    FileLock lock(file + ".lock");
    if (!lock.held()) {
        error = "cannot lock the database file";
        return false;
    }
    auto loaded = loadDocument(file);
    // Going on with the empty document here would overwrite data that merely could not be opened.
    if (loaded.state == Document::State::CannotOpen) {
        error = "cannot read the database file: " + loaded.problem;
        return false;
    }
    // Once the bad file is moved aside, loaded.doc is still the empty object it began as, and the
    // change is applied to that.
    if (loaded.state == Document::State::CannotParse && !setAside(file, loaded.problem, error)) return false;
    if (!change(loaded.doc)) return true;
    if (!engine::AtomicFile::write(file, loaded.doc.dump(), &error)) {
        error = "cannot write the database file: " + error;
        return false;
    }
    return true;
}

bool RealtimeDatabase::setAside(const std::string& file, const std::string& problem, std::string& error) {
    auto aside = engine::AtomicFile::moveAside(file);
    // An empty name means the move failed; the write is then given up so that the old file is not
    // overwritten.
    if (aside.empty()) {
        error = "cannot move aside the unreadable database file " + file + " (" + problem + ")";
        return false;
    }
    engine::logWarning("RealtimeDatabase: " + file + " is " + problem + "; moved aside to " + aside);
    return true;
}

void RealtimeDatabase::setRawJsonValue(const std::string& path, const std::string& rawJson, Done done) {
    calls_.push_back("set " + path);
    if (failure_) return finish(std::move(done), false, *failure_);
    auto parts = splitPath(path);
    if (parts.empty()) return finish(std::move(done), false, "empty path");
    // Parsed before the lock is taken, so invalid JSON leaves the file untouched.
    auto value = nlohmann::json::parse(rawJson, nullptr, false);
    if (value.is_discarded()) return finish(std::move(done), false, "invalid JSON value");
    std::string error;
    bool ok = modify(
        [&](nlohmann::json& doc) {
            // Moving the value out is fine because modify() runs the change at most once.
            put(doc, parts, std::move(value));
            return true;
        },
        error);
    finish(std::move(done), ok, error);
}

void RealtimeDatabase::removeValue(const std::string& path, Done done) {
    calls_.push_back("remove " + path);
    if (failure_) return finish(std::move(done), false, *failure_);
    auto parts = splitPath(path);
    if (parts.empty()) return finish(std::move(done), false, "empty path");
    std::string error;
    bool ok = modify(
        [&](nlohmann::json& doc) {
            // Removing an absent path still rewrites the file and reports success.
            erase(doc, parts);
            return true;
        },
        error);
    finish(std::move(done), ok, error);
}

void RealtimeDatabase::getValue(const std::string& path, Read read) {
    calls_.push_back("get " + path);
    std::optional<std::string> value;
    bool ok = !failure_;
    std::string error = failure_.value_or("");
    // Read now, not when the callback runs, so later writes do not show in the answer. An absent
    // value is a success with nullopt.
    if (ok) value = peek(path);
    engine_.post([read = std::move(read), ok, value = std::move(value), error = std::move(error)] {
        if (read) read(ok, value, error);
    });
}

// `update` runs inside this call with the file lock held. It must not write to the same database:
// the nested call would open the lock file again and wait for a lock its own caller holds.
void RealtimeDatabase::runTransaction(const std::string& path, Update update, Committed committed) {
    calls_.push_back("transaction " + path);
    bool ok = false, stored = false;
    std::optional<std::string> after;
    std::string error;
    auto parts = splitPath(path);
    if (failure_) {
        error = *failure_;
    } else if (parts.empty()) {
        error = "empty path";
    } else {
        bool invalid = false;
        try {
            ok = modify(
            [&](nlohmann::json& doc) {
                const auto* node = find(doc, parts);
                std::optional<std::string> current = node ? std::optional(node->dump()) : std::nullopt;
                // Set before `update` runs, so a declined update reports the unchanged value with
                // ok true and stored false.
                after = current;
                auto next = update ? update(current) : std::nullopt;
                if (!next) return false;
                auto value = nlohmann::json::parse(*next, nullptr, false);
                if (value.is_discarded()) {
                    // Answering false makes modify() report success, just as for a declined
                    // update; this flag tells the two apart afterwards.
                    invalid = true;
                    return false;
                }
                // Dumped again so that the caller gets the same compact form peek() returns: {"a":
                // 1} becomes {"a":1}.
                after = value.dump();
                put(doc, parts, std::move(value));
                stored = true;
                return true;
            },
            error);
        } catch (const std::exception& e) {
            // An exception from `update` leaves modify() before the write, and the FileLock
            // destructor releases the lock on the way out.
            ok = false;
            error = e.what();
        }
        if (invalid) {
            ok = false;
            error = "invalid JSON value";
        }
        if (!ok) {
            // The change sets these before the file is written, so a failed write must take them
            // back.
            stored = false;
            after.reset();
        }
    }
    engine_.post([committed = std::move(committed), ok, stored, after = std::move(after), error = std::move(error)] {
        if (committed) committed(ok, stored, after, error);
    });
}

// Needs no lock because a write swaps in a complete file. An empty path gives the whole document.
std::optional<std::string> RealtimeDatabase::peek(const std::string& path) const {
    auto loaded = loadDocument(filePath());
    const auto* node = find(loaded.doc, splitPath(path));
    if (!node) return std::nullopt;
    return node->dump();
}

}  // namespace platform
