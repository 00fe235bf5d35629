#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/VirtualTerminal.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 24, kColumns = 80;
constexpr int kBoundSeconds = 90;

// `hotel play` on a pseudo-terminal of 80 x 24, read through a small terminal emulator.
class PlayOnATerminal : public ::testing::Test {
protected:
    testing_support::TempDir work;
    std::string data = (work / "data").string();
    testing_support::VirtualTerminal terminal{kRows, kColumns};
    int master = -1;
    pid_t child = -1;

    void SetUp() override {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        setSize(kRows, kColumns);
        std::string slave = ::ptsname(master);
        std::string err = (work / "err").string();
        std::vector<std::string> args{"--data", data, "--assets", HOTEL_ASSETS_DIR, "play"};
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) start(slave, err, args);
    }
    void TearDown() override {
        if (child > 0 && ::waitpid(child, nullptr, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (master >= 0) ::close(master);
    }
    [[noreturn]] static void start(const std::string& slave, const std::string& err, std::vector<std::string> args) {
        ::setsid();
        int fd = ::open(slave.c_str(), O_RDWR);  // becomes the controlling terminal
        int log = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || log < 0) ::_exit(127);
        ::dup2(fd, 0);
        ::dup2(fd, 1);
        ::dup2(log, 2);
        ::setenv("TERM", "xterm", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::unsetenv("LINES");  // the terminal's own size, never the environment's
        ::unsetenv("COLUMNS");
        std::vector<char*> argv{const_cast<char*>(HOTEL_BINARY)};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(HOTEL_BINARY, argv.data());
        ::_exit(127);
    }
    void setSize(int rows, int cols) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(cols);
        ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &size), 0);
    }
    void resize(int rows, int cols) {
        terminal.resize(rows, cols);
        setSize(rows, cols);  // the program gets its SIGWINCH
    }
    // Reads the terminal until the screen holds `text`; false after the bound.
    bool waitFor(const std::string& text) {
        return waitUntil([&] { return terminal.text().find(text) != std::string::npos; });
    }
    template <class Test>
    bool waitUntil(Test done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kBoundSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (!pump()) return done();
        }
        return true;
    }
    // Reads what the program wrote; a refresh that comes in several pieces is read whole, so that a
    // check never sees half a screen.
    bool pump() {
        constexpr int kFirstWaitMs = 100, kRestWaitMs = 20;
        pollfd fd{master, POLLIN, 0};
        if (::poll(&fd, 1, kFirstWaitMs) <= 0) return true;
        char buffer[8192];
        do {
            auto n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) return false;
            terminal.feed(std::string(buffer, static_cast<size_t>(n)));
            fd.revents = 0;
        } while (::poll(&fd, 1, kRestWaitMs) > 0);
        return true;
    }
    void type(const std::string& keys) {
        ASSERT_EQ(::write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // The key shown beside a button's label ("[4] Shop" → "4"), empty when not shown.
    std::string keyOf(const std::string& label) const {
        std::smatch m;
        const auto screen = terminal.text();
        const std::regex button("\\[([0-9A-Z])\\] " + label + "(?![A-Za-z])");
        return std::regex_search(screen, m, button) ? m[1].str() : std::string();
    }
    bool shows(const std::string& text) const { return terminal.text().find(text) != std::string::npos; }
    int exitStatus() {
        int raw = 0;
        if (::waitpid(child, &raw, 0) != child) return -1;
        child = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // From the splash through the level's first tutorial bubbles to its first guest at the desk.
    void toLevelOne() {
        ASSERT_TRUE(waitFor("[1] Play")) << terminal.text();
        type("1");
        ASSERT_TRUE(waitFor("Hotel 1, level 1")) << terminal.text();
        // The lobby drawn whole: its last button shows.
        ASSERT_TRUE(waitUntil([&] { return !keyOf("Market").empty() && !keyOf("Play").empty(); })) << terminal.text();
        type(keyOf("Play"));
        ASSERT_TRUE(waitFor("Tutorial: Welcome")) << terminal.text();
        ASSERT_TRUE(waitUntil([&] { return !keyOf("Tutorial").empty(); })) << terminal.text();
        type(keyOf("Tutorial"));
        // The tutorial's next step takes a tap on the desk, the only object with a letter.
        ASSERT_TRUE(waitFor("tap CheckInDesk to go on")) << terminal.text();
        ASSERT_TRUE(waitFor("[a] CheckInDesk: 1 waiting")) << terminal.text();
    }
};

}  // namespace

TEST_F(PlayOnATerminal, SingleKeysActWithoutEnterAndTheLayoutFollowsAResize) {
    ASSERT_TRUE(waitFor("[1] Play")) << terminal.text();
    // The key help, at the bottom; a refresh may reach the terminal in more than one read.
    EXPECT_TRUE(waitUntil([&] { return terminal.line(kRows - 1).find("q quit") != std::string::npos; })) << terminal.text();
    type("1");
    ASSERT_TRUE(waitFor("Hotel 1, level 1")) << terminal.text();
    EXPECT_TRUE(waitUntil([&] { return terminal.line(0).find("hearts 5") != std::string::npos; })) << "the currency bar on top";
    resize(kRows + 6, kColumns + 20);
    ASSERT_TRUE(waitUntil([&] { return terminal.line(kRows + 5).find("q quit") != std::string::npos; })) << terminal.text();
    EXPECT_TRUE(waitUntil([&] { return terminal.line(0).find("hearts 5") != std::string::npos; })) << terminal.text();
    EXPECT_TRUE(shows("Hotel 1, level 1"));
    type("q");
    ASSERT_TRUE(waitFor("play: saved; goodbye")) << terminal.text();
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_TRUE(fs::is_regular_file(fs::path(data) / "data.dat"));
}

TEST_F(PlayOnATerminal, APanelLeavesTheKeysOfTheScreenBehindItAndAKeyWhoseButtonWentPressesNothing) {
    ASSERT_TRUE(waitFor("[1] Play")) << terminal.text();
    type("1");
    ASSERT_TRUE(waitFor("Hotel 1, level 1")) << terminal.text();
    ASSERT_TRUE(waitUntil([&] { return !keyOf("Market").empty(); })) << terminal.text();
    std::vector<std::string> labels{"Play", "Upgrade", "Setting", "Shop", "Market"}, before;
    for (const auto& label : labels) before.push_back(keyOf(label));
    type(before[3]);  // the shop opens over the lobby
    ASSERT_TRUE(waitFor("ShopPanel")) << terminal.text();
    ASSERT_TRUE(waitUntil([&] { return !keyOf("Close").empty(); })) << terminal.text();
    const auto close = keyOf("Close");
    for (const auto& key : before) EXPECT_NE(key, close) << "the panel's Close takes a key of its own";
    type(close);
    ASSERT_TRUE(waitUntil([&] { return !shows("ShopPanel") && !keyOf("Market").empty(); })) << terminal.text();
    type(close);  // a second press, once its button has gone
    ASSERT_TRUE(waitFor("[" + close + "] Close has gone: nothing pressed")) << terminal.text();
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(keyOf(labels[i]), before[i]) << labels[i];
    EXPECT_TRUE(shows("MainStateMachine: LobbyState")) << terminal.text();
    EXPECT_FALSE(shows("SettingState")) << "nothing else was pressed";
    type("q");
    EXPECT_EQ(exitStatus(), 0);
}

TEST_F(PlayOnATerminal, TheLevelBoardShowsTheWishedRoomTheRecipesAndWhyATapDidNothing) {
    toLevelOne();
    EXPECT_TRUE(shows("GrillKitchenSlot0 (Raw Patty → Burger)")) << terminal.text();
    EXPECT_TRUE(shows("clerk: free | room for 2 more taps")) << terminal.text();
    const auto pause = keyOf("Pause");
    type("a");  // the desk, then a room at a person's pace
    ASSERT_TRUE(waitFor("a guest waits for a room: tap a free room (")) << terminal.text();
    EXPECT_TRUE(shows("wishes BlueRoom")) << terminal.text();
    ASSERT_TRUE(waitFor("tap BlueRoom to go on")) << terminal.text();
    ASSERT_TRUE(waitFor("[a] BlueRoom: room free")) << terminal.text();  // the tutorial's room
    type("a");
    ASSERT_TRUE(waitFor("BlueRoom: occupied")) << terminal.text();
    type("a");  // no one is at the desk now
    ASSERT_TRUE(waitFor("tapped CheckInDesk: no guest is waiting at the check-in desk")) << terminal.text();
    // A hand's button comes and goes without moving the others' keys.
    type("h");
    ASSERT_TRUE(waitUntil([&] { return !keyOf("HandSlot0").empty(); })) << terminal.text();
    EXPECT_EQ(keyOf("Pause"), pause);
    EXPECT_TRUE(keyOf("Hat").empty()) << "a booster the level has not opened is not offered";
    type("q");
    ASSERT_TRUE(waitFor("A heart spent on it is lost")) << terminal.text();
    type("n");
    ASSERT_TRUE(waitFor("still in the level")) << terminal.text();
    type("q");
    ASSERT_TRUE(waitFor("y: leave")) << terminal.text();
    type("y");
    ASSERT_TRUE(waitFor("play: saved; goodbye")) << terminal.text();
    EXPECT_EQ(exitStatus(), 0);
}
