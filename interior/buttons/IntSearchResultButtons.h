#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class IntIndexCollectionButton;
class QGridLayout;

// The row of result-type tabs: 1 albums ("精 选 集"), 2 models ("模 型"), 3 textures ("贴 图"). A click on a
// tab chooses it and is sent as Signal_item_clicked(type); the chosen tab takes no clicks.
class IntSearchResultButtons : public QWidget {
    Q_OBJECT
public:
    explicit IntSearchResultButtons(QWidget* parent);

    // type 0: every tab clickable, "精 选 集" chosen. Another type: its tab clickable and chosen, the others
    // not chosen and, with lockOthers, not clickable (dim caption, arrow cursor).
    virtual void SetCurrentType(int type, bool lockOthers);
    // Hides or shows a type's tab; hiding type 1 or 2 also closes the 20-pixel gap after it. Type 0: nothing.
    void SetTypeHidden(int type, bool hide);
    IntIndexCollectionButton* Tab(int type) const { return tabs.value(type); }

signals:
    void Signal_item_clicked(int type);

public slots:
    void Slot_item_clicked(int type);

protected:
    QMap<int, QString> typeNames;
    QMap<int, IntIndexCollectionButton*> tabs;
    QGridLayout* grid = nullptr;
};
