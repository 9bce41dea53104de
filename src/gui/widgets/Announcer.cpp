#include "gui/widgets/Announcer.h"

#include <QAccessibleWidget>

namespace {
class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* announcerFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("Announcer") && object && object->isWidgetType())
    return new AnnouncerAccessible(static_cast<QWidget*>(object));
  return nullptr;
}
}  // namespace

Announcer::Announcer(QWidget* parent) : QLabel(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(announcerFactory);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("Announcer"));
  setFixedWidth(0);
  hide();
}

void Announcer::announce(const QString& text) {
  // Shown afresh, so that the reader is told even when the same text comes twice.
  hide();
  setText(text);
  // Told as a change of name too: a reader keeps the names it has read.
  setAccessibleName(text);
  show();
}
