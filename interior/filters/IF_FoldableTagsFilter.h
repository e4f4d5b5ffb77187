#pragma once

#include <QWidget>

// A one-line tag bar over an album grid, as its owner page sees it. Made without a parent widget; the page
// puts it into its layout.
class IF_FoldableTagsFilter : public QWidget {
    Q_OBJECT
public:
    IF_FoldableTagsFilter() : QWidget(nullptr) {}

    virtual void InitThisUI() = 0;
    // Loads the tags the first time only.
    virtual void LoadOnce() = 0;
    // Back to all tags, without a signal.
    virtual void ResetChoice() = 0;
    // 0: all tags.
    virtual int GetCurrentTagId() = 0;
};
