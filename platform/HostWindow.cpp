#include "HostWindow.h"

#include <QDebug>

#include <atomic>

namespace {

// 3ds Max does not run on this system, so its window is never there: the bridge then behaves as on a
// Windows machine where 3ds Max is closed.
class SystemHostWindow : public HostWindow {
public:
    bool IsSupported() override { return true; }
    Handle FindMainWindow(const QString& windowClass) override {
        qDebug() << "HostWindow: no host window of class" << windowClass << "on this system";
        return 0;
    }
    Handle FindChild(Handle, const QString&) override { return 0; }
    Handle NextWindow(Handle) override { return 0; }
    void Restore(Handle) override {}
    void ShowMaximized(Handle) override {}
    void RaiseToTop(Handle) override {}
    void SendKeyDown(Handle, Key) override {}
    void SetText(Handle, const QString&) override {}
    void PostKeyDown(Handle, Key) override {}
};

SystemHostWindow& systemLayer() {
    static SystemHostWindow layer;
    return layer;
}

std::atomic<HostWindow*> g_installed{nullptr};

} // namespace

HostWindow::~HostWindow() = default;

HostWindow* HostWindow::Current() {
    HostWindow* l = g_installed.load(std::memory_order_acquire);
    return l ? l : &systemLayer();
}

void HostWindow::Install(HostWindow* layer) {
    g_installed.store(layer, std::memory_order_release);
}
