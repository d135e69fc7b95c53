#pragma once

#include <QString>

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
};

class MessageBoxPrompts : public Prompts {
public:
    explicit MessageBoxPrompts(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }
    PromptAnswer ShowMessage(const QString& text, const QString& caption, PromptIcon icon,
                             PromptButtons buttons) override;

private:
    QWidget* Parent;
};

} // namespace tessaly
