/*
 * Builds an album form host from the tags chooser and the tags editor, passed to the inherited
 * InitThisUI in that order, and forwards the host's hooks to whichever form each one concerns.
 */
#include "TagsForms.h"
#include "Tags_CreateForm.h"
#include "Tags_GatherForm.h"

TagsForms::TagsForms(QWidget* parent) : AlbumFormHost(parent) {
    setObjectName(QStringLiteral("tagsFormHost"));
    gatherForm = new Tags_GatherForm(this);
    gatherForm->setObjectName(QStringLiteral("tagsChooser"));
    createForm = new Tags_CreateForm(this);
    createForm->setObjectName(QStringLiteral("tagsEditor"));
    InitThisUI(gatherForm, createForm);
}

void TagsForms::PrepareFirst() {
    gatherForm->Reload();
}

void TagsForms::PrepareSecond() {
    createForm->SetTagsFromCache();
}

void TagsForms::SetOpenedOnSecond(bool onSecond) {
    createForm->SetOpenedAsCreateForm(onSecond);
}
