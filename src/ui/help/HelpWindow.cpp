#include "ui/help/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

#include "keys/Text.h"
#include "ui/help/Manual.h"
#include "ui/look/Catalogues.h"

namespace tessaly {

namespace {

constexpr SourceText Title = TESSALY_TEXT("HelpWindow", "Tessaly Help");
constexpr SourceText Back = TESSALY_TEXT("HelpWindow", "Back");
constexpr SourceText Forward = TESSALY_TEXT("HelpWindow", "Forward");
constexpr SourceText Home = TESSALY_TEXT("HelpWindow", "Contents");
// The first widths of the contents list and the page; room beside a title in the list for the
// item's margins and a little air.
constexpr int ContentsWidth = 180;
constexpr int PageWidth = 560;
constexpr int ContentsPadding = 12;
constexpr SourceText SearchHint = TESSALY_TEXT("HelpWindow", "Search the manual");
constexpr SourceText NothingFound = TESSALY_TEXT("HelpWindow", "No page holds \u201c%1\u201d.");
constexpr SourceText Missing = TESSALY_TEXT("HelpWindow", "The manual is not installed.");

QString PageFile(const QString& folder, const QString& page)
{
    return folder + QLatin1Char('/') + page + QStringLiteral(".md");
}

// A page's title: its first heading.
QString PageTitle(const QString& file, const QString& fallback)
{
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly)) {
        return fallback;
    }
    while (!text.atEnd()) {
        const QString line = QString::fromUtf8(text.readLine(4096)).trimmed();
        if (line.startsWith(QStringLiteral("# "))) {
            return line.mid(2).trimmed();
        }
    }
    return fallback;
}

} // namespace

HelpWindow::HelpWindow(QString manual, Language language, QWidget* parent)
    : QWidget(parent, Qt::Window), Manual(std::move(manual)), Lang(language), Contents(new QListWidget(this)),
      Page(new QTextBrowser(this)), BackButton(new QToolButton(this)), ForwardButton(new QToolButton(this)),
      HomeButton(new QToolButton(this)), SearchEdit(new QLineEdit(this)), SearchNote(new QLabel(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    Contents->setObjectName(QStringLiteral("HelpContents"));
    Page->setObjectName(QStringLiteral("HelpPage"));
    BackButton->setObjectName(QStringLiteral("HelpBack"));
    ForwardButton->setObjectName(QStringLiteral("HelpForward"));
    HomeButton->setObjectName(QStringLiteral("HelpHome"));
    SearchEdit->setObjectName(QStringLiteral("HelpSearch"));
    SearchNote->setObjectName(QStringLiteral("HelpSearchNote"));
    SearchEdit->setClearButtonEnabled(true);
    Page->setOpenExternalLinks(true);
    Page->setOpenLinks(true);
    BackButton->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    ForwardButton->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    HomeButton->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    BackButton->setShortcut(QKeySequence::Back);
    ForwardButton->setShortcut(QKeySequence::Forward);
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    // The keys scroll the page as the window opens; Escape closes it, as a dialog would.
    setFocusProxy(Page);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    auto* bar = new QHBoxLayout;
    bar->addWidget(BackButton);
    bar->addWidget(ForwardButton);
    bar->addWidget(HomeButton);
    bar->addStretch(1);
    bar->addWidget(SearchNote);
    bar->addWidget(SearchEdit, 1);
    auto* split = new QSplitter(this);
    split->addWidget(Contents);
    split->addWidget(Page);
    split->setStretchFactor(1, 1);
    split->setSizes({ContentsWidth, PageWidth});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    resize(820, 600);

    connect(BackButton, &QToolButton::clicked, Page, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Page, &QTextBrowser::forward);
    connect(HomeButton, &QToolButton::clicked, this, [this] { ShowPage(ManualPages().front()); });
    connect(Page, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(Page, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
    connect(Page, &QTextBrowser::sourceChanged, this, &HelpWindow::SourceChanged);
    connect(Contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    connect(Contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    connect(SearchEdit, &QLineEdit::textChanged, this, &HelpWindow::SearchEdited);
    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] {
        // Enter finds the next place on the page, from the top again after the last.
        if (!Page->find(SearchEdit->text())) {
            Page->moveCursor(QTextCursor::Start);
            Page->find(SearchEdit->text());
        }
    });
    SetLanguage(language);
}

void HelpWindow::SetLanguage(Language language)
{
    const QString page = Page->source().isEmpty() ? ManualPages().front() : CurrentPage();
    Lang = language;
    Folder = ManualLanguageFolder(Manual, Lang);
    ApplyTexts();
    FillContents();
    Page->clearHistory();
    ShowPage(page);
}

void HelpWindow::ApplyTexts()
{
    setWindowTitle(Tr(Title, Lang));
    BackButton->setToolTip(Tr(Back, Lang));
    ForwardButton->setToolTip(Tr(Forward, Lang));
    HomeButton->setToolTip(Tr(Home, Lang));
    SearchEdit->setPlaceholderText(Tr(SearchHint, Lang));
}

void HelpWindow::FillContents()
{
    Contents->clear();
    int widest = 0;
    for (const QString& page : ManualPages()) {
        auto* item = new QListWidgetItem(PageTitle(PageFile(Folder, page), page), Contents);
        item->setData(Qt::UserRole, page);
        widest = std::max(widest, Contents->fontMetrics().horizontalAdvance(item->text()));
    }
    // The titles show whole in every language: the list is widened to the longest, never narrowed
    // below what the reader dragged it to.
    const int needed = widest + 2 * Contents->frameWidth() +
                       Contents->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + ContentsPadding;
    if (auto* split = qobject_cast<QSplitter*>(Contents->parentWidget())) {
        QList<int> sizes = split->sizes();
        if (!isVisible()) {
            // Not laid out yet: the first widths.
            split->setSizes({std::max(ContentsWidth, needed), PageWidth});
        } else if (sizes.size() == 2 && sizes[0] < needed) {
            sizes[1] = std::max(0, sizes[1] - (needed - sizes[0]));
            sizes[0] = needed;
            split->setSizes(sizes);
        }
    }
    SearchEdited();
}

void HelpWindow::ShowPage(const QString& page)
{
    const QString name = ManualPages().contains(page) ? page : ManualPages().front();
    const QString file = PageFile(Folder, name);
    if (!QFileInfo::exists(file)) {
        Page->setPlainText(Tr(Missing, Lang));
        return;
    }
    // A click on the page shown, or the click and the activation of a double click, keep it as it is.
    const QUrl url = QUrl::fromLocalFile(file);
    if (Page->source() != url) {
        Page->setSource(url, QTextDocument::MarkdownResource);
    }
    // The browser tells of pages its links and history open; this one the list marks here.
    SourceChanged(url);
}

QString HelpWindow::CurrentPage() const
{
    return QFileInfo(Page->source().toLocalFile()).completeBaseName();
}

QStringList HelpWindow::PagesHolding(const QString& text) const
{
    QStringList pages;
    for (const QString& page : ManualPages()) {
        QFile file(PageFile(Folder, page));
        if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text, Qt::CaseInsensitive)) {
            pages << page;
        }
    }
    return pages;
}

void HelpWindow::SearchEdited()
{
    const QString text = SearchEdit->text().trimmed();
    const QStringList holding = text.isEmpty() ? ManualPages() : PagesHolding(text);
    for (int row = 0; row < Contents->count(); ++row) {
        QListWidgetItem* item = Contents->item(row);
        item->setHidden(!holding.contains(item->data(Qt::UserRole).toString()));
    }
    SearchNote->setText(holding.isEmpty() ? Tr(NothingFound, Lang).arg(text) : QString());
    if (!text.isEmpty() && !holding.isEmpty() && !holding.contains(CurrentPage())) {
        ShowPage(holding.front());
    }
    if (!text.isEmpty()) {
        Page->moveCursor(QTextCursor::Start);
        Page->find(text);
    }
}

void HelpWindow::SourceChanged(const QUrl& source)
{
    // The browser tells before its source() follows.
    const QString page = QFileInfo(source.toLocalFile()).completeBaseName();
    for (int row = 0; row < Contents->count(); ++row) {
        if (Contents->item(row)->data(Qt::UserRole).toString() == page) {
            Contents->setCurrentRow(row);
        }
    }
}

namespace {

// F1 in a dialog, where the main window's shortcut does not reach.
class HelpKey : public QObject {
public:
    HelpKey(QWidget& window, std::function<void(QWidget&)> open)
        : QObject(&window), Window(window), Open(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window == &Window || qobject_cast<HelpWindow*>(window) != nullptr) {
            return false;
        }
        Open(*window);
        return true;
    }

private:
    QWidget& Window;
    std::function<void(QWidget&)> Open;
};

} // namespace

void InstallHelpKey(QWidget& mainWindow, std::function<void(QWidget&)> open)
{
    qApp->installEventFilter(new HelpKey(mainWindow, std::move(open)));
}

void OpenHelp(QWidget& from, const QString& manual, Language language)
{
    QWidget* window = from.window();
    // A dialog holding the input blocks every other window but its own.
    QWidget* owner = QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : window;
    auto* help = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (help == nullptr) {
        help = new HelpWindow(manual, language, owner);
    } else {
        help->SetLanguage(language);
    }
    help->ShowPage(HelpPageFor(window->objectName()));
    help->show();
    help->raise();
    help->activateWindow();
    help->setFocus();
}

} // namespace tessaly
