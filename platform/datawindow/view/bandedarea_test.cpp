#include "platform/datawindow/datawindowcontrol.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/bandedarea.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/runtime/testing.h"
#include "platform/runtime/windowregistry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A user's record as a form: labels beside the fields, a department button.
const char *kForm = R"yaml(name: d_form
processing: freeform
columns:
  - {name: yhdm, type: char(10), x: 300, y: 20, width: 400, height: 80, tabsequence: 10, border: 5}
  - {name: yhm, type: char(20), x: 300, y: 120, width: 400, height: 80, tabsequence: 20}
  - {name: ksmc, type: char(20), x: 300, y: 220, width: 400, height: 80, background: {color: 65535}}
bands:
  detail: {height: 340}
objects:
  - {type: text, name: yhdm_t, band: detail, x: 20, y: 20, width: 260, height: 80, text: 用户代码：}
  - {type: text, name: yhm_t, band: detail, x: 20, y: 120, width: 260, height: 80, text: 姓名：}
  - {type: button, name: cb_ksmc, band: detail, x: 720, y: 220, width: 200, height: 80, text: 科室}
)yaml";

class w_form : public rt::Window
{
public:
    dw::DataWindowControl dw_1;
    QStringList log;

    w_form()
    {
        declareClass("w_form");
        dw_1.setGeometry(0, 0, 1200, 1200);
        addControl(dw_1);
        for (const char *name : {"buttonclicked", "itemchanged", "itemfocuschanged"}) {
            dw_1.setScript(name, [this, name](const rt::ValueList &args) {
                QStringList parts{QString::fromLatin1(name)};
                for (const rt::Value &a : args)
                    parts << a.toString();
                log << parts.join(' ');
                return rt::Value(qint32(0));
            });
        }
    }
};
const rt::WindowClass<w_form> formClass("w_form");

class BandedAreaTest : public ::testing::Test
{
protected:
    w_form *window = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow("w_form"), 1);
        window = static_cast<w_form *>(rt::findWindow("w_form"));
        ASSERT_NE(window, nullptr);
        QString error;
        auto d = dw::parseDefinition(kForm, "d_form.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        dw().setDefinition(*d);
        for (const char *code : {"0001", "0002", "0003"})
            dw().setItem(dw().insertRow(0), "yhdm", rt::Value(code));
        window->log.clear();
    }
    void TearDown() override
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    dw::DataWindowControl &dw() { return window->dw_1; }
    // The centre of an object of row 1, by its window-unit rectangle.
    QPoint at(long row, int x, int y, int width, int height)
    {
        const QRect first = dw().view()->cellRect(1, dw().columnNumber("yhdm"));   // x 300, y 20, 400 × 80
        const double sx = first.width() / 400.0;
        const double sy = first.height() / 80.0;
        const int rowHeight = dw().view()->banded()->rowHeight();
        return QPoint(first.left() + int((x - 300 + width / 2) * sx),
                      first.top() + int((y - 20 + height / 2) * sy) + int(row - 1) * rowHeight);
    }
};

TEST_F(BandedAreaTest, FreeformRowsStandOneUnderTheOtherWithObjectsWhereTheySay)
{
    dw::DataWindowView *view = dw().view();
    EXPECT_FALSE(view->isGrid());
    EXPECT_TRUE(view->table()->isHidden());
    const dw::PointerHit label = view->hitAt(at(1, 20, 20, 260, 80));
    EXPECT_EQ(label.row, 1);
    EXPECT_EQ(label.object, "yhdm_t");
    const dw::PointerHit field = view->hitAt(at(2, 300, 120, 400, 80));
    EXPECT_EQ(field.row, 2);
    EXPECT_EQ(field.object, "yhm");

    QCursor::setPos(view->mapToGlobal(at(3, 20, 120, 260, 80)));
    EXPECT_EQ(dw().getObjectAtPointer(), "yhm_t\t3");

    // The yellow background of ksmc in row 2, as drawn.
    const QImage picture = view->grab().toImage();
    EXPECT_EQ(picture.pixelColor(at(2, 300, 220, 400, 80)), QColor(255, 255, 0));
}

TEST_F(BandedAreaTest, TheObjectAtThePointerIsTheOneClickedWhileTheClickIsAnswered)
{
    QString seen;
    dw().setScript("clicked", [&](const rt::ValueList &) {
        seen = dw().getObjectAtPointer();
        return rt::Value(qint32(0));
    });
    QCursor::setPos(QPoint(0, 0));
    dw().clickAt(at(3, 20, 20, 260, 80));
    EXPECT_EQ(seen, "yhdm_t\t3");
}

TEST_F(BandedAreaTest, ButtonsOfTheDetailBandAnswerForTheirRow)
{
    dw().clickAt(at(2, 720, 220, 200, 80));
    EXPECT_TRUE(window->log.contains("buttonclicked 2 0 cb_ksmc")) << window->log.join('|').toStdString();
    EXPECT_EQ(dw().getRow(), 2);
}

TEST_F(BandedAreaTest, EditingAFormFieldWorksAsInTheGrid)
{
    dw().clickAt(at(2, 300, 20, 400, 80));
    ASSERT_EQ(dw().getRow(), 2);
    ASSERT_EQ(dw().getColumnName(), "yhdm");
    QWidget *editor = dw().view()->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->geometry(), dw().view()->cellRect(2, 1));
    rt::testing::typeText(dw(), "0009");
    rt::testing::pressKey(dw(), Qt::Key_Tab);
    EXPECT_EQ(dw().getItemString(2, "yhdm"), "0009");
    EXPECT_EQ(dw().getColumnName(), "yhm");
    EXPECT_EQ(window->log.mid(window->log.size() - 2),
              (QStringList{"itemchanged 2 yhdm 0009", "itemfocuschanged 2 yhm"}));

    const QString folder = QDir::temp().filePath("edis-dw-edit");
    QDir().mkpath(folder);
    window->widget()->resize(400, 360);
    window->widget()->grab().save(QDir(folder).filePath("freeform.png"));
}

} // namespace
