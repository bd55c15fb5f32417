#include "platform/runtime/controls/dropdownlistbox.h"

#include "platform/runtime/units.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace rt {

DropDownListBox::DropDownListBox()
    : ListControl(std::make_unique<QComboBox>())
{
    declareClass(QStringLiteral("dropdownlistbox"));
    box()->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(box(), &QComboBox::activated, this, [this](int index) {
        m_modified.userChanged();
        trigger(QStringLiteral("selectionchanged"), index + 1);
    });
}

QString DropDownListBox::text() const
{
    return box()->currentText();
}

void DropDownListBox::setText(const QString &text)
{
    const int index = box()->findText(text);
    if (index >= 0)
        box()->setCurrentIndex(index);
    else if (box()->isEditable())
        box()->setEditText(text);
    m_modified.codeChanged();
}

bool DropDownListBox::allowEdit() const
{
    return box()->isEditable();
}

void DropDownListBox::setAllowEdit(bool on)
{
    box()->setEditable(on);
    if (!on)
        return;
    QObject::connect(box()->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_modified.userChanged();
        triggerEvent(QStringLiteral("editchanged"));
    });
    QObject::connect(box()->lineEdit(), &QLineEdit::returnPressed, this,
                     [this] { m_modified.commit(*this); });
}

void DropDownListBox::setListHeight(int height)
{
    const int rowPixels = qMax(1, box()->fontMetrics().height() + 2);
    // Styles that pop the list up around the current item show every item,
    // taller than the screen for a long list; the plain list keeps the height.
    box()->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    box()->setMaxVisibleItems(qMax(1, Units::forScreen().yToPixels(height) / rowPixels));
}

int DropDownListBox::selectItem(int index)
{
    if (index < 0 || index > count())
        return -1;
    box()->setCurrentIndex(index - 1);
    m_modified.codeChanged();
    return index;
}

int DropDownListBox::selectedIndex() const
{
    return box()->currentIndex() + 1;
}

int DropDownListBox::count() const { return box()->count(); }
QString DropDownListBox::textAt(int row) const { return box()->itemText(row); }
void DropDownListBox::insertAt(int row, const QString &text) { box()->insertItem(row, text); }
void DropDownListBox::removeAt(int row) { box()->removeItem(row); }
void DropDownListBox::removeAll() { box()->clear(); }

void DropDownListBox::makeCurrent(int row)
{
    box()->setCurrentIndex(row);
    m_modified.codeChanged();
}

void DropDownListBox::commitEdit()
{
    m_modified.commit(*this);
}

void DropDownListBox::keyPressed(QKeyEvent &event)
{
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab
        || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        m_modified.commit(*this);
}

QComboBox *DropDownListBox::box() const
{
    return widgetAs<QComboBox>();
}

} // namespace rt
