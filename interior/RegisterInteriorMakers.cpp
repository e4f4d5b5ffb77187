/*
 * Gathers the Interior registrations behind one call: the pictures first, then the browse list,
 * then the makers of each group of parts.
 */
#include "RegisterInteriorMakers.h"
#include "IF_WidgetMaker.h"
#include "IntBrowseModeSmall.h"
#include "InteriorResources.h"
#include "RegisterInteriorAlbumPageMakers.h"
#include "RegisterInteriorBlockMakers.h"
#include "RegisterInteriorModelPageMakers.h"
#include "RegisterInteriorLeftColumnMakers.h"
#include "RegisterInteriorShellMakers.h"

void RegisterInteriorMakers() {
    // Comes before the makers, so that no widget made by name can ask for a picture that is not
    // registered yet.
    InitInteriorImages();
    // The Interior browse frame of browse/ asks for its list by name.
    IF_WidgetMaker::Register(QStringLiteral("IntBrowseModeSmall"), [](QWidget* parent, int pageId) -> QWidget* {
        return new IntBrowseModeSmall(parent, pageId);
    });
    RegisterInteriorBlockMakers();
    RegisterInteriorShellMakers();
    RegisterInteriorModelPageMakers();
    RegisterInteriorLeftColumnMakers();
    RegisterInteriorAlbumPageMakers();
}
