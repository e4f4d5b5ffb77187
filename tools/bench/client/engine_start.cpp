// The reference of the mine-tab bench: the smallest program that starts the web engine as a page asks for it.
// A Qt Widgets program that links the engine as its documentation has it, with a window of the client's size;
// 3 s after the window is shown (the client's click comes 3 s after its sign-in), one turn makes the default
// profile, which starts the engine, and the next one shows a view in the window that loads about:blank.
// Prints "FIGURE stall <ms>", the longest GUI stall from that first turn to 5 s after it ("stall-2500": to
// 2.5 s after it), and the time until the blank page had loaded. Usage: kiv-bench-engine-start
#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include <cstdio>

namespace {
constexpr int kSettleMs = 3000;
constexpr qint64 kAfterStartNs = 5000LL * 1000 * 1000;
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    window.resize(1600, 900);
    window.show();

    Bench::StallProbe probe;
    qint64 startNs = -1;
    qint64 loadedNs = -1;
    QTimer::singleShot(kSettleMs, &window, [&] {
        probe.Start();
        QTimer::singleShot(0, &window, [&] {
            startNs = probe.NowNs();
            QWebEngineProfile::defaultProfile();
            QTimer::singleShot(0, &window, [&] {
                auto* view = new QWebEngineView(&window);
                QObject::connect(view, &QWebEngineView::loadFinished, &window, [&] {
                    if (loadedNs < 0)
                        loadedNs = probe.NowNs();
                });
                layout->addWidget(view);
                view->load(QUrl(QStringLiteral("about:blank")));
            });
        });
    });
    QTimer end;
    end.setInterval(10);
    QObject::connect(&end, &QTimer::timeout, &app, [&] {
        if (startNs >= 0 && probe.NowNs() - startNs >= kAfterStartNs && loadedNs >= 0)
            app.quit();
    });
    end.start();
    // A blank page that never loads ends the run after a minute, as a failure.
    QTimer::singleShot(kSettleMs + 60000, &app, [&app] { app.exit(1); });
    const int code = app.exec();
    probe.Stop();
    if (code != 0 || loadedNs < 0) {
        std::fprintf(stderr, "the engine's blank page did not load\n");
        return 1;
    }
    const double stall = probe.LongestMsFrom(startNs, startNs + kAfterStartNs);
    // The client's first click is followed by the user's next one 2.5 s later.
    const double stall2500 = probe.LongestMsFrom(startNs, startNs + kAfterStartNs / 2);
    std::printf("engine started: longest GUI stall over 5 s %.1f ms, blank page loaded after %.0f ms\n", stall,
                (loadedNs - startNs) / 1e6);
    std::printf("FIGURE stall %.2f\nFIGURE stall-2500 %.2f\n", stall, stall2500);
    return 0;
}
