#include "ui/window/StatusPanels.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <utility>

#include "database/Workspace.h"
#include "device/DeviceLink.h"
#include "keys/KeyRecord.h"
#include "ui/look/Texts.h"

namespace tessaly {

namespace {

constexpr int PanelWidths[] = {220, 90, 90, 90, 250};

// `text` broken into rows of at most `width` pixels, at blanks where it can, anywhere in a word
// longer than a row; the rows together are the text.
QStringList WrapRows(const QString& text, const QFont& font, int width)
{
    QStringList rows;
    if (text.isEmpty()) {
        return rows;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        rows << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return rows;
}

// The longest word of `text` that names a path ("/" in it), shortened in its middle to one row.
QString ShortenLongestPath(const QString& text, const QFontMetrics& metrics, int width)
{
    const QStringList words = text.split(QLatin1Char(' '));
    qsizetype longest = -1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i].contains(QLatin1Char('/')) && (longest < 0 || words[i].size() > words[longest].size())) {
            longest = i;
        }
    }
    if (longest < 0) {
        return text;
    }
    QStringList shortened = words;
    shortened[longest] = metrics.elidedText(words[longest], Qt::ElideMiddle, std::max(1, width));
    return shortened.join(QLatin1Char(' '));
}

// A status bar panel: at least its classic width and as wide as the longest text it will show, in
// either language; when the window is too narrow for all panels, a count or the mode is elided
// instead of running into the next panel, and the message wraps.
class StatusPanelLabel : public QLabel {
public:
    StatusPanelLabel(int classicWidth, QWidget* parent) : QLabel(parent), ClassicWidth(classicWidth) {}

    void SetLongestTexts(QStringList texts)
    {
        Longest = std::move(texts);
        MeasuredWidth = -1;
        updateGeometry();
    }

    // The room the panel may ask for at most: a long note (a copy's path) then takes what the other
    // panels leave rather than pushing their texts out of sight, and so does the classic width when
    // the bar holds more (the filter's count) than it has room for.
    void SetRoom(std::function<int()> room) { Room = std::move(room); }

    QSize sizeHint() const override
    {
        Hinted = WantedWidth();
        return {Hinted, QLabel::sizeHint().height()};
    }
    // The room changes with the bar's width and with the other widgets on it, neither of which
    // tells this panel: the bar's events ask it to tell its layout when its width no longer holds.
    void FitRoom()
    {
        if (Room && WantedWidth() != Hinted) {
            updateGeometry();
        }
    }
    int WantedWidth() const
    {
        Measure();
        int width = std::max({ClassicWidth, MeasuredTextWidth + Padding(), MeasuredWidth + Padding()});
        if (Room) {
            width = std::min(width, std::max(Room(), minimumSizeHint().width()));
        }
        return width;
    }
    // A message that wraps keeps its widest word whole (up to the classic width): squeezed by the
    // other panels it takes more rows, not a row per syllable.
    QSize minimumSizeHint() const override
    {
        Measure();
        int width = fontMetrics().averageCharWidth() * 4 + Padding();
        if (Wraps) {
            width = std::max(width, std::min(MeasuredWordWidth + Padding(), ClassicWidth));
        }
        return {width, QLabel::minimumSizeHint().height()};
    }

    // The message panel wraps its text into rows and grows to show them.
    void SetWraps(bool wraps)
    {
        Wraps = wraps;
        FitRows();
    }
    QStringList Rows() const
    {
        const int width = TextArea().width();
        if (!Wraps) {
            return {fontMetrics().elidedText(text(), Qt::ElideRight, width)};
        }
        QStringList rows = WrapRows(text(), font(), width);
        if (rows.size() > StatusPanels::MessageRowsMax) {
            rows = WrapRows(ShortenLongestPath(text(), fontMetrics(), width), font(), width);
        }
        return rows;
    }
    // Asks for the height of the rows the text takes at the present width.
    void FitRows()
    {
        const int rows = Wraps ? static_cast<int>(Rows().size()) : 1;
        const int height = rows > 1 ? rows * fontMetrics().lineSpacing() + 2 * frameWidth() + 2 : 0;
        if (minimumHeight() != height) {
            setMinimumHeight(height);
            // The status bar gives the rows back too, not only takes more.
            if (QWidget* bar = parentWidget()) {
                bar->updateGeometry();
            }
        }
        update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        FitRows();
    }

    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setPen(palette().color(QPalette::WindowText));
        const QStringList rows = Rows();
        const QRect area = TextArea();
        const int spacing = fontMetrics().lineSpacing();
        int top = area.top() + (area.height() - static_cast<int>(rows.size()) * spacing) / 2;
        for (const QString& row : rows) {
            painter.drawText(QRect(area.left(), top, area.width(), spacing), Qt::AlignVCenter | Qt::AlignLeft, row);
            top += spacing;
        }
        // A text shortened to fit (a long path in a narrow window) shows whole in the tool tip. Set
        // here, where the cut is known for the text and the width of this paint.
        const QString tip = rows.join(QString()) != text() ? text() : QString();
        if (toolTip() != tip) {
            setToolTip(tip);
        }
    }

private:
    void Measure() const
    {
        // Layouts ask often, mostly with nothing changed; measuring every text each time slowed the start.
        if (MeasuredWidth >= 0 && MeasuredFont == font() && MeasuredText == text()) {
            return;
        }
        const QFontMetrics metrics(font());
        MeasuredTextWidth = metrics.horizontalAdvance(text());
        MeasuredWordWidth = 0;
        for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            MeasuredWordWidth = std::max(MeasuredWordWidth, metrics.horizontalAdvance(word));
        }
        int longest = 0;
        for (const QString& candidate : Longest) {
            longest = std::max(longest, metrics.horizontalAdvance(candidate));
        }
        MeasuredFont = font();
        MeasuredText = text();
        MeasuredWidth = longest;
    }

    QRect TextArea() const { return contentsRect().adjusted(TextInset, 0, -TextInset, 0); }

    static constexpr int TextInset = 4;
    int Padding() const { return 2 * frameWidth() + 2 * TextInset + 2; }

    int ClassicWidth;
    bool Wraps = false;
    QStringList Longest;
    std::function<int()> Room;
    mutable QFont MeasuredFont;
    mutable QString MeasuredText;
    mutable int MeasuredTextWidth = 0;
    mutable int MeasuredWordWidth = 0;
    mutable int MeasuredWidth = -1;
    mutable int Hinted = -1;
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
    labels[0]->SetWraps(true);
    labels[0]->SetRoom([&bar, message = labels[0]] {
        // Every other widget on the bar, the panels and whatever the window adds after them.
        int others = 0;
        for (const QWidget* widget : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (widget != message && !widget->isWindow() && widget->isVisibleTo(&bar)) {
                others += widget->sizeHint().width() + bar.layout()->spacing();
            }
        }
        return bar.width() - others - 2 * bar.layout()->contentsMargins().left() - 8;
    });
    bar.installEventFilter(this);
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
        static_cast<StatusPanelLabel*>(Panels[0])->FitRoom();
    }
    return QObject::eventFilter(watched, event);
}

void StatusPanels::PutMessage(const QString& text)
{
    auto* label = static_cast<StatusPanelLabel*>(Panels[0]);
    label->setText(text);
    label->FitRows();
}

void StatusPanels::ShowMessage(StatusLine line, Language language, bool passing)
{
    Current = std::move(line);
    const QString text = Current(language);
    // A command that words its failure as the link already did shows one message, not two.
    const bool again = KeptShown && !Kept.empty() && Kept.back().Text == text;
    PutMessage(text);
    KeptShown = !passing && !text.isEmpty();
    if (!KeptShown || again) {
        return;
    }
    Kept.push_back({QDateTime::currentDateTime(), text});
    if (Kept.size() > MessagesKept) {
        Kept.pop_front();
    }
    emit MessageKept();
}

void StatusPanels::ClearMessage()
{
    Current = {};
    KeptShown = false;
    PutMessage(QString());
}

void StatusPanels::ShowMessageIn(Language language)
{
    if (Current) {
        PutMessage(Current(language));
    }
}

QStringList StatusPanels::MessageRows() const
{
    return static_cast<const StatusPanelLabel*>(Panels[0])->Rows();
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
    longest(1, {Tr(Texts::Used, language).arg(most)});
    longest(2, {Tr(Texts::Free, language).arg(most)});
    longest(3, {Tr(Texts::Total, language).arg(most)});
    QStringList modes;
    for (const WorkMode mode : WorkModes) {
        for (const bool online : {false, true}) {
            modes << Tr(ModeStatusText(mode, online), language);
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
    Panels[1]->setText(Tr(Texts::Used, language).arg(used));
    Panels[2]->setText(Tr(Texts::Free, language).arg(files.Capacity() - used));
    Panels[3]->setText(Tr(Texts::Total, language).arg(files.Capacity()));
}

void StatusPanels::ShowMode(Language language, WorkMode workMode, bool online)
{
    FitLanguage(language);
    const Message text = ModeStatusText(workMode, online);
    if (!text.Empty()) {
        Panels[4]->setText(Tr(text, language));
    }
}

} // namespace tessaly
