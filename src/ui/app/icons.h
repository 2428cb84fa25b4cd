#pragma once
// Icons of the menus and the tool bar: the desktop theme's icon when it has one,
// otherwise the program's own copy (full-colour icons of Debian's
// adwaita-icon-theme compiled into the program, see app/icons/README).

#include <QIcon>
#include <QStringList>

namespace tarvil {

// The theme's icon named `name` (freedesktop naming), else the bundled one, else null.
QIcon AppIcon(const QString& name);
// The bundled icon alone (null when the program has no copy of it).
QIcon BundledIcon(const QString& name);
// Names of the bundled icons.
QStringList BundledIconNames();

}  // namespace tarvil
