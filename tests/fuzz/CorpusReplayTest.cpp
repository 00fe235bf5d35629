/*
 * Replays stored inputs as ordinary tests. Target names come from the list below, bodies from
 * fuzz::Registry(), which static Registration objects fill during program start, so the target
 * sources must be linked in for the lookup to succeed. A rejected input normally ends quietly
 * inside Guarded; an exception that leaves the body, such as std::bad_alloc, fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/FuzzTarget.h"

// Every input kept under tests/fuzz/corpus/<target>/ (among them the ones that found faults)
// goes through its target's readers as the fuzz program runs them.
namespace {
namespace fs = std::filesystem;

fs::path corpusOf(const std::string& target) { return fs::path(__FILE__).parent_path() / "corpus" / target; }

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    // An empty file sets the fail bit on out but still gives an empty string.
    out << in.rdbuf();
    return out.str();
}

class FuzzCorpus : public testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryKeptInputReadsWithoutACrash) {
    const auto& targets = fuzz::Registry();
    // find() is used because operator[] would insert an empty body for an unknown name.
    auto target = targets.find(GetParam());
    ASSERT_NE(target, targets.end()) << "no fuzz target " << GetParam();
    ASSERT_TRUE(fs::is_directory(corpusOf(GetParam()))) << corpusOf(GetParam());
    size_t inputs = 0;
    for (const auto& entry : fs::directory_iterator(corpusOf(GetParam()))) {
        SCOPED_TRACE(entry.path().filename().string());
        std::string input = contents(entry.path());
        EXPECT_NO_THROW(target->second(input));
        ++inputs;
    }
    // Without this, an empty folder would pass with nothing run.
    EXPECT_GT(inputs, 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         testing::Values("save_file", "record_json", "spill_lines", "login_msgpack", "batch_msgpack",
                                         "network_answers", "tables_layouts", "device_profile", "preferences", "quota_file",
                                         "cloud_file", "inhouse_answers", "pending_grants", "play_script"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(FuzzCorpus, EveryTargetHasItsCorpus) {
    for (const auto& [name, body] : fuzz::Registry()) EXPECT_TRUE(fs::is_directory(corpusOf(name))) << name;
    EXPECT_EQ(fuzz::Registry().size(), 14u);
}

}  // namespace
