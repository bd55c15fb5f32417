/*
 * Builds a modal QMessageBox from a request and answers with the position of the pressed button.
 * The button sets in standardButtons serve both buttonCount and show, so the count and the
 * numbering of answers agree. An answer's number is the button's place in that list, which makes
 * the order of each list part of the contract with callers.
 */
#include "platform/runtime/services/messagebox.h"

#include "platform/runtime/window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace rt {

namespace {

// Must never return an empty list: show clamps the default button to a range starting at 1 and
// takes the last button with back().
std::vector<QMessageBox::StandardButton> standardButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return {QMessageBox::Ok};
    case MessageButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MessageButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case MessageButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return {QMessageBox::Ok};
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::StopSign: return QMessageBox::Critical;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int buttonCount(MessageButtons buttons)
{
    return static_cast<int>(standardButtons(buttons).size());
}

int QtMessageBox::show(const MessageBoxRequest &request)
{
    // A message without a title of its own goes by the application's name.
    const QString title = request.title.trimmed().isEmpty() ? Window::applicationTitle() : request.title;
    QMessageBox box(qtIcon(request.icon), title, request.text, QMessageBox::NoButton, QApplication::activeWindow());
    const auto buttons = standardButtons(request.buttons);
    std::vector<QPushButton *> added;
    for (auto b : buttons)
        added.push_back(box.addButton(b));
    // Clamped to the buttons present, then made zero-based: with three buttons, 0 gives index 0, 2
    // gives 1 and 7 gives 2.
    const int defaultIndex = std::clamp(request.defaultButton, 1, static_cast<int>(added.size())) - 1;
    box.setDefaultButton(added[defaultIndex]);
    // Escape and the window's close control count as the last button, so a YesNo box closed that
    // way answers 2.
    box.setEscapeButton(added.back());
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (box.clickedButton() == added[i])
            return static_cast<int>(i) + 1;
    }
    // No added button was reported as clicked; the answer is the same as for Escape.
    return static_cast<int>(added.size());
}

} // namespace rt
