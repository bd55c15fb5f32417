#pragma once

// A stand-in for the security server in tests: the vault and staff tables in
// memory, the library's statements recognised by their text, transactions that
// commit or roll back, and failures that a test can arrange per statement.

#include "platform/base/backend.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

namespace libsentrel::testing {

struct VaultRow
{
    QString a001, a002, a003;
    QDateTime a004;
};

struct StaffRow
{
    QString zggh, dlkl;
};

enum class Kind { CheckLogin, Delete, Insert, Fetch, Commit, Other };

struct FakeSecurityServer
{
    QString password = QStringLiteral("Sec0nd2024");
    std::vector<VaultRow> vault;
    std::vector<StaffRow> staff;
    QMap<Kind, backend::Error> failures;
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC);
    int connects = 0;
    int openSessions = 0;
    std::vector<QString> statements;

    std::unique_ptr<backend::Session> connect(const QString &user, const QString &pw, backend::Error &error);
};

} // namespace libsentrel::testing
