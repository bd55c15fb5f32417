#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <vector>

namespace rt {

class Value;

// The runtime's display-mask language, one for String(value, mask), the data
// window's display formats and edit masks of numbers and dates:
// "yyyy-mm-dd hh:mm", "0.00%", "#,###.0", "[general]", "[shortdate] [time]",
// "@@@-@@@".
//
// Sections separated by ';' give, for numbers, the positive, negative, zero
// and null forms; for dates, times and texts, the form and the null form.
// Numbers: 0 a digit always shown, # a digit shown when it counts, a ','
// after a digit place groups thousands, '.' the decimal point, '%' shows
// hundredths; rounding is half away from zero on the decimal digits, and the
// negative section shows the value without its sign. Dates and times: yy
// yyyy, m mm mmm mmmm (month), d dd ddd dddd (day, weekday), h hh, m mm after
// an hour or before seconds (minutes), s ss, f… (fractions), AM/PM and a/p
// (a 12-hour clock); the keywords [shortdate], [date], [longdate] and [time].
// Texts: each '@' shows the next character. "…" and '…' quote literal text,
// \x stands for x. A leading colour ("[red]") is the painter's business and is
// left out of the text. An empty format or [general] shows the value as
// String() does.
class DisplayFormat
{
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString &format);

    // The value as the format shows it; a null shows the null form.
    QString apply(const Value &value) const;

    // The parts apply() is made of, for callers that hold plain values.
    // decimalText is a number in plain digits ("-1234.5", no exponent).
    QString number(const QString &decimalText) const;
    QString dateTime(const QDate &date, const QTime &time) const;
    QString date(const QDate &date) const { return dateTime(date, QTime(0, 0)); }
    QString time(const QTime &time) const { return dateTime(QDate(1900, 1, 1), time); }
    QString text(const QString &value) const;
    // The null form: numbers keep it in the fourth section, the others in the second.
    QString null(bool number) const;

    bool isEmpty() const { return sectionCount() == 0; }

    // The format's sections as written, split at the ';' outside quotes.
    static QStringList sections(const QString &format);
    // A date section with its keywords written out in letters: [shortdate]
    // and [date] as the workstation's short date (yyyy/m/d, the Chinese
    // Windows default), [longdate] as yyyy"年"m"月"d"日", [time] as hh:mm:ss.
    static QString withoutDateKeywords(QString section);

private:
    struct Section;
    // Read once, shared by copies: a grid applies one format to every row.
    std::shared_ptr<const std::vector<Section>> sections_;

    const Section *section(int index) const;
    int sectionCount() const;
};

// String(value, mask): the value through the mask; a null gives "".
QString formatValue(const Value &value, const QString &mask);

// The runtime's shortest text of a double: 15 significant digits, no exponent,
// no trailing zeros ("0.1", "2.675", "1234567.5").
QString plainNumberText(double value);

} // namespace rt
