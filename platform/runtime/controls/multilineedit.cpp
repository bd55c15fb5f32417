#include "platform/runtime/controls/multilineedit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace rt {

MultiLineEdit::MultiLineEdit()
    : Control(std::make_unique<QPlainTextEdit>())
{
    declareClass(QStringLiteral("multilineedit"));
    // Tab moves to the next control, as in every field of the runtime.
    edit()->setTabChangesFocus(true);
    QObject::connect(edit(), &QPlainTextEdit::textChanged, this, [this] { changed(); });
}

QString MultiLineEdit::text() const
{
    return edit()->toPlainText();
}

void MultiLineEdit::setText(const QString &text)
{
    m_settingText = true;
    edit()->setPlainText(text);
    m_settingText = false;
    m_modified.codeChanged();
}

bool MultiLineEdit::displayOnly() const
{
    return edit()->isReadOnly();
}

void MultiLineEdit::setDisplayOnly(bool on)
{
    edit()->setReadOnly(on);
}

void MultiLineEdit::selectAll()
{
    edit()->selectAll();
}

QString MultiLineEdit::selectedText() const
{
    // Qt marks line breaks of a selection with the paragraph separator.
    return edit()->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void MultiLineEdit::commitEdit()
{
    m_modified.commit(*this);
}

void MultiLineEdit::keyPressed(QKeyEvent &event)
{
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        m_modified.commit(*this);
}

void MultiLineEdit::changed()
{
    if (m_settingText)
        return;
    if (m_limit > 0 && edit()->toPlainText().size() > m_limit) {
        // Drop what went beyond the limit, just before the caret where it was typed.
        QTextCursor cursor = edit()->textCursor();
        m_settingText = true;
        while (edit()->toPlainText().size() > m_limit && cursor.position() > 0)
            cursor.deletePreviousChar();
        m_settingText = false;
    }
    m_modified.userChanged();
    triggerEvent(QStringLiteral("editchanged"));
}

QPlainTextEdit *MultiLineEdit::edit() const
{
    return widgetAs<QPlainTextEdit>();
}

} // namespace rt
