#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramOutcome {
    int status = -1;
    std::string out, err;
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the built program with the arguments in `work`, collecting its exit status and output.
inline ProgramOutcome runProgram(const std::filesystem::path& work, const std::vector<std::string>& args) {
    std::string cmd = shellQuote(HOTEL_BINARY);
    for (const auto& a : args) cmd += " " + shellQuote(a);
    cmd += " >" + shellQuote((work / "out").string()) + " 2>" + shellQuote((work / "err").string()) + " </dev/null";
    ProgramOutcome r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readWhole(work / "out");
    r.err = readWhole(work / "err");
    return r;
}

// Runs the built program on the data folder `data` with the shipped assets, in `work`.
inline ProgramOutcome runOnData(const std::filesystem::path& work, const std::string& data, std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", data, "--assets", HOTEL_ASSETS_DIR});
    return runProgram(work, args);
}

}  // namespace testing_support
