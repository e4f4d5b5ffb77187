#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

// The strip of at most five hot tags in the header of the public album index; a click names the tag.
class PageIndexCollectionsAlbum_SimpleTags : public QWidget {
    Q_OBJECT
public:
    explicit PageIndexCollectionsAlbum_SimpleTags(QWidget* parent);

    // Makes the buttons from the album driver's hot tags, once in the strip's life (an empty list is not
    // read again).
    void LoadTags();
    // The strip is as wide as its buttons, at most that wide: a button that does not fit whole is hidden
    // with the ones after it, never cut.
    void FitInto(int maxWidth);

signals:
    void signal_tag_item_clicked(int tagId);

private:
    void Fit();

    QGridLayout* layout = nullptr;
    QList<QWidget*> buttons;
    int maxWidth = 200;
    QWidget* parentWidget = nullptr;
    bool loaded = false;
};
