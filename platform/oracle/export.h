#pragma once

#include "platform/oracle/errors.h"

#include <QString>
#include <QStringList>

namespace oracle {

class SqliteSession;

// The export tool's work: a consistent copy of a server file and its
// sequences, which a server opens as it opens the original. Restoring is
// copying both files back while no session is connected.
//
// The server file is copied page by page inside one read transaction
// (SQLite's online backup), so the copy is the database as of one moment
// whatever other sessions write meanwhile; the sequences (the file's "-seq"
// side file) are copied after it, so no number the copy has used is handed
// out again by a server restored from it.
struct ExportReport
{
    QStringList tables;     // the tables exported, as the dictionary names them
    QList<qint64> rows;     // the rows of each, in the same order
};

// Copies the session's server file to dumpPath and its sequences to
// dumpPath + "-seq", replacing what was there. A failure leaves no dump.
bool exportServer(SqliteSession &session, const QString &dumpPath, ExportReport &report, Error &error);

} // namespace oracle
