// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <functional>

// Every picture the program carries is registered here by the file that draws it.
// Resource pictures are embedded under ":/" + name; question pictures are written
// into the program's image folder under their name (a question number plus ".jpg").
enum class AssetDest { Resource, ImageFolder };

struct AssetEntry {
    QString name;            // e.g. "frame/title_left.png" or "1.2.1.3.jpg"
    AssetDest dest;
    std::function<QImage()> draw;
};

void registerAsset(AssetEntry entry);
const std::vector<AssetEntry> &registeredAssets();

// Used at file scope: static AssetRegistrar r{"frame/x.png", AssetDest::Resource, [] { ... }};
struct AssetRegistrar {
    AssetRegistrar(QString name, AssetDest dest, std::function<QImage()> draw)
    {
        registerAsset({std::move(name), dest, std::move(draw)});
    }
};

// Small helpers shared by the drawing files.
QImage newCanvas(int w, int h, QColor fill = Qt::transparent);
