// SPDX-License-Identifier: MIT
#include "pictures.h"

#include "core/appfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

void InitAssets() { Q_INIT_RESOURCE(kestaro_assets); }

QPixmap ProgramPicture(const QString &name) { return QPixmap(QStringLiteral(":/") + name); }

QString ImageFolder() { return GetAppFolder() + QStringLiteral("image/"); }

QString QuestionPicturePath(const QString &name)
{
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name == ".." || name == ".")
        return {};
    return ImageFolder() + name;
}

QPixmap QuestionPicture(const QString &name)
{
    const QString path = QuestionPicturePath(name);
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage img = reader.read();
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}
