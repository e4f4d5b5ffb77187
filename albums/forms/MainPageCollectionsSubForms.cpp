/*
 * Pairs the gather form with the create form inside the shared host. The gather form is reloaded
 * and the create form reset each time they are shown, and the create form is told whether it was
 * opened directly, which decides where it leads afterwards.
 */
#include "MainPageCollectionsSubForms.h"
#include "MainPageCollections_CreateForm.h"
#include "MainPageCollections_GatherForm.h"

MainPageCollectionsSubForms::MainPageCollectionsSubForms(QWidget* parent) : AlbumFormHost(parent) {
    setObjectName(QStringLiteral("albumFormHost"));
    gatherForm = new MainPageCollections_GatherForm(this);
    gatherForm->setObjectName(QStringLiteral("gatherForm"));
    createForm = new MainPageCollections_CreateForm(this);
    createForm->setObjectName(QStringLiteral("createForm"));
    InitThisUI(gatherForm, createForm);
}

void MainPageCollectionsSubForms::PrepareFirst() {
    gatherForm->Reload();
}

void MainPageCollectionsSubForms::PrepareSecond() {
    createForm->ResetForKind();
}

void MainPageCollectionsSubForms::SetOpenedOnSecond(bool onSecond) {
    createForm->SetOpenedAsCreateForm(onSecond);
}
