#pragma once

#include "MyUiDropChooser.h"

#include <QWidget>

class QGridLayout;
class QVBoxLayout;

// The popup of a drop chooser: a white list of text links framed in blue, 30 px an entry.
class MyUiDropChooserListMenu : public QWidget {
    Q_OBJECT

public:
    MyUiDropChooserListMenu(int pageId, MyUiDropChooser* chooser, const MyUiDropChooser::Entries& entries);

    // One text link per entry in ascending position; the popup grows to hold them.
    void SetEntries(const MyUiDropChooser::Entries& entries);

signals:
    void signal_btn_clicked(int pageId, int entryId);

public slots:
    void slot_cbtn_clicked(int entryId);

private:
    QGridLayout* grid = nullptr;
    QVBoxLayout* box = nullptr;
    QWidget* inner = nullptr;
    MyUiDropChooser* chooser = nullptr;
    int pageId = 0;
};
