// SqliteStore — the player's profile on disk: one SQLite file of text keys to integers, read whole
// into memory when opened. The changes of a frame are one transaction, committed as the frame
// ends (a game killed during a frame keeps the frame before it, whole); a change made outside a
// frame is committed before the call returns.
//
// Durability: WAL journal with synchronous=NORMAL. A commit under NORMAL is written to the WAL
// without an fsync, which already survives a killed or crashed game (the OS has the data); only a
// power cut or OS crash may drop the last commits, and the file stays consistent even then. FULL
// adds an fsync per commit to survive that too. bench_StoreWrites (Release, ext4 on a virtio
// disk): SetInt 25 us under NORMAL, 235-285 us under FULL (10x), GetInt 0.11 us. That disk
// flushes cheaply; a laptop's fsync typically costs a millisecond or more, paid on the game thread
// at every write. Losing the last moments of play on power loss alone is the better trade here.
//
// A file that is not a sound store of ours (garbage, failing quick_check, another table shape) is
// renamed aside to <name>.corrupt-YYYYMMDD-HHMMSS, never deleted, and a fresh store takes its
// place. A sound file that may be read but not written is read and played on in memory. A path
// that is not a regular file (a pipe, a device, a folder) is never opened, so it cannot block.
// When no file can be used at all the store keeps its values in memory only (persistent()
// false), so the game still starts. Not thread-safe: use it from one thread.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eq {

class SqliteStore final : public KeyValueStore {
public:
    enum class Sync { Normal, Full };

    // Opens or creates the store in file, creating its folder. Never throws for a bad file.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file,
                                             Sync sync = Sync::Normal);

    explicit SqliteStore(std::filesystem::path file, Sync sync = Sync::Normal);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    // A write that fails on disk is logged and kept in memory for the rest of the session; in a
    // frame, the frame's other changes on disk are undone with it, so none of them tears.
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // One transaction: the file holds the old entries or all of the new ones. A failure rolls
    // back on disk and keeps the new entries in memory for the session, as SetInt does.
    void ReplaceAll(const std::vector<std::pair<std::string, int>>& entries) override;
    void BeginFrame() override;
    void EndFrame() override;

    // False when the store fell back to memory and nothing will be saved.
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

    enum class Outcome { Opened, Corrupt, Unavailable };
    struct Attempt {
        Outcome outcome;
        std::string reason;
    };

    Attempt TryOpen(Sync sync);
    // Reads every entry of the open database into `into`; false when the read failed.
    bool ReadEntries(sqlite3* db, MemoryStore& into) const;
    // Renames the file (and its -wal/-shm) out of the way; false with reason when it could not.
    bool MoveAside(const std::string& why, std::string& reason);
    // Runs one prepared write; logs and returns false when it did not commit.
    bool Commit(sqlite3_stmt* stmt, std::string_view key);
    // Runs one write of the frame's transaction (opened by the frame's first write), or on its
    // own outside a frame. A failure in a frame rolls the frame's transaction back and leaves
    // the rest of the frame in memory only.
    void Write(sqlite3_stmt* stmt, std::string_view key);
    // Ends the frame's transaction: commits it, or rolls it back (`commit` false).
    void CloseFrameTransaction(bool commit);

    std::filesystem::path file_;
    MemoryStore cache_;
    // Declared before the statements so that they are finalized first.
    Db db_;
    Stmt upsert_;
    Stmt delete_;
    Stmt deleteAll_;
    bool inFrame_ = false;
    bool frameTransaction_ = false;  // BEGIN done for this frame
    bool frameBroken_ = false;       // a write of this frame failed: the rest stays in memory
};

}  // namespace eq
