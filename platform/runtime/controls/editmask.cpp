#include "platform/runtime/controls/editmask.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace rt {

namespace {

// The mask's date and time places as Qt's: "mm" is the month until an hour
// place has come, the minutes after it.
QString qtDateFormat(const QString &mask)
{
    QString format;
    bool afterHour = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask.mid(i, 2) == QLatin1String("mm")) {
            format += afterHour ? QLatin1String("mm") : QLatin1String("MM");
            ++i;
            continue;
        }
        afterHour = afterHour || mask[i] == QLatin1Char('h');
        format += mask[i];
    }
    return format;
}

// Every letter place of a date or time mask takes one digit.
QString inputMaskForDate(const QString &mask)
{
    QString input;
    for (const QChar c : mask)
        input += QStringLiteral("ymdhs").contains(c) ? QChar('9') : c;
    return input;
}

// "#" a digit, "a" a letter or digit, "x" any character, "!" an upper-cased
// letter; anything else stands as it is.
QString inputMaskForText(const QString &mask)
{
    QString input;
    for (const QChar c : mask) {
        switch (c.unicode()) {
        case '#': input += QLatin1Char('9'); break;
        case 'a': input += QLatin1Char('N'); break;
        case 'x': input += QLatin1Char('X'); break;
        case '!': input += QLatin1String(">A<"); break;
        default: input += QLatin1Char('\\') + QString(c);
        }
    }
    return input;
}

// A number of at most as many whole and decimal digits as the mask has
// places; group separators may be typed or not.
QRegularExpression numberPattern(const QString &mask)
{
    const int point = mask.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? mask : mask.left(point);
    const QString fraction = point < 0 ? QString() : mask.mid(point + 1);
    const auto places = [](const QString &part) {
        return int(part.count(QLatin1Char('#')) + part.count(QLatin1Char('0')));
    };
    QString pattern = QStringLiteral("-?[0-9,]{0,%1}").arg(places(whole) + places(whole) / 3);
    if (places(fraction) > 0)
        pattern += QStringLiteral("(\\.[0-9]{0,%1})?").arg(places(fraction));
    return QRegularExpression(pattern);
}

} // namespace

EditMask::EditMask()
    : Control(std::make_unique<QLineEdit>())
{
    declareClass(QStringLiteral("editmask"));
    QObject::connect(edit(), &QLineEdit::textEdited, this, [this] { userEdited(); });
    QObject::connect(edit(), &QLineEdit::returnPressed, this, [this] { m_modified.commit(*this); });
}

void EditMask::setMask(MaskDataType type, const QString &mask)
{
    m_type = type;
    m_mask = mask;
    edit()->setValidator(nullptr);
    edit()->setInputMask(QString());
    switch (type) {
    case MaskDataType::Numeric:
        edit()->setValidator(new QRegularExpressionValidator(numberPattern(mask), edit()));
        break;
    case MaskDataType::Date:
    case MaskDataType::DateTime:
    case MaskDataType::Time:
        edit()->setInputMask(inputMaskForDate(mask));
        break;
    case MaskDataType::String:
        if (!mask.isEmpty())
            edit()->setInputMask(inputMaskForText(mask));
        break;
    }
}

QString EditMask::text() const
{
    return edit()->text();
}

void EditMask::setText(const QString &text)
{
    edit()->setText(text);
    m_modified.codeChanged();
}

double EditMask::number() const
{
    QString digits = edit()->text();
    digits.remove(QLatin1Char(','));
    return digits.toDouble();
}

QDate EditMask::date() const
{
    return QDate::fromString(edit()->text().left(m_mask.size()), qtDateFormat(m_mask));
}

void EditMask::setMinMax(double min, double max)
{
    m_min = min;
    m_max = max;
}

bool EditMask::displayOnly() const
{
    return edit()->isReadOnly();
}

void EditMask::setDisplayOnly(bool on)
{
    edit()->setReadOnly(on);
}

bool EditMask::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && m_spin && event->type() == QEvent::KeyPress && !displayOnly()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Control::eventFilter(watched, event);
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return Control::eventFilter(watched, event);
}

void EditMask::step(int direction)
{
    const double by = m_increment * direction;
    if (m_type == MaskDataType::Date) {
        const QDate current = date();
        if (!current.isValid())
            return;
        edit()->setText(current.addDays(qint64(by)).toString(qtDateFormat(m_mask)));
    } else {
        double value = number() + by;
        if (m_min < m_max)
            value = qBound(m_min, value, m_max);
        const int point = m_mask.indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : int(m_mask.size() - point - 1);
        edit()->setText(QString::number(value, 'f', decimals));
    }
    userEdited();
}

void EditMask::userEdited()
{
    m_modified.userChanged();
    triggerEvent(QStringLiteral("editchanged"));
}

void EditMask::commitEdit()
{
    m_modified.commit(*this);
}

void EditMask::keyPressed(QKeyEvent &event)
{
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        m_modified.commit(*this);
}

QLineEdit *EditMask::edit() const
{
    return widgetAs<QLineEdit>();
}

} // namespace rt
