#include "db/demo/sql_script.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace demo {
namespace {

// Every table and column that the client's windows and reports name, and the
// sequences they draw from: what the schema must provide.
struct TableColumns {
    const char *table;
    QStringList columns;
};


const std::vector<TableColumns> &schemaTables()
{
    static const std::vector<TableColumns> tables = {
        {"jz_jzyjbrdjb",
         {"jlxh", "djrq", "bah", "jzkh", "brxm", "csrq", "xb", "rysj", "lxdh", "zy", "lxdz",
          "ksdm", "ksmc", "cbzd", "yjfj", "tw", "mb", "ssy", "szy", "xybhd", "hx", "avpu",
          "gcs_e", "gcs_v", "gcs_m", "ttpf", "jzfq", "brqx", "csbz", "rytj", "rytjmx", "bz",
          "djr", "xgr", "xgrq", "hzksdm", "hzksmc", "ghyyxh", "ghjlxh", "ghsj", "jzjlxh", "jzsj"}},
        {"jz_jzlqxxdjb",
         {"jlxh", "yjjlxh", "lqsj", "ksdm", "ksmc", "cwh", "lqzd", "lqqx", "csrq", "lstd", "jhc",
          "jtsg", "bz", "djr", "djrq", "xgr", "xgrq"}},
        {"jz_jzlqxxdjb0",
         {"jlxh", "yjjlxh", "lqsj", "lqqx", "lqqxmx", "ksmc", "cwh", "zyh", "zytj", "zytjmx",
          "zlyy", "ttpf", "bz", "djr", "djrq", "xgr", "xgrq"}},
        {"jz_jzrypgdjb", {"jlxh", "yjjlxh", "mbxh", "djr", "djrq", "xgr", "xgrq"}},
        {"jz_jzcspgdjb",
         {"jlxh", "yjjlxh", "mbxh", "crams", "rts", "gcs", "djr", "djrq", "xgr", "xgrq"}},
        {"jz_brjbxxk", {"jzkh", "bah", "sfzhm"}},
        {"ksdmb",
         {"ksdm", "ksmc", "xh", "mjpb", "zfpb", "flksdm", "flksmc", "qbflksdm", "qbflksmc"}},
        {"gydmb", {"dmlb", "dmmc", "sycs", "pxxh"}},
        {"xtcsb",
         {"jlxh", "xtxh", "csmc", "csz1", "csz2", "csz3", "csfl", "bz", "csrq", "isupdate", "pxxh"}},
        {"yhb", {"xtxh", "yhdm", "yhm", "srm", "yhmm", "ksdm", "yhzxh"}},
        {"yhz", {"xtxh", "yhzxh", "yhzmc", "yhzdj"}},
        {"yhqx", {"xtxh", "yhdm", "yhzxh", "yhdj"}},
        {"yhzqx", {"xtxh", "yhzxh", "cdx"}},
        {"qxmxb", {"xtxh", "cdx", "qxdm", "qxmc"}},
        {"tjtjb", {"jlxh", "xtxh", "dataobject", "tjtjmc", "tjtj", "tjtj_sql", "yhdm"}},
        {"tjtjmxb",
         {"jlxh", "xh", "code1", "code1_name", "code2", "code2_name", "code3", "code3_name",
          "code4", "code4_name", "code5", "code5_name"}},
        {"filetable",
         {"xtmc", "filegroupid", "filename", "version", "filesize", "remark", "source", "scrq"}},
        {"filetranslog",
         {"jlxh", "xtxh", "xtmc", "yhdm", "operation", "czsj", "jqm", "ipaddress", "nicaddress",
          "filegroupid", "filepath", "filename", "filesize", "version"}},
        {"czrzb", {"jlxh", "czmc", "czsj", "jqm", "ipdz", "bm", "gjz", "zdrz"}},
        {"czrzb_tp", {"jlxh", "tp"}},
        {"tableinfo",
         {"table_id", "table_name", "tablespace_name", "comments", "last_analyzed", "count",
          "count_date", "xtxh"}},
        {"gy_dwdm", {"dwmc", "srm1", "srm2", "dwlb"}},
        {"gy_gfbr_temp", {"gfzh", "csrq"}},
        {"gflxmd", {"gfzh", "sfzhm"}},
        {"lflxmd", {"gfzh", "sfzhm"}},
    };
    return tables;
}

const QStringList &schemaSequences()
{
    static const QStringList sequences = {
        "SEQ_TJTJB_JLXH", "SEQ_FILETRANSLOG_JLXH", "seq_czrzb_jlxh", "seq_xtcsb_jlxh"};
    return sequences;
}


// The schema as its DDL declares it: table -> column -> declared type.
struct DeclaredSchema {
    QMap<QString, QMap<QString, QString>> tables;
    QStringList sequences;
    QStringList comments;
    QStringList uniqueIndexes;   // "table(column, …)"
};

// Splits the body of a CREATE TABLE at its top-level commas.
QStringList columnDefinitions(const QString &body)
{
    QStringList parts;
    QString current;
    int depth = 0;
    for (QChar c : body) {
        if (c == '(')
            ++depth;
        if (c == ')')
            --depth;
        if (c == ',' && depth == 0) {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current.trimmed();
    return parts;
}

DeclaredSchema readSchema()
{
    DeclaredSchema schema;
    const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression sequence(QStringLiteral("^CREATE SEQUENCE (\\w+)"));
    const QRegularExpression comment(QStringLiteral("^COMMENT ON TABLE (\\w+) IS '[^']+'$"));
    const QRegularExpression unique(QStringLiteral("^CREATE UNIQUE INDEX \\w+ ON (\\w+) \\(([^)]+)\\)$"));
    const QDir dir(QStringLiteral(EDIS_DB_DIR "/schema"));
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const ScriptStatement &s : splitSqlScript(QString::fromUtf8(f.readAll()))) {
            if (auto m = table.match(s.text); m.hasMatch()) {
                auto &columns = schema.tables[m.captured(1).toLower()];
                for (const QString &def : columnDefinitions(m.captured(2))) {
                    if (def.startsWith(QStringLiteral("CONSTRAINT")))
                        continue;
                    const QStringList words = def.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                    columns[words.at(0).toLower()] = words.value(1);
                }
            } else if (auto m = sequence.match(s.text); m.hasMatch()) {
                schema.sequences << m.captured(1).toLower();
            } else if (auto m = comment.match(s.text); m.hasMatch()) {
                schema.comments << m.captured(1).toLower();
            } else if (auto m = unique.match(s.text); m.hasMatch()) {
                schema.uniqueIndexes << m.captured(1).toLower() + '(' + m.captured(2) + ')';
            }
        }
    }
    return schema;
}

TEST(Schema, DeclaresEveryTableColumnAndSequenceThatIsNamed)
{
    const DeclaredSchema schema = readSchema();
    for (const TableColumns &t : schemaTables()) {
        const QString table = QString::fromUtf8(t.table);
        ASSERT_TRUE(schema.tables.contains(table)) << t.table;
        for (const QString &c : t.columns)
            EXPECT_TRUE(schema.tables[table].contains(c)) << t.table << "." << c.toStdString();
        EXPECT_TRUE(schema.comments.contains(table)) << "no comment on " << t.table;
    }
    for (const QString &s : schemaSequences())
        EXPECT_TRUE(schema.sequences.contains(s.toLower())) << s.toStdString();
}

TEST(Schema, KeepsTheWidthsThatJoinsAndDigestsNeed)
{
    const DeclaredSchema schema = readSchema();
    struct Width { const char *table, *column, *type; };
    const Width widths[] = {
        {"jz_jzyjbrdjb", "jlxh", "VARCHAR2(18)"},
        {"jz_jzlqxxdjb", "yjjlxh", "VARCHAR2(18)"},
        {"jz_jzlqxxdjb0", "yjjlxh", "VARCHAR2(18)"},
        {"jz_jzrypgdjb", "yjjlxh", "VARCHAR2(18)"},
        {"jz_jzcspgdjb", "yjjlxh", "VARCHAR2(18)"},
        {"jz_jzyjbrdjb", "brxm", "VARCHAR2(50)"},
        {"yhb", "yhmm", "VARCHAR2(128)"},
        {"tjtjb", "yhdm", "VARCHAR2(10)"},
        {"xtcsb", "csz1", "VARCHAR2(1000)"},
        {"xtcsb", "csz2", "NUMBER(16,2)"},
        {"jz_jzyjbrdjb", "xybhd", "NUMBER(5,4)"},
        {"jz_jzyjbrdjb", "tw", "NUMBER(4,1)"},
        {"czrzb_tp", "tp", "BLOB"},
        {"filetable", "source", "BLOB"},
    };
    for (const Width &w : widths)
        EXPECT_EQ(schema.tables[w.table][w.column], QString::fromUtf8(w.type)) << w.table << "." << w.column;
    EXPECT_TRUE(schema.uniqueIndexes.contains(QStringLiteral("jz_jzlqxxdjb0(yjjlxh)")));
}

} // namespace
} // namespace demo
