#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/DataDir.h"
#include "platform/Log.h"

namespace eq {

namespace {

constexpr char kCreateTable[] =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
// Long enough to ride out a second copy of the game touching the file, short enough that a stuck
// one does not freeze this one for long.
constexpr int kBusyTimeoutMs = 2000;

// Built by appends: g++ 12 at -O2 warns falsely (-Wrestrict) on "'" + std::string.
std::string Quoted(const std::filesystem::path& path) {
    std::string out(1, '\'');
    out.append(path.native()).push_back('\'');
    return out;
}

// A string_view from "" may carry a null pointer, which SQLite would bind as NULL, not as "".
const char* TextOf(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text != nullptr ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

// SQLite takes a file shorter than a page for an empty database and deletes a -wal beside it, so
// a file that plainly is not a database is turned away before SQLite sees it and touches that.
bool HasDatabaseHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // absent or unopenable: SQLite creates it or says why not
    static constexpr char kMagic[16] = "SQLite format 3";  // NUL-terminated, 16 bytes in all
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;  // an empty file is a new database
    return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

void SqliteStore::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqliteStore::FinalizeStmt::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, Sync sync) {
    return std::make_unique<SqliteStore>(file, sync);
}

SqliteStore::SqliteStore(std::filesystem::path file, Sync sync) : file_(std::move(file)) {
    std::string reason;
    std::error_code ec;
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty() && !DataDir::Ensure(folder, ec)) {
        reason = "cannot create folder " + Quoted(folder) + ": " + ec.message();
    } else {
        Attempt attempt = TryOpen(sync);
        // One retry only: a file that is still unusable after the move is not about its content.
        if (attempt.outcome == Outcome::Corrupt && MoveAside(attempt.reason, reason))
            attempt = TryOpen(sync);
        if (attempt.outcome == Outcome::Opened) return;
        if (reason.empty()) reason = std::move(attempt.reason);
    }
    Log::Error("profile store " + Quoted(file_) + " cannot be used (" + reason +
               "); progress is kept in memory only and will be lost when the game closes");
}

SqliteStore::~SqliteStore() {
    // A clean close in the middle of a frame keeps what the frame changed.
    if (frameTransaction_) CloseFrameTransaction(true);
}

SqliteStore::Attempt SqliteStore::TryOpen(Sync sync) {
    // Reading a pipe or a device would block or never end; only a regular file (or a link to
    // one) can be a profile. Such a thing is left where it is, as a folder is.
    std::error_code ec;
    const auto type = std::filesystem::status(file_, ec).type();
    if (type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular)
        return {Outcome::Unavailable, "it is not a regular file"};
    if (type == std::filesystem::file_type::not_found && Exists(file_))
        return {Outcome::Unavailable, "it is a link to nothing"};
    if (!HasDatabaseHeader(file_)) return {Outcome::Corrupt, "not a database file"};
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);  // a failed open still hands back a handle to close
    auto fail = [&](int code) {
        std::string message = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        const int primary = code & 0xff;
        std::error_code ec;
        // A file SQLite cannot read as a database, or cannot open at all, holds nothing we can
        // use; anything else (busy, read-only, I/O) may be passing, so the file is left alone.
        const bool corrupt =
            primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
            (primary == SQLITE_CANTOPEN && std::filesystem::is_regular_file(file_, ec));
        return Attempt{corrupt ? Outcome::Corrupt : Outcome::Unavailable, message};
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db.get(), 1);
    // A file we may read but not write is still the player's progress: it is read and played on
    // in memory. Nothing about it is taken for damage, since we could not check it as a writer.
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
    const auto failReadOnly = [&](std::string why) {
        return Attempt{Outcome::Unavailable, "the file is read-only and " + why};
    };
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file is accepted, closing must not checkpoint the WAL into it and delete the WAL:
    // a rejected file is to be kept as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Runs sql and hands each result row to onRow; SQLITE_DONE on success.
    auto query = [&](const char* sql, auto&& onRow) {
        sqlite3_stmt* rawStmt = nullptr;
        int code = sqlite3_prepare_v2(db.get(), sql, -1, &rawStmt, nullptr);
        Stmt stmt(rawStmt);
        if (code != SQLITE_OK) return code;
        while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
        return code;
    };
    auto ignoreRows = [](sqlite3_stmt*) {};

    std::string check;
    int checkRows = 0;
    rc = query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (checkRows++ == 0) check = ColumnText(s, 0);
    });
    if (readOnly && (rc != SQLITE_DONE || checkRows != 1 || check != "ok"))
        return failReadOnly("cannot be checked");
    if (rc != SQLITE_DONE) return fail(rc);
    if (checkRows != 1 || check != "ok") return {Outcome::Corrupt, "quick_check: " + check};

    int objects = 0;
    rc = query("SELECT count(*) FROM sqlite_master",
               [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_DONE) return readOnly ? failReadOnly("cannot be read") : fail(rc);
    if (readOnly && objects == 0) return failReadOnly("empty");
    if (objects > 0) {
        // Our table, exactly; other tables beside it are tolerated for a later version's sake.
        struct Column {
            std::string name, type;
            int pk;
        };
        std::vector<Column> columns;
        rc = query("PRAGMA table_info(entries)", [&](sqlite3_stmt* s) {
            columns.push_back({ColumnText(s, 1), ColumnText(s, 2), sqlite3_column_int(s, 5)});
        });
        if (rc != SQLITE_DONE) return readOnly ? failReadOnly("cannot be read") : fail(rc);
        auto is = [](const Column& c, const char* name, const char* type, int pk) {
            return c.name == name && sqlite3_stricmp(c.type.c_str(), type) == 0 && c.pk == pk;
        };
        if (columns.size() != 2 || !is(columns[0], "key", "TEXT", 1) ||
            !is(columns[1], "value", "INTEGER", 0))
            return readOnly ? failReadOnly("does not hold a table of ours")
                            : Attempt{Outcome::Corrupt, "it does not hold a table of ours"};
    }
    if (readOnly) {
        MemoryStore loaded;
        if (!ReadEntries(db.get(), loaded)) return failReadOnly("cannot be read");
        cache_ = std::move(loaded);
        Log::Warning("profile store " + Quoted(file_) +
                     " is read-only: the game plays on from it, but progress will not be saved");
        return {Outcome::Opened, {}};
    }

    std::string mode;
    rc = query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (rc != SQLITE_DONE) return fail(rc);
    if (mode != "wal")
        Log::Warning("profile store " + Quoted(file_) + " cannot use a WAL journal (got '" + mode +
                     "'); writes will be slower");
    rc = query(sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
               ignoreRows);
    if (rc != SQLITE_DONE) return fail(rc);
    if (objects == 0 && (rc = query(kCreateTable, ignoreRows)) != SQLITE_DONE) return fail(rc);

    MemoryStore loaded;
    if (!ReadEntries(db.get(), loaded)) return fail(sqlite3_errcode(db.get()));

    auto prepare = [&](const char* sql, Stmt& out) {
        sqlite3_stmt* rawStmt = nullptr;
        const int code =
            sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &rawStmt, nullptr);
        out.reset(rawStmt);
        return code;
    };
    Stmt upsert, erase, eraseAll;
    if ((rc = prepare("INSERT INTO entries (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                      upsert)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM entries WHERE key = ?1", erase)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM entries", eraseAll)) != SQLITE_OK)
        return fail(rc);

    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    cache_ = std::move(loaded);
    db_ = std::move(db);
    upsert_ = std::move(upsert);
    delete_ = std::move(erase);
    deleteAll_ = std::move(eraseAll);
    return {Outcome::Opened, {}};
}

bool SqliteStore::ReadEntries(sqlite3* db, MemoryStore& into) const {
    sqlite3_stmt* rawStmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &rawStmt, nullptr);
    Stmt stmt(rawStmt);
    if (rc != SQLITE_OK) return false;
    int skipped = 0;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt.get(), 1);
        if (sqlite3_column_type(stmt.get(), 1) != SQLITE_INTEGER || value < INT_MIN ||
            value > INT_MAX)
            ++skipped;
        else
            into.SetInt(ColumnText(stmt.get(), 0), static_cast<int>(value));
    }
    if (rc != SQLITE_DONE) return false;
    if (skipped > 0)
        Log::Warning("profile store " + Quoted(file_) + ": ignored " + std::to_string(skipped) +
                     " entries that are not integers");
    return true;
}

bool SqliteStore::MoveAside(const std::string& why, std::string& reason) {
    const std::string base = file_.filename().string() + ".corrupt-" + LocalTimestamp();
    std::filesystem::path target;
    for (int n = 0;; ++n) {
        target = file_.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
        if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) &&
            !Exists(WithSuffix(target, "-shm")))
            break;
    }
    std::error_code ec;
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        reason = why + "; moving it aside to " + Quoted(target) + " failed: " + ec.message();
        return false;
    }
    // The companions go along: a stale WAL left beside the fresh file would be replayed into it,
    // and beside the moved file it keeps that copy whole.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = WithSuffix(file_, suffix);
        if (!Exists(companion)) continue;
        std::filesystem::rename(companion, WithSuffix(target, suffix), ec);
        if (ec) {
            reason = why + "; moved it aside to " + Quoted(target) + " but not " +
                     Quoted(companion) + ": " + ec.message();
            return false;
        }
    }
    Log::Warning("profile store " + Quoted(file_) + " is unusable (" + why + "); moved it to " +
                 Quoted(target) + " and started a fresh one");
    return true;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

bool SqliteStore::HasKey(std::string_view key) const {
    return cache_.HasKey(key);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    cache_.SetInt(key, value);
    if (!db_) return;
    sqlite3_bind_text(upsert_.get(), 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, value);
    Write(upsert_.get(), key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    if (!db_) return;
    sqlite3_bind_text(delete_.get(), 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    Write(delete_.get(), key);
}

void SqliteStore::DeleteAll() {
    cache_.DeleteAll();
    if (db_) Write(deleteAll_.get(), {});
}

void SqliteStore::ReplaceAll(const std::vector<std::pair<std::string, int>>& entries) {
    cache_.DeleteAll();
    for (const auto& [key, value] : entries) cache_.SetInt(key, value);
    if (!db_) return;
    if (inFrame_) {
        // The frame's transaction holds the replacement with the frame's other changes; a failed
        // statement rolls all of it back.
        Write(deleteAll_.get(), {});
        for (const auto& [key, value] : entries) {
            sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int(upsert_.get(), 2, value);
            Write(upsert_.get(), key);
        }
        return;
    }
    // Inside the transaction each statement only stages its change; COMMIT makes all of them
    // durable at once.
    bool ok = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && Commit(deleteAll_.get(), {});
    for (const auto& [key, value] : entries) {
        if (!ok) break;
        sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(upsert_.get(), 2, value);
        ok = Commit(upsert_.get(), key);
    }
    if (ok && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    const std::string error = sqlite3_errmsg(db_.get());
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error("profile store " + Quoted(file_) + ": replacing the profile failed (" + error +
               "); the old one stays on disk, the new one holds for this session only");
}

void SqliteStore::BeginFrame() {
    if (frameTransaction_) CloseFrameTransaction(true);  // a frame that never ended
    inFrame_ = true;
    frameBroken_ = false;
}

void SqliteStore::EndFrame() {
    if (frameTransaction_) CloseFrameTransaction(true);
    inFrame_ = false;
    frameBroken_ = false;
}

void SqliteStore::Write(sqlite3_stmt* stmt, std::string_view key) {
    if (!inFrame_) {
        Commit(stmt, key);
        return;
    }
    if (frameBroken_) {
        // Staged on disk, this change would be stored without the one that failed before it.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return;
    }
    if (!frameTransaction_) {
        if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error("profile store " + Quoted(file_) +
                       ": starting the frame's changes failed (" + sqlite3_errmsg(db_.get()) +
                       "); they hold for this session only");
            frameBroken_ = true;
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            return;
        }
        frameTransaction_ = true;
    }
    if (!Commit(stmt, key)) {
        CloseFrameTransaction(false);
        frameBroken_ = true;
    }
}

void SqliteStore::CloseFrameTransaction(bool commit) {
    frameTransaction_ = false;
    // SQLite may already have rolled the transaction back itself (a full disk, an I/O error).
    if (sqlite3_get_autocommit(db_.get())) {
        if (commit)
            Log::Error(
                "profile store " + Quoted(file_) +
                ": the frame's changes were undone on disk; they hold for this session only");
        return;
    }
    if (commit && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    if (commit)
        Log::Error("profile store " + Quoted(file_) + ": saving the frame's changes failed (" +
                   sqlite3_errmsg(db_.get()) + "); they hold for this session only");
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteStore::Commit(sqlite3_stmt* stmt, std::string_view key) {
    // Outside an explicit transaction each statement commits on its own before step returns.
    const int rc = sqlite3_step(stmt);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);  // the key was bound without a copy
    if (rc == SQLITE_DONE) return true;
    const std::string what = stmt == deleteAll_.get() ? std::string("clearing the store")
                             : stmt == delete_.get()  ? "deleting '" + std::string(key) + "'"
                                                      : "saving '" + std::string(key) + "'";
    Log::Error("profile store " + Quoted(file_) + ": " + what + " failed (" + error +
               "); the change holds for this session only");
    return false;
}

}  // namespace eq
