/*
 * Gives the inherited album chooser the tags host's texts; its behaviour stays the base's.
 */
#include "Tags_GatherForm.h"

Tags_GatherForm::Tags_GatherForm(AlbumFormHost* host)
    : MainPageCollections_GatherForm(host, {QStringLiteral("更改标签："), 65, QStringLiteral("新建标签"),
                                            QStringLiteral("某个标签"), QStringLiteral("Tags_GatherForm")}) {}
