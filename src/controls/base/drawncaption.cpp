// SPDX-License-Identifier: MIT
#include "drawncaption.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {
// What a registered class gets: the accessible role and the function that reads its caption.
struct DrawnClass {
    QAccessible::Role role;
    DrawnCaptionReader caption;
};

// A function-local static, so the table exists at the first registration and outlives every
// caller; it is keyed by class name.
QHash<QString, DrawnClass> &drawnClasses() {
    static QHash<QString, DrawnClass> classes;
    return classes;
}

class DrawnCaptionAccessible final : public QAccessibleWidget {
public:
    DrawnCaptionAccessible(QWidget *control, const DrawnClass &kind)
        : QAccessibleWidget(control, kind.role), m_caption(kind.caption) {}

    // Only the name is replaced, and only while no accessible name is set; every other text comes
    // from the base class.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_caption(widget());
        return QAccessibleWidget::text(t);
    }

private:
    DrawnCaptionReader m_caption;
};

// Qt asks with each class name of the object's hierarchy, most derived first.
QAccessibleInterface *drawnCaptionFactory(const QString &className, QObject *object) {
    const auto it = drawnClasses().constFind(className);
    // Unregistered class names give null, so Qt goes on to the next class name of the hierarchy.
    if (it == drawnClasses().constEnd() || !object || !object->isWidgetType())
        return nullptr;
    return new DrawnCaptionAccessible(static_cast<QWidget *>(object), *it);
}
} // namespace

void RegisterDrawnCaption(const char *className, QAccessible::Role role, DrawnCaptionReader caption) {
    // The factory is installed with the first registration only; later ones just add to the table.
    if (drawnClasses().isEmpty())
        QAccessible::installFactory(drawnCaptionFactory);
    drawnClasses().insert(QString::fromLatin1(className), DrawnClass{role, caption});
}

void NotifyDrawnCaptionChanged(QWidget *control) {
    // The event names the control, and the caption reader runs again when the name is next asked
    // for.
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
