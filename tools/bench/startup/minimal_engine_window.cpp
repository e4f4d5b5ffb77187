// The floor of a client that starts the web engine before its first window, as the client's main() does: the
// smallest Qt Widgets program that brings the client's engine module in the client's way (on a worker the
// OpenGL context the engine shares and the module's libraries, then on the GUI thread the module's factory and,
// on a turn of its own, the engine's start) and shows one empty window once the engine has started. The module
// is the one beside the program (libkiv_webengine.so). Without it the window shows all the same.
#include "IF_WebPages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QThreadPool>
#include <QWidget>

Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(280, 700);
    const QString module = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libkiv_webengine.so"));
    QThreadPool::globalInstance()->start([module, &window] {
        auto* context = new QOpenGLContext;
        context->setFormat(QSurfaceFormat::defaultFormat());
        context->create();
        context->moveToThread(QCoreApplication::instance()->thread());
        qt_gl_set_global_share_context(context);
        QOpenGLContext::supportsThreadedOpenGL();
        QLibrary(module).load();
        QMetaObject::invokeMethod(
            &window,
            [module, &window] {
                using Factory = IF_WebPages* (*)(const IF_WebPages::Hooks*);
                QLibrary library(module);
                IF_WebPages* pages = nullptr;
                if (library.load())
                    if (auto create = reinterpret_cast<Factory>(library.resolve(IF_WebPages::kFactoryName)))
                        pages = create(nullptr);
                QMetaObject::invokeMethod(
                    &window,
                    [pages, &window] {
                        if (pages)
                            pages->StartEngine();
                        QMetaObject::invokeMethod(&window, [&window] { window.show(); }, Qt::QueuedConnection);
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    });
    return app.exec();
}
