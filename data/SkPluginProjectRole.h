#pragma once

#include <QString>

#include <functional>

// The team-project driver as the dispatcher sees it: it lives in the transfer library, which registers a
// provider of its one instance at start-up. Obtaining it constructs the driver (and so starts its watch on
// the SketchUp plug-in's notice file). While none is registered the dispatcher drops request code 900.
class SkPluginProjectRole {
public:
    virtual ~SkPluginProjectRole() = default;

    // Creates a team project from the model the SketchUp plug-in saved at mainModelPath; true when the
    // project was created.
    virtual bool CreateMyProjectFromSkPlugin(const QString& mainModelPath) = 0;

    // The provider hands out the driver's one instance, never owned by the caller.
    using Factory = std::function<SkPluginProjectRole*()>;
    static void RegisterProvider(Factory provider);
    // The registered driver, or null.
    static SkPluginProjectRole* Obtain();
};
