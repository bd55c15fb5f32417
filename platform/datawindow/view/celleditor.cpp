#include "platform/datawindow/view/celleditor.h"

#include "platform/runtime/controls/editmask.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QStandardItemModel>

namespace dw {

namespace {

// A drop-down that says when its list is about to open, so that a drop-down
// data window filled by a script a moment ago offers its rows as they are now.
class ChoiceBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> opening;

    void showPopup() override
    {
        if (opening)
            opening();
        QComboBox::showPopup();
    }
};

rt::MaskDataType maskType(const ColumnType &type)
{
    switch (type.kind) {
    case ColumnType::Kind::Char: return rt::MaskDataType::String;
    case ColumnType::Kind::Date: return rt::MaskDataType::Date;
    case ColumnType::Kind::DateTime:
    case ColumnType::Kind::Timestamp: return rt::MaskDataType::DateTime;
    case ColumnType::Kind::Time: return rt::MaskDataType::Time;
    default: return rt::MaskDataType::Numeric;
    }
}

} // namespace

CellEditor::CellEditor(const Column &column, std::vector<CodeEntry> choices, QWidget *parent)
    : style_(editStyle(column)), choices_(std::move(choices))
{
    switch (style_) {
    case EditStyle::Edit: makeLineEdit(column, parent); break;
    case EditStyle::EditMask: makeMaskedEdit(column, parent); break;
    case EditStyle::DropDownList:
    case EditStyle::DropDownDataWindow: makeDropDown(column, parent); break;
    case EditStyle::RadioButtons: makeRadioButtons(parent); break;
    case EditStyle::CheckBox: break;
    }
    if (line_) {
        QObject::connect(line_, &QLineEdit::textEdited, line_, [this] {
            if (onEdited)
                onEdited();
        });
    }
}

CellEditor::~CellEditor()
{
    // The editor may go while its own signal is being delivered (a choice
    // whose itemchanged moves the focus): let Qt delete it afterwards. Its
    // widget may have gone already, with the grid's.
    if (mask_ && mask_->widget()) {
        mask_->widget()->hide();
        mask_->widget()->setParent(nullptr);
        mask_.release()->deleteLater();
    } else if (widget_) {
        widget_->hide();
        widget_->deleteLater();
    }
}

void CellEditor::makeLineEdit(const Column &column, QWidget *parent)
{
    line_ = new QLineEdit(parent);
    line_->setFrame(false);
    widget_ = line_;
    if (column.props.boolValue(QStringLiteral("edit.password")))
        line_->setEchoMode(QLineEdit::Password);
    if (const int limit = column.props.intValue(QStringLiteral("edit.limit")); limit > 0)
        line_->setMaxLength(limit);
    line_->setReadOnly(column.props.boolValue(QStringLiteral("edit.displayonly")));
    const QString letterCase = column.props.value(QStringLiteral("edit.case")).trimmed().toLower();
    if (letterCase == QLatin1String("upper") || letterCase == QLatin1String("lower")) {
        const bool upper = letterCase == QLatin1String("upper");
        QObject::connect(line_, &QLineEdit::textEdited, line_, [this, upper](const QString &text) {
            const int cursor = line_->cursorPosition();
            line_->setText(upper ? text.toUpper() : text.toLower());
            line_->setCursorPosition(cursor);
        });
    }
}

void CellEditor::makeMaskedEdit(const Column &column, QWidget *parent)
{
    mask_ = std::make_unique<rt::EditMask>();
    mask_->setMask(maskType(column.type), editMask(column));
    widget_ = mask_->widget();
    widget_->setParent(parent);
    line_ = static_cast<QLineEdit *>(widget_.data());
    line_->setFrame(false);
}

void CellEditor::makeDropDown(const Column &column, QWidget *parent)
{
    auto *box = new ChoiceBox(parent);
    combo_ = box;
    widget_ = box;
    const QString prefix = style_ == EditStyle::DropDownList ? QStringLiteral("ddlb") : QStringLiteral("dddw");
    box->setEditable(column.props.boolValue(prefix + QStringLiteral(".allowedit")));
    box->setInsertPolicy(QComboBox::NoInsert);
    // Entries are one line each: the list lays out thousands of them (a
    // filter's value choices) without measuring every one, whenever the edit
    // takes the cell's font.
    if (auto *entries = qobject_cast<QListView *>(box->view()))
        entries->setUniformItemSizes(true);
    box->opening = [this] {
        if (onListOpening)
            onListOpening();
    };
    fillDropDown();
    line_ = box->lineEdit();
    QObject::connect(box, &QComboBox::activated, box, [this] {
        if (onChosen)
            onChosen();
    });
}

void CellEditor::makeRadioButtons(QWidget *parent)
{
    widget_ = new QWidget(parent);
    widget_->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(widget_);
    layout->setContentsMargins(2, 0, 2, 0);
    auto *group = new QButtonGroup(widget_);
    for (const CodeEntry &e : choices_) {
        auto *button = new QRadioButton(e.display, widget_);
        group->addButton(button);
        layout->addWidget(button);
    }
    layout->addStretch();
    QObject::connect(group, &QButtonGroup::buttonClicked, widget_, [this] {
        if (onChosen)
            onChosen();
    });
}

void CellEditor::fillDropDown()
{
    const QString keep = combo_->currentText();
    // The list is made whole and handed over at once: added one by one, each
    // entry would have the box work out its size again, which for a list of
    // thousands (a filter's value choices) is what the user would wait for.
    auto *list = new QStandardItemModel(combo_);
    QList<QStandardItem *> entries;
    entries.reserve(qsizetype(choices_.size()));
    for (const CodeEntry &e : choices_) {
        auto *entry = new QStandardItem(e.display);
        entry->setData(e.data, Qt::UserRole);
        entries.append(entry);
    }
    list->appendColumn(entries);
    // The box deletes the list it had, its own child.
    combo_->setModel(list);
    setText(keep);
}

void CellEditor::setChoices(std::vector<CodeEntry> choices)
{
    choices_ = std::move(choices);
    if (combo_)
        fillDropDown();
}

QString CellEditor::text() const
{
    if (combo_)
        return combo_->currentText();
    if (line_)
        return line_->text();
    if (widget_) {
        for (auto *button : widget_->findChildren<QRadioButton *>()) {
            if (button->isChecked())
                return button->text();
        }
    }
    return QString();
}

void CellEditor::setText(const QString &text)
{
    if (combo_) {
        const int found = combo_->findText(text, Qt::MatchExactly);
        combo_->setCurrentIndex(found);
        if (combo_->isEditable()) {
            combo_->setEditText(text);
            combo_->lineEdit()->selectAll();
        }
        return;
    }
    if (line_) {
        // Selected, so that typing replaces it, also from a mask's first place.
        line_->setText(text);
        line_->selectAll();
        return;
    }
    if (widget_) {
        for (auto *button : widget_->findChildren<QRadioButton *>())
            button->setChecked(button->text() == text);
    }
}

int CellEditor::selectText(int start, int length)
{
    if (!line_ || start < 1)
        return 0;
    const int from = std::min(start - 1, int(line_->text().size()));
    const int count = std::clamp(length, 0, int(line_->text().size()) - from);
    line_->setSelection(from, count);
    return count;
}

QString CellEditor::selectedText() const
{
    return line_ ? line_->selectedText() : QString();
}

int CellEditor::selectedStart() const
{
    if (!line_)
        return 0;
    return (line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition()) + 1;
}

bool CellEditor::replaceSelection(const QString &text)
{
    if (!line_ || line_->isReadOnly())
        return false;
    line_->insert(text);
    return true;
}

bool CellEditor::pickChoiceAt(const QPoint &pos)
{
    if (style_ != EditStyle::RadioButtons || !widget_)
        return false;
    // The click that made the item current comes before the buttons were
    // first laid out in their new place.
    widget_->layout()->activate();
    auto *button = qobject_cast<QRadioButton *>(widget_->childAt(pos));
    if (!button || button->isChecked())
        return false;
    button->click();
    return true;
}

bool CellEditor::isListShown() const
{
    return combo_ && combo_->view()->isVisible();
}

} // namespace dw
