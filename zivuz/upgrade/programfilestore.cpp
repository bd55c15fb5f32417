#include "zivuz/upgrade/programfilestore.h"

#include "platform/runtime/sql/transaction.h"

namespace zivuz::programfiles {

namespace {

// Ends a step: a failed statement, or one that touched fewer rows than it
// must, rolls everything of this change back and keeps the reason.
bool stepDone(rt::Transaction &trans, QString &error, long minimumRows = 0)
{
    if (trans.sqlCode() == 0 && trans.sqlNRows() >= minimumRows)
        return true;
    error = trans.sqlCode() == 0 ? QStringLiteral("没有找到需要修改的程序文件记录。") : trans.sqlErrText();
    trans.rollback();
    return false;
}

bool commit(rt::Transaction &trans, QString &error)
{
    if (trans.commit() == 0)
        return true;
    error = trans.sqlErrText();
    trans.rollback();
    return false;
}

bool pruneSmallest(rt::Transaction &trans, const Upload &upload, QString &error)
{
    qint64 ll_count = 0;
    QString ls_version;
    trans.selectInto(QStringLiteral("SELECT COUNT(*), MIN(version) INTO :ll_count, :ls_version FROM filetable "
                                    "WHERE xtmc = :ls_xtmc AND filename = :ls_filename"),
                     {&ll_count, &ls_version}, {upload.xtmc, upload.filename});
    if (!stepDone(trans, error))
        return false;
    if (ll_count <= kKeptVersions)
        return true;
    trans.execute(QStringLiteral("DELETE FROM filetable WHERE xtmc = :ls_xtmc AND filename = :ls_filename "
                                 "AND version = :ls_version"),
                  {upload.xtmc, upload.filename, ls_version});
    return stepDone(trans, error, 1);
}

} // namespace

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return !name.contains(QLatin1String(".."));
}

qint64 notOlderCount(rt::Transaction &trans, const QString &xtmc, const QString &filename, const QString &version)
{
    qint64 ll_count = 0;
    trans.selectInto(QStringLiteral("SELECT COUNT(*) INTO :ll_count FROM filetable "
                                    "WHERE xtmc = :ls_xtmc AND filename = :ls_filename AND version >= :ls_version"),
                     {&ll_count}, {xtmc, filename, version});
    if (trans.sqlCode() != 0) {
        trans.rollback();
        return -1;
    }
    return ll_count;
}

bool store(rt::Transaction &trans, const Upload &upload, QString &error)
{
    trans.execute(QStringLiteral("UPDATE filetable SET filegroupid = :ls_backup "
                                 "WHERE xtmc = :ls_xtmc AND filename = :ls_filename"),
                  {kBackup, upload.xtmc, upload.filename});
    if (!stepDone(trans, error))
        return false;
    trans.execute(QStringLiteral("INSERT INTO filetable (xtmc, filegroupid, filename, version, filesize, remark, "
                                 "source, signature, scrq) VALUES (:ls_xtmc, :ls_current, :ls_filename, :ls_version, "
                                 ":ll_filesize, :ls_remark, NULL, :ls_signature, SYSDATE)"),
                  {upload.xtmc, kCurrent, upload.filename, upload.version, qint64(upload.source.size()),
                   upload.remark, upload.signature});
    if (!stepDone(trans, error, 1))
        return false;
    trans.updateBlob(QStringLiteral("UPDATEBLOB filetable SET source = :lb_source "
                                    "WHERE xtmc = :ls_xtmc AND filegroupid = :ls_current AND filename = :ls_filename"),
                     {upload.source, upload.xtmc, kCurrent, upload.filename});
    if (!stepDone(trans, error, 1))
        return false;
    return pruneSmallest(trans, upload, error) && commit(trans, error);
}

bool remove(rt::Transaction &trans, const StoredFile &file, QString &error)
{
    trans.execute(QStringLiteral("DELETE FROM filetable WHERE xtmc = :ls_xtmc AND filegroupid = :ls_group "
                                 "AND filename = :ls_filename AND version = :ls_version"),
                  {file.xtmc, file.filegroupid, file.filename, file.version});
    return stepDone(trans, error, 1) && commit(trans, error);
}

bool restore(rt::Transaction &trans, const StoredFile &file, QString &error)
{
    trans.execute(QStringLiteral("UPDATE filetable SET filegroupid = :ls_backup "
                                 "WHERE xtmc = :ls_xtmc AND filename = :ls_filename AND filegroupid = :ls_current"),
                  {kBackup, file.xtmc, file.filename, kCurrent});
    if (!stepDone(trans, error))
        return false;
    trans.execute(QStringLiteral("UPDATE filetable SET filegroupid = :ls_current WHERE xtmc = :ls_xtmc "
                                 "AND filegroupid = :ls_group AND filename = :ls_filename AND version = :ls_version"),
                  {kCurrent, file.xtmc, file.filegroupid, file.filename, file.version});
    return stepDone(trans, error, 1) && commit(trans, error);
}

} // namespace zivuz::programfiles
