/*
 * Gives icons by freedesktop name: the theme's icon first, otherwise one built from the PNG files
 * in the compiled-in resource under 24x24 and 48x48. The resource is registered lazily, once,
 * before either lookup reads it.
 */
#include "app/icons.h"

#include <QDir>
#include <QFile>

// Q_INIT_RESOURCE must be expanded outside any namespace, so it sits in this global helper.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace tarvil {
namespace {

void EnsureResources() {
  static const bool done = (InitIconResources(), true);
  (void)done;
}

}  // namespace

QIcon BundledIcon(const QString& name) {
  EnsureResources();
  QIcon icon;
  for (const char* size : {"24x24", "48x48"}) {
    const QString file = QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), name);
    if (QFile::exists(file)) icon.addFile(file);
  }
  return icon;
}

QIcon AppIcon(const QString& name) {
  const QIcon themed = QIcon::fromTheme(name);
  if (!themed.isNull()) return themed;
  return BundledIcon(name);
}

QStringList BundledIconNames() {
  EnsureResources();
  QStringList names;
  for (const QString& file : QDir(QStringLiteral(":/icons/24x24")).entryList({QStringLiteral("*.png")}))
    names << file.chopped(4);
  return names;
}

}  // namespace tarvil
