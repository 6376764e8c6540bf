#include "platform/registry/Sqlite.h"

#include <cerrno>
#include <sqlite3.h>

namespace win::sql {

namespace {

// `db` is the connection the result came from, when there is one: a file
// operation it could not make is told apart by the system error behind it.
// SQLite records that error for I/O errors only (a full disk is a result of
// its own), so any other result would read an earlier error's; and it does
// not record it for a write to the journal, which `callErrno` (errno as the
// call left it, cleared before the call) still holds.
Status Classify(int rc, sqlite3* db = nullptr, int callErrno = 0) {
    const int primary = rc & 0xFF;
    if (primary == SQLITE_IOERR &&
        (callErrno == EFBIG || (db && sqlite3_system_errno(db) == EFBIG)))
        return Status::TooLarge;
    switch (primary) {
    case SQLITE_OK:
        return Status::Ok;
    case SQLITE_ROW:
        return Status::Row;
    case SQLITE_DONE:
        return Status::Done;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Status::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Status::Corrupt;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
        return Status::CantOpen;
    case SQLITE_FULL:
        return Status::Full;
    case SQLITE_NOMEM:
        return Status::NoMemory;
    default:
        return Status::Failed;
    }
}

} // namespace

Statement::~Statement() {
    finalize();
}

void Statement::finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
}

void Statement::bind(int index, std::string_view bytes) {
    // A zero-length blob must still bind as a blob, not as NULL.
    if (bytes.empty())
        sqlite3_bind_zeroblob(stmt_, index, 0);
    else
        sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
}

Status Statement::step() {
    errno = 0;
    const int rc = sqlite3_step(stmt_);
    return Classify(rc, sqlite3_db_handle(stmt_), errno);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string_view Statement::bytes(int column) const {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!data || size <= 0) return {};
    return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Database::~Database() {
    close();
}

Status Database::open(const std::string& path, int busyTimeoutMs) {
    close();
    const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        close();
        return Classify(rc);
    }
    setBusyTimeout(busyTimeoutMs);
    return Status::Ok;
}

void Database::setBusyTimeout(int busyTimeoutMs) {
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

void Database::close() {
    if (!db_) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

Status Database::execute(const char* sql) {
    errno = 0;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return Classify(rc, db_, errno);
}

Status Database::prepare(const char* sql, Statement& statement) {
    statement.finalize();
    return Classify(
        sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.stmt_, nullptr),
        db_);
}

std::string Database::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : "no database";
}

} // namespace win::sql
