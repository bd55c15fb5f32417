/*
 * Answers textual property requests against a definition. A request is split into items; an item
 * starting with "evaluate" goes to the caller's evaluator, and any other is resolved to a target
 * and handed to the function for that kind of target. Those functions answer from the structure's
 * own fields first, then from the stored property map, then from a table of defaults, and last
 * with a marker for a missing value. Nothing here changes the definition.
 */
#include "platform/datawindow/describe.h"

#include "platform/datawindow/graphdefinition.h"
#include "platform/datawindow/propertypath.h"

#include <QHash>

namespace dw {

namespace {

const QString kInvalid = QStringLiteral("!");
const QString kNoValue = QStringLiteral("?");

QString yesNo(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }

// The runtime's answers for properties a definition does not set.
const QHash<QString, QString> &dataWindowDefaults()
{
    // Keys must be lower case, because fromMap lowers the requested name before it looks here. An
    // entry with an empty string still counts as known: print.documentname answers an empty text,
    // where an absent key would answer "!".
    static const QHash<QString, QString> d = {
        {QStringLiteral("units"), QStringLiteral("0")},
        {QStringLiteral("zoom"), QStringLiteral("100")},
        {QStringLiteral("color"), QStringLiteral("16777215")},
        {QStringLiteral("readonly"), QStringLiteral("no")},
        {QStringLiteral("print.orientation"), QStringLiteral("0")},
        {QStringLiteral("print.paper.size"), QStringLiteral("0")},
        {QStringLiteral("print.paper.source"), QStringLiteral("0")},
        {QStringLiteral("print.margin.top"), QStringLiteral("96")},
        {QStringLiteral("print.margin.bottom"), QStringLiteral("96")},
        {QStringLiteral("print.margin.left"), QStringLiteral("110")},
        {QStringLiteral("print.margin.right"), QStringLiteral("110")},
        {QStringLiteral("print.columns"), QStringLiteral("1")},
        {QStringLiteral("print.columns.width"), QStringLiteral("0")},
        {QStringLiteral("print.quality"), QStringLiteral("0")},
        {QStringLiteral("print.scale"), QStringLiteral("100")},
        // 0 prints in black and white (the page setup's 单色打印), 1 in colour.
        {QStringLiteral("print.color"), QStringLiteral("1")},
        {QStringLiteral("print.copies"), QStringLiteral("1")},
        {QStringLiteral("print.collate"), QStringLiteral("yes")},
        {QStringLiteral("print.documentname"), QString()},
        {QStringLiteral("print.prompt"), QStringLiteral("no")},
        {QStringLiteral("print.preview"), QStringLiteral("no")},
        {QStringLiteral("print.preview.zoom"), QStringLiteral("100")},
        {QStringLiteral("print.preview.rulers"), QStringLiteral("no")},
    };
    return d;
}

const QHash<QString, QString> &columnDefaults()
{
    // These apply when the column's own map has no such property, so a column without an edit
    // style answers "edit". A name that is missing here too answers "?".
    static const QHash<QString, QString> d = {
        {QStringLiteral("band"), QStringLiteral("detail")},
        {QStringLiteral("visible"), QStringLiteral("1")},
        {QStringLiteral("protect"), QStringLiteral("0")},
        {QStringLiteral("x"), QStringLiteral("0")},
        {QStringLiteral("y"), QStringLiteral("0")},
        {QStringLiteral("width"), QStringLiteral("0")},
        {QStringLiteral("height"), QStringLiteral("0")},
        {QStringLiteral("border"), QStringLiteral("0")},
        {QStringLiteral("color"), QStringLiteral("0")},
        {QStringLiteral("background.color"), QStringLiteral("16777215")},
        {QStringLiteral("alignment"), QStringLiteral("0")},
        {QStringLiteral("format"), QStringLiteral("[general]")},
        {QStringLiteral("pointer"), QStringLiteral("arrow!")},
        {QStringLiteral("tabsequence"), QStringLiteral("0")},
        {QStringLiteral("edit.style"), QStringLiteral("edit")},
        {QStringLiteral("edit.case"), QStringLiteral("any")},
        {QStringLiteral("edit.limit"), QStringLiteral("0")},
        {QStringLiteral("tag"), QString()},
    };
    return d;
}

const QHash<QString, QString> &objectDefaults()
{
    // There is no entry for band or text: describeObject takes the band from the object's field
    // and decides itself what an absent text means.
    static const QHash<QString, QString> d = {
        {QStringLiteral("visible"), QStringLiteral("1")},
        {QStringLiteral("x"), QStringLiteral("0")},
        {QStringLiteral("y"), QStringLiteral("0")},
        {QStringLiteral("width"), QStringLiteral("0")},
        {QStringLiteral("height"), QStringLiteral("0")},
        {QStringLiteral("border"), QStringLiteral("0")},
        {QStringLiteral("color"), QStringLiteral("0")},
        {QStringLiteral("alignment"), QStringLiteral("0")},
        {QStringLiteral("pointer"), QStringLiteral("arrow!")},
        {QStringLiteral("tag"), QString()},
    };
    return d;
}

// A stored property wins over the default, even when its text is empty. The caller chooses the
// last resort through missing: "!" for the data window, "?" for columns, objects and bands.
QString fromMap(const PropertyMap &props, const QString &property,
                const QHash<QString, QString> &defaults, const QString &missing)
{
    if (const Property *p = props.find(property))
        return p->text();
    return defaults.value(property.toLower(), missing);
}

QString describeDataWindow(const Definition &d, const QString &property)
{
    // The lowered copy serves the comparisons below; the map lookup at the end gets the name as it
    // was asked.
    const QString p = property.toLower();
    if (p == QLatin1String("column.count"))
        return QString::number(d.columns.size());
    if (p == QLatin1String("table.select"))
        return d.select;
    if (p == QLatin1String("table.updatetable"))
        return d.update.table;
    if (p == QLatin1String("table.updatewhere"))
        return QString::number(int(d.update.where));
    if (p == QLatin1String("table.sort"))
        return d.sort;
    if (p == QLatin1String("table.filter"))
        return d.filter;
    if (p == QLatin1String("processing"))
        return processingCode(d.processing);
    // An unknown property of the data window itself is invalid, so DataWindow.NoSuchThing answers
    // "!", while an unknown property of a column answers "?".
    return fromMap(d.props, property, dataWindowDefaults(), kInvalid);
}

QString describeColumn(const Definition &d, int index, const QString &property)
{
    // The index counts from 0 and must lie within the vector, as it is not checked here.
    const Column &c = d.columns[size_t(index)];
    const QString p = property.toLower();
    if (p == QLatin1String("name"))
        return c.name;
    if (p == QLatin1String("dbname"))
        return c.dbName;
    if (p == QLatin1String("coltype"))
        return c.type.text();
    if (p == QLatin1String("key"))
        return yesNo(c.key);
    if (p == QLatin1String("update"))
        return yesNo(c.updatable);
    if (p == QLatin1String("initial"))
        return c.initial;
    if (p == QLatin1String("values"))
        return c.valuesText();
    // Ids count from 1 like the "#n" names, so the column at index 1 answers "2".
    if (p == QLatin1String("id"))
        return QString::number(index + 1);
    if (p == QLatin1String("type"))
        return QStringLiteral("column");
    return fromMap(c.props, property, columnDefaults(), kNoValue);
}

QString describeObject(const Definition &d, int index, const QString &property)
{
    const DwObject &o = d.objects[size_t(index)];
    const QString p = property.toLower();
    if (p == QLatin1String("name"))
        return o.name;
    if (p == QLatin1String("type"))
        return o.type;
    if (p == QLatin1String("band"))
        return o.band;
    // The graph code is asked before the general lookup. When it returns no answer, the property
    // is treated like that of any other object.
    if (o.type == QLatin1String("graph")) {
        if (const auto answer = describeGraphProperty(o, property))
            return *answer;
    }
    // A text object without a stored text is simply blank and answers an empty string; for other
    // types the missing text is "?". This has to come before fromMap, which would answer "?" for
    // both.
    if (p == QLatin1String("text") && !o.props.contains(property))
        return o.type == QLatin1String("text") ? QString() : kNoValue;
    return fromMap(o.props, property, objectDefaults(), kNoValue);
}

QString describeBand(const Definition &d, int index, const QString &property)
{
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("height"), QStringLiteral("0")},
        {QStringLiteral("color"), QStringLiteral("16777215")},
    };
    return fromMap(d.bands[size_t(index)].props, property, defaults, kNoValue);
}

// Splits a request into its paths at blanks outside quotes and parentheses.
QStringList splitRequest(const QString &request)
{
    // Quotes and depth together decide whether a blank separates. In "Evaluate('PageCount()', 0)
    // #1.Name" the blank after the comma is at depth 1 and stays, the one after the closing
    // parenthesis is at depth 0 and splits, giving two items.
    QStringList out;
    QString current;
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < request.size(); ++i) {
        const QChar ch = request[i];
        // Inside quotes everything is copied and parentheses are not counted, so an expression
        // with an unpaired one cannot upset the depth. An unclosed quote runs to the end of the
        // request and leaves one last item.
        if (!quote.isNull()) {
            current += ch;
            // The character after a tilde is copied unexamined, so ~' does not end the quoted
            // text. The tilde is kept for whoever reads the item later.
            if (ch == QLatin1Char('~') && i + 1 < request.size())
                current += request[++i];
            else if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"'))
            quote = ch;
        else if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        // The test is <= 0 rather than == 0 so that a stray closing parenthesis, which takes the
        // depth below zero, does not stop the splitting.
        if (ch.isSpace() && depth <= 0) {
            // A run of several blanks leaves current empty and adds no item, so it produces no
            // extra answer line.
            if (!current.isEmpty())
                out.append(current);
            current.clear();
            continue;
        }
        current += ch;
    }
    if (!current.isEmpty())
        out.append(current);
    return out;
}

// Evaluate('expression', row) with the expression in either kind of quotes.
QString describeEvaluate(const QString &item, const DescribeContext &context)
{
    const qsizetype open = item.indexOf(QLatin1Char('('));
    // An empty std::function tests false here; calling it further down would throw.
    if (open < 0 || !item.endsWith(QLatin1Char(')')) || !context.evaluate)
        return kInvalid;
    // Both outer parentheses are dropped. For "Evaluate('PageCount()',0)" open is 8 and the size
    // 25, so 15 characters from position 9 remain: 'PageCount()',0.
    const QString inner = item.mid(open + 1, item.size() - open - 2).trimmed();
    if (inner.isEmpty() || (inner[0] != QLatin1Char('\'') && inner[0] != QLatin1Char('"')))
        return kInvalid;
    const QChar quote = inner[0];
    QString expression;
    // Scanning starts behind the opening quote and stops on its unescaped match. The other kind of
    // quote is ordinary text within the expression.
    qsizetype i = 1;
    for (; i < inner.size(); ++i) {
        if (inner[i] == QLatin1Char('~') && i + 1 < inner.size()) {
            expression += inner[i];
            expression += inner[++i];   // escapes stay for the expression's own lexer
        } else if (inner[i] == quote) {
            break;
        } else {
            expression += inner[i];
        }
    }
    // i rests on the closing quote, or at the end when none was found. The second case is rejected
    // below, as is anything but a comma after the quote.
    const QString after = inner.mid(i + 1).trimmed();
    if (i >= inner.size() || !after.startsWith(QLatin1Char(',')))
        return kInvalid;
    bool ok = false;
    // The rest after the comma must be one whole number; an empty or non-numeric row clears ok and
    // the evaluator is not called.
    const long row = after.mid(1).trimmed().toLong(&ok);
    return ok ? context.evaluate(expression, row) : kInvalid;
}

} // namespace

QString describeProperty(const Definition &d, const QString &path)
{
    // Resolving yields the kind, an index into the vector of that kind, and the remaining property
    // name. No target means the path names nothing in this definition, hence "!".
    const auto target = resolvePropertyPath(d, path);
    if (!target)
        return kInvalid;
    switch (target->kind) {
    case PropertyTarget::Kind::DataWindow:
        return describeDataWindow(d, target->property);
    case PropertyTarget::Kind::Column:
        return describeColumn(d, target->index, target->property);
    case PropertyTarget::Kind::Band:
        return describeBand(d, target->index, target->property);
    case PropertyTarget::Kind::Object:
        return describeObject(d, target->index, target->property);
    }
    return kInvalid;
}

QString describe(const Definition &d, const QString &request, const DescribeContext &context)
{
    QStringList answers;
    for (const QString &item : splitRequest(request)) {
        // Only the prefix is compared, without regard to case; describeEvaluate checks the rest of
        // the form.
        if (item.startsWith(QLatin1String("evaluate"), Qt::CaseInsensitive))
            answers.append(describeEvaluate(item, context));
        else
            answers.append(describeProperty(d, item));
    }
    // Answers keep the order of the request, and an empty request gives an empty string. An answer
    // such as a select may itself contain line breaks, so lines do not always match items one to
    // one.
    return answers.join(QLatin1Char('\n'));
}

} // namespace dw
