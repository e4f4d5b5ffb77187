/*
 * Replaces the text of the date column with the file's modification time in the default QLocale;
 * other roles and columns pass through unchanged. Install puts the proxy into a dialog and widens
 * that column to fit.
 */
#include "LocalDatesFileModel.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace {
// QFileSystemModel's columns are name, size, type and date modified, counted from 0.
constexpr int kDateColumn = 3;
} // namespace

QVariant LocalDatesFileModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole && index.column() == kDateColumn) {
        if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel()))
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
}

void LocalDatesFileModel::Install(QFileDialog& dialog) {
    dialog.setProxyModel(new LocalDatesFileModel(&dialog));
    // A date and time in this locale ("2026/12/15 10:16") is wider than the column the dialog gives it.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Two-digit month, day and hour make this sample a long one.
        const QString widest =
            QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
        const QFontMetrics metrics = view->fontMetrics();
        const int needed = metrics.horizontalAdvance(widest) + 3 * metrics.averageCharWidth();
        // Only widens: a column already broad enough keeps its width.
        if (view->header()->sectionSize(kDateColumn) < needed)
            view->header()->resizeSection(kDateColumn, needed);
    }
}
