#pragma once

#include "platform/runtime/controls/control.h"
#include "platform/runtime/controls/editmodified.h"

class QPlainTextEdit;

namespace rt {

// A text field of several lines. Enter starts a new line, so a user's change is
// committed (modified) by Tab or by leaving the control.
class MultiLineEdit : public Control
{
    Q_OBJECT
public:
    MultiLineEdit();

    QString text() const;
    void setText(const QString &text);
    int limit() const { return m_limit; }
    void setLimit(int characters) { m_limit = characters; }
    bool displayOnly() const;
    void setDisplayOnly(bool on);
    void selectAll();
    QString selectedText() const;

    void commitEdit() override;

protected:
    void keyPressed(QKeyEvent &event) override;

private:
    QPlainTextEdit *edit() const;
    void changed();

    int m_limit = 0;
    bool m_settingText = false;
    EditModified m_modified;
};

} // namespace rt
