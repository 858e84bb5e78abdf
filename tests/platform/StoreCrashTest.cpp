// The SQLite store under process faults: a game killed in the middle of a burst of writes, and a
// disk that stops taking writes. Both run in a forked child so the fault stays out of this process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/DataDir.h"
#include "platform/SqliteStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace eq {
namespace {

namespace fs = std::filesystem;
using test::ScopedTempDir;

// A forked child that is killed and reaped however the test ends.
class Child {
public:
    template <class Body>
    explicit Child(Body body) {
        pid_ = fork();
        if (pid_ == 0) _exit(body());  // never return into the test framework
    }
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    void Kill() { kill(pid_, SIGKILL); }
    int Wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

constexpr std::array<const char*, 3> kKeys = {"Progress/Level", "Progress/Stars", "Stats/Moves"};

TEST(StoreCrashTest, EveryAcknowledgedWriteSurvivesAKill) {
    // Sequence number n goes to key n % 3, so the values of each key only grow, and a sound file
    // holds, for some last committed n, exactly the latest value at or before n for every key.
    constexpr int kBurst = 100000;  // far more than gets written before the kill
    constexpr int kKillAfter = 1000;
    ScopedTempDir dir{"eq-crash"};
    const fs::path file = dir.path() / DataDir::kProfileFile;
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);

    Child child([&] {
        close(acks[0]);
        auto store = SqliteStore::Open(file);
        if (!store->persistent()) return 2;
        for (int n = 1; n <= kBurst; ++n) {
            store->SetInt(kKeys[n % kKeys.size()], n);
            if (write(acks[1], &n, sizeof n) != sizeof n) return 3;
        }
        return 0;
    });
    ASSERT_TRUE(child.started());
    close(acks[1]);

    int seen = 0;
    int lastAck = 0;
    int n = 0;
    while (read(acks[0], &n, sizeof n) == sizeof n) {
        ASSERT_EQ(n, lastAck + 1);
        lastAck = n;
        if (++seen == kKillAfter) child.Kill();
    }
    close(acks[0]);
    // Whatever was still in the pipe after the kill was acknowledged too.
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child was not killed mid-burst; status " << status;
    ASSERT_GE(lastAck, kKillAfter);
    ASSERT_LT(lastAck, kBurst);

    test::ScopedLogCapture log;
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;

    int lastCommitted = 0;
    for (const char* key : kKeys) lastCommitted = std::max(lastCommitted, store->GetInt(key, 0));
    EXPECT_GE(lastCommitted, lastAck);
    EXPECT_LE(lastCommitted, lastAck + 1);  // at most the write in flight when it died
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        int expected = lastCommitted;
        while (expected % static_cast<int>(kKeys.size()) != static_cast<int>(k)) --expected;
        EXPECT_EQ(store->GetInt(kKeys[k], -1), expected) << kKeys[k];
    }
}

// Runs change(store, n) for n = 1, 2, ... in a forked child on the store in file and kills it
// delayUs after its 20th change has returned; answers the last change known to have returned.
template <class Change>
int KillAfterTwentyChanges(const fs::path& file, int delayUs, Change change) {
    int acks[2];
    if (pipe(acks) != 0) return -1;
    Child child([&] {
        close(acks[0]);
        auto store = SqliteStore::Open(file);
        if (!store->persistent()) return 2;
        for (int n = 1; n <= 1000000; ++n) {
            change(*store, n);
            if (write(acks[1], &n, sizeof n) != sizeof n) return 3;
        }
        return 0;
    });
    close(acks[1]);
    int n = 0, lastAck = 0;
    while (lastAck < 20 && read(acks[0], &n, sizeof n) == sizeof n) lastAck = n;
    usleep(static_cast<useconds_t>(delayUs));
    child.Kill();
    while (read(acks[0], &n, sizeof n) == sizeof n) lastAck = n;
    close(acks[0]);
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return lastAck;
}

TEST(StoreCrashTest, AReplacedProfileIsWholeAfterAKill) {
    // Profile n is 200 keys all holding n and one key naming n's parity: a kill in the middle of
    // a replacement must leave one whole profile, never a mix of two or a half-emptied store.
    // The kills land at several moments into the replacements after the 20th.
    constexpr int kKeysInProfile = 200;
    for (int delayUs : {300, 900, 1700, 2600, 4100}) {
        SCOPED_TRACE("killed " + std::to_string(delayUs) + " us after the 20th replacement");
        ScopedTempDir dir{"eq-crash"};
        const fs::path file = dir.path() / DataDir::kProfileFile;
        const int lastAck = KillAfterTwentyChanges(file, delayUs, [](SqliteStore& store, int n) {
            std::vector<std::pair<std::string, int>> profile;
            for (int k = 0; k < kKeysInProfile; ++k)
                profile.emplace_back("k" + std::to_string(k), n);
            profile.emplace_back(n % 2 ? "odd" : "even", n);
            store.ReplaceAll(profile);
        });
        ASSERT_GE(lastAck, 20);

        auto store = SqliteStore::Open(file);
        ASSERT_TRUE(store->persistent());
        const int whole = store->GetInt("k0", 0);
        EXPECT_GE(whole, lastAck);
        for (int k = 0; k < kKeysInProfile; ++k)
            ASSERT_EQ(store->GetInt("k" + std::to_string(k), -1), whole) << "k" << k;
        EXPECT_EQ(store->GetInt(whole % 2 ? "odd" : "even", -1), whole);
        EXPECT_FALSE(store->HasKey(whole % 2 ? "even" : "odd")) << "the previous profile's key";
    }
}

TEST(StoreCrashTest, AFramesChangesAreWholeAfterAKill) {
    // Frame n writes 50 keys, each n, as a payout writes its record and its cash in one frame: a
    // kill at any moment of a frame leaves every key at one frame's n, the last one ended or the
    // one before, never a mix. Without the frame's transaction a kill mid-frame tears it.
    constexpr int kKeysInFrame = 50;
    for (int delayUs : {200, 700, 1500, 3100}) {
        SCOPED_TRACE("killed " + std::to_string(delayUs) + " us after the 20th frame");
        ScopedTempDir dir{"eq-crash"};
        const fs::path file = dir.path() / DataDir::kProfileFile;
        const int lastAck = KillAfterTwentyChanges(file, delayUs, [](SqliteStore& store, int n) {
            store.BeginFrame();
            for (int k = 0; k < kKeysInFrame; ++k) store.SetInt("k" + std::to_string(k), n);
            store.EndFrame();
        });
        ASSERT_GE(lastAck, 20);

        auto store = SqliteStore::Open(file);
        ASSERT_TRUE(store->persistent());
        const int whole = store->GetInt("k0", 0);
        EXPECT_GE(whole, lastAck);      // every ended frame is kept
        EXPECT_LE(whole, lastAck + 1);  // and at most the one ending as it died
        for (int k = 0; k < kKeysInFrame; ++k)
            ASSERT_EQ(store->GetInt("k" + std::to_string(k), -1), whole) << "k" << k;
    }
}

TEST(StoreCrashTest, FailedWritesAreLoggedAndKeptInMemory) {
    // The child caps its file size, which makes SQLite's writes fail as on a full disk.
    ScopedTempDir dir{"eq-crash"};
    const fs::path file = dir.path() / DataDir::kProfileFile;
    {
        auto store = SqliteStore::Open(file);
        store->SetInt("before", 1);
    }
    constexpr int kBadStore = 10, kNoFailure = 11, kLostInMemory = 12, kNoError = 13,
                  kCrashedLater = 14;
    Child child([&] {
        test::ScopedLogCapture log;
        auto store = SqliteStore::Open(file);
        if (!store->persistent()) return kBadStore;
        signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of killing the process
        const rlim_t cap = static_cast<rlim_t>(fs::file_size(file) + 64 * 1024);
        const rlimit limit{cap, cap};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string padding(3000, 'p');
        int failedAt = -1;
        for (int i = 0; i < 10000 && failedAt < 0; ++i) {
            store->SetInt(padding + std::to_string(i), i);
            if (log.Count(LogLevel::Error) > 0) failedAt = i;
        }
        if (failedAt < 0) return kNoFailure;
        if (store->GetInt(padding + std::to_string(failedAt), -1) != failedAt) return kLostInMemory;
        if (!log.Contains(file.string())) return kNoError;
        // Later calls neither crash nor lose what memory holds.
        store->SetInt("after", 2);
        store->DeleteKey("before");
        store->DeleteAll();
        store->SetInt("last", 3);
        if (store->GetInt("last", 0) != 3 || store->HasKey("before")) return kCrashedLater;
        return 0;
    });
    ASSERT_TRUE(child.started());
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // The file itself came through sound.
    test::ScopedLogCapture log;
    auto store = SqliteStore::Open(file);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace eq
