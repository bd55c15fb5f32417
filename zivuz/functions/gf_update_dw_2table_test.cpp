#include "zivuz/functions/gf_update_dw_2table.h"
#include "zivuz/signin/signin_testing.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"

namespace zivuz {
namespace {

// A grid over a visit and its note, one row each, saved into both tables.
const char *kVisitNotes = R"yaml(name: d_visit_notes
select: |
  SELECT v.jlxh, v.ksmc, n.jlxh, n.bz, k.ksdm
    FROM t_visit v, t_note n, t_dept k
   WHERE v.jlxh = n.jlxh AND v.ksmc = k.ksmc
  ORDER BY v.jlxh
update: {table: t_visit}
columns:
  - {name: jlxh, dbname: t_visit.jlxh, type: "decimal(0)", key: true, update: true}
  - {name: ksmc, dbname: t_visit.ksmc, type: char(10), update: true}
  - {name: n_jlxh, dbname: t_note.jlxh, type: "decimal(0)"}
  - {name: bz, dbname: t_note.bz, type: char(10)}
  - {name: ksdm, dbname: t_dept.ksdm, type: char(10)}
)yaml";

class TwoTableUpdate : public testing::SigninTest
{
protected:
    void SetUp() override
    {
        testing::SigninTest::SetUp();
        run({"CREATE TABLE t_visit (jlxh NUMBER(6) PRIMARY KEY, ksmc VARCHAR2(10))",
             "CREATE TABLE t_note (jlxh NUMBER(6) PRIMARY KEY, bz VARCHAR2(10))",
             "CREATE TABLE t_dept (ksdm VARCHAR2(10), ksmc VARCHAR2(10))",
             "INSERT INTO t_visit VALUES (1, '内科')", "INSERT INTO t_visit VALUES (2, '外科')",
             "INSERT INTO t_note VALUES (1, 'a')", "INSERT INTO t_note VALUES (2, 'b')",
             "INSERT INTO t_dept VALUES ('NK', '内科')", "INSERT INTO t_dept VALUES ('WK', '外科')"});
        QString error;
        auto d = dw::parseDefinition(kVisitNotes, QStringLiteral("d_visit_notes.dw.yaml"), error);
        ASSERT_TRUE(d) << error.toStdString();
        grid.setDefinition(*d);
        grid.setTransObject(&host::sqlca);
        grid.events.dbError = [](long, const QString &, const QString &, dw::Buffer, long) { return 1L; };
        ASSERT_EQ(grid.retrieve(), 2);
        before = settings();
    }

    // The update table and every column's Update and Key flags.
    QStringList settings() const
    {
        QStringList s{grid.describe(QStringLiteral("DataWindow.Table.UpdateTable"))};
        for (const char *column : {"jlxh", "ksmc", "n_jlxh", "bz", "ksdm"})
            s << grid.describe(QString::fromLatin1(column) + QStringLiteral(".Update"))
                     + grid.describe(QString::fromLatin1(column) + QStringLiteral(".Key"));
        return s;
    }

    bool save()
    {
        return gf_update_dw_2table(grid, QStringLiteral("t_visit"), QStringLiteral("t_visit.jlxh"), QString(),
                                   QStringLiteral("T_NOTE"), QStringLiteral("T_Note.JLXH"), QString());
    }

    QStringList saved() { return rows("SELECT v.ksmc, n.bz FROM t_visit v, t_note n WHERE v.jlxh = n.jlxh ORDER BY v.jlxh"); }

    dw::DataWindow grid;
    QStringList before;
};

TEST_F(TwoTableUpdate, SavesBothTablesAndPutsTheSettingsBack)
{
    grid.setItem(1, QStringLiteral("ksmc"), QStringLiteral("儿科"));
    grid.setItem(2, QStringLiteral("bz"), QStringLiteral("changed"));
    EXPECT_TRUE(save());
    EXPECT_EQ(host::sqlca.of_commit(), 0);
    EXPECT_EQ(saved(), (QStringList{"儿科|a", "外科|changed"}));
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(grid.modifiedCount(), 0);
}

TEST_F(TwoTableUpdate, AFailedFirstSaveChangesNothing)
{
    grid.setItem(1, QStringLiteral("ksmc"), QStringLiteral("十一个字符太长了的科室名称"));
    grid.setItem(2, QStringLiteral("bz"), QStringLiteral("changed"));
    EXPECT_FALSE(save());
    host::sqlca.of_rollback();
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(grid.modifiedCount(), 2);
    EXPECT_EQ(saved(), (QStringList{"内科|a", "外科|b"}));
}

TEST_F(TwoTableUpdate, AFailedSecondSaveCanBeRetriedAfterRollback)
{
    grid.setItem(1, QStringLiteral("ksmc"), QStringLiteral("儿科"));
    grid.setItem(2, QStringLiteral("bz"), QStringLiteral("far too long a note"));
    EXPECT_FALSE(save());
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(grid.modifiedCount(), 2);
    host::sqlca.of_rollback();

    grid.setItem(2, QStringLiteral("bz"), QStringLiteral("short"));
    EXPECT_TRUE(save());
    EXPECT_EQ(host::sqlca.of_commit(), 0);
    // The first table's change went again with the retry.
    EXPECT_EQ(saved(), (QStringList{"儿科|a", "外科|short"}));
    EXPECT_EQ(settings(), before);
}

} // namespace
} // namespace zivuz
