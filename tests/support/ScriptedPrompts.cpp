#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

#include <algorithm>

namespace tessaly::test {

PromptAnswer ScriptedPrompts::ShowMessage(const QString& text, const QString& caption, PromptIcon icon,
                                          PromptButtons buttons)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool shown = std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return qobject_cast<const QMainWindow*>(window) != nullptr && window->isVisible();
    });
    History.push_back({text, caption, icon, buttons, shown});
    if (Answers.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    }
    const PromptAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
}

int ScriptedPrompts::ShowChoice(const QString& text, const QString& caption, PromptIcon icon,
                                const QStringList& buttons, int /*preferred*/, int escape)
{
    History.push_back({text, caption, icon, PromptButtons::Ok, false, buttons, escape});
    if (Choices.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return escape;
    }
    const int answer = Choices.front();
    Choices.pop_front();
    return answer < 0 ? escape : answer;
}

std::optional<QString> ScriptedFileDialogs::Run(const FileDialogRequest& request)
{
    Requests.push_back(request);
    if (Paths.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }
    // Taken apart before the pop: a copy of the optional trips GCC's maybe-uninitialized check at -O2.
    const bool chosen = Paths.front().has_value();
    QString path = chosen ? *Paths.front() : QString();
    Paths.pop_front();
    if (!chosen) {
        return std::nullopt;
    }
    return path;
}

std::optional<QStringList> ScriptedFileDialogs::RunMany(const FileDialogRequest& request)
{
    Requests.push_back(request);
    if (Selections.empty()) {
        ADD_FAILURE() << "unexpected file dialog for several files";
        return std::nullopt;
    }
    const bool chosen = Selections.front().has_value();
    QStringList paths = chosen ? *Selections.front() : QStringList();
    Selections.pop_front();
    if (!chosen) {
        return std::nullopt;
    }
    return paths;
}

} // namespace tessaly::test
