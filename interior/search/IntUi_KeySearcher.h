#pragma once

#include "KeywordRepeatGuard.h"

#include <QString>
#include <QWidget>

class IntKeyChooser;
class My_button;
class MyQLineEdit_B;
class QGridLayout;

// The Interior search box in the left column's user box: a scope chooser, the keyword line and an ok button.
// The button or Return sends the simplified keyword with the chosen scope as signal_go_search, which the left
// column hands to the page manager. Blanks alone ask for a keyword and send nothing; the same keyword again
// within 3 seconds of the last accepted search (or of the last step of the search it started, see
// ResetLastSearchTime) is ignored. The clock is WidgetTime::Now, which tests set.
class IntUi_KeySearcher : public QWidget {
    Q_OBJECT
public:
    explicit IntUi_KeySearcher(QWidget* parent);

    // Empties the keyword line; the scope and the last accepted keyword stay.
    void ClearText();
    // The repeat guard counts from now.
    void ResetLastSearchTime();

    IntKeyChooser* GetChooser() const { return chooser; }
    MyQLineEdit_B* GetEdit() const { return edit; }
    QString GetLastKeyword() const { return repeatGuard.LastKeyword(); }

signals:
    void signal_click_btn_ok();
    void signal_search_key_changed(QString text);
    void signal_result_btn_clicked(int id);
    void signal_go_search(int scope, QString keyword);

public slots:
    void Slot_click_btn_ok();
    void slot_show_result_list(int first, int second);

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    QGridLayout* innerLayout = nullptr;
    My_button* okButton = nullptr;
    MyQLineEdit_B* edit = nullptr;
    IntKeyChooser* chooser = nullptr;
    QWidget* ownerWidget = nullptr;
    KeywordRepeatGuard repeatGuard{3};
};
