// A Qt Widgets program that shows one empty window and waits: what a cold start costs with nothing of
// the client in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(280, 700);
    window.show();
    return app.exec();
}
