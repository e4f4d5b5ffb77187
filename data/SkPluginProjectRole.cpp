/*
 * Passes both calls on to RoleFactory; Obtain tests the provider first, since calling an empty
 * std::function throws.
 */
#include "SkPluginProjectRole.h"
#include "RoleFactory.h"

void SkPluginProjectRole::RegisterProvider(Factory provider) {
    RoleFactory<SkPluginProjectRole>::Register(std::move(provider));
}

SkPluginProjectRole* SkPluginProjectRole::Obtain() {
    const Factory provider = RoleFactory<SkPluginProjectRole>::Get();
    return provider ? provider() : nullptr;
}
