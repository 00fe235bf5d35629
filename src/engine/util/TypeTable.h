#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// An open-addressing table keyed by a pair of identities (the addresses of type records), for the
// engine's per-type caches: a look-up hashes and compares addresses only, never type names.
// Entries are only added; clear() empties it.
template <class V>
class TypeTable {
public:
    const V* find(const void* a, const void* b = nullptr) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = index(a, b);; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.a == a && s.b == b) return &s.value;
        }
    }
    V* find(const void* a, const void* b = nullptr) {
        return const_cast<V*>(static_cast<const TypeTable&>(*this).find(a, b));
    }
    // Adds a key that is not in the table yet; the reference holds until the next insert.
    V& insert(const void* a, const void* b, V value) {
        if ((used_ + 1) * kLoadDivisor > slots_.size()) grow();
        Slot& s = free(a, b);
        s = {a, b, std::move(value), true};
        ++used_;
        return s.value;
    }
    void clear() {
        slots_.clear();
        used_ = 0;
        bits_ = 0;
    }

private:
    struct Slot {
        const void* a = nullptr;
        const void* b = nullptr;
        V value{};
        bool used = false;
    };
    static constexpr size_t kLoadDivisor = 2;  // at most half the slots in use
    static constexpr unsigned kFirstBits = 4;  // 16 slots
    static constexpr uint64_t kMixA = 0x9E3779B97F4A7C15ull;
    static constexpr uint64_t kMixB = 0xC2B2AE3D27D4EB4Full;
    static constexpr unsigned kWordBits = 64;

    size_t mask() const { return slots_.size() - 1; }
    size_t index(const void* a, const void* b) const {
        const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(a)) * kMixA ^
                           static_cast<uint64_t>(reinterpret_cast<uintptr_t>(b)) * kMixB;
        return static_cast<size_t>(h >> (kWordBits - bits_));
    }
    Slot& free(const void* a, const void* b) {
        size_t i = index(a, b);
        while (slots_[i].used) i = (i + 1) & mask();
        return slots_[i];
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        bits_ = bits_ == 0 ? kFirstBits : bits_ + 1;
        slots_.assign(size_t{1} << bits_, Slot{});
        for (auto& s : old)
            if (s.used) free(s.a, s.b) = std::move(s);
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
    unsigned bits_ = 0;
};

}  // namespace engine
