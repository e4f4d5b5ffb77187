#include "LocalDatesFileModel.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

namespace {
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
}
