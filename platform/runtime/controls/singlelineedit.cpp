/*
 * Wraps a Qt line edit and keeps apart what the user types from what code sets. Typing goes
 * through userEdited, which forces the case, tells m_modified of the change and raises
 * editchanged; setText only tells m_modified that code changed the text. Enter, Tab, Backtab and
 * commitEdit all lead to m_modified.commit.
 */
#include "platform/runtime/controls/singlelineedit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace rt {

SingleLineEdit::SingleLineEdit()
    : Control(std::make_unique<QLineEdit>())
{
    declareClass(QStringLiteral("singlelineedit"));
    QObject::connect(edit(), &QLineEdit::textEdited, this,
                     [this](const QString &text) { userEdited(text); });
    QObject::connect(edit(), &QLineEdit::returnPressed, this, [this] { m_modified.commit(*this); });
}

QString SingleLineEdit::text() const
{
    return edit()->text();
}

void SingleLineEdit::setText(const QString &text)
{
    edit()->setText(text);
    m_modified.codeChanged();
}

bool SingleLineEdit::password() const
{
    return edit()->echoMode() == QLineEdit::Password;
}

void SingleLineEdit::setPassword(bool on)
{
    edit()->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void SingleLineEdit::setTextCase(TextCase textCase)
{
    // Text already in the field keeps its case until the user's next edit.
    m_textCase = textCase;
}

void SingleLineEdit::setLimit(int characters)
{
    m_limit = characters;
    // 32767 is QLineEdit's own default and stands for no limit here; m_limit still keeps what the
    // caller gave.
    edit()->setMaxLength(characters > 0 ? characters : 32767);
}

bool SingleLineEdit::displayOnly() const
{
    return edit()->isReadOnly();
}

void SingleLineEdit::setDisplayOnly(bool on)
{
    edit()->setReadOnly(on);
}

int SingleLineEdit::selectText(int start, int length)
{
    // Both values are clamped to the text: on "hello", start 2 and length 10 give from 1 and count
    // 4.
    const int from = qBound(0, start - 1, int(edit()->text().size()));
    const int count = qBound(0, length, int(edit()->text().size()) - from);
    edit()->setSelection(from, count);
    return count;
}

QString SingleLineEdit::selectedText() const
{
    return edit()->selectedText();
}

void SingleLineEdit::commitEdit()
{
    m_modified.commit(*this);
}

void SingleLineEdit::keyPressed(QKeyEvent &event)
{
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        m_modified.commit(*this);
}

void SingleLineEdit::userEdited(const QString &text)
{
    // The case is forced as the user types, so the field never shows the
    // other case even for a moment.
    if (m_textCase != TextCase::Any) {
        const QString forced = m_textCase == TextCase::Upper ? text.toUpper() : text.toLower();
        if (forced != text) {
            const int cursor = edit()->cursorPosition();
            // setText does not emit textEdited, so userEdited is not entered again, but it moves
            // the caret to the end, hence the restored position.
            edit()->setText(forced);
            edit()->setCursorPosition(cursor);
        }
    }
    m_modified.userChanged();
    triggerEvent(QStringLiteral("editchanged"));
}

QLineEdit *SingleLineEdit::edit() const
{
    return widgetAs<QLineEdit>();
}

} // namespace rt
