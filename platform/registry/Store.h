#pragma once
// The registry's keys and values in one SQLite file, with the platform's
// semantics on key ids: lookups by folded name, creation of missing keys,
// typed values, per-key permissions. Every write is one transaction; other
// processes' short locks are waited for, so callers never see them. A store
// that another program keeps locked for seconds is given up with ERROR_BUSY;
// from then on each call of the kind that gave up tries it once, without
// waiting, until one of that kind gets through. Reads and writes are given
// up apart: readers are not blocked by another program's write lock, and a
// read that gets through says nothing about the next write. The program and
// the libraries it loads, each with its own store object, share that state:
// a store given up by one is not waited for again by the next.

#include "platform/registry/Registry.h"
#include "platform/registry/Sqlite.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win::detail {

using KeyId = std::int64_t;

// The rows of the three hives.
inline constexpr KeyId kClassesRoot = 1;
inline constexpr KeyId kCurrentUser = 2;
inline constexpr KeyId kLocalMachine = 3;

// Every right a key can grant.
inline constexpr REGSAM kAllRights = KEY_ALL_ACCESS;

// A sub-key path split into its key names.
using KeyPath = std::vector<std::string_view>;

struct KeyInfo {
    KeyId id = 0;
    REGSAM allowed = kAllRights;
};

struct ValueData {
    DWORD type = REG_NONE;
    std::string data;
};

class Store {
public:
    // Opens the store file, creating and initialising it when new. A file
    // that is not a store (ERROR_BADDB), or a store that fails the integrity
    // check made at its first opening in the process
    // (ERROR_REGISTRY_CORRUPT), is reported and left as it is.
    LONG open(const std::string& file);
    void close();
    // Drops the connection without touching it (after fork).
    void abandon();
    bool isOpen() const { return db_.isOpen(); }
    // Whether the store was given up as locked by another program and has
    // not answered since.
    bool givenUp() const { return givenUp(Kind::Read) || givenUp(Kind::Write); }
    // How many operations of the process, through any store object, waited
    // for another program's lock until they gave the store up.
    static std::uint32_t giveUps();

    // ERROR_KEY_DELETED when the key no longer exists.
    LONG key(KeyId id, KeyInfo& info);
    LONG openKey(KeyId base, const KeyPath& path, KeyInfo& info);
    // Creates the missing keys of `path`; creating needs `mayCreate` and the
    // parent key's KEY_CREATE_SUB_KEY right.
    LONG createKey(KeyId base, const KeyPath& path, bool mayCreate, KeyInfo& info, bool& created);
    LONG deleteKey(KeyId base, const KeyPath& path);
    LONG setAllowed(KeyId base, const KeyPath& path, REGSAM allowed);

    LONG queryValue(KeyId key, std::string_view name, ValueData& value);
    LONG setValue(KeyId key, std::string_view name, DWORD type, std::string_view data);
    LONG deleteValue(KeyId key, std::string_view name);

    LONG enumKey(KeyId key, DWORD index, std::string& name);
    LONG enumValue(KeyId key, DWORD index, std::string& name, ValueData& value);

private:
    enum Sql {
        BeginRead,
        Begin,
        Commit,
        Rollback,
        FindChild,
        KeyById,
        InsertKey,
        HasChild,
        DeleteKeyValues,
        DeleteKeyRow,
        SetAllowed,
        QueryValue,
        UpsertValue,
        DeleteValue,
        EnumKey,
        EnumValue,
        SqlCount
    };

    // A body's result: a system error code, or kRetry when another process
    // held a lock for longer than the busy timeout.
    static constexpr LONG kRetry = -1;

    enum class Kind { Read, Write };

    // One statement, retried while other processes hold locks (once only
    // while the store is given up for reads).
    template <class Body> LONG read(Body&& body);
    // The same for `kind`.
    template <class Body> LONG attempt(Kind kind, Body&& body);
    // Several reads that see one state of the store, under one lock.
    template <class Body> LONG snapshot(Body&& body);
    // A write transaction.
    template <class Body> LONG write(Body&& body);
    template <class Body> LONG transaction(Kind kind, Sql begin, Body&& body);
    template <class Take> LONG enumerate(Sql which, KeyId key, DWORD index, Take&& take);

    enum class Content { Empty, Store, Foreign };

    sql::Statement& statement(Sql which);
    LONG fail(sql::Status status);
    LONG initialise(const std::string& file);
    LONG probe(Content& content);
    LONG checkIntegrity();
    bool givenUp(Kind kind) const;
    void setGivenUp(Kind kind, bool givenUp);
    void waitFor(Kind kind);

    LONG find(KeyId parent, std::string_view name, KeyInfo& info);
    LONG walk(KeyId base, const KeyPath& path, KeyInfo& info);
    LONG missing(KeyId parent);

    sql::Database db_;
    std::array<sql::Statement, SqlCount> statements_;
    sql::Status prepareStatus_ = sql::Status::Ok;
    std::string file_;
    // The file's hash, the key of the shared given-up state.
    std::uint64_t fileHash_ = 0;
    // The connection's busy timeout now.
    int busyTimeoutMs_ = 0;
};

// ASCII lower case of a name, the form names are compared in.
std::string Fold(std::string_view name);

} // namespace win::detail
