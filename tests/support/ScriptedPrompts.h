#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

#include "ui/seams/FileDialogs.h"
#include "ui/seams/Prompts.h"

namespace tessaly::test {

// Answers message boxes from a queue and records what was shown. A box nobody scripted fails the test.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString Text;
        QString Caption;
        PromptIcon Icon;
        PromptButtons Buttons;
        // A main window was on screen when the box came.
        bool OverShownWindow = false;
        // The buttons of a question with buttons of its own, with the one Escape presses.
        QStringList Choices{};
        int Escape = -1;
    };

    PromptAnswer ShowMessage(const QString& text, const QString& caption, PromptIcon icon,
                             PromptButtons buttons) override;
    // Answered from Choices; -1 there stands for Escape.
    int ShowChoice(const QString& text, const QString& caption, PromptIcon icon, const QStringList& buttons,
                   int preferred, int escape) override;

    std::deque<PromptAnswer> Answers;
    std::deque<int> Choices;
    std::vector<Shown> History;
};

// Hands out queued paths (nothing = the user cancelled) and records each request. A dialog that
// picks several files or a folder takes the next of Selections.
class ScriptedFileDialogs : public FileDialogBackend {
public:
    std::optional<QString> Run(const FileDialogRequest& request) override;
    std::optional<QStringList> RunMany(const FileDialogRequest& request) override;

    std::deque<std::optional<QString>> Paths;
    std::deque<std::optional<QStringList>> Selections;
    std::vector<FileDialogRequest> Requests;
};

} // namespace tessaly::test
