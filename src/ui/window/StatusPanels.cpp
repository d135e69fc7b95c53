#include "ui/window/StatusPanels.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QStatusBar>

#include <algorithm>
#include <functional>

#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "keys/KeyRecord.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

constexpr int PanelWidths[] = {220, 90, 90, 90, 250};

// A status bar panel: at least its classic width and as wide as the longest text it will show, in
// either language; when the window is too narrow for all panels, its text is elided instead of
// running into the next panel.
class StatusPanelLabel : public QLabel {
public:
    StatusPanelLabel(int classicWidth, QWidget* parent) : QLabel(parent), ClassicWidth(classicWidth) {}

    void SetLongestTexts(QStringList texts)
    {
        Longest = std::move(texts);
        MeasuredWidth = -1;
        updateGeometry();
    }

    // The room the panel may ask for beyond its classic width: a long note (a copy's path) then
    // takes what the other panels leave rather than pushing their texts out of sight.
    void SetRoom(std::function<int()> room) { Room = std::move(room); }

    QSize sizeHint() const override
    {
        // Layouts ask often, mostly with nothing changed; measuring every text each time slowed the start.
        if (MeasuredWidth < 0 || MeasuredFont != font() || MeasuredText != text()) {
            const QFontMetrics metrics(font());
            MeasuredTextWidth = metrics.horizontalAdvance(text());
            int longest = 0;
            for (const QString& candidate : Longest) {
                longest = std::max(longest, metrics.horizontalAdvance(candidate));
            }
            MeasuredFont = font();
            MeasuredText = text();
            MeasuredWidth = longest;
        }
        int textWidth = MeasuredTextWidth + Padding();
        if (Room) {
            textWidth = std::min(textWidth, Room());
        }
        return {std::max({ClassicWidth, textWidth, MeasuredWidth + Padding()}), QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().averageCharWidth() * 4 + Padding(), QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setPen(palette().color(QPalette::WindowText));
        const QString shown = ShownText();
        painter.drawText(TextArea(), Qt::AlignVCenter | Qt::AlignLeft, shown);
        // A text cut short to fit (a long note in a narrow window) shows whole in the tool tip. Set
        // here, where the cut is known for the text and the width of this paint.
        const QString tip = shown != text() ? text() : QString();
        if (toolTip() != tip) {
            setToolTip(tip);
        }
    }

private:
    QRect TextArea() const { return contentsRect().adjusted(TextInset, 0, -TextInset, 0); }
    QString ShownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, TextArea().width()); }

    static constexpr int TextInset = 4;
    int Padding() const { return 2 * frameWidth() + 2 * TextInset + 2; }

    int ClassicWidth;
    QStringList Longest;
    std::function<int()> Room;
    mutable QFont MeasuredFont;
    mutable QString MeasuredText;
    mutable int MeasuredTextWidth = 0;
    mutable int MeasuredWidth = -1;
};

} // namespace

StatusPanels::StatusPanels(QStatusBar& bar) : QObject(&bar)
{
    bar.setObjectName(QStringLiteral("StatusBar"));
    bar.setSizeGripEnabled(false);
    std::array<StatusPanelLabel*, Count> labels{};
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        labels[i] = new StatusPanelLabel(PanelWidths[i], &bar);
        labels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        labels[i]->setFrameShape(QFrame::StyledPanel);
        bar.addWidget(labels[i]);
        Panels[i] = labels[i];
    }
    labels[0]->SetRoom([&bar, labels] {
        int others = 0;
        for (std::size_t i = 1; i < labels.size(); ++i) {
            others += labels[i]->sizeHint().width() + bar.layout()->spacing();
        }
        return bar.width() - others - 2 * bar.layout()->contentsMargins().left() - 8;
    });
}

void StatusPanels::ShowNote(const QString& text)
{
    Panels[0]->setText(text);
}

void StatusPanels::ClearNote()
{
    Panels[0]->clear();
}

void StatusPanels::FitLanguage(Language language)
{
    if (Fitted == language) {
        return;
    }
    Fitted = language;
    // The longest texts each count panel and the mode panel will show in the language in force
    // (measured for it alone: measuring the other one too would load its fonts at every start).
    const QString most = QString::number(MaxRecords);
    const auto longest = [&](int panel, QStringList texts) {
        static_cast<StatusPanelLabel*>(Panels[static_cast<std::size_t>(panel)])->SetLongestTexts(std::move(texts));
    };
    longest(1, {Tr(Texts::Used, language) + most});
    longest(2, {Tr(Texts::Free, language) + most});
    longest(3, {Tr(Texts::Total, language) + most});
    QStringList modes;
    for (const WorkMode mode : WorkModes) {
        for (const bool online : {false, true}) {
            modes << QString::fromStdString(ModeStatusText(language, mode, online));
        }
    }
    longest(4, std::move(modes));
}

void StatusPanels::ShowUsage(const Workspace& files, Language language)
{
    FitLanguage(language);
    if (files.Current() == nullptr) {
        Panels[1]->setText(Tr(Texts::UsedNone, language));
        Panels[2]->setText(Tr(Texts::FreeNone, language));
        Panels[3]->setText(Tr(Texts::TotalNone, language));
        return;
    }
    const int used = files.CountUsed(files.CurrentSlot());
    Panels[1]->setText(Tr(Texts::Used, language) + QString::number(used));
    Panels[2]->setText(Tr(Texts::Free, language) + QString::number(files.Capacity() - used));
    Panels[3]->setText(Tr(Texts::Total, language) + QString::number(files.Capacity()));
}

void StatusPanels::ShowMode(Language language, WorkMode workMode, bool online)
{
    FitLanguage(language);
    const std::string text = ModeStatusText(language, workMode, online);
    if (!text.empty()) {
        Panels[4]->setText(QString::fromStdString(text));
    }
}

} // namespace tessaly
