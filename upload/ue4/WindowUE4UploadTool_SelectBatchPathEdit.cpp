/*
 * Wraps a plain-text editor so that dropped file paths pile up in it, at most one path per drop,
 * with the drag and suffix tests borrowed from WindowUE4UploadTool_SelectPathLineEdit.
 */
#include "WindowUE4UploadTool_SelectBatchPathEdit.h"
#include "UiHelpers.h"
#include "WindowUE4UploadTool_SelectPathLineEdit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QTextEdit>

WindowUE4UploadTool_SelectBatchPathEdit::WindowUE4UploadTool_SelectBatchPathEdit(QWidget* parent)
    : QWidget(parent) {
    setAcceptDrops(true);
    InitThisUI();
}

void WindowUE4UploadTool_SelectBatchPathEdit::InitThisUI() {
    m_edit = new QTextEdit(this);
    m_edit->setObjectName(QStringLiteral("batchEdit"));
    m_edit->setAcceptRichText(false);
    // The field takes the drops, not the editor inside it.
    m_edit->setAcceptDrops(false);
    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->addWidget(m_edit, 0, 0);
}

// While no filter is set there is no suffix pattern to match, and drops are refused.
void WindowUE4UploadTool_SelectBatchPathEdit::SetFilter(const QString& filter) {
    m_filter = filter;
}

QString WindowUE4UploadTool_SelectBatchPathEdit::GetText() const {
    return m_edit->toPlainText();
}

void WindowUE4UploadTool_SelectBatchPathEdit::SetText(const QString& text) {
    m_edit->setPlainText(text);
}

void WindowUE4UploadTool_SelectBatchPathEdit::Clear() {
    m_edit->clear();
}

void WindowUE4UploadTool_SelectBatchPathEdit::dragEnterEvent(QDragEnterEvent* event) {
    WindowUE4UploadTool_SelectPathLineEdit::AcceptUriDrag(event);
}

// append() starts a new paragraph, so two drops give "D:/a.uasset||" and "D:/b.uasset||" on
// separate lines; a reader has to split at "||" and remove the line break. A refused drop leaves
// the text alone.
void WindowUE4UploadTool_SelectBatchPathEdit::dropEvent(QDropEvent* event) {
    const QString path = WindowUE4UploadTool_SelectPathLineEdit::DroppedPath(event, m_filter);
    if (!path.isEmpty())
        m_edit->append(path + QStringLiteral("||"));
}
