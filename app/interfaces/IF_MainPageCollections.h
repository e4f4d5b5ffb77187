#pragma once

#include <QWidget>

// The my-albums page (page 316) as the page manager reaches it: the top-bar navigation shows its album
// index, the mini window's album menu switches its sub-page, and a model download started from it reports
// its end here. The page registers itself under 316.
//
// Sub-page ids: 31601 album index, 31602 one album's models, 31603 models in no album, 31604 models
// downloaded to this computer.
class IF_MainPageCollections : public QWidget {
    Q_OBJECT
public:
    explicit IF_MainPageCollections(QWidget* parent = nullptr) : QWidget(parent) {}

    // Shows the album index from its first page.
    virtual void ShowIndexPage() = 0;

public slots:
    // Any id is kept as the current sub-page; only 31601-31604 change what is shown.
    virtual void SwitchPage(int subPage) = 0;
    // A model download started from this page ended; reaches the sub-page shown when it lists models.
    virtual void slot_item_Finishedloading(int modelId, bool ok) = 0;
};
