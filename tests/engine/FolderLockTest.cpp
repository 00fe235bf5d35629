/*
 * Takes a folder's lock from this process and from a forked child, checking who gets it and what
 * reason a refused caller is given. The lock lasts as long as the returned holder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/FolderLock.h"
#include "support/TempDir.h"

namespace {

using engine::FolderLock;

TEST(FolderLock, OneHolderAtATimeInAnyProcessAndFreedWithItsHolder) {
    testing_support::TempDir dir;
    FolderLock::Refusal refusal{};
    std::string error;
    auto held = FolderLock::Acquire(dir.str(), refusal, error);
    ASSERT_TRUE(held) << error;
    EXPECT_EQ(refusal, FolderLock::Refusal::None);
    // Another process is refused while this one holds it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock::Refusal r{};
        std::string e;
        auto second = FolderLock::Acquire(dir.str(), r, e);
        // The child reports through its exit status, since test failures recorded in it wouldn't
        // reach the parent. _exit skips destructors and exit handlers, so the child doesn't clean
        // up the folder it shares with the parent.
        _exit(!second && r == FolderLock::Refusal::InUse && e == "another process is using it" ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // So is a second holder in this process.
    EXPECT_FALSE(FolderLock::Acquire(dir.str(), refusal, error));
    EXPECT_EQ(refusal, FolderLock::Refusal::InUse);
    held.reset();
    // The same call that was just refused succeeds once the first holder is gone.
    EXPECT_TRUE(FolderLock::Acquire(dir.str(), refusal, error)) << error;
}

TEST(FolderLock, AMissingFolderIsUnavailableRatherThanInUse) {
    testing_support::TempDir dir;
    FolderLock::Refusal refusal{};
    std::string error;
    EXPECT_FALSE(FolderLock::Acquire((dir / "none").string(), refusal, error));
    EXPECT_EQ(refusal, FolderLock::Refusal::Unavailable);
    EXPECT_NE(error.find("folder.lock"), std::string::npos) << error;
}

}  // namespace
