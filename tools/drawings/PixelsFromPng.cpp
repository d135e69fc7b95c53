// Turns a PNG into the pixels the editor shows without decoding anything: "TSPX", the width and the
// height (16 bits each, little-endian), then the rows of premultiplied 32-bit ARGB pixels, in the
// byte order of the machine that builds (the build machine is the one the program runs on).
// Run at build time: pixels_from_png IN.png OUT.pixels

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: pixels_from_png IN.png OUT.pixels\n", stderr);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF) {
        std::fprintf(stderr, "pixels_from_png: cannot read %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "pixels_from_png: cannot write %s\n", argv[2]);
        return 1;
    }
    const auto w = static_cast<unsigned>(image.width());
    const auto h = static_cast<unsigned>(image.height());
    const char head[8] = {'T',
                          'S',
                          'P',
                          'X',
                          static_cast<char>(w & 0xFF),
                          static_cast<char>(w >> 8),
                          static_cast<char>(h & 0xFF),
                          static_cast<char>(h >> 8)};
    bool written = out.write(head, sizeof head) == sizeof head;
    for (int y = 0; y < image.height() && written; ++y) {
        const qint64 row = static_cast<qint64>(w) * 4;
        written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), row) == row;
    }
    if (!written || !out.flush()) {
        std::fprintf(stderr, "pixels_from_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
