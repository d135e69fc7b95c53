#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tessaly {

enum class PromptIcon { Error, Question, Information, Warning };
// YesNoDefaultNo: Yes and No with No the default, for a question whose Yes loses something.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// Every message box of the editor goes through here, so tests can answer them.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual PromptAnswer ShowMessage(const QString& text, const QString& caption, PromptIcon icon,
                                     PromptButtons buttons) = 0;
    // A question answered with buttons of its own, left to right: the index of the one pressed;
    // `escape` when the box is closed without one (Escape). Enter presses `preferred`. Prompts that
    // show no such boxes answer as a closed box.
    virtual int ShowChoice(const QString& /*text*/, const QString& /*caption*/, PromptIcon /*icon*/,
                           const QStringList& /*buttons*/, int /*preferred*/, int escape)
    {
        return escape;
    }
};

class MessageBoxPrompts : public Prompts {
public:
    explicit MessageBoxPrompts(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }
    PromptAnswer ShowMessage(const QString& text, const QString& caption, PromptIcon icon,
                             PromptButtons buttons) override;
    int ShowChoice(const QString& text, const QString& caption, PromptIcon icon, const QStringList& buttons,
                   int preferred, int escape) override;

private:
    QWidget* Parent;
};

} // namespace tessaly
