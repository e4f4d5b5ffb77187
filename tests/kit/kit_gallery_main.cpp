#include "KitGallery.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <memory>

// kit-gallery            shows the widget kit in a window
// kit-gallery FILE.png   writes the window to FILE.png instead (works offscreen)
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> gallery(MakeKitGallery());
    if (argc < 2) {
        gallery->show();
        return app.exec();
    }
    gallery->show();
    app.processEvents();
    if (!gallery->grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "kit-gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
