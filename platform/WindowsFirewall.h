#pragma once

#include <QString>

// Results of the two firewall operations (values as the Windows client returns them).
enum FW_ERROR_CODE {
    FW_NOERROR = 0,
    FW_ERR_INITIALIZED = 1, // init: done already; authorise: init has not run
    FW_ERR_CREATE_SETTING_MANAGER = 2,
    FW_ERR_LOCAL_POLICY = 3,
    FW_ERR_PROFILE = 4,
    FW_ERR_INVALID_ARG = 5, // a program path or name is missing
    FW_ERR_AUTH_APPLICATIONS = 6,
    FW_ERR_CREATE_APP_INSTANCE = 7,
    FW_ERR_SYS_ALLOC_STRING = 8,
    FW_ERR_PUT_PROCESS_IMAGE_NAME = 9,
    FW_ERR_PUT_REGISTER_NAME = 10,
    FW_ERR_ADD_TO_COLLECTION = 11,
};

// Registration of programs with the system firewall. Linux desktops have no per-program firewall list, so
// the layer in use by default registers nothing: it keeps the results of the Windows operations (init once,
// authorise only after init and with both texts given) and succeeds. Tests install a recording layer.
class WindowsFirewall {
public:
    virtual ~WindowsFirewall();

    virtual FW_ERROR_CODE Init() = 0;
    virtual FW_ERROR_CODE Authorize(const QString& programPath, const QString& name) = 0;

    // The layer in use: the default one unless another was installed.
    static WindowsFirewall* Current();
    // Installs a layer (the caller keeps ownership); null goes back to the default one.
    static void Install(WindowsFirewall* layer);
};

// The start-up operations, through the layer in use.
FW_ERROR_CODE InitWindowsFirewall();
FW_ERROR_CODE AuthorizeFirewallApplication(const QString& programPath, const QString& name);
