#pragma once

// Registers the makers of the Interior edition's shell, pages and parts with IF_WidgetMaker. Called once at
// start-up, after the makers of the libraries below.
void RegisterInteriorMakers();
