#pragma once

// Registers, in one call, every implementation that the transfer library gives to an interface the data
// library owns (loop downloaders, one-file downloaders, uploaders, the project driver...). `main` calls it
// before the page manager creates the data drivers; so does every test that creates the drivers.
// Calling it again is harmless.
void RegisterTransferRoles();
