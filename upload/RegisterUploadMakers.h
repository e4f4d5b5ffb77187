#pragma once

// Registers the makers of the upload windows and pages with IF_WidgetMaker. Called once at start-up.
void RegisterUploadMakers();
