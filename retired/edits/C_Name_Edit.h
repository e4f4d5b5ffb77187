#pragma once

#include <QString>
#include <QWidget>

class My_button;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Kept for compatibility: nothing in the client creates a C_Name_Edit.
//
// A name shown as a label with an edit button; editing swaps them for a line edit with save and cancel. An
// accepted save shows the new name at once, turns a busy indicator (one step every 200 ms) and emits
// signal_edit_name(old, new); the owner stops the indicator with slot_stop_busy once it has handled the name.
class C_Name_Edit : public QWidget {
    Q_OBJECT
public:
    explicit C_Name_Edit(QWidget* parent = nullptr);
    ~C_Name_Edit() override;

    QString Text() const;
    void SetText(const QString& name);
    void SetEditing(bool editing);
    void HideEditButton();
    // Takes the line edit's text as the new name. False, changing nothing, for an empty name, one longer than
    // 200 characters or the unchanged name.
    bool Commit();

signals:
    void signal_edit_name(QString oldName, QString newName);

public slots:
    void slot_edit_printername();
    void slot_start_edit();
    void slot_cancel_edit();
    // Stops and hides the busy indicator.
    void slot_stop_busy();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    My_button* m_editButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    My_button* m_busyIndicator = nullptr;
    QGridLayout* m_grid = nullptr;
    QWidget* m_parent = nullptr;
    bool m_editing = false;
    int m_frame = 0;
    int m_timerId = 0;
};
