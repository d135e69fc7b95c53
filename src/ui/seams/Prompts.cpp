#include "ui/seams/Prompts.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace tessaly {

namespace {

QMessageBox::Icon BoxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int MessageBoxPrompts::ShowChoice(const QString& text, const QString& caption, PromptIcon icon,
                                  const QStringList& buttons, int preferred, int escape)
{
    QMessageBox box(Parent);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(BoxIcon(icon));
    std::vector<QPushButton*> pressed;
    for (int i = 0; i < buttons.size(); ++i) {
        // Roles keep the given order in every desktop's button layout.
        pressed.push_back(box.addButton(buttons[i], QMessageBox::ActionRole));
    }
    if (preferred >= 0 && preferred < buttons.size()) {
        box.setDefaultButton(pressed[static_cast<std::size_t>(preferred)]);
    }
    if (escape >= 0 && escape < buttons.size()) {
        box.setEscapeButton(pressed[static_cast<std::size_t>(escape)]);
    }
    box.exec();
    const auto chosen = std::find(pressed.begin(), pressed.end(), box.clickedButton());
    return chosen == pressed.end() ? escape : static_cast<int>(chosen - pressed.begin());
}

PromptAnswer MessageBoxPrompts::ShowMessage(const QString& text, const QString& caption, PromptIcon icon,
                                            PromptButtons buttons)
{
    QMessageBox box(Parent);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(BoxIcon(icon));
    switch (buttons) {
    case PromptButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case PromptButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case PromptButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case PromptButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        // Closing the box without a button is a cancel; a lone OK box has nothing else to answer.
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
}

} // namespace tessaly
