#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>

#include <numeric>
#include <string>
#include <vector>

#include "support/FilledKey.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/PdfText.h"
#include "support/WorkspaceEdits.h"
#include "ui/grid/KeyGrid.h"
#include "ui/print/PrintCommands.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

class PrintTest : public test::MainWindowFixture {
protected:
    MainWindow& Start()
    {
        Config.SetWorkMode(WorkMode::Heron);
        SaveSettings(Config, SettingsPath(), Ignored);
        MainWindow& form = StartWindow(Device.Link());
        CloseWithoutSavingAtEnd = true;
        return form;
    }

    // Rows first..last hold keys with "Flat N" comments.
    void FillRows(MainWindow& form, int first, int last)
    {
        for (int row = first; row <= last; ++row) {
            const std::string comment = "Flat " + std::to_string(row);
            test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), row,
                            test::Key(1, static_cast<std::uint8_t>(row), comment.c_str()));
        }
    }

    std::string ExportPdf(MainWindow& form, const std::string& name)
    {
        const std::string path = Dir.File(name);
        Dialogs.Paths.push_back(QString::fromStdString(path));
        form.Action(Command::ExportPdf)->trigger();
        return path;
    }

    class NoReports : public FileErrorReporter {
    public:
        void ReportFileError(int, const std::string&) override {}
    } Ignored;
    test::NoDevice Device;
};

TEST(PaperSize, FollowsTheLocalesMeasurement)
{
    const struct {
        const char* Locale;
        QPageSize::PageSizeId Paper;
    } cases[] = {
        {"en_US", QPageSize::Letter}, {"es_US", QPageSize::Letter}, {"en_GB", QPageSize::A4}, {"de_DE", QPageSize::A4},
        {"ru_RU", QPageSize::A4},     {"uk_UA", QPageSize::A4},     {"C", QPageSize::A4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale);
        EXPECT_EQ(PaperSizeFor(QLocale(QString::fromLatin1(c.Locale))), c.Paper);
    }
}

// Every row once, in order, split over pages that each carry the file's name, the date, the column
// headers and their page number, in the language in force.
TEST_F(PrintTest, FiveHundredRowsPageByPageInTheInterfaceLanguage)
{
    MainWindow& form = Start();
    FillRows(form, 0, 499);
    test::PutComment(form.Ws(), form.Ws().CurrentSlot(), 3, "\xCF\xEE\xE4\xE2\xE0\xEB"); // "Подвал"
    test::PutType(form.Ws(), form.Ws().CurrentSlot(), 7, 0);                             // a comment alone
    const std::string year = QString::number(QDate::currentDate().year()).toStdString();

    const struct {
        Language Lang;
        std::vector<std::string> Headers;
        std::string PagePattern; // %1 of %2
        std::string Status;
    } cases[] = {
        {Language::English,
         {"Row", "Key type", "Key code", "Comment"},
         "Page %1 of %2",
         "Exported 500 rows to rows.pdf."},
        {Language::Russian,
         {"№", "Тип ключа", "Код ключа", "Комментарий"},
         "Страница %1 из %2",
         "Выгружено 500 строк в «rows.pdf»."},
        {Language::Ukrainian,
         {"№", "Тип ключа", "Код ключа", "Коментар"},
         "Сторінка %1 з %2",
         "Вивантажено 500 рядків у «rows.pdf»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Lang));
        form.SetInterfaceLanguage(c.Lang);
        form.ApplyMainCaptions();
        const std::string pdf = ExportPdf(form, "rows.pdf");
        const FileDialogRequest& request = Dialogs.Requests.back();
        EXPECT_TRUE(request.Save);
        EXPECT_EQ(request.FileName, "Data Base 1.pdf");
        EXPECT_EQ(request.DefaultExtension, ".pdf");
        EXPECT_TRUE(request.OverwritePrompt);
        EXPECT_EQ(form.StatusPanel(0).text().toStdString(), c.Status);

        const int pages = test::PdfPageCount(pdf);
        ASSERT_GT(pages, 1);
        std::vector<int> rows;
        std::size_t perPage = 0;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const std::string text = test::PdfText(pdf, page);
            EXPECT_NE(text.find("Data Base 1"), std::string::npos);
            EXPECT_NE(text.find(year), std::string::npos);
            for (const std::string& header : c.Headers) {
                EXPECT_NE(text.find(header), std::string::npos) << header;
            }
            const std::string footer = QString::fromStdString(c.PagePattern).arg(page).arg(pages).toStdString();
            EXPECT_NE(text.find(footer), std::string::npos) << text;
            const std::vector<int> onPage = test::PdfRowNumbers(text);
            if (page == 1) {
                perPage = onPage.size();
            } else if (page < pages) {
                EXPECT_EQ(onPage.size(), perPage);
            }
            rows.insert(rows.end(), onPage.begin(), onPage.end());
        }
        std::vector<int> expected(500);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(static_cast<std::size_t>(pages), (500 + perPage - 1) / perPage);

        const std::string all = test::PdfText(pdf);
        EXPECT_NE(all.find("Подвал"), std::string::npos);
        EXPECT_NE(all.find("DS1990A"), std::string::npos);
        EXPECT_NE(all.find("Flat 499"), std::string::npos);
    }
    EXPECT_TRUE(Messages.History.empty());
}

TEST_F(PrintTest, ASelectionOfRowsPrintsThoseAloneAndEmptyRowsNever)
{
    MainWindow& form = Start();
    FillRows(form, 0, 19);
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 5, KeyRecord{});

    const struct {
        int First;
        int Last;
        std::vector<int> Rows;
    } cases[] = {
        {3, 8, {3, 4, 6, 7, 8}},
        // The row the cursor stands on is no selection: the whole tab.
        {2, 2, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {100, 499, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.First);
        form.Grid().SelectRecords(c.First, c.Last);
        const std::string pdf = ExportPdf(form, "part.pdf");
        EXPECT_EQ(test::PdfPageCount(pdf), 1);
        const std::string text = test::PdfText(pdf);
        EXPECT_EQ(test::PdfRowNumbers(text), c.Rows);
        EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
        EXPECT_NE(text.find("Key code"), std::string::npos);
    }
}

// The table is set in the font the grid shows; a larger one takes more pages.
TEST_F(PrintTest, TheGridsFontSetsTheTable)
{
    Config.SetGridFontName("DejaVu Serif");
    Config.SetGridFontSize(16);
    MainWindow& form = Start();
    FillRows(form, 0, 99);
    const std::string large = ExportPdf(form, "large.pdf");
    const test::ProgramRun fonts = test::RunProgram("pdffonts '" + large + "' 2>&1");
    EXPECT_NE(fonts.Output.find("DejaVuSerif"), std::string::npos) << fonts.Output;

    Config.SetGridFontSize(8);
    form.RefreshView();
    const std::string small = ExportPdf(form, "small.pdf");
    EXPECT_GT(test::PdfPageCount(large), test::PdfPageCount(small));
}

TEST_F(PrintTest, AnUnwritableTargetIsReportedAndNothingIsExported)
{
    MainWindow& form = Start();
    FillRows(form, 0, 2);
    Messages.Answers = {PromptAnswer::Ok};
    const std::string path = ExportPdf(form, "missing-folder/keys.pdf");
    ASSERT_EQ(Messages.History.size(), 1u);
    EXPECT_NE(Messages.History[0].Text.indexOf(QString::fromStdString(path)), -1)
        << Messages.History[0].Text.toStdString();
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Error);
    EXPECT_EQ(form.StatusPanel(0).text(), "");
}

// Ctrl+P shows the preview of the same pages, the window waiting while it is open.
TEST_F(PrintTest, CtrlPShowsThePreviewOfTheTable)
{
    MainWindow& form = Start();
    FillRows(form, 0, 499);
    const int pages = test::PdfPageCount(ExportPdf(form, "same.pdf"));

    const struct {
        Language Lang;
        const char* Title;
        const char* Print; // the menu's captions
        const char* Pdf;
    } cases[] = {
        {Language::English, "Print Preview of Data Base 1", "Print…", "PDF…"},
        {Language::Russian, "Предварительный просмотр печати: Data Base 1", "Печать…", "PDF…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        form.SetInterfaceLanguage(c.Lang);
        form.ApplyMainCaptions();
        EXPECT_EQ(form.Action(Command::FilePrint)->text().toStdString(), c.Print);
        EXPECT_EQ(form.Action(Command::ExportPdf)->text().toStdString(), c.Pdf);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form.Grid(), Qt::Key_P, Qt::ControlModifier);
        QPrintPreviewDialog* preview = form.Printing().Preview();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(preview->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(preview->windowTitle().toStdString(), c.Title);
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->pageCount(), pages);
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.Printing().Preview(), nullptr);
    }
}

} // namespace
} // namespace tessaly
