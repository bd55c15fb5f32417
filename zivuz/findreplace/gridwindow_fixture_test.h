#pragma once

#include "zivuz/dialogs/dialogs_testing.h"

#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/windows/w_base.h"

#include <QStringList>

#include <functional>

namespace zivuz::testing {

// A sheet-like window with one grid, as every report window has.
class w_testgrid : public host::w_base
{
public:
    w_testgrid();
    host::u_qbv_dw dw_1;
};

// A grid of patients with a column of every kind the grid dialogs tell
// apart: text, a whole number, a number with a fraction, a decimal, a date,
// a date and time, a time, a drop-down of codes, a text through an edit mask
// and a protected text. jlxh has no heading. Every column but jlxh and bz can
// be changed.
extern const char *const kPatients;

// The grid window open on the patients, with rows from cells given as text
// per column name (an empty text leaves the item null).
class GridWindowFixture : public DialogFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    void setRows(const QList<QStringList> &rows, const QStringList &columns);
    // Opens a grid dialog of the grid by its event and runs the script in it.
    template <class W>
    void withDialog(const char *event, const QString &className, std::function<void(W &)> script,
                    const rt::ValueList &args = {})
    {
        rt::testing::whenOpened(className, [script](rt::Window &w) {
            script(static_cast<W &>(w));
            if (w.isOpen())
                w.close();
        });
        grid().triggerEvent(QLatin1String(event), args);
    }

    host::u_qbv_dw &grid() { return window->dw_1; }

    w_testgrid *window = nullptr;
};

} // namespace zivuz::testing
