#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QWidget>

class MyUiDropChooserListMenu;
class QGridLayout;
class QLabel;

// A small picture button with a text that opens a popup of a few entries, each an (id sent, text shown) pair
// keyed by its position. A choice shows the entry's text on the button and sends (page id, entry id); a
// negative id stands for "no choice" and shows the title again. The button keeps no chosen id: what it shows
// is only its label.
class MyUiDropChooser : public QWidget {
    Q_OBJECT

public:
    using Entries = QMap<int, QPair<int, QString>>;

    MyUiDropChooser(QWidget* parent, int pageId, const QString& title, const Entries& entries);

    // Title (dark) for an id below 0, else the entry's text (blue).
    void ShowChoice(int entryId);
    // The text of the first entry, by position, with that id; "" when none has it.
    QString EntryText(int entryId) const;
    MyUiDropChooserListMenu* ListMenu() const { return listMenu; }

signals:
    void clicked();
    void signal_choose_new(int pageId, int entryId);

public slots:
    void slot_click_after(int pageId, int entryId);
    void slot_clicked_btn_drop_down();
    // Follows a choice made elsewhere without sending it again.
    void slot_change_title_name_show(int entryId);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QGridLayout* grid = nullptr;
    QLabel* label = nullptr;
    MyUiDropChooserListMenu* listMenu = nullptr;
    QWidget* parentWidget = nullptr;
    int pageId = 0;
    Entries entries;
    QString title;
    bool pressed = false;
};
