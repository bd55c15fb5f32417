#pragma once

#include "platform/datawindow/columntype.h"
#include "platform/datawindow/property.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace dw {

// How the rows are laid out. The numbers are the runtime's answers to
// Describe("DataWindow.Processing").
enum class Processing { Tabular = 0, Freeform = 10, Grid = 1, Graph = 3, Crosstab = 4 };
QString processingCode(Processing p);

struct Argument
{
    enum class Type { String, Number, Date, DateTime, Time };
    QString name;
    Type type = Type::String;
    bool list = false;   // an array argument, as in "IN (:codes)"
};

// One entry of a column's code table: what is shown and what is stored.
struct CodeEntry
{
    QString display;
    QString data;
    bool operator==(const CodeEntry &) const = default;
};

struct Column
{
    QString name;
    QString dbName;
    ColumnType type;
    bool key = false;
    bool updatable = false;
    QString initial;
    std::vector<CodeEntry> values;
    // Everything of the column's display object: x, y, width, height, band,
    // visible, protect, format, edit.*, dddw.*, checkbox.*, color, font.* …
    PropertyMap props;

    // The code table in the runtime's text form "display\tdata/display\tdata/".
    QString valuesText() const;
    static std::vector<CodeEntry> parseValues(const QString &text);
};

// A drawn object of a band other than a column: text, compute, line,
// rectangle, ellipse, picture, button, graph, report.
struct DwObject
{
    QString type;
    QString name;
    QString band;
    PropertyMap props;
};

struct Band
{
    QString name;   // header, detail, summary, footer, header.1, trailer.1 …
    PropertyMap props;   // height, color …
};

struct Group
{
    int level = 1;
    QStringList columns;   // a new group starts where any of these changes
    PropertyMap props;     // newpage, resetpagecount …
};

struct UpdateRules
{
    enum class Where { Key, KeyAndUpdatable, KeyAndModified };
    QString table;   // empty: the data window saves nothing
    Where where = Where::Key;
    bool keyInPlace = true;   // change a key by UPDATE rather than DELETE + INSERT
};

struct CrosstabDef
{
    QStringList columns;   // the column keys, one generated group per distinct key
    QStringList rows;      // the row keys
    QStringList values;    // value expressions ("sum(jzrc for crosstab)")
    QStringList source;    // the columns of the retrieved rows
    bool staticMode = false;
};

struct Definition
{
    QString name;
    Processing processing = Processing::Grid;
    std::vector<Argument> arguments;
    QString select;   // empty for an external data window
    UpdateRules update;
    std::vector<Column> columns;
    std::vector<Band> bands;
    std::vector<DwObject> objects;
    std::vector<Group> groups;
    QString sort;
    QString filter;
    std::optional<CrosstabDef> crosstab;
    // DataWindow-level properties: color, zoom, units, print.* …
    PropertyMap props;

    bool isExternal() const { return select.isEmpty(); }

    // Lookups by name, without regard to case, as the runtime resolves names.
    int columnNumber(const QString &name) const;   // 1-based, 0 when unknown
    // By name, else by database name, the name trimmed; 1-based, 0 when unknown.
    int findColumn(const QString &nameOrDbName) const;
    const Column *column(const QString &name) const;
    Column *column(const QString &name);
    const DwObject *object(const QString &name) const;
    DwObject *object(const QString &name);
    const Band *band(const QString &name) const;
    Band *band(const QString &name);
};

} // namespace dw
