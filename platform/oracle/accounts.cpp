/*
 * Keeps accounts in the ora_accounts table of a SQLite database and checks sign-ins against
 * libsodium password digests. Changes asked for by an actor pass a rights check first, then run
 * one statement through a shared helper that turns its outcome into an Oracle error code. Sign-in
 * reads the stored digest and the enabled flag, and does the slow digest check only if a
 * process-wide cache does not know the password already.
 */
#include "platform/oracle/accounts.h"

#include <QHash>

#include <sodium.h>
#include <sqlite3.h>

#include <mutex>

namespace oracle {

namespace {

// sodium_init gives 0 on the first call, 1 when the library is ready already and -1 on failure,
// hence the test for >= 0. The static keeps the first answer, so a failure lasts as long as the
// process.
bool sodiumReady(Error &error)
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        error = oraError(600, QStringLiteral("libsodium could not be initialised"));
    return ready;
}

// The digest is a text that carries its own salt and cost settings, so checking it needs nothing
// else stored, and the same password gives a different digest each time.
bool digest(const QString &password, QByteArray &out, Error &error)
{
    if (!sodiumReady(error))
        return false;
    const QByteArray utf8 = password.toUtf8();
    char buffer[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(buffer, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0) {
        error = oraError(600, QStringLiteral("out of memory computing a password digest"));
        return false;
    }
    // Copies up to the first zero byte, leaving out the padding that fills the rest of the buffer.
    out = QByteArray(buffer);
    return true;
}

// Runs sql with ?1 = upper-case user and ?2 = text; the number of rows changed, or -1.
int change(sqlite3 *db, const char *sql, const QString &user, const QByteArray &text, Error &error)
{
    // Stays null when preparing fails, and finalizing null does nothing, so both paths share the
    // clean-up below.
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = user.toUpper().toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error = fromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        // Code 1 is Oracle's unique-constraint error. Here it means the user name is taken, so it
        // becomes 1920 with that name.
        if (error.code == 1)
            error = oraError(1920, user.toUpper());
        return -1;
    }
    return sqlite3_changes(db);
}

bool changeExisting(sqlite3 *db, const char *sql, const QString &user, const QByteArray &text, Error &error)
{
    const int changed = change(db, sql, user, text, error);
    // No row changed means no account has this name, for SQLite also counts a row that is updated
    // to the value it already had. On -1 the error set by change stays as it is.
    if (changed == 0)
        error = oraError(1918, user.toUpper());
    return changed > 0;
}

} // namespace

namespace {

// Does no lookup for an existing name: a duplicate shows up as the failed insert, which change
// reports as 1920.
bool insertAccount(sqlite3 *db, const QString &user, const QString &password, bool administrator, Error &error)
{
    if (user.trimmed().isEmpty() || password.isEmpty()) {
        error = oraError(1017);
        return false;
    }
    QByteArray d;
    return digest(password, d, error)
           && change(db,
                     administrator ? "INSERT INTO ora_accounts(username, digest, enabled, admin) VALUES (?1, ?2, 1, 1)"
                                   : "INSERT INTO ora_accounts(username, digest, enabled, admin) VALUES (?1, ?2, 1, 0)",
                     user, d, error)
                  > 0;
}

// ORA-01031 unless actor is an enabled administrator.
bool requireAdministrator(sqlite3 *db, const QString &actor, Error &error)
{
    bool administrator = false;
    // A failed lookup keeps its own database error; 1031 is set only when the lookup worked and
    // the answer was no.
    if (!Accounts::isAdministrator(db, actor, administrator, error))
        return false;
    if (!administrator)
        error = oraError(1031);
    return administrator;
}

// 1 when the statement answers a row, 0 when none, -1 when it fails.
int exists(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // Compare the result with 1 or 0, since -1 would count as true in a plain condition.
    return rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
}

} // namespace

// Takes no actor and checks no rights, unlike create, because the first account has no
// administrator to name.
bool Accounts::createAdministrator(sqlite3 *db, const QString &user, const QString &password, Error &error)
{
    return insertAccount(db, user, password, true, error);
}

bool Accounts::create(sqlite3 *db, const QString &actor, const QString &user, const QString &password, Error &error)
{
    return requireAdministrator(db, actor, error) && insertAccount(db, user, password, false, error);
}

bool Accounts::setPassword(sqlite3 *db, const QString &actor, const QString &user, const QString &password,
                           Error &error)
{
    // Names are stored in upper case, so "nurse" and "NURSE" are the same account here and
    // changing one's own password skips the administrator check.
    if (user.compare(actor, Qt::CaseInsensitive) != 0 && !requireAdministrator(db, actor, error))
        return false;
    if (password.isEmpty()) {
        error = oraError(1017);
        return false;
    }
    QByteArray d;
    return digest(password, d, error)
           && changeExisting(db, "UPDATE ora_accounts SET digest = ?2 WHERE username = ?1", user, d, error);
}

bool Accounts::setEnabled(sqlite3 *db, const QString &actor, const QString &user, bool enabled, Error &error)
{
    // The shared helper binds ?2 as text, so the flag travels as "1" or "0" and the CAST makes it
    // a number again.
    return requireAdministrator(db, actor, error)
           && changeExisting(db, "UPDATE ora_accounts SET enabled = CAST(?2 AS INTEGER) WHERE username = ?1", user,
                             enabled ? QByteArray("1") : QByteArray("0"), error);
}

bool Accounts::isAdministrator(sqlite3 *db, const QString &user, bool &administrator, Error &error)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT enabled <> 0 AND admin <> 0 FROM ora_accounts WHERE username = ?1", -1,
                                &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = user.toUpper().toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    // The column must be read before the statement is finalized. An unknown user gives no row,
    // which sets administrator to false and still returns true, as the lookup itself worked.
    administrator = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) != 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = fromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    return true;
}

bool Accounts::markAdministrator(sqlite3 *db, Error &error)
{
    // Answers a row only if the table exists and lacks the admin column, so running this again on
    // a marked file changes nothing.
    const char *unmarked = "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'ora_accounts' "
                           "AND NOT EXISTS (SELECT 1 FROM pragma_table_info('ora_accounts') WHERE name = 'admin')";
    if (exists(db, unmarked) != 1)
        return true;   // marked already, or no server file (its log-on fails)
    // Another process may mark it meanwhile: look again under the write lock.
    if (!runSql(db, "BEGIN IMMEDIATE", error))
        return false;
    // The new column starts at 0 for existing accounts, then the lowest rowid gets 1: of rowids 1,
    // 2 and 3, account 1. Both statements share the transaction, so other connections see either
    // no column or a marked administrator.
    const bool ok = exists(db, unmarked) != 1
                    || runSql(db,
                            "ALTER TABLE ora_accounts ADD COLUMN admin INTEGER NOT NULL DEFAULT 0;"
                            "UPDATE ora_accounts SET admin = 1 WHERE rowid = (SELECT min(rowid) FROM ora_accounts);",
                            error);
    if (!ok || !runSql(db, "COMMIT", error)) {
        // Run without an error argument, so the caller still gets the error that caused the
        // rollback.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

namespace {

// Passwords this process has already checked against a stored digest.
// Argon2id is slow on purpose, and a client connects several sessions, and the
// native library one per call, with the same password: each is checked once.
// Kept only in memory, as keyed BLAKE2b hashes under a key made at start-up,
// and found by the stored digest itself, so a changed password (a new digest
// with a new salt) is checked afresh.
class VerifiedPasswords
{
public:
    bool contains(const QByteArray &stored, const QByteArray &password)
    {
        const std::lock_guard lock(mutex_);
        const auto it = entries_.constFind(stored);
        if (it == entries_.cend())
            return false;
        const QByteArray h = hash(password);
        // sodium_memcmp takes the same time wherever the bytes differ. Both hashes have the fixed
        // length that hash produces.
        return sodium_memcmp(h.constData(), it->constData(), size_t(h.size())) == 0;
    }

    void insert(const QByteArray &stored, const QByteArray &password)
    {
        const std::lock_guard lock(mutex_);
        // A full cache is emptied whole: with 64 entries held, the next insert leaves only its
        // own. The passwords dropped just go through the slow check once more.
        if (entries_.size() >= kLimit)
            entries_.clear();
        entries_.insert(stored, hash(password));
    }

private:
    static constexpr qsizetype kLimit = 64;
    std::mutex mutex_;
    QHash<QByteArray, QByteArray> entries_;
    unsigned char key_[crypto_generichash_KEYBYTES];
    bool keyed_ = false;

    // Call it with mutex_ held, as the first call writes key_ and keyed_. The key must then stay
    // the same, or entries hashed earlier would no longer match. Making it on first use also puts
    // it after the sodiumReady call in verify.
    QByteArray hash(const QByteArray &password)
    {
        if (!keyed_) {
            crypto_generichash_keygen(key_);
            keyed_ = true;
        }
        QByteArray out(crypto_generichash_BYTES, '\0');
        crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()),
                           reinterpret_cast<const unsigned char *>(password.constData()),
                           quint64(password.size()), key_, sizeof key_);
        return out;
    }
};

VerifiedPasswords &verifiedPasswords()
{
    static VerifiedPasswords v;
    return v;
}

} // namespace

bool Accounts::verify(sqlite3 *db, const QString &user, const QString &password, Error &error)
{
    if (!sodiumReady(error))
        return false;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT digest, enabled FROM ora_accounts WHERE username = ?1", -1, &stmt, nullptr)
        != SQLITE_OK) {
        error = fromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    const QByteArray name = user.toUpper().toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QByteArray stored;
    bool enabled = false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        stored = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        enabled = sqlite3_column_int(stmt, 1) != 0;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = fromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    const QByteArray utf8 = password.toUtf8();
    const bool known = !stored.isEmpty() && verifiedPasswords().contains(stored, utf8);
    if (!known) {
        // An unknown name leaves stored empty and gets the same 1017 as a wrong password.
        if (stored.isEmpty() || crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) != 0) {
            error = oraError(1017);
            return false;
        }
        // Reached only after a successful check, so a wrong password is not remembered and goes
        // through the slow check each time.
        verifiedPasswords().insert(stored, utf8);
    }
    // Tested last, so that only a right password learns of the disabled state. The flag is read
    // from the table on each call, so a cached password does not let a disabled account in.
    if (!enabled) {
        error = oraError(28000);
        return false;
    }
    return true;
}

} // namespace oracle
