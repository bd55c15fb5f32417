/*
 * Reads the .sql files of the schema folder as text, without a database, and checks what they
 * declare. readSchema splits each file into statements, matches them against three statement forms
 * and gathers tables, comments and unique indexes in a DeclaredSchema; statements of other forms
 * are passed over. Each test builds its own copy, so neither depends on the other.
 */
#include "platform/oracle/sqlscript.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace demo {
namespace {

// The schema as its DDL declares it: table -> column -> declared type.
struct DeclaredSchema {
    QMap<QString, QMap<QString, QString>> tables;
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
        // The comma in NUMBER(16,2) is met at depth 1 and stays in the definition; a comma at
        // depth 0 ends it.
        if (c == ',' && depth == 0) {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // No comma follows the last definition, so it is added after the loop.
    parts << current.trimmed();
    return parts;
}

DeclaredSchema readSchema()
{
    DeclaredSchema schema;
    // The greedy body runs to the last parenthesis of the statement, and the option lets it cross
    // line breaks.
    const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"),
                                   QRegularExpression::DotMatchesEverythingOption);
    // An empty comment, or one with a doubled quote in it, does not match, so its table would
    // count as uncommented.
    const QRegularExpression comment(QStringLiteral("^COMMENT ON TABLE (\\w+) IS '[^']+'$"));
    const QRegularExpression unique(QStringLiteral("^CREATE UNIQUE INDEX \\w+ ON (\\w+) \\(([^)]+)\\)$"));
    const QDir dir(QStringLiteral(EDIS_DB_DIR "/schema"));
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const oracle::ScriptStatement &s : oracle::splitSqlScript(QString::fromUtf8(f.readAll()))) {
            if (auto m = table.match(s.text); m.hasMatch()) {
                auto &columns = schema.tables[m.captured(1).toLower()];
                for (const QString &def : columnDefinitions(m.captured(2))) {
                    if (def.startsWith(QStringLiteral("CONSTRAINT")))
                        continue;
                    // "yjjlxh VARCHAR2(18) NOT NULL" gives the name and then the type. A type
                    // written with a space inside, such as "NUMBER(16, 2)", would be cut to
                    // "NUMBER(16,".
                    const QStringList words = def.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                    columns[words.at(0).toLower()] = words.value(1);
                }
            } else if (auto m = comment.match(s.text); m.hasMatch()) {
                schema.comments << m.captured(1).toLower();
            } else if (auto m = unique.match(s.text); m.hasMatch()) {
                // The column list keeps the script's own case and spacing; only the table name is
                // lowercased.
                schema.uniqueIndexes << m.captured(1).toLower() + '(' + m.captured(2) + ')';
            }
        }
    }
    return schema;
}

// Which tables and columns exist is checked on a server (schema_statements_test);
// what the stand-in does not report back, the declared widths and comments, here.
TEST(Schema, CommentsEveryTable)
{
    const DeclaredSchema schema = readSchema();
    // With no tables read, the loop below would pass without checking anything.
    ASSERT_FALSE(schema.tables.isEmpty());
    for (const QString &table : schema.tables.keys())
        EXPECT_TRUE(schema.comments.contains(table)) << "no comment on " << table.toStdString();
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
    // On the const schema, operator[] returns an empty value for an absent table or column, so a
    // missing one fails the comparison.
    for (const Width &w : widths)
        EXPECT_EQ(schema.tables[w.table][w.column], QString::fromUtf8(w.type)) << w.table << "." << w.column;
    EXPECT_TRUE(schema.uniqueIndexes.contains(QStringLiteral("jz_jzlqxxdjb0(yjjlxh)")));
}

} // namespace
} // namespace demo
