#include "ui/look/Icons.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QString>

#include <array>
#include <cstring>
#include <utility>

namespace tessaly {

namespace {

// The sizes the drawings are built in (src/ui/CMakeLists.txt).
constexpr std::array<int, 4> DrawnSizes{16, 24, 32, 48};

// Reads a drawing's PNG only when a size of it is first shown, and only the one that size is taken
// from: a plain QIcon reads every file it is given at once, and parsing the SVGs slowed the start.
class OwnIconEngine : public QIconEngine {
public:
    explicit OwnIconEngine(QString name) : Name(std::move(name)) {}

    QIconEngine* clone() const override { return new OwnIconEngine(*this); }
    QString key() const override { return QStringLiteral("tessaly-own"); }
    QString iconName() override { return Name; }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (const int side : DrawnSizes) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Drawn(size, 1.0).actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Drawn(size, 1.0).pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Drawn(size, scale).pixmap(size, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        Drawn(rect.size(), scale).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    // The smallest PNG at least as big as the pixels asked for; beyond the biggest, the drawing
    // itself, so that a large tool bar or a doubled screen still gets sharp lines.
    QIcon& Drawn(const QSize& size, qreal scale)
    {
        const int pixels = qRound(std::max(size.width(), size.height()) * scale);
        if (pixels > DrawnSizes.back()) {
            if (Scalable.isNull()) {
                Scalable = QIcon(QStringLiteral(":/icons/%1.svg").arg(Name));
            }
            return Scalable;
        }
        std::size_t index = 0;
        while (DrawnSizes[index] < pixels) {
            ++index;
        }
        QIcon& icon = Loaded[index];
        if (icon.isNull()) {
            icon.addPixmap(ReadPixels(QStringLiteral(":/icons/%1/%2.pixels").arg(DrawnSizes[index]).arg(Name)));
        }
        return icon;
    }

    QString Name;
    std::array<QIcon, DrawnSizes.size()> Loaded;
    QIcon Scalable;
};

// Stands for an icon that is made only when it is first shown or measured.
class LaterIconEngine : public QIconEngine {
public:
    explicit LaterIconEngine(std::function<QIcon()> make) : Make(std::move(make)) {}

    QIconEngine* clone() const override { return new LaterIconEngine(*this); }
    QString key() const override { return QStringLiteral("tessaly-later"); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Made().availableSizes(mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Made().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Made().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Made().pixmap(size, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    bool isNull() override { return Make == nullptr && Icon.isNull(); }

private:
    QIcon& Made()
    {
        if (Make != nullptr) {
            Icon = Make();
            Make = nullptr;
        }
        return Icon;
    }

    std::function<QIcon()> Make;
    QIcon Icon;
};

} // namespace

QPixmap ReadPixels(const QString& path)
{
    const QResource resource(path);
    const uchar* data = resource.data();
    const qint64 size = resource.size();
    if (data == nullptr || size < 8 || resource.compressionAlgorithm() != QResource::NoCompression ||
        std::memcmp(data, "TSPX", 4) != 0) {
        return {};
    }
    const int width = data[4] | data[5] << 8;
    const int height = data[6] | data[7] << 8;
    if (size != 8 + qint64{width} * height * 4) {
        return {};
    }
    // Copied row by row: a resource's bytes need not be aligned as an image's must.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.scanLine(y), data + 8 + qint64{y} * width * 4, static_cast<std::size_t>(width) * 4);
    }
    return QPixmap::fromImage(std::move(image));
}

QIcon IconWhenShown(std::function<QIcon()> make)
{
    return QIcon(new LaterIconEngine(std::move(make)));
}

QIcon OwnIcon(const char* name)
{
    return QIcon(new OwnIconEngine(QString::fromLatin1(name)));
}

QIcon ThemeIcon(const char* name)
{
    // Without a desktop, Qt names the fallback theme, "hicolor", which holds programs' own icons and
    // none of these; looking there first would only read its whole index on the way to our drawing.
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor")) {
        return OwnIcon(name);
    }
    return QIcon::fromTheme(QString::fromLatin1(name), OwnIcon(name));
}

} // namespace tessaly
