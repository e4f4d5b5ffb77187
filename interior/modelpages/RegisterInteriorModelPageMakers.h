#pragma once

// Registers with IF_WidgetMaker the Interior model pages the page host asks for by name: the model browse
// page (700-707), my uploads (708), my downloads (710) and the search results (716). Part of
// RegisterInteriorMakers.
void RegisterInteriorModelPageMakers();
