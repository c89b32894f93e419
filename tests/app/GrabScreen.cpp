// Saves the whole X screen as a PNG and prints which fraction of it is not the
// black of the empty screen, and a checksum of the pixels: the end-to-end tests
// look at the running program with it.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_screen OUT.png\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1;
    const QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]))) return 1;
    long long covered = 0;
    unsigned long long checksum = 1469598103934665603ULL;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            covered += (row[x] & 0xFFFFFF) != 0;
            checksum = (checksum ^ (row[x] & 0xFFFFFF)) * 1099511628211ULL;
        }
    }
    std::printf("%.3f %llx\n", static_cast<double>(covered) / (static_cast<double>(image.width()) * image.height()),
                checksum);
    return 0;
}
