#pragma once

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

signals:
    void signal_tag_item_clicked(int tagId);

private:
    QGridLayout* layout = nullptr;
    QWidget* parentWidget = nullptr;
    bool loaded = false;
};
