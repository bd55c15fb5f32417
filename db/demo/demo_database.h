#pragma once

#include "db/demo/demo_department.h"
#include "db/demo/demo_writer.h"
#include "platform/base/backend.h"

#include <QString>

namespace demo {

// Runs one SQL script file statement by statement; a failure names the file
// and the line of the failing statement in front of the database's text.
bool runSqlFile(backend::Session &session, const QString &path, backend::Error &error);

// Creates the schema of the main database and fills its seed data: every
// db/schema/*.sql except security.sql (the native library's tables, which live
// on their own server), then every db/seed/*.sql, each in name order.
bool createSchema(backend::Session &session, const QString &dbDir, backend::Error &error);

struct DemoBuild {
    QString dbDir;                          // the folder with schema/ and seed/
    DemoDepartment::Settings department;
    QString userPassword;
    QString lockPassword;
};

// Builds the demo database on an empty server: schema, seed, accounts and the
// generated department, the data in one transaction that is rolled back
// whole when any insert fails.
bool buildDemoDatabase(backend::Session &session, const DemoBuild &build,
                       DemoWriter::Counts &counts, backend::Error &error);

} // namespace demo
