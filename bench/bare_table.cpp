// The floor of the editor's start-up: a bare Qt program showing a table of the same texts in the
// same font, row height, column widths and window size, that ends as soon as its window has been
// painted once.
// bare_table TEXTS FONT POINTS ROW_HEIGHT WIDTH...: TEXTS holds one row per line, its cells separated
// by tabs; the widths are those of the columns but the last, which takes the rest.

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <unistd.h>

namespace {

class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(QWidget& window) : Window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == &Window) {
            QTimer::singleShot(0, [] { _exit(0); });
        }
        return false;
    }

private:
    QWidget& Window;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 5) {
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    QStandardItemModel model;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty()) {
            continue;
        }
        QList<QStandardItem*> row;
        for (const QByteArray& cell : line.split('\t')) {
            row.append(new QStandardItem(QString::fromUtf8(cell)));
        }
        model.appendRow(row);
    }
    QMainWindow window;
    auto* view = new QTableView(&window);
    view->setFont(QFont(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]).toInt()));
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(QString::fromLatin1(argv[4]).toInt());
    view->horizontalHeader()->setStretchLastSection(true);
    view->setModel(&model);
    for (int column = 0; column + 5 < argc; ++column) {
        view->setColumnWidth(column, QString::fromLatin1(argv[column + 5]).toInt());
    }
    window.setCentralWidget(view);
    window.resize(830, 560);
    ExitAfterFirstPaint exitAfterPaint(window);
    app.installEventFilter(&exitAfterPaint);
    window.show();
    return QApplication::exec();
}
