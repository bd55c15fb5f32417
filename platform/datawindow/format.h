#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <vector>

namespace rt {
class Value;
}

namespace dw {

// A display format of the data window: "yyyy-mm-dd hh:mm", "0.00%", "#,###.0",
// "[general]", "[shortdate] [time]", "@@@-@@@". Sections separated by ';' give,
// for numbers, the positive, negative, zero and null forms; for dates, times
// and texts, the form and the null form. A leading colour ("[red]") is the
// painter's business and is left out of the text.
class DisplayFormat
{
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString &format);

    // The value as the format shows it; an empty format or [general] shows the
    // value as String() does.
    QString apply(const rt::Value &value) const;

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

private:
    struct Section;
    // Read once, shared by copies: a grid applies one format to every row.
    std::shared_ptr<const std::vector<Section>> sections_;

    const Section *section(int index) const;
    int sectionCount() const;
};

// The runtime's shortest text of a double: 15 significant digits, no exponent,
// no trailing zeros ("0.1", "2.675", "1234567.5").
QString plainNumberText(double value);

} // namespace dw
