#pragma once

#include "platform/runtime/controls/control.h"
#include "platform/runtime/controls/editmodified.h"

class QLineEdit;

namespace rt {

enum class TextCase { Any, Upper, Lower };

// A one-line text field. Raises editchanged on every change the user types and
// modified when the user commits a change (see EditModified).
class SingleLineEdit : public Control
{
    Q_OBJECT
public:
    SingleLineEdit();

    QString text() const;
    void setText(const QString &text);

    bool password() const;
    void setPassword(bool on);
    TextCase textCase() const { return m_textCase; }
    void setTextCase(TextCase textCase);
    // The most characters the user may type; 0 for no limit.
    int limit() const { return m_limit; }
    void setLimit(int characters);
    bool autoHScroll() const { return m_autoHScroll; }
    void setAutoHScroll(bool on) { m_autoHScroll = on; }
    bool displayOnly() const;
    void setDisplayOnly(bool on);

    // Selects length characters from start (counted from 1); answers the
    // number selected.
    int selectText(int start, int length);
    QString selectedText() const;

    void commitEdit() override;

protected:
    void keyPressed(QKeyEvent &event) override;

private:
    QLineEdit *edit() const;
    void userEdited(const QString &text);

    TextCase m_textCase = TextCase::Any;
    int m_limit = 0;
    bool m_autoHScroll = true;
    EditModified m_modified;
};

} // namespace rt
