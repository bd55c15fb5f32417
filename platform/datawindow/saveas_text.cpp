#include "platform/datawindow/saveas_text.h"

#include "platform/datawindow/saveas_grid.h"
#include "platform/oracle/gbk.h"

#include <QIODevice>

#include <functional>

namespace dw {

namespace {

// Lines are gathered and written in pieces of about this many characters.
constexpr qsizetype kPiece = 1 << 16;

using Encoder = std::function<QByteArray(QStringView)>;

// Collects the text of a file and writes it in pieces, each encoded once.
class PieceWriter
{
public:
    PieceWriter(QIODevice &out, Encoder encode) : out_(out), encode_(std::move(encode))
    {
        buffer_.reserve(kPiece + 1024);
    }

    QString &buffer() { return buffer_; }

    bool flushIfFull() { return buffer_.size() < kPiece || flush(); }

    bool flush()
    {
        const QByteArray bytes = encode_(buffer_);
        buffer_.clear();
        return out_.write(bytes) == bytes.size();
    }

private:
    QIODevice &out_;
    Encoder encode_;
    QString buffer_;
};

QString htmlEscaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

QByteArray utf8(QStringView text)
{
    return text.toUtf8();
}

} // namespace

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

bool writeDelimited(const SavedGrid &grid, QIODevice &out, QChar separator, bool headings)
{
    PieceWriter writer(out, &oracle::gbk::encode);
    QString &line = writer.buffer();
    const auto field = [&](int column, const QString &text) {
        if (column > 0)
            line += separator;
        line += delimitedField(text, separator);
    };
    if (headings) {
        for (int c = 0; c < grid.columnCount(); ++c)
            field(c, grid.heading(c));
        line += QLatin1String("\r\n");
    }
    for (long r = 1; r <= grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c)
            field(c, grid.text(r, c));
        line += QLatin1String("\r\n");
        if (!writer.flushIfFull())
            return false;
    }
    return writer.flush();
}

bool writeHtmlTable(const SavedGrid &grid, QIODevice &out, bool headings)
{
    PieceWriter writer(out, &utf8);
    QString &html = writer.buffer();
    html += QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>");
    html += htmlEscaped(grid.name());
    html += QLatin1String("</title>\n</head>\n<body>\n<table border=\"1\" cellspacing=\"0\">\n");
    const auto row = [&](const char *cell, const std::function<QString(int)> &text) {
        html += QLatin1String("<tr>");
        for (int c = 0; c < grid.columnCount(); ++c) {
            html += QLatin1Char('<') + QLatin1String(cell) + QLatin1Char('>');
            html += htmlEscaped(text(c));
            html += QLatin1String("</") + QLatin1String(cell) + QLatin1Char('>');
        }
        html += QLatin1String("</tr>\n");
    };
    if (headings)
        row("th", [&](int c) { return grid.heading(c); });
    for (long r = 1; r <= grid.rowCount(); ++r) {
        row("td", [&](int c) { return grid.text(r, c); });
        if (!writer.flushIfFull())
            return false;
    }
    html += QLatin1String("</table>\n</body>\n</html>\n");
    return writer.flush();
}

} // namespace dw
