#include "ui/window/MessageList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/look/Texts.h"
#include "ui/window/StatusPanels.h"

namespace tessaly {

namespace {

constexpr SourceText ListTitle = TESSALY_TEXT("MessageList", "Messages");
constexpr SourceText CopyCaption = TESSALY_TEXT("MessageList", "Copy");
constexpr SourceText CloseCaption = TESSALY_TEXT("MessageList", "Close");

// A message's time to the second, written as the language writes a time of day.
QString ClockText(const QTime& time, Language language)
{
    const QLocale locale = LocaleOf(language);
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        format.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    }
    return locale.toString(time, format);
}

} // namespace

MessageListDialog::MessageListDialog(StatusPanels& panels, QWidget* parent) : QDialog(parent), Panels(panels)
{
    setObjectName(QStringLiteral("MessageList"));
    Lines = new QPlainTextEdit(this);
    Lines->setObjectName(QStringLiteral("MessageLines"));
    Lines->setReadOnly(true);
    Lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    CopyButton = new QPushButton(this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    CloseButton = new QPushButton(this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CopyButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lines, 1);
    layout->addLayout(buttons);
    resize(720, 360);
    connect(CopyButton, &QPushButton::clicked, this, &MessageListDialog::CopyLines);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    connect(&Panels, &StatusPanels::MessageKept, this, [this] {
        if (isVisible()) {
            Fill();
        }
    });
    Fill();
}

void MessageListDialog::SetLanguage(Language language)
{
    Lang = language;
    setWindowTitle(Tr(ListTitle, language));
    CopyButton->setText(Tr(CopyCaption, language));
    CloseButton->setText(Tr(CloseCaption, language));
    Fill();
}

void MessageListDialog::Fill()
{
    QStringList lines;
    for (const StatusMessage& message : Panels.Messages()) {
        lines << ClockText(message.When.time(), Lang) + QStringLiteral("  ") + message.Text;
    }
    Lines->setPlainText(lines.join(QLatin1Char('\n')));
    Lines->verticalScrollBar()->setValue(Lines->verticalScrollBar()->maximum());
}

void MessageListDialog::CopyLines()
{
    QString selected = Lines->textCursor().selectedText();
    // A selection across rows holds paragraph separators in place of line breaks.
    const QString text =
        selected.isEmpty() ? Lines->toPlainText() : selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(text);
}

} // namespace tessaly
