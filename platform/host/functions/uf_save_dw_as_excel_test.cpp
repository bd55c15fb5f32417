/*
 * Saves a one-row grid through uf_save_dw_as_excel with fake services, so that the file dialog
 * answers from a prepared list and messages are recorded rather than shown. The workbook goes into
 * a temporary folder. The tests cover a successful save, a cancelled dialog and a path that cannot
 * be written.
 */
#include "platform/host/functions/uf_save_dw_as_excel.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/testing/fakeservices.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace host {
namespace {

const char *kCounts = R"yaml(name: d_counts
columns:
  - {name: ksmc, type: char(20), x: 9, width: 320}
  - {name: rc, type: long, x: 400, width: 150}
)yaml";

class SaveAsExcel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        auto d = dw::parseDefinition(kCounts, "d_counts.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        grid.setDefinition(*d);
        const long r = grid.insertRow(0);
        grid.setItem(r, "ksmc", rt::Value(QStringLiteral("内科")));
        grid.setItem(r, "rc", rt::Value(qint32(12)));
    }

    // Builds the answer of a dialog in which the user picked this path; result 1 is what the
    // function takes as chosen.
    rt::FileDialogAnswer chosen(const QString &path)
    {
        rt::FileDialogAnswer a;
        a.result = 1;
        a.path = path;
        a.fileName = QFileInfo(path).fileName();
        return a;
    }

    rt::testing::FakeServices services;
    QTemporaryDir dir;
    dw::DataWindow grid;
};

TEST_F(SaveAsExcel, SavesAWorkbookWhereTheUserChose)
{
    // The name is given without its extension on purpose: the file looked for below is
    // counts.xlsx.
    services.fileDialog.saveAnswers << chosen(dir.filePath(QStringLiteral("counts")));
    EXPECT_EQ(uf_save_dw_as_excel(grid), 1);
    ASSERT_EQ(services.fileDialog.saveRequests.size(), 1);
    EXPECT_EQ(services.fileDialog.saveRequests[0].extension, QStringLiteral("xlsx"));
    const QFileInfo saved(dir.filePath(QStringLiteral("counts.xlsx")));
    ASSERT_TRUE(saved.isFile());
    EXPECT_GT(saved.size(), 0);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}

TEST_F(SaveAsExcel, CancelSavesNothingAndAFailureSaysSo)
{
    // No answer has been queued here, which the fake dialog treats as a cancel.
    EXPECT_EQ(uf_save_dw_as_excel(grid), 0);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());

    // The parent folders do not exist, so the save fails after the dialog has succeeded.
    services.fileDialog.saveAnswers << chosen(dir.filePath(QStringLiteral("no/such/folder/counts.xlsx")));
    EXPECT_EQ(uf_save_dw_as_excel(grid), -1);
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_EQ(services.messageBox.shown[0].title, QStringLiteral("错误"));
}

} // namespace
} // namespace host
