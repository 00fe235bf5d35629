/*
 * Keeps typed preferences in a map and writes them as one JSON object. A setter changes only
 * memory and marks the store dirty; save() either writes at once or, with deferred writes, queues
 * one write that the end-of-frame hook passes to the background writer. The written text is cached
 * as a whole and per entry, so textStale_ and the entry lines must follow every change to values_.
 * Changes still unsaved when the store is destroyed are written then.
 */
#include "engine/storage/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/Engine.h"
#include "engine/util/JsonNumber.h"
#include "engine/util/Math.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {
using json = nlohmann::json;

constexpr const char* kFileName = "prefs.json";

// A key held with another type counts as absent: getInt on a stored float gives the fallback.
template <class T, class Map>
const T* valueAs(const Map& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second.value);
}

// Same type and, for floats, the same bits: -0 and 0 are written differently.
bool sameValue(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) return sameBits(*x, std::get<float>(b));
    return a == b;
}

}  // namespace

Prefs::Prefs(Engine& engine) : engine_(engine) {
    // The path is taken once, so a later Paths::setDataDir() does not move this store.
    path_ = engine_.service<Paths>().dataFile(kFileName);
    load();
    if (engine_.config().deferFileWrites) {
        writer_ = std::make_unique<BackgroundWriter>(path_, "Prefs: save failed: ", BackgroundWriter::kSaveWindow);
        hook_ = engine_.addFrameHook(FramePhase::EndOfFrame, [this] {
            if (saveQueued_) write();
        });
    }
}

Prefs::~Prefs() {
    // Disconnected first, so that the hook cannot call write() on a store that is going away.
    hook_.disconnect();
    if (dirty_ || saveQueued_) write();
}

Prefs& Prefs::get() { return Engine::current().service<Prefs>(); }

int Prefs::getInt(const std::string& key, int fallback) const {
    const int* v = valueAs<int>(values_, key);
    return v ? *v : fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) const {
    const float* v = valueAs<float>(values_, key);
    return v ? *v : fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    const std::string* v = valueAs<std::string>(values_, key);
    return v ? *v : fallback;
}

void Prefs::setInt(const std::string& key, int value) { store(key, value); }

void Prefs::setFloat(const std::string& key, float value) { store(key, value); }

void Prefs::setString(const std::string& key, const std::string& value) { store(key, value); }

void Prefs::store(const std::string& key, Value value) {
    dirty_ = true;
    // try_emplace leaves an existing entry alone, so the old value is still there to compare. An
    // equal value keeps its line and the cached text, yet dirty_ is already set: without a save,
    // even an unchanged value leads to a write at destruction.
    auto [it, added] = values_.try_emplace(key, Entry{value, {}});
    if (!added && sameValue(it->second.value, value)) return;
    it->second = Entry{std::move(value), {}};
    textStale_ = true;
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) > 0; }

void Prefs::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = textStale_ = true;
}

void Prefs::deleteAll() {
    values_.clear();
    dirty_ = true;
    textStale_ = true;
}

void Prefs::save() {
    // hook_ is connected only with deferred writes. Three saves in one frame set the same flag and
    // end in one write.
    if (hook_) saveQueued_ = true;
    else write();
}

void Prefs::write() {
    saveQueued_ = false;
    // Stopping here, for every caller, is what keeps a file that could not be opened from being
    // overwritten.
    if (unopenable_) {
        dirty_ = false;
        return;
    }
    if (textStale_) {
        text_ = serialise();
        textStale_ = false;
    }
    // Every save still writes the whole file: only the serialising is skipped.
    std::string text = text_;
    if (writer_) {
        // dirty_ is cleared on handing over, before the outcome is known; flush() asks the writer
        // for it.
        writer_->write(std::move(text));
        dirty_ = false;
        return;
    }
    std::string error;
    if (AtomicFile::write(path_, text, &error)) {
        dirty_ = false;
        writeError_.clear();
    } else {
        logError("Prefs: save failed: " + error);
        // dirty_ stays set, so the destructor tries once more, and flush() can report the reason.
        writeError_ = error;
    }
}

// The text a JSON object of values_ dumps to with a one-tab indent, put together from the kept
// lines of the entries that did not change (a line is never empty: it holds at least the tab).
std::string Prefs::serialise() {
    if (values_.empty()) return "{}";
    std::string text = "{\n";
    text.reserve(text_.size());
    bool first = true;
    for (auto& [key, entry] : values_) {
        if (entry.line.empty()) {
            // Only entries whose line was emptied are dumped again. The int 7 under the key volume
            // gives a tab, then "volume": 7.
            json v;
            std::visit([&v](const auto& x) { v = x; }, entry.value);
            // Invalid UTF-8 in a string is replaced rather than failing the whole store.
            entry.line = "\t" + json(key).dump(-1, ' ', false, json::error_handler_t::replace) + ": " +
                         v.dump(1, '\t', false, json::error_handler_t::replace);
        }
        if (!first) text += ",\n";
        first = false;
        text += entry.line;
    }
    text += "\n}";
    return text;
}

bool Prefs::flush(std::string& why) {
    // Changes not followed by save() are not written here, so the result speaks only for saves
    // already asked for.
    if (saveQueued_) write();
    if (unopenable_) {
        why = path_ + " could not be opened; the preferences were kept in memory only";
        return false;
    }
    why = writeError_;
    if (writer_) {
        writer_->flush();
        why = writer_->lastError();
    }
    return why.empty();
}

std::string Prefs::filePath() const { return path_; }

void Prefs::load() {
    values_.clear();
    if (AtomicFile::missing(path_)) return;
    std::string error;
    auto text = AtomicFile::read(path_, &error);
    if (!text) {
        // Not the contents' fault: the file stays as it is and nothing is saved over it.
        unopenable_ = true;
        logError("Prefs: cannot open the preferences (" + error +
                 "); they are left as they are and this run keeps its preferences in memory only");
        return;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value.
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) error = path_ + " is not a JSON object";
    if (!error.empty()) {
        std::string aside = AtomicFile::moveAside(path_);
        logError("Prefs: unreadable preferences (" + error + "); " +
                 (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside) +
                 "; starting with empty preferences");
        return;
    }
    for (const auto& [key, v] : doc.items()) {
        // An integer is tried as int first, and one refused as int is tried as float. The float 1
        // is written as 1.0, so it comes back as a float and not as an int.
        auto whole = v.is_number_integer() ? JsonNumber::tryGet<int>(v) : std::nullopt;
        auto number = v.is_number() ? JsonNumber::tryGet<float>(v) : std::nullopt;
        if (whole) values_[key] = Entry{*whole, {}};
        else if (number) values_[key] = Entry{*number, {}};
        else if (v.is_string()) values_[key] = Entry{v.get<std::string>(), {}};
        else if (v.is_number()) logWarning("Prefs: ignoring preference '" + key + "': the number is out of range");
        else logWarning("Prefs: ignoring preference '" + key + "' of unsupported type");
    }
}

}  // namespace engine
