/*
 * Keeps registry keys and values in one SQLite file and runs every operation through a retry loop
 * that waits out other processes' locks. Public operations hand a lambda body to read, snapshot or
 * write. These go through attempt, which reruns the body while it returns kRetry until a deadline,
 * then marks the store given up in a word shared across the process through weak exported symbols.
 * open lets initialise probe, check or create the schema, then prepares every statement once;
 * bodies borrow those statements through Use so they are reset on every way out. Names are always
 * matched in their folded form.
 */
#include "platform/registry/Store.h"

#include "platform/vb/Files.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

// Whether, and for what, another program's lock made the store be given up:
// defined by the program (platform/vb/RegistryState.cpp), so that it and
// every library it loads, each with its own store object, share it.
extern "C" __attribute__((weak, visibility("default"))) std::atomic<std::uint64_t>
    corvane_registry_given_up;
// How many operations waited for such a lock until they gave the store up.
extern "C" __attribute__((weak, visibility("default"))) std::atomic<std::uint32_t>
    corvane_registry_give_ups;

namespace win::detail {

namespace {

using sql::Status;

// How long one statement waits for another process's lock, and how long an
// operation keeps trying before it gives the store up with ERROR_BUSY: far
// longer than any write of ours holds it, short enough for a user to wait.
constexpr int kBusyTimeoutMs = 1000;
// When each attempt waits out the full 1000 ms busy timeout, about five attempts fit before this
// deadline.
constexpr auto kGiveUpAfter = std::chrono::seconds(5);

// Must equal the user_version that kSchema sets; probe compares the two to tell our store from a
// foreign or newer file.
constexpr int kSchemaVersion = 1;

// Run only on an empty file, inside BEGIN IMMEDIATE. The hive rows get ids 1 to 3 under parent 0,
// matching kClassesRoot, kCurrentUser and kLocalMachine. UNIQUE(parent, fold) makes two names that
// differ only in ASCII case collide.
const char* const kSchema = R"sql(
CREATE TABLE reg_key(
    id INTEGER PRIMARY KEY AUTOINCREMENT, -- never reused: stale handles stay stale
    parent INTEGER NOT NULL,
    name BLOB NOT NULL,
    fold BLOB NOT NULL,
    allowed INTEGER NOT NULL,
    UNIQUE(parent, fold));
CREATE TABLE reg_value(
    key INTEGER NOT NULL,
    name BLOB NOT NULL,
    fold BLOB NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    UNIQUE(key, fold));
INSERT INTO reg_key VALUES
    (1, 0, 'HKEY_CLASSES_ROOT', 'hkey_classes_root', 983103),
    (2, 0, 'HKEY_CURRENT_USER', 'hkey_current_user', 983103),
    (3, 0, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine', 983103);
PRAGMA user_version = 1;
)sql";
static_assert(kAllRights == 983103, "the hive rows above grant every right");

// Indexed by Store::Sql.
const char* const kStatements[] = {
    "BEGIN",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SELECT id, allowed FROM reg_key WHERE parent = ?1 AND fold = ?2",
    "SELECT allowed FROM reg_key WHERE id = ?1",
    "INSERT INTO reg_key(parent, name, fold, allowed) VALUES(?1, ?2, ?3, ?4) RETURNING id",
    "SELECT 1 FROM reg_key WHERE parent = ?1 LIMIT 1",
    "DELETE FROM reg_value WHERE key = ?1",
    "DELETE FROM reg_key WHERE id = ?1",
    "UPDATE reg_key SET allowed = ?2 WHERE id = ?1",
    // One statement tells a missing value from a deleted key.
    "SELECT v.type IS NULL, v.type, v.data FROM reg_key k"
    " LEFT JOIN reg_value v ON v.key = k.id AND v.fold = ?2 WHERE k.id = ?1",
    "INSERT INTO reg_value(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data",
    "DELETE FROM reg_value WHERE key = ?1 AND fold = ?2 RETURNING 1",
    "SELECT name FROM reg_key WHERE parent = ?1 ORDER BY fold LIMIT 1 OFFSET ?2",
    "SELECT name, type, data FROM reg_value WHERE key = ?1 ORDER BY rowid LIMIT 1 OFFSET ?2",
};

// A statement in use: reset on every way out, so that it holds no read lock.
class Use {
public:
    explicit Use(sql::Statement& statement) : statement_(statement) {}
    // Resetting and clearing bindings on every exit means the next step starts from the first row
    // with no stale parameter, and a statement left partway through a result releases its read
    // transaction.
    ~Use() { statement_.reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sql::Statement* operator->() { return &statement_; }
    sql::Statement& operator*() { return statement_; }

private:
    sql::Statement& statement_;
};

// The shared given-up state packs the store's hash above its two flags.
constexpr std::uint64_t kFlagBits = 2;
// The low kFlagBits bits hold these flags, and the file's hash sits above them.
constexpr std::uint64_t kReadsGivenUp = 1;
constexpr std::uint64_t kWritesGivenUp = 2;

// Shifting right by kFlagBits leaves 62 bits, so `fileHash_ << kFlagBits` in setGivenUp loses none
// of them. Two files whose hashes agree would share one given-up state.
std::uint64_t HashOf(const std::string& file) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : file)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash >> kFlagBits;
}

// The shared state, or one of this library's own in a program that does
// not carry it.
std::atomic<std::uint64_t>& SharedGivenUp() {
    static std::atomic<std::uint64_t> own{0};
    // An undefined weak symbol has a null address, so this picks the program's atomic when some
    // module defines it and this library's own otherwise.
    return &corvane_registry_given_up ? corvane_registry_given_up : own;
}

std::atomic<std::uint32_t>& SharedGiveUps() {
    static std::atomic<std::uint32_t> own{0};
    return &corvane_registry_give_ups ? corvane_registry_give_ups : own;
}

// A short pause between attempts, so a busy result that returns at once does not make attempt
// spin.
void PauseBeforeRetry() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

// Only A to Z are lowered: "Run" and "RUN" both fold to "run", while bytes of 0x80 and above
// compare exactly.
std::string Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Call only on an unexpected status: Ok, Row, Done and Failed all fall to ERROR_BADDB. Busy
// becomes kRetry, which is what makes attempt try again.
LONG Store::fail(Status status) {
    switch (status) {
    case Status::Busy:
        return kRetry;
    case Status::Corrupt:
        return ERROR_REGISTRY_CORRUPT;
    case Status::CantOpen:
        return ERROR_REGISTRY_IO_FAILED;
    case Status::Full:
        return ERROR_DISK_FULL;
    case Status::TooLarge:
        return ERROR_FILE_SYSTEM_LIMITATION;
    case Status::NoMemory:
        return ERROR_OUTOFMEMORY;
    default:
        return ERROR_BADDB;
    }
}

bool Store::givenUp(Kind kind) const {
    const std::uint64_t state = SharedGivenUp().load();
    const std::uint64_t flag = kind == Kind::Read ? kReadsGivenUp : kWritesGivenUp;
    // Another file's hash in the shared word reads as not given up, whatever flags it carries.
    return (state >> kFlagBits) == fileHash_ && (state & flag) != 0;
}

// Example: the word holds another file's hash with the read flag. Clearing a flag here finds it is
// not ours and returns, leaving that word as it is. Setting a flag replaces the word with this
// hash and only the new flag. compare_exchange_weak reloads `state` when it fails, so `next` is
// recomputed from the latest word. The loop stops without a store when nothing would change.
void Store::setGivenUp(Kind kind, bool givenUp) {
    std::atomic<std::uint64_t>& shared = SharedGivenUp();
    const std::uint64_t flag = kind == Kind::Read ? kReadsGivenUp : kWritesGivenUp;
    std::uint64_t state = shared.load();
    std::uint64_t next;
    do {
        // Another store's state gives way only to a store given up.
        const bool ours = (state >> kFlagBits) == fileHash_;
        if (!ours && !givenUp) return;
        const std::uint64_t flags = ours ? state & (kReadsGivenUp | kWritesGivenUp) : 0;
        next = (fileHash_ << kFlagBits) | (givenUp ? flags | flag : flags & ~flag);
    } while (next != state && !shared.compare_exchange_weak(state, next));
}

// Sets the connection to wait for other processes' locks unless operations
// of this kind have been given up.
void Store::waitFor(Kind kind) {
    // A zero timeout makes a statement fail with busy at once, so a given-up kind does not wait
    // inside SQLite.
    const int timeout = givenUp(kind) ? 0 : kBusyTimeoutMs;
    // setBusyTimeout is called only when the value changes or a connection exists to take it.
    if (timeout == busyTimeoutMs_ || !db_.isOpen()) return;
    db_.setBusyTimeout(timeout);
    busyTimeoutMs_ = timeout;
}

std::uint32_t Store::giveUps() {
    return SharedGiveUps().load();
}

template <class Body> LONG Store::attempt(Kind kind, Body&& body) {
    waitFor(kind);
    const bool waits = !givenUp(kind);
    // A given-up store gets a deadline of now, so the first kRetry already passes it and the
    // operation makes exactly one try.
    const auto deadline =
        std::chrono::steady_clock::now() + (waits ? kGiveUpAfter : std::chrono::seconds(0));
    for (;;) {
        // Any result other than kRetry, errors included, means the lock was got, so it clears the
        // given-up flag.
        const LONG rc = body();
        if (rc != kRetry) {
            // A write that got its lock shows that reads get through too;
            // a read shows nothing about the next write.
            setGivenUp(kind, false);
            if (kind == Kind::Write) setGivenUp(Kind::Read, false);
            return rc;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // A store that blocks even readers will not take a write either.
            setGivenUp(kind, true);
            setGivenUp(Kind::Write, true);
            // Only operations that really waited are counted, so single tries on a store already
            // given up do not raise the count.
            if (waits) SharedGiveUps().fetch_add(1);
            return ERROR_BUSY;
        }
        PauseBeforeRetry();
    }
}

// No explicit transaction: the body's single statement runs in SQLite's implicit one.
template <class Body> LONG Store::read(Body&& body) {
    return attempt(Kind::Read, std::forward<Body>(body));
}

// Each try runs its own begin, body and commit, and on a failed body or commit it rolls back and
// ignores the rollback's own result. A busy BEGIN or COMMIT becomes kRetry through fail, so
// attempt reruns the whole body from the start.
template <class Body> LONG Store::transaction(Kind kind, Sql begin, Body&& body) {
    return attempt(kind, [&]() -> LONG {
        Status status;
        {
            Use start(statement(begin));
            status = start->step();
        }
        if (status != Status::Done) return fail(status);
        LONG rc = body();
        if (rc == ERROR_SUCCESS) {
            Use commit(statement(Commit));
            status = commit->step();
            if (status == Status::Done) return ERROR_SUCCESS;
            rc = fail(status);
        }
        // This also runs after a failed commit, so the connection leaves the transaction before
        // any retry.
        Use rollback(statement(Rollback));
        rollback->step();
        return rc;
    });
}

// A deferred BEGIN: the body's reads all see one state of the file, and it counts as a read for
// giving up.
template <class Body> LONG Store::snapshot(Body&& body) {
    return transaction(Kind::Read, BeginRead, std::forward<Body>(body));
}

// BEGIN IMMEDIATE takes the write lock at the start, so busy shows up at BEGIN and not partway
// through the body.
template <class Body> LONG Store::write(Body&& body) {
    return transaction(Kind::Write, Begin, std::forward<Body>(body));
}

// No range check is made; `which` comes from the Sql enum, below SqlCount.
sql::Statement& Store::statement(Sql which) {
    return statements_[which];
}

LONG Store::open(const std::string& file) {
    close();
    vb::IgnoreFileSizeSignal();
    file_ = file;
    // The hash must be set before givenUp is read, because the shared state is keyed by it.
    fileHash_ = HashOf(file);
    busyTimeoutMs_ = givenUp(Kind::Read) ? 0 : kBusyTimeoutMs;
    const Status opened = db_.open(file, busyTimeoutMs_);
    // A busy open is not retried here; it answers ERROR_BUSY at once.
    if (opened != Status::Ok) return opened == Status::Busy ? ERROR_BUSY : fail(opened);
    LONG rc = read([&] { return initialise(file); });
    // Preparing reads the schema and can meet a lock, so each statement gets its own retry loop.
    // The loop stops at the first failure, and close then leaves the store unopened.
    for (int i = 0; rc == ERROR_SUCCESS && i < SqlCount; ++i)
        rc = read([&] {
            const Status status = db_.prepare(kStatements[i], statements_[i]);
            return status == Status::Ok ? ERROR_SUCCESS : fail(status);
        });
    if (rc != ERROR_SUCCESS) close();
    return rc;
}

// What the file holds, read without changing anything in it.
LONG Store::probe(Content& content) {
    // A local statement, finalised on return, so nothing it read stays locked.
    sql::Statement probe;
    Status status = db_.prepare("SELECT (SELECT user_version FROM pragma_user_version),"
                                " (SELECT count(*) FROM sqlite_schema),"
                                " (SELECT count(*) FROM sqlite_schema WHERE type = 'table'"
                                "  AND name IN ('reg_key', 'reg_value'))",
                                probe);
    if (status == Status::Ok) status = probe.step();
    if (status != Status::Row) return fail(status);
    // Example: a new file has user_version 0 and no schema rows, giving Empty. Version 1 with both
    // tables gives Store. Tables with version 0, or version 2, give Foreign.
    if (probe.integer(0) == 0 && probe.integer(1) == 0)
        content = Content::Empty;
    else if (probe.integer(0) == kSchemaVersion && probe.integer(2) == 2)
        content = Content::Store;
    else
        content = Content::Foreign; // another program's database, or a newer store
    return ERROR_SUCCESS;
}

// Whether SQLite finds the file sound: every page, and every index against
// its table (a damaged index answers "not found" for keys that exist, and
// writes through it would add duplicates).
LONG Store::checkIntegrity() {
    sql::Statement check;
    // The argument 1 stops the check at the first problem; a sound file yields the single row
    // "ok".
    Status status = db_.prepare("PRAGMA integrity_check(1)", check);
    if (status == Status::Ok) status = check.step();
    if (status != Status::Row) return fail(status);
    return check.bytes(0) == "ok" ? ERROR_SUCCESS : ERROR_REGISTRY_CORRUPT;
}

// Accepts an existing store only when it is ours and sound, checked once
// per process and file, before anything in the file is changed; sets up a
// new one.
LONG Store::initialise(const std::string& file) {
    // The static set is shared by every Store in this library. Because the mutex is held during
    // the check, a second thread opening the same file waits rather than checking it again.
    static std::mutex checkedMutex;
    static std::set<std::string> checked; // files found sound by this process
    Content content = Content::Empty;
    LONG rc = probe(content);
    if (rc != ERROR_SUCCESS) return rc;
    if (content == Content::Foreign) return ERROR_BADDB; // leave it alone
    if (content == Content::Store) {
        std::lock_guard lock(checkedMutex);
        if (!checked.contains(file)) {
            // A failed check is not recorded, so each later open checks again and keeps refusing
            // the file.
            if ((rc = checkIntegrity()) != ERROR_SUCCESS) return rc;
            checked.insert(file);
        }
    }

    // Runs on every open, before the early return for an existing store. WAL lets readers go on
    // while another connection writes.
    Status status = db_.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    if (status != Status::Ok) return fail(status);
    if (content == Content::Store) return ERROR_SUCCESS;

    // A new store; another process may be setting it up at the same time.
    status = db_.execute("BEGIN IMMEDIATE");
    if (status != Status::Ok) return fail(status);
    rc = probe(content);
    if (rc == ERROR_SUCCESS && content == Content::Empty) {
        status = db_.execute(kSchema);
        if (status != Status::Ok) rc = fail(status);
    } else if (rc == ERROR_SUCCESS && content == Content::Foreign) {
        rc = ERROR_BADDB;
    }
    status = db_.execute(rc == ERROR_SUCCESS ? "COMMIT" : "ROLLBACK");
    // A failed COMMIT may leave the transaction open, so it is rolled back to leave the connection
    // clean.
    if (rc == ERROR_SUCCESS && status != Status::Ok) {
        rc = fail(status);
        db_.execute("ROLLBACK");
    }
    return rc;
}

// Statements are finalised before their connection is closed.
void Store::close() {
    for (auto& statement : statements_)
        statement.finalize();
    db_.close();
}

// Only nulls the handles and makes no SQLite call, so the destructors that run later find nothing
// to finalise or close.
void Store::abandon() {
    for (auto& statement : statements_)
        statement.abandon();
    db_.abandon();
}

// Looks up one child by folded name. ERROR_FILE_NOT_FOUND here can also mean that `parent` itself
// is gone; missing tells the two apart.
LONG Store::find(KeyId parent, std::string_view name, KeyInfo& info) {
    Use find(statement(FindChild));
    find->bind(1, parent);
    find->bind(2, Fold(name));
    const Status status = find->step();
    if (status == Status::Done) return ERROR_FILE_NOT_FOUND;
    if (status != Status::Row) return fail(status);
    info.id = find->integer(0);
    info.allowed = static_cast<REGSAM>(find->integer(1));
    return ERROR_SUCCESS;
}

LONG Store::key(KeyId id, KeyInfo& info) {
    Use byId(statement(KeyById));
    byId->bind(1, id);
    const Status status = byId->step();
    if (status == Status::Done) return ERROR_KEY_DELETED;
    if (status != Status::Row) return fail(status);
    info.id = id;
    info.allowed = static_cast<REGSAM>(byId->integer(0));
    return ERROR_SUCCESS;
}

// Something under `parent` was not found: was it the parent that went away?
LONG Store::missing(KeyId parent) {
    KeyInfo info;
    const LONG rc = key(parent, info);
    return rc == ERROR_SUCCESS ? ERROR_FILE_NOT_FOUND : rc;
}

// Example: base 2 and path {"A", "B"} run find(2, "A") and then find(A's id, "B"). A miss at the
// first step asks missing whether base was deleted; a deeper miss stays ERROR_FILE_NOT_FOUND. Only
// the last key's rights reach `info`.
LONG Store::walk(KeyId base, const KeyPath& path, KeyInfo& info) {
    if (path.empty()) return key(base, info);
    KeyId parent = base;
    for (const std::string_view name : path) {
        const LONG rc = find(parent, name, info);
        if (rc == ERROR_FILE_NOT_FOUND && parent == base) return missing(base);
        if (rc != ERROR_SUCCESS) return rc;
        parent = info.id;
    }
    return ERROR_SUCCESS;
}

LONG Store::openKey(KeyId base, const KeyPath& path, KeyInfo& info) {
    // A single lookup is one statement. Longer paths run in a snapshot, so a delete between steps
    // cannot mix two states.
    if (path.size() <= 1) return read([&] { return walk(base, path, info); });
    return snapshot([&] { return walk(base, path, info); });
}

LONG Store::createKey(KeyId base, const KeyPath& path, bool mayCreate, KeyInfo& info,
                      bool& created) {
    created = false;
    // Most calls open a key that exists: no write lock for those.
    const LONG opened = openKey(base, path, info);
    // Only ERROR_FILE_NOT_FOUND goes on to take the write lock; ERROR_KEY_DELETED and every other
    // result are returned as they are.
    if (opened != ERROR_FILE_NOT_FOUND) return opened;

    return write([&]() -> LONG {
        // Reset inside the body because a retry reruns it after a rollback has undone earlier
        // inserts.
        created = false;
        KeyInfo current;
        // The path is walked again under the write lock, since keys may have changed after
        // openKey.
        LONG rc = key(base, current);
        for (std::size_t i = 0; rc == ERROR_SUCCESS && i < path.size(); ++i) {
            KeyInfo next;
            rc = find(current.id, path[i], next);
            if (rc == ERROR_FILE_NOT_FOUND) {
                // The right is checked on the key the new one goes under, and every new key gets
                // kAllRights.
                if (!mayCreate || !(current.allowed & KEY_CREATE_SUB_KEY))
                    return ERROR_ACCESS_DENIED;
                Use insert(statement(InsertKey));
                insert->bind(1, current.id);
                insert->bind(2, path[i]);
                insert->bind(3, Fold(path[i]));
                insert->bind(4, static_cast<std::int64_t>(kAllRights));
                const Status status = insert->step();
                // RETURNING id makes a successful insert answer Row, not Done.
                if (status != Status::Row) return fail(status);
                next = {insert->integer(0), kAllRights};
                created = true;
                rc = ERROR_SUCCESS;
            }
            current = next;
        }
        info = current;
        return rc;
    });
}

LONG Store::deleteKey(KeyId base, const KeyPath& path) {
    return write([&]() -> LONG {
        KeyInfo target;
        LONG rc = walk(base, path, target);
        if (rc != ERROR_SUCCESS) return rc;
        // Only the target's own DELETE right is checked.
        if (!(target.allowed & DELETE)) return ERROR_ACCESS_DENIED;
        {
            Use hasChild(statement(HasChild));
            hasChild->bind(1, target.id);
            const Status status = hasChild->step();
            // A key that still has sub-keys is refused.
            if (status == Status::Row) return ERROR_ACCESS_DENIED;
            if (status != Status::Done) return fail(status);
        }
        // The values go before the key row, in the same transaction.
        for (const Sql drop : {DeleteKeyValues, DeleteKeyRow}) {
            Use remove(statement(drop));
            remove->bind(1, target.id);
            const Status status = remove->step();
            if (status != Status::Done) return fail(status);
        }
        return ERROR_SUCCESS;
    });
}

LONG Store::setAllowed(KeyId base, const KeyPath& path, REGSAM allowed) {
    return write([&]() -> LONG {
        KeyInfo target;
        LONG rc = walk(base, path, target);
        if (rc != ERROR_SUCCESS) return rc;
        Use update(statement(SetAllowed));
        update->bind(1, target.id);
        // Bits outside kAllRights are dropped before they are stored.
        update->bind(2, static_cast<std::int64_t>(allowed & kAllRights));
        const Status status = update->step();
        return status == Status::Done ? ERROR_SUCCESS : fail(status);
    });
}

LONG Store::queryValue(KeyId key, std::string_view name, ValueData& value) {
    return read([&]() -> LONG {
        Use query(statement(QueryValue));
        query->bind(1, key);
        query->bind(2, Fold(name));
        // The LEFT JOIN gives one row whenever the key exists. Column 0 is 1 when no value
        // matched, and no row at all means the key is gone.
        const Status status = query->step();
        if (status == Status::Done) return ERROR_KEY_DELETED;
        if (status != Status::Row) return fail(status);
        if (query->integer(0)) return ERROR_FILE_NOT_FOUND;
        value.type = static_cast<DWORD>(query->integer(1));
        value.data.assign(query->bytes(2));
        return ERROR_SUCCESS;
    });
}

LONG Store::setValue(KeyId key, std::string_view name, DWORD type, std::string_view data) {
    return write([&]() -> LONG {
        KeyInfo info;
        // reg_value does not reference reg_key, so without this check a value could be stored
        // under a deleted key.
        const LONG rc = this->key(key, info);
        if (rc != ERROR_SUCCESS) return rc;
        Use upsert(statement(UpsertValue));
        upsert->bind(1, key);
        // The name is stored as given and matched by its fold. On conflict only type and data
        // change, so a name set first as "Path" keeps that spelling after a set of "PATH".
        upsert->bind(2, name);
        upsert->bind(3, Fold(name));
        upsert->bind(4, static_cast<std::int64_t>(type));
        upsert->bind(5, data);
        const Status status = upsert->step();
        return status == Status::Done ? ERROR_SUCCESS : fail(status);
    });
}

LONG Store::deleteValue(KeyId key, std::string_view name) {
    return write([&]() -> LONG {
        KeyInfo info;
        const LONG rc = this->key(key, info);
        if (rc != ERROR_SUCCESS) return rc;
        Use remove(statement(DeleteValue));
        remove->bind(1, key);
        remove->bind(2, Fold(name));
        Status status = remove->step();
        // RETURNING answers Row for each deleted row and Done at once when nothing matched.
        // Stepping on to Done finishes the delete.
        if (status == Status::Done) return ERROR_FILE_NOT_FOUND;
        while (status == Status::Row)
            status = remove->step();
        return status == Status::Done ? ERROR_SUCCESS : fail(status);
    });
}

// Row `index` of an enumeration under `key`, handed to `take`.
template <class Take> LONG Store::enumerate(Sql which, KeyId key, DWORD index, Take&& take) {
    return read([&]() -> LONG {
        Use enumerate(statement(which));
        enumerate->bind(1, key);
        enumerate->bind(2, static_cast<std::int64_t>(index));
        const Status status = enumerate->step();
        if (status == Status::Done) {
            const LONG rc = missing(key);
            return rc == ERROR_FILE_NOT_FOUND ? ERROR_NO_MORE_ITEMS : rc;
        }
        if (status != Status::Row) return fail(status);
        // The row is copied out by `take` before Use resets the statement, which would end the
        // views that bytes returns.
        take(*enumerate);
        return ERROR_SUCCESS;
    });
}

LONG Store::enumKey(KeyId key, DWORD index, std::string& name) {
    // Sub-keys come in fold order; values come in rowid order, which an upsert of an existing name
    // keeps.
    return enumerate(EnumKey, key, index,
                     [&](const sql::Statement& row) { name.assign(row.bytes(0)); });
}

LONG Store::enumValue(KeyId key, DWORD index, std::string& name, ValueData& value) {
    return enumerate(EnumValue, key, index, [&](const sql::Statement& row) {
        name.assign(row.bytes(0));
        value.type = static_cast<DWORD>(row.integer(1));
        value.data.assign(row.bytes(2));
    });
}

} // namespace win::detail
