#pragma once

#include <QString>
#include <QWidget>

class QDragEnterEvent;
class QDropEvent;
class QGridLayout;
class QTextEdit;

// A multi-line field that collects dropped file paths, each on a line of its own followed by "||".
class WindowUE4UploadTool_SelectBatchPathEdit : public QWidget {
    Q_OBJECT
public:
    explicit WindowUE4UploadTool_SelectBatchPathEdit(QWidget* parent);

    // The filter dropped files are tested against (see WindowUE4UploadTool_SelectPathLineEdit).
    void SetFilter(const QString& filter);
    QString GetText() const;
    void SetText(const QString& text);
    void Clear();
    QTextEdit* GetEdit() const { return m_edit; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* m_layout = nullptr;
    QTextEdit* m_edit = nullptr;
    QString m_filter;
};
