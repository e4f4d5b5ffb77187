#pragma once

// The page under a popup that changed the user's models: the uploads page (708) reloads, the sales albums'
// objects page (714) refreshes; any other page is left as it is.
namespace WebPopupPageUnder {
void Refresh();
}
