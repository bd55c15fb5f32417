/*
 * Writes a DataWindow's rows to a QIODevice as separator-delimited GBK text or as a UTF-8 HTML
 * table. Both writers send their opening text first, then give writeRows a function that appends a
 * single row, which it runs over blocks of rows to get encoded bytes. Group band lines are
 * prepared beforehand in maps keyed by row, and the row function only looks them up. A failed
 * write makes the writers return false, and what was already written stays in the device.
 */
#include "platform/datawindow/saveas_text.h"

#include "platform/base/gbk.h"
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/saveas_blocks.h"
#include "platform/datawindow/saveas_grid.h"
#include "platform/datawindow/print_pagination.h"
#include "platform/datawindow/view/bandpainter.h"

#include <QIODevice>

#include <functional>
#include <map>

namespace dw {

namespace {

using Encoder = QByteArray (*)(QStringView);
using CellText = std::function<QString(int column)>;
// Appends one row of the grid to a file's text.
using RowAppender = std::function<void(const SavedGrid &grid, long row, QString &text)>;

QByteArray utf8(QStringView text)
{
    return text.toUtf8();
}

// A short write counts as failure, and so does the -1 that QIODevice returns on error.
bool writeAll(QIODevice &out, const QByteArray &bytes)
{
    return out.write(bytes) == bytes.size();
}

// Each block of rows becomes text and bytes on a worker; the bytes are written here.
bool writeRows(const DataWindow &dw, QIODevice &out, const RowAppender &append, Encoder encode)
{
    return forEachRowBlock<QByteArray>(
        dw.rowCount(),
        [&](long first, long last) {
            // Each block builds its own grid, which is why a RowAppender receives the grid as a
            // parameter. Anything else an appender captures is shared between blocks and must only
            // be read.
            const SavedGrid grid(dw);
            QString text;
            for (long r = first; r <= last; ++r)
                append(grid, r, text);
            return encode(text);
        },
        [&](QByteArray &bytes) { return writeAll(out, bytes); });
}

void appendLine(QString &text, int columns, QChar separator, const CellText &cell)
{
    for (int c = 0; c < columns; ++c) {
        // Empty cells keep their place: "a", "" and "b" with a comma give a,,b.
        if (c > 0)
            text += separator;
        text += delimitedField(cell(c), separator);
    }
    text += QLatin1String("\r\n");
}

// The lines of the group bands, by the row they stand before (headers) or after (trailers).
struct GroupLines
{
    std::map<long, QString> before;
    std::map<long, QString> after;
};

bool isTextObject(const DwObject &o)
{
    return o.type == QLatin1String("text") || o.type == QLatin1String("compute");
}

// One line for a group band drawn for a row; empty when the band shows no text there.
QString groupBandLine(const DataWindow &dw, const SavedGrid &grid, const BandPainter &texts, const QString &band,
                      long row, QChar separator)
{
    QStringList cells(grid.columnCount());
    bool any = false;
    for (const DwObject &o : dw.definition().objects) {
        if (o.band != band || !isTextObject(o) || !texts.isShown(o.props, row))
            continue;
        const QString text = texts.textOf(o, row);
        if (text.isEmpty())
            continue;
        // Objects that fall in the same column share a cell, in definition order: "Total" and "42"
        // become "Total 42". The column found from x indexes cells directly, so it must lie within
        // columnCount().
        QString &cell = cells[grid.columnAt(o.props.intValue(QStringLiteral("x")))];
        cell += cell.isEmpty() ? text : QLatin1Char(' ') + text;
        any = true;
    }
    QString line;
    // Without this test, a band with no text would give a line of bare separators instead of the
    // empty string that groupLines skips.
    if (any)
        appendLine(line, grid.columnCount(), separator, [&](int c) { return cells[c]; });
    return line;
}

// Worked out before the rows are written: a group's aggregates read all of
// its rows, which one block of rows on a worker does not hold.
GroupLines groupLines(const DataWindow &dw, const SavedGrid &grid, QChar separator)
{
    GroupLines lines;
    if (dw.definition().groups.empty())
        return lines;
    const BandPainter texts(dw);
    for (const RowBand &b : rowBands(dw.definition(), dw.data())) {
        // The dot matters: "header.1" is a group band, while a plain "header" is passed over.
        const bool header = b.band.startsWith(QLatin1String("header."));
        if (!header && !b.band.startsWith(QLatin1String("trailer.")))
            continue;
        const QString line = groupBandLine(dw, grid, texts, b.band, b.row, separator);
        // Appending keeps all lines when several bands share a row, such as nested group headers,
        // in the order rowBands gives them.
        if (!line.isEmpty())
            (header ? lines.before : lines.after)[b.row] += line;
    }
    return lines;
}

QString htmlEscaped(const QString &text)
{
    // The apostrophe is replaced after the general escaping; the other way round, the ampersand of
    // its entity would be escaped again.
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

void appendHtmlRow(QString &html, const QString &tag, int columns, const CellText &cell)
{
    html += QLatin1String("<tr>");
    for (int c = 0; c < columns; ++c)
        html += QLatin1Char('<') + tag + QLatin1Char('>') + htmlEscaped(cell(c)) + QLatin1String("</") + tag + QLatin1Char('>');
    html += QLatin1String("</tr>\n");
}

} // namespace

// With a comma, a"b becomes "a""b" in quotes. With a tab separator a quote mark alone does not
// cause quoting, so a"b stays as it is, but a field holding a tab or line break is still quoted
// and its quote marks doubled.
QString delimitedField(const QString &text, QChar separator)
{
    const bool quoted = text.contains(separator) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))
        || (separator != QLatin1Char('\t') && text.contains(QLatin1Char('"')));
    if (!quoted)
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

bool writeDelimited(const DataWindow &dw, QIODevice &out, QChar separator, bool headings, bool withGroups)
{
    // Declared outside the inner scope because the row function below refers to it, whereas the
    // grid is needed only for the bands and headings.
    GroupLines bands;
    {
        const SavedGrid grid(dw);
        if (withGroups)
            bands = groupLines(dw, grid, separator);
        if (headings) {
            QString line;
            appendLine(line, grid.columnCount(), separator, [&](int c) { return grid.heading(c); });
            if (!writeAll(out, gbk::encode(line)))
                return false;
        }
    }
    // Uses find because operator[] would insert missing rows into maps that the blocks share.
    const auto bandAt = [](const std::map<long, QString> &lines, long r, QString &text) {
        if (const auto it = lines.find(r); it != lines.end())
            text += it->second;
    };
    const RowAppender row = [&](const SavedGrid &grid, long r, QString &text) {
        bandAt(bands.before, r, text);
        appendLine(text, grid.columnCount(), separator, [&](int c) { return grid.text(r, c); });
        bandAt(bands.after, r, text);
    };
    return writeRows(dw, out, row, &gbk::encode);
}

bool writeHtmlTable(const DataWindow &dw, QIODevice &out, bool headings)
{
    const SavedGrid grid(dw);
    // The declared charset must match the encoders used below, toUtf8 here and utf8 for the rows.
    QString html = QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
        + htmlEscaped(grid.name())
        + QLatin1String("</title>\n</head>\n<body>\n<table border=\"1\" cellspacing=\"0\">\n");
    if (headings)
        appendHtmlRow(html, QStringLiteral("th"), grid.columnCount(), [&](int c) { return grid.heading(c); });
    if (!writeAll(out, html.toUtf8()))
        return false;
    const RowAppender row = [](const SavedGrid &g, long r, QString &text) {
        appendHtmlRow(text, QStringLiteral("td"), g.columnCount(), [&](int c) { return g.text(r, c); });
    };
    // The closing tags are written only if all rows succeeded; with no rows the table is still
    // closed properly.
    return writeRows(dw, out, row, &utf8)
        && writeAll(out, QByteArrayLiteral("</table>\n</body>\n</html>\n"));
}

} // namespace dw
