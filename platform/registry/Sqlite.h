#pragma once
// A thin layer over the SQLite C API for the registry store; nothing outside
// this folder includes it. Results are classified into the few outcomes the
// store acts on.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace win::sql {

// TooLarge: a write refused for the process's file-size limit (EFBIG).
enum class Status { Ok, Row, Done, Busy, Corrupt, CantOpen, Full, TooLarge, NoMemory, Failed };

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool prepared() const { return stmt_ != nullptr; }

    // Parameters are numbered from 1; bytes are bound as a blob.
    void bind(int index, std::int64_t value);
    void bind(int index, std::string_view bytes);

    Status step();
    std::int64_t integer(int column) const;
    std::string_view bytes(int column) const;

    // Makes the statement ready for the next use; bindings are cleared.
    void reset();
    void finalize();

    // Lets go of the statement without finalising it (a forked child must
    // not touch its parent's connection).
    void abandon() { stmt_ = nullptr; }

private:
    friend class Database;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    bool isOpen() const { return db_ != nullptr; }

    // Opens (creating when missing) the database file; waits up to
    // `busyTimeoutMs` for other processes' locks on every later statement.
    Status open(const std::string& path, int busyTimeoutMs);
    void setBusyTimeout(int busyTimeoutMs);
    void close();
    void abandon() { db_ = nullptr; }

    Status execute(const char* sql);
    Status prepare(const char* sql, Statement& statement);

    // The text of the last failure, for diagnostics.
    std::string lastError() const;

private:
    sqlite3* db_ = nullptr;
};

} // namespace win::sql
