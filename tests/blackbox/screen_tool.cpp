// Looks at the X screen from outside the program under test:
//   screen_tool count WINDOW RRGGBB   prints how many pixels of the window
//                                     (an X window id) have that colour
//   screen_tool save FILE.png         saves the whole screen
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 2;
    if (argc == 4 && std::strcmp(argv[1], "count") == 0) {
        const WId window = static_cast<WId>(std::strtoull(argv[2], nullptr, 0));
        const QColor wanted(QString::fromLatin1("#") + QString::fromLatin1(argv[3]));
        const QImage image =
            screen->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
        if (image.isNull())
            return 2;
        long count = 0;
        const QRgb rgb = wanted.rgb();
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                count += (row[x] | 0xFF000000u) == rgb;
        }
        std::printf("%ld\n", count);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "save") == 0)
        return screen->grabWindow(0).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    std::fprintf(stderr, "usage: %s count WINDOW RRGGBB | save FILE.png\n", argv[0]);
    return 2;
}
