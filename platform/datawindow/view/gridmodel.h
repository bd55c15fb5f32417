#pragma once

#include "platform/datawindow/propertyvalue.h"

#include "platform/datawindow/definition.h"
#include "platform/runtime/format.h"

#include <QAbstractTableModel>

#include <QColor>
#include <QFont>

#include <memory>
#include <optional>
#include <vector>

namespace dw {

class DataWindow;
class RowsContext;

// The primary buffer of a grid data window as a table for Qt's views: one
// column per visible column in the order of their x positions, headed by the
// header band's heading texts in the headings' own colours, fonts and
// alignment; each cell shown as the column's display format (its edit mask
// where a number or date column has no format), code table, check box or
// password mask make it, in the colours, font and alignment its properties
// give for that row. Only the rows a view asks for are formatted, so a year of
// registrations shows at once.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(const DataWindow &dw, QObject *parent = nullptr);
    ~GridModel() override;

    // The data window's object, rows or properties changed: everything is read anew.
    void refresh();
    // One item changed.
    void itemChanged(long row, int column);
    // Expressions see the new current row (a highlight of the current row follows it).
    void currentRowChanged(long row);
    // Rows were selected or deselected: their colours change, nothing else.
    void selectionChanged();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The data window column shown in a view column, and back (0 / -1 when none:
    // a computed field of the detail band is a view column of its own).
    int dwColumn(int viewColumn) const;
    // The name of the column or computed field a view column shows.
    QString objectName(int viewColumn) const;
    int viewColumn(int dwColumn) const;
    // The header band's text object that heads a view column ("" when none does).
    QString headingObject(int viewColumn) const;
    // The column's width in window units, as its definition sets it.
    int widthUnits(int viewColumn) const;
    // The text a cell shows (what the model's display role answers).
    QString displayText(long row, int dwColumn) const;
    // What a copy of a cell puts on the clipboard: the text it shows, the
    // value of a check box.
    QString copyText(long row, int viewColumn) const;
    // A row's copies, in the order of the view's columns, joined by tabs.
    QString copyText(long row) const;

private:
    struct Shown
    {
        int column = 0;          // data window column number, 0 for a computed field
        int compute = -1;        // index of the detail band's computed field
        QString heading;
        QString headingObject;
        int width = 0;           // window units
        QString format;          // constant form; per-row forms come from the reader
        bool checkbox = false;
        bool password = false;
        bool codeTable = false;
        QString checkedValue;
        // What does not change from row to row, read once: a view asks for
        // these for every cell it draws.
        std::optional<QFont> font;
        std::optional<QColor> background;
        std::optional<QColor> color;
        std::optional<int> alignment;
    };

    const DataWindow &dw_;
    std::vector<Shown> shown_;
    std::unique_ptr<RowsContext> context_;
    PropertyReader reader_;
    mutable QHash<QString, rt::DisplayFormat> formats_;
    mutable QHash<QString, Expression> computes_;

    void readColumns();
    const DwObject *headingFor(const QString &column, int x) const;
    QVariant headingData(const Shown &s, int role) const;
    const rt::DisplayFormat &format(const QString &text) const;
    const PropertyMap &propsOf(const Shown &s) const;
    void readConstants(Shown &s) const;
    rt::Value computeValue(const Shown &s, long row) const;
    QString formatted(const Shown &s, const rt::Value &value, long row) const;
};

} // namespace dw
