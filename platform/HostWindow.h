#pragma once

#include <QString>
#include <QtGlobal>

// The windows of a 3D host program (3ds Max) as the client drives them: find the main window by its class,
// walk down to a control, bring the window forward and type into the control by key and text messages.
// On Windows these are window messages; this system has no such host, so the layer in use finds no window.
// Tests install a fake that plays a host and records every step.
class HostWindow {
public:
    // A window of the host; 0 is "none".
    using Handle = quintptr;

    enum class Key { Escape, Right, Return };

    virtual ~HostWindow();

    // Whether host windows can be driven at all on this system.
    virtual bool IsSupported() = 0;
    // The top-level window of the given class; 0 when none.
    virtual Handle FindMainWindow(const QString& windowClass) = 0;
    // The first child of parent with the given class (any title); 0 when none.
    virtual Handle FindChild(Handle parent, const QString& windowClass) = 0;
    // The window that follows window among its siblings; 0 when none.
    virtual Handle NextWindow(Handle window) = 0;

    // Restores a minimised window, shows it maximised, and puts it on top without moving or resizing it.
    virtual void Restore(Handle window) = 0;
    virtual void ShowMaximized(Handle window) = 0;
    virtual void RaiseToTop(Handle window) = 0;

    // A key-down delivered before the call returns.
    virtual void SendKeyDown(Handle window, Key key) = 0;
    // Replaces the control's text; returns once the control has it.
    virtual void SetText(Handle window, const QString& text) = 0;
    // A key-down queued for the host: the call returns before the host handles it.
    virtual void PostKeyDown(Handle window, Key key) = 0;

    // The layer in use: the system's own unless another was installed.
    static HostWindow* Current();
    // Installs a layer (the caller keeps ownership); null goes back to the system's own.
    static void Install(HostWindow* layer);
};
