/*
 * Asks the driver manager which main page is current at each call, and has that page reloaded
 * through its own slot.
 */
#include "WebPopupPageUnder.h"
#include "UiDriverManager.h"

namespace WebPopupPageUnder {

void Refresh() {
    UiDriverManager* manager = UiDriverManager::Instance();
    const int current = manager->GetCurrentMainPageId();
    if (current == 708)
        manager->Slot_TopBar_TabNavigation_Switch(708);
    else if (current == 714)
        manager->Slot_Refresh_AlbumObjectsPage(714);
}

} // namespace WebPopupPageUnder
