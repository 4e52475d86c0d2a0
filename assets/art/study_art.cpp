// SPDX-License-Identifier: MIT
// The practice window's verdict icons. They are the exam result's pass and fail pictures,
// so a right answer in practice looks like a passed exam; they are drawn by the exam's own
// drawing code, found by name, so the two can never drift apart.
#include "assetregistry.h"

namespace {
QImage drawRegistered(const QString &name) {
    for (const AssetEntry &a : registeredAssets())
        if (a.name == name)
            return a.draw();
    return {};
}

AssetRegistrar rightIcon{"study/right.png", AssetDest::Resource,
                         [] { return drawRegistered("exam/pass.png"); }};
AssetRegistrar wrongIcon{"study/wrong.png", AssetDest::Resource,
                         [] { return drawRegistered("exam/fail.png"); }};
} // namespace
