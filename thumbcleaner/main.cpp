#include "KivTbCleaner.h"

#include <QCoreApplication>
#include <QDebug>

int main(int argc, char* argv[]) {
    // The argument values are not read: any one argument is enough.
    if (argc < 2) {
        qDebug("args not correct");
        return 1;
    }
    QCoreApplication app(argc, argv);
    KivTbCleaner cleaner;
    cleaner.Clean();
    qDebug("init done");
    return app.exec();
}
