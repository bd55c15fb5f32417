/*
 * Turns the row states of a data set into the SQL statements that save them. planUpdate checks the
 * table name, has tableColumns pick the columns that matter, then walks the buffers and calls
 * deleteFor, updateFor or insertFor for a row. Those build their text through a StatementBuilder,
 * which numbers placeholders and collects values in step. Names pass isIdentifier before they
 * enter the SQL, and values go in as binds. A refusal can come after some statements were already
 * added, so a caller has to look at ok() before sending any.
 */
#include "platform/datawindow/updateplan.h"

namespace dw {

namespace {

// Names from the definition end up in SQL text; anything but a plain
// identifier (optionally schema-qualified) is refused rather than quoted.
bool isIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    // Every part between dots must stand as a name by itself, so "a..b" and "yhb." are refused for
    // their empty part. Letters are Unicode letters, so Chinese names pass; digits, $ and # may
    // follow the first character but not begin a part.
    for (const QString &part : name.split(QLatin1Char('.'))) {
        if (part.isEmpty() || !(part[0].isLetter() || part[0] == QLatin1Char('_')))
            return false;
        for (QChar c : part) {
            if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
                  || c == QLatin1Char('#')))
                return false;
        }
    }
    return true;
}

// The columns of the update table: their numbers and their names in it.
struct TableColumn
{
    // Counted from 1, the position in Definition::columns, as the DataSet item calls take it.
    int number;
    QString name;
    bool key;
    bool updatable;
};

// Fills out with the key or updatable columns of the update table. Only the last part of the table
// name is compared, ignoring case: for table "dbo.yhb", the name "yhb.xtxh" and the name
// "dbo.yhb.xtxh" both give column xtxh. A name without a table is taken to belong to the update
// table.
bool tableColumns(const Definition &d, std::vector<TableColumn> &out, QString &error)
{
    const QString table = d.update.table.section(QLatin1Char('.'), -1);
    for (size_t i = 0; i < d.columns.size(); ++i) {
        const Column &c = d.columns[i];
        // Skipped before the name check, so an expression in a column that is neither key nor
        // updatable does not stop the save.
        if (!c.key && !c.updatable)
            continue;
        const qsizetype dot = c.dbName.lastIndexOf(QLatin1Char('.'));
        const QString owner = dot < 0 ? QString() : c.dbName.left(dot).section(QLatin1Char('.'), -1);
        const QString name = dot < 0 ? c.dbName : c.dbName.mid(dot + 1);
        if (!owner.isEmpty() && owner.compare(table, Qt::CaseInsensitive) != 0)
            continue;   // a column of another table of the select
        if (!isIdentifier(name)) {
            error = QStringLiteral("column %1 cannot be saved: its database name \"%2\" is not a column")
                        .arg(c.name, c.dbName);
            return false;
        }
        out.push_back(TableColumn{int(i) + 1, name, c.key, c.updatable});
    }
    return true;
}

// Gathers one statement's values while its text is being written. Placeholders are numbered in the
// order bind is called, so calls must follow the order of the text. take() moves the statement
// out, which ends the builder's use.
class StatementBuilder
{
public:
    StatementBuilder(UpdateStatement::Kind kind, DataSet::RowId row) { s_.kind = kind; s_.row = row; }

    QString bind(const Cell &value)
    {
        // Added before the size is read, so the first value is :1.
        s_.binds.push_back(value);
        return QStringLiteral(":%1").arg(s_.binds.size());
    }
    // "col = :n", or "col IS NULL" for a null.
    QString match(const QString &column, const Cell &value)
    {
        // In SQL "col = NULL" is never true, so the row would not be found. This branch uses no
        // placeholder, and the next bound value takes the number it would have had.
        if (std::holds_alternative<std::monostate>(value))
            return column + QStringLiteral(" IS NULL");
        return column + QStringLiteral(" = ") + bind(value);
    }
    UpdateStatement take(QString sql)
    {
        s_.sql = std::move(sql);
        return std::move(s_);
    }

private:
    UpdateStatement s_;
};

// Key columns are always compared; updatable ones join in by the where rule. The values are the
// originals, since the database row still holds those even if the user changed the key. Without a
// key column the result could be empty, so planUpdate refuses deletes and updates in that case
// before coming here.
QString whereClause(const Definition &d, const DataSet &data, DataSet::RowId id,
                    const std::vector<TableColumn> &columns, StatementBuilder &b)
{
    QStringList terms;
    for (const TableColumn &c : columns) {
        bool use = c.key;
        if (!use && c.updatable) {
            use = d.update.where == UpdateRules::Where::KeyAndUpdatable
                || (d.update.where == UpdateRules::Where::KeyAndModified
                    && data.itemModifiedById(id, c.number));
        }
        if (use)
            terms << b.match(c.name, data.originalById(id, c.number));
    }
    return terms.join(QStringLiteral(" AND "));
}

std::optional<UpdateStatement> deleteFor(const Definition &d, const DataSet &data, DataSet::RowId id,
                                         const std::vector<TableColumn> &columns)
{
    StatementBuilder b(UpdateStatement::Kind::Delete, id);
    const QString where = whereClause(d, data, id, columns, b);
    return b.take(QStringLiteral("DELETE FROM %1 WHERE %2").arg(d.update.table, where));
}

// Sets just the changed updatable columns, and gives no statement when there are none. A column
// set to null is bound like any other value, unlike in the WHERE clause.
std::optional<UpdateStatement> updateFor(const Definition &d, const DataSet &data, DataSet::RowId id,
                                         const std::vector<TableColumn> &columns)
{
    StatementBuilder b(UpdateStatement::Kind::Update, id);
    QStringList sets;
    for (const TableColumn &c : columns) {
        if (c.updatable && data.itemModifiedById(id, c.number))
            sets << c.name + QStringLiteral(" = ") + b.bind(data.itemById(id, c.number));
    }
    if (sets.isEmpty())
        return std::nullopt;
    // Has to follow the SET loop, as both share the builder: after two set columns the first
    // condition is :3.
    const QString where = whereClause(d, data, id, columns, b);
    return b.take(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(d.update.table, sets.join(QStringLiteral(", ")), where));
}

// Names every updatable column, changed or not, with its current value, nulls included. A key
// column that is not updatable is left out.
std::optional<UpdateStatement> insertFor(const Definition &d, const DataSet &data, DataSet::RowId id,
                                         const std::vector<TableColumn> &columns)
{
    StatementBuilder b(UpdateStatement::Kind::Insert, id);
    QStringList names;
    QStringList values;
    for (const TableColumn &c : columns) {
        if (!c.updatable)
            continue;
        names << c.name;
        values << b.bind(data.itemById(id, c.number));
    }
    if (names.isEmpty())
        return std::nullopt;
    return b.take(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(d.update.table, names.join(QStringLiteral(", ")),
                           values.join(QStringLiteral(", "))));
}

} // namespace

UpdatePlan planUpdate(const Definition &d, const DataSet &data)
{
    UpdatePlan plan;
    if (d.update.table.isEmpty()) {
        plan.error = QStringLiteral("data window %1 names no update table").arg(d.name);
        return plan;
    }
    if (!isIdentifier(d.update.table)) {
        plan.error = QStringLiteral("update table \"%1\" is not a table name").arg(d.update.table);
        return plan;
    }
    std::vector<TableColumn> columns;
    if (!tableColumns(d, columns, plan.error))
        return plan;
    // Looks at the columns tableColumns kept, so a key of another table does not count. The lack
    // of a key is reported only at a row that needs one; new rows can be inserted without it.
    const bool hasKey = std::any_of(columns.begin(), columns.end(),
                                    [](const TableColumn &c) { return c.key; });

    auto add = [&](std::optional<UpdateStatement> s) {
        if (s)
            plan.statements.push_back(std::move(*s));
    };
    for (DataSet::RowId id : data.rows(Buffer::Delete)) {
        if (!hasKey) {
            plan.error = QStringLiteral("data window %1 has no key column to find a deleted row by").arg(d.name);
            return plan;
        }
        add(deleteFor(d, data, id, columns));
    }
    for (Buffer buffer : {Buffer::Primary, Buffer::Filter}) {
        for (DataSet::RowId id : data.rows(buffer)) {
            switch (data.rowStatusById(id)) {
            case ItemStatus::DataModified:
                if (!hasKey) {
                    plan.error = QStringLiteral("data window %1 has no key column to find a changed row by").arg(d.name);
                    return plan;
                }
                add(updateFor(d, data, id, columns));
                break;
            case ItemStatus::NewModified:
                add(insertFor(d, data, id, columns));
                break;
            // Rows in any other state have nothing to send.
            default:
                break;
            }
        }
    }
    return plan;
}

} // namespace dw
