#pragma once

// Embedded and dynamic SQL, written as the system's scripts write it. Every
// value a script gives reaches the server as a bound value, never as part of the
// statement text; the statement itself is Oracle SQL as the system has it.
//
// Singleton select, INTO host variables (by address), USING values bound to the
// placeholders in the order they first appear:
//
//     QString ls_csz1;
//     sqlca.selectInto("SELECT csz1 INTO :ls_csz1 FROM xtcsb "
//                      "WHERE xtxh = :li_xtxh AND csmc = :as_name",
//                      {&ls_csz1}, {li_xtxh, as_name});
//     if (sqlca.sqlCode() == 100) …           // no such row
//     if (sqlca.sqlCode() < 0) …              // sqlca.sqlErrText() says why
//
// The INTO list in the text is optional and, when present, must name as many
// variables as the list given. A runtime Value as host variable can receive a
// NULL; a plain C++ variable is left empty by one.
//
// Statements without rows (INSERT, UPDATE, DELETE, DDL), SQLNRows the rows
// touched:
//
//     sqlca2.execute("UPDATE yhb SET yhmm = :ls_new WHERE xtxh = :li_xtxh AND yhdm = :ls_yhdm",
//                    {ls_new, li_xtxh, ls_yhdm});
//
// Cursors:
//
//     rt::Cursor cur = sqlca.declareCursor(
//         "SELECT code1, code2 FROM tjtjmxb WHERE jlxh = :al_jlxh ORDER BY xh");
//     cur.open({al_jlxh});
//     while (cur.fetchInto({&ls_code1, &ls_code2}) == 0) …
//     cur.close();
//
// Large objects:
//
//     QByteArray lb_source;
//     updatetrans.selectBlob("SELECTBLOB source INTO :lb_source FROM filetable "
//                            "WHERE xtmc = :ls_xtmc AND filename = :ls_name",
//                            &lb_source, {ls_xtmc, ls_name});
//     updatetrans.updateBlob("UPDATEBLOB filetable SET source = :lb_source "
//                            "WHERE xtmc = :ls_xtmc AND filename = :ls_name",
//                            {lb_source, ls_xtmc, ls_name});
//     if (updatetrans.sqlNRows() < 1) …       // no row to hold it
//
// Dynamic SQL:
//
//     sqlca.executeImmediate("ANALYZE TABLE yhb COMPUTE STATISTICS");   // format 1
//
//     rt::DynamicStagingArea sqlsa;                                      // format 2
//     sqlsa.prepare("DELETE FROM yhqx WHERE yhdm = ?", sqlca);
//     sqlsa.execute({ls_yhdm});
//
//     rt::Cursor c1(sqlsa);                                              // format 3
//     sqlsa.prepare(ls_sql, sqlca);          // "… WHERE rysj >= :rq1 AND rysj < :rq2"
//     c1.open({ldt_begin, ldt_end});
//     c1.fetchInto({&ll_count});
//     c1.close();
//
//     rt::DynamicDescriptionArea sqlda;                                  // format 4
//     rt::Cursor my_curs(sqlsa);
//     sqlsa.prepare(sele_info.sql, trans);
//     sqlsa.describe(sqlda);
//     my_curs.open(sqlda);
//     while (my_curs.fetch(sqlda) == 0)
//         for (int n = 1; n <= sqlda.numOutputs(); ++n)
//             if (sqlda.outParmType(n) == rt::ParmType::TypeString)
//                 … sqlda.getDynamicString(n) …
//
// A statement built at run time still takes its values through placeholders,
// as above; only names (of a table, a column) go into its text, and those come
// from the database's own lists, never from what a user typed.
//
// Stored procedures:
//
//     rt::Procedure proc = sqlca.declareProcedure("pkg_yb.jy(:as_jyxx, :as_data)");
//     proc.execute({as_jyxx, as_data});
//     proc.close();

#include "platform/runtime/sql/cursor.h"
#include "platform/runtime/sql/descriptor.h"
#include "platform/runtime/sql/procedure.h"
#include "platform/runtime/sql/staging.h"
#include "platform/runtime/sql/transaction.h"
#include "platform/runtime/sql/values.h"
