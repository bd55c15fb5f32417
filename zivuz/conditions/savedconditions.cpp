/*
 * Stores and deletes saved conditions as a head row in tjtjb with numbered lines in tjtjmxb, the
 * two tied by jlxh. Both deletes run through one helper that takes a where clause and its bound
 * values. Work stops at the first failing statement and what ran before it stays in the
 * transaction, so a caller told false or -1 has to roll back, as showSaveFailure does for sqlca.
 */
#include "zivuz/conditions/savedconditions.h"

#include "platform/host/globals.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/runtime/sql/transaction.h"
#include "platform/runtime/windowregistry.h"

namespace zivuz {

namespace {

// The conditions the where clause picks (of tjtjb, constant text with bound
// values), their lines first: the rows of tjtjb deleted, or -1.
long deleteWithLines(rt::Transaction &trans, const QString &where, const rt::SqlValues &values)
{
    // The subquery finds the lines through tjtjb, so with the heads deleted first it would pick
    // none. The same clause and values serve both statements, so the clause may name only columns
    // of tjtjb.
    if (trans.execute(QStringLiteral("DELETE FROM tjtjmxb WHERE jlxh IN (SELECT jlxh FROM tjtjb WHERE ") + where
                          + QLatin1Char(')'),
                      values)
        != 0)
        return -1;
    if (trans.execute(QStringLiteral("DELETE FROM tjtjb WHERE ") + where, values) != 0)
        return -1;
    // This counts the heads of the second statement: one condition with five lines gives 1.
    return trans.sqlNRows();
}

} // namespace

bool storeCondition(rt::Transaction &trans, qint16 xtxh, const QString &dataobject, const QString &name,
                    const QString &condition, const QString &userid, const std::vector<StoredLine> &lines,
                    qint64 &jlxh)
{
    // Has to come before the insert, as the same delete would afterwards match the new entry too.
    if (name == QString::fromUtf16(kAutomaticEntry) && deleteAutomaticEntries(trans, xtxh, dataobject, userid) != 0)
        return false;
    if (trans.selectInto(QStringLiteral("SELECT SEQ_TJTJB_JLXH.NEXTVAL INTO :ll_jlxh FROM dual"), {&jlxh}) != 0)
        return false;
    if (trans.execute(QStringLiteral("INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, tjtj_sql, yhdm) "
                                     "VALUES (:ll_jlxh, :gi_xtxh, :ls_dataobject, :as_tjtjmc, :as_tjtj, NULL, "
                                     ":ls_userid)"),
                      {jlxh, xtxh, dataobject, name, condition, userid})
        != 0)
        return false;
    // Lines are numbered from 1 in the order given, and w_filter reads them back by xh.
    long xh = 0;
    for (const StoredLine &line : lines) {
        if (trans.execute(QStringLiteral("INSERT INTO tjtjmxb (jlxh, xh, code1, code1_name, code2, code2_name, code3, "
                                         "code3_name, code4, code4_name, code5, code5_name) VALUES (:ll_jlxh, :li_xh, "
                                         ":code1, :code1_name, :code2, :code2_name, :code3, :code3_name, :code4, "
                                         ":code4_name, :code5, :code5_name)"),
                          {jlxh, ++xh, line.sign, line.signName, line.column, line.columnName, line.op, line.opName,
                           line.value, line.valueName, line.join, line.joinName})
            != 0)
            return false;
    }
    return true;
}

int deleteAutomaticEntries(rt::Transaction &trans, qint16 xtxh, const QString &dataobject, const QString &userid)
{
    return deleteWithLines(trans,
                           QStringLiteral("xtxh = :xtxh AND dataobject = :dataobject AND tjtjmc = '自动存档' "
                                          "AND yhdm = :userid"),
                           {xtxh, dataobject, userid})
                   < 0
               ? -1
               : 0;
}

long deleteOwnCondition(rt::Transaction &trans, qint64 al_jlxh, const QString &userid, qint16 xtxh)
{
    return deleteWithLines(trans, QStringLiteral("jlxh = :al_jlxh AND yhdm = :userid AND xtxh = :xtxh"),
                           {al_jlxh, userid, xtxh});
}

void showSaveFailure(rt::PowerObject *inError)
{
    host::n_tpn_dberrorattrib lnv_error;
    lnv_error.il_sqldbcode = qint32(host::sqlca.sqlDbCode());
    lnv_error.is_sqlerrtext = host::sqlca.sqlErrText();
    lnv_error.is_errormsg = QStringLiteral("数据保存不成功！");
    lnv_error.ipo_inerror = inError;
    // Rolling back before the window opens keeps the failed work from staying pending while the
    // user reads the error.
    host::sqlca.of_rollback();
    rt::openWindow(QStringLiteral("w_dberror"), rt::OpenParm(&lnv_error));
}

} // namespace zivuz
