#pragma once

// The my-albums page (page 316) as the page manager reaches it.
class IF_MainPageCollections {
public:
    virtual ~IF_MainPageCollections() = default;

    // The album grid (31601).
    virtual void ShowIndexPage() = 0;
    // Shows the sub-page: 31601 album grid, 31602 one album's models, 31603 unfiled, 31604 local downloads.
    virtual void SwitchPage(int id) = 0;
    // A model file download started from this page ended; handed to the sub-page shown.
    virtual void slot_item_Finishedloading(int id, bool ok) = 0;
};
