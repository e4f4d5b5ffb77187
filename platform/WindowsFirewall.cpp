/*
 * Routes two firewall operations to a replaceable layer, whose default only remembers that Init
 * ran and checks the arguments. With that default, Init has to come before Authorize.
 */
#include "WindowsFirewall.h"

#include <atomic>

namespace {

class NoFirewall : public WindowsFirewall {
public:
    // exchange sets the flag and reads its old value in one step, so of several simultaneous calls
    // exactly one gets FW_NOERROR.
    FW_ERROR_CODE Init() override { return m_initialised.exchange(true) ? FW_ERR_INITIALIZED : FW_NOERROR; }
    FW_ERROR_CODE Authorize(const QString& programPath, const QString& name) override {
        // Tested before the arguments, so empty texts before Init still give FW_ERR_INITIALIZED.
        if (!m_initialised.load())
            return FW_ERR_INITIALIZED;
        if (programPath.isEmpty() || name.isEmpty())
            return FW_ERR_INVALID_ARG;
        return FW_NOERROR;
    }

private:
    std::atomic<bool> m_initialised{false};
};

NoFirewall& defaultLayer() {
    static NoFirewall layer;
    return layer;
}

std::atomic<WindowsFirewall*> g_installed{nullptr};

} // namespace

WindowsFirewall::~WindowsFirewall() = default;

WindowsFirewall* WindowsFirewall::Current() {
    WindowsFirewall* l = g_installed.load(std::memory_order_acquire);
    return l ? l : &defaultLayer();
}

void WindowsFirewall::Install(WindowsFirewall* layer) {
    // The previous layer is not deleted and must outlive calls still running on it.
    g_installed.store(layer, std::memory_order_release);
}

FW_ERROR_CODE InitWindowsFirewall() {
    return WindowsFirewall::Current()->Init();
}

FW_ERROR_CODE AuthorizeFirewallApplication(const QString& programPath, const QString& name) {
    return WindowsFirewall::Current()->Authorize(programPath, name);
}
