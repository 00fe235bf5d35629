#pragma once
// One reader's fuzz target. A target file defines its body with HOTEL_FUZZ_TARGET(name); built with
// HOTEL_LIBFUZZER it becomes the program's libFuzzer entry, otherwise it joins the registry that
// the corpus replay test runs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz {

using Body = std::function<void(std::string_view input)>;

inline std::map<std::string, Body>& Registry() {
    static std::map<std::string, Body> targets;
    return targets;
}

struct Registration {
    Registration(const char* name, Body body) { Registry()[name] = std::move(body); }
};

// Runs a reader on input: a reader's own error (a std::exception) is its answer to bad input and
// ends the run quietly; running out of memory is never an answer and goes on up.
template <class F>
void Guarded(F&& read) {
    try {
        read();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
    }
}

}  // namespace fuzz

#define HOTEL_FUZZ_CONCAT_(a, b) a##b
#define HOTEL_FUZZ_CONCAT(a, b) HOTEL_FUZZ_CONCAT_(a, b)

#ifdef HOTEL_LIBFUZZER
#define HOTEL_FUZZ_TARGET(name)                                                                        \
    static void HOTEL_FUZZ_CONCAT(fuzzBody_, name)(std::string_view input);                           \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                          \
        HOTEL_FUZZ_CONCAT(fuzzBody_, name)(std::string_view(reinterpret_cast<const char*>(data), size)); \
        return 0;                                                                                      \
    }                                                                                                  \
    static void HOTEL_FUZZ_CONCAT(fuzzBody_, name)(std::string_view input)
#else
#define HOTEL_FUZZ_TARGET(name)                                                                  \
    static void HOTEL_FUZZ_CONCAT(fuzzBody_, name)(std::string_view input);                     \
    static const fuzz::Registration HOTEL_FUZZ_CONCAT(fuzzRegistration_, name)(#name,            \
                                                                               HOTEL_FUZZ_CONCAT(fuzzBody_, name)); \
    static void HOTEL_FUZZ_CONCAT(fuzzBody_, name)(std::string_view input)
#endif
