/*
 * Gives each button of a frame a one-character key and tries to keep that key the same from frame
 * to frame. Bind must run after every frame read: it compares the new buttons with bound_, moves
 * the keys of vanished ones to gone_, and hands free keys to newcomers with the help of lastKey_.
 * Find and Gone then answer from the result of the last Bind.
 */
#include "app/terminal/KeyBinder.h"

#include <algorithm>
#include <set>

namespace app {

namespace {

// The line break keeps the two parts apart, so "ab" + "c" and "a" + "bc" do not become the same
// identity.
std::string identity(const std::string& screen, const std::string& label) { return screen + "\n" + label; }

}  // namespace

const std::vector<std::string>& KeyBinder::AllKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (char c = '1'; c <= '9'; ++c) out.emplace_back(1, c);
        out.emplace_back("0");
        for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
        return out;
    }();
    return keys;
}

void KeyBinder::Bind(const FrameTargets& targets, double now) {
    struct Seen {
        const FrameTargets::ButtonTarget* target;
        bool offered;
    };
    // This order decides who gets a key first when keys run short: offered buttons, then the bar,
    // then those held behind a panel.
    std::vector<Seen> seen;
    for (const auto& b : targets.buttons) seen.push_back({&b, true});
    for (const auto& b : targets.bar) seen.push_back({&b, true});
    for (const auto& b : targets.held) seen.push_back({&b, false});

    std::vector<Bound> next;
    std::vector<bool> placed(seen.size(), false);
    std::set<std::string> used;
    // Buttons that stood in the last frame keep their keys.
    for (const auto& old : bound_) {
        auto* button = old.button.get();
        if (!button) continue;
        for (size_t i = 0; i < seen.size(); ++i) {
            // Matching is by object, not label, so a button whose label changes keeps its key, and
            // two with equal labels stay distinct.
            if (placed[i] || seen[i].target->button.get() != button) continue;
            placed[i] = true;
            used.insert(old.key);
            next.push_back({old.key, ScreenReader::ButtonLabel(seen[i].target->name), seen[i].target->screen,
                            seen[i].offered, seen[i].target->button});
            break;
        }
    }
    // The keys of buttons that went rest a while.
    for (const auto& old : bound_)
        if (!used.count(old.key)) gone_[old.key] = {old.label, now};
    // A key gone at 10.0 still rests at 12.0 and is released by the first Bind after that.
    for (auto it = gone_.begin(); it != gone_.end();)
        it = now - it->second.at > kGoneSeconds || used.count(it->first) ? gone_.erase(it) : std::next(it);
    auto free = [&](const std::string& key) { return !used.count(key) && !gone_.count(key); };
    for (size_t i = 0; i < seen.size(); ++i) {
        if (placed[i]) continue;
        const auto label = ScreenReader::ButtonLabel(seen[i].target->name);
        const auto id = identity(seen[i].target->screen, label);
        std::string key;
        // This finds a button that was destroyed and built again, since its identity is text and
        // not a pointer.
        if (auto it = lastKey_.find(id); it != lastKey_.end() && free(it->second)) key = it->second;
        for (const auto& k : AllKeys())
            if (key.empty() && free(k)) key = k;
        if (key.empty()) continue;  // more buttons than keys: the rest are reached by name
        used.insert(key);
        lastKey_[id] = key;
        next.push_back({key, label, seen[i].target->screen, seen[i].offered, seen[i].target->button});
    }
    // Sorted by place in AllKeys, as plain character order would put 0 before 1.
    const auto& order = AllKeys();
    std::sort(next.begin(), next.end(), [&](const Bound& a, const Bound& b) {
        return std::find(order.begin(), order.end(), a.key) < std::find(order.begin(), order.end(), b.key);
    });
    bound_ = std::move(next);
}

// The pointer leads into bound_ and is good only until the next Bind.
const KeyBinder::Bound* KeyBinder::Find(const std::string& key) const {
    for (const auto& b : bound_)
        if (b.key == key) return &b;
    return nullptr;
}

// The age is checked again here because gone_ is only pruned in Bind, which may have run some time
// ago.
std::string KeyBinder::Gone(const std::string& key, double now) const {
    auto it = gone_.find(key);
    if (it == gone_.end() || now - it->second.at > kGoneSeconds) return {};
    return it->second.label;
}

}  // namespace app
