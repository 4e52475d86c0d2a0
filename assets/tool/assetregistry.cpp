// SPDX-License-Identifier: MIT
#include "assetregistry.h"

static std::vector<AssetEntry> &registry()
{
    // A function-local static is built on first use, so registrars in other files' static
    // initialisers can add to it regardless of their order.
    static std::vector<AssetEntry> r;
    return r;
}

void registerAsset(AssetEntry entry) { registry().push_back(std::move(entry)); }

const std::vector<AssetEntry> &registeredAssets() { return registry(); }

QImage newCanvas(int w, int h, QColor fill)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(fill);
    return img;
}
