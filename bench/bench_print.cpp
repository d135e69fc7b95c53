#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "keys/KeyRecord.h"
#include "print/KeyTablePrint.h"

namespace tessaly::bench {

const std::vector<Ratio>& Ratios()
{
    static const std::vector<Ratio> ratios{
        {"KeyTablePdf500", "QPdfWriterLoop500"},
    };
    return ratios;
}

namespace {

constexpr int Rows = 500;

std::vector<KeyRecord> SampleRecords()
{
    constexpr std::uint8_t Types[] = {1, 2, 3, 4, 128, 129, 130, 131};
    std::vector<KeyRecord> records(Rows);
    for (int i = 0; i < Rows; ++i) {
        KeyRecord& record = records[static_cast<std::size_t>(i)];
        record.Type = Types[static_cast<std::size_t>(i) % std::size(Types)];
        for (std::size_t b = 0; b < CodeAreaSize; ++b) {
            record.Code[b] = static_cast<std::uint8_t>(static_cast<std::size_t>(i) * 31 + b * 7);
        }
        SetCommentBytes(record, "\xCA\xE2.: " + std::to_string(i) + ", front door, floor 3");
    }
    return records;
}

PrintJob SampleJob()
{
    PrintJob job;
    job.Title = QStringLiteral("building.db");
    job.Printed = QStringLiteral("2027-01-05 10:00");
    job.Font = QGuiApplication::font();
    job.Texts = EnglishPrintTexts();
    return job;
}

// Our table: the rows' texts from the records, laid out, paged and written as a PDF.
void KeyTablePdf500(benchmark::State& state)
{
    const std::vector<KeyRecord> records = SampleRecords();
    PrintJob job = SampleJob();
    for (auto _ : state) {
        job.Rows = PrintedRows(records);
        const QByteArray pdf = KeyTablePdf(job, QPageSize::A4);
        if (pdf.isEmpty()) {
            state.SkipWithError("no PDF");
            break;
        }
        benchmark::DoNotOptimize(pdf.constData());
    }
}

// The floor: QPdfWriter drawing the same texts, already made, at fixed places in a plain loop, on as
// many pages of the same paper.
void QPdfWriterLoop500(benchmark::State& state)
{
    PrintJob job = SampleJob();
    job.Rows = PrintedRows(SampleRecords());
    int pages = 0;
    {
        QPdfWriter probe(QStringLiteral("/dev/null"));
        probe.setResolution(1200);
        SetUpPage(probe, QPageSize::A4);
        pages = PageCount(probe, job);
    }
    const int perPage = (Rows + pages - 1) / pages;
    for (auto _ : state) {
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setResolution(1200);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                             QPageLayout::Millimeter));
            QPainter painter(&writer);
            painter.setFont(QFont(job.Font, &writer));
            const int line = QFontMetrics(painter.font(), &writer).lineSpacing();
            const int width = writer.width();
            for (int page = 0; page < pages; ++page) {
                if (page > 0) {
                    writer.newPage();
                }
                painter.drawText(0, line, job.Title);
                painter.drawText(width * 3 / 4, line, job.Printed);
                painter.drawText(0, 3 * line, job.Texts.Row);
                painter.drawText(width / 10, 3 * line, job.Texts.KeyType);
                painter.drawText(width * 3 / 10, 3 * line, job.Texts.KeyCode);
                painter.drawText(width * 7 / 10, 3 * line, job.Texts.Comment);
                for (int i = page * perPage; i < std::min(Rows, (page + 1) * perPage); ++i) {
                    const PrintedRow& row = job.Rows[static_cast<std::size_t>(i)];
                    const int y = (4 + i - page * perPage) * line;
                    painter.drawText(0, y, row.Row);
                    painter.drawText(width / 10, y, row.Type);
                    painter.drawText(width * 3 / 10, y, row.Code);
                    painter.drawText(width * 7 / 10, y, row.Comment);
                }
                painter.drawText(width * 2 / 5, writer.height(), job.Texts.Page.arg(page + 1).arg(pages));
            }
        }
        benchmark::DoNotOptimize(bytes.constData());
    }
}

} // namespace

BENCHMARK(KeyTablePdf500)->Unit(benchmark::kMillisecond);
BENCHMARK(QPdfWriterLoop500)->Unit(benchmark::kMillisecond);

} // namespace tessaly::bench

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication app(argc, argv);
    return tessaly::bench::RunBenchmarks(argc, argv);
}
