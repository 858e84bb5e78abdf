// Behaviour shared by every KeyValueStore, then what only the SQLite store does: survive a reopen,
// and cope with files that are damaged, foreign or impossible to create.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/DataDir.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace eq {
namespace {

namespace fs = std::filesystem;
using test::ScopedTempDir;
using namespace std::literals;

// Reads the bytes unchanged. A file that is not there gives an empty string and no failure, which
// the tests use to compare a WAL that may not exist.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held, so a test can put new bad content over a store that was opened
// there before.
void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file directly, to build files the store did not write itself.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // By default SQLite copies the WAL into the database and deletes it when the last connection
    // closes. Turning that off leaves the WAL on disk for RunSqlLeavingWal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message belongs to SQLite, so it is copied before it is freed. The result is asserted
    // only after the close, because a failing ASSERT returns at once and would leave the
    // connection open.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Same, in WAL mode, leaving the WAL beside the file as a game that was killed would.
void RunSqlLeavingWal(const fs::path& file, const char* sql) {
    // WAL mode is recorded in the database file and outlives this connection. RunSql opens a
    // second connection, which therefore writes its changes to the WAL as well, and leaves them
    // there on closing.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
    RunSql(file, sql);
    ASSERT_TRUE(fs::exists(fs::path(file) += "-wal"));
}

// Files beside `file` that the store moved aside.
std::vector<fs::path> AsideFiles(const fs::path& file) {
    // The dots of the file name are escaped so that they match only dots. For "p.db" the pattern
    // takes "p.db.corrupt-", eight digits, a dash, six digits and an optional "-1", "-2" and so
    // on. The whole name must match, so a companion ending in "-wal" is not counted as another
    // copy.
    const std::regex name(
        std::regex_replace(file.filename().string(), std::regex(R"(\.)"), R"(\.)") +
        R"(\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    // A directory is listed in no particular order, so the result is sorted to be the same on each
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

// ---- Shared behaviour -------------------------------------------------------------------------

template <class Store>
class KeyValueStoreTest : public testing::Test {
protected:
    // Chosen at compile time: with MemoryStore the reopening code is compiled to nothing and the
    // same test bodies run on the live store alone.
    static constexpr bool kOnDisk = std::is_same_v<Store, SqliteStore>;

    void SetUp() override {
        if constexpr (kOnDisk)
            Reopen();
        else
            store_ = std::make_unique<MemoryStore>();
    }
    void TearDown() override {
        // A store that silently fell back to memory would pass every check before a reopen.
        EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0);
    }

    // Also does the first open, from SetUp. The old store is destroyed before the file is opened
    // again, so what the new one reads has come from disk and not through a connection still open.
    // If the new store is not persistent the ASSERT leaves store_ null. Any reference a test took
    // to the old store is dead after this.
    void Reopen() {
        if constexpr (kOnDisk) {
            store_.reset();
            auto opened = SqliteStore::Open(dir_.path() / DataDir::kProfileFile);
            ASSERT_TRUE(opened->persistent());
            store_ = std::move(opened);
        }
    }

    // Checks the live store, and for a store on disk the same again once it is reopened.
    template <class Check>
    void CheckNowAndAfterReopen(Check check) {
        {
            SCOPED_TRACE("live store");
            check(*store_);
        }
        // The check runs twice on disk: first on the store that took the writes, then on one that
        // has to load them. The traces tell which of the two failed.
        if constexpr (kOnDisk) {
            SCOPED_TRACE("after reopen");
            Reopen();
            check(*store_);
        }
    }

    test::ScopedLogCapture log_;
    ScopedTempDir dir_{"eq-kvstore"};
    // Declared last and so destroyed first, while the folder it works in and the log capture still
    // exist.
    std::unique_ptr<KeyValueStore> store_;
};

using StoreTypes = testing::Types<MemoryStore, SqliteStore>;
// Each TYPED_TEST below runs once with each store. The fixture is a template there, so its members
// have to be reached through this->.
TYPED_TEST_SUITE(KeyValueStoreTest, StoreTypes);

// Two different defaults for the same absent key show that the answer is the caller's argument and
// not a constant. One key is present, so the store is not simply empty.
TYPED_TEST(KeyValueStoreTest, AbsentKeyGivesTheDefault) {
    this->store_->SetInt("present", 5);
    this->CheckNowAndAfterReopen([](const KeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("absent"));
        EXPECT_EQ(s.GetInt("absent", 7), 7);
        EXPECT_EQ(s.GetInt("absent", INT_MIN), INT_MIN);
        EXPECT_FALSE(s.HasKey("presen"));  // a prefix is another key
        EXPECT_TRUE(s.HasKey("present"));
    });
}

TYPED_TEST(KeyValueStoreTest, KeepsTheLastValueOfEachKeyOverTheWholeIntRange) {
    // The same key is overwritten each time round, so after the loop only the last value of the
    // list, -123456789, may be found. The default of 99 is not in the list and would give away a
    // lost write.
    for (int value : {0, 1, -1, 42, INT_MAX, INT_MIN, -123456789}) {
        this->store_->SetInt("value", value);
        EXPECT_EQ(this->store_->GetInt("value", 99), value);
    }
    this->store_->SetInt("max", INT_MAX);
    this->store_->SetInt("min", INT_MIN);
    this->store_->SetInt("zero", 0);
    this->CheckNowAndAfterReopen([](const KeyValueStore& s) {
        EXPECT_EQ(s.GetInt("value", 99), -123456789);
        EXPECT_EQ(s.GetInt("max", 0), INT_MAX);
        EXPECT_EQ(s.GetInt("min", 0), INT_MIN);
        EXPECT_EQ(s.GetInt("zero", 99), 0);  // a stored zero is not an absent key
        EXPECT_TRUE(s.HasKey("zero"));
    });
}

TYPED_TEST(KeyValueStoreTest, KeysAreOpaqueBytes) {
    // The sv literals carry their length, so "nul\0inside" is a key of 10 bytes. Passed as a plain
    // C string it would end after 3 and become the same key as "nul".
    const std::vector<std::string_view> keys = {
        ""sv,         "it's"sv,          "\"quoted\""sv, "x'); DROP TABLE entries; --"sv,
        "a;b;c"sv,    "Level 1/Stars"sv, " padded "sv,   "Key"sv,
        "key"sv,  // differs from "Key" only by case
        "ключ"sv,     "日本語"sv,        "🎯 target"sv,   "nul\0inside"sv,
        "nul"sv,  // a prefix up to the NUL above
        "%_*?[]\\"sv,
    };
    // Far longer than the other keys, to show that length does not shorten or reject a key.
    const std::string longKey(2000, 'k');
    // Each key gets its own value, -30 for the first, then -20, -10, 0 and so on, so two keys
    // taken for one another show up as a wrong number. None of them equals the default 12345 used
    // when reading.
    for (std::size_t i = 0; i < keys.size(); ++i)
        this->store_->SetInt(keys[i], static_cast<int>(i) * 10 - 30);
    this->store_->SetInt(longKey, 777);

    this->CheckNowAndAfterReopen([&](const KeyValueStore& s) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE("key #" + std::to_string(i));
            EXPECT_TRUE(s.HasKey(keys[i]));
            EXPECT_EQ(s.GetInt(keys[i], 12345), static_cast<int>(i) * 10 - 30);
        }
        EXPECT_EQ(s.GetInt(longKey, 0), 777);
        // "Key" and "key" are both stored, but a lookup must not fold case to find either of them.
        EXPECT_FALSE(s.HasKey("KEY"));
    });
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyErasesOnlyThatKey) {
    // This reference is good only until CheckNowAndAfterReopen, which replaces the SQLite store.
    // Everything done through it comes before that call.
    auto& store = *this->store_;
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt(std::string_view(), 3);  // a view without data is the empty key too
    store.DeleteKey("a");
    store.DeleteKey("");
    store.DeleteKey("never-set");  // absent keys are fine
    // Set, delete and set again on one key: the order has to be kept on disk too, or the reopened
    // store would lack the key or hold 4.
    store.SetInt("c", 4);
    store.DeleteKey("c");
    store.SetInt("c", 5);  // a deleted key can come back
    this->CheckNowAndAfterReopen([](const KeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("a", -1), -1);
        EXPECT_FALSE(s.HasKey(""));
        EXPECT_EQ(s.GetInt("b", -1), 2);
        EXPECT_EQ(s.GetInt("c", -1), 5);
    });
}

TYPED_TEST(KeyValueStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    auto& store = *this->store_;
    // Keys k0 to k49; the check below looks at the first and the last of them.
    for (int i = 0; i < 50; ++i) store.SetInt("k" + std::to_string(i), i);
    store.DeleteAll();
    this->CheckNowAndAfterReopen([](const KeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("k0"));
        EXPECT_FALSE(s.HasKey("k49"));
    });
    // Goes through store_ again, since the check above has reopened the SQLite store and left the
    // local reference pointing at a destroyed one.
    this->store_->DeleteAll();  // on an empty store too
    this->store_->SetInt("k7", 70);
    this->CheckNowAndAfterReopen([](const KeyValueStore& s) {
        EXPECT_EQ(s.GetInt("k7", 0), 70);
        // k8 was among the fifty deleted keys, so its absence shows that writing k7 afterwards
        // brought none of the old entries back.
        EXPECT_FALSE(s.HasKey("k8"));
    });
}

TYPED_TEST(KeyValueStoreTest, ReplaceAllLeavesExactlyTheNewEntries) {
    auto& store = *this->store_;
    for (int i = 0; i < 20; ++i) store.SetInt("old" + std::to_string(i), i);
    store.SetInt("kept", 1);
    store.ReplaceAll({{"kept", 5}, {"new", -3}});
    this->CheckNowAndAfterReopen([](const KeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("old0"));
        EXPECT_FALSE(s.HasKey("old19"));
        EXPECT_EQ(s.GetInt("kept", 0), 5);
        EXPECT_EQ(s.GetInt("new", 0), -3);
    });
    this->store_->SetInt("after", 2);  // the store takes single writes again
    this->CheckNowAndAfterReopen([](const KeyValueStore& s) { EXPECT_EQ(s.GetInt("after", 0), 2); });
}

// ---- SQLite store: files it finds ---------------------------------------------------------------

class SqliteStoreTest : public testing::Test {
protected:
    // Gives the path only; nothing exists there until a test writes a file or opens a store.
    fs::path File() const { return dir_.path() / DataDir::kProfileFile; }

    test::ScopedLogCapture log_;
    ScopedTempDir dir_{"eq-kvstore"};
};

TEST_F(SqliteStoreTest, CreatesItsFolderAndFile) {
    // Neither "a" nor "b" exists yet, so Open has to make both folders before the database.
    const fs::path file = dir_.path() / "a" / "b" / DataDir::kProfileFile;
    {
        auto store = SqliteStore::Open(file);
        EXPECT_TRUE(store->persistent());
        EXPECT_EQ(store->file(), file);
        // The scope ends right after the write, so the store is closed before another one opens
        // the same file.
        store->SetInt("stars", 3);
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("stars", 0), 3);
    // Making folders and a new file is the normal first run, so not even an information line is
    // expected.
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SqliteStoreTest, ZeroLengthFileIsAFreshStore) {
    // SQLite creates the file at open, before the first commit: a game killed in between leaves
    // an empty file, which holds nothing worth keeping aside.
    WriteFile(File(), "");
    {
        auto store = SqliteStore::Open(File());
        EXPECT_TRUE(store->persistent());
        EXPECT_FALSE(store->HasKey("x"));
        store->SetInt("x", 1);
    }
    EXPECT_EQ(SqliteStore::Open(File())->GetInt("x", 0), 1);
    EXPECT_TRUE(AsideFiles(File()).empty());
    EXPECT_TRUE(log_.lines().empty());
}

// One way for a profile to be unusable. The lambdas given below capture nothing, which lets them
// convert to the plain function pointer; name becomes the ending of the test's name.
struct BadFile {
    const char* name;
    // Leaves a bad store at the path it is given.
    void (*make)(const fs::path& file);
};

// GoogleTest finds this by its name and argument type when it prints a parameter. Without it the
// struct would be shown as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* os) {
    *os << bad.name;
}

class SqliteStoreBadFileTest : public SqliteStoreTest,
                               public testing::WithParamInterface<BadFile> {};

// For each kind of bad file: note its bytes, open a store over it, check that the new store is
// empty and keeps what is written, then find the old bytes under the new name. The log must tell
// the player's side of it too, with both paths.
TEST_P(SqliteStoreBadFileTest, IsMovedAsideWhole) {
    GetParam().make(File());
    // The += appends to the name itself, where / would add a folder level. It works on a temporary
    // copy of the path.
    const fs::path wal = fs::path(File()) += "-wal";
    const std::string original = ReadFile(File());
    // Taken before Open, as both files are gone from these names afterwards. For the kinds that
    // leave no WAL this is an empty string, and so is the reading of the copy's WAL further down.
    const std::string originalWal = ReadFile(wal);
    ASSERT_FALSE(original.empty());

    {
        auto store = SqliteStore::Open(File());
        EXPECT_TRUE(store->persistent());
        EXPECT_FALSE(store->HasKey("level"));
        store->SetInt("level", 9);
    }
    // A second open must find the replacement file sound and load the 9 written to it.
    EXPECT_EQ(SqliteStore::Open(File())->GetInt("level", 0), 9);

    const std::vector<fs::path> aside = AsideFiles(File());
    // Exactly one copy and one warning after two opens: the first open moved the bad file and the
    // second had nothing to move.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);
    EXPECT_EQ(ReadFile(fs::path(aside[0]) += "-wal"), originalWal);
    ASSERT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log_.Contains(File().string()));
    EXPECT_TRUE(log_.Contains(aside[0].string()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqliteStoreBadFileTest,
    testing::Values(BadFile{"Garbage",
                            [](const fs::path& f) {
                                // 300 lines of 15 bytes, 4500 in all, so that the file is longer
                                // than a 4096-byte page and is turned down for its content and not
                                // for being short.
                                std::string bytes;
                                for (int i = 0; i < 300; ++i) bytes += "not a database\n";
                                WriteFile(f, bytes);
                            }},
                    BadFile{"ShortGarbage", [](const fs::path& f) { WriteFile(f, "xyz"); }},
                    BadFile{"TruncatedHeader",
                            [](const fs::path& f) {
                                // The length is given because the 16th byte is the NUL written in
                                // the literal; without it the string would stop at 15. The bytes
                                // begin like a real database, but the rest of the header is
                                // absent.
                                WriteFile(f, std::string("SQLite format 3\0", 16));
                            }},
                    BadFile{"ForeignTable",
                            [](const fs::path& f) {
                                // A valid database that belongs to something else. Its table may
                                // still be only in the WAL, so the copy is complete only if the
                                // WAL is moved with it.
                                RunSqlLeavingWal(f,
                                                 "CREATE TABLE scores (name TEXT, points REAL);"
                                                 "INSERT INTO scores VALUES ('ann', 1.5);");
                            }},
                    BadFile{"OurTableWrongColumns",
                            [](const fs::path& f) {
                                // The table has the expected name, so looking for the name alone
                                // would accept it.
                                RunSqlLeavingWal(
                                    f, "CREATE TABLE entries (key TEXT, value TEXT, extra BLOB);");
                            }},
                    BadFile{"OurTableWithoutKey",
                            [](const fs::path& f) {
                                // The columns have the right names but nothing declares key as the
                                // primary key, so the table could hold one key several times.
                                RunSql(f, "CREATE TABLE entries (key TEXT, value INTEGER);");
                            }},
                    BadFile{"DamagedPages",
                            [](const fs::path& f) {
                                {
                                    // The damage is done to a file the store wrote itself. 3000
                                    // entries make it large enough to have pages well past the
                                    // ones overwritten below.
                                    auto store = SqliteStore::Open(f);
                                    for (int i = 0; i < 3000; ++i)
                                        store->SetInt("key-" + std::to_string(i), i);
                                }
                                // Page 1 (the header) stays sound; b-tree pages further in do not.
                                std::string bytes = ReadFile(f);
                                // Makes sure that the range overwritten next lies inside the file,
                                // since the loop indexes the string without a bounds check.
                                ASSERT_GT(bytes.size(), 8u * 4096u);
                                // Bytes 8192 up to 24575, which are pages 3 to 6 when pages are
                                // 4096 bytes. Reading the header alone would not reveal this.
                                for (std::size_t i = 2 * 4096; i < 6 * 4096; ++i) bytes[i] = '\x5a';
                                WriteFile(f, bytes);
                            }}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, CompanionFilesGoAlongAndEachBadCopyIsKept) {
    // Three bad files within a second or so must not overwrite each other's copies.
    const std::vector<std::string> contents = {"first bad file", "second bad file",
                                               "third bad file"};
    // Each round overwrites the fresh store left by the round before. That store was a temporary,
    // closed at the end of its statement. The time in a copy's name counts whole seconds, so
    // copies made within one second need the extra number to stay apart.
    for (const std::string& bytes : contents) {
        WriteFile(File(), bytes);
        WriteFile(fs::path(File()) += "-wal", bytes + " wal");
        EXPECT_TRUE(SqliteStore::Open(File())->persistent());
    }
    const std::vector<fs::path> aside = AsideFiles(File());
    ASSERT_EQ(aside.size(), contents.size());
    std::vector<std::string> kept, keptWal;
    for (const fs::path& file : aside) {
        kept.push_back(ReadFile(file));
        keptWal.push_back(ReadFile(fs::path(file) += "-wal"));
    }
    // Contents are compared in sorted order, so the test does not depend on which name each copy
    // was given.
    std::sort(kept.begin(), kept.end());
    std::sort(keptWal.begin(), keptWal.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"first bad file", "second bad file", "third bad file"}));
    EXPECT_EQ(keptWal, (std::vector<std::string>{"first bad file wal", "second bad file wal",
                                                 "third bad file wal"}));
    EXPECT_EQ(log_.Count(LogLevel::Warning), 3);
}

TEST_F(SqliteStoreTest, EntriesThatAreNotIntsAreSkippedNotFatal) {
    // The store is a temporary and is closed at the semicolon, before RunSql opens the same file
    // with its own connection.
    SqliteStore::Open(File())->SetInt("good", 1);
    // SQLite stores these values under their own types: a text, an integer above INT_MAX
    // (2147483647) and a number with a fraction. None can be returned as an int without changing
    // it.
    RunSql(File(),
           "INSERT INTO entries VALUES ('text', 'seven');"
           "INSERT INTO entries VALUES ('huge', 10000000000);"
           "INSERT INTO entries VALUES ('real', 2.5);");
    auto store = SqliteStore::Open(File());
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->GetInt("good", 0), 1);
    EXPECT_FALSE(store->HasKey("text"));
    EXPECT_FALSE(store->HasKey("huge"));
    EXPECT_FALSE(store->HasKey("real"));
    // One warning stands for all three rows, and the file stays in place because the rest of it
    // can be used.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(AsideFiles(File()).empty());
    store->SetInt("huge", 5);  // and the key can be written again
    EXPECT_EQ(SqliteStore::Open(File())->GetInt("huge", 0), 5);
}

TEST_F(SqliteStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    WriteFile(dir_.path() / "plain-file", "x");
    // The parent of this path is a regular file, so no folder can be made there.
    const fs::path underAFile = dir_.path() / "plain-file" / DataDir::kProfileFile;
    const fs::path aFolder = dir_.path() / "folder.db";
    // The folder is not empty, so the check at the end can tell whether it was left alone with its
    // content.
    fs::create_directories(aFolder / "inside");
    // A pipe would block the open for ever, and a link to nothing names no file.
    const fs::path aPipe = dir_.path() / "pipe.db";
    ASSERT_EQ(mkfifo(aPipe.c_str(), 0600), 0);
    const fs::path aDanglingLink = dir_.path() / "link.db";
    fs::create_symlink(dir_.path() / "gone.db", aDanglingLink);
    for (const fs::path& file : {underAFile, aFolder, aPipe, aDanglingLink}) {
        SCOPED_TRACE(file.string());
        // A capture for each path, so that the count of one error starts from zero every time
        // round.
        test::ScopedLogCapture log;
        auto store = SqliteStore::Open(file);
        EXPECT_FALSE(store->persistent());
        // The store reports the path it was asked for even though it keeps nothing there.
        EXPECT_EQ(store->file(), file);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(file.string()));
        store->SetInt("a", 1);  // the game still plays, for this session
        store->SetInt("b", 2);
        store->DeleteKey("b");
        EXPECT_EQ(store->GetInt("a", 0), 1);
        EXPECT_FALSE(store->HasKey("b"));
    }
    // A folder or a pipe in the way is not ours to rename.
    EXPECT_TRUE(fs::is_directory(aFolder / "inside"));
    // For a damaged file a copy with a new name would be expected; here there must be none.
    EXPECT_TRUE(AsideFiles(aFolder).empty());
    EXPECT_TRUE(fs::is_fifo(aPipe));
    EXPECT_TRUE(AsideFiles(aPipe).empty());
}

// A sound profile the game may read but not write is read and played on in memory, said once;
// the file stays as it was. (Root writes whatever the mode bits say, so the reading is done by
// a child that has given up root.)
TEST_F(SqliteStoreTest, AReadOnlyProfileIsPlayedOnInMemory) {
    {
        // Written and closed while the file can still be changed; these are the values the child
        // must read.
        auto store = SqliteStore::Open(File());
        store->SetInt("MaxLevel", 7);
        store->SetInt("Cash", 300);
    }
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder stays open to the reader, who needs to make SQLite's shared-memory file in it.
    fs::permissions(dir_.path(), fs::perms::all);
    // The child gets its own process so that giving up root does not affect the tests that follow.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because once the user is no longer root the process may not
        // change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        test::ScopedLogCapture log;
        auto store = SqliteStore::Open(File());
        // GoogleTest failures in the child would not reach the parent, so each check sets its own
        // bit in the exit status. A status of 6, for instance, means that the values were not read
        // (2) and the log did not say so (4).
        int failed = 0;
        if (store->persistent()) failed |= 1;
        if (store->GetInt("MaxLevel", 0) != 7 || store->GetInt("Cash", 0) != 300) failed |= 2;
        if (!log.Contains("read-only") || !log.Contains("will not be saved")) failed |= 4;
        store->SetInt("Cash", 400);  // the session goes on in memory
        if (store->GetInt("Cash", 0) != 400) failed |= 8;
        // _exit skips destructors and exit handlers. With a normal return the child would run the
        // fixture's clean-up and the remaining tests as a second copy of the program.
        _exit(failed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to decode, so this is checked before the bits
    // are read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 saved, 2 not read, 4 not said, 8 not kept";
    // The owner may write again, so that the parent opens the profile in the ordinary way. It must
    // find 300, not the 400 the child set in memory.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SqliteStore::Open(File())->GetInt("Cash", 0), 300) << "the file is as it was";
    EXPECT_TRUE(AsideFiles(File()).empty());
}

// ---- Data folder
// ---------------------------------------------------------------------------------

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, because changing the variable may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the variable back a second time, possibly after someone else had changed
    // it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the object; the test below passes
    // literals.
    const char* name_;
    // No value means that the variable was unset, which is not the same as set to an empty text.
    // The destructor restores either state.
    std::optional<std::string> old_;
};

// An absolute XDG_DATA_HOME wins, with or without HOME. One that is unset, empty or relative is
// passed over in favour of .local/share under HOME. With no usable HOME either, the result is a
// folder under the current one.
TEST(DataDirTest, DefaultFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/equipoise"},
        {"/data/xdg/", "/home/ann", "/data/xdg/equipoise"},
        {nullptr, "/home/ann", "/home/ann/.local/share/equipoise"},
        {"", "/home/ann", "/home/ann/.local/share/equipoise"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/equipoise"},
        {"/data/xdg", nullptr, "/data/xdg/equipoise"},
        {nullptr, nullptr, "./equipoise-data"},
        {"relative/xdg", "", "./equipoise-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        // Both variables are changed for one case and put back at the end of the loop body, so no
        // case sees the settings of another.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // Both sides are normalised, so "./equipoise-data" and "equipoise-data" count as the same
        // path.
        EXPECT_EQ(DataDir::Default().lexically_normal(), fs::path(c.expected).lexically_normal());
    }
}

TEST(DataDirTest, EnsureCreatesFoldersAndRefusesFiles) {
    ScopedTempDir dir{"eq-kvstore"};
    const fs::path nested = dir.path() / "x" / "y" / "z";
    EXPECT_TRUE(DataDir::Ensure(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    // Asking for a folder that exists is a success, so callers need not look first.
    EXPECT_TRUE(DataDir::Ensure(nested));  // already there

    WriteFile(dir.path() / "file", "x");
    std::error_code error;
    EXPECT_FALSE(DataDir::Ensure(dir.path() / "file", error));
    EXPECT_TRUE(error);
    // Fails at a different point from the case above: here a parent of the wanted folder is a
    // regular file.
    EXPECT_FALSE(DataDir::Ensure(dir.path() / "file" / "below", error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(DataDir::Ensure(fs::path(), error));
}

}  // namespace
}  // namespace eq
