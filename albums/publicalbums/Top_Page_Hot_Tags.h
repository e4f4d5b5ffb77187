#pragma once

#include <QWidget>

class QGridLayout;
class Top_Page_Hot_Tags_ViewTable;

// The hot tag column of the album top page: a title picture over the tag buttons. A chosen tag's button
// stays highlighted until another is chosen; the choice goes to the page as signals_clicked_tag_changed.
class Top_Page_Hot_Tags : public QWidget {
    Q_OBJECT
public:
    explicit Top_Page_Hot_Tags(QWidget* parent);

    // Loads the buttons from the album driver's hot tags; nothing is chosen afterwards.
    void Reload();
    int GetChosenTag() const { return chosenTag; }

signals:
    void signals_clicked_tag_changed(int tagId);

public slots:
    void slot_my_item_clicked(int tagId);
    void slot_no_result(bool none);

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    QWidget* titlePicture = nullptr;
    Top_Page_Hot_Tags_ViewTable* table = nullptr;
    QWidget* emptyMark = nullptr;
    QWidget* parentWidget = nullptr;
    int chosenTag = 0;
};
